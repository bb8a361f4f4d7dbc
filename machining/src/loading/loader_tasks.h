#pragma once
// The main frame's three loader tasks: 0 instant analysis, 1 scene loading,
// 2 progress. Each is started with the loading dialog as its argument.
#include <platform/worker_thread.h>

#include <memory>
#include <vector>

enum LoaderTask { kInstantAnalysisTask = 0, kSceneLoadingTask = 1, kProgressTask = 2 };

using LoaderThreads = std::vector<std::unique_ptr<CWorkerThread>>;

LoaderThreads MakeLoaderThreads();

DWORD InstantAnalysisTask(CWorkerThread* task);
DWORD SceneLoadingTask(CWorkerThread* task);
DWORD ProgressTask(CWorkerThread* task);

class CDialogProgress;
// The end of the scene-loading task: the last update (after a load), the
// close, and the done flag.
void EndSceneLoad(CDialogProgress* dialog, bool loaded);
