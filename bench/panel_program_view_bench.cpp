// The screen's program view against Qt's plain-text editor on the program
// the interpreter benchmarks use (the 55 000-block contour), measured in the
// same run. Figures:
//   lines      lines of the tokenised program
//   view_s     seconds of CEditStatic::SetProgram (copy and layout) plus its
//              first paint
//   edit_s     seconds of QPlainTextEdit::setPlainText with the same text
//              plus its first paint
//   ratio      view_s / edit_s (goal <= 1)
// build/bin/panel_program_view
#include "interp_programs.h"

#include <panelframe/edit_static.h>

#include <lomdrak/Lomdrak.h>
#include <platform/codec.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QPlainTextEdit>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int kBlocks = 55000;
constexpr int kWidth = 640;
constexpr int kHeight = 300;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

QFont ScreenFont() {
    QFont font("Liberation Mono");
    font.setPixelSize(14);
    return font;
}

template <typename Widget>
std::unique_ptr<Widget> Shown() {
    auto widget = std::make_unique<Widget>();
    widget->resize(kWidth, kHeight);
    widget->show();
    // Paints happen at once only once the window is exposed.
    QApplication::processEvents();
    return widget;
}

double ViewSeconds(const ProgramWordTable& table, const QFont& font) {
    auto view = Shown<CEditStatic>();
    view->SetFont(&font);
    const auto start = std::chrono::steady_clock::now();
    view->SetProgram(&table);
    view->repaint();
    return Seconds(start);
}

double EditSeconds(const QString& text, const QFont& font) {
    auto edit = Shown<QPlainTextEdit>();
    edit->setFont(font);
    const auto start = std::chrono::steady_clock::now();
    edit->setPlainText(text);
    edit->viewport()->repaint();
    return Seconds(start);
}

void BM_ProgramViewAgainstPlainTextEdit(benchmark::State& state) {
    const std::wstring text = platform::utf8ToWide(interp_bench::ContourProgram(kBlocks));
    ProgramWordTable table;
    table.Tokenize(text.c_str());
    const QString plain = QString::fromStdWString(text);
    const QFont font = ScreenFont();
    // One untimed pass of each first (font caches, first allocations); then
    // the order alternates.
    ViewSeconds(table, font);
    EditSeconds(plain, font);
    double view = 0.0;
    double edit = 0.0;
    bool viewFirst = true;
    for (auto _ : state) {
        if (viewFirst) view += ViewSeconds(table, font);
        edit += EditSeconds(plain, font);
        if (!viewFirst) view += ViewSeconds(table, font);
        viewFirst = !viewFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["lines"] = table.LineCount();
    state.counters["view_s"] = view / n;
    state.counters["edit_s"] = edit / n;
    state.counters["ratio"] = edit > 0.0 ? view / edit : 0.0;
}
BENCHMARK(BM_ProgramViewAgainstPlainTextEdit)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
