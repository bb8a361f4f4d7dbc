/*
 * Shows the progress of a run that works on another thread. The run sends messages to the bound
 * window, and OnMessage turns them into the bar position, line numbers and phase text. The dialog
 * ends in one of two ways, both through accept: the run's autorun message clicks the hidden OK
 * button, or the operator presses Stop, which calls the stop callback first.
 */
#include "controller/dialogs/dlg_loading.h"

#include "controller/language_text.h"

#include <lomdrak/Lomdrak.h>
#include <platform/qt/dialog_units.h>
#include <platform/qt/qt_dispatcher.h>

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <climits>
#include <string>

namespace {

QString LanText(std::wstring_view key) { return QString::fromStdWString(LanguageText(key)); }

// A line number of the interpreter: signed, as it was sent.
long long LineNumber(WPARAM wParam) { return static_cast<int>(wParam); }

// The progress bar takes int, and adding 1 to the largest line number would otherwise overflow it;
// hence the long long arithmetic and this clamp.
int ClampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

}  // namespace

CDlgLoading::CDlgLoading(std::function<void()> stop, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint), stop_(std::move(stop))
{
    const auto units = platform::qt::DialogUnits::forDialogFont();
    setFixedSize(units.size(318, 66));
    auto place = [&units](QWidget* control, int x, int y, int w, int h) {
        control->setGeometry(units.rect(x, y, w, h));
    };

    phase_ = new QLabel(this);
    phase_->setObjectName(QStringLiteral("phaseText"));
    place(phase_, 7, 8, 152, 14);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setTextVisible(false);
    place(progress_, 7, 26, 304, 14);
    line_ = new QLabel(this);
    line_->setObjectName(QStringLiteral("lineText"));
    line_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    place(line_, 218, 8, 48, 14);
    lineCount_ = new QLabel(this);
    lineCount_->setObjectName(QStringLiteral("lineCountText"));
    place(lineCount_, 272, 8, 39, 14);

    // The run closes the dialog by pressing this button.
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    place(ok_, 201, 45, 50, 14);
    ok_->hide();
    stopButton_ = new QPushButton(LanText(L"DLL_STOPPARSE"), this);
    stopButton_->setObjectName(QStringLiteral("stopButton"));
    place(stopButton_, 261, 45, 50, 14);
    // Buttons take no keyboard focus, so every key reaches keyPressEvent.
    for (QPushButton* button : {ok_, stopButton_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(stopButton_, &QPushButton::clicked, this, [this] { OnStop(); });

    // The handler captures this, so the binding must not outlive the dialog; the destructor
    // removes it.
    platform::qt::bindWindow(this, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
        return OnMessage(msg, wParam, lParam);
    });
}

// Runs before the base class deletes the labels and the bar, which a late message would otherwise
// still write to.
CDlgLoading::~CDlgLoading() { platform::qt::unbindWindow(this); }

LRESULT CDlgLoading::OnMessage(UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_CODE_PARSE_BEGIN: {
        const long long lines = LineNumber(wParam);
        // The range starts at 1 because lines are shown counted from 1.
        progress_->setRange(1, ClampToInt(lines));
        phase_->setText(LanText(L"DLL_LOADING_PARSINGPORG"));
        lineCount_->setText(QStringLiteral("/") + QString::number(lines));
        break;
    }
    case WM_CODE_PARSE_LINE: {
        // Lines arrive counted from 0: a sent 0 shows as 1, and the last of 200 lines, sent as
        // 199, fills the bar.
        const long long line = LineNumber(wParam) + 1;
        progress_->setValue(ClampToInt(line));
        line_->setText(QString::number(line));
        break;
    }
    case WM_CODE_PATH_BEGIN:
        phase_->setText(LanText(L"DLL_LOADING_GENTOOLPATH"));
        break;
    case WM_CODE_PARSE_REQUEST:
        phase_->setText(LanText(L"DLL_LOADING_PROG"));
        break;
    case WM_CODE_AUTORUN_BEGIN:
        // click() works on a hidden button, so this reaches accept() through the connection made
        // in the constructor.
        ok_->click();
        break;
    default:
        break;
    }
    return 0;
}

void CDlgLoading::keyPressEvent(QKeyEvent* event)
{
    // The base handler is not called, since QDialog would close on Escape there.
    event->accept();
}

void CDlgLoading::OnStop()
{
    // An empty callback is allowed; calling one would throw. It runs before accept so that the
    // stop is requested while the dialog is still open.
    if (stop_)
        stop_();
    accept();
}
