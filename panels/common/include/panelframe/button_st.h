#pragma once
// CButtonST: a key of a machine operator panel. A push button painted by
// itself: a coloured face (rounded rectangle or ellipse), a one- or two-part
// label, an optional lamp (the key's LED), and optional state picture, bevel,
// triangle mark, pulse mark and masked picture. A press and release over the
// key is one click (clicked()); a double click counts as one more click,
// posted.
//
// Press modes: 0 the lamp follows the left mouse button; 1 the same, and
// while held the repeat message is posted to the repeat target every repeat
// interval; 2 (the default) the lamp is left to the program, a press stamps
// the press time and starts the repeat, a release stamps the release time.
// Without a repeat target nothing repeats. Every press flips the toggle flag.
//
// The arrow, the step symbol and the masked picture have setters; the other
// optional marks and pictures are set by derived keys through the protected
// members. Fonts and state pictures stay the
// owner's; the face pictures and the masked picture are the button's. Outside
// the face the button paints nothing (its parent shows through). GUI thread
// only.
#include <platform/wintypes.h>

#include <QAbstractButton>
#include <QBitmap>
#include <QFont>
#include <QImage>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>

class QPainter;

class CButtonST : public QAbstractButton {
public:
    explicit CButtonST(QWidget* parent = nullptr);
    ~CButtonST() override;
    CButtonST(const CButtonST&) = delete;
    CButtonST& operator=(const CButtonST&) = delete;

    // Cuts the current text (the dialog item's caption) into the two label
    // parts; the owner calls it once the key has its caption. Without a line
    // feed the whole text is the second part; a third part is dropped.
    virtual void PreSubclassWindow();

    // Stores the lamp state and repaints the whole key.
    void SetState(int state);
    // Stores the lamp; shape 0 ellipse, 1 rectangle, 2 rectangle two pixels
    // wider. Shown at the next paint.
    void SetLamp(int show, int size, int x, int y, int shape);
    void SetLampColors(COLORREF on, COLORREF off);
    // Face (also the picture background) and label colours; the shade of the
    // bevel and triangle outline is the face darkened.
    void SetColors(COLORREF face, COLORREF text);
    // Not owned; null paints in the painter's current font.
    void SetFonts(const QFont* secondPart, const QFont* firstPart);
    // Non-zero: the label is the whole text, not the two parts.
    void SetTextMode(int wholeText);
    // 0, 1 or 2; any other value makes presses leave lamp and repeat alone.
    void SetPressMode(int mode);
    // Where the repeat message goes while the key is held in press mode 1 or
    // 2 (wParam the control id, lParam 0); a null target repeats nothing.
    void SetRepeatTarget(HWND target, UINT intervalMs, UINT message = WM_USER);

    int GetState() const { return m_state; }
    int GetPressMode() const { return m_pressMode; }
    int GetToggle() const { return m_toggle; }
    COLORREF GetShadeColor() const { return m_shadeColor; }
    bool IsRepeating() const { return m_repeatTimerId != 0; }
    const QString& FirstPart() const { return m_labelParts[0]; }
    const QString& SecondPart() const { return m_labelParts[1]; }
    std::int64_t PressTime() const { return m_pressTime; }
    std::int64_t ReleaseTime() const { return m_releaseTime; }

    // What a paint shows now, on a transparent image of the key's size.
    QImage Render();

    // The shade of a face colour: red lowered by 30 when above 29, green and
    // blue each by 50 when above 49.
    static COLORREF Darken(COLORREF face);

    // The keypad keys' set-up: the same shade under the name those keys use,
    // and face, label and shade colours in one call.
    static COLORREF DarkenColour(COLORREF colour) { return Darken(colour); }
    void SetKeyColours(COLORREF face, COLORREF text) { SetColors(face, text); }
    // A black arrow triangle round the centre of the client rectangle:
    // 1 down, 2 right, 3 left, 4 (and any other value) up.
    void SetArrowDirection(int direction);
    int GetArrowDirection() const { return m_triangleDirection; }
    const std::array<POINT, 3>& ArrowPoints() const { return m_trianglePoints; }
    // Turns the triangle round (cx, cy) by degrees, with pi taken as 3.14
    // and each offset truncated toward zero, as the keys have always been
    // drawn; 0 degrees or less turns the other way round.
    static void RotateTriangle(int cx, int cy, int degrees, std::array<POINT, 3>& points);
    // Square or rounded keys: a rounded rectangle (never an ellipse) with a
    // w x h corner; 0 x 0 gives a square key.
    void SetCorners(int w, int h);
    // No lamp shown; when one is, an ellipse of size 3 at offsets 3 and 3.
    void ResetIndicator();
    // The lamp state; the key repaints.
    void SetIndicatorState(bool on) { SetState(on ? 1 : 0); }
    // The arrow's fill (black unless set after SetArrowDirection).
    void SetArrowFill(COLORREF colour);
    // The small pulse figure of the step keys.
    void SetStepSymbol(int show) { m_pulse = show; }
    int HasStepSymbol() const { return m_pulse; }
    // Loads a picture file drawn on the face through its mask; pixels of the
    // transparent colour show the face. A missing or unreadable file leaves
    // the key as it was; false then.
    bool LoadKeyPicture(const QString& path, COLORREF transparent);
    bool HasKeyPicture() const { return !m_pictureImage.isNull(); }
    QSize KeyPictureSize() const { return m_pictureImage.size(); }
    // The monochrome mask of a picture of the given size: white where the
    // picture has the transparent colour, black elsewhere. The picture's
    // transparent pixels are turned black, so that the face ANDed with the
    // mask and ORed with the picture shows both. Null for an empty picture.
    static QBitmap MakeMaskBitmap(QImage& picture, int width, int height, COLORREF transparent);

protected:
    // Paints the whole key into rect (the key's client rectangle).
    virtual void DrawItem(QPainter& dc, const RECT& item);
    virtual void DrawBevel(QPainter& dc, const RECT& rect);
    virtual void DrawFrame(QPainter& dc, const RECT& rect);
    virtual void DrawFaceBitmap(QPainter& dc, const RECT& rect);
    virtual void DrawFaceBitmapToggled(QPainter& dc, const RECT& rect);
    virtual void DrawLabelParts(QPainter& dc, RECT rect);
    virtual void DrawLabelText(QPainter& dc, const QString& text, RECT rect);
    // The square a masked picture is centred in: the inner offsets from the
    // top and a tenth of the width in, 0.8 of the width across; moved by
    // (1, 1) while pressed.
    RECT InnerSquare(const RECT& r) const;
    // Pressed, focused and disabled as the button is now.
    void TakeItemState();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    const QFont* m_secondPartFont = nullptr;
    const QFont* m_firstPartFont = nullptr;
    int m_pressed = 0;
    int m_focused = 0;
    int m_disabled = 0;
    int m_noBevel = 0;
    int m_centredParts = 0;
    int m_state = 0;
    int m_innerFace = 0;
    int m_elliptic = 0;
    int m_bevel = 0;
    int m_toggleFace = 0;
    int m_labelVisible = 1;
    int m_lamp = 0;
    int m_triangle = 0;
    int m_wholeText = 0;
    int m_pulse = 0;
    int m_innerTop = 12;
    int m_innerLeft = 0;
    int m_labelTop = 0;
    int m_toggle = 0;
    int m_lampSize = 3;
    int m_lampX = 3;
    int m_lampY = 2;
    int m_lampShape = 0;
    int m_pressMode = 2;
    int m_cornerWidth = 8;
    int m_cornerHeight = 8;
    std::array<POINT, 3> m_trianglePoints{};
    int m_triangleDirection = 0;
    COLORREF m_triangleColor = 0;
    COLORREF m_transparentColour = 0;
    COLORREF m_textColor;
    COLORREF m_faceColor = 0;
    COLORREF m_innerFaceColor = 0;
    COLORREF m_lampOffColor;
    COLORREF m_lampOnColor;
    COLORREF m_shadeColor = 0;
    COLORREF m_pictureBackground = 0;
    COLORREF m_pulseColor = 0;
    // Released (0) and pressed (1) faces, drawn at their own size at (0, 0).
    std::array<QImage, 2> m_faceBitmaps;
    // Shown for state off (0) and on (1) when the key has no lamp; not owned.
    std::array<const QImage*, 2> m_stateBitmaps{};
    // The masked picture: the mask is white where the face shows through;
    // drawn only when the image is set.
    QImage m_pictureMask;
    QImage m_pictureImage;
    UINT m_repeatTimerId = 0;
    std::int64_t m_pressTime = 0;
    std::int64_t m_releaseTime = 0;
    HWND m_repeatTarget = nullptr;
    UINT m_repeatInterval = 0;
    UINT m_repeatMessage = WM_USER;
    std::array<QString, 2> m_labelParts;

private:
    void OnButtonDown();
    void OnButtonUp();
    void StartRepeat();
    void StopRepeat();
    void OnRepeatTick();

    QTimer m_repeatTimer;
};
