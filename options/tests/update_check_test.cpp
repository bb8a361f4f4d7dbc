// The update sheet against a small HTTP server of the test's own: the
// verdicts, long and foreign answers, failures, Retry and closing during a
// check.
#include "core/options_state.h"
#include "update/about_page.h"
#include "update/link_button.h"
#include "update/update_check_thread.h"
#include "update/update_page.h"
#include "update/update_sheet.h"
#include "update/version_info.h"

#include <options/options.h>
#include <platform/codec.h>
#include <platform/paths.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// Drives the update page and sheet with real HTTP requests to a loopback server, then compares
// their labels and buttons with the texts of the same language file. A page given a site address
// starts its check as soon as it is built; the test then spins the event loop in WaitUntil() until
// the status no longer reads as checking. Server and page live on the same thread, so neither gets
// on unless that loop runs. A test therefore sets the server's behaviour before the step that
// starts a check, and reads results after the wait.
const std::wstring kSite = L"https://www.example.invalid/sim";
const std::wstring kVersionText = L"Sim\r\n1.2.0.9\r\n(c)\r\nMaker\r\n";

// The static's initialiser runs once per process, so every SetUp() may call this. The application
// is left alive until the process ends.
void EnsureApplication()
{
    // QApplication keeps references to argc and argv for its whole life, so these are static and
    // not locals.
    static int argc = 1;
    static char name[] = "update_check_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // The folder is replaced before the application or any page exists, so nothing built later
        // sees the other one.
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Runs the event loop until done() holds; false after 10 s.
bool WaitUntil(const std::function<bool()>& done)
{
    // The condition is tested before the clock, so one that already holds returns true without
    // handling a single event.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 10'000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents() returns early when nothing is pending; the sleep keeps the wait from
        // spinning a core.
        QThread::msleep(2);
    }
    return true;
}

// Answers every request with one status and body; can hold its answers back
// or never answer at all.
class TestHttpServer {
public:
    TestHttpServer(int status, QByteArray body) : status_(status), body_(std::move(body))
    {
        // No port is given, so the system picks a free one and Address() reads it back. That is
        // why the address can be asked for only after construction.
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        // Several clients may be queued behind one signal, so the loop below takes them until none
        // is left. The sockets stay children of server_ and die with it.
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections_;
                // The socket is also the connection's context, so the lambda cannot run once that
                // socket is gone.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { OnData(socket); });
            }
        });
    }

    std::wstring Address() const
    {
        return L"http://127.0.0.1:" + std::to_wstring(server_.serverPort()) + L"/latest.txt";
    }
    int Connections() const { return connections_; }
    int Requests() const { return requests_; }
    const QByteArray& LastRequest() const { return lastRequest_; }

    // Respond() reads status and body when it sends, so a request that is being held gets the new
    // answer too.
    void Answer(int status, QByteArray body)
    {
        status_ = status;
        body_ = std::move(body);
    }
    // Requests are still counted, which lets a test see that a check is under way although it will
    // get no answer. OnData() looks at this before held_, so silence wins over holding.
    void Silence() { silent_ = true; }
    void Hold() { held_ = true; }
    void Release()
    {
        held_ = false;
        // The list is emptied before the first answer goes out, so each held socket is answered
        // once even if Release() is called again.
        for (QTcpSocket* socket : std::exchange(waiting_, {}))
            Respond(socket);
    }

private:
    // TCP may deliver a request in pieces, so the bytes are gathered per socket. A request counts
    // only when the blank line that ends its headers has come; a connection that sends less raises
    // Connections() but not Requests().
    void OnData(QTcpSocket* socket)
    {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        ++requests_;
        lastRequest_ = request;
        if (silent_)
            return;
        if (held_)
            waiting_.push_back(socket);
        else
            Respond(socket);
    }

    // Any status but 200 is sent with the words Not Found. The length header tells the client
    // where the body ends, and since the connection is closed after one answer, each new check has
    // to connect again.
    void Respond(QTcpSocket* socket)
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status_) + (status_ == 200 ? " OK" : " Not Found") +
                          "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body_.size()) +
                          "\r\nConnection: close\r\n\r\n";
        socket->write(head + body_);
        // disconnectFromHost() first lets the written bytes go out, so the answer is not cut off.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    int status_;
    QByteArray body_;
    bool silent_ = false;
    bool held_ = false;
    int connections_ = 0;
    int requests_ = 0;
    QByteArray lastRequest_;
    std::map<QTcpSocket*, QByteArray> pending_;
    // Sockets whose request has been counted but whose answer is held back until Release().
    std::vector<QTcpSocket*> waiting_;
};

class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        // Loads the texts from the program folder, so Text() and the widgets draw on the same
        // ones. SetLanguage() takes a writable pointer, hence the member string and not a literal.
        SetLanguage(1, folder_.data());
    }

    static QString Text(const wchar_t* key) { return QString::fromStdWString(options::GetLanText(key)); }
    // A name that is not found, or belongs to another widget class, is reported as a failure
    // together with the name.
    template <typename W>
    static W* Child(QWidget& page, const char* name)
    {
        W* child = page.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static QString Status(QWidget& page) { return Child<QLabel>(page, "status")->text(); }
    // Judges by the label alone. A wait on this ends at once if the page has not yet put up the
    // checking text, so StartCheck() must do so before it returns.
    static bool Checking(QWidget& page) { return Status(page) == Text(L"DLL_UPDATE_CHECKING"); }
    // isHidden() reads the widget's own flag. isVisible() would be false for every child here,
    // because most of these pages are never put on screen.
    static bool Shown(QWidget& page, const char* name) { return !Child<QWidget>(page, name)->isHidden(); }

    // The empty wide literal turns the narrow path macro beside it into a wide string.
    std::wstring folder_ = NCSIM_BIN_DIR L"";
};

TEST_F(UpdateCheck, TheAnswersVersionIsComparedWithTheInstalledOne)
{
    struct Case {
        QByteArray answer;
        QString status;
        QString link;
    };
    const Case cases[] = {
        {"version=1.2.0.10", Text(L"DLL_UPDATE_ISLATEST") + "1.2.0.10",
         Text(L"DLL_UPDATE_DWLATEST") + QString::fromStdWString(kSite)},
        {"version= 1.2.0.9 \r\n", Text(L"DLL_UPDATE_CURISLATEST"),
         Text(L"DLL_UPDATE_MORE") + QString::fromStdWString(kSite)},
        {"version=1.2.0.8", Text(L"DLL_UPDATE_CURISLATEST"), Text(L"DLL_UPDATE_MORE") + QString::fromStdWString(kSite)},
        {"no version here", Text(L"DLL_UPDATE_CHECKFAILED"), QString::fromStdWString(kSite)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        TestHttpServer server(200, c.answer);
        CCheckForUpdatePage page(server.Address(), kVersionText, kSite);
        EXPECT_EQ(Child<QLabel>(page, "currentVersion")->text(), Text(L"DLL_OPT_CURVER") + "1.2.0.9");
        ASSERT_TRUE(WaitUntil([&] { return !Checking(page); }));
        EXPECT_EQ(Status(page), c.status);
        EXPECT_EQ(Child<QPushButton>(page, "siteLink")->text(), c.link);
        const bool failed = c.status == Text(L"DLL_UPDATE_CHECKFAILED");
        // Retry and the progress bar stay only after a failure; either verdict hides both.
        EXPECT_EQ(Shown(page, "retry"), failed);
        EXPECT_EQ(Shown(page, "progress"), failed);
        // The button's text changes with the verdict, but it leads to the bare site address in
        // every case.
        EXPECT_EQ(static_cast<options::LinkButton*>(Child<QPushButton>(page, "siteLink"))->Target(),
                  QString::fromStdWString(kSite));
    }
}

TEST_F(UpdateCheck, TheRequestNamesThisProgramAndAsksForText)
{
    TestHttpServer server(200, "version=1.0");
    CCheckForUpdatePage page(server.Address(), kVersionText, kSite);
    ASSERT_TRUE(WaitUntil([&] { return !Checking(page); }));
    // Header names are not case-sensitive, so the request and the expected agent are both lowered
    // before they are compared.
    const QByteArray request = server.LastRequest().toLower();
    EXPECT_TRUE(request.startsWith("get /latest.txt http/1.1\r\n")) << request.toStdString();
    // The leading line break makes sure that the header starts a line and is not found inside
    // another one's value.
    EXPECT_TRUE(request.contains("\r\nuser-agent: " + QByteArray::fromStdString(options::ProgramUserAgent()).toLower()))
        << request.toStdString();
    EXPECT_TRUE(request.contains("\r\naccept: text/*\r\n")) << request.toStdString();
}

TEST_F(UpdateCheck, LongAndChineseAnswersAreReadWhole)
{
    struct Case {
        QByteArray answer;
        QString status;
    };
    // 16 bytes, so the first row below is 4,984 filler bytes and then the version, 5,000 in all.
    const QByteArray tail = "version=1.2.0.10";
    // The answer goes out in GB18030, so the status can match only if the page decodes it from
    // that encoding.
    const QByteArray gb = QByteArray::fromStdString(platform::wideToGb18030(L"version=1.3 测试版"));
    // The row with 3,000 blanks shows that the text after the equals sign is displayed uncut,
    // inner blanks included. In the last row 70 KiB are 71,680 filler bytes; the 65,536 that are
    // kept hold no equals sign, so the check fails as if no version had been sent.
    const Case cases[] = {
        // 5,000 bytes with the version at the end.
        {QByteArray(5000 - tail.size(), 'x') + tail, Text(L"DLL_UPDATE_ISLATEST") + "1.2.0.10"},
        {QByteArray("version=1.4 ") + QByteArray(3000, ' ') + "end", Text(L"DLL_UPDATE_ISLATEST") + "1.4 " +
                                                                        QString(3000, ' ') + "end"},
        {gb, Text(L"DLL_UPDATE_ISLATEST") + QString::fromStdWString(L"1.3 测试版")},
        // The first 64 KiB are kept; a version beyond them is never seen.
        {QByteArray(70 * 1024, 'x') + tail, Text(L"DLL_UPDATE_CHECKFAILED")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.size());
        TestHttpServer server(200, c.answer);
        CCheckForUpdatePage page(server.Address(), kVersionText, kSite);
        ASSERT_TRUE(WaitUntil([&] { return !Checking(page); }));
        EXPECT_EQ(Status(page), c.status);
    }
}

TEST_F(UpdateCheck, AnotherStatusKeepsTheLastAnswer)
{
    // The body holds a version newer than the installed one, so only the status can make this
    // check fail.
    TestHttpServer server(404, "version=9.9");
    CCheckForUpdatePage page(server.Address(), kVersionText, kSite);
    ASSERT_TRUE(WaitUntil([&] { return !Checking(page); }));
    EXPECT_EQ(Status(page), Text(L"DLL_UPDATE_CHECKFAILED"));
    EXPECT_TRUE(Shown(page, "retry"));

    // The page stays the same while the server changes its mind, so Retry has to ask again and not
    // reuse the failure.
    server.Answer(200, "version=2.0");
    Child<QPushButton>(page, "retry")->click();
    ASSERT_TRUE(WaitUntil([&] { return !Checking(page); }));
    EXPECT_EQ(Status(page), Text(L"DLL_UPDATE_ISLATEST") + "2.0");

    // Now there is an earlier good answer. The refused one must neither replace 2.0 with 9.9 nor
    // turn the page to failed.
    server.Answer(404, "version=9.9");
    page.StartCheck();
    ASSERT_TRUE(WaitUntil([&] { return !Checking(page); }));
    EXPECT_EQ(Status(page), Text(L"DLL_UPDATE_ISLATEST") + "2.0");
    // Proves that the third check really asked. The expected status is the same as before it, so
    // the line above would also pass if nothing had been sent.
    EXPECT_EQ(server.Requests(), 3);
}

TEST_F(UpdateCheck, RetryWhileACheckRunsStartsNoSecondCheck)
{
    TestHttpServer server(404, "");
    CCheckForUpdatePage page(server.Address(), kVersionText, kSite);
    // Lets the check that the constructor started fail first, so that the page is idle and its
    // request is already counted.
    ASSERT_TRUE(WaitUntil([&] { return Shown(page, "retry"); }));
    ASSERT_EQ(server.Requests(), 1);

    // Holding the answer keeps the next check running for as long as the test needs.
    server.Hold();
    page.StartCheck();
    // The second call comes before the server has seen anything, the one further down while the
    // request is waiting for its answer. Both must be dropped.
    page.StartCheck();
    ASSERT_TRUE(WaitUntil([&] { return server.Requests() == 2; }));
    page.StartCheck();
    server.Release();
    // Both are awaited, so the counts below are taken with no check in progress.
    ASSERT_TRUE(WaitUntil([&] { return Shown(page, "retry") && !options::UpdateCheckThread::Running(); }));
    for (int i = 0; i < 20; ++i)  // a second check would have asked by now
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // One connection from the constructor and one from the three StartCheck() calls. Connections
    // are counted as well, to catch a check that connected but had not yet sent its request.
    EXPECT_EQ(server.Connections(), 2);
    EXPECT_EQ(server.Requests(), 2);
}

TEST_F(UpdateCheck, ClosingDuringACheckAbortsItAndClosesAtOnce)
{
    TestHttpServer server(200, "");
    // With no answer coming, the check can end only by being aborted.
    server.Silence();
    for (const int result : {QDialog::Accepted, QDialog::Rejected}) {
        SCOPED_TRACE(result);
        CCheckForUpdateSheet sheet({server.Address(), kSite, L"", L"", kVersionText, L""});
        sheet.show();
        // Both rounds share the server, so the second starts from a count of 1.
        const int before = server.Requests();
        // Closing must hit a check that is waiting for its answer, so the request has to arrive
        // first.
        ASSERT_TRUE(WaitUntil([&] { return server.Requests() == before + 1; }));
        ASSERT_TRUE(Checking(sheet.UpdatePage()));

        QElapsedTimer clock;
        clock.start();
        sheet.done(result);
        // done() may wait for the thread to stop, but not for the server.
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_FALSE(sheet.isVisible());
        // The thread has to be finished when done() returns, because the sheet is destroyed at the
        // end of the round.
        EXPECT_FALSE(options::UpdateCheckThread::Running());
        EXPECT_EQ(Child<QLabel>(sheet.UpdatePage(), "shutdown")->text(), Text(L"DLL_UPDATE_SHUTDOWN"));
        // An aborted check reports nothing.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // A result delivered late would have replaced the checking text.
        EXPECT_TRUE(Checking(sheet.UpdatePage()));
    }
}

TEST_F(UpdateCheck, OnlyWebAddressesAreAsked)
{
    // A wrong scheme, no scheme or no host each end like a failed check, with Retry on offer, and
    // do not leave the page stuck on checking.
    for (const wchar_t* address : {L"", L"ftp://127.0.0.1/latest.txt", L"file:///etc/hostname", L"not an address",
                                   L"http://", L"127.0.0.1:80/latest.txt"}) {
        SCOPED_TRACE(QString::fromWCharArray(address).toStdString());
        CCheckForUpdatePage page(address, kVersionText, kSite);
        ASSERT_TRUE(WaitUntil([&] { return !Checking(page); }));
        EXPECT_EQ(Status(page), Text(L"DLL_UPDATE_CHECKFAILED"));
        EXPECT_TRUE(Shown(page, "retry"));
    }
}

TEST_F(UpdateCheck, WithoutASiteNothingIsCheckedOrShown)
{
    // The server offers a newer version, so a check started by mistake would show up in the labels
    // or in the connection count.
    TestHttpServer server(200, "version=2.0");
    CCheckForUpdatePage page(server.Address(), kVersionText, L"");
    EXPECT_FALSE(options::UpdateCheckThread::Running());
    for (const char* name : {"retry", "status", "siteLink", "progress"})
        EXPECT_FALSE(Shown(page, name)) << name;
    // Gives such a check some rounds of the event loop to connect before the count is read.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(UpdateCheck, AboutPageLinksTheGivenAddressesAndShowsVersionAndModules)
{
    // The second mail address is empty, which must hide its link and leave the first untouched.
    CAboutDlg about(kSite, L"help@example.invalid", L"", L"Sim\r\n1.0\r\n/opt/sim/libOptions.so\r\n");
    auto* site = static_cast<options::LinkButton*>(Child<QPushButton>(about, "siteLink"));
    auto* mail1 = static_cast<options::LinkButton*>(Child<QPushButton>(about, "mailLink1"));
    EXPECT_EQ(site->text(), QString::fromStdWString(kSite));
    EXPECT_EQ(site->Target(), QString::fromStdWString(kSite));
    // The button shows a lead-in before the address, while its target is the address behind the
    // mailto scheme.
    EXPECT_EQ(mail1->text(), Text(L"DLL_ABOUT_CONTACT") + "help@example.invalid");
    EXPECT_EQ(mail1->Target(), "mailto:help@example.invalid");
    EXPECT_FALSE(Shown(about, "mailLink2"));
    // The text box hands its content back with plain line feeds, so the CR LF pairs of the input
    // are gone.
    EXPECT_EQ(Child<QPlainTextEdit>(about, "aboutText")->toPlainText(), "Sim\n1.0\n/opt/sim/libOptions.so\n");
    EXPECT_TRUE(Child<QPlainTextEdit>(about, "aboutText")->isReadOnly());

    CAboutDlg bare(L"", L"", L"", L"");
    for (const char* name : {"siteLink", "mailLink1", "mailLink2"})
        EXPECT_FALSE(Shown(bare, name)) << name;
}

TEST_F(UpdateCheck, LinksOpenOnlyWebAndMailTargets)
{
    struct Case {
        const char* target;
        bool opens;
    };
    // The scheme decides, and a path without one is refused. A mailto link must also name an
    // address.
    const Case cases[] = {
        {"https://www.example.invalid/sim", true}, {"http://example.invalid", true},
        {"mailto:help@example.invalid", true},     {"mailto:", false},
        {"file:///etc/passwd", false},             {"javascript:alert(1)", false},
        {"ftp://example.invalid", false},          {"", false},
        {"/usr/bin/xterm", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(options::LinkButton::MayOpen(QString::fromLatin1(c.target)), c.opens) << c.target;
}

TEST_F(UpdateCheck, TheExportShowsTheSheetWithTheProgramsVersionAndModules)
{
    QString aboutText;
    QTimer closer;
    // CheckForUpdate() returns only when its sheet is closed, so a timer inside the sheet's own
    // event loop has to read the text and close it. Until the sheet is up, each tick finds no
    // modal widget and waits for the next.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (sheet == nullptr)
            return;
        // Read before reject(), as the widgets cannot be relied on after the call returns.
        if (auto* text = sheet->findChild<QPlainTextEdit*>(QStringLiteral("aboutText")))
            aboutText = text->toPlainText();
        sheet->reject();
    });
    closer.start(10);
    // The export takes writable pointers, so literals cannot be passed.
    std::wstring empty;
    CheckForUpdate(empty.data(), empty.data(), empty.data(), empty.data());
    closer.stop();

    wchar_t* raw = nullptr;
    ASSERT_EQ(GetVerInfo(&raw), 1);
    // GetVerInfo() hands over an array made with new[], which the caller must free.
    const std::unique_ptr<wchar_t[]> version(raw);
    // The version text comes first and the module list after it; line ends are converted as the
    // text box does.
    EXPECT_TRUE(aboutText.startsWith(QString::fromStdWString(version.get()).replace("\r\n", "\n")))
        << aboutText.toStdString();
    EXPECT_TRUE(aboutText.contains(QString::fromUtf8(NCSIM_BIN_DIR))) << aboutText.toStdString();
}

}  // namespace
