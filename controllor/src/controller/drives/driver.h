#pragma once
// CDriver: one linear axis (X, Y or Z). Keeps the machine position inside
// the travel [-travel, 0], the relative position and work zero, the axis
// alarm code and five position readouts. Every step is checked against the
// travel ends and, through the owner's hooks, against the fixture and the
// stock, and moves the machine model after it.
//
// The motion loop and the manual motion step a drive under the engine mutex
// (LockedStep takes it); positions and the alarm code are atomic, so the
// state queries may read them from any thread.
#include "controller/drives/driver_pos.h"

#include <atomic>
#include <vector>

class CControlState;
class DriveOwner;

// Axis alarm codes (255 none).
enum AxisCode : int {
    kCodePlusLimitX = 0,   // 0 to 2: travel limit at the plus end of X, Y, Z
    kCodeMinusLimitX = 3,  // 3 to 5: at the minus end
    kCodeCollisionPlusX = 6,
    kCodeCollisionMinusX = 9,
    kCodeNoTool = 12,
    kCodeContactPlusX = 13,
    kCodeContactMinusX = 16,
    kCodeFixture = 19,
    kCodeLastMotion = 20,
    kCodeEdgeFinderTouch = 110,  // reported by the contact test, never stored
};

enum DriveDirection : unsigned char { kDrivePlus = 0, kDriveMinus = 1 };

class CDriver {
public:
    CDriver(unsigned char axis, double travel, double initialPosition, double referencePosition,
            CControlState& state, DriveOwner& owner, float xFactor);
    virtual ~CDriver() = default;
    CDriver(const CDriver&) = delete;
    CDriver& operator=(const CDriver&) = delete;

    // Moves by delta within the travel, refreshing the readout; a move past an
    // end stops there. delta becomes the distance really moved. Returns 255
    // or the limit code of that end.
    virtual int Move(double& delta);
    // As Move, without the readout; d is a length, cut at the end of travel.
    virtual int MovePlus(double& d);
    virtual int MoveMinus(double& d);
    virtual int PlusLimitCode() const { return 255; }
    virtual int MinusLimitCode() const { return 255; }
    virtual double OffsetFrom(double v) const { return machine_ - v; }

    // One step with the hooks' tests; returns the code (255 none).
    int Step(unsigned char direction, double distance);
    // Step under the engine mutex; kQuitStep after the quit flag rose.
    int LockedStep(unsigned char direction, double distance);
    // A manual travel at feed (units per minute), in real time; see the
    // source for its results.
    int Travel(unsigned char direction, double distance, double feed);
    int ReturnToReference(unsigned char direction);

    // Codes 0 to 5: stored, alarm bit code + 6, feed sound off; true.
    bool SetLimitAlarm(int code);
    // Codes 6 to 20: stored without alarm bit, feed sound off; true.
    bool SetMotionCode(int code);
    void ClearLimitCode(unsigned char direction);
    void ClearMotionCode();
    void ResetAlarmCode() { alarmCode_ = 255; }
    int GetAlarmCode() const { return alarmCode_; }
    bool HasAlarmCode() const { return alarmCode_ <= kCodeLastMotion; }

    // True when position a is at target b; else out is the rest to the end
    // position e when b lies within the step c from a.
    bool ArrivalTest(double a, double b, double c, double e, double& out) const;

    void SetMachinePosition(double v) { machine_ = v; }
    void AddToMachine(double d) { machine_ = machine_ + d; }
    void AddToRelative(double d) { relative_ = relative_ + d; }
    void SetWorkZero(double v) { workZero_ = v; }
    void ResetRelative() { relative_ = machine_ - workZero_; }
    void SetRelative(double v, bool clear);
    double GetMachinePosition() const { return machine_; }
    double GetRelativePosition() const { return relative_; }
    double GetWorkPosition() const { return OffsetFrom(workZero_); }
    double GetTravel() const { return travel_; }
    double GetReferencePosition() const { return referencePosition_; }
    double DistanceToEnd(bool withTravel) const;

    void RefreshReadout(int mode);
    void PostPositions();
    void ForgetReadouts();
    void PostDistanceToGo(double d);
    void SetDisplayMode(int mode) { displayMode_ = mode; }
    int GetDisplayMode() const { return displayMode_; }

    bool IsReferenced() const { return referenced_; }
    void SetReferenced(bool v) { referenced_ = v; }
    unsigned char Axis() const { return axis_; }
    float XFactor() const { return xFactor_; }

protected:
    // Cut moves at the two ends of travel.
    int StopAtPlusEnd(double& d);
    int StopAtMinusEnd(double& d);

private:
    enum Readout { kRelative, kWork, kMachine, kSpare, kDistanceToGo };

    CControlState& state_;
    DriveOwner& owner_;
    std::vector<CDriverPos> readouts_;
    const double travel_;
    const double referencePosition_;
    std::atomic<double> machine_;
    std::atomic<double> relative_;
    std::atomic<double> workZero_{0.0};
    std::atomic<int> alarmCode_{255};
    std::atomic<int> displayMode_{1};
    const unsigned char axis_;
    std::atomic<bool> referenced_{false};
    const float xFactor_;
};

class CDriverX final : public CDriver {
public:
    using CDriver::CDriver;
    int PlusLimitCode() const override { return 0; }
    int MinusLimitCode() const override { return 3; }
    double OffsetFrom(double v) const override { return XFactor() * GetMachinePosition() - v; }
};

class CDriverY final : public CDriver {
public:
    using CDriver::CDriver;
    int PlusLimitCode() const override { return 1; }
    int MinusLimitCode() const override { return 4; }
};

class CDriverZ final : public CDriver {
public:
    using CDriver::CDriver;
    int PlusLimitCode() const override { return 2; }
    int MinusLimitCode() const override { return 5; }
};
