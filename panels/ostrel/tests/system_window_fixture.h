/*
 * Gives each test a shown but unpowered window over the fake controller, with helpers that drive
 * it and read it back. Key presses go in as window messages through the window's handle, while
 * power-on is a direct call. Results are read from the strips, the key-in line and the fake's text
 * log. The fake's state is shared by all windows, so it is reset before a window is made; the
 * calls logged while the window is built then stay readable until a test clears them.
 */
#pragma once
// A powered-off Ostrel system window over the fake controller, shown (so
// that pages and strips can be visible), with the controller's log.
#include "system/ostrel_system.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <controllor/con.h>
#include <platform/message.h>
#include <platform/msg.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class SystemWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        fakeconReset();
        window = MakeWindow(2);
    }
    void TearDown() override { window.reset(); }

    // Static and free of the fixture's own window, so a test can make further windows beside it.
    static std::unique_ptr<OstrelSystem> MakeWindow(int variantId)
    {
        // Variants 1 and 3 get the TF class, the others the plain one; both are held through a
        // pointer to the plain class.
        auto made = variantId == 1 || variantId == 3 ? std::make_unique<OstrelSystemTF>(L"ostrel", variantId, 0)
                                                     : std::make_unique<OstrelSystem>(L"ostrel", variantId, 0);
        made->Create(OstrelSystem::kTemplateId, nullptr);
        made->resize(720, 426);
        made->show();
        return made;
    }

    // A new unpowered window of the variant in the language (1 English, 0
    // Chinese); the old one goes first, as its fonts are the plug-in's.
    void Remake(int variantId, unsigned char language = 1)
    {
        window.reset();
        fakeconReset();
        // Set after the reset and before the window is made, so that the window is built in this
        // language.
        fakeconSetLanguage(language);
        window = MakeWindow(variantId);
    }

    // Splits the log as it stands now; a list taken earlier does not grow with later calls.
    static std::vector<std::string> Log()
    {
        std::vector<std::string> lines;
        std::istringstream text(fakeconLogText());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
    // The whole line must match, arguments and quotes included.
    static bool Logged(const std::string& line)
    {
        const auto lines = Log();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The bracket is part of the prefix, so counting conSetSystem does not also count
    // conSetSystemHwnd.
    static long CallsOf(const std::string& function)
    {
        const auto lines = Log();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.rfind(function + "(", 0) == 0; });
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return platform::SendMessage(window->Handle(), message, wParam, lParam);
    }
    void Click(int controlId) { Send(WM_COMMAND, static_cast<WPARAM>(controlId), 0); }
    void PowerOn() { window->OnPowerOn(); }
    QString Title() { return window->TitleStrip().GetCellText(0, 0); }
    // Soft key 0 is the return key "<--", 1 - 5 the keys under the labels.
    void SoftKey(int key) { Click(OstrelSystem::kSoftKeyPrevious + key); }
    // Takes keys 1 to 5 only: the return key has no label cell, and key 0 would turn into a huge
    // index. The labels are in row 1 of the status strip; row 0 holds the status cells.
    const panelframe::StripCell& SoftKeyCell(int key) const
    {
        const int cell = panelframe::kSoftKeyCells[static_cast<size_t>(key - 1)];
        return window->StatusStrip().Row(1)[static_cast<size_t>(cell)];
    }
    QString SoftKeyLabel(int key) const { return SoftKeyCell(key).text; }
    bool SoftKeyHighlighted(int key) const { return SoftKeyCell(key).highlight != 0; }
    QString KeyInText() const
    {
        QString shown;
        window->GetKeyInLine()->GetText(shown);
        return shown;
    }

    std::unique_ptr<OstrelSystem> window;
};
