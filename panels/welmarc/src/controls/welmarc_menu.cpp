/*
 * Holds the rows of a pop-up list with one selection, paints them and reports the chosen row's id.
 * Rows start without a rectangle, so LayoutItems belongs after the last AddItem and after any
 * change of size. Select alone sets both the row flags that Render reads and m_selected, which
 * Enter uses; the arrow keys go through it too. keyPressEvent turns Enter into a key message for
 * PreTranslateMessage, so both routes choose in the same way.
 */
#include "controls/welmarc_menu.h"

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/message.h>
#include <platform/qt/draw_text.h>
#include <platform/qt/qt_dispatcher.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

using panelframe::ToQColor;
using panelframe::ToQRect;

namespace {

constexpr int kMaxCaptionLength = 99;

}  // namespace

std::pair<QString, QString> SplitMenuCaption(const QString& caption)
{
    const QString text = caption.left(kMaxCaptionLength);
    // "Save F2" splits into "Save " and "F2". The words must hold no capital F themselves: "File
    // F2" gives an empty text and the whole caption as the key.
    const qsizetype at = text.indexOf(QLatin1Char('F'));
    if (at < 0) return {text, QString()};
    return {text.left(at), text.mid(at)};
}

CWelmarcMenu::CWelmarcMenu(QWidget* parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 100);
}

void CWelmarcMenu::AddItem(const QString& caption, int id)
{
    MenuItem item;
    item.caption = caption;
    item.id = id;
    m_items.push_back(item);
}

void CWelmarcMenu::LayoutItems()
{
    if (m_items.empty()) return;
    // Whole pixels: three rows in a height of 100 get 33 each, the first from 1 to 32 and the
    // second from 34 to 65.
    const int h = height() / ItemCount();
    for (int i = 0; i < ItemCount(); ++i)
        m_items[static_cast<std::size_t>(i)].rect = RECT{1, i * h + 1, width() - 1, (i + 1) * h - 1};
}

void CWelmarcMenu::Clear()
{
    // m_selected keeps its value, and new rows start unmarked. After refilling, call Select so
    // that the highlighted row is the one Enter chooses.
    m_items.clear();
    repaint();
}

void CWelmarcMenu::Select(int index)
{
    if (index < 0 || index >= ItemCount()) return;
    for (MenuItem& item : m_items) item.selected = 0;
    m_items[static_cast<std::size_t>(index)].selected = 1;
    m_selected = index;
    repaint();
}

void CWelmarcMenu::SelectPrevious()
{
    if (m_selected >= 1) Select(m_selected - 1);
}

void CWelmarcMenu::SelectNext()
{
    // The count is signed, so an empty list compares with -1 and selects nothing. The selection
    // stops at the last row and does not wrap round.
    if (m_selected < ItemCount() - 1) Select(m_selected + 1);
}

BOOL CWelmarcMenu::PreTranslateMessage(const platform::MSG& message)
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN) return 0;
    // A selection outside the rows (an emptied list) chooses nothing.
    if (m_selected >= 0 && m_selected < ItemCount() && m_receiver != nullptr)
        platform::SendMessage(m_receiver, WM_WELMARC_MENU_CHOICE,
                              static_cast<WPARAM>(m_items[static_cast<std::size_t>(m_selected)].id), 0);
    // Enter counts as taken even when nothing was sent. The receiver has already handled the
    // choice by now, and no member is read after the send.
    return 1;
}

void CWelmarcMenu::SetColors(COLORREF background, COLORREF text, COLORREF selectedBackground, COLORREF selectedText)
{
    m_backColor = background;
    m_textColor = text;
    m_selectedBackColor = selectedBackground;
    m_selectedTextColor = selectedText;
}

QImage CWelmarcMenu::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    if (image.isNull()) return image;
    QPainter painter(&image);
    painter.fillRect(image.rect(), ToQColor(m_backColor));
    painter.setFont(m_font != nullptr ? *m_font : panelframe::StockFixedFont());
    for (const MenuItem& item : m_items) {
        QRect area = ToQRect(item.rect);
        painter.fillRect(area, ToQColor(item.selected != 0 ? m_selectedBackColor : m_backColor));
        painter.setPen(ToQColor(item.selected != 0 ? m_selectedTextColor : m_textColor));
        const auto [text, key] = SplitMenuCaption(item.caption);
        QRect left = area;
        platform::qt::drawText(painter, text, left, DT_LEFT);
        if (key.isEmpty()) continue;
        QRect right = area;
        platform::qt::drawText(painter, key, right, DT_RIGHT);
    }
    return image;
}

void CWelmarcMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

void CWelmarcMenu::keyPressEvent(QKeyEvent* event)
{
    // The pop-up holds the keyboard while it is open.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PreTranslateMessage(platform::MSG{nullptr, WM_KEYDOWN, VK_RETURN, 0});
        return;
    case Qt::Key_Up:
        SelectPrevious();
        return;
    case Qt::Key_Down:
        SelectNext();
        return;
    default:
        break;
    }
    // Keys the list does not use go to the receiver's widget, Escape included, so the base class
    // closes the pop-up on Escape only when there is no such widget.
    QWidget* receiver = m_receiver != nullptr ? qobject_cast<QWidget*>(platform::qt::objectOf(m_receiver)) : nullptr;
    if (receiver != nullptr) QCoreApplication::sendEvent(receiver, event);
    else QWidget::keyPressEvent(event);
}
