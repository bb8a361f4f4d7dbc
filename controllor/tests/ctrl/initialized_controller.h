#pragma once
// The controller as the main program starts it: the shipped config.ini in a
// scratch program folder, an English language file with kAlarmTexts alarm texts,
// the system controller, then conInitializeController with the interface
// tag. TearDown shuts it down the way the main program does.
#include "controller/machine_controllor.h"
#include "ctrl_test_support.h"

#include <fstream>
#include <sstream>

constexpr int kInterfaceTag = static_cast<int>(0xF0F0F0F0u);

class InitializedController : public ScratchProgramFolder {
protected:
    void SetUp() override
    {
        ScratchProgramFolder::SetUp();
        std::ifstream shipped(std::string(NCSIM_SOURCE_DIR) + "/data/config.ini");
        std::stringstream config;
        config << shipped.rdbuf();
        WriteConfig(config.str());
        std::string language = "[String]\nDLL_ALARM_COLLISON=Collision\n[Alarm]\nDLL_ALARM_COUNT=" +
                               std::to_string(kAlarmTexts) + "\n";
        for (int i = 1; i <= kAlarmTexts; ++i)
            language += "DLL_ALARM_" + std::to_string(i) + "=Alarm " + std::to_string(i) + "\n";
        WriteLanguage("enu.ini", language);
        StartSystemController();
        *conSysGetLanguageCode() = 1;
        if (initialize) {
            int tag = kInterfaceTag;
            ASSERT_EQ(conInitializeController(&tag), 1);
            controller = conGetController();
        }
    }

    void TearDown() override
    {
        conQuitControllerThreads();
        conUninitializeController();
        ScratchProgramFolder::TearDown();
    }

    // Binds the controller to an empty scene (no parts, no device).
    void Bind() const
    {
        const D3DXVECTOR3 zero(0.0f, 0.0f, 0.0f);
        conInitCtrlData(nullptr, zero, zero, zero, zero);
    }

    // More than the bits the controller itself raises.
    static constexpr int kAlarmTexts = 15;
    bool initialize = true;
    CMachineControllor* controller = nullptr;
};
