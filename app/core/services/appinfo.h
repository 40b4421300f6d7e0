#pragma once

#include <QString>

namespace velk
{

/// The installed version. The build takes both from the project version
/// (VELK_VERSION_NAME, VELK_BUILD_NUMBER); tests pass their own.
struct AppInfo {
    QString versionName = QStringLiteral(VELK_VERSION_NAME);
    QString buildNumber = QStringLiteral(VELK_BUILD_NUMBER);

    /// The build number as an integer, 0 when it is no number.
    int versionCode() const
    {
        bool ok = false;
        const int code = buildNumber.trimmed().toInt(&ok);
        return ok ? code : 0;
    }
};

} // namespace velk
