/*
 * Holds a bitmap, a decoded picture and a text, and draws the bitmap and text through an
 * off-screen image. The setters replace the content and then call PlaceContent, which fits it into
 * the layout box, so a change of size has to come before the final placement. Painting calls
 * Render, which builds the image anew from the current state and can be overridden. The loading
 * paths share one failure counter, so a control raises its box once at most.
 */
#include "controls/ctrl_static_display.h"

#include "controls/vintrel_messages.h"

#include <panelframe/control_id.h>
#include <panelframe/gdi.h>
#include <panelframe/png_resource.h>

#include <platform/drawtext_flags.h>
#include <platform/message.h>
#include <platform/notifier.h>
#include <platform/qt/draw_text.h>
#include <platform/qt/qt_dispatcher.h>

#include <QFile>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

CCtrlStaticDisplay::CCtrlStaticDisplay(QWidget* parent)
    : QWidget(parent), m_backColor(RGB(215, 225, 235)), m_textColor(RGB(0, 0, 0))
{
    // Every pixel comes from the off-screen picture: nothing to erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_layoutBox = rect();
}

CCtrlStaticDisplay::~CCtrlStaticDisplay() = default;

void CCtrlStaticDisplay::Attach()
{
    // Measures a full-height Chinese character, so that such captions fit as well. The height is
    // only raised, never reduced.
    const int lineHeight = QFontMetrics(DrawingFont()).boundingRect(QStringLiteral("人")).height();
    if (height() < lineHeight) resize(width(), lineHeight);
    m_layoutBox = rect();
}

void CCtrlStaticDisplay::SetText(const QString& text)
{
    m_text = text;
    update();
}

void CCtrlStaticDisplay::SetBkColor(COLORREF colour)
{
    m_backColor = colour;
    update();
}

// The counter keeps rising after the first box: three failures leave it at 3 with one box shown.
void CCtrlStaticDisplay::ReportUndecodable()
{
    // Once per control: a broken picture must not raise a box on every repaint.
    if (m_reports++ == 0) platform::postMessageBox(L"没加载成功");
}

// Clears the old picture and both flags before looking at the stream, so a null stream leaves the
// control neither loaded nor failed.
bool CCtrlStaticDisplay::DecodePicture(QIODevice* stream)
{
    m_pictureLoaded = false;
    m_pictureFailed = false;
    m_picture.Release();
    if (stream == nullptr) return false;
    if (!m_picture.LoadFromStream(stream)) {
        m_pictureFailed = true;
        ReportUndecodable();
        return false;
    }
    m_pictureLoaded = true;
    return true;
}

// A bitmap takes precedence over a decoded picture when both are present.
void CCtrlStaticDisplay::PlaceContent()
{
    QSize content;
    if (HasBitmap()) content = m_bitmap.size();
    else if (m_pictureLoaded) content = QSize(m_picture.Width(), m_picture.Height());
    if (content.isEmpty()) {
        m_place = m_layoutBox;
        return;
    }
    m_place = QRect(panelframe::CentredOrigin(m_layoutBox, content), content);
}

void CCtrlStaticDisplay::SetBitmapResource(UINT id, bool redraw)
{
    m_bitmap = QImage(panelframe::ResourcePath(panelframe::ResourceRoot(), id, "BITMAP"));
    m_pictureLoaded = false;
    m_pictureFailed = false;
    m_picture.Release();
    PlaceContent();
    if (redraw) repaint();
}

void CCtrlStaticDisplay::SetPictureFile(const QString& fileName, bool redraw)
{
    if (fileName.isEmpty()) {
        m_bitmap = QImage();
    } else if (fileName.contains(QLatin1String(".bmp"), Qt::CaseInsensitive)) {
        m_bitmap = QImage(fileName);
        m_pictureFailed = m_bitmap.isNull();
        if (m_pictureFailed) ReportUndecodable();
    } else if (fileName.contains(QLatin1String(".png"), Qt::CaseInsensitive)) {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly)) {
            DecodePicture(&file);
        } else {
            m_picture.Release();
            m_pictureLoaded = false;
            m_pictureFailed = true;
            ReportUndecodable();
        }
    }
    PlaceContent();
    // The first placement supplies the size, the second the final position. A 40x20 image in a
    // 100x60 box shrinks the window to 40x20, and placing it again in the new box puts it at (0,
    // 0).
    if (!m_place.isEmpty()) {
        resize(m_place.size());
        m_layoutBox = rect();
        PlaceContent();
    }
    if (redraw) repaint();
}

void CCtrlStaticDisplay::SetPictureResource(UINT id, bool redraw, bool resize)
{
    std::unique_ptr<QIODevice> stream;
    LoadPngResourceStream(panelframe::ResourceRoot(), id, &stream);
    TakePicture(stream.get(), redraw, resize);
}

// The bitmap is dropped even if decoding fails, which leaves the text alone. The size is taken
// over only from a picture that was loaded.
void CCtrlStaticDisplay::TakePicture(QIODevice* stream, bool redraw, bool resize)
{
    DecodePicture(stream);
    m_bitmap = QImage();
    if (resize && m_pictureLoaded) {
        this->resize(m_picture.Width(), m_picture.Height());
        m_layoutBox = QRect(0, 0, m_picture.Width(), m_picture.Height());
    }
    PlaceContent();
    if (redraw) update();
}

UINT CCtrlStaticDisplay::CaptionFormat(int) const
{
    return DT_WORDBREAK;
}

void CCtrlStaticDisplay::DrawCaption(QPainter& painter, const QRect& rect, int leftOffset) const
{
    if (m_text.isEmpty()) return;
    const UINT format = CaptionFormat(leftOffset);
    QRect area(rect.left() + leftOffset, rect.top(), rect.width() - leftOffset, rect.height());
    const QRect bounds = platform::qt::textBounds(painter.font(), m_text, area, format);
    // Centres the text by its measured height: 20 pixels of text in a height of 60 start 20 below
    // the top. Text taller than the rectangle starts above it.
    area.moveTop(rect.top() + (rect.height() - bounds.height()) / 2);
    painter.setPen(panelframe::ToQColor(m_textColor));
    platform::qt::drawText(painter, m_text, area, format);
}

QImage CCtrlStaticDisplay::Render() const
{
    CMemCDC memory(rect());
    memory.Fill(m_backColor);
    if (memory.IsNull()) return {};
    QPainter painter(&memory.Image());
    painter.setFont(DrawingFont());
    if (HasBitmap()) {
        painter.drawImage(m_place.topLeft(), m_bitmap);
        DrawCaption(painter, rect(), m_bitmap.width());
    } else {
        DrawCaption(painter, rect(), 0);
    }
    // Drawing has to be finished before the image is handed out.
    painter.end();
    return memory.Image();
}

void CCtrlStaticDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), Render());
}

void CCtrlStaticDisplay::mousePressEvent(QMouseEvent* event)
{
    // The click is the control's own: it never reaches the window below.
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    // With two states the clicks give 1, 0, 1. SetClickStates keeps the count at 1 or more, so the
    // remainder never divides by zero.
    m_clickState = (m_clickState + 1) % m_clickStates;
    platform::PostMessage(platform::qt::windowOf(parentWidget()), vintrel::WM_DISPLAY_CLICK,
                          static_cast<WPARAM>(panelframe::ControlId(this)), static_cast<LPARAM>(m_clickState));
}
