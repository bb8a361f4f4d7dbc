#pragma once
// The diagnosis and data in/out page (DIAGN IN/OUT): three menu levels of
// four screens each (alarm and diagnosis, service, data in/out). The alarm
// screen shows a fixed alarm and message table, the erase screen lists the
// stored programs and erases the one chosen by its row number, the file
// screen shows the stored programs in two columns with the directory
// summary; the other screens show only their menu and title. GUI thread only.
#include "grid/list_panel.h"
#include "grid/pos_panel.h"
#include "pages/tarvisk_page.h"

#include <QString>

class CPageDgn : public CTarviskPage {
public:
    // view = 4 x level + soft key - 1.
    static constexpr int kAlarmView = 0;
    static constexpr int kDataInputView = 8;
    static constexpr int kDataOutputView = 9;
    static constexpr int kEraseView = 10;
    static constexpr int kFileView = 11;
    static constexpr int kListRows = 10;

    // Paging requests of the file screen's lists.
    enum class FilePaging { Refresh, Back, Forward };

    CPageDgn();
    ~CPageDgn() override;

    bool Create(int templateId, QWidget* parent) override;
    void OnEnter() override;
    void Relayout(const RECT& keyInRect) override;
    // Erases the program of the typed row on the erase screen.
    void OnInput(CTarviskSys* owner) override;
    bool OnSoftKey(int key) override;
    void OnCursorKey(int key) override;

    // -1 before the first entry; survives leaving the page (as the view).
    int level = -1;
    // The first program the file screen shows.
    int listStart = 0;
    CPosPanel summaryPanel;  // 3 x 2
    CPosPanel leftHeader;    // 1 x 4
    CPosPanel rightHeader;   // 1 x 4
    // The erase screen uses the left list alone; the file screen both.
    CListPanel leftList;
    CListPanel rightList;
    CListPanel alarmTable;  // 3 x 2

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool English() const;
    // Summary panel, labels, key-in layout.
    void Refresh();
    void PlaceSummary();
    void PlaceAlarmTable();
    void ShowLabels();
    void ShowTitle();
    void WriteTableTexts();
    void PlaceLists();
    void FillEraseList();
    void FillFileLists(FilePaging paging);
    void EraseRow(int row);
    void ForgetErasedProgram(const QString& name);
    void RedrawKeyIn();

    CTarviskSys* system_ = nullptr;
};
