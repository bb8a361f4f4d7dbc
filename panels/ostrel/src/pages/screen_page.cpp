/*
 * Passes the dialog template to the base class and records the page number.
 */
#include "pages/screen_page.h"

OstrelScreenPage::OstrelScreenPage(int templateId, ScreenPage page) : CPanelDialog(templateId), m_page(page) {}
