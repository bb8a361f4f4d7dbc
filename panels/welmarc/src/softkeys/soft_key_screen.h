#pragma once
// What the Welmarc soft keys need from the system window: the soft-key bar,
// the pop-up list windows, the pages and strips they show or hide, the input
// line and the mode lamps. The soft keys decide what happens; the window
// only carries it out on its widgets.
#include "softkeys/popup_lists.h"
#include "softkeys/screen_pages.h"

#include <QString>

class ProgramWordTable;

namespace welmarc {

class SoftKeyScreen {
public:
    // The bar's ten cells laid out, button-face background, text colour 0.
    virtual void InitSoftKeyBar() = 0;
    // One cell's caption (four lines), drawn grey or pressed; redrawn at once.
    virtual void SetSoftKey(int index, const QString& caption, bool grey, bool pressed) = 0;

    // Empties the list's window, places it (PlaceList), adds the items, lays
    // them out, selects the first and draws it; creates the window when it
    // does not exist.
    virtual void ShowList(const PopupListLayout& list) = 0;
    // Empties, redraws and destroys the list window (nothing when absent).
    virtual void DestroyList(MenuWindow window) = 0;

    virtual bool IsPageVisible(Page page) const = 0;
    virtual void ShowPage(Page page, bool show) = 0;
    virtual void RedrawPage(Page page) = 0;
    // The tool and offset page shown with its offset list (true) or its
    // tool list (false).
    virtual void ShowToolPage(bool offsetList) = 0;
    // Whether the editor page's program view is visible.
    virtual bool IsEditorViewVisible() const = 0;
    virtual void SetEditorRunMode(bool running) = 0;
    // Loads the table into the editor's program view and redraws it.
    virtual void LoadEditorProgram(ProgramWordTable* code) = 0;
    // The word at the editor's cursor becomes the input line's text.
    virtual void ReplaceEditorWord() = 0;
    // The window's reload of the program text from the controller.
    virtual void ReloadProgramText() = 0;
    virtual void ClearMdiWords() = 0;

    virtual void SetFilePageTitle(const QString& title) = 0;
    virtual QString FilePageProgramName() const = 0;
    virtual void SetLargeCoordinateTitle(const QString& title) = 0;
    // The mode shown in the title strip ("自动", "编辑", "MDI").
    virtual void SetModeText(const QString& mode) = 0;
    // Lights or darkens a key's lamp and redraws the key.
    virtual void SetKeyLamp(int keyId, bool on) = 0;
    // Input line text emptied, caret 0, redrawn.
    virtual void ClearInputLine() = 0;

    // 1 milling, 0 turning.
    virtual int MachineType() const = 0;

protected:
    ~SoftKeyScreen() = default;
};

}  // namespace welmarc
