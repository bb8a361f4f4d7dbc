#pragma once
// What the motion asks of the stock and the tool magazine: the stock's body
// (built or not, half sizes, height, the contact test of a coming step) and
// the tool in the spindle. The controller answers from its own stock and
// magazine (MachineMotionModel); motion tests use doubles.
// Every call is made under the engine mutex.
#include <memory>

class CMachineTurret;
class CMachineWorkpiece;

class MotionModel {
public:
    virtual ~MotionModel() = default;

    virtual bool StockBuilt() const = 0;
    virtual double StockHalfWidth() const = 0;   // along model x (machine X)
    virtual double StockHalfLength() const = 0;  // along model z (machine Y)
    virtual double StockHeight() const = 0;
    // The stock's contact test: 0 none, 1 contact (distance written), 2 the
    // tool is inside (distance 0). Axis 0 x, 1 z, 2 y; direction 1 toward
    // smaller coordinates; points in scene order (x, height, z); step >= 0.
    virtual int StockContact(unsigned char axis, unsigned char direction, double toolX, double toolBottom,
                             double toolZ, double originX, double originY, double originZ, double step,
                             double& distance) const = 0;
    virtual void SetStockContact(unsigned char on) = 0;

    virtual bool HasMagazine() const = 0;
    // A tool is mounted in the spindle.
    virtual bool HasSpindleTool() const = 0;
    virtual unsigned char SpindleToolType() const = 0;
    virtual void SetEdgeFinderTouch(unsigned char touching) = 0;
};

// The controller's own stock and magazine; either may be absent.
class MachineMotionModel final : public MotionModel {
public:
    MachineMotionModel(const std::unique_ptr<CMachineWorkpiece>& stock, const std::unique_ptr<CMachineTurret>& magazine)
        : stock_(stock), magazine_(magazine)
    {
    }

    bool StockBuilt() const override;
    double StockHalfWidth() const override;
    double StockHalfLength() const override;
    double StockHeight() const override;
    int StockContact(unsigned char axis, unsigned char direction, double toolX, double toolBottom, double toolZ,
                     double originX, double originY, double originZ, double step, double& distance) const override;
    void SetStockContact(unsigned char on) override;
    bool HasMagazine() const override { return magazine_ != nullptr; }
    bool HasSpindleTool() const override;
    unsigned char SpindleToolType() const override;
    void SetEdgeFinderTouch(unsigned char touching) override;

private:
    // The controller's own pointers: they follow every replacement.
    const std::unique_ptr<CMachineWorkpiece>& stock_;
    const std::unique_ptr<CMachineTurret>& magazine_;
};
