#include "core/utils/fmt.h"

#include <cmath>

namespace velk
{

namespace
{

const QString &dash()
{
    static const QString text = QStringLiteral("—");
    return text;
}

} // namespace

QString Fmt::num(std::optional<double> value)
{
    if (!value || !std::isfinite(*value))
        return dash();
    const double v = *value;
    if (v == std::round(v)) {
        // Past the 64-bit range a whole double still prints exactly, without an exponent.
        if (std::fabs(v) < 9.2e18)
            return QString::number(static_cast<qint64>(v));
        return QString::number(v, 'f', 0);
    }
    QString text = QString::number(v, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative value rounds to "-0", which is no number anyone wrote.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString FmtQml::num(const QVariant &value) const
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Fmt::num(value.toDouble());
    default:
        return Fmt::num(std::nullopt);
    }
}

} // namespace velk
