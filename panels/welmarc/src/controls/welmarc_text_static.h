#pragma once
// CWelmarcTextStatic: one line of text on a solid background, left-aligned
// and vertically centred; the pages' titles. It draws in the first font when
// the font choice is set, else in the second; both belong to the owner.
#include <platform/wintypes.h>

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

class CWelmarcTextStatic : public QWidget {
public:
    explicit CWelmarcTextStatic(QWidget* parent = nullptr);

    // Replaces the text and redraws at once.
    void SetText(const QString& text);
    const QString& Text() const { return m_text; }
    void SetFonts(const QFont* first, const QFont* second);
    void SetFontChoice(unsigned char useFirst) { m_useFirstFont = useFirst; }
    void SetColors(COLORREF background, COLORREF text);
    // The font a paint uses: the chosen one, or the stock fixed face when
    // that is not set.
    QFont DrawingFont() const;

    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QFont* m_firstFont = nullptr;
    const QFont* m_secondFont = nullptr;
    COLORREF m_backColor = RGB(0, 0, 255);
    COLORREF m_textColor = RGB(255, 0, 0);
    QString m_text;
    unsigned char m_useFirstFont = 0;
};
