// A panel plug-in for the host's tests: it reports a scripted descriptor and
// appends one line per call to the file named by PANELHOST_LOG.
// TEST_PLUGIN_KIND: 1 "Mill" with variants "M1" (2 panel types) and "M2"
// (none); 2 "Mill" with "M3" (1); 3 "Lathe" with "L1" (1); 4 like 3 but
// without sysPlugin; 5 logs being loaded and nothing else.
#include <panelframe/sysplugin.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <iterator>

namespace {

// Declared apart from its definition because the attribute cannot follow the declarator of a
// definition. With it the compiler checks the arguments against the format.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The file is opened for append and closed again on each call, so lines from several loaded
// plug-ins keep their order and a test may delete the file in between. Without a path it does
// nothing.
void Log(const char* format, ...) {
    const char* path = std::getenv("PANELHOST_LOG");
    if (path == nullptr) return;
    std::FILE* file = std::fopen(path, "a");
    if (file == nullptr) return;
    std::fprintf(file, "%d ", TEST_PLUGIN_KIND);
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
}

// Its constructor runs while the library is being loaded, before an export can be called. Opening
// a library that is already open does not run it again.
struct LoadLogger {
    LoadLogger() { Log("loaded"); }
} loadLogger;

}  // namespace

#if TEST_PLUGIN_KIND != 5
extern "C" {

#if TEST_PLUGIN_KIND != 4
SYSPLUGIN_API void sysPlugin(SysPluginInfo* info) {
    Log("sysPlugin");
    struct Variant {
        const wchar_t* name;
        unsigned char panels;
    };
    const wchar_t* family = TEST_PLUGIN_KIND <= 2 ? L"Mill" : L"Lathe";
    static const Variant kA[] = {{L"M1", 2}, {L"M2", 0}};
    static const Variant kB[] = {{L"M3", 1}};
    static const Variant kC[] = {{L"L1", 1}};
    const Variant* variants = TEST_PLUGIN_KIND == 1 ? kA : TEST_PLUGIN_KIND == 2 ? kB : kC;
    const int count = TEST_PLUGIN_KIND == 1 ? 2 : 1;
    std::wcsncpy(info->name, family, std::size(info->name) - 1);
    // The caller takes over this array; no pointer to it is kept here. The braces zero it, so each
    // name stays terminated although wcsncpy is told to leave out the last element.
    info->variants = new SysVariantInfo[count]{};
    for (int i = 0; i < count; ++i) {
        std::wcsncpy(info->variants[i].name, variants[i].name, std::size(info->variants[i].name) - 1);
        // The 0 of M2 makes the host offer that variant as one command without panel types.
        info->variants[i].panelTypes = variants[i].panels;
        info->variants[i].index = static_cast<unsigned char>(i);
    }
    info->count = static_cast<unsigned char>(count);
}
#endif

// Logs whether there is a pointer, not its value, which could differ from run to run.
SYSPLUGIN_API unsigned char sysSetMachineControllorInstance(void* controller, void*) {
    Log("sysSetMachineControllorInstance(%s)", controller ? "controller" : "null");
    return 1;
}
SYSPLUGIN_API void sysSetFont(int font) { Log("sysSetFont(%d)", font); }
SYSPLUGIN_API PanelLampCallback sysPC2VMC(PanelLampCallback callback) {
    Log("sysPC2VMC(%s)", callback ? "lamp" : "null");
    return callback;
}
SYSPLUGIN_API CoolantCallback sysSetCoolantCallBack(CoolantCallback callback) {
    Log("sysSetCoolantCallBack");
    return callback;
}
// Reads through the five pointers without a check, so the host has to pass valid ones. Nothing is
// written back.
SYSPLUGIN_API void sysCreatDlg(HWND*, int* x, int* y, unsigned char* variant, int* width, int* height) {
    Log("sysCreatDlg(%d, %d, %d, %d, %d)", *x, *y, *variant, *width, *height);
}
// Null is the answer here and in sysGetSubSysPanelInstance, so in these tests the host runs
// without a plug-in widget.
SYSPLUGIN_API QWidget* sysGetSYSInstance() {
    Log("sysGetSYSInstance");
    return nullptr;
}
SYSPLUGIN_API void sysCreatSubSysPanel(HWND, int x, int y, int, int, int panelType) {
    Log("sysCreatSubSysPanel(%d, %d, %d)", x, y, panelType);
}
SYSPLUGIN_API QWidget* sysGetSubSysPanelInstance() {
    Log("sysGetSubSysPanelInstance");
    return nullptr;
}
SYSPLUGIN_API void sysDestroyDlg() { Log("sysDestroyDlg"); }
SYSPLUGIN_API void sysDestroySubSysPanel() { Log("sysDestroySubSysPanel"); }
SYSPLUGIN_API BOOL sysDllPreTranslateMessage(platform::MSG* message) {
    Log("sysDllPreTranslateMessage(%u, %lu)", message->message, static_cast<unsigned long>(message->wParam));
    return 1;
}
SYSPLUGIN_API void sysVMC2PC(unsigned char* raw, unsigned char* keyCode, unsigned char* extra, unsigned char* state) {
    Log("sysVMC2PC(%d, %d, %d, %d)", *raw, *keyCode, *extra, *state);
}
// The environment is read on each call, so a test can change the answer while the plug-in stays
// loaded. The variable only has to exist; its value is not looked at.
SYSPLUGIN_API bool sysCheckIfFileOpened() {
    Log("sysCheckIfFileOpened");
    return std::getenv("PANELHOST_FILE_OPENED") != nullptr;
}
SYSPLUGIN_API void sysGetChildRect(int*, int*, int*, int*) { Log("sysGetChildRect"); }
SYSPLUGIN_API void sysImportCnc(const wchar_t*, const wchar_t*) { Log("sysImportCnc"); }
SYSPLUGIN_API void sysExprotCnc(const wchar_t*) { Log("sysExprotCnc"); }

}  // extern "C"
#endif
