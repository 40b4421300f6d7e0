#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velk
{

/// Hands an address to the system's default application; false when nothing took it.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const QUrl &url) = 0;
};

/// The desktop's opener (QDesktopServices).
class DesktopUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QUrl &url) override;
};

/// The two failure texts of `openExternalUrl`, shown by the caller as error toasts.
struct ExternalLinkTexts {
    static QString invalidAddress(); // "آدرس فایل نامعتبر است"
    static QString noApplication(); // "برنامه‌ای برای باز کردن این لینک یافت نشد"
};

/// Which addresses a kind of link may hand to the system, and the texts of its two failures.
struct ExternalLinkRule {
    /// Lower-case schemes; http and https also need a host.
    QStringList schemes;
    QString invalidText;
    QString noApplicationText;

    /// Files and pages the server links to: http, https, mailto, tel and sms, with the file texts.
    static ExternalLinkRule links();
    /// The update address: http and https only, with the update texts
    /// ("آدرس بروزرسانی نامعتبر است", "مرورگری برای باز کردن لینک یافت نشد").
    static ExternalLinkRule update();
};

/// `url` as it may be handed to the system: a mailto address loses its
/// `attach` and `attachment` parameters (any case), with which some mail
/// programs would attach a file of this machine to the message; every
/// other address comes back as it is.
QUrl withoutLocalAttachments(const QUrl &url);

/// Whether `url` may leave the client: http and https with a host, mailto, tel and sms.
/// Every other scheme (file:, custom protocol handlers that start local programs) is refused.
bool isAllowedExternalUrl(const QUrl &url);
/// Whether `url` may leave the client under `rule`.
bool isAllowedExternalUrl(const QUrl &url, const ExternalLinkRule &rule);

/// Hands a server-given address to `opener`. Returns "" when it was handed over,
/// else the failure text for the error toast: the invalid-address text for an empty,
/// malformed or refused address (the opener is not called), the no-application text
/// when the opener failed.
QString openExternalUrl(UrlOpener &opener, const QString &address);
/// The same under `rule`: its schemes and its failure texts.
QString openExternalUrl(UrlOpener &opener, const QString &address, const ExternalLinkRule &rule);

/// `openExternalUrl` for QML: `open(address)` returns the failure text to toast, or "".
/// The composition root builds it (with the desktop opener unless one is given) and
/// registers the instance as the singleton `ExternalLinks`.
class ExternalLinks : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    /// `opener` is not owned and must outlive this object; without one the desktop opener is used.
    explicit ExternalLinks(UrlOpener *opener = nullptr, QObject *parent = nullptr);
    ~ExternalLinks() override;

    Q_INVOKABLE QString open(const QString &address);

private:
    std::unique_ptr<UrlOpener> m_ownOpener;
    UrlOpener *m_opener;
};

} // namespace velk
