/*
 * Turns a typed MDI line into cell values and turns those values back into program text. EnterLine
 * drives the input: SplitWords cuts the line and has ApplyWord file each finished word, then
 * EnterLine files the last one. MdiWords carries everything between the calls, including the word
 * in progress and the error flag, which ApplyWord resets on success, so callers must save earlier
 * failures. BuildMdiText reads the same values through StripText and leaves out strips that have
 * only their letter.
 */
#include "mdi/mdi_words.h"

#include <charconv>
#include <string>

namespace welmarc::mdi {

namespace {

const QString kWordStarters = QStringLiteral("FGXYZIJKRSTMB");
// Letters that start a new word after the first position (M and B do not).
const QString kWordBreakers = QStringLiteral("FGXYZIJKRST");
// The order must match strip ids 814 to 821: a letter's index plus strip::X is its cell, so R at
// index 6 gives 820. LetterOf uses the same link backwards.
const QString kAxisLetters = QStringLiteral("XYZIJKRF");

struct Marker {
    QChar letter;
    int first;
    int second;  // 0 when the letter has one marker
};

constexpr int kNoMarker = 0;
// F is an axis letter without an entry here, so filing an F word adds no marker.
const Marker kMarkers[] = {{u'X', 822, 829}, {u'Y', 823, 830}, {u'Z', 824, 831}, {u'I', 825, kNoMarker},
                           {u'J', 826, kNoMarker}, {u'K', 827, kNoMarker}, {u'R', 828, kNoMarker}};

std::string Latin(const QString& text) { return text.toLatin1().toStdString(); }

// The number at the start of text (0 when none), as the C library reads it.
double LeadingNumber(const QString& text) {
    // The named copy keeps the bytes alive while from_chars works on pointers into them.
    const std::string digits = Latin(text);
    const char* begin = digits.c_str();
    // from_chars rejects a leading plus sign, so it is stepped over: "+5" reads as 5.
    if (*begin == '+') ++begin;
    double value = 0.0;
    // A value out of range also ends as 0; text after the number is ignored.
    if (std::from_chars(begin, digits.c_str() + digits.size(), value).ec != std::errc{}) return 0.0;
    return value;
}

// The whole number at the start of text; false when it has no digit first.
bool LeadingInteger(const QString& text, int& value) {
    const std::string digits = Latin(text);
    // A minus sign is accepted, so callers must check for negative values; a number too large for
    // int returns false.
    return std::from_chars(digits.c_str(), digits.c_str() + digits.size(), value).ec == std::errc{};
}

void Fail(MdiWords& words) { words.error = true; }

// Files a G number into the cell of its group, so a later code of the same group replaces the
// earlier one. The refusals leave the cells as they were.
void ApplyG(MdiWords& words, QString rest) {
    int n = 0;
    if (!LeadingInteger(rest, n) || n < 0) return Fail(words);
    // A single digit is padded to two, so G1 is kept as "01". G2 gets its cell here, as the tests
    // below do not list it.
    if (rest.size() == 1) {
        if (n == 5 || n == 6 || n == 8 || n == 9) return Fail(words);
        rest.prepend(u'0');
        words.values[strip::Motion] = rest;
    }
    if (n == 0 || n == 1 || n == 28 || n == 29 || (n >= 54 && n <= 60) || n == 92) {
        words.values[strip::Motion] = rest;
    } else if (n >= 17 && n <= 19) {
        // Written from the number, not the typed text, so "017" is stored as "17". The plane label
        // is set with it: 18 picks index 1, "zx".
        words.values[strip::Plane] = QString::number(n);
        static const QString kPlanes[] = {QStringLiteral("xy"), QStringLiteral("zx"), QStringLiteral("yz")};
        words.plane = kPlanes[n - 17];
    } else if (n >= 20 && n <= 22) {
        words.values[strip::Group20] = rest;
    } else if (n == 53 || n == 90 || n == 91) {
        words.values[strip::Group90] = rest;
    } else if (n == 94 || n == 95) {
        words.values[strip::FeedMode] = rest;
    } else if ((n >= 10 && n <= 16) || (n >= 23 && n <= 27) || (n >= 30 && n <= 52) || (n >= 61 && n <= 89) ||
               n >= 96) {
        return Fail(words);
    }
    words.error = false;
}

}  // namespace

MdiWords InitialWords() {
    MdiWords words;
    ClearWords(words);
    return words;
}

QChar LetterOf(int stripId) {
    if (stripId >= strip::Motion && stripId <= strip::FeedMode) return u'G';
    if (stripId >= strip::X && stripId <= strip::F) return kAxisLetters[stripId - strip::X];
    switch (stripId) {
    case strip::M: return u'M';
    case strip::S: return u'S';
    case strip::T: return u'T';
    case strip::B: return u'B';
    default: return QChar();
    }
}

QString StripText(const MdiWords& words, int stripId) {
    const auto value = words.values.find(stripId);
    // A strip without a value yields its letter alone; find is used because the record is const
    // and operator[] would insert an entry.
    return QString(LetterOf(stripId)) + (value == words.values.end() ? QString() : value->second);
}

// For "G1X5" the X files G1 and "X5" stays in words.word for the caller. Words filed before a
// failure keep their cells; nothing is rolled back.
bool SplitWords(MdiWords& words, const QString& line) {
    if (line.size() > kMaxLineLength) {
        Fail(words);
        return false;
    }
    words.word.clear();
    QString token;
    // A bad word is dropped and the split goes on, but the error stays shown.
    bool wordFailed = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (i == 0 && !kWordStarters.contains(c)) {
            Fail(words);
            return false;
        }
        if (i > 0 && kWordBreakers.contains(c)) {
            token.clear();
            // ApplyWord works on words.word, which still holds the finished word although token is
            // already empty.
            ApplyWord(words);
            wordFailed = wordFailed || words.error;
        }
        if (line[0] == u'G' && c == u'.') {
            Fail(words);
            return false;
        }
        token.append(c);
        words.word = token;
        // ApplyWord may have just cleared the error for a good word; this puts back the failure of
        // an earlier one.
        words.error = wordFailed;
    }
    return true;
}

void ApplyWord(MdiWords& words) {
    const QString word = words.word;
    if (word.isEmpty()) {
        words.error = false;
        return;
    }
    const QChar letter = word[0];
    const QString rest = word.mid(1);
    if (letter == u'G') return ApplyG(words, rest);
    if (const qsizetype axis = kAxisLetters.indexOf(letter); axis >= 0) {
        // The number is rounded to three decimals: "Z-12.3456" becomes "-12.346", and a bare "X"
        // becomes "0.000".
        words.values[strip::X + static_cast<int>(axis)] = QString::asprintf("%3.3lf", LeadingNumber(rest));
        for (const Marker& marker : kMarkers) {
            if (marker.letter != letter) continue;
            words.markers.insert(marker.first);
            if (marker.second != kNoMarker) words.markers.insert(marker.second);
        }
    } else if (letter == u'S') {
        // S, T, M and B keep their text as typed; a bare letter stores an empty value, which
        // BuildMdiText leaves out.
        words.values[strip::S] = rest;
    } else if (letter == u'T') {
        words.values[strip::T] = rest;
    } else if (letter == u'M') {
        words.values[strip::M] = rest;
    } else if (letter == u'B') {
        words.values[strip::B] = rest;
    } else {
        return Fail(words);
    }
    words.error = false;
}

void EnterLine(MdiWords& words, const QString& line) {
    if (SplitWords(words, line)) {
        // Saved first because ApplyWord overwrites the flag. In "G5X1" the G5 fails and X becomes
        // 1.000, yet the error must stay shown.
        const bool earlierFailed = words.error;
        ApplyWord(words);
        words.error = words.error || earlierFailed;
    }
    // Cleared after a failed split too, so a later ApplyWord cannot file a leftover piece.
    words.word.clear();
}

void ClearWords(MdiWords& words) {
    // Dropping the entries is what empties the axis, arc, F, M, S, T and B cells; the five modal
    // defaults are then put back.
    words.values.clear();
    words.values[strip::Motion] = QStringLiteral("00");
    words.values[strip::Plane] = QStringLiteral("17");
    words.values[strip::Group20] = QStringLiteral("21");
    words.values[strip::Group90] = QStringLiteral("90");
    words.values[strip::FeedMode] = QStringLiteral("94");
}

QString BuildMdiText(const MdiWords& words, int machineType) {
    const auto line = [&](std::initializer_list<int> strips) {
        QString text;
        for (int id : strips) {
            const QString stripText = StripText(words, id);
            // Size 1 is the letter alone, so empty cells add nothing. The strips come out in the
            // order listed.
            if (stripText.size() > 1) text += stripText;
        }
        return text + u'\n';
    };
    // Other machine types get an empty first line, keeping the text at three lines. With type 1
    // the start values give "G90G17", "G00" and an empty line.
    QString text = machineType == 1 ? line({strip::Group90, strip::Plane}) : QStringLiteral("\n");
    text += line({strip::T, strip::Motion, strip::X, strip::Y, strip::Z, strip::I, strip::J, strip::K, strip::R,
                  strip::F});
    text += line({strip::M, strip::S});
    return text;
}

}  // namespace welmarc::mdi
