/*
 * Wraps one content widget in a scroll area and gives that widget the window handle, so that
 * windows parented to it scroll along with it. SetScrollSize alone decides the content's size, and
 * the scroll bars follow from it.
 */
#include "panelhost/ex_scroll_view.h"

#include <platform/qt/qt_dispatcher.h>

#include <QPalette>
#include <QScrollBar>

namespace {

const QColor kFill(92, 92, 92);

}  // namespace

CExScrollView::CExScrollView(QWidget* parent) : QScrollArea(parent), content_(new QWidget) {
    setObjectName(QStringLiteral("CExScrollView"));
    setFrameShape(QFrame::StyledPanel);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kFill);
    setPalette(palette);
    setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    viewport()->setPalette(palette);
    // Otherwise the scroll area would stretch the content to the viewport and override
    // SetScrollSize.
    setWidgetResizable(false);
    content_->setPalette(palette);
    content_->setAutoFillBackground(true);
    setWidget(content_);
    handle_ = platform::qt::bindWindow(content_, [](UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
}

// The content still exists here, because the base class deletes its children only after this body.
CExScrollView::~CExScrollView() { platform::qt::unbindWindow(content_); }

void CExScrollView::SetScrollSize(int width, int height) { content_->resize(width, height); }

QSize CExScrollView::ScrollSize() const { return content_->size(); }

// With content of 800 by 600, a frame of 1 and a scroll bar 15 wide, the hint is 817 by 602.
QSize CExScrollView::sizeHint() const {
    const int frame = 2 * frameWidth();
    return content_->size() + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
}

QPoint CExScrollView::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}
