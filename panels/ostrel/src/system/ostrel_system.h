#pragma once
// The Ostrel system window: the imitated control's screen with its MDI
// keypad, for one model variant. The F variants have a class of their own.
#include <panelframe/system_base.h>

#include <string>

class ProgramWordTable;

class OstrelSystem : public CSystemBase {
public:
    // systemFolder: the control's data folder (relative to the controller's
    // system data path); variantId: 0 TD, 1 TF, 2 MD, 3 MF.
    OstrelSystem(std::wstring systemFolder, int variantId, int reserved);

    // The dialog template of the window.
    static constexpr int kTemplateId = 130;

    // Shows table as the text of the program open in the editor.
    virtual void LoadProgramTable(ProgramWordTable* table);

    const std::wstring& SystemFolder() const { return m_systemFolder; }
    int VariantId() const { return m_variantId; }

private:
    std::wstring m_systemFolder;
    int m_variantId;
};

class OstrelSystemTF : public OstrelSystem {
public:
    using OstrelSystem::OstrelSystem;
};
