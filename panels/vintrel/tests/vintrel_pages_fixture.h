#pragma once
// The Vintrel window over the fake controller, powered on, for the tests of
// its pages: typing into the key-in line, the fake's log by function, and
// programs put into the controller's list.
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <fakecon_panel/fake_panel_controller.h>

#include <controllor/con.h>
#include <platform/notifier.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

class VintrelPages : public testing::Test {
protected:
    static constexpr int kEdit = 0;
    static constexpr int kMdi = 1;
    static constexpr int kMem = 2;
    static constexpr int kJog = 6;

    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        previousNotifier = platform::installNotifier(boxes);
        fakeconReset();
    }
    void TearDown() override
    {
        window.reset();
        platform::installNotifier(previousNotifier);
    }

    // The window with programs 1..count listed (their files hold "O<n>" and
    // two numbered lines), powered on with the last one open.
    CVintrelSYS& Start(int count = 0, int lastOpened = 1)
    {
        for (int number = 1; number <= count; ++number) AddProgram(number);
        conSysSetLastOpenedCNC(lastOpened);
        window = std::make_unique<CVintrelSYS>(1);
        window->Create(vintrel::kSystemTemplate, nullptr);
        window->resize(800, 755);
        window->show();
        window->OnPowerOnKey();
        fakeconClearLog();
        return *window;
    }

    static void AddProgram(int number)
    {
        const QString name = QString::asprintf("O%04d", number);
        int buffer = 0;
        conSysCreatCode(name.toStdWString().c_str(), &buffer);
        conSysPushBackCncNum(&number);
        const std::filesystem::path file = std::filesystem::path(fakeconProgramFolder()) / (name.toStdString() + ".cnc");
        std::ofstream(file) << name.toStdString() << "\nN10 G01 X10\nN20 Y5\n";
    }

    void Type(const QString& text)
    {
        window->InputLine().Clear();
        for (QChar c : text) window->InputLine().AddChar(c);
    }
    QString KeyIn() const
    {
        QString text;
        window->InputLine().GetInput(text);
        return text;
    }
    CVintrelPrg& Prg() { return window->PrgPage(); }
    CVintrelPos& Pos() { return window->PosPage(); }

    static std::vector<std::string> Log()
    {
        std::vector<std::string> lines;
        std::istringstream text(fakeconLogText());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
    // The log lines of the named functions only, in order.
    static std::vector<std::string> CallsOf(const std::set<std::string>& functions)
    {
        std::vector<std::string> calls;
        for (const std::string& line : Log())
            if (functions.contains(line.substr(0, line.find('(')))) calls.push_back(line);
        return calls;
    }
    // The log without the mode and language questions every key asks.
    static std::vector<std::string> Changes()
    {
        std::vector<std::string> calls;
        for (const std::string& line : Log()) {
            const std::string name = line.substr(0, line.find('('));
            if (name != "conSysModeCmp" && name != "conSysGetLanguageCode" && name != "conIsPowerOn")
                calls.push_back(line);
        }
        return calls;
    }

    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previousNotifier;
    std::unique_ptr<CVintrelSYS> window;
};
