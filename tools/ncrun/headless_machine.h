#pragma once
// A machine controller without a scene: the null device and the frames of the
// default machine model standing in for it, with its sizes: the spindle 600
// above the table's top, its nose 147 below the spindle frame; the table
// 800 x 450 with its top at 0 and centred under the spindle at the start,
// moved by X and by Y as the model's table is; the tool changer's disc and
// arm; the small vise's base, 40 high. So the shipped work offsets mean the
// same place here as on that machine. The frames outlive the controller,
// which is bound to them at construction.
#include "controller/machine_controllor.h"

#include <controllor/machine_part.h>
#include <controllor/machine_turret.h>
#include <engine/d3dx_math.h>

#include "../modelgen/frame_contract.h"

#include <memory>

class HeadlessMachine {
public:
    explicit HeadlessMachine(std::shared_ptr<platform::MotionClock> clock, WorkerJobs jobs = DefaultWorkerJobs())
    {
        namespace fc = frame_contract;
        constexpr float kSpindleY = 600.0f;
        constexpr float kDiscX = -400.0f;
        constexpr float kPocketRadius = fc::kHolderLengthOffset * fc::kPlaceRatio;
        constexpr float kDiscY = kSpindleY + fc::kSpindleMountY - fc::kPocketMountX + kPocketRadius;
        constexpr float kPocketX = kDiscX + fc::kHolderSideOffset - fc::kPocketMountX + fc::kHolderGaugeY;
        D3DXMatrixTranslation(&spindle_, 0.0f, kSpindleY, 0.0f);
        D3DXMatrixTranslation(&table_, 0.0f, 0.0f, 0.0f);
        D3DXMatrixTranslation(&disc_, kDiscX, kDiscY, 0.0f);
        D3DXMatrixTranslation(&armA_, kPocketX / 2.0f, kSpindleY + fc::kSpindleMountY - 42.0f, 0.0f);
        armB_ = armA_;
        // Pocket 1 at the top of the disc, turned so that its holder lies
        // along the disc's axis.
        D3DXMatrixRotationZ(&pocket_, -D3DX_PI / 2.0f);
        pocket_._41 = kPocketX;
        pocket_._42 = kDiscY + kPocketRadius;
        D3DXMatrixTranslation(&holder_, 0.0f, kSpindleY + fc::kSpindleMountY, 0.0f);
        D3DXMatrixTranslation(&viseBase_, 0.0f, kViseBaseHalfHeight, 0.0f);

        controller = std::make_unique<CMachineControllor>(std::move(clock), nullptr, jobs);
        const D3DXVECTOR3 a(-10.0f, -10.0f, -10.0f);
        const D3DXVECTOR3 b(10.0f, 10.0f, 10.0f);
        CUnit& parts = controller->Parts();
        parts.GetAssembly(kAssemblyZHead).AddPart(CMachinePart(&spindle_, 0, a, b, true));
        parts.GetAssembly(kAssemblyYCarrier).AddPart(CMachinePart(&table_, 0, a, b, true));
        parts.GetAssembly(kAssemblyXCarrier).AddPart(CMachinePart(&table_, 0, a, b, true));
        CMachineAssembly& changer = parts.GetAssembly(kAssemblyToolChanger);
        changer.AddPart(CMachinePart(&disc_, 0, a, b, true));
        changer.AddPart(CMachinePart(&armA_, 1, a, b, true));
        changer.AddPart(CMachinePart(&armB_, 2, a, b, true));
        controller->Vise().SetBase(CMachinePart(&viseBase_, 2, D3DXVECTOR3(110.0f, kViseBaseHalfHeight, 90.0f),
                                                D3DXVECTOR3(-110.0f, -kViseBaseHalfHeight, -90.0f), false));
        controller->InitCtrlData(nullptr, D3DXVECTOR3(400.0f, 0.0f, 225.0f), D3DXVECTOR3(-400.0f, -80.0f, -225.0f),
                                 D3DXVECTOR3(70.0f, 0.0f, 70.0f), D3DXVECTOR3(-70.0f, fc::kSpindleNoseY, -70.0f));
    }
    ~HeadlessMachine()
    {
        controller->QuitThreads();
        controller.reset();
    }
    HeadlessMachine(const HeadlessMachine&) = delete;
    HeadlessMachine& operator=(const HeadlessMachine&) = delete;

    // What the scene's load gives the controller after binding it: the tool
    // library from the user data folder, the magazine with the tools of the
    // pocket file, and the stock of the configuration in the vise. The
    // controller must be the library's instance.
    void LoadLikeTheScene()
    {
        namespace fc = frame_contract;
        controller->CreateToolMag(L"Tool_mill.ini");
        controller->CreateMagazine(nullptr);
        controller->Magazine()->SetMatrix(pocket_, holder_, spindle_);
        controller->InitToolStations(D3DXVECTOR3(-32.0f, -80.0f, -32.0f), D3DXVECTOR3(32.0f, fc::kHolderGaugeY, 32.0f));
        controller->RebuildStock();
    }

    std::unique_ptr<CMachineControllor> controller;

private:
    static constexpr float kViseBaseHalfHeight = 20.0f;

    D3DXMATRIX spindle_;
    D3DXMATRIX table_;
    D3DXMATRIX disc_;
    D3DXMATRIX armA_;
    D3DXMATRIX armB_;
    D3DXMATRIX pocket_;
    D3DXMATRIX holder_;
    D3DXMATRIX viseBase_;
};
