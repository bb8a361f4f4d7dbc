/*
 * The screen setters store the last value per cell, lamp or button in public maps and fields, so a
 * test reads the end state there, while some of them also append a line to log. The getters answer
 * from the same fields, which a test fills beforehand. The two free functions at the end read the
 * fake controller's own text log, which is separate, so the order of a screen call against a
 * controller call cannot be told from these records.
 */
#pragma once
// A system window that records what the Welmarc machine keys and the
// notifications change on it: lamps, pictures, cells, the editor view and
// the lamp echo, one log line per call where the order matters.
#include "mdi/mdi_words.h"
#include "panel/operator_screen.h"

#include <controllor/con.h>
#include <fakecon_panel/fake_panel_controller.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace welmarc_test {

using namespace welmarc;

class RecordingOperatorScreen final : public OperatorScreen {
public:
    std::vector<std::string> log;
    std::set<Page> visible;
    std::map<int, bool> lamps;
    std::map<int, QString> panelCells;
    std::map<int, QString> statusCells;
    std::map<std::pair<int, int>, QString> largeCells, gridCells;
    std::map<int, std::pair<int, int>> bitmaps;
    QString modeText;
    bool editorRunMode = false;
    bool screenOn = false;
    int coolantCalls = 0;
    bool coolantFlowing = false;
    // Neither table is owned or read here: stored is what StoredProgram hands out, editorProgram
    // the pointer last passed to RestartEditorProgram.
    ProgramWordTable* stored = nullptr;
    ProgramWordTable* editorProgram = nullptr;
    // -1 until a restart sets 0 or SetEditorLine gives a line.
    int editorLine = -1;
    mdi::MdiWords mdiWords = mdi::InitialWords();
    std::vector<int> softKeys;

    // Compares whole lines, so an entry "panel 120" does not satisfy "panel 12".
    bool Logged(const std::string& line) const {
        for (const std::string& entry : log)
            if (entry == line) return true;
        return false;
    }
    // A lamp switched off stays in the map as false, hence the look at the values and not at the
    // size.
    bool AnyLampLit() const {
        for (const auto& [key, on] : lamps)
            if (on) return true;
        return false;
    }

    bool IsPageVisible(Page page) const override { return visible.count(page) != 0; }
    void SetKeyLamp(int keyId, bool on) override { lamps[keyId] = on; }
    void SetModeText(const QString& mode) override { modeText = mode; }
    void SetEditorRunMode(bool running) override { editorRunMode = running; }
    void RestartEditorProgram(ProgramWordTable* code) override {
        editorProgram = code;
        editorLine = 0;
        log.push_back("editor restart");
    }
    void SetEditorLine(int line) override { editorLine = line; }
    ProgramWordTable* StoredProgram() const override { return stored; }
    QString BuildMdiText() override { return mdi::BuildMdiText(mdiWords, 1); }
    void SetButtonBitmaps(int buttonId, int up, int down) override { bitmaps[buttonId] = {up, down}; }
    // Uses find because operator[] would add a cell and is not allowed in a const method; an
    // unwritten cell reads as a null QString.
    QString PanelCellText(int cellId) const override {
        const auto cell = panelCells.find(cellId);
        return cell == panelCells.end() ? QString() : cell->second;
    }
    void SetPanelCellText(int cellId, const QString& text) override {
        panelCells[cellId] = text;
        // The line carries the id alone: two writes to one cell leave two lines but only the later
        // text.
        log.push_back("panel " + std::to_string(cellId));
    }
    void SetStatusCellText(int cell, const QString& text) override { statusCells[cell] = text; }
    void SetLargeDisplayCell(int row, int column, const QString& text) override {
        largeCells[{row, column}] = text;
        log.push_back("large " + std::to_string(row) + "," + std::to_string(column));
    }
    void SetPositionGridCell(int row, int column, const QString& text) override {
        gridCells[{row, column}] = text;
        log.push_back("grid " + std::to_string(row) + "," + std::to_string(column));
    }
    void ShowScreenForPower(bool on) override {
        screenOn = on;
        log.push_back(on ? "screen on" : "screen off");
    }
    void SetCoolantFlowing(bool flowing) override {
        // Counted as well as stored, so a repeated call with the same value still shows.
        ++coolantCalls;
        coolantFlowing = flowing;
    }
    // to_string takes the code as an int, so code 5 logs "echo mode 5" and not a character.
    void EchoModeLamps(unsigned char code) override { log.push_back("echo mode " + std::to_string(code)); }
    void EchoStepLamps(unsigned char code) override { log.push_back("echo step " + std::to_string(code)); }
    void EchoToggleLamp(unsigned char code) override { log.push_back("echo toggle " + std::to_string(code)); }
    void EchoSpindleLamps(unsigned char state) override { log.push_back("echo spindle " + std::to_string(state)); }
    void PressSoftKey(int index) override { softKeys.push_back(index); }
};

// The fake controller's log as lines, from the last clear.
inline std::vector<std::string> ControllerCalls() {
    std::vector<std::string> lines;
    std::string text = fakeconLogText();
    std::string::size_type start = 0;
    // Cuts at each newline: "a\nb\n" gives "a" and "b". Text after the last newline is left out.
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Searches for a part of the text, unlike Logged: "x 1" is also found in "x 10".
inline bool Called(const std::string& call) { return std::string(fakeconLogText()).find(call) != std::string::npos; }

}  // namespace welmarc_test
