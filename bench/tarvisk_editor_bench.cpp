// The Tarvisk program editor against Qt's plain-text editor on the program
// the interpreter benchmarks use (the 55 000-block contour), measured in the
// same run: set the text, type 10 000 characters into the middle line, and
// paint the window once. Figures:
//   lines      lines of the program
//   editor_s   seconds of CPrgEdit::SetText, 10 000 CPrgEdit::InsertChar and
//              a full repaint of its owner
//   plain_s    seconds of QPlainTextEdit::setPlainText, 10 000 one-character
//              insertions at a cursor in the middle block and a full repaint
//   ratio      editor_s / plain_s (goal <= 1)
// build/bin/tarvisk_editor
// build/bin/tarvisk_editor --only editor|plain
//   runs that side once and prints its seconds, so that the two can be timed
//   as whole processes side by side.
#include "interp_programs.h"

#include "editor/prg_edit.h"

#include <platform/codec.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kBlocks = 55000;
constexpr int kTyped = 10000;
constexpr int kWidth = 640;
constexpr int kHeight = 300;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

QFont ScreenFont()
{
    QFont font("Courier New");
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    return font;
}

// The page an editor lives on: it paints the editor, nothing else.
class EditorPage : public QWidget {
public:
    CPrgEdit editor;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter dc(this);
        editor.Paint(dc);
    }
};

void Expose(QWidget& widget)
{
    widget.resize(kWidth, kHeight);
    widget.show();
    // Paints happen at once only once the window is exposed.
    QApplication::processEvents();
}

double EditorSeconds(const std::wstring& text, int middle, const QFont& font)
{
    EditorPage page;
    Expose(page);
    CPrgEdit& editor = page.editor;
    editor.background = 0x000000;
    editor.textColour = 0xFAFAFA;
    editor.cursorLineBackground = 0x00DC00;
    editor.Place(&page, 0, 0, kWidth, kHeight, &font);
    const auto start = std::chrono::steady_clock::now();
    editor.SetText(text);
    editor.ShowLine(middle);
    for (int k = 0; k < kTyped; ++k) editor.InsertChar(L'X');
    page.repaint();
    return Seconds(start);
}

double PlainSeconds(const QString& text, int middle, const QFont& font)
{
    QPlainTextEdit edit;
    edit.setFont(font);
    Expose(edit);
    const auto start = std::chrono::steady_clock::now();
    edit.setPlainText(text);
    QTextCursor cursor(edit.document()->findBlockByNumber(middle));
    edit.setTextCursor(cursor);
    edit.centerCursor();
    const QString typed = QStringLiteral("X");
    for (int k = 0; k < kTyped; ++k) cursor.insertText(typed);
    edit.viewport()->repaint();
    return Seconds(start);
}

struct Program {
    std::wstring text;
    QString plain;
    int lines = 0;
};

const Program& TheProgram()
{
    static const Program program = [] {
        Program p;
        p.text = platform::utf8ToWide(interp_bench::ContourProgram(kBlocks));
        p.plain = QString::fromStdWString(p.text);
        p.lines = static_cast<int>(std::count(p.text.begin(), p.text.end(), L'\n')) + 1;
        return p;
    }();
    return program;
}

void BM_EditorAgainstPlainTextEdit(benchmark::State& state)
{
    const Program& program = TheProgram();
    const QFont font = ScreenFont();
    const int middle = program.lines / 2;
    // One untimed pass of each first (font caches, first allocations); then
    // the order alternates.
    EditorSeconds(program.text, middle, font);
    PlainSeconds(program.plain, middle, font);
    double editor = 0.0;
    double plain = 0.0;
    bool editorFirst = true;
    for (auto _ : state) {
        if (editorFirst) editor += EditorSeconds(program.text, middle, font);
        plain += PlainSeconds(program.plain, middle, font);
        if (!editorFirst) editor += EditorSeconds(program.text, middle, font);
        editorFirst = !editorFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["lines"] = program.lines;
    state.counters["editor_s"] = editor / n;
    state.counters["plain_s"] = plain / n;
    state.counters["ratio"] = plain > 0.0 ? editor / plain : 0.0;
}
BENCHMARK(BM_EditorAgainstPlainTextEdit)->Unit(benchmark::kMillisecond)->Iterations(4);

// --only editor|plain: one side once. 0 when it ran, 2 for another side.
int RunOneSide(const char* side)
{
    const Program& program = TheProgram();
    const QFont font = ScreenFont();
    const int middle = program.lines / 2;
    double seconds = 0.0;
    if (std::strcmp(side, "editor") == 0)
        seconds = EditorSeconds(program.text, middle, font);
    else if (std::strcmp(side, "plain") == 0)
        seconds = PlainSeconds(program.plain, middle, font);
    else
        return 2;
    std::printf("%s_s %.6f\n", side, seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--only") == 0) {
        const int status = RunOneSide(argv[2]);
        if (status != 0) std::fprintf(stderr, "usage: %s [--only editor|plain]\n", argv[0]);
        return status;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
