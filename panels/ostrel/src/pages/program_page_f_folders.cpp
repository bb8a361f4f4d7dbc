// The F page's folders and program files: the folder listing, folder.ini,
// entering and leaving folders, making, deleting and renaming, and opening
// programs from the current folder. Every name typed for these operations
// passes the folder policy before anything on disk is touched.
#include "pages/program_folder_policy.h"
#include "pages/program_messages.h"
#include "pages/program_names.h"
#include "pages/program_page_f.h"
#include "system/ostrel_system.h"

#include <controllor/con.h>
#include <platform/folder_util.h>

#include <vector>

using namespace ostrel::program;

namespace {

const wchar_t kSection[] = L"CURRENT";
const QString kProgramExtension = QStringLiteral(".cnc");

std::wstring Wide(const QString& text)
{
    return text.toStdWString();
}

}  // namespace

QString CPagePrgF::CurrentSystemPath() const
{
    return QString::fromWCharArray(conSysGetCurSysPath());
}

QString CPagePrgF::FolderInfo(const wchar_t* key) const
{
    // The value may be longer than any first guess: read until it fits.
    for (int capacity = 256; capacity <= (1 << 20); capacity *= 4) {
        std::vector<wchar_t> buffer(static_cast<std::size_t>(capacity), L'\0');
        const int copied = conSysReadFolderInfo(kSection, key, buffer.data(), capacity);
        // A result that fills the buffer to its last usable character may have been cut, so it is
        // read again with four times the room, from 256 up to 1048576. A value of 254 characters
        // is taken at the first size, one of 255 is not. A negative count reads as an empty
        // string.
        if (copied < capacity - 1)
            return QString::fromWCharArray(buffer.data(), std::max(copied, 0));
    }
    // A value that fits no size counts as empty, which ReadFolderInfo takes as the program root.
    return QString();
}

void CPagePrgF::ReadFolderInfo()
{
    // A folder.ini edited by hand must not lead the page out of the root.
    m_currentFolder = QString::fromStdWString(CheckedRelativeFolder(Wide(FolderInfo(L"Folder"))));
    // At the root there is nothing above, so a leftover UpperFolder entry is ignored. Otherwise
    // the return row could lead from the root into some other folder.
    m_upperFolder = m_currentFolder.isEmpty()
                        ? QString()
                        : QString::fromStdWString(CheckedRelativeFolder(Wide(FolderInfo(L"UpperFolder"))));
    // The controller has to learn the folder before the list is filled, because FillFolderList and
    // the path checks work from CurrentSystemPath, not from m_currentFolder.
    conSysSetCurFolder(Wide(m_currentFolder).c_str());
}

void CPagePrgF::SaveFolderInfo()
{
    // O0000 stands for no program shown. It is stored as an empty NC value, on which
    // OpenLastProgram opens nothing.
    const QString program = m_currentProgram == QStringLiteral("O0000") ? QString() : m_currentProgram;
    conSysWriteFolderInfo(kSection, L"Folder", Wide(m_currentFolder).c_str());
    conSysWriteFolderInfo(kSection, L"NC", Wide(program).c_str());
    conSysWriteFolderInfo(kSection, L"UpperFolder", Wide(m_upperFolder).c_str());
}

// Rebuilds m_entries and the list rows together, which keeps the rule the other methods index by:
// row 0 is the return row and row r shows m_entries[r - 1]. References into m_entries do not
// survive this call.
void CPagePrgF::FillFolderList()
{
    m_folderCount = 0;
    CFolderUtil::ListProgramFolder(Wide(CurrentSystemPath()), m_entries, m_folderCount);
    // O0000 is the MDI program's scratch file, not a program of the user's.
    std::erase_if(m_entries, [](const FolderEntry& entry) { return entry.isFolder == 0 && entry.number == 0; });
    m_folderList.DeleteAllItems();
    m_folderList.InsertItem(0, QString::fromLatin1(kReturnRowText));
    int row = 1;
    for (const FolderEntry& entry : m_entries) {
        m_folderList.InsertItem(row, QString::fromStdWString(entry.name));
        QString size = QStringLiteral("(FOLDER)");
        if (entry.isFolder == 0) {
            // The length call takes a pointer to a non-const int, so the number is copied out of
            // the const entry first.
            int number = entry.number;
            size = QString::asprintf("%d", conSysGetCncCharLength(&number)) + QStringLiteral("[KBYTE]");
        }
        m_folderList.SetItemText(row, 1, size);
        ++row;
    }
    // Each refill puts the selection back on the return row, so a caller that needs the selected
    // entry must read it before refilling.
    m_folderList.SetCurrentRow(0);
    m_folderList.SelectAndFocus(0);
    m_folderList.RedrawNow();
}

int CPagePrgF::SelectedRow() const
{
    const int row = m_folderList.GetCurrentRow();
    return row >= 0 && row < m_folderList.GetItemCount() ? row : 0;
}

QString CPagePrgF::SelectedEntryName() const
{
    const int row = SelectedRow();
    // Row 0 has no entry behind it, and row 1 maps to m_entries[0]. The size check also covers a
    // row beyond the entries.
    if (row <= 0 || static_cast<std::size_t>(row) > m_entries.size())
        return QString();
    return QString::fromStdWString(m_entries[static_cast<std::size_t>(row - 1)].name);
}

int CPagePrgF::FormatProgramName(const QString& text, QString* name)
{
    const int number = ProgramNumber(text);
    *name = ProgramName(number);
    return number;
}

std::size_t CPagePrgF::NextProgramEntry() const
{
    std::size_t current = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].isFolder == 0 && QString::fromStdWString(m_entries[i].name) == m_currentProgram) {
            current = i;
            break;
        }
    }
    // The wrap relies on folders standing before programs in m_entries, which makes m_folderCount
    // the index of the first program. With 2 folders and 3 programs, index 3 is followed by 4, and
    // the last index 4 by 2. With a single folder and no program the result is 1, already past the
    // end, so callers must check it.
    return current + 1 == m_entries.size() ? m_folderCount : current + 1;
}

void CPagePrgF::ShowNoSuchName(const QString& name)
{
    ShowProgramBox(L"APP_WARNING_NOEXIST", name);
}

// Moves one level up by cutting the last part off the upper folder. From \A\B\C with upper \A\B,
// the current folder becomes \A\B and the upper one \A; two more calls reach the empty string,
// which is the root. A further call there changes nothing, as both strings are empty.
void CPagePrgF::GoUp()
{
    m_currentFolder = m_upperFolder;
    const qsizetype cut = m_upperFolder.lastIndexOf(QLatin1Char('\\'));
    m_upperFolder = cut < 0 ? QString() : m_upperFolder.left(cut);
    conSysSetCurFolder(Wide(m_currentFolder).c_str());
}

void CPagePrgF::EnterFolderOrOpen()
{
    const QString keyIn = KeyInText();
    // Typed text wins over the selected row, so the selection counts only while the key-in line is
    // empty.
    const QString target = keyIn.isEmpty() ? SelectedEntryName() : keyIn;
    const int row = SelectedRow();
    // A selected folder is entered even when its name has the form of a program name. The same
    // name typed in is taken as a program.
    const bool folderRow = keyIn.isEmpty() && row > 0 && m_entries[static_cast<std::size_t>(row - 1)].isFolder != 0;
    if (!folderRow && IsValidProgramName(target)) {
        QString name;
        const int number = FormatProgramName(target, &name);
        if (OpenProgram(name, number, true))
            m_currentProgram = name;
        return;
    }
    const auto path = platform::pathInsideRoot(Wide(m_programRoot), Wide(CurrentSystemPath()), Wide(target));
    // Lying inside the root is not enough: the target must also exist as a folder, or the page
    // would move to a place it cannot list.
    if (!path || !CFolderUtil::IsFolder(path->wstring())) {
        ShowNoSuchName(target);
        return;
    }
    // The old folder has to be saved before the name is appended. Entering B from \A leaves upper
    // \A and current \A\B, the pair GoUp takes apart again.
    m_upperFolder = m_currentFolder;
    m_currentFolder += QLatin1Char('\\') + target;
    conSysSetCurFolder(Wide(m_currentFolder).c_str());
}

void CPagePrgF::OnInputKey()
{
    if (m_state.screen != kDirectoryScreen)
        return;
    // The return row goes up only with an empty key-in line; with text typed, the row selected
    // does not matter.
    if (SelectedRow() == 0 && KeyInText().isEmpty())
        GoUp();
    else
        EnterFolderOrOpen();
    // The refill comes after the move, since it lists the new folder and resets the selection that
    // EnterFolderOrOpen reads. It also runs when nothing was entered or opened.
    FillFolderList();
    ClearKeyInLine();
}

void CPagePrgF::MakeFolder()
{
    const QString name = KeyInText();
    // Nothing typed names the current folder itself, which exists.
    if (name.isEmpty())
        return;
    const QString folder = CurrentSystemPath();
    if (!platform::pathInsideRoot(Wide(m_programRoot), Wide(folder), Wide(name))) {
        ShowNoSuchName(name);
        return;
    }
    // When the folder cannot be made, the typed name stays in the key-in line and the list is left
    // as it is.
    if (!CFolderUtil::CreateFolderPath(Wide(folder + QLatin1Char('\\') + name)))
        return;
    ClearKeyInLine();
    FillFolderList();
}

void CPagePrgF::DeleteNamedEntry()
{
    const QString keyIn = KeyInText();
    if (keyIn.isEmpty()) {
        const int row = SelectedRow();
        if (row <= 0 || static_cast<std::size_t>(row) > m_entries.size())
            return;
        const FolderEntry& entry = m_entries[static_cast<std::size_t>(row - 1)];
        const QString name = QString::fromStdWString(entry.name);
        DeleteFileOrFolder(entry.isFolder != 0 ? name : name + kProgramExtension);
        return;
    }
    QString name = keyIn;
    // The list holds names in their four-digit form, so a typed number is brought to it before
    // comparing: number 12 looks for O0012. Other text is compared as typed, ignoring case.
    if (IsValidProgramName(keyIn))
        FormatProgramName(keyIn, &name);
    for (const FolderEntry& entry : m_entries) {
        const QString entryName = QString::fromStdWString(entry.name);
        if (entryName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The matching entry decides whether the extension is added. The loop must end here,
        // because the deletion refills m_entries while it is being walked.
        DeleteFileOrFolder(entry.isFolder != 0 ? entryName : entryName + kProgramExtension);
        return;
    }
    ShowNoSuchName(keyIn);
}

void CPagePrgF::RenameSelectedProgram()
{
    const QString keyIn = KeyInText();
    const QString from = SelectedEntryName();
    if (!IsValidProgramName(keyIn) || from.isEmpty())
        return;
    QString to;
    FormatProgramName(keyIn, &to);
    const QString folder = CurrentSystemPath();
    // Both ends of the rename must pass the folder policy, the old name as well as the typed one,
    // before the disk is touched.
    const auto source = platform::pathInsideRoot(Wide(m_programRoot), Wide(folder), Wide(from + kProgramExtension));
    const auto target = platform::pathInsideRoot(Wide(m_programRoot), Wide(folder), Wide(to + kProgramExtension));
    if (!source || !target)
        return;
    if (CFolderUtil::RenamePath(Wide(folder + QLatin1Char('\\') + from + kProgramExtension),
                                Wide(folder + QLatin1Char('\\') + to + kProgramExtension)))
        FillFolderList();
}

bool CPagePrgF::DeleteFileOrFolder(const QString& name)
{
    const QString folder = CurrentSystemPath();
    if (!platform::pathInsideRoot(Wide(m_programRoot), Wide(folder), Wide(name)))
        return false;
    const std::wstring path = Wide(folder + QLatin1Char('\\') + name);
    // This has to be asked before the deletion, as afterwards the path no longer exists and a
    // folder could not be told from a file.
    const bool isFolder = CFolderUtil::IsFolder(path);
    if (!CFolderUtil::DeletePath(path))
        return false;
    FillFolderList();
    ClearKeyInLine();
    if (isFolder || name.compare(m_currentProgram + kProgramExtension, Qt::CaseInsensitive) != 0)
        return true;
    // The program shown is gone: back to the folder screen without one.
    m_currentProgram = QStringLiteral("O0000");
    ShowProgramName(m_currentProgram);
    m_view.ResetCursor();
    // The view lets go of the deleted program's word table before it is repainted, and the soft
    // keys and view are updated only once the whole state has been reset.
    m_view.SetProgram(nullptr);
    m_view.repaint();
    m_state.oprt = false;
    m_state.screen = kDirectoryScreen;
    m_state.searchState = kNotArmed;
    m_state.checkPosition = kRelative;
    m_state.oprtPage = 0;
    m_programOpen = false;
    UpdateSoftKeys();
    UpdateView();
    return true;
}

void CPagePrgF::DeleteProgram(const QString& name)
{
    if (!IsValidProgramName(name))
        return;
    // A valid name in the key-in line replaces the one passed in, but the passed name must be
    // valid too or nothing is deleted.
    QString fileName = name;
    const QString keyIn = KeyInText();
    if (IsValidProgramName(keyIn))
        FormatProgramName(keyIn, &fileName);
    DeleteFileOrFolder(fileName + kProgramExtension);
}

bool CPagePrgF::ProgramExists(int* number)
{
    unsigned char inList = 0;
    if (conSysFindCNC2(number, &inList) == 0)
        return false;
    ClearKeyInLine();
    ShowProgramBox(L"APP_WARNING_EXIST", ProgramName(*number));
    return true;
}

bool CPagePrgF::CreateProgram(const QString& name)
{
    m_view.ResetCursor();
    conSysSetCurFolder(Wide(m_currentFolder).c_str());
    const std::wstring wide = Wide(name);
    int buffer = 0;
    ProgramWordTable* table = conSysCreatCode(wide.c_str(), &buffer);
    // On failure only the view's cursor has been reset; the screen, the soft keys and the typed
    // text stay as they were.
    if (table == nullptr)
        return false;
    m_view.SetProgram(table);
    if (m_check)
        m_check->ShowProgram(table);
    m_programOpen = true;
    m_state.screen = kProgramScreen;
    UpdateSoftKeys();
    ShowFolderGroup(false);
    ShowProgramGroup(true);
    conSysWriteFile(wide.c_str(), 0);
    ClearKeyInLine();
    ShowMessage(QString());
    m_view.repaint();
    ShowProgramName(name);
    return true;
}

void CPagePrgF::RegisterNewProgram()
{
    FillFolderList();
}

bool CPagePrgF::OpenProgram(const QString& name, int number, bool clearKeyIn)
{
    if (number == -1)
        return false;
    if (number == 0) {
        // The MDI program's scratch file opens in MDI mode only.
        ClearKeyInLine();
        ShowNoSuchName(name);
        return false;
    }
    // A null result means the program could not be opened. The page's program and folder.ini then
    // keep their earlier values, and only the key-in line is cleared.
    if (conSysDirectOpenNCForFormattedStr(nullptr, Wide(name).c_str(), 0) == nullptr) {
        ClearKeyInLine();
        return false;
    }
    // The name is the page's program before folder.ini records it.
    m_currentProgram = name;
    OnProgramOpened();
    if (clearKeyIn) {
        ClearKeyInLine();
        ShowProgramName(name);
    }
    SaveFolderInfo();
    return true;
}

void CPagePrgF::OpenLastProgram()
{
    // The stored folder must be set before the program is opened, because the name in NC has no
    // path and is looked for in the current folder.
    ReadFolderInfo();
    FillFolderList();
    const QString name = FolderInfo(L"NC");
    if (name.isEmpty() || name == QStringLiteral("O0000"))
        return;
    bool ok = false;
    // O0012 becomes 0012 and then 12. Text that is no number after the letter is dropped, and the
    // page starts on the folder list without a program.
    const int number = QString(name).remove(QLatin1Char('O')).toInt(&ok);
    if (ok && OpenProgram(name, number, true))
        m_currentProgram = name;
}

void CPagePrgF::OpenNextFolderProgram()
{
    if (m_entries.empty())
        return;
    const std::size_t next = NextProgramEntry();
    // Catches both results of NextProgramEntry that name no program: an index past the entries,
    // and a folder.
    if (next >= m_entries.size() || m_entries[next].isFolder != 0)
        return;
    m_currentNumber = m_entries[next].number;
    m_currentProgram = ProgramName(m_currentNumber);
    if (OpenProgramByName(m_currentProgram))
        ShowProgramName(m_currentProgram);
}

void CPagePrgF::SearchProgramNumber()
{
    if (IsRunning() || KeyInTooLong())
        return;
    const QString text = KeyInText();
    if (text.startsWith(QLatin1Char('O'))) {
        if (!CheckOFormat(text))
            return;
        QString name = m_currentProgram;
        int number = m_currentNumber;
        if (ParseInputProgramName(&name, &number)) {
            OpenNamedProgram(name, number);
            return;
        }
    }
    // Reached when the text does not begin with O or yields no program name. The next program then
    // comes from this folder's entries, where the base page asks the controller.
    OpenNextFolderProgram();
}

bool CPagePrgF::SearchProgramFromCursor()
{
    if (KeyInTooLong())
        return false;
    // Only a lone O differs from the base page, since it steps through this folder; a full program
    // name takes the base path and comes back to this class through OpenProgram.
    if (KeyInText() == QStringLiteral("O")) {
        OpenNextFolderProgram();
        return true;
    }
    return CPagePrg::SearchProgramFromCursor();
}
