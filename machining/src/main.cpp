// Machining: the simulator's main program.
#include "app/machining_app.h"

int main(int argc, char** argv) {
    CMachiningApp app(argc, argv);
    return app.Run();
}
