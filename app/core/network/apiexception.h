#pragma once

#include <QString>

#include <exception>
#include <string>

namespace velk
{

/// A failed request. `message` is ready to show the user; `code` is the
/// server's code or ""; `statusCode` is 0 when no HTTP answer arrived.
class ApiException : public std::exception
{
public:
    ApiException(QString message, QString code = {}, int statusCode = 0)
        : m_message(std::move(message))
        , m_code(std::move(code))
        , m_statusCode(statusCode)
        , m_what(m_message.toStdString())
    {
    }

    const QString &message() const { return m_message; }
    const QString &code() const { return m_code; }
    int statusCode() const { return m_statusCode; }

    bool isUnauthorized() const
    {
        return m_statusCode == 401 || m_code == QLatin1String("invalid_token") || m_code == QLatin1String("unauthorized")
            || m_code == QLatin1String("password_changed");
    }

    /// The text form shown by every error state and toast: the message alone.
    QString toString() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    QString m_code;
    int m_statusCode;
    std::string m_what;
};

/// The fixed Persian texts of failures.
namespace ApiTexts
{
inline const QString generic = QStringLiteral("خطایی در عملیات مورد نظر رخ داد. با پشتیبانی تماس بگیرید");
inline const QString timeout = QStringLiteral("زمان پاسخ سرور به پایان رسید. اتصال اینترنت را بررسی کنید");
inline const QString badCertificate = QStringLiteral("خطای گواهی امنیتی سرور");
inline const QString noConnection = QStringLiteral("ارتباط با سرور برقرار نشد");
inline const QString cancelled = QStringLiteral("درخواست لغو شد");
inline const QString offline = QStringLiteral("اتصال به اینترنت برقرار نیست");
inline const QString uploadCancelled = QStringLiteral("ارسال لغو شد");
} // namespace ApiTexts

/// The text shown for any caught failure: an ApiException's message, the
/// secure store's text for a SecureStoreError, else the generic text. Every
/// error state, toast and session error of the client takes its text here.
QString failureText(const std::exception_ptr &error);

} // namespace velk
