// The contact panes open only a web address or one plain e-mail address.
#include "frame_fixture.h"

#include "frame/command_ids.h"
#include "frame/contact_urls.h"
#include "frame/url_opener.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

// One stored contact text and the full URL it must turn into.
struct UrlCase {
    const wchar_t* value;
    const char* expected;  // null: nothing opens
};

}  // namespace

// Both converters share this signature, so one helper serves the two tables. N is deduced from the
// array, and an empty optional means that the text was refused.
template <std::size_t N>
void ExpectUrls(std::optional<QUrl> (*urlOf)(const std::wstring&), const UrlCase (&cases)[N]) {
    for (const UrlCase& c : cases) {
        const auto url = urlOf(c.value);
        const std::string value = QString::fromWCharArray(c.value).toStdString();
        if (c.expected) {
            // The assertion must come before url is dereferenced. It leaves this helper at the
            // first wrong refusal, so the remaining cases are not tried then.
            ASSERT_TRUE(url) << value;
            EXPECT_EQ(url->toString().toStdString(), c.expected);
        } else {
            // The streamed part is evaluated only when the expectation fails, that is when url
            // holds a value, so an empty optional is not dereferenced here.
            EXPECT_FALSE(url) << value << " -> " << url->toString().toStdString();
        }
    }
}

TEST(contact_urls, HostOpensOnlyAsAWebAddress) {
    const UrlCase cases[] = {
        {L"www.example.org", "http://www.example.org"},
        {L"https://example.org/support", "https://example.org/support"},
        {L"HTTP://example.org", "http://example.org"},
        {L"localhost:8080", "http://localhost:8080"},
        {L"file:///etc/passwd", nullptr},
        {L"/usr/bin/xterm", nullptr},
        {L"javascript:x", nullptr},
        {L"mailto:a@b.example", nullptr},
        {L"", nullptr},
        {L"www.example.org evil", nullptr},
    };
    ExpectUrls(&ContactHostUrl, cases);
}

TEST(contact_urls, MailOpensOnlyForOnePlainAddress) {
    // A question mark would add mail fields such as an attachment, and a comma a second recipient;
    // both make the whole text refused instead of being cut off.
    const UrlCase cases[] = {
        {L"a@b.example", "mailto:a@b.example"},
        {L"first.last@mail.example.org", "mailto:first.last@mail.example.org"},
        {L"a@b.example?attach=/x", nullptr},
        {L"a@b.example,c@d.example", nullptr},
        {L"a b@c.example", nullptr},
        {L"no-at-sign", nullptr},
        {L"", nullptr},
    };
    ExpectUrls(&ContactMailUrl, cases);
}

namespace {

class contact_panes : public shell_test::FrameFixture {
protected:
    void SetUp() override {
        // The base SetUp builds the frame, so the contact data is set first for the frame to find
        // it.
        controller.contact.host = L"www.example.org";
        controller.contact.email1 = L"a@b.example?attach=/x";
        FrameFixture::SetUp();
        // Clicks are recorded here instead of starting a browser or mail program. The lambda holds
        // this fixture's pointer, so TearDown has to put the previous opener back.
        previousOpener = SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        });
    }
    void TearDown() override {
        SetUrlOpener(previousOpener);
        FrameFixture::TearDown();
    }
    // sendEvent delivers at once, so whatever the click opens is in opened when this returns. The
    // release reports no button as still held, as a real one does.
    void Click(QLabel* pane) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), pane->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), pane->mapToGlobal(QPointF(2, 2)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &press);
        QApplication::sendEvent(pane, &release);
    }
    UrlOpener previousOpener;
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(contact_panes, ClickingThePanesOpensOnlyWhatIsSafe) {
    QLabel* host = frame->ContactPane(cmd::kContactHost);
    QLabel* mail = frame->ContactPane(cmd::kContactMail);
    ASSERT_TRUE(host && mail);
    EXPECT_EQ(host->text(), QStringLiteral("www.example.org"));
    // A fixed size makes sure that the click position (2, 2) lies inside each pane.
    host->resize(100, 20);
    mail->resize(100, 20);
    Click(host);
    // The mail text carries a query, so this click must add nothing to opened.
    Click(mail);
    EXPECT_EQ(opened, std::vector<std::string>{"http://www.example.org"});
}
