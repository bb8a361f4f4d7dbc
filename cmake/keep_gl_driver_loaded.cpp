// Built into the main program in sanitizer builds only. Mesa's software GL
// driver is unloaded when the display closes at exit; the blocks its globals
// still point to then look leaked to the leak checker. Loading it once more,
// never to be unloaded, keeps them reachable. Without the driver this does
// nothing.
#include <dlfcn.h>

__attribute__((constructor)) static void keepSoftwareGlDriverLoaded() {
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
}
