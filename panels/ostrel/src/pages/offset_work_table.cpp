/*
 * Maps cells of the work coordinate list to cells of the work coordinate table and makes their
 * texts, by arithmetic on row and column with no stored state. A list row splits into a group
 * (listRow / axesPerSystem) and a row k within it; kLeft and kRight then name the system on each
 * side of the group. The queries need the same WorkListShape the list was built with, or the
 * groups shift. WorkTableCellOf and WorkSystemLabel both go through SystemAt, so they answer for
 * the same cells.
 */
#include "pages/offset_work_table.h"

#include <array>

namespace ostrel::offset {

namespace {

constexpr int kDataGroups = 4;
constexpr int kExtendedGroups = 24;

struct System {
    int tableRow;  // -1: no system on that side
    const char* number;
    const char* name;
};

// Indexed by group: entry 1 here and in kRight pairs G54 with G56. tableRow is the row in the work
// coordinate table, so number and name must stay matched to it. The -1 entry fills the place
// beside G58.
constexpr std::array<System, kDataGroups> kLeft{{{0, "00", "EXT"}, {1, "01", "G54"}, {4, "04", "G57"}, {5, "05", "G58"}}};
constexpr std::array<System, kDataGroups> kRight{{{2, "02", "G55"}, {3, "03", "G56"}, {6, "06", "G59"}, {-1, "", ""}}};

constexpr int kLeftValueColumn = 2;
constexpr int kRightValueColumn = 6;

int DataRows(const WorkListShape& shape) { return kDataGroups * shape.axesPerSystem; }

// The work coordinate table axis of the k-th row of a group.
unsigned char AxisOfRow(const WorkListShape& shape, int k)
{
    // A turning list has no Y row, so its second row is Z, which is axis 2 in the table.
    return static_cast<unsigned char>(shape.turning && k == 1 ? 2 : k);
}

QString AxisLetter(const WorkListShape& shape, int k)
{
    static const char* const kLetters[] = {"X", "Y", "Z"};
    return QString::fromLatin1(kLetters[AxisOfRow(shape, k)]);
}

const System* SystemAt(int group, int column)
{
    if (group < 0 || group >= kDataGroups)
        return nullptr;
    const auto g = static_cast<std::size_t>(group);
    const System* system = column == kLeftValueColumn    ? &kLeft[g]
                           : column == kRightValueColumn ? &kRight[g]
                                                         : nullptr;
    // The blank partner of G58 counts as no system, so callers test only for null and never see a
    // tableRow of -1.
    return system != nullptr && system->tableRow >= 0 ? system : nullptr;
}

// Columns 0 or 4: the number, the name in brackets, then blanks.
QString GroupCaption(const QString& number, const QString& name, int k)
{
    switch (k) {
    case 0: return number;
    case 1: return name;
    default: return QStringLiteral("   ");
    }
}

// Needs a group from 0 to 3, which WorkCellLabel ensures before the call. The "0.000" is fixed
// text, not a value from the table.
QString DataRowLabel(const WorkListShape& shape, int group, int k, int column)
{
    const System& left = kLeft[static_cast<std::size_t>(group)];
    const System& right = kRight[static_cast<std::size_t>(group)];
    const bool hasRight = right.tableRow >= 0;
    switch (column) {
    case 0:
        return GroupCaption(QString::fromLatin1(left.number), QStringLiteral("(%1)").arg(QLatin1String(left.name)), k);
    case 1: return AxisLetter(shape, k);
    case 2: return QStringLiteral("0.000");
    case 4:
        if (!hasRight)
            return QStringLiteral("   ");
        return GroupCaption(QString::fromLatin1(right.number), QStringLiteral("(%1)").arg(QLatin1String(right.name)),
                            k);
    case 5: return hasRight ? AxisLetter(shape, k) : QStringLiteral("  ");
    case 6: return hasRight ? QStringLiteral("0.000") : QStringLiteral("     ");
    default: return {};
    }
}

// Groups of the extended offsets come in pairs: P01/P03 then P02/P04, ...
QString ExtendedRowLabel(const WorkListShape& shape, int group, int k, int column)
{
    // Two neighbouring groups share four numbers: group 0 gives P01 and P03, group 1 gives P02 and
    // P04, group 2 starts again at P05, and group 23 ends with P46 and P48.
    const int pair = group / 2;
    const int second = group % 2;
    switch (column) {
    case 0: return GroupCaption(QString::asprintf("P%02d", 4 * pair + 1 + second), QStringLiteral("G54"), k);
    case 4: return GroupCaption(QString::asprintf("P%02d", 4 * pair + 3 + second), QStringLiteral("G54"), k);
    case 1:
    case 5: return AxisLetter(shape, k);
    case 2:
    case 6: return QStringLiteral("0.000");
    default: return {};
    }
}

}  // namespace

// 84 rows: 12 with table data, then 72 of extended offsets.
WorkListShape MillingWorkList() { return {3, (kDataGroups + kExtendedGroups) * 3, false}; }
WorkListShape TurningWorkList() { return {2, kDataGroups * 2, true}; }

std::optional<WorkTableCell> WorkTableCellOf(const WorkListShape& shape, int listRow, int column)
{
    if (listRow < 0 || listRow >= DataRows(shape))
        return std::nullopt;
    const System* system = SystemAt(listRow / shape.axesPerSystem, column);
    if (system == nullptr)
        return std::nullopt;
    // In a milling list, row 4 column 6 is group 1, k 1: G56, so table row 3, axis 1. In a turning
    // list, row 3 column 2 is G54 with k 1: table row 1, axis 2.
    return WorkTableCell{system->tableRow, AxisOfRow(shape, listRow % shape.axesPerSystem)};
}

QString WorkCellLabel(const WorkListShape& shape, int listRow, int column)
{
    if (listRow < 0 || listRow >= shape.rows)
        return {};
    const int group = listRow / shape.axesPerSystem;
    const int k = listRow % shape.axesPerSystem;
    if (group < kDataGroups)
        return DataRowLabel(shape, group, k, column);
    // Extended groups count from 0 again. A turning list ends with group 3 and does not get here.
    return ExtendedRowLabel(shape, group - kDataGroups, k, column);
}

std::optional<QString> WorkSystemLabel(const WorkListShape& shape, int listRow, int column)
{
    if (listRow < 0 || listRow >= DataRows(shape))
        return std::nullopt;
    const System* system = SystemAt(listRow / shape.axesPerSystem, column);
    if (system == nullptr)
        return std::nullopt;
    return QStringLiteral("(%1)").arg(QLatin1String(system->name));
}

// Goes back to the group's first row and adds the axis's place. Milling row 7 with axis 2 gives 7
// - 1 + 2 = 8; turning row 4 with axis 2 gives 5, as Z is the second row there.
int RowOfNamedAxis(const WorkListShape& shape, int listRow, int axis)
{
    int offset = axis;
    if (shape.turning) {
        if (axis == 1)
            return listRow;
        offset = axis == 2 ? 1 : 0;
    }
    if (offset < 0 || offset >= shape.axesPerSystem)
        return listRow;
    return listRow - listRow % shape.axesPerSystem + offset;
}

// Rounds to three decimals: 12.3456 shows as 12.346.
QString WorkValueText(double value) { return QString::asprintf("%3.3lf", value); }

}  // namespace ostrel::offset
