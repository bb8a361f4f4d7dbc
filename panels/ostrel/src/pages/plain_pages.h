/*
 * Gives two screen pages just their template and page ids; the rest of their behaviour comes from
 * OstrelScreenPage.
 */
#pragma once
// The SYSTEM (parameters) and CUSTOM (graphic) pages.
#include "pages/screen_page.h"

class CPageSystem : public OstrelScreenPage {
public:
    static constexpr int kTemplateId = 134;
    CPageSystem() : OstrelScreenPage(kTemplateId, kPageSystem) {}
};

class CPageGra : public OstrelScreenPage {
public:
    static constexpr int kTemplateId = 136;
    CPageGra() : OstrelScreenPage(kTemplateId, kPageGraph) {}
};
