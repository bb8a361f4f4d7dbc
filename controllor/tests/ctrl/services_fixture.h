#pragma once
// The controller installed as the library's singleton, on a small machine
// with a table, a spindle and a tool changer (disc and arm), a system
// controller on a scratch program folder whose language texts are their
// keys in brackets, and a scratch user data folder. The watcher records
// every box and whether the engine mutex was held while it showed.
#include "ctrl_test_support.h"

#include "controller/exports/controller_instance.h"
#include "controller/machine_controllor.h"

#include <controllor/con.h>
#include <controllor/machine_part.h>
#include <engine/d3dx_math.h>
#include <platform/notifier.h>
#include <testing/manual_clock.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class LockWatchingNotifier final : public platform::Notifier {
public:
    explicit LockWatchingNotifier(const platform::RecursiveMutex& mutex) : mutex_(mutex) {}
    platform::BoxAnswer show(const platform::MessageBoxRequest& request) override
    {
        std::lock_guard lock(m_);
        shown_.push_back(request.text);
        if (mutex_.ownedByCurrentThread())
            shownUnderLock_ = true;
        return platform::BoxAnswer::Ok;
    }
    void post(const platform::MessageBoxRequest& request) override
    {
        std::lock_guard lock(m_);
        posted_.push_back(request.text);
    }
    std::vector<std::wstring> shown() const
    {
        std::lock_guard lock(m_);
        return shown_;
    }
    bool shownUnderLock() const
    {
        std::lock_guard lock(m_);
        return shownUnderLock_;
    }

private:
    const platform::RecursiveMutex& mutex_;
    mutable std::mutex m_;
    std::vector<std::wstring> shown_;
    std::vector<std::wstring> posted_;
    bool shownUnderLock_ = false;
};

class ServicesFixture : public ScratchProgramFolder {
protected:
    static constexpr float kSpindleHeight = 200.0f;

    void SetUp() override
    {
        ScratchProgramFolder::SetUp();
        previousNotifier_ = platform::installNotifier(watcher);
        std::string texts = "[String]\n";
        for (const char* key : {"DLL_TOOLREADY", "DLL_DELTOOL_WARNING", "DLL_TOOLMODIFY", "DLL_ALARM_MSSPINING",
                                "DLL_ALARM_RAISEMS", "DLL_REMOVEALLTOOLS_WARNING", "DLL_REMOVETOOL_WARNING_ISAUTORUN",
                                "DLL_REMOVETOOL_WARNING_ISTOOLCHANGING"})
            texts += std::string(key) + "=[" + key + "]\n";
        for (const char* key : {"DLL_READWP_FAILED", "DLL_WRITEWP_FAILED"})
            texts += std::string(key) + "=[" + key + "] %s\n";
        WriteLanguage("enu.ini", texts);
        WriteLanguage("chs.ini", texts);
        StartSystemController();
        conSetMutex(&mutexHandle);

        auto controller = std::make_unique<CMachineControllor>(clock);
        const D3DXVECTOR3 a(-10.0f, -10.0f, -10.0f);
        const D3DXVECTOR3 b(10.0f, 10.0f, 10.0f);
        CUnit& parts = controller->Parts();
        parts.GetAssembly(kAssemblyZHead).AddPart(CMachinePart(&spindleFrame, 0, a, b, true));
        parts.GetAssembly(kAssemblyYCarrier).AddPart(CMachinePart(&tableFrame, 0, a, b, true));
        parts.GetAssembly(kAssemblyXCarrier).AddPart(CMachinePart(&carrierFrame, 0, a, b, true));
        CMachineAssembly& changer = parts.GetAssembly(kAssemblyToolChanger);
        changer.AddPart(CMachinePart(&discFrame, 0, a, b, true));
        changer.AddPart(CMachinePart(&armA, 1, a, b, true));
        changer.AddPart(CMachinePart(&armB, 2, a, b, true));
        controller->InitCtrlData(nullptr, D3DXVECTOR3(0.0f, 0.0f, 0.0f), D3DXVECTOR3(0.0f, 0.0f, 0.0f),
                                 D3DXVECTOR3(20.0f, 100.0f, 20.0f), D3DXVECTOR3(-20.0f, 0.0f, -20.0f));
        controller->State().SetPowered(true);
        conSetController(controller.release());
        ctrl = ControllerInstance();
    }

    void TearDown() override
    {
        // The library keeps a replaced controller until it unloads; it must
        // not keep threads, a magazine or the host's windows.
        ctrl->QuitThreads();
        conTurretDestroy();
        conSetController(nullptr);
        platform::installNotifier(previousNotifier_);
        ScratchProgramFolder::TearDown();
    }

    static D3DXMATRIX Placed(float x, float y, float z)
    {
        D3DXMATRIX m;
        D3DXMatrixTranslation(&m, x, y, z);
        return m;
    }

    // A magazine of 24 pockets on the disc, the spindle at the spindle frame,
    // a holder box 20 high above the mount and 8 below.
    void MakeMagazine()
    {
        conTurretCreat(nullptr);
        conTurretSetMatrix(Placed(0.0f, -250.0f, 0.0f), Placed(0.0f, 0.0f, 0.0f), spindleFrame);
        const D3DXVECTOR3 top(20.0f, 20.0f, 5.0f);
        const D3DXVECTOR3 bottom(-20.0f, -8.0f, -5.0f);
        conTurretInitToolStationMesh(&top, &bottom);
    }

    // A tool library "tools.ini" in the user data folder with drills of
    // these numbers, 50 long and 10 across.
    void MakeLibrary(std::initializer_list<int> numbers)
    {
        ASSERT_NE(conToolCreateToolMag(L"tools.ini"), nullptr);
        for (int number : numbers) {
            const TOOL_INFO drill = Drill(number);
            ASSERT_TRUE(conToolAppendTool(&drill)) << number;
        }
    }

    // conPutToolNoMesh under the engine mutex: the library tool at the
    // index into pocket 1..N or 25, the spindle.
    static unsigned char Mount(int libraryIndex, unsigned char pocket)
    {
        unsigned char lock = 1;
        return conPutToolNoMesh(&libraryIndex, &pocket, &lock);
    }

    static TOOL_INFO Drill(int number, double diameter = 10.0, double length = 50.0)
    {
        TOOL_INFO r;
        r.T_TN = number;
        r.T_TYPE = 4;
        r.T_D = diameter;
        r.T_L = length;
        return r;
    }

    platform::RecursiveMutex engineMutex;
    platform::RecursiveMutex* mutexHandle = &engineMutex;
    std::shared_ptr<LockWatchingNotifier> watcher = std::make_shared<LockWatchingNotifier>(engineMutex);
    std::shared_ptr<testing_support::ManualClock> clock = std::make_shared<testing_support::ManualClock>(0.001);
    D3DXMATRIX spindleFrame = Placed(0.0f, kSpindleHeight, 0.0f);
    D3DXMATRIX tableFrame = Placed(0.0f, 0.0f, 0.0f);
    D3DXMATRIX carrierFrame = Placed(0.0f, 0.0f, 0.0f);
    D3DXMATRIX discFrame = Placed(0.0f, 900.0f, 0.0f);
    D3DXMATRIX armA = Placed(50.0f, 450.0f, 0.0f);
    D3DXMATRIX armB = Placed(50.0f, 450.0f, 0.0f);
    CMachineControllor* ctrl = nullptr;

private:
    std::shared_ptr<platform::Notifier> previousNotifier_;
};
