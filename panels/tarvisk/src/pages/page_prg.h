#pragma once
// CPagePrg: the program page (EDIT and MDI). Two levels: MDI, where the
// operator types a program into a scratch editor in MDI mode, and EDIT, with
// the views search (0), registration (1), editing (2) and the file list (4).
// It keeps the open program's name and writes every edit of that program
// back through the controller at once; the MDI text is never saved here. It
// fills the system window's soft-key bar, title bar and key-in lines. No
// timer, no thread: every call comes from the system window's key handlers
// on the GUI thread.
#include "editor/prg_edit.h"
#include "grid/list_panel.h"
#include "grid/pos_panel.h"
#include "pages/tarvisk_page.h"

#include <QString>

class CTarviskSys;

class CPagePrg : public CTarviskPage {
public:
    static constexpr int kMdiLevel = 0;
    static constexpr int kEditLevel = 1;
    static constexpr int kSearchView = 0;
    static constexpr int kRegistrationView = 1;
    static constexpr int kEditingView = 2;
    static constexpr int kFileListView = 4;
    // What the controller's program store holds at most.
    static constexpr int kMaxPrograms = 1000;
    static constexpr int kMaxCharacters = 25000;

    CPagePrg() = default;
    // Writes the program list back.
    ~CPagePrg() override;

    // The parent is the system window whose strips and key-in lines the page
    // fills.
    bool Create(int templateId, QWidget* parent) override;
    // Every press of the page key: back to the MDI level.
    void OnEnter() override;
    // Soft keys 0-6 from the left. For 2-4 true lets the system window mark
    // the key's bar item.
    bool OnSoftKey(int key) override;
    void OnCursorKey(int key) override;
    void OnInput(CTarviskSys* owner) override;
    void OnDelete() override;
    void OnCancelKey() override;
    // Typed characters and EOB, at the MDI level or in the editing view.
    void OnCharKey(wchar_t ch);
    void OnEob();
    // Lays the key-in lines out for the view over keyInRect (the system
    // window's key-in zone).
    void Relayout(const RECT& keyInRect) override;
    // Where the page takes typed characters itself.
    bool TakesTyping() const { return level == kMdiLevel || (level == kEditLevel && view == kEditingView); }

    CPrgEdit mdiEditor;
    CPrgEdit programEditor;
    // "O" and four digits of the program open for editing; empty for none.
    QString programName;
    bool largeDisplay = false;
    // -1 before the page was first entered.
    int level = -1;
    // The first program the file list shows.
    int listStart = 0;
    CPosPanel summaryPanel;
    CPosPanel leftHeader;
    CPosPanel rightHeader;
    CListPanel leftList;
    CListPanel rightList;

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // How the program lists are filled: every program in the right list, or
    // a page of two columns, refreshed, paged back or paged forward.
    enum class ListFill { All, Columns, ColumnsBack, ColumnsForward };

    void Refresh(bool refillLists = true);
    void WriteStrips();
    void WriteLabels();
    void PlaceLists();
    // Where the view shows the summary panel; made again when that moves.
    void PlaceSummary();
    void PlaceEditors();
    void RefillLists(ListFill fill);
    // The rows the file list's left column shows at once.
    int ColumnRows() const;
    void RedrawKeyIn();

    // INPUT in the search and registration views.
    void Search();
    void Register();
    // Soft key 3 at the EDIT level: the editing view with the last opened
    // program.
    void EnterEditing();
    // The program editor's text written to the open program's file.
    void Save();
    // An edit of the open program: only in EDIT mode with a program open.
    bool CanEditProgram() const;
    // A character, EOB, DEL or the cancel key: on the MDI editor in MDI
    // mode, or on the open program in the editing view, then saved.
    template <typename Edit>
    void ApplyEdit(Edit edit);
    // DEL (or the cancel key): in the active key-in line in the search,
    // registration and file-list views, else an edit.
    void OnDeleteKey(bool cancel);
    void NoteOpened(int number);

    CTarviskSys* system_ = nullptr;
    RECT summaryPlace_{};
};
