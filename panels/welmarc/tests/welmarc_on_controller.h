#pragma once
// The Welmarc window over the real controller (started as a host starts it,
// in a fresh user data folder), its keys pressed by id and text typed into
// its input line. Tables written before Start are what the window's pages
// are built from: the controller keeps them in the control's data files,
// which the window's own switch to the control reads again.
#include "running_controller.h"

#include "metrics/welmarc_metrics.h"
#include "system/welmarc_ids.h"
#include "system/welmarc_system.h"

#include <memory>

class WelmarcOnController : public RunningController {
protected:
    // The keypad keys the tests press.
    static constexpr int kPageUp = 540, kUp = 541, kPageDown = 542, kLeft = 545, kDown = 546, kRight = 547,
                         kEnter = 549;

    void SetUp() override
    {
        RunningController::SetUp();
        PluginMetrics() = WelmarcMetrics::Defaults();
        const wchar_t* names[] = {L"welmarc\\21m", L"welmarc\\21t"};
        int count = 2;
        ASSERT_EQ(conCopySysData(names, &count), 1);
    }
    void TearDown() override
    {
        window.reset();
        RunningController::TearDown();
    }

    // The control of machineType (1 milling, 0 turning), as the window
    // switches to it, so that its tables can be written before Start.
    static void SwitchTo(unsigned char machineType)
    {
        conSwitchSystem(machineType == 1 ? L"welmarc\\21m" : L"welmarc\\21t", L"coderule\\ostrel.cmt",
                        L"coderule\\ostrel_macro.cmt");
    }

    void Start(unsigned char machineType)
    {
        window = std::make_unique<WelmarcSystem>(machineType);
        window->Create(welmarc::kSystemTemplate, nullptr);
        window->show();
    }

    void Press(int keyId) { window->OnCommand(keyId); }
    // Soft key F1 ... F10.
    void SoftKey(int number) { window->OnCommand(welmarc::kSoftKeyF1 + number - 1); }
    // Typed as the keypad types, into whatever the keys reach.
    void Type(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) window->TypeChar(QLatin1Char(*c));
    }

    static double Offset(int row, int column) { return conSysGetOffsetValue(&row, &column); }
    static void SetOffset(int row, int column, double value) { conSysSetOffsetValue(&row, &column, &value); }
    static double Work(int row, int axis)
    {
        unsigned char axisByte = static_cast<unsigned char>(axis);
        return conSysGetWorkcoord(&row, &axisByte);
    }
    static void SetWork(int row, int axis, double value)
    {
        double out = 0.0;
        conInputWorkCoord(row, static_cast<unsigned char>(axis), value, &out, 1);
    }

    std::unique_ptr<WelmarcSystem> window;
};
