#pragma once
// CPagePrgF: the PROGRAM page of the F variants. It keeps the D page's
// soft-key menus, program view, editing keys and searches, but its
// directory is a browser over the control's program folder on disk: folders
// are entered with INPUT, left through the return row, made and deleted;
// programs are made, deleted, given a new number and opened from the
// current folder. The current folder and program are kept in the
// controller's folder.ini ([CURRENT] Folder, UpperFolder, NC). Around the
// view it shows the fixed frame of the F screen: memory figures, device and
// path lines, a modal-code line and two value boxes.
//
// A name typed for a folder operation never leaves the program root (see
// program_folder_policy.h). GUI thread only.
#include "pages/program_page.h"

#include <panelframe/base_static.h>
#include <panelframe/cnc_list_ctrl.h>
#include <panelframe/coordinate_static.h>
#include <platform/folder_util.h>

#include <QLabel>

#include <array>
#include <vector>

class CPagePrgF : public CPagePrg {
public:
    static constexpr int kTemplateId = 137;
    static constexpr int kFolderListId = 1008, kDeviceLabelId = 1015, kPathLineId = 1018, kProgramLabelId = 1017,
                         kModalLineId = 1026, kModalBoxId = 1024, kFeedBoxId = 1025;
    // The memory frame: 1009 - 1011 captions, 1012 - 1014 figures.
    static constexpr std::array<int, 6> kMemoryTextIds{1009, 1010, 1011, 1012, 1013, 1014};
    static constexpr const char* kReturnRowText = "RETURN TO UPPER FOL (FOLDER)";

    CPagePrgF();
    ~CPagePrgF() override;

    // INPUT on the folder screen: the return row goes up a level; a program
    // name opens the program; a folder name enters the folder.
    void OnInputKey() override;
    void UpdateView() override;
    void UpdateSoftKeys() override;
    void SearchProgramNumber() override;
    void OpenLastProgram() override;
    void OnCharKey(wchar_t character) override;
    // The value of the digits after letter; -1 unless text begins with it.
    int ParseNumberedInput(const QString& text, QChar letter) override;
    void OnCursorUp() override;
    void OnCursorDown() override;
    void OnPageDown() override;
    void OnPageUp() override;
    void OnSoftKey1() override;
    void OnSoftKey2() override;
    void OnSoftKey3() override;
    void OnSoftKey4() override;
    void OnSoftKey5() override;
    void ApplyCheckPosition() override;
    bool SearchProgramFromCursor() override;
    bool CreateProgram(const QString& name) override;
    // Any program file of the name in the current folder, listed or not.
    bool OpenProgram(const QString& name, int number, bool clearKeyIn) override;
    void RegisterNewProgram() override;
    void DeleteProgram(const QString& name) override;
    bool ProgramExists(int* number) override;
    void OnPowerOff() override;
    void ShowMCode(int code) override;
    void ShowToolFeedSpeed(unsigned char tool, float feed, int speed, const QString& unit) override;
    void ShowOffsetNumber(short kind, short number) override;
    void ShowFeedUnit(const QString& unit) override;
    // The title strip's program cell and the program label.
    void ShowProgramName(const QString& name) override;

    // The current folder listed again: the return row, then the entries.
    void FillFolderList();
    void SaveFolderInfo();
    // The index of the program entry after the current program (wrapping
    // to the first program entry); may lie past the entries.
    std::size_t NextProgramEntry() const;
    // The folder list's selected row; 0 (the return row) when none.
    int SelectedRow() const;
    // The name of the selected row's entry; empty on the return row.
    QString SelectedEntryName() const;
    // A file (name with its extension) or a folder of the current folder
    // deleted; the page follows when it was the program shown.
    bool DeleteFileOrFolder(const QString& name);
    // "O%04d" of a valid program name into *name; its number.
    static int FormatProgramName(const QString& text, QString* name);
    // The folder list's selection moved.
    void OnFolderRowChanged();

    const QString& CurrentFolder() const { return m_currentFolder; }
    const QString& UpperFolder() const { return m_upperFolder; }
    const std::vector<FolderEntry>& Entries() const { return m_entries; }
    unsigned int FolderCount() const { return m_folderCount; }
    CCustomListCtrl& FolderList() { return m_folderList; }
    CBaseStatic& ProgramLabel() { return m_programLabel; }
    CBaseStatic& DeviceLabel() { return m_deviceLabel; }
    QLabel& PathLine() { return m_pathLine; }
    CWelmarcCoordinateStatic& ModalBox() { return m_modalBox; }
    CWelmarcCoordinateStatic& FeedBox() { return m_feedBox; }

protected:
    void OnInitDialog() override;

private:
    void PlaceFrame();
    void SetUpFolderList();
    void SetUpValueBoxes();
    void ReadFolderInfo();
    QString FolderInfo(const wchar_t* key) const;
    QString CurrentSystemPath() const;
    // The soft keys of the folder screen's operation menu.
    void MakeFolder();
    void DeleteNamedEntry();
    void RenameSelectedProgram();
    void EnterFolderOrOpen();
    void GoUp();
    // The O search's next program of the folder, opened by name.
    void OpenNextFolderProgram();
    void ShowFolderGroup(bool show);
    void ShowProgramGroup(bool show);
    void ShowStatusGroup(bool show);
    void PlaceViewBelowLabels();
    void RefreshMenu();
    void ShowNoSuchName(const QString& name);

    std::vector<FolderEntry> m_entries;
    unsigned int m_folderCount = 0;
    std::array<QLabel*, 6> m_memoryTexts{};  // children
    QLabel m_modalLine;
    CWelmarcCoordinateStatic m_modalBox;
    CWelmarcCoordinateStatic m_feedBox;
    CBaseStatic m_deviceLabel;
    QLabel m_pathLine;
    CBaseStatic m_programLabel;
    CCustomListCtrl m_folderList;
    // The control's program folder, where the current folder starts.
    QString m_programRoot;
};
