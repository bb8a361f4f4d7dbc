#pragma once
// A controller bound to a minimal machine for motion tests: a spindle frame
// at model height 300 (its nose at 200), a worktable frame at the origin, an
// X carrier frame, an empty vise with its base at 0, no stock and no
// magazine unless the test sets them on the box model. Time is a manual
// clock (1 ms per pace), the engine mutex is a real one, the panel is on.
#include "controller/controller_config.h"
#include "controller/host_links.h"
#include "controller/machine_controllor.h"
#include "controller/motion/motion_model.h"

#include <controllor/con.h>
#include <controllor/machine_part.h>
#include <engine/d3dx_math.h>
#include <testing/manual_clock.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// A stock box and a magazine reduced to what the motion asks.
class BoxModel final : public MotionModel {
public:
    bool StockBuilt() const override { return built; }
    double StockHalfWidth() const override { return halfWidth; }
    double StockHalfLength() const override { return halfLength; }
    double StockHeight() const override { return height; }
    int StockContact(unsigned char axis, unsigned char, double, double, double, double, double, double, double,
                     double& distance) const override
    {
        if (axis != contactAxis)
            return 0;
        distance = contactDistance;
        return contactResult;
    }
    void SetStockContact(unsigned char on) override { stockContact = on; }
    bool HasMagazine() const override { return magazine; }
    bool HasSpindleTool() const override { return tool; }
    unsigned char SpindleToolType() const override { return toolType; }
    void SetEdgeFinderTouch(unsigned char touching) override { edgeTouch = touching; }

    std::atomic<bool> built{false};
    double halfWidth = 0.0;
    double halfLength = 0.0;
    double height = 0.0;
    std::atomic<int> contactAxis{-1};
    std::atomic<int> contactResult{0};
    double contactDistance = 0.0;
    std::atomic<unsigned char> stockContact{0};
    bool magazine = false;
    bool tool = false;
    unsigned char toolType = 14;
    std::atomic<unsigned char> edgeTouch{0};
};

inline D3DXMATRIX Placed(float x, float y, float z)
{
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

class MotionFixture : public ::testing::Test {
protected:
    static constexpr float kSpindleHeight = 300.0f;
    static constexpr float kSpindleTop = 100.0f;  // nose = 300 - 100

    void SetUp() override
    {
        ResetConfigForTest();
        HostLinks().Clear();
        conSetMutex(&mutexHandle);
        Bind();
    }

    void TearDown() override
    {
        if (controller)
            controller->QuitThreads();
        controller.reset();
        HostLinks().Clear();
        ResetConfigForTest();
    }

    // (Re)creates the controller and binds it; machine parameters set
    // through conGetMachineParams() before this call apply.
    void Bind(WorkerJobs jobs = DefaultWorkerJobs(), std::shared_ptr<platform::MotionClock> time = nullptr)
    {
        if (controller)
            controller->QuitThreads();
        controller.reset();
        spindleFrame = Placed(0.0f, kSpindleHeight, 0.0f);
        tableFrame = Placed(0.0f, 0.0f, 0.0f);
        carrierFrame = Placed(0.0f, 0.0f, 0.0f);
        controller = std::make_unique<CMachineControllor>(time ? time : clock, &model, jobs);
        const D3DXVECTOR3 a(-10.0f, -10.0f, -10.0f);
        const D3DXVECTOR3 b(10.0f, 10.0f, 10.0f);
        controller->Parts().GetAssembly(kAssemblyZHead).AddPart(CMachinePart(&spindleFrame, 0, a, b, true));
        controller->Parts().GetAssembly(kAssemblyYCarrier).AddPart(CMachinePart(&tableFrame, 0, a, b, true));
        controller->Parts().GetAssembly(kAssemblyXCarrier).AddPart(CMachinePart(&carrierFrame, 0, a, b, true));
        AddParts();
        controller->InitCtrlData(nullptr, D3DXVECTOR3(0.0f, 0.0f, 0.0f), D3DXVECTOR3(0.0f, 0.0f, 0.0f),
                                 D3DXVECTOR3(20.0f, kSpindleTop, 20.0f), D3DXVECTOR3(-20.0f, 0.0f, -20.0f));
        controller->State().SetPowered(true);
    }

    // More parts of the machine, registered before the binding.
    virtual void AddParts() {}

    // A cycle that may run: what cycle start does before the moves (a
    // cycle runs in MEM).
    void StartCycle()
    {
        controller->State().SetMode(kModeMem);
        controller->Interpolation().SetRunning(1);
        controller->Interpolation().SetCycle(1);
    }

    double Position(int axis) const { return controller->Drive(axis)->GetMachinePosition(); }

    // Polls until done() holds; false after 5 s (a hung loop fails the test
    // instead of hanging it).
    template <class Done>
    static bool WaitUntil(Done done)
    {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    platform::RecursiveMutex engineMutex;
    platform::RecursiveMutex* mutexHandle = &engineMutex;
    std::shared_ptr<testing_support::ManualClock> clock = std::make_shared<testing_support::ManualClock>(0.001);
    BoxModel model;
    D3DXMATRIX spindleFrame;
    D3DXMATRIX tableFrame;
    D3DXMATRIX carrierFrame;
    std::unique_ptr<CMachineControllor> controller;
};
