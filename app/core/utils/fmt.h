#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velk
{

struct Fmt {
    /// A grade or an average for display: whole values without decimals, else at most two
    /// decimals without trailing zeros (17.456 → 17.46, 16.999 → 17); "—" when absent or not finite.
    static QString num(std::optional<double> value);
};

/// `Fmt.num(value)` for QML; undefined, null and anything that is not a number show "—".
class FmtQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Fmt)
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString num(const QVariant &value) const;
};

} // namespace velk
