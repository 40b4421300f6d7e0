#include "updatelink.h"

#include <gtest/gtest.h>

using velk::UpdateLink;

namespace
{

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
        Case { "http://exa mple.test/", true, UpdateLink::invalidText, false }));

} // namespace
