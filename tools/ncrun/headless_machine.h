#pragma once
// A machine controller without a scene: the null device and three frames
// standing in for the default machine model, with its sizes: the spindle
// 600 above the table's top, its nose 147 below the spindle frame; the table
// 840 x 450 with its top at 0 and centred under the spindle at the start, the
// X carrier at the origin. So the shipped work offsets mean the same place
// here as on that machine. The frames outlive the controller, which is bound
// to them at construction.
#include "controller/machine_controllor.h"

#include <controllor/machine_part.h>
#include <engine/d3dx_math.h>

#include <memory>

class HeadlessMachine {
public:
    explicit HeadlessMachine(std::shared_ptr<platform::MotionClock> clock, WorkerJobs jobs = DefaultWorkerJobs())
    {
        D3DXMatrixTranslation(&spindle_, 0.0f, 600.0f, 0.0f);
        D3DXMatrixTranslation(&table_, 0.0f, 0.0f, 0.0f);
        D3DXMatrixTranslation(&carrier_, 0.0f, 0.0f, 0.0f);
        controller = std::make_unique<CMachineControllor>(std::move(clock), nullptr, jobs);
        const D3DXVECTOR3 a(-10.0f, -10.0f, -10.0f);
        const D3DXVECTOR3 b(10.0f, 10.0f, 10.0f);
        CUnit& parts = controller->Parts();
        parts.GetAssembly(kAssemblyZHead).AddPart(CMachinePart(&spindle_, 0, a, b, true));
        parts.GetAssembly(kAssemblyYCarrier).AddPart(CMachinePart(&table_, 0, a, b, true));
        parts.GetAssembly(kAssemblyXCarrier).AddPart(CMachinePart(&carrier_, 0, a, b, true));
        controller->InitCtrlData(nullptr, D3DXVECTOR3(420.0f, 0.0f, 225.0f), D3DXVECTOR3(-420.0f, -80.0f, -225.0f),
                                 D3DXVECTOR3(70.0f, 147.0f, 70.0f), D3DXVECTOR3(-70.0f, -147.0f, -70.0f));
    }
    ~HeadlessMachine()
    {
        controller->QuitThreads();
        controller.reset();
    }
    HeadlessMachine(const HeadlessMachine&) = delete;
    HeadlessMachine& operator=(const HeadlessMachine&) = delete;

    std::unique_ptr<CMachineControllor> controller;

private:
    D3DXMATRIX spindle_;
    D3DXMATRIX table_;
    D3DXMATRIX carrier_;
};
