/*
 * Translates between cells of the work coordinate table and the systems and axes they show, by
 * arithmetic alone and with no stored state. A row is split into a group (row / rows per group)
 * and a position k inside it; groups 0 to 3 are looked up in the fixed tables, and later ones get
 * computed dummy names. WorkTableLabel and WorkCellOf make the same split, so the name beside a
 * value and the system behind it agree only while the name tables and the number tables stay in
 * step.
 */
#include "pages/set/work_table.h"

namespace vintrel {

namespace {

constexpr int kMillingRows = 84;
constexpr int kTurningRows = 8;
constexpr int kSystemGroups = 4;

struct SystemName {
    const char* number;
    const char* name;
};

// Groups 0-3 of the systems, left and right; the last right one is blank.
constexpr SystemName kLeft[kSystemGroups] = {{"00", "(EXT)"}, {"01", "(G54)"}, {"04", "(G57)"}, {"05", "(G58)"}};
constexpr SystemName kRight[kSystemGroups] = {{"02", "(G55)"}, {"03", "(G56)"}, {"06", "(G59)"}, {nullptr, nullptr}};
// Same order as kLeft and kRight, group by group; -1 stands where kRight has its blank entry.
constexpr int kLeftSystem[kSystemGroups] = {0, 1, 4, 5};
constexpr int kRightSystem[kSystemGroups] = {2, 3, 6, -1};

int AxesPerGroup(bool milling) { return milling ? 3 : 2; }

QString AxisLetterOf(bool milling, int k)
{
    static const char* const kMillingAxes[3] = {"X", "Y", "Z"};
    static const char* const kTurningAxes[2] = {"X", "Z"};
    return QString::fromLatin1(milling ? kMillingAxes[k] : kTurningAxes[k]);
}

// Row k of a group headed number / name; side: column 0 or 4 onwards.
QString GroupCell(bool milling, int k, int sideColumn, const QString& number, const QString& name)
{
    switch (sideColumn) {
    case 0: return k == 0 ? number : k == 1 ? name : QString();
    case 1: return AxisLetterOf(milling, k);
    default: return QStringLiteral("0.000");
    }
}

}  // namespace

int WorkTableRows(bool milling) { return milling ? kMillingRows : kTurningRows; }

QString WorkTableLabel(bool milling, int row, int column)
{
    if (row < 0 || row >= WorkTableRows(milling) || column < 0 || column >= kWorkTableColumns || column == 3)
        return {};
    const int perGroup = AxesPerGroup(milling);
    const int group = row / perGroup;
    const int k = row % perGroup;
    const bool right = column >= 4;
    const int sideColumn = right ? column - 4 : column;
    if (group < kSystemGroups) {
        const SystemName& system = right ? kRight[group] : kLeft[group];
        if (system.number == nullptr) return {};
        return GroupCell(milling, k, sideColumn, QString::fromLatin1(system.number),
                         QString::fromLatin1(system.name));
    }
    // The dummy groups pair up as P01 / P03, P02 / P04, P05 / P07, ...
    const int dummy = group - kSystemGroups;
    // Each pair of dummy groups uses up four numbers. Milling row 18 is group 6, dummy 2: 4 * 1 +
    // 0 + 1 gives P05 on the left and P07 on the right. The last group, dummy 23, ends at 44 + 1 +
    // 3 = P48.
    const int number = 4 * (dummy / 2) + dummy % 2 + (right ? 3 : 1);
    return GroupCell(milling, k, sideColumn, QString::asprintf("P%02d", number), QStringLiteral("G54"));
}

std::optional<WorkCell> WorkCellOf(bool milling, int row, int column)
{
    if (row < 0 || (column != 2 && column != 6)) return std::nullopt;
    const int perGroup = AxesPerGroup(milling);
    const int group = row / perGroup;
    // This is also the upper bound on row: a turning row 8 gives group 4 and is refused, as are
    // the milling dummy rows from 12 on.
    if (group >= kSystemGroups) return std::nullopt;
    const int system = column == 2 ? kLeftSystem[group] : kRightSystem[group];
    if (system < 0) return std::nullopt;
    const int k = row % perGroup;
    // Turning groups are X and Z: Z is the work table's axis 2.
    const unsigned char axis = static_cast<unsigned char>(milling ? k : k * 2);
    return WorkCell{system, axis};
}

int AxisRowOf(bool milling, int row, AxisLetter axis)
{
    const int perGroup = AxesPerGroup(milling);
    // Steps back to the first row of the group: milling row 4 gives 4 - 1 = 3, so its Z row is 3 +
    // 3 - 1 = 5.
    const int first = row - row % perGroup;
    switch (axis) {
    case AxisLetter::X: return first;
    case AxisLetter::Y: return milling ? first + 1 : row;
    case AxisLetter::Z: return first + perGroup - 1;
    default: return row;
    }
}

}  // namespace vintrel
