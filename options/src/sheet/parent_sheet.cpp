/*
 * Joins the page of check boxes to the configuration: readConfig() sets the boxes when the sheet
 * is built, and onOk() copies them to switches_, writes them and accepts. switchState() reads that
 * copy, so it gives false for every switch until OK has run.
 */
#include "sheet/parent_sheet.h"

#include "core/config_file.h"
#include "core/dialog_template.h"

#include <QCheckBox>
#include <QPushButton>

using options::ConfiguredSwitch;
using options::Switch;

CParentSheet::CParentSheet(bool shadowSupported, bool antialiasSupported, QWidget* parent)
    : NotebookSheet(parent), page_(new CChildSheetGeneral)
{
    // The tab widget becomes the page's owner and deletes it with the sheet; page_ only refers to
    // it.
    addPage(page_, options::PageIcon::Settings);
    setWindowTitle(options::LanText(L"IDS_OPTION_WND"));
    setButtonTexts(options::LanText(L"DLL_UPDATE_OK"), options::LanText(L"DLL_UPDATE_EXIT"),
                   options::LanText(L"DLL_UPDATE_APPLY"));
    connect(okButton(), &QPushButton::clicked, this, &CParentSheet::onOk);
    readConfig(shadowSupported, antialiasSupported);
}

void CParentSheet::readConfig(bool shadowSupported, bool antialiasSupported)
{
    const platform::IniFile config = options::ReadConfig();
    for (int i = 0; i < options::kSwitchCount; ++i) {
        QCheckBox* check = page_->box(static_cast<Switch>(i));
        // Each missing key shows its own message. A box left alone stays unticked as created, so a
        // value of 2 shows as off and OK then writes 0.
        switch (options::SwitchFromConfig(config.integer(L"MODEL", options::kSwitchKeys[i], -1))) {
        case ConfiguredSwitch::Missing: options::ShowLanText(L"APP_READFAILED"); break;
        case ConfiguredSwitch::Clear: check->setChecked(false); break;
        case ConfiguredSwitch::Tick: check->setChecked(true); break;
        case ConfiguredSwitch::Keep: break;
        }
    }
    // A disabled box still shows what is configured.
    page_->box(Switch::ShowShadow)->setEnabled(shadowSupported);
    page_->box(Switch::Antialias)->setEnabled(antialiasSupported);
}

void CParentSheet::onOk()
{
    std::vector<options::ConfigValue> values;
    for (int i = 0; i < options::kSwitchCount; ++i) {
        const bool on = page_->box(static_cast<Switch>(i))->isChecked();
        // Stored before accept(), because the caller reads switchState() once exec() returns.
        switches_[static_cast<std::size_t>(i)] = on;
        values.push_back({L"MODEL", options::kSwitchKeys[i], on ? L"1" : L"0"});
    }
    // A failed write is shown; the sheet still closes with the switches as shown.
    options::WriteConfig(values);
    accept();
}
