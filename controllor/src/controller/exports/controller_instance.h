#pragma once
// The machine controller behind the con exports.

class CMachineControllor;

// Null before conInitializeController and after conUninitializeController;
// every export that needs the controller checks it and otherwise does nothing.
CMachineControllor* ControllerInstance();

// Takes the singleton back from the library: the pointer is forgotten, not
// kept alive, and the caller owns it again (null when there is none).
CMachineControllor* TakeControllerInstance();
