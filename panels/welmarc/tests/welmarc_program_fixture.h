#pragma once
// The Welmarc milling window over the real controller, started as a host
// starts it in a fresh user data folder (whose milling control lists O0001
// and O0002), with helpers for its program files and its file page.
#include "running_controller.h"
#include "welmarc_keypad_ids.h"

#include "metrics/welmarc_metrics.h"
#include "system/welmarc_ids.h"
#include "system/welmarc_system.h"

#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class WelmarcProgramFixture : public RunningController {
protected:
    using Path = std::filesystem::path;

    void SetUp() override
    {
        RunningController::SetUp();
        if (HasFatalFailure()) return;
        const wchar_t* names[] = {L"welmarc"};
        int count = 1;
        ASSERT_EQ(conCopySysData(names, &count), 1);
        PluginMetrics() = WelmarcMetrics::Defaults();
        window = std::make_unique<WelmarcSystem>(1);
        window->Create(welmarc::kSystemTemplate, nullptr);
        window->show();
        window->OnCommand(welmarc::kPowerOnButton);
        ASSERT_FALSE(ProgramFolder().empty());
    }
    void TearDown() override
    {
        window.reset();
        RunningController::TearDown();
    }

    // The milling control's program folder in the user data folder.
    static Path ProgramFolder()
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::getenv("XDG_DATA_HOME")))
            if (entry.is_directory() && entry.path().filename() == "ProgramFile" &&
                entry.path().parent_path().filename() == "21m")
                return entry.path();
        return {};
    }
    static Path ProgramFile(const char* name) { return ProgramFolder() / (std::string(name) + ".cnc"); }
    static std::string FileText(const Path& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A program file with text, listed.
    static void AddProgram(int number, const std::string& text)
    {
        char name[16];
        std::snprintf(name, sizeof name, "O%04d", number);
        std::ofstream(ProgramFile(name)) << text;
        conSysPushBackCncNum(&number);
    }
    static bool Listed(int number) { return conSysFindCNC(number) != 0; }
    // Word (line, word) of NC buffer 0.
    static QString Word(int line, int word)
    {
        int buffer = 0;
        const wchar_t* text = conBufferItemStr(&buffer, &line, &word);
        return text != nullptr ? QString::fromWCharArray(text) : QString();
    }

    CWINWelmarcDialog& Dialog() { return window->FilePage(); }
    CEditStatic& View() { return window->EditorPage().ProgramView(); }
    // The file page as the soft keys show it, its list read again.
    void ShowDialog()
    {
        Dialog().ProgramList().DeleteAllRows();
        Dialog().FillProgramList();
        window->ShowPage(welmarc::Page::ProgramFile, true);
    }
    void Key(int id) { window->OnCommand(id); }
    void Enter() { Key(welmarc_keys::kEnter); }
    // A program opened through the file page, the editor shown.
    void OpenInEditor(const char* name)
    {
        ShowDialog();
        Dialog().FileNameLine().SetText(QString::fromLatin1(name));
        Enter();
        ASSERT_TRUE(Dialog().isHidden()) << name;
        ASSERT_EQ(Dialog().ProgramName(), QString::fromLatin1(name));
    }
    QStringList Row(int row)
    {
        QStringList cells;
        for (int column = 0; column < 6; ++column) cells << Dialog().ProgramList().GetItemText(row, column);
        return cells;
    }
    std::vector<std::wstring> Boxes() const
    {
        std::vector<std::wstring> texts;
        for (const platform::MessageBoxRequest& box : boxes->requests()) texts.push_back(box.text);
        return texts;
    }

    std::unique_ptr<WelmarcSystem> window;
};
