/*
 * Shows a fixed set of text labels driven by one table, kItems. The constructor makes a label per
 * entry with the template text; OnInitDialog then registers the layout, positions the labels by
 * control id and swaps in the English or Chinese wording. Until OnInitDialog has run, ItemText
 * therefore returns the template text. The same table feeds labels, template and translation, so a
 * new item needs only a new entry.
 */
#include "pages/graphic_page.h"

#include "pages/page_background.h"
#include "system/ostrel_system.h"

#include <panelframe/control_id.h>
#include <panelframe/dialog_template.h>

#include <utility>

namespace {

// Position and size are in the template's dialog units, not pixels. An entry with english set must
// have chinese set as well, since only english is tested before either is used.
struct GraphicItem {
    int id;
    int x, y, cx, cy;
    const char* text;  // as the template holds it
    const char* english;  // null: the template text in both languages
    const char* chinese;
};

// In template order.
const GraphicItem kItems[] = {
    {1079, 15, 1, 26, 8, "AXES", "AXES", "描画面"},
    {1080, 49, 1, 24, 8, "P=", nullptr, nullptr},
    {1081, 92, 1, 24, 8, "0", nullptr, nullptr},
    {1083, 15, 10, 137, 9, "(XY=0,YZ=1, ZY=2, XZ=3, XYZ=4, ZXY=5)", nullptr, nullptr},
    {1084, 13, 19, 138, 8, "RANGE       (MAX)", "PANGE      (MAX)", "描画范围      (最大值)"},
    {1085, 14, 28, 189, 8, "X=            110000    Y=             200000           Z=               0", nullptr,
     nullptr},
    {1086, 12, 38, 147, 9, "RANGE        (MIN)", "PANGE      (MIN)", "描画范围      (最小值)"},
    {1087, 13, 48, 189, 8, "X=                      0    Y=                       0           Z=      -50000", nullptr,
     nullptr},
    {1088, 13, 57, 176, 8, "GRAPHIC                              70", "GRAPHIC            70", "画面中心坐标            70"},
    {1089, 14, 68, 129, 8, "SCALE        K=", "SCALE          K=", "倍率          K="},
    {1090, 13, 77, 188, 8, "X=               55000   Y=             100000           Z=      -25000", nullptr, nullptr},
    {1091, 12, 87, 177, 8, "PROGRAM                      57600", "PROGRAM            57600", "描画终了单节            57600"},
    {1092, 13, 98, 163, 8, "AUTO  ERASE                        1", "AUTO ERASE       A=           1",
     "自动消去       A=           1"},
};

// Holds the value 0 at the top of the page; the other items are left-aligned.
constexpr int kRightAlignedItem = 1081;

void RegisterGraphicTemplate()
{
    // The static initialiser runs once per process, so creating the page again does not register
    // the template twice.
    static const bool registered = [] {
        panelframe::DialogTemplate t;
        t.id = CPageGra::kTemplateId;
        t.cx = 217;
        t.cy = 110;
        t.face = L"Microsoft Sans Serif";
        t.pointSize = 8;
        for (const GraphicItem& item : kItems)
            t.items.push_back({item.id, item.x, item.y, item.cx, item.cy});
        panelframe::RegisterDialogTemplate(std::move(t));
        return true;
    }();
    (void)registered;
}

}  // namespace

CPageGra::CPageGra() : OstrelScreenPage(kTemplateId, kPageGraph)
{
    for (const GraphicItem& item : kItems) {
        // The label has two owners, the page as Qt parent and m_items. This works because m_items
        // is destroyed before the QWidget base, and each label leaves its parent's child list as
        // it dies.
        auto label = std::make_unique<QLabel>(QString::fromUtf8(item.text), this);
        panelframe::SetControlId(label.get(), item.id);
        label->setAlignment((item.id == kRightAlignedItem ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        ostrel::StylePageText(*label);
        m_items.push_back(std::move(label));
    }
}

CPageGra::~CPageGra() = default;

void CPageGra::OnInitDialog()
{
    // Registration comes first because Relayout looks the template up by its id.
    RegisterGraphicTemplate();
    m_scaler.Relayout(this, kTemplateId, 96.0);
    // Without an owner the page falls back to English.
    const bool chinese = Owner() != nullptr && Owner()->IsChinese();
    for (const GraphicItem& item : kItems)
        if (item.english != nullptr)
            Item(item.id)->setText(QString::fromUtf8(chinese ? item.chinese : item.english));
}

void CPageGra::paintEvent(QPaintEvent*)
{
    ostrel::PaintPageBackground(*this);
}

QLabel* CPageGra::Item(int controlId) const
{
    // A linear search is enough for 13 labels. OnInitDialog can use the result unchecked because
    // its ids come from the table that created the labels; ItemText takes any id and must check
    // for null.
    for (const auto& label : m_items)
        if (panelframe::ControlId(label.get()) == controlId)
            return label.get();
    return nullptr;
}

QString CPageGra::ItemText(int controlId) const
{
    const QLabel* label = Item(controlId);
    return label != nullptr ? label->text() : QString();
}
