#pragma once
// CInputCtrlST: the one-line text entry of the Welmarc screen (the command
// input line, the file page's name and search lines). It keeps a text and a
// caret position in characters, inserts and deletes at the caret, and draws
// the text with a caret bar that can blink every 500 ms. StopCaret shows the
// default text (or keeps the typed one) without caret. The text never
// scrolls: a caret past the visible characters stays drawn at the last one.
// Colours and font come from the owner; the font is never owned. GUI thread
// only.
#include <panelframe/base_static.h>

#include <platform/wintypes.h>

#include <QString>
#include <QTimer>

class CInputCtrlST : public CBaseStatic {
public:
    enum State { Fresh = 0, Editing = 1, ShowingDefault = 2 };

    explicit CInputCtrlST(QWidget* parent = nullptr);

    // Fresh: the character replaces the text. Otherwise inserted at the
    // caret, which moves one on.
    void InsertChar(QChar character);
    void Backspace();
    void DeleteChar();
    bool CaretLeft();
    bool CaretRight();
    // The caret goes to the end.
    void SetText(const QString& text);
    // Caret 0, no caret drawn; the default text unless the keep-text flag is set.
    void StopCaret();
    void SetCaretBlink(int on);

    void SetDefaultText(const QString& text) { m_defaultText = text; }
    void SetKeepText(int keep) { m_keepText = keep; }
    // The four colours of the text area besides the base's background and
    // text colour: preset text, the two blink colours and the still caret.
    void SetCaretColors(COLORREF presetText, COLORREF blink2, COLORREF blink1, COLORREF still);

    const QString& Text() const { return m_text; }
    int Caret() const { return m_caret; }
    int State() const { return m_state; }
    bool IsBlinking() const { return m_blinkOn != 0; }
    int BlinkPhase() const { return m_blinkPhase; }
    // Where the caret bar was drawn last (empty before the first paint with
    // a caret).
    QRect CaretRect() const { return m_caretRect; }
    // One blink tick: the caret drawn once more, in the first blink colour
    // after phase 0 and in the second after phase 1.
    void OnBlinkTick();
    COLORREF ShownCaretColor() const;

    // What a paint shows now, measuring the font as a paint does.
    QImage RenderLine();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Redraw();
    void StopBlink();
    void Measure();
    void PaintContent(QPainter& painter);
    void PaintCaret(QPainter& painter);

    int m_state = Fresh;
    QRect m_clientRect;
    QRect m_caretRect;
    int m_lineHeight = 0;
    int m_charWidth = 1;
    QString m_text;
    QString m_defaultText;
    int m_caret = 0;
    int m_visibleChars = 0;
    COLORREF m_presetTextColor = RGB(255, 255, 255);
    COLORREF m_caretColor2 = RGB(255, 0, 255);
    COLORREF m_caretColor1 = RGB(255, 255, 0);
    COLORREF m_stillCaretColor = RGB(0, 0, 0);
    int m_blinkPhase = 0;
    int m_blinkOn = 0;
    int m_keepText = 0;
    QTimer m_blinkTimer;
    COLORREF m_shownBlinkColor = RGB(255, 255, 0);
};
