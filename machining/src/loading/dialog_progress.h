#pragma once
// CDialogProgress: the modal box behind which the loader tasks run. Scene
// loading shows a bar, the percentage and each step's text; instant analysis
// shows one centred text. The tasks reach it only through posted messages
// (WM_PROGRESS_UPDATE, WM_LOAD_STEP_TEXT, WM_CLOSE) and its LoadProgress.
// Escape does not close it; it closes when its task posts WM_CLOSE.
#include "loading/loader_tasks.h"
#include "loading/progress_bar.h"
#include "scene/load_progress.h"

#include <platform/wintypes.h>

#include <QDialog>
#include <QImage>

class QLabel;

class CDialogProgress : public QDialog {
public:
    enum Mode : unsigned char { kInstantAnalysis = 0, kSceneLoading = 1 };

    CDialogProgress(LoaderThreads* threads, unsigned char mode, QWidget* parent);
    ~CDialogProgress() override;

    void SetRange(int first, int total);
    int TotalSteps() const { return totalSteps_; }
    LoadProgress& Progress() { return progress_; }
    HWND Handle() const { return hWnd_; }

    const ProgressBarLayout& BarLayout() const { return layout_; }
    int BarWidth() const { return barWidth_; }
    QLabel* StepText() const { return stepText_; }        // control 1343
    QLabel* PercentText() const { return percentText_; }  // control 1342

    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OpenSceneLoading();
    void OpenInstantAnalysis();
    void CloseTasks();

    LoaderThreads* threads_;
    unsigned char mode_;
    HWND hWnd_ = nullptr;
    LoadProgress progress_;
    int firstStep_ = 0;
    int totalSteps_ = 0;
    int barWidth_ = 0;
    ProgressBarLayout layout_;
    bool opened_ = false;
    bool closing_ = false;
    QImage picture_;
    QLabel* stepText_;
    QLabel* messageText_;
    QLabel* percentText_;
};
