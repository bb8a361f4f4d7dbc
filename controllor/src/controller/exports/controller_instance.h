#pragma once
// The machine controller behind the con exports.

class CMachineControllor;

// Null before conInitializeController and after conUninitializeController;
// every export that needs the controller checks it and otherwise does nothing.
CMachineControllor* ControllerInstance();
