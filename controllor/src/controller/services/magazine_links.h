#pragma once
// What the magazine needs of the controller, served from the controller's
// own parts: its tool library (which the host may replace) and the texts
// of the current language.
#include "controller/tool_mag.h"

#include <controllor/text_lookup.h>
#include <controllor/text_mesh_factory.h>
#include <controllor/tool_library.h>

#include <engine/machine_texts.h>

#include <memory>

// The controller's tool library as the magazine asks for it; follows every
// replacement of the library and answers "no tool" while there is none.
class ToolMagLibrary final : public ToolLibrary {
public:
    explicit ToolMagLibrary(const std::unique_ptr<CToolMag>& library) : library_(library) {}
    CTool* FindTool(std::int32_t toolNumber) override;
    void SetStation(std::int32_t toolNumber, unsigned char station) override;
    void ClearStation(std::int32_t toolNumber) override;

private:
    const std::unique_ptr<CToolMag>& library_;
};

// The controller's language texts, for the magazine's boxes.
class LanguageTextLookup final : public TextLookup {
public:
    std::wstring Text(std::wstring_view key) const override;
};

// No pocket labels: for a magazine without a render device (headless runs).
class NoPocketLabels final : public TextMeshFactory {
public:
    std::unique_ptr<CMachineTexts> MakeTextMesh(const wchar_t*, const D3DMATERIAL9&) override { return nullptr; }
};
