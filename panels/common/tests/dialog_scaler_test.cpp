// Dialog re-layout from templates in dialog units, with fixed text metrics.
#include <panelframe/control_id.h>
#include <panelframe/dialog_scaler.h>
#include <panelframe/dialog_template.h>

#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

using panelframe::DialogTemplate;

namespace {

// Base units 6 x 13 whatever the font.
class FixedMetrics : public panelframe::TextMetrics {
public:
    // With these units x becomes x * 6 / 4 and y becomes y * 13 / 8, so the expected pixels do not
    // depend on the installed fonts.
    platform::qt::DialogUnits BaseUnits(const QFont&) const override { return {6, 13}; }
};

class DialogScaler : public testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::ensureWidgetApplication(); }

    QLabel* AddChild(int id)
    {
        // The dialog owns the label. The order of creation is the order among the dialog's
        // children, which matters to the search in Relayout.
        auto* child = new QLabel(&dialog);
        panelframe::SetControlId(child, id);
        // A recognisable starting geometry: a child that still has it was not placed.
        child->setGeometry(1, 2, 3, 4);
        return child;
    }

    FixedMetrics metrics;
    QWidget dialog;
};

DialogTemplate Template(int id, std::vector<panelframe::DialogItemTemplate> items)
{
    DialogTemplate t{.id = id, .cx = 100, .cy = 50, .items = std::move(items)};
    return t;
}

TEST_F(DialogScaler, TheSystemWindowTemplateGetsAnElevenPixelFontAndDialogUnitsOfIt)
{
    const DialogTemplate t{.id = 130,
                           .cx = 499,
                           .cy = 282,
                           .face = L"Microsoft Sans Serif",
                           .pointSize = 8,
                           .items = {{1001, 10, 20, 40, 12}, {1002, 3, 5, 7, 9}}};
    // Relayout finds the template by its id, so it has to be registered first.
    panelframe::RegisterDialogTemplate(t);
    QLabel* first = AddChild(1001);
    QLabel* second = AddChild(1002);

    CDialogScaler scaler(&metrics);
    ASSERT_TRUE(scaler.Relayout(&dialog, 130, 96.0));
    // 8 points at 96 dpi are 8 x 96 / 72 = 10.67, rounded to 11. The height is negative, the
    // Windows form for a character height, while Qt's pixel size is the positive value.
    EXPECT_EQ(scaler.FontHeight(), -11);
    EXPECT_EQ(dialog.font().pixelSize(), 11);
    EXPECT_EQ(dialog.font().family(), QStringLiteral("Liberation Sans"));
    // 499 x 6 / 4 = 748.5 -> 749; 282 x 13 / 8 = 458.25 -> 458.
    EXPECT_EQ(dialog.size(), QSize(749, 458));
    // Halves round up: y is 20 x 13 / 8 = 32.5, giving 33, and the height is 12 x 13 / 8 = 19.5,
    // giving 20.
    EXPECT_EQ(first->geometry(), QRect(15, 33, 60, 20));
    EXPECT_EQ(second->geometry(), QRect(5, 8, 11, 15));
    EXPECT_EQ(second->font().pixelSize(), 11);
}

TEST_F(DialogScaler, FontHeightFollowsPointSizeAndResolution)
{
    struct Case {
        bool setFont;
        int pointSize;
        double dpi;
        int height;
    };
    // 8 points at 120 dpi and 10 points at 96 dpi both come to 13.33, so both give 13.
    const Case cases[] = {
        {true, 8, 96.0, -11},
        {true, 8, 120.0, -13},
        {true, 10, 96.0, -13},
        {true, 0xFFF8, 96.0, -11},  // -8 stored in 16 bits
        {false, 20, 96.0, -11},     // no font named: Tahoma 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointSize);
        DialogTemplate t = Template(501, {});
        // Without a font the face and size of the template are ignored: 20 points at 96 dpi would
        // give 27 instead of 11.
        t.setFont = c.setFont;
        t.face = L"Courier New";
        t.pointSize = c.pointSize;
        // The same id is registered again for each case, and the latest template has to replace
        // the earlier one.
        panelframe::RegisterDialogTemplate(t);
        CDialogScaler scaler(&metrics);
        ASSERT_TRUE(scaler.Relayout(&dialog, 501, c.dpi));
        EXPECT_EQ(scaler.FontHeight(), c.height);
        EXPECT_EQ(dialog.font().pixelSize(), -c.height);
        // The template's Courier New, or Tahoma without a font.
        EXPECT_EQ(dialog.font().family(), c.setFont ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans"));
    }
}

TEST_F(DialogScaler, AMissingChildEndsTheLayoutThere)
{
    struct Case {
        std::vector<int> childIds;
        std::vector<bool> placed;  // per child
    };
    // Child 9 in the third list belongs to no item. It is passed over and does not end the layout,
    // unlike an item without a child.
    const Case cases[] = {
        {{1, 3}, {true, false}},        // item 2 has no child: 3 stays
        {{3, 1}, {false, true}},        // 3 is searched after 1 only
        {{1, 9, 2, 3}, {true, false, true, true}},
    };
    // The three items share one rectangle, 4 x 6 / 4 = 6 and 8 x 13 / 8 = 13, so a placed child is
    // at (6, 13) with size 6 x 13 whichever item it matched.
    panelframe::RegisterDialogTemplate(Template(502, {{1, 4, 8, 4, 8}, {2, 4, 8, 4, 8}, {3, 4, 8, 4, 8}}));
    for (const Case& c : cases) {
        // A new parent for each case, so that children of an earlier case cannot be found by the
        // search.
        QWidget parent;
        std::vector<QLabel*> children;
        for (int id : c.childIds) {
            auto* child = new QLabel(&parent);
            panelframe::SetControlId(child, id);
            child->setGeometry(1, 2, 3, 4);
            children.push_back(child);
        }
        CDialogScaler scaler(&metrics);
        ASSERT_TRUE(scaler.Relayout(&parent, 502, 96.0));
        for (size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "case " << &c - cases << " child " << i);
            EXPECT_EQ(children[i]->geometry(), c.placed[i] ? QRect(6, 13, 6, 13) : QRect(1, 2, 3, 4));
            // Only the placed children are given the font (the others inherit it).
            EXPECT_EQ(children[i]->testAttribute(Qt::WA_SetFont), c.placed[i]);
        }
    }
}

TEST_F(DialogScaler, ASecondLayoutRestoresTheFirstFontAndRestoreKeepsPositions)
{
    panelframe::RegisterDialogTemplate(Template(503, {{7, 10, 10, 20, 10}}));
    QLabel* child = AddChild(7);
    QFont original(QStringLiteral("Liberation Mono"));
    original.setPixelSize(17);
    dialog.setFont(original);
    // Set on the child itself, so that restoring the dialog's font alone would not be enough.
    child->setFont(original);

    CDialogScaler scaler(&metrics);
    ASSERT_TRUE(scaler.Relayout(&dialog, 503, 96.0));
    // Laid out again without a Restore in between. The 11-pixel font of the first layout must not
    // be remembered as the original.
    ASSERT_TRUE(scaler.Relayout(&dialog, 503, 120.0));
    EXPECT_EQ(dialog.font().pixelSize(), 13);
    scaler.Restore();
    // The font before the first layout, not the first layout's.
    EXPECT_EQ(dialog.font(), original);
    EXPECT_EQ(child->font(), original);
    // Restore gives back fonts and leaves geometry alone: these are still the template's 10, 10,
    // 20, 10 in pixels.
    EXPECT_EQ(child->geometry(), QRect(15, 16, 30, 16));
    EXPECT_FALSE(scaler.IsAttached());

    // Detached: nothing happens.
    QFont other = original;
    // A font unlike the original, so that a Restore which still acted would be noticed.
    other.setPixelSize(5);
    dialog.setFont(other);
    scaler.Restore();
    EXPECT_EQ(dialog.font(), other);
}

TEST_F(DialogScaler, UnknownTemplateLeavesTheDialogAloneAndAGoneDialogIsNoHarm)
{
    CDialogScaler scaler(&metrics);
    const QFont before = dialog.font();
    // No template has this id, so Relayout returns false before it changes the font or attaches to
    // the dialog.
    EXPECT_FALSE(scaler.Relayout(&dialog, 0x7777, 96.0));
    EXPECT_FALSE(scaler.IsAttached());
    EXPECT_EQ(dialog.font(), before);

    panelframe::RegisterDialogTemplate(Template(504, {}));
    auto gone = std::make_unique<QWidget>();
    ASSERT_TRUE(scaler.Relayout(gone.get(), 504, 96.0));
    // The dialog is destroyed while the scaler is attached to it. Restore must then touch neither
    // the dialog nor its children, and it leaves the scaler detached.
    gone.reset();
    scaler.Restore();
    EXPECT_FALSE(scaler.IsAttached());
}

TEST_F(DialogScaler, QtMetricsGiveBaseUnitsOfTheSubstitutedFace)
{
    panelframe::RegisterDialogTemplate(Template(505, {}));
    // Built without metrics, the scaler has to measure with QtTextMetrics; the size check at the
    // end compares the two.
    CDialogScaler scaler;
    ASSERT_TRUE(scaler.Relayout(&dialog, 505, 96.0));
    const platform::qt::DialogUnits units = panelframe::QtTextMetrics().BaseUnits(scaler.Font());
    // Liberation Sans at 11 pixels: letters about 5-6 pixels wide, lines 12-14 high.
    EXPECT_GE(units.baseX(), 4);
    EXPECT_LE(units.baseX(), 7);
    EXPECT_GE(units.baseY(), 11);
    EXPECT_LE(units.baseY(), 15);
    // The expected size uses the units measured above, so it holds for whatever values within the
    // ranges the font gives.
    EXPECT_EQ(dialog.size(), units.size(100, 50));
}

}  // namespace
