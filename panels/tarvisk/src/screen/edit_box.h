#pragma once
// CEditBox: one line of the screen's key-in zone. Not a window: its owner
// draws it into its own painter. The text is right-aligned and typed one
// character at a time; the cursor counts from the right end (-1 after the
// last character, k >= 0 on the character k places from the end). A caption
// may stand before and after the text. GUI thread only.
#include <platform/wintypes.h>

#include <QFont>
#include <QString>

class QPainter;
class QWidget;

class CEditBox {
public:
    // The owner is redrawn over the line's rectangle; colours become the
    // typing colours. Captions and their colour stay.
    void Create(QWidget* owner, const RECT& box);
    // Not owned; null draws in the stock fixed font.
    void SetFont(const QFont* font) { font_ = font; }
    // Measures the font and lays the text out between the captions (each cut
    // to 31 characters); the line then holds as many characters as fit.
    void SetCaptions(const QString& prompt, const QString& suffix);
    void SetCaptionHighlight();
    void Draw(QPainter& dc);

    void InsertChar(wchar_t ch);
    void DeleteChar();
    void Clear();
    void SetText(const QString& text);
    void Activate();
    void Deactivate();

    const QString& Text() const { return text_; }
    int Cursor() const { return cursor_; }
    void SetCursor(int cursor) { cursor_ = cursor; }
    int Capacity() const { return capacity_; }
    int MaxLength() const { return maxLength_; }
    bool IsFocused() const { return focused_ != 0; }
    const RECT& TextRect() const { return textRect_; }
    const RECT& CursorRect() const { return cursorRect_; }
    const RECT& CaptionRect() const { return captionRect_; }
    const RECT& BoxRect() const { return boxRect_; }
    const QString& Prompt() const { return prompt_; }
    const QString& Suffix() const { return suffix_; }
    COLORREF CaptionColour() const { return captionColour_; }

    static constexpr int kCaptionLength = 31;

private:
    QFont UsedFont() const;
    void Redraw(const RECT& rect) const;

    RECT textRect_{};
    RECT cursorRect_{};
    RECT captionRect_{};
    RECT boxRect_{};
    int lineHeight_ = 0;
    int capacity_ = 0;
    int charWidth_ = 0;
    int maxLength_ = -1;
    QString text_;
    int focused_ = 0;
    QWidget* owner_ = nullptr;
    const QFont* font_ = nullptr;
    int cursor_ = -1;
    COLORREF backColour_ = 0;
    COLORREF textColour_ = 0x00FFFF;
    COLORREF cursorColour_ = 0x00FFFF;
    COLORREF cursorTextColour_ = 0;
    COLORREF captionColour_ = 0x00FFFF;
    QString prompt_;
    QString suffix_;
};
