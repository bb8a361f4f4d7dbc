#pragma once
// A scratch program folder with the dialogs' language texts (the same in both
// languages), a system controller on it and the widget application.
#include "ctrl_test_support.h"

#include <testing/widget_application.h>

class DialogTest : public ScratchProgramFolder {
protected:
    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        ScratchProgramFolder::SetUp();
        const std::string texts =
            "[String]\n"
            "DLL_STOPPARSE=Stop\n"
            "DLL_LOADING_PARSINGPORG=Reading\n"
            "DLL_LOADING_GENTOOLPATH=Building path\n"
            "DLL_LOADING_PROG=Loading\n"
            "DLL_DISPLAY_VAR_WND=Variables\n"
            "DLL_UPDATE_EXIT=Close\n"
            "DLL_DISPLAY_VAR_NAME=Name\n"
            "DLL_DISPLAY_VAR_VALUE=Value\n"
            "DLL_DISPLAY_VAR_TYPE=Type\n";
        WriteLanguage("enu.ini", texts);
        WriteLanguage("chs.ini", texts);
        StartSystemController();
    }
};
