/*
 * Hands the update address to the system through a replaceable opener, under the update rule of
 * openExternalUrl. FunctionOpener adapts a plain function to UrlOpener; the constructor installs
 * one that calls QDesktopServices, and setOpener swaps it.
 */
#include "updatelink.h"

#include <QDesktopServices>

namespace velk
{

const QString UpdateLink::invalidText = ExternalLinkRule::update().invalidText;
const QString UpdateLink::noBrowserText = ExternalLinkRule::update().noApplicationText;

class UpdateLink::FunctionOpener : public UrlOpener
{
public:
    explicit FunctionOpener(Opener opener)
        : m_open(std::move(opener))
    {
    }
    bool openUrl(const QUrl &url) override { return m_open(url); }

private:
    Opener m_open;
};

UpdateLink::UpdateLink(QObject *parent)
    : QObject(parent)
    , m_opener(std::make_unique<FunctionOpener>([](const QUrl &url) { return QDesktopServices::openUrl(url); }))
{
}

// Defined here, where FunctionOpener is complete, because the unique_ptr's deleter needs the full
// type.
UpdateLink::~UpdateLink() = default;

void UpdateLink::setOpener(Opener opener)
{
    m_opener = std::make_unique<FunctionOpener>(std::move(opener));
}

QString UpdateLink::open(const QString &url) const
{
    return openExternalUrl(*m_opener, url, ExternalLinkRule::update());
}

} // namespace velk
