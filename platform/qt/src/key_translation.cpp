/*
 * Converts a Qt key event into a key message in two stages. translateKeyEvent filters the event
 * type and builds lParam, while virtualKeyOf finds the key code by trying the keypad, the letter,
 * digit and function key ranges, the shifted characters and finally a table of single keys.
 * Throughout, 0 means that no code was found, and it ends as an empty result.
 */
#include <platform/qt/key_translation.h>

#include <QKeyEvent>

namespace platform::qt {
namespace {

// Bit 30 of a key message's lParam says that the key was already down; bit 31 says that it is
// being released.
constexpr LPARAM kRepeatedBit = LPARAM{1} << 30;
constexpr LPARAM kReleasedBit = LPARAM{1} << 31;

// Returns 0 for keys it does not list, such as keypad arrows, so that virtualKeyOf goes on to its
// general tables.
WPARAM keypadKey(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return VK_NUMPAD0 + static_cast<WPARAM>(qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    // Both characters map to one code because the keypad's decimal key types a point or a comma
    // depending on the layout.
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    case Qt::Key_Enter: return VK_RETURN;
    default: return 0;
    }
}

// The unshifted key of a character typed with SHIFT on a US layout.
WPARAM shiftedCharacterKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Question: return VK_OEM_2;
    default: return 0;
    }
}

}  // namespace

WPARAM virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Must come before the other lookups: a keypad '*' would otherwise be taken for SHIFT+8 and
    // give '8', and keypad digits would give the codes of the main row.
    if (modifiers.testFlag(Qt::KeypadModifier))
        if (const WPARAM key = keypadKey(qtKey))
            return key;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + static_cast<WPARAM>(qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + static_cast<WPARAM>(qtKey - Qt::Key_0);
    // Relies on both sets of codes being consecutive: F5 is four past Key_F1 and so gives VK_F1 +
    // 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return VK_F1 + static_cast<WPARAM>(qtKey - Qt::Key_F1);
    if (const WPARAM key = shiftedCharacterKey(qtKey))
        return key;
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    // Qt reports SHIFT+Tab as Key_Backtab, but it is the same physical key.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    // These punctuation keys share their codes with the shifted characters above: ';' and ':' both
    // give VK_OEM_1.
    case Qt::Key_Semicolon: return VK_OEM_1;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Minus: return VK_OEM_MINUS;
    case Qt::Key_Period: return VK_OEM_PERIOD;
    case Qt::Key_Slash: return VK_OEM_2;
    default: return 0;
    }
}

std::optional<MSG> translateKeyEvent(const QKeyEvent& event, HWND target)
{
    const bool pressed = event.type() == QEvent::KeyPress;
    if (!pressed && event.type() != QEvent::KeyRelease)
        return std::nullopt;
    const WPARAM key = virtualKeyOf(event.key(), event.modifiers());
    if (key == 0)
        return std::nullopt;
    LPARAM lParam = 1;  // repeat count
    // A first press keeps lParam at 1; an auto-repeated one becomes 0x40000001.
    if (pressed && event.isAutoRepeat())
        lParam |= kRepeatedBit;
    // A key being released was down before, so both bits are set and the low 32 bits read
    // 0xC0000001. This holds for auto-repeat releases too.
    if (!pressed)
        lParam |= kRepeatedBit | kReleasedBit;
    return MSG{target, pressed ? WM_KEYDOWN : WM_KEYUP, key, lParam};
}

}  // namespace platform::qt
