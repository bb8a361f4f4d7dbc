#pragma once
// CCtrlButtonCustom: a push button whose face is a picture with a one- or
// two-line caption over it, rendered into a back buffer whenever its look
// changes. Pressed, the face and picture move one pixel right and down and
// the caption two (a strip of the border colour shows along the top and
// left edges). Without a picture the button keeps no pressed look, but it
// still clicks: a press and release is one click (clicked()), a double click
// a second one. Fonts stay the caller's. GUI thread only.
#include <panelframe/button_face_layout.h>
#include <panelframe/png_image.h>

#include <QAbstractButton>
#include <QFont>
#include <QImage>
#include <QIODevice>

#include <filesystem>
#include <memory>

class CCtrlButtonCustom : public QAbstractButton {
public:
    explicit CCtrlButtonCustom(QWidget* parent = nullptr);
    ~CCtrlButtonCustom() override;

    void SetColors(COLORREF normalFace, COLORREF border, COLORREF pressedFace, COLORREF text);
    // Null keeps the default face for that line.
    void SetFonts(const QFont* firstLine, const QFont* secondLine);
    // Loads the picture from the stream (which stays the caller's) and sizes
    // the button to it plus one pixel; an unreadable stream leaves no picture
    // and the size as it was.
    void SetPngStream(QIODevice* stream);
    // Rebuilds the back buffer for the new size, renders, then moves, sizes
    // and shows the button as flags say (window_pos.h). Always TRUE.
    BOOL SetWindowPos(int x, int y, int cx, int cy, UINT flags);
    // "first\nsecond" or one line.
    void SetCaption(const QString& caption);
    // An icon from a .png or .bmp file, placed by layout: 0 in the left 30 %
    // of the face with the caption to its right, 1 in the upper half over
    // the caption in the lower half, 2 over the whole face under the
    // caption; any other value shows none. A file that cannot be decoded
    // leaves no icon. Clears the pressed look.
    void SetIconFile(const std::filesystem::path& file, int layout);
    bool HasIcon() const { return m_secondPicture && !m_secondPicture->IsNull(); }
    // (0, 0) without an icon.
    QSize IconSize() const;
    // Nothing without a picture, or when pressing an already pressed button.
    void SetPressed(int flag);

    bool IsPressed() const { return m_pressed != 0; }
    const QImage& BackBuffer() const { return m_buffer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Render();

    CPngImage m_picture;
    std::unique_ptr<CPngImage> m_secondPicture;
    COLORREF m_pressedFaceColor;
    COLORREF m_normalFaceColor;
    COLORREF m_borderColor;
    COLORREF m_textColor;
    const QFont* m_secondLineFont = nullptr;
    const QFont* m_firstLineFont = nullptr;
    QImage m_buffer;
    RECT m_client{};
    unsigned char m_pressed = 0;
    int m_captionOffsetX = 0;
    int m_captionOffsetY = 0;
    panelframe::SecondPictureLayout m_pictureLayout = panelframe::SecondPictureLayout::None;
};
