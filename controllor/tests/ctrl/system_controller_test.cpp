/*
 * Checks how the language is chosen and texts are looked up, how operating modes are named, how
 * shipped files reach the user data folder, and how the engine mutex is found through a
 * handed-over address. Most tests write their files into a scratch program folder, start the
 * system controller and then work through its exports. The language code is set after the start,
 * because starting chooses one itself. The worker threads' text lookup and the mutex link are
 * separate from that controller and are filled by their own calls.
 */
#include "controller/language_choice.h"
#include "controller/language_text.h"
#include "controller/system_controller.h"
#include "ctrl_test_support.h"

#include <QSettings>
#include <QString>

#include <filesystem>
#include <string>
#include <thread>

namespace {

// Gives each test an English and a much shorter Chinese file. The Chinese one lacks most keys, so
// a lookup that fell back to English would be noticed.
class SystemControllerTest : public ScratchProgramFolder {
protected:
    void SetUp() override
    {
        // The base class must run first, since it prepares the folders that the language files are
        // written into.
        ScratchProgramFolder::SetUp();
        // A doubled backslash puts a backslash and an n into the file, while the single one ends
        // the line. The alarm count says 3 but only two texts follow, which leaves a listed alarm
        // without a text.
        WriteLanguage("enu.ini",
                      "[String]\nTWO_LINES=A\\nB\nFIRST=first text\nSECOND=second text\n"
                      "[Alarm]\nDLL_ALARM_COUNT=3\nDLL_ALARM_1=Emergency stop\nDLL_ALARM_2=Feed at zero\\n\n");
        WriteLanguage("chs.ini", "[String]\nFIRST=第一\n");
    }

    // The folder that the controller's copies go to, below the scratch data home; asking for it
    // does not create it.
    std::filesystem::path UserData() const { return dataHome.path() / "NCSimData"; }
};

}  // namespace

TEST(LanguageChoice, InstallerValueFirstThenTheLocale)
{
    // An installer value decides alone, even when empty: only 2052 gives Chinese here. The locale
    // counts only when there is no value, and then zh_CN, zh_TW, zh_HK and zh_SG give Chinese with
    // or without an encoding suffix, while zh_MO gives English.
    const struct {
        std::optional<std::wstring> installer;
        const char* locale;
        unsigned char expected;
    } cases[] = {
        {L"2052", "en_US.UTF-8", kLanguageChinese},
        {L"1033", "zh_CN.UTF-8", kLanguageEnglish},
        {L"", "zh_CN", kLanguageEnglish},
        {std::nullopt, "zh_CN", kLanguageChinese},
        {std::nullopt, "zh_TW.UTF-8", kLanguageChinese},
        {std::nullopt, "zh_HK", kLanguageChinese},
        {std::nullopt, "zh_SG.GB18030", kLanguageChinese},
        {std::nullopt, "zh_MO", kLanguageEnglish},
        {std::nullopt, "de_DE", kLanguageEnglish},
        {std::nullopt, "C", kLanguageEnglish},
        {std::nullopt, "", kLanguageEnglish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.installer ? " with an installer value" : ""));
        EXPECT_EQ(ChooseLanguage(c.installer, c.locale), c.expected);
    }
}

TEST_F(SystemControllerTest, TheInstallerSettingIsReadUnderTheKeyName)
{
    // Sends the user's settings to the scratch folder. It has to come before the first QSettings
    // object below, because the path affects only objects created afterwards.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString((dataHome.path() / "settings").string()));
    {
        // The inner block ends the object's life before anything is read; its destructor writes
        // the pending value to the file.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("NCSim"),
                           QStringLiteral("Uninstall"));
        // The reader looks under the product's key name for exactly this entry name, so the
        // spelling has to stay the same on both sides.
        settings.setValue(QStringLiteral("NCSimMill/IntallLanguage"), QStringLiteral("2052"));
    }
    EXPECT_EQ(ReadInstallerLanguage(L"NCSimMill"), std::optional<std::wstring>(L"2052"));
    // An unknown or an empty key name gives no value at all, which is different from an empty
    // value: only the former lets the locale decide.
    EXPECT_EQ(ReadInstallerLanguage(L"OtherProduct"), std::nullopt);
    EXPECT_EQ(ReadInstallerLanguage(L""), std::nullopt);

    // The configuration names the key, and it must be written before the start, when the
    // controller chooses the language.
    WriteConfig("[MACHINE]\nkeyname=NCSimMill\n");
    StartSystemController();
    EXPECT_EQ(*conSysGetLanguageCode(), kLanguageChinese);
    EXPECT_EQ(conSysGetLanguage(L"NCSimMill"), kLanguageChinese);
}

TEST_F(SystemControllerTest, TextsTurnBackslashNIntoLinesAndEachExportHasOneBuffer)
{
    StartSystemController();
    *conSysGetLanguageCode() = kLanguageEnglish;
    EXPECT_EQ(std::wstring(conSysLoadLanString(L"TWO_LINES")), L"A\nB");
    // The pointers are kept on purpose, not copied, to show which later call changes what they
    // point at.
    const wchar_t* first = conSysLoadLanString(L"FIRST");
    // The second export writes to a buffer of its own, so both texts can be used side by side.
    const wchar_t* other = conSysLoadLanString2(L"SECOND");
    EXPECT_EQ(std::wstring(first), L"first text");
    EXPECT_EQ(std::wstring(other), L"second text");
    // Calling the first export again reuses its buffer. A caller that needs the older text must
    // copy it before the next call.
    const wchar_t* again = conSysLoadLanString(L"SECOND");
    EXPECT_EQ(std::wstring(first), L"second text");  // the first buffer, overwritten
    EXPECT_EQ(std::wstring(again), L"second text");
    EXPECT_EQ(std::wstring(conSysLoadLanString(L"NO_SUCH_KEY")), L"");
    *conSysGetLanguageCode() = kLanguageChinese;
    // Keys match whatever their case, and the changed language code takes effect at the next
    // lookup without a restart.
    EXPECT_EQ(std::wstring(conSysLoadLanString(L"first")), L"第一");
    // This key exists only in the English file; the answer is empty and does not fall back to the
    // other language.
    EXPECT_EQ(std::wstring(conSysLoadLanString(L"SECOND")), L"");
}

TEST_F(SystemControllerTest, ALongTextIsCutTo511Characters)
{
    // Replaces the English file from SetUp with a single text of 600 characters, of which the last
    // 89 are dropped.
    WriteLanguage("enu.ini", "[String]\nLONG=" + std::string(600, 'y') + "\n");
    StartSystemController();
    *conSysGetLanguageCode() = kLanguageEnglish;
    EXPECT_EQ(std::wstring(conSysLoadLanString(L"LONG")), std::wstring(511, L'y'));
    // Both exports have the same limit.
    EXPECT_EQ(std::wstring(conSysLoadLanString2(L"LONG")).size(), 511u);
}

TEST_F(SystemControllerTest, AlarmTextsKeepTheirEscapesAndAnIndexOutsideGivesEmpty)
{
    StartSystemController();
    *conSysGetLanguageCode() = kLanguageEnglish;
    CSystemController& system = *conSysGetSysController();
    // The answer is the number of alarms listed, not of the texts found: three, though the file
    // has only two.
    EXPECT_EQ(system.LoadAlarmTexts(), 3);
    // Indexes start at 0 and the keys at 1, so index 0 reads DLL_ALARM_1.
    EXPECT_EQ(std::wstring(system.GetAlarmText(0)), L"Emergency stop");
    // Unlike the exports for ordinary texts, alarm texts keep the backslash and the n as two
    // characters.
    EXPECT_EQ(std::wstring(system.GetAlarmText(1)), L"Feed at zero\\n");
    EXPECT_EQ(std::wstring(system.GetAlarmText(2)), L"");  // listed, no text
    EXPECT_EQ(std::wstring(system.GetAlarmText(3)), L"");
    EXPECT_EQ(std::wstring(system.GetAlarmText(-1)), L"");
}

TEST_F(SystemControllerTest, AnAlarmCountFarBeyondTheFileListsNoMoreThanTheFileHolds)
{
    // The larger value is the highest a 32-bit signed integer holds, so adding to it or reserving
    // room for it would fail at once.
    for (const char* count : {"100000", "2147483647"}) {
        SCOPED_TRACE(count);
        // The section has five lines: the count and four alarm entries. One entry is in lower
        // case, one has a leading zero, and one has a number far beyond the list.
        WriteLanguage("enu.ini", std::string("[Alarm]\nDLL_ALARM_COUNT=") + count +
                                     "\nDLL_ALARM_1=Emergency stop\ndll_alarm_3=Door open\n"
                                     "DLL_ALARM_03=not the third\nDLL_ALARM_2000000000=far away\n");
        StartSystemController();
        *conSysGetLanguageCode() = kLanguageEnglish;
        CSystemController& system = *conSysGetSysController();
        EXPECT_EQ(system.LoadAlarmTexts(), 5);  // no more texts than the section has lines
        EXPECT_EQ(std::wstring(system.GetAlarmText(0)), L"Emergency stop");
        EXPECT_EQ(std::wstring(system.GetAlarmText(1)), L"");
        // The lower-case key is found for index 2, while DLL_ALARM_03 is not taken for alarm 3.
        EXPECT_EQ(std::wstring(system.GetAlarmText(2)), L"Door open");
        EXPECT_EQ(std::wstring(system.GetAlarmText(4)), L"");
        // Ends this round's controller so that the next round starts a new one on the rewritten
        // file.
        conSysUninitializeSysController();
    }
}

TEST_F(SystemControllerTest, ModeNames)
{
    StartSystemController();
    // A fresh controller starts in JOG, which is mode 6 in the list below.
    EXPECT_EQ(std::wstring(conSysGetModeString()), L"JOG");
    // The position of a name is its mode number, so the order must not change.
    const wchar_t* names[] = {L"EDIT", L"MDI", L"MEM", L"DNC", L"INC", L"REF", L"JOG", L"WHEEL"};
    for (int mode = 0; mode < 8; ++mode) {
        conSysModeSelect(mode);
        EXPECT_EQ(std::wstring(conSysGetModeString()), names[mode]);
        EXPECT_EQ(conSysModeCmp(mode), 1);
        // The comparison is tried with the next number as well, so an export that always answered
        // 1 would fail.
        EXPECT_EQ(conSysModeCmp(mode + 1), 0);
    }
    // Just past either end of the list the mode is accepted, but its name is empty.
    conSysModeSelect(8);
    EXPECT_EQ(std::wstring(conSysGetModeString()), L"");
    conSysModeSelect(-1);
    EXPECT_EQ(std::wstring(conSysGetModeString()), L"");
    EXPECT_EQ(conSysGetTools(), 0);
}

TEST_F(SystemControllerTest, TheCopyKeepsTheUsersFilesAndAddsWhatIsMissing)
{
    // One file lies in a subfolder and one directly in mf, so the copy has to go down into
    // folders.
    program.write("ostrel/mf/ProgramFile/O0001.cnc", "O0001\nG0 X0\nM30\n");
    program.write("ostrel/mf/dir.txt", "1 0\n");
    StartSystemController();
    const wchar_t* names[] = {L"ostrel"};
    int count = 1;
    ASSERT_EQ(conCopySysData(names, &count), 1);
    const auto mill = UserData() / "SystemData" / "mill" / "ostrel" / "mf";
    EXPECT_EQ(testing_support::TempDir::read(mill / "ProgramFile" / "O0001.cnc"), "O0001\nG0 X0\nM30\n");

    // The user edits one program and deletes the list; a new program ships.
    dataHome.write("NCSimData/SystemData/mill/ostrel/mf/ProgramFile/O0001.cnc", "O0001\n(mine)\nM30\n");
    std::filesystem::remove(mill / "dir.txt");
    program.write("ostrel/mf/ProgramFile/O0002.cnc", "O0002\nM30\n");
    // The decision is made for each file on its own; a system folder that already exists is not
    // skipped as a whole.
    ASSERT_EQ(conCopySysData(names, &count), 1);
    EXPECT_EQ(testing_support::TempDir::read(mill / "ProgramFile" / "O0001.cnc"), "O0001\n(mine)\nM30\n");
    EXPECT_EQ(testing_support::TempDir::read(mill / "dir.txt"), "1 0\n");
    EXPECT_EQ(testing_support::TempDir::read(mill / "ProgramFile" / "O0002.cnc"), "O0002\nM30\n");
}

TEST_F(SystemControllerTest, TheDataFolderFollowsTheMachineTypeAndAMissingSystemFails)
{
    program.write("welmarc/21t/variables.txt", "#100=0\n");
    StartSystemController();
    // Machine type 0 sends the copies to the turn folder, where the test before this one found
    // them under mill.
    Config().machine.machineType = 0;
    const wchar_t* names[] = {L"welmarc", L"nosuchcontrol"};
    int count = 2;
    // One missing system makes the whole answer 0, yet the one before it in the list is still
    // copied, as the next check shows.
    EXPECT_EQ(conCopySysData(names, &count), 0);
    EXPECT_TRUE(std::filesystem::exists(UserData() / "SystemData" / "turn" / "welmarc" / "21t" / "variables.txt"));
    // Returned paths join their parts with backslashes, while the test looks for the files through
    // filesystem paths.
    EXPECT_EQ(conSysGetSysController()->DataFolder(),
              dataHome.path().wstring() + L"\\NCSimData\\SystemData\\turn");
    // Without a current control system the program folder still ends in ProgramFile.
    const std::wstring path = conSysGetCurSysPath();
    // Twelve is the length of the ending: one backslash and the eleven letters of ProgramFile.
    EXPECT_EQ(path.substr(path.size() - 12), L"\\ProgramFile");
    // The folder is appended below ProgramFile, and the path before it stays the same.
    conSysGetSysController()->SetCurFolder(L"parts");
    EXPECT_EQ(std::wstring(conSysGetCurSysPath()), path + L"\\parts");
}

TEST_F(SystemControllerTest, AFileIsCopiedFromTheProgramFolderOnlyOnce)
{
    program.write("ToolList.ini", "[TOOL]\ncount=1\n");
    StartSystemController();
    std::wstring out;
    // The call returns success and also gives the full path of the user's copy.
    ASSERT_TRUE(conSysGetSysController()->CopyFromProgramFolderOnce(L"ToolList.ini", out));
    EXPECT_EQ(out, dataHome.path().wstring() + L"\\NCSimData\\ToolList.ini");
    EXPECT_EQ(testing_support::TempDir::read(UserData() / "ToolList.ini"), "[TOOL]\ncount=1\n");
    // The user's copy now differs from the shipped file, so a second copy over it would bring back
    // a count of 1.
    dataHome.write("NCSimData/ToolList.ini", "[TOOL]\ncount=5\n");
    // Success means that the user has the file, not that it was copied: the second call succeeds
    // and leaves the content alone.
    ASSERT_TRUE(conSysGetSysController()->CopyFromProgramFolderOnce(L"ToolList.ini", out));
    EXPECT_EQ(testing_support::TempDir::read(UserData() / "ToolList.ini"), "[TOOL]\ncount=5\n");

    std::wstring pocketFile;
    // Only builds the path, which works for a file that does not exist; the name brings its own
    // leading backslash.
    ASSERT_TRUE(GetUserDataPath(pocketFile, L"\\pockets.tls"));
    EXPECT_EQ(pocketFile, dataHome.path().wstring() + L"\\NCSimData\\pockets.tls");
}

TEST_F(SystemControllerTest, ProgramFolderAndHelpPageOfTheLanguage)
{
    StartSystemController();
    EXPECT_EQ(std::wstring(conSysGetProgPath()), program.path().wstring());
    CSystemController& system = *conSysGetSysController();
    *conSysGetLanguageCode() = kLanguageEnglish;
    // The page name follows the current language code at each call, so switching the code is
    // enough.
    EXPECT_EQ(system.HelpFile(), program.path().wstring() + L"\\UserManual_en.html");
    *conSysGetLanguageCode() = kLanguageChinese;
    EXPECT_EQ(system.HelpFile(), program.path().wstring() + L"\\UserManual_ch.html");
    EXPECT_EQ(conSysOpenHelp(), 2);  // no page in the scratch folder
}

TEST_F(SystemControllerTest, TheWorkerThreadsLookupFollowsTheHandedOverLanguage)
{
    EXPECT_EQ(LoadLanString(L"FIRST"), L"");  // nothing handed over yet
    // No system controller is started here: this lookup needs only the language and the program
    // folder it is handed.
    InitLanguageText(kLanguageEnglish, program.path().wstring());
    EXPECT_EQ(LoadLanString(L"TWO_LINES"), L"A\nB");
    std::wstring fromThread;
    // Joining before the comparison makes sure the thread has finished writing the string and
    // shows that the lookup is not tied to the thread that handed the language over.
    std::thread([&] { fromThread = LoadLanString(L"FIRST"); }).join();
    EXPECT_EQ(fromThread, L"first text");
    // A second hand-over replaces the first, and the next lookup already reads the Chinese file.
    InitLanguageText(kLanguageChinese, program.path().wstring());
    EXPECT_EQ(LoadLanString(L"FIRST"), L"第一");
    // The lookup outlives the test, so it is pointed away from the scratch folder at the end.
    InitLanguageText(kLanguageEnglish, L"");
}

TEST_F(SystemControllerTest, TheEngineMutexIsReadThroughTheHandedOverAddress)
{
    // Nothing has been handed over yet, so the link answers null.
    EXPECT_EQ(HostLinks().EngineMutex(), nullptr);
    EngineMutexHandle handle = nullptr;
    // The address of the handle is passed, not the mutex, which allows the host to link first and
    // create the mutex later.
    conSetMutex(&handle);
    EXPECT_EQ(HostLinks().EngineMutex(), nullptr);
    platform::RecursiveMutex mutex;
    handle = &mutex;  // created after the address was handed over
    // The link reads the handle anew on each call; had it kept the value from the hand-over, it
    // would still answer null.
    EXPECT_EQ(HostLinks().EngineMutex(), &mutex);
}
