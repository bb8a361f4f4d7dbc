#pragma once
// Settings that change the work coordinates: the coordinate system setting
// from the current position, the machine or work coordinate system selection
// (the program's work zero) and the local coordinate setting.
#include "instructions/instruction_global.h"

// Coordinate system setting (kind 7): each axis word starts with the work
// offset in force; a word of the block makes it the current position less
// the programmed coordinate, so that only the written axes change.
class CGCInstructionGlobalPartZero : public CGCInstructionGlobal {
public:
    using CGCInstructionGlobal::CGCInstructionGlobal;

    void SetWordValue(int slot, double value, bool absolute) override;
    // The tool's position, machine order, from which written axes are set.
    void SetPosition(const VECTOR3D& position) { position_ = position; }

private:
    VECTOR3D position_;
};

// Machine or work coordinate system selection (kind 6, value = system 0 to
// 6). When it is the program's work zero, slot 3 holds the system number and
// slots 0 to 2 the system's origin.
class CGCInstructionGlobalWPZeor : public CGCInstructionGlobalPartZero {
public:
    using CGCInstructionGlobalPartZero::CGCInstructionGlobalPartZero;

    void SetWordValue(int slot, double value, bool absolute) override;
    // Makes the system current in the work coordinate table and reports its
    // origin; a value outside 0 to 6 makes no report and answers false.
    bool Execute(short kind, int lineIndex, const double* feed) override;
};

// Local coordinate setting (kind 6): an axis value is taken from the current
// system's origin and also moves the program's current work zero.
class CGCInstructionGlobalLocalCoordSet : public CGCInstructionGlobal {
public:
    using CGCInstructionGlobal::CGCInstructionGlobal;

    void SetWordValue(int slot, double value, bool absolute) override;
};
