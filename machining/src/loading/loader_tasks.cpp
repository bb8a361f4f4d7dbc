/*
 * Holds the bodies of the worker threads behind the loading dialog. SceneLoadingTask hands the
 * dialog's LoadProgress to the scene's load, ProgressTask watches that object and posts each rise
 * to the dialog, and EndSceneLoad marks it finished and closes the box. InstantAnalysisTask works
 * alone and posts the close itself.
 */
#include "loading/loader_tasks.h"

#include "app/shell_messages.h"
#include "controller/controller_link.h"
#include "loading/dialog_progress.h"
#include "scene/derived_machine_model.h"

#include <platform/message.h>

LoaderThreads MakeLoaderThreads() {
    // The order must match LoaderTask, whose values index this vector.
    LoaderThreads threads;
    threads.push_back(std::make_unique<CWorkerThread>(&InstantAnalysisTask, nullptr));
    threads.push_back(std::make_unique<CWorkerThread>(&SceneLoadingTask, nullptr));
    threads.push_back(std::make_unique<CWorkerThread>(&ProgressTask, nullptr));
    return threads;
}

DWORD InstantAnalysisTask(CWorkerThread* task) {
    auto* dialog = static_cast<CDialogProgress*>(task->Argument());
    if (CDerivedMachineModel* scene = TheScene()) {
        std::lock_guard lock(*scene->GetMutex());
        scene->SetMainCamera(2);
        scene->ResetViewMatrix();
    }
    // The analysis takes the engine mutex itself.
    if (Controller().IsInstantMode()) Controller().InstantAnalysis();
    platform::PostMessage(dialog->Handle(), WM_CLOSE, 0, 0);
    task->Close();
    return 0;
}

DWORD SceneLoadingTask(CWorkerThread* task) {
    auto* dialog = static_cast<CDialogProgress*>(task->Argument());
    bool loaded = false;
    // Without a scene the load counts as failed, but the box is still closed.
    if (CDerivedMachineModel* scene = TheScene()) {
        scene->loadingDialog.store(dialog->Handle());
        loaded = scene->LoadScene(dialog->Progress());
    }
    EndSceneLoad(dialog, loaded);
    return loaded ? 0 : 1;
}

void EndSceneLoad(CDialogProgress* dialog, bool loaded) {
    // Well or not, the dialog closes and the progress task ends; the view
    // tells the user when the scene did not load.
    // The done flag goes first: whoever sees the dialog closed also sees the
    // load ended.
    LoadProgress& progress = dialog->Progress();
    progress.Finish();
    // ProgressTask may read the steps just before the last one and then find the load done; this
    // update covers that gap.
    if (loaded) platform::PostMessage(dialog->Handle(), WM_PROGRESS_UPDATE, static_cast<WPARAM>(progress.Steps()), 0);
    platform::PostMessage(dialog->Handle(), WM_CLOSE, 0, 0);
}

DWORD ProgressTask(CWorkerThread* task) {
    auto* dialog = static_cast<CDialogProgress*>(task->Argument());
    const LoadProgress& progress = dialog->Progress();
    const int total = dialog->TotalSteps();
    int shown = 0;
    for (;;) {
        // Read before the steps, so that a step made in between still differs from the value
        // waited on.
        const unsigned seen = progress.Changes();
        const int steps = progress.Steps();
        // Posts rising counts within the total: of 3, 3 and 11 with a total of 10, only the first
        // 3 goes out.
        if (steps > shown && steps <= total) {
            platform::PostMessage(dialog->Handle(), WM_PROGRESS_UPDATE, static_cast<WPARAM>(steps), 0);
            shown = steps;
        }
        if (progress.Done()) break;
        progress.WaitForChange(seen);
    }
    return 0;
}
