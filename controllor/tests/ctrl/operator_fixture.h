#pragma once
// The motion fixture with a recording system window and recording host
// callbacks, for the operator's keys: what a key changes, and what it posts.
#include "controller/system_controller.h"
#include "motion_fixture.h"

#include <controllor/messages.h>
#include <testing/recording_host_callbacks.h>
#include <testing/recording_window.h>

#include <vector>

class OperatorFixture : public MotionFixture {
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        Watch();
    }

    // The window and the callbacks of the current controller (Bind forgets
    // the windows).
    void Watch()
    {
        recording_host::ResetHostCalls();
        conSetCallBackSoundCtrl(recording_host::RecordSoundCtrl);
        conSetCallBackSoundVol(recording_host::RecordSoundVol);
        conSetCallBackCoolant(recording_host::RecordCoolant);
        HostLinks().systemWindow = window.handle();
    }

    // Everything posted since the last call, once it has arrived.
    std::vector<recording_window::Notice> Take()
    {
        window.flush();
        auto notices = window.notices();
        window.clear();
        return notices;
    }

    // The (wParam, lParam) pairs of one message among notices.
    static std::vector<std::pair<WPARAM, LPARAM>> Of(const std::vector<recording_window::Notice>& notices, UINT id)
    {
        std::vector<std::pair<WPARAM, LPARAM>> found;
        for (const auto& notice : notices)
            if (notice.id == id)
                found.emplace_back(notice.wParam, notice.lParam);
        return found;
    }

    static std::pair<WPARAM, LPARAM> Alarm(int index, bool on)
    {
        const auto wParam = static_cast<WPARAM>(index | ((on ? 1 : 0) << 16));
        return {wParam, reinterpret_cast<LPARAM>(AlarmText(index))};
    }

    // The alarm bit of an axis' travel-limit code.
    static int TravelLimitAlarm(int code) { return kAlarmTravelLimitFirst + code; }

    // Runs the travel key on the manual-motion thread until the job ends.
    void TravelToItsEnd(unsigned char axis, unsigned char direction)
    {
        controller->StartTravel(axis, direction);
        ASSERT_TRUE(WaitUntil([&] { return !controller->IsWorkerThreadRunning(kThreadManualMotion); }));
    }

    recording_window::RecordingWindow window{conFree};
};
