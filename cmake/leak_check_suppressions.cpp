// Built into the test programs and the developer tools that draw text.
// fontconfig keeps its font patterns behind encoded offsets, so the leak
// checker cannot see that the font database (alive as long as the GUI
// application, which these programs keep to the end) still reaches them.
// libdbus keeps a buffer of the session-bus connection that the widgets'
// platform theme opens and never closes before exit.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
