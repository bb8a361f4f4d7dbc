/*
 * Shows the loading box and starts the tasks that work behind it. The constructor builds the
 * labels and binds a window handle; the first show lays the box out for its mode and starts the
 * tasks with the dialog as argument. From then on OnMessage turns their posted messages into bar,
 * percentage and text, until WM_CLOSE ends the dialog. SetRange has to come before the show,
 * because the progress task reads the total once, at its start.
 */
#include "loading/dialog_progress.h"

#include "app/shell_messages.h"
#include "controller/controller_link.h"
#include "scene/derived_machine_model.h"

#include <platform/codec.h>
#include <platform/qt/dialog_units.h>
#include <platform/qt/qt_dispatcher.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {

const QColor kBackground(35, 35, 35);
const QColor kTextColour(81, 195, 8);

QLabel* StaticText(QWidget* parent, const platform::qt::DialogUnits& units, QRect area, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setGeometry(units.rect(area.x(), area.y(), area.width(), area.height()));
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kTextColour);
    label->setPalette(palette);
    return label;
}

}  // namespace

CDialogProgress::CDialogProgress(LoaderThreads* threads, unsigned char mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), threads_(threads), mode_(mode) {
    setObjectName(QStringLiteral("ProgressBarDlg_Tervolm"));
    const auto units = platform::qt::DialogUnits::forDialogFont();
    setFixedSize(units.size(265, 111));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    stepText_ = StaticText(this, units, QRect(18, 58, 186, 11), Qt::AlignLeft);
    messageText_ = StaticText(this, units, QRect(59, 96, 199, 8), Qt::AlignRight);
    percentText_ = StaticText(this, units, QRect(215, 58, 30, 11), Qt::AlignLeft);
    if (const CDerivedMachineModel* scene = TheScene())
        picture_.load(QString::fromStdWString(scene->programFolder + L"/icon/loading.bmp"));
    // Bound before any task can start, since the tasks post to this handle.
    hWnd_ = platform::qt::bindWindow(this, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return OnMessage(message, wParam, lParam);
    });
}

CDialogProgress::~CDialogProgress() {
    // The tasks are closed first, while the handle they post to is still bound.
    CloseTasks();
    platform::qt::unbindWindow(this);
}

void CDialogProgress::SetRange(int first, int total) {
    firstStep_ = first;
    totalSteps_ = total;
}

void CDialogProgress::CloseTasks() {
    // All three threads must be there, as index 2 is used next. The instant analysis task closes
    // itself.
    if (!threads_ || threads_->size() <= kProgressTask) return;
    (*threads_)[kProgressTask]->Close();
    (*threads_)[kSceneLoadingTask]->Close();
}

void CDialogProgress::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event again when a hidden box reappears; the flag keeps the tasks from
    // starting twice.
    if (opened_) return;
    opened_ = true;
    if (mode_ == kSceneLoading)
        OpenSceneLoading();
    else
        OpenInstantAnalysis();
}

void CDialogProgress::OpenSceneLoading() {
    if (const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect frame = main->geometry();
        move(frame.left() + (frame.width() - width()) / 2, frame.top() + (frame.height() - height()) / 2);
    }
    // The same nine tenths that LayOutProgressBar gives the frame; the two must change together.
    barWidth_ = static_cast<int>(width() * 0.9);
    layout_ = LayOutProgressBar(size());
    // Before either task starts: the progress task leaves its loop as soon as it finds the
    // progress done.
    progress_.Reset();
    if (!threads_ || threads_->size() <= kProgressTask) return;
    (*threads_)[kSceneLoadingTask]->Start(this);
    (*threads_)[kProgressTask]->Start(this);
}

void CDialogProgress::OpenInstantAnalysis() {
    // Kept from before the resize, because the box shrinks to half this height and is centred by
    // it.
    const QSize client = size();
    setFixedSize(client.width(), client.height() / 2);
    if (const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect frame = main->geometry();
        move(frame.left() + (frame.width() - width()) / 2, frame.top() + (frame.height() - client.height() / 2) / 2);
    }
    stepText_->move((width() - stepText_->width()) / 2, (height() - stepText_->height()) / 2);
    stepText_->setAlignment(Qt::AlignCenter);
    stepText_->setText(QString::fromStdWString(Controller().LanguageText(L"APP_LOAD_CNC")));
    percentText_->hide();
    if (threads_ && !threads_->empty()) (*threads_)[kInstantAnalysisTask]->Start(this);
}

LRESULT CDialogProgress::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_PROGRESS_UPDATE: {
        const int steps = static_cast<int>(wParam);
        // ProgressBarRight is exclusive, QRect's right edge inclusive, hence the 1 taken off. With
        // a bar width of 360, a left edge of 21 and 5 of 10 steps it gives 201, so the edge is set
        // to 200.
        layout_.bar.setRight(ProgressBarRight(layout_, barWidth_, steps, totalSteps_) - 1);
        percentText_->setText(ProgressPercentText(steps, totalSteps_));
        repaint();
        return 0;
    }
    case WM_LOAD_STEP_TEXT:
        // The key comes as a bare pointer in a posted message, so the text must outlive the
        // sender's call.
        stepText_->setText(QString::fromStdWString(Controller().LanguageText(reinterpret_cast<const wchar_t*>(wParam))));
        return 0;
    case WM_CLOSE:
        closing_ = true;
        done(QDialog::Accepted);
        return 0;
    default:
        return 0;
    }
}

void CDialogProgress::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (mode_ != kSceneLoading) return;
    QPainter painter(this);
    painter.fillRect(layout_.frame, QColor(10, 10, 10));
    const QRect inside = layout_.bar.adjusted(1, 1, -1, -1);
    // An empty bar becomes invalid once shrunk by a pixel on each side, and nothing is filled.
    if (inside.isValid()) {
        QLinearGradient gradient(inside.topLeft(), inside.bottomLeft());
        gradient.setColorAt(0, QColor(0, 255, 24));
        gradient.setColorAt(1, QColor(0, 98, 9));
        painter.fillRect(inside, gradient);
    }
    if (!picture_.isNull()) painter.drawImage(QPoint(8, 8), picture_);
}

void CDialogProgress::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDialogProgress::closeEvent(QCloseEvent* event) {
    // Only the task's WM_CLOSE closes the box.
    if (!closing_) event->ignore();
}
