/*
 * Checks what UpdateLink.open returns for a table of update addresses. Each case installs, through
 * setOpener, an opener that records the address it gets and returns the case's success flag. That
 * lets a case check both the text open returns and whether the address was handed on at all. An
 * empty text means success. invalidText comes back for blank, relative, malformed, hostless or
 * non-http(s) addresses, without the opener being called; noBrowserText comes back when the opener
 * reports failure.
 */
#include "updatelink.h"

#include <gtest/gtest.h>

using velk::UpdateLink;

namespace
{

// expected is the text open returns, empty on success. handedOver says whether the opener received
// a valid address.
struct Case {
    const char *url;
    bool opens; // the opener reports success
    QString expected;
    bool handedOver;
};

class UpdateLinkTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(UpdateLinkTest, AnswersByAddressAndOpener)
{
    const Case c = GetParam();
    UpdateLink link;
    QUrl opened;
    // The lambda captures by reference. opened stays an invalid QUrl unless the opener runs, which
    // is how handedOver is checked.
    link.setOpener([&](const QUrl &url) {
        opened = url;
        return c.opens;
    });
    EXPECT_EQ(link.open(QString::fromUtf8(c.url)), c.expected);
    EXPECT_EQ(opened.isValid(), c.handedOver);
}

INSTANTIATE_TEST_SUITE_P(Addresses, UpdateLinkTest,
    ::testing::Values(Case { "https://example.test/app.exe", true, QString(), true }, Case { "  https://example.test/app.exe  ", true, QString(), true },
        Case { "https://example.test/app.exe", false, UpdateLink::noBrowserText, true }, Case { "", true, UpdateLink::invalidText, false },
        Case { "   ", true, UpdateLink::invalidText, false }, Case { "download.php", true, UpdateLink::invalidText, false },
        Case { "http://exa mple.test/", true, UpdateLink::invalidText, false },
        // The server's address may name any scheme: only http and https leave.
        Case { "http://example.test/app.exe", true, QString(), true }, Case { "HTTPS://Example.Test/app.exe", true, QString(), true },
        Case { "file:///C:/Windows/System32/calc.exe", true, UpdateLink::invalidText, false },
        Case { "smb://attacker.test/share/setup.exe", true, UpdateLink::invalidText, false },
        Case { "javascript:alert(1)", true, UpdateLink::invalidText, false }, Case { "ms-appinstaller:?source=x", true, UpdateLink::invalidText, false },
        Case { "mailto:office@example.test", true, UpdateLink::invalidText, false }, Case { "tel:+982100000000", true, UpdateLink::invalidText, false },
        Case { "https://", true, UpdateLink::invalidText, false }));

// Pins both user-facing texts, since the table above compares against the constants rather than
// the literal strings.
TEST(UpdateLinkTexts, AreTheUpdateTexts)
{
    EXPECT_EQ(UpdateLink::invalidText, QStringLiteral("آدرس بروزرسانی نامعتبر است"));
    EXPECT_EQ(UpdateLink::noBrowserText, QStringLiteral("مرورگری برای باز کردن لینک یافت نشد"));
}

} // namespace
