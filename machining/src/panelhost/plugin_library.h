#pragma once
// One panel plug-in library with its 17 exports bound by name. A library
// that lacks any of them is refused, so a bound library never hands out a
// null export.
#include <panelframe/sysplugin.h>
#include <platform/dynlib.h>

#include <filesystem>
#include <string>

struct SysExports {
    decltype(&sysDestroyDlg) destroyDlg = nullptr;
    decltype(&sysGetSYSInstance) getSysInstance = nullptr;
    decltype(&sysSetMachineControllorInstance) setMachineControllorInstance = nullptr;
    decltype(&sysCreatDlg) creatDlg = nullptr;
    decltype(&sysDllPreTranslateMessage) preTranslateMessage = nullptr;
    decltype(&sysSetCoolantCallBack) setCoolantCallBack = nullptr;
    decltype(&sysPlugin) plugin = nullptr;
    decltype(&sysCreatSubSysPanel) creatSubSysPanel = nullptr;
    decltype(&sysGetSubSysPanelInstance) getSubSysPanelInstance = nullptr;
    decltype(&sysDestroySubSysPanel) destroySubSysPanel = nullptr;
    decltype(&sysImportCnc) importCnc = nullptr;
    decltype(&sysExprotCnc) exprotCnc = nullptr;
    decltype(&sysSetFont) setFont = nullptr;
    decltype(&sysCheckIfFileOpened) checkIfFileOpened = nullptr;
    decltype(&sysVMC2PC) vmc2pc = nullptr;
    decltype(&sysPC2VMC) pc2vmc = nullptr;
    decltype(&sysGetChildRect) getChildRect = nullptr;
};

class PluginLibrary {
public:
    // Frees a library bound before, then loads path (symbols resolved now)
    // and binds every export. False, with nothing bound and the reason in
    // Error(), when the file is not a loadable library or lacks an export.
    bool Bind(const std::filesystem::path& path);
    void Unbind();
    bool IsBound() const { return library_.isLoaded(); }
    // Valid while bound.
    const SysExports& Sys() const { return sys_; }
    const std::string& Error() const { return error_; }

private:
    platform::DynamicLibrary library_;
    SysExports sys_;
    std::string error_;
};
