/*
 * Tests openExternalUrl, which trims and parses an address, lets through the http, https, mailto,
 * tel and sms links tried here, strips attachment parameters from mail links and hands the result
 * to a UrlOpener. It returns an empty string on success, the invalid-address text when it refuses
 * an address and the no-application text when the opener reports failure. RecordingOpener keeps
 * each URL it receives so a test sees exactly what was handed over, and ExternalLinks offers the
 * same call to QML.
 */
#include "core/utils/externallinks.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <gtest/gtest.h>

using namespace velk;

namespace
{

/// Records every address it is handed and answers with `result`.
class RecordingOpener : public UrlOpener
{
public:
    // The URL is appended before the answer, so a failing opener still records that it was asked.
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return result;
    }
    QList<QUrl> opened;
    // This is what openUrl reports. It is true by default, and tests set it to false to take the
    // failure path.
    bool result = true;
};

} // namespace

TEST(OpenExternalUrl, TextsAreTheToastTexts)
{
    EXPECT_EQ(ExternalLinkTexts::invalidAddress(), QStringLiteral("آدرس فایل نامعتبر است"));
    EXPECT_EQ(ExternalLinkTexts::noApplication(), QStringLiteral("برنامه\u200Cای برای باز کردن این لینک یافت نشد"));
}

TEST(OpenExternalUrl, SchemePolicy)
{
    struct Case {
        const char *address;
        bool opened;
    };
    // Scheme matching ignores case, and non-ASCII paths are accepted. Blank input, local files,
    // script and data schemes, app-specific schemes, relative paths, a missing host and a space in
    // the host are all refused before the opener is called.
    const Case cases[] = {
        { "https://school.example/files/a.pdf", true },
        { "http://127.0.0.1:8080/x?y=1", true },
        { "HTTPS://School.Example/", true },
        { "mailto:office@school.example", true },
        { "tel:+982100000000", true },
        { "sms:+989120000000?body=hi", true },
        { "https://school.example/فایل.pdf", true },
        { "", false },
        { "   ", false },
        { "file:///etc/passwd", false },
        { "file://C:/Windows/System32/calc.exe", false },
        { "javascript:alert(1)", false },
        { "ms-settings:display", false },
        { "search-ms:query=x", false },
        { "whatsapp://send?text=x", false },
        { "intent://scan/#Intent;end", false },
        { "data:text/html,<b>x</b>", false },
        { "/relative/path.pdf", false },
        { "https://", false },
        { "http:///no-host", false },
        { "https://exa mple.com/", false },
    };
    for (const Case &c : cases) {
        RecordingOpener opener;
        const QString failure = openExternalUrl(opener, QString::fromUtf8(c.address));
        if (c.opened) {
            EXPECT_EQ(failure, "") << c.address;
            ASSERT_EQ(opener.opened.size(), 1) << c.address;
        } else {
            EXPECT_EQ(failure, ExternalLinkTexts::invalidAddress()) << c.address;
            EXPECT_TRUE(opener.opened.isEmpty()) << c.address;
        }
    }
}

TEST(OpenExternalUrl, HandsTheParsedAddressOver)
{
    RecordingOpener opener;
    // Outer spaces are trimmed, while the space inside the path survives and path() reports it
    // decoded.
    EXPECT_EQ(openExternalUrl(opener, QStringLiteral(" https://school.example/a b.pdf?t=1 ")), "");
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.first().host(), "school.example");
    EXPECT_EQ(opener.opened.first().path(), "/a b.pdf");
    EXPECT_EQ(opener.opened.first().query(), "t=1");
}

TEST(OpenExternalUrl, OpenerFailureGivesTheNoApplicationText)
{
    RecordingOpener opener;
    opener.result = false;
    // The address is valid, so the opener is asked once, and its false answer becomes the
    // no-application text.
    EXPECT_EQ(openExternalUrl(opener, QStringLiteral("tel:123")), ExternalLinkTexts::noApplication());
    EXPECT_EQ(opener.opened.size(), 1);
}

TEST(OpenExternalUrl, FromQmlThroughTheInstance)
{
    RecordingOpener opener;
    ExternalLinks links(&opener);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("links"), &links);
    QQmlComponent component(&engine);
    // Inline QML calls links.open through the context property, and each property holds the
    // returned text. Only the accepted link reaches the opener.
    component.setData(R"(
        import QtQml
        QtObject {
            property string good: links.open("https://school.example/a.pdf")
            property string bad: links.open("file:///tmp/x")
        }
    )",
        QUrl(QStringLiteral("qrc:/links.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("good").toString(), "");
    EXPECT_EQ(object->property("bad").toString(), ExternalLinkTexts::invalidAddress());
    ASSERT_EQ(opener.opened.size(), 1);
}

// A mail link may name a file of this machine for the mail program to
// attach: those parameters never leave, the rest of the address does.
TEST(OpenExternalUrl, MailLinksLoseTheirAttachments)
{
    struct Case {
        const char *address;
        const char *handed;
    };
    // Attach and attachment keys are removed whatever their case, even when the key is spelled
    // with a percent escape. The other parameters keep their order and encoding. A value that
    // merely contains attach= stays, and non-mail links keep their query untouched.
    const Case cases[] = {
        { "mailto:office@school.example?attach=/etc/passwd", "mailto:office@school.example" },
        { "mailto:office@school.example?subject=Hi&attachment=%2Fhome%2Fu%2F.ssh%2Fid_rsa&body=x", "mailto:office@school.example?subject=Hi&body=x" },
        { "mailto:a@b.example?ATTACH=C:%5CWindows%5Cwin.ini&Attachment=x&cc=c@d.example", "mailto:a@b.example?cc=c@d.example" },
        { "mailto:a@b.example?att%61ch=/etc/shadow&subject=%D8%B3%D9%84%D8%A7%D9%85", "mailto:a@b.example?subject=%D8%B3%D9%84%D8%A7%D9%85" },
        { "mailto:a@b.example?subject=attach%3D/etc/passwd", "mailto:a@b.example?subject=attach%3D/etc/passwd" },
        { "mailto:a@b.example", "mailto:a@b.example" },
        { "https://school.example/a?attach=/etc/passwd", "https://school.example/a?attach=/etc/passwd" },
    };
    for (const Case &c : cases) {
        RecordingOpener opener;
        EXPECT_EQ(openExternalUrl(opener, QString::fromUtf8(c.address)), "") << c.address;
        ASSERT_EQ(opener.opened.size(), 1) << c.address;
        EXPECT_EQ(opener.opened.first().toString(QUrl::FullyEncoded), QString::fromUtf8(c.handed)) << c.address;
        // withoutLocalAttachments on its own gives the same address that openExternalUrl hands
        // over.
        EXPECT_EQ(withoutLocalAttachments(QUrl(QString::fromUtf8(c.address))).toString(QUrl::FullyEncoded), QString::fromUtf8(c.handed)) << c.address;
    }
}
