// The Vintrel keys as tables: what a character key types on which page and
// with the shift flag, the PC keys, the cursor keys per page, the soft keys,
// the external panel's codes and the override steps.
#include "keys/keypad_tables.h"
#include "keys/operator_tables.h"

#include <gtest/gtest.h>

#include <string>

using namespace vintrel::keys;

namespace {

// Power is on and the page menu closed, so in these tests the result depends only on the key, the
// page and the shift flag.
VintrelKeyContext OnPage(int page, bool shift = false)
{
    VintrelKeyContext context;
    context.panelPower = true;
    context.page = page;
    context.pageMenu = false;
    context.shift = shift;
    return context;
}

TEST(VintrelKeysTables, CharacterKeysTypeTheirLegendOnTheirPages)
{
    const struct {
        int id;
        int page;
        bool shift;
        char typed;  // 0: nothing
    } cases[] = {
        {2014, kPrg, false, 'Y'}, {2014, kPrg, true, 'V'},  {2019, kOft, true, '#'},  {2011, kSet, true, 'Q'},
        {2008, kPar, false, 0},   {2008, kPos, false, 0},   {2035, kPar, false, '2'}, {2038, kSet, true, '0'},
        {2028, kPos, false, 0},   {2026, kPrg, false, '/'}, {2026, kOft, false, '/'}, {2026, kSet, false, '/'},
        {2026, kPar, false, 0},   {2037, kPrg, true, '-'},  {2039, kSet, false, '.'}, {1041, kPrg, false, 0},
        {1041, kPrg, true, '*'},  {1041, kOft, true, '*'},  {1041, kSet, true, 0},    {2027, kPrg, false, ';'},
        {2027, kOft, false, 0},   {2020, kPrg, false, 'K'}, {2008, kMenu, false, 0},
    };
    for (const auto& each : cases) {
        const CharacterKey key = CharacterKeyOf(each.id, OnPage(each.page, each.shift));
        // A key counts as a character key even where the page takes nothing from it. Key 2008 on
        // the position page is recognised but types nothing, unlike the ids in the last loop,
        // which are no character keys at all.
        EXPECT_TRUE(key.isKey) << each.id;
        // An absent character becomes 0, the table's mark for nothing typed. Key 1041 shows why
        // page and shift both matter: it gives '*' only with shift, and only on the program and
        // offset pages.
        EXPECT_EQ(key.typed.value_or(0), each.typed) << each.id << " page " << each.page << " shift " << each.shift;
    }
    for (const int other : {2016, 1042, 1043, 2044, 2045, 2055, 2052, 3000})
        EXPECT_FALSE(CharacterKeyOf(other, OnPage(kPrg)).isKey) << other;
}

TEST(VintrelKeysTables, TypedCharacterFilterPerPage)
{
    // These characters are taken alike by the program and offset pages and refused by the position
    // and graphic pages. The semicolon is tested apart because only the first of the two takes it.
    const std::string program = "AZ#*/09.-";
    for (const char c : program) {
        EXPECT_EQ(FilterTyped(kPrg, c), c);
        EXPECT_EQ(FilterTyped(kOft, c), c);
        EXPECT_FALSE(FilterTyped(kPos, c));
        EXPECT_FALSE(FilterTyped(kGra, c));
    }
    EXPECT_EQ(FilterTyped(kPrg, ';'), ';');
    EXPECT_FALSE(FilterTyped(kOft, ';'));
    EXPECT_EQ(FilterTyped(kPar, '7'), '7');
    EXPECT_FALSE(FilterTyped(kPar, 'A'));
    // Lower case is refused, not converted, so a caller has to pass capitals.
    EXPECT_FALSE(FilterTyped(kPrg, 'a'));
    EXPECT_FALSE(FilterTyped(kPrg, '+'));

    for (const int page : {kPrg, kOft, kPar, kSet}) EXPECT_TRUE(NumpadTakes(page, '5')) << page;
    for (const int page : {kPrg, kOft, kSet}) EXPECT_TRUE(NumpadTakes(page, '/')) << page;
    // The parameter page takes digits only, from the number pad as well as from the keyboard.
    EXPECT_FALSE(NumpadTakes(kPar, '/'));
    EXPECT_FALSE(NumpadTakes(kPos, '5'));
    EXPECT_FALSE(NumpadTakes(kInd, '-'));
}

TEST(VintrelKeysTables, PcKeysMapToTypedCharactersAndKeys)
{
    // Windows key codes for letters and digits equal their ASCII capitals, so a character literal
    // can stand for the key.
    EXPECT_EQ(PcKeyOf('Q').kind, PcKey::Typed);
    EXPECT_EQ(PcKeyOf('Q').character, 'Q');
    EXPECT_EQ(PcKeyOf('4').character, '4');
    EXPECT_EQ(PcKeyOf(VK_NUMPAD0 + 7).kind, PcKey::Numpad);
    EXPECT_EQ(PcKeyOf(VK_NUMPAD0 + 7).character, '7');
    EXPECT_EQ(PcKeyOf(VK_DIVIDE).character, '/');
    EXPECT_EQ(PcKeyOf(VK_SUBTRACT).character, '-');
    EXPECT_EQ(PcKeyOf(VK_DECIMAL).character, '.');
    // These keys run a panel key's command instead of typing. Enter and Insert share 2049, and the
    // semicolon, minus and period keys go to the panel keys 2027, 2037 and 2039, so page and shift
    // rules apply there.
    const struct {
        WPARAM key;
        int command;
    } commands[] = {{VK_BACK, 2053},  {VK_RETURN, 2049}, {VK_INSERT, 2049}, {VK_DELETE, 2051},
                    {VK_PRIOR, 3000}, {VK_NEXT, 3001},   {VK_LEFT, 3005},   {VK_UP, 3003},
                    {VK_RIGHT, 3004}, {VK_DOWN, 3002},   {VK_OEM_1, 2027},  {VK_OEM_MINUS, 2037},
                    {VK_OEM_PERIOD, 2039}};
    for (const auto& each : commands) {
        EXPECT_EQ(PcKeyOf(each.key).kind, PcKey::Command) << each.key;
        EXPECT_EQ(PcKeyOf(each.key).command, each.command) << each.key;
    }
    // An unassigned key gives the kind None, which callers can test for; the multiply key is one
    // although the other number pad signs checked above are mapped.
    for (const WPARAM none : {VK_F1, VK_ESCAPE, VK_SPACE, VK_MULTIPLY, VK_OEM_2})
        EXPECT_EQ(PcKeyOf(none).kind, PcKey::None) << none;
}

TEST(VintrelKeysTables, CursorAndPageKeysActOnTheirPagesOnly)
{
    for (const int page : {kPrg, kOft, kSet}) {
        EXPECT_EQ(CursorActionOf(3002, page), CursorAction::Down);
        EXPECT_EQ(CursorActionOf(3003, page), CursorAction::Up);
        EXPECT_EQ(CursorActionOf(3004, page), CursorAction::Right);
        EXPECT_EQ(CursorActionOf(3005, page), CursorAction::Left);
        EXPECT_EQ(CursorActionOf(3000, page), CursorAction::PageUp);
        EXPECT_EQ(CursorActionOf(3001, page), CursorAction::PageDown);
    }
    // The parameter page moves its cursor but has no paging, so 3000 and 3001 do nothing there.
    EXPECT_EQ(CursorActionOf(3005, kPar), CursorAction::Left);
    EXPECT_EQ(CursorActionOf(3000, kPar), CursorAction::None);
    EXPECT_EQ(CursorActionOf(3001, kPar), CursorAction::None);
    for (const int page : {kMenu, kPos, kGra, kInd, kBlank})
        for (int id = 3000; id <= 3005; ++id) EXPECT_EQ(CursorActionOf(id, page), CursorAction::None) << page;
}

TEST(VintrelKeysTables, SoftKeysChooseFromTheMenuLevelOrTheCurrentPage)
{
    // The second argument is the menu level, and the same key means different things on each: 2005
    // chooses Par on level 0 and Mac on level 1.
    EXPECT_EQ(MenuChoiceOf(2002, 0), MenuChoice::Pos);
    EXPECT_EQ(MenuChoiceOf(2005, 0), MenuChoice::Par);
    EXPECT_EQ(MenuChoiceOf(2006, 0), MenuChoice::Dgn);
    EXPECT_EQ(MenuChoiceOf(2003, 1), MenuChoice::Gra);
    EXPECT_EQ(MenuChoiceOf(2005, 1), MenuChoice::Mac);
    EXPECT_EQ(MenuChoiceOf(2006, 1), MenuChoice::Ind);
    EXPECT_EQ(MenuChoiceOf(2001, 0), MenuChoice::None);

    // Neither the view nor the display mode follows the key order, and the mode does not identify
    // the view: views 3 and 1 both use mode 5.
    const struct {
        int id;
        int view;
        int displayMode;
    } views[] = {{2002, 3, 5}, {2003, 1, 5}, {2004, 2, 2}, {2005, 0, 1}};
    for (const auto& each : views) {
        const PageSoftKey key = PageSoftKeyOf(each.id, kPos);
        EXPECT_EQ(key.kind, PageSoftKey::PosView);
        EXPECT_EQ(key.view, each.view);
        EXPECT_EQ(key.displayMode, each.displayMode);
    }
    EXPECT_EQ(PageSoftKeyOf(2006, kPos).kind, PageSoftKey::None);
    EXPECT_EQ(PageSoftKeyOf(2002, kPrg).kind, PageSoftKey::PrgMdi);
    EXPECT_EQ(PageSoftKeyOf(2003, kPrg).kind, PageSoftKey::PrgProgram);
    EXPECT_EQ(PageSoftKeyOf(2004, kPrg).kind, PageSoftKey::PrgDirectory);
    EXPECT_EQ(PageSoftKeyOf(2005, kPrg).kind, PageSoftKey::None);
    EXPECT_EQ(PageSoftKeyOf(2004, kSet).kind, PageSoftKey::SetWork);
    EXPECT_EQ(PageSoftKeyOf(2002, kSet).kind, PageSoftKey::None);
    // On these pages the soft keys from 2002 to 2006 have no function while the menu is closed.
    for (const int page : {kOft, kPar, kGra, kInd, kBlank})
        for (int id = 2002; id <= 2006; ++id) EXPECT_EQ(PageSoftKeyOf(id, page).kind, PageSoftKey::None);
}

TEST(VintrelKeysTables, ExternalCodesRunTheWindowsKeys)
{
    // What the value means depends on the kind. It is a key id for Command and a selector for Jog
    // and Spindle, where code 84 gives jog 0 and 91 gives jog 7. The other kinds listed carry 0.
    const struct {
        unsigned char code;
        ExternalAction::Kind kind;
        int value;
    } cases[] = {
        {52, ExternalAction::Command, 3001}, {48, ExternalAction::Command, 3002}, {44, ExternalAction::Command, 2050},
        {46, ExternalAction::Command, 2049}, {4, ExternalAction::Command, 2014},  {9, ExternalAction::Command, 2011},
        {20, ExternalAction::Command, 2017}, {23, ExternalAction::Command, 2038}, {24, ExternalAction::Command, 2034},
        {32, ExternalAction::Command, 2030}, {41, ExternalAction::Shift, 0},      {65, ExternalAction::Command, 3031},
        {83, ExternalAction::Command, 3026}, {84, ExternalAction::Jog, 0},        {91, ExternalAction::Jog, 7},
        {92, ExternalAction::Spindle, 1},    {93, ExternalAction::Spindle, 0},    {94, ExternalAction::Spindle, 2},
        {75, ExternalAction::Reset, 0},      {101, ExternalAction::CycleStart, 0}, {102, ExternalAction::FeedHold, 0},
        {118, ExternalAction::FeedUp, 0},    {123, ExternalAction::Spindle100, 0}, {99, ExternalAction::Command, 3050},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(ExternalActionOf(each.code).kind, each.kind) << int(each.code);
        EXPECT_EQ(ExternalActionOf(each.code).value, each.value) << int(each.code);
    }
    // Codes in the gaps between the assigned ones must give None, so that an unknown code from the
    // external panel runs no neighbouring key.
    for (const int none : {6, 7, 8, 10, 16, 38, 40, 53, 62, 68, 73, 74, 78, 81, 95, 98, 103, 117, 124, 255})
        EXPECT_EQ(ExternalActionOf(static_cast<unsigned char>(none)).kind, ExternalAction::None) << none;
}

TEST(VintrelKeysTables, OverrideStepsStayBetweenZeroAndOneAndAHalf)
{
    // At a limit the step functions return no value instead of the limit itself, so a caller can
    // tell that nothing changed.
    EXPECT_FALSE(OverrideDown(0.0));
    EXPECT_FALSE(OverrideUp(1.5));
    EXPECT_FALSE(OverrideUp(2.0));  // from the knob's top
    EXPECT_FALSE(OverrideUp(1.9));
    double rate = 1.0;
    // Thirty steps are far more than the five from 1.0 to 1.5. Once no further step is possible,
    // value_or keeps the rate where it is.
    for (int step = 0; step < 30; ++step) rate = OverrideUp(rate).value_or(rate);
    EXPECT_NEAR(rate, 1.5, 1e-9);
    for (int step = 0; step < 30; ++step) rate = OverrideDown(rate).value_or(rate);
    // Repeated steps of a tenth gather rounding errors. The nearness check alone would accept a
    // tiny negative rate; this line does not.
    EXPECT_GE(rate, 0.0);
    EXPECT_NEAR(rate, 0.0, 1e-9);
    // The knob can leave 2.0: down still steps.
    EXPECT_NEAR(OverrideDown(2.0).value_or(-1), 1.9, 1e-9);
}

TEST(VintrelKeysTables, KnobPositionsAreTheDecimalRates)
{
    // Compared exactly, so the rate has to be the same double as the literal. 3 / 10.0 gives 0.3,
    // whereas 3 * 0.1 gives 0.30000000000000004 and would fail.
    EXPECT_EQ(KnobFeedrate(0), 0.0);
    EXPECT_EQ(KnobFeedrate(3), 0.3);
    EXPECT_EQ(KnobFeedrate(7), 0.7);
    EXPECT_EQ(KnobFeedrate(20), 2.0);
    // Positions past 20 give 0, not the top rate. The next line's -1 turns into the largest
    // unsigned long and falls under the same rule.
    EXPECT_EQ(KnobFeedrate(21), 0.0);
    EXPECT_EQ(KnobFeedrate(static_cast<unsigned long>(-1)), 0.0);
}

}  // namespace
