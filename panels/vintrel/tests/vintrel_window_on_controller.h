#pragma once
// The Vintrel window over the real controller (started as a host starts it,
// in a fresh user data folder), and typing into its key-in line.
#include "running_controller.h"

#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <memory>

class VintrelWindowOnController : public RunningController {
protected:
    void SetUp() override
    {
        RunningController::SetUp();
        // As the host does at start: the controls' data into the user data
        // folder, where the controller then keeps their tables.
        const wchar_t* names[] = {L"vintrel\\vintrelm", L"vintrel\\vintrelt"};
        int count = 2;
        ASSERT_EQ(conCopySysData(names, &count), 1);
    }
    void TearDown() override
    {
        window.reset();
        RunningController::TearDown();
    }

    void Start(bool turning)
    {
        window = std::make_unique<CVintrelSYS>(turning ? 0 : 1);
        window->Create(vintrel::kSystemTemplate, nullptr);
        window->show();
    }

    void Type(const char* text)
    {
        window->InputLine().Clear();
        for (const char* c = text; *c != '\0'; ++c) window->InputLine().AddChar(QLatin1Char(*c));
    }

    QString KeyIn() const
    {
        QString typed;
        window->InputLine().GetInput(typed);
        return typed;
    }

    // The texts of the message boxes shown so far.
    std::vector<std::wstring> Boxes() const
    {
        std::vector<std::wstring> texts;
        for (const platform::MessageBoxRequest& box : boxes->requests()) texts.push_back(box.text);
        return texts;
    }

    std::unique_ptr<CVintrelSYS> window;
};
