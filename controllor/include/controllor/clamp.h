#pragma once
// CClamp: the vise that holds the stock on the table. Its base part and up
// to four jaw assemblies (0 on the -x side and 1 on the +x side close along
// the machine's X; 2 on the +z side and 3 on the -z side along its Y) are
// registered by the host from the vise model's frames. Jaw plates (kind 1)
// touch the stock, are raised by its height and are what the hit test
// checks; jaw bodies (kind 0) are stretched to the stock height + 20.
// Every fit first undoes the previous one, so fits repeat without drift.
// No lock: callers hold the engine mutex.
#include <controllor/machine_part.h>
#include <controllor/unit.h>

class CClamp : public CUnit {
public:
    CClamp() = default;
    ~CClamp() override = default;

    // Empties the base and the jaws.
    void Clear() override;
    // The table carries the vise: the base and every jaw move along.
    virtual void MoveXAll(double d);
    virtual void MoveSlopeAll(double d);
    virtual void MoveYAll(double d);

    void SetBase(const CMachinePart& part) { base_ = part; }
    const CMachinePart& GetBase() const { return base_; }
    // The base part's height, set at every fit.
    double GetBaseHeight() const { return baseHeight_; }

    // Fits the jaws to a stock of that shape (0 block, 1 cylinder) and size.
    // Any other shape only undoes the previous fit.
    void FitToWorkpiece(unsigned char shape, double length, double width, double height, double radius);
    // Places the vise on the table along axis 0 (X) or 1 (Y); axis 2 (Z)
    // only stores the value; any other axis does nothing.
    void Place(int axis, float value);
    // Moves the base and every jaw by machine (x, y, z), scene (x, z, y).
    void Translate(float x, float y, float z);

    using CUnit::HitTest;
    // Whether the tool hits a jaw plate or the base.
    bool HitTest(double x, double z, double bottom, double radius) const;

private:
    // Undoes the stored fit: jaws back, plates down, bodies unstretched.
    void UndoFit();
    // Distance between the jaws of assemblies a and b along x (alongX) or z.
    double JawGap(int a, int b, bool alongX) const;
    // Whether an assembly with that id has a part of that kind.
    bool HasPart(int id, int kind) const;

    CMachinePart base_;
    double baseHeight_ = 0.0;
};
