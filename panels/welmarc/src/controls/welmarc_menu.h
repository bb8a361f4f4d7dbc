#pragma once
// CWelmarcMenu: the pop-up list the soft keys open above the command strip:
// one row per item, one selected, moved with the arrow keys, chosen with
// Enter, which sends the row's command id to the receiver as message 1214
// (wParam the id, lParam 0). A captionless pop-up that cannot be resized;
// keys the list does not take go on to the receiver's window. The font
// belongs to the system window. GUI thread only.
#include <platform/msg.h>
#include <platform/wintypes.h>

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

// The message a chosen row sends.
constexpr UINT WM_WELMARC_MENU_CHOICE = 1214;

struct MenuItem {
    RECT rect{0, 0, 0, 0};
    unsigned char selected = 0;
    QString caption;
    int id = 0;
};

class CWelmarcMenu : public QWidget {
public:
    explicit CWelmarcMenu(QWidget* parent = nullptr);

    // Appends a row with an empty rectangle, not selected.
    void AddItem(const QString& caption, int id);
    // The client height shared equally among the rows.
    void LayoutItems();
    void Clear();
    // The selection one row up / down, when there is one.
    void SelectPrevious();
    void SelectNext();
    // Marks row index selected (the others not) and makes it the selection.
    void Select(int index);
    // Enter: sends the choice to the receiver (synchronously); TRUE when taken.
    BOOL PreTranslateMessage(const platform::MSG& message);

    void SetReceiver(HWND receiver) { m_receiver = receiver; }
    void SetDisplayFont(const QFont* font) { m_font = font; }
    void SetColors(COLORREF background, COLORREF text, COLORREF selectedBackground, COLORREF selectedText);

    int ItemCount() const { return static_cast<int>(m_items.size()); }
    const MenuItem& Item(int index) const { return m_items.at(static_cast<std::size_t>(index)); }
    int SelectedIndex() const { return m_selected; }

    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<MenuItem> m_items;
    const QFont* m_font = nullptr;
    COLORREF m_backColor = RGB(240, 240, 240);
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_selectedBackColor = RGB(0, 0, 128);
    COLORREF m_selectedTextColor = RGB(255, 255, 255);
    int m_selected = 0;
    HWND m_receiver = nullptr;
};

// A caption cut at its first capital "F": the text before it and the soft
// key's name from the "F" on (empty without an "F").
std::pair<QString, QString> SplitMenuCaption(const QString& caption);
