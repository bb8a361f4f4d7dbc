#pragma once
// The words of the Welmarc MDI page as a record, and the pure operations on
// it: a typed line split into address words, each word filed into the cell
// of its address (modal G groups, axis and arc words, F, M, S, T, B), the
// cells cleared, and the three-line program that cycle start sends. The
// page draws the record; the menu strip shows the format error.
#include <QString>

#include <map>
#include <set>

namespace welmarc::mdi {

// The cell strips of the page, by control id.
namespace strip {
constexpr int Motion = 809, Plane = 810, Group20 = 811, Group90 = 812, FeedMode = 813;
constexpr int X = 814, Y = 815, Z = 816, I = 817, J = 818, K = 819, R = 820, F = 821;
constexpr int M = 832, S = 833, T = 834, B = 835;
}  // namespace strip

// The format error the menu strip shows.
inline constexpr wchar_t kFormatError[] = L"指令格示错误";
// Longer typed lines are refused whole.
constexpr int kMaxLineLength = 99;

struct MdiWords {
    // Value cell text by strip id (the address letter is the strip's own).
    std::map<int, QString> values;
    // Plane label text ("xy", "zx", "yz").
    QString plane = QStringLiteral("xy");
    // Marker cells (822-831) shown.
    std::set<int> markers;
    // The word being filed.
    QString word;
    // Whether the menu strip shows the format error.
    bool error = false;
};

// The start state: G00 G17 G21 G90 G94, every other value empty.
MdiWords InitialWords();
// The strip's address letter.
QChar LetterOf(int stripId);
// Letter and value, as the strip shows them.
QString StripText(const MdiWords& words, int stripId);

// Splits line into words and files all but the last, which is left in
// words.word; false on a format error (the line ends there).
bool SplitWords(MdiWords& words, const QString& line);
// Files words.word into its cell; a bad word sets the error and is dropped.
void ApplyWord(MdiWords& words);
// A typed line: split, then the last word filed when the split succeeded.
void EnterLine(MdiWords& words, const QString& line);
// The modal groups back to their start values, every other value emptied.
void ClearWords(MdiWords& words);
// Three lines, each ended by "\n": the milling variant's G90/G17 groups,
// then T, motion, axis and arc words and F, then M and S.
QString BuildMdiText(const MdiWords& words, int machineType);

}  // namespace welmarc::mdi
