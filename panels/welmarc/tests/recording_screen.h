/*
 * RecordingScreen and RecordingController each write to a log of their own, so order holds within
 * one log but not between the two. Pages, lists, lamps and typed text are kept as state that a
 * test checks, and some of it is read back by the getters. Answers such as the focus, the running
 * program or the feed hold are public fields that a test sets before it presses a key.
 * NotifierScope works beside them: it collects the messages raised between its construction and
 * its destruction.
 */
#pragma once
// A system window and a controller that record what the Welmarc soft keys
// and keypad ask of them, one log line per call, and keep the little state
// the keys read back (visible pages, lamps, the input line's text).
#include "keypad/keypad_targets.h"
#include "softkeys/welmarc_controller.h"

#include <platform/notifier.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace welmarc_test {

using namespace welmarc;

// These names are the words of the log lines, so the tests' expected strings depend on them. The
// switch has no default, which lets a compiler that checks enum switches report a page left out;
// "?" covers a value outside the enum.
inline const char* Name(Page page) {
    switch (page) {
    case Page::WorkCoordinate: return "work";
    case Page::PositionRight: return "right";
    case Page::LargeCoordinate: return "large";
    case Page::Position: return "position";
    case Page::Mdi: return "mdi";
    case Page::ToolOffset: return "tool";
    case Page::Editor: return "editor";
    case Page::ProgramFile: return "file";
    }
    return "?";
}

// "files" and "edit" differ from the page names "file" and "editor", which keeps list lines and
// page lines apart in the log.
inline const char* Name(MenuWindow window) {
    switch (window) {
    case MenuWindow::Display: return "display";
    case MenuWindow::ProgramChoice: return "choice";
    case MenuWindow::FileManagement: return "files";
    case MenuWindow::EditProgram: return "edit";
    }
    return "?";
}

inline const char* Name(Cursor cursor) {
    switch (cursor) {
    case Cursor::Up: return "up";
    case Cursor::Down: return "down";
    case Cursor::Left: return "left";
    case Cursor::Right: return "right";
    }
    return "?";
}

// The handle is the id itself cast to a pointer type, with no window behind it. It is good only
// for ControlIdOf, which casts it back: 560 goes in and 560 comes out.
inline HWND WindowOf(int controlId) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(controlId)); }

class RecordingScreen final : public KeypadTargets {
public:
    std::vector<std::string> log;
    std::set<Page> visible;
    // Holds an entry from ShowList until DestroyList for the same window; showing a window again
    // replaces its entry.
    std::map<MenuWindow, PopupList> lists;
    std::map<int, bool> lamps;
    std::string input;
    std::string fileName;
    std::string search;
    QString filePageTitle, largeTitle, modeText;
    QString filePageProgram = QStringLiteral("O0012");
    int machineType = 1;
    int filePageFocus = 0;
    // The answer FilePageEnter gives; the call is logged in either case.
    bool filePageEnterOpens = true;
    bool editorViewShown = true;
    bool editorRunMode = false;
    bool toolCaretStarted = true;
    ProgramWordTable* loadedProgram = nullptr;

    void Log(std::string line) { log.push_back(std::move(line)); }
    // Needs the whole line to match, not a part of it.
    bool Logged(const std::string& line) const {
        for (const std::string& entry : log)
            if (entry == line) return true;
        return false;
    }

    // SoftKeyScreen
    void InitSoftKeyBar() override { Log("init bar"); }
    // Leaves no trace at all, so captions and key states cannot be checked through this screen.
    void SetSoftKey(int, const QString&, bool, bool) override {}
    void ShowList(const PopupListLayout& list) override {
        lists[list.window] = list.list;
        // Logs the first row's command id to tell lists apart, for example "list display 10007".
        // The layout must hold at least one item, because front() on an empty container is
        // undefined.
        Log(std::string("list ") + Name(list.window) + " " + std::to_string(list.items.front().commandId));
    }
    void DestroyList(MenuWindow window) override {
        // Erasing a window that has no entry does nothing, but the line below is logged all the
        // same.
        lists.erase(window);
        Log(std::string("destroy ") + Name(window));
    }
    bool IsPageVisible(Page page) const override { return visible.count(page) != 0; }
    // Changes the set without a log line, so tests check the result and not the order. Pages are
    // not counted: two shows followed by one hide leave the page hidden.
    void ShowPage(Page page, bool show) override {
        if (show)
            visible.insert(page);
        else
            visible.erase(page);
    }
    void RedrawPage(Page page) override { Log(std::string("redraw ") + Name(page)); }
    void ShowToolPage(bool offsetList) override {
        // Shows the page as ShowPage would, but also logs which of the two lists was asked for.
        visible.insert(Page::ToolOffset);
        Log(offsetList ? "tool page offsets" : "tool page tools");
    }
    // Needs both the page and the flag; since the flag starts true, showing the editor page is
    // enough unless a test clears it.
    bool IsEditorViewVisible() const override { return IsPageVisible(Page::Editor) && editorViewShown; }
    void SetEditorRunMode(bool running) override { editorRunMode = running; }
    void LoadEditorProgram(ProgramWordTable* code) override { loadedProgram = code; }
    void ReplaceEditorWord() override { Log("replace word"); }
    void ReloadProgramText() override { Log("reload program"); }
    void ClearMdiWords() override { Log("clear mdi"); }
    void SetFilePageTitle(const QString& title) override { filePageTitle = title; }
    QString FilePageProgramName() const override { return filePageProgram; }
    void SetLargeCoordinateTitle(const QString& title) override { largeTitle = title; }
    void SetModeText(const QString& mode) override { modeText = mode; }
    void SetKeyLamp(int keyId, bool on) override { lamps[keyId] = on; }
    void ClearInputLine() override {
        // Empties the text and logs as well, so a cleared line can be told from one that never had
        // text.
        input.clear();
        Log("clear input");
    }
    int MachineType() const override { return machineType; }

    // KeypadTargets
    int FilePageFocus() const override { return filePageFocus; }
    void FilePageNextFocus() override { Log("file next focus"); }
    void FilePageCursor(Cursor cursor) override { Log(std::string("file ") + Name(cursor)); }
    bool FilePageEnter() override {
        Log("file enter");
        return filePageEnterOpens;
    }
    void FilePageBackspace() override { Log("file backspace"); }
    // The conditional picks the string to append to. The cast to char keeps plain ASCII only, so
    // tests should type nothing else.
    void FileLineInsert(FileLine line, wchar_t character) override {
        (line == FileLine::Name ? fileName : search).push_back(static_cast<char>(character));
    }
    // Deletion is only logged: fileName and search keep the characters inserted before.
    void FileLineDelete(FileLine line) override { Log(line == FileLine::Name ? "name delete" : "search delete"); }
    // Typed characters collect here without a log line; the backspace and delete calls below log
    // but do not shorten the text.
    void InputInsertChar(wchar_t character) override { input.push_back(static_cast<char>(character)); }
    void InputBackspace() override { Log("input backspace"); }
    void InputDeleteChar() override { Log("input delete"); }
    bool InputCaretMove(Cursor cursor) override {
        Log(std::string("input caret ") + Name(cursor));
        // Claims a move every time, so the caller never meets an end of the line.
        return true;
    }
    void EditorInsertWord() override { Log("editor insert"); }
    void EditorCursorUpDown(Cursor cursor) override { Log(std::string("editor ") + Name(cursor)); }
    void EditorDeleteWord() override { Log("editor delete"); }
    void EditorViewCaret(Cursor cursor) override { Log(std::string("view caret ") + Name(cursor)); }
    void EditorViewPage(bool down) override { Log(down ? "view page down" : "view page up"); }
    bool EditorRunMode() const override { return editorRunMode; }
    void MenuSelect(MenuWindow window, Cursor cursor) override {
        Log(std::string("menu ") + Name(window) + " " + Name(cursor));
    }
    bool ToolPageCaretStarted() const override { return toolCaretStarted; }
    void ToolListMove(Cursor cursor) override { Log(std::string("tool list ") + Name(cursor)); }
    void ToolPage(bool down) override { Log(down ? "tool page down" : "tool page up"); }
    void ToolPageEnter() override { Log("tool enter"); }
    void WorkCoordinateEnter() override { Log("work enter"); }
    void WorkCoordinatePage(bool down) override { Log(down ? "work page down" : "work page up"); }
    void ApplyWorkZeroInput() override { Log("apply work zero"); }
    void MdiEnter() override { Log("mdi enter"); }
    int ControlIdOf(HWND window) const override {
        // The reverse of WindowOf, valid only for handles made that way.
        return static_cast<int>(reinterpret_cast<std::intptr_t>(window));
    }
    // Returns 0, meaning not handled; the log line shows that a message was passed on to the base
    // dialog.
    BOOL BaseDialogPreTranslate(const platform::MSG&) override {
        Log("base");
        return 0;
    }
};

class RecordingController final : public WelmarcController {
public:
    std::vector<std::string> log;
    bool autoRun = false;
    bool feedHold = false;
    // The answer of HasController; a test clears it to play the case without a controller.
    bool controller = true;
    // Stands for the controller's table; never read.
    ProgramWordTable* code = reinterpret_cast<ProgramWordTable*>(&codeStandIn);

    void SysModeSelect(int mode) override { log.push_back("mode " + std::to_string(mode)); }
    bool IsAutoRun() override { return autoRun; }
    bool IsFeedHold() override { return feedHold; }
    ProgramWordTable* ProgramCode() override { return code; }
    void SetPosDisplayMode(int mode) override { log.push_back("position display " + std::to_string(mode)); }
    bool HasController() override { return controller; }
    void TravelAxis(int axis, int direction) override {
        log.push_back("travel " + std::to_string(axis) + " " + std::to_string(direction));
    }
    void StopTravelAxis() override { log.push_back("stop travel"); }

private:
    // Exists for its address alone, which gives code a non-null value to compare with. Being
    // static, it gives every controller object the same one.
    static inline int codeStandIn = 0;
};

// Installs a recording notifier for a test's life.
class NotifierScope {
public:
    // Relies on recorder being declared before m_previous: members are built in declaration order,
    // so the recorder exists when it is installed here.
    NotifierScope() : m_previous(platform::installNotifier(recorder)) {}
    // Puts back whatever was installed before, so nested scopes must end in reverse order.
    ~NotifierScope() { platform::installNotifier(m_previous); }
    // A copy would restore the earlier notifier a second time when it dies.
    NotifierScope(const NotifierScope&) = delete;
    NotifierScope& operator=(const NotifierScope&) = delete;

    // Copies the texts out in the order in which the recorder lists its requests.
    std::vector<std::wstring> Texts() const {
        std::vector<std::wstring> texts;
        for (const auto& request : recorder->requests()) texts.push_back(request.text);
        return texts;
    }

    // Must stay above m_previous, whose initialiser installs it.
    std::shared_ptr<platform::RecordingNotifier> recorder = std::make_shared<platform::RecordingNotifier>();

private:
    std::shared_ptr<platform::Notifier> m_previous;
};

}  // namespace welmarc_test
