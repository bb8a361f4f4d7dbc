/*
 * Checks the translation of Qt keys to Windows virtual-key codes, first as a table through
 * virtualKeyOf, then as whole key messages through translateKeyEvent. A key without a code gives 0
 * in the first and no message at all in the second.
 */
#include <platform/qt/key_translation.h>

#include <testing/gui_application.h>

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace {

using platform::qt::translateKeyEvent;
using platform::qt::virtualKeyOf;

// One table row: a Qt key with its modifiers and the virtual-key code it must give, 0 for none.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    WPARAM expected;
};

TEST(KeyTranslationTest, VirtualKeyCodes)
{
    // Letters and digits use their upper-case ASCII value as code. The shifted rows assume a US
    // layout, where # is on 3 and * on 8. The same Qt key can give two codes: Key_Minus is
    // VK_OEM_MINUS, but VK_SUBTRACT with KeypadModifier.
    const KeyCase cases[] = {
        {Qt::Key_A, Qt::NoModifier, 'A'},
        {Qt::Key_Z, Qt::ShiftModifier, 'Z'},
        {Qt::Key_7, Qt::NoModifier, '7'},
        // Shifted characters give their key: the panel looks at SHIFT itself.
        {Qt::Key_NumberSign, Qt::ShiftModifier, '3'},
        {Qt::Key_Asterisk, Qt::ShiftModifier, '8'},
        {Qt::Key_Plus, Qt::ShiftModifier, VK_OEM_PLUS},
        {Qt::Key_Equal, Qt::NoModifier, VK_OEM_PLUS},
        {Qt::Key_Semicolon, Qt::NoModifier, VK_OEM_1},
        {Qt::Key_Minus, Qt::NoModifier, VK_OEM_MINUS},
        {Qt::Key_Period, Qt::NoModifier, VK_OEM_PERIOD},
        // The keypad has codes of its own.
        {Qt::Key_4, Qt::KeypadModifier, VK_NUMPAD0 + 4},
        {Qt::Key_Period, Qt::KeypadModifier, VK_DECIMAL},
        {Qt::Key_Minus, Qt::KeypadModifier, VK_SUBTRACT},
        {Qt::Key_Slash, Qt::KeypadModifier, VK_DIVIDE},
        {Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN},
        {Qt::Key_PageUp, Qt::NoModifier, VK_PRIOR},
        {Qt::Key_PageDown, Qt::NoModifier, VK_NEXT},
        {Qt::Key_Left, Qt::NoModifier, VK_LEFT},
        {Qt::Key_Down, Qt::NoModifier, VK_DOWN},
        {Qt::Key_Insert, Qt::NoModifier, VK_INSERT},
        {Qt::Key_Delete, Qt::NoModifier, VK_DELETE},
        {Qt::Key_Backspace, Qt::NoModifier, VK_BACK},
        {Qt::Key_Return, Qt::NoModifier, VK_RETURN},
        {Qt::Key_F3, Qt::NoModifier, VK_F1 + 2},
        {Qt::Key_Eacute, Qt::NoModifier, 0},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(virtualKeyOf(c.qtKey, c.modifiers), c.expected) << "Qt key 0x" << std::hex << c.qtKey;
}

TEST(KeyTranslationTest, PressAndReleaseBecomeKeyMessages)
{
    testing_support::ensureGuiApplication();  // key events belong to a keyboard of the application
    // An invented handle that belongs to no window; it is only compared with the one in the
    // message.
    HWND target = reinterpret_cast<HWND>(0x1234);
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    const auto down = translateKeyEvent(press, target);
    // Must stop the test when empty, as the lines below dereference the optional.
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->hwnd, target);
    EXPECT_EQ(down->message, WM_KEYDOWN);
    EXPECT_EQ(down->wParam, VK_UP);
    // The low 16 bits of lParam are the repeat count, one for each event.
    EXPECT_EQ(down->lParam & 0xFFFF, 1);

    const QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
    // Bit 30 says that the key was already down before this message; Qt's auto-repeat flag, the
    // last constructor argument above, has to set it.
    EXPECT_NE(translateKeyEvent(repeat, target)->lParam & (LPARAM{1} << 30), 0);

    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(translateKeyEvent(release, target)->message, WM_KEYUP);

    const QKeyEvent unknown(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier);
    EXPECT_FALSE(translateKeyEvent(unknown, target).has_value());
}

}  // namespace
