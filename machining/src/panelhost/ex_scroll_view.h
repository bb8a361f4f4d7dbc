#pragma once
// CExScrollView: the scrolling view in the control panel pane that holds the
// plug-in's windows. They are children of its content widget, whose window
// handle the plug-in receives; the content is sized to the windows, and the
// area around them is filled dark grey.
#include <platform/wintypes.h>

#include <QScrollArea>

class CExScrollView : public QScrollArea {
public:
    explicit CExScrollView(QWidget* parent = nullptr);
    ~CExScrollView() override;

    // The handle of the content widget, the plug-in windows' parent.
    HWND Handle() const { return handle_; }
    // The scrollable size: the plug-in's windows together.
    void SetScrollSize(int width, int height);
    QSize ScrollSize() const;
    QPoint ScrollPosition() const;
    // The whole scrollable size with the frame and room for a vertical
    // scroll bar: what the pane needs to show the windows' full width.
    QSize sizeHint() const override;

private:
    QWidget* content_;
    HWND handle_ = nullptr;
};
