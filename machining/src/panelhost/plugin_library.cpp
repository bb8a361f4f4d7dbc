/*
 * Loads a library and fills the table of its exports, all or nothing. Bind first drops the
 * previous library, then looks up every name and undoes the load if one is missing. The table and
 * the library share one lifetime: pointers copied from the table must not be called after Unbind
 * or another Bind.
 */
#include "panelhost/plugin_library.h"

#include <algorithm>
#include <iterator>

namespace {

template <typename F>
bool BindExport(const platform::DynamicLibrary& library, const char* name, F& target, std::string& error) {
    // Only the first failure writes error: with sysPlugin and sysSetFont both missing, the text
    // names sysPlugin. This relies on error being empty when the lookups start.
    target = library.function<F>(name);
    if (target == nullptr && error.empty()) error = std::string("the library does not export ") + name;
    return target != nullptr;
}

}  // namespace

bool PluginLibrary::Bind(const std::filesystem::path& path) {
    // Also clears error_, which the lookups below need, and leaves the table null should the load
    // fail.
    Unbind();
    if (!library_.load(path)) {
        error_ = library_.error();
        return false;
    }
    const platform::DynamicLibrary& l = library_;
    SysExports& s = sys_;
    std::string& e = error_;
    // Every lookup runs, in order, so the error names the first missing export.
    const bool found[] = {
        BindExport(l, "sysDestroyDlg", s.destroyDlg, e),
        BindExport(l, "sysGetSYSInstance", s.getSysInstance, e),
        BindExport(l, "sysSetMachineControllorInstance", s.setMachineControllorInstance, e),
        BindExport(l, "sysCreatDlg", s.creatDlg, e),
        BindExport(l, "sysDllPreTranslateMessage", s.preTranslateMessage, e),
        BindExport(l, "sysSetCoolantCallBack", s.setCoolantCallBack, e),
        BindExport(l, "sysPlugin", s.plugin, e),
        BindExport(l, "sysCreatSubSysPanel", s.creatSubSysPanel, e),
        BindExport(l, "sysGetSubSysPanelInstance", s.getSubSysPanelInstance, e),
        BindExport(l, "sysDestroySubSysPanel", s.destroySubSysPanel, e),
        BindExport(l, "sysImportCnc", s.importCnc, e),
        BindExport(l, "sysExprotCnc", s.exprotCnc, e),
        BindExport(l, "sysSetFont", s.setFont, e),
        BindExport(l, "sysCheckIfFileOpened", s.checkIfFileOpened, e),
        BindExport(l, "sysVMC2PC", s.vmc2pc, e),
        BindExport(l, "sysPC2VMC", s.pc2vmc, e),
        BindExport(l, "sysGetChildRect", s.getChildRect, e)};
    const bool bound = std::all_of(std::begin(found), std::end(found), [](bool f) { return f; });
    if (!bound) {
        // Unbind clears error_, so the reason is copied out first and put back afterwards.
        const std::string reason = error_;
        Unbind();
        error_ = reason;
    }
    return bound;
}

void PluginLibrary::Unbind() {
    library_.unload();
    // The pointers lead into code that has just been unloaded, so they are reset together with it.
    sys_ = SysExports{};
    error_.clear();
}
