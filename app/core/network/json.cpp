/*
 * Parses, dumps and tolerantly reads the client's JSON values. parseJson first scans the raw bytes
 * with nestsDeeperThan, so no over-deep value is ever built, then parses without exceptions and
 * reports failure through the optional flag. The J readers all start from J::at, which returns a
 * reference to one shared static null for any missing member, so chained lookups and each reader's
 * null check see absence the same way. J::str is the common text form that int64, toBool and dbl
 * fall back on for values not already of their type.
 */
#include "core/network/json.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <limits>

namespace velk
{

bool nestsDeeperThan(const QByteArray &bytes, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    // Brackets inside strings are skipped, and an escaped quote does not end a string. Example:
    // "[[1]]" with limit 1 reaches depth 2 at the second bracket and returns true.
    for (const char c : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > limit)
                return true;
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

Json parseJson(const QByteArray &bytes, bool *ok)
{
    // Cleared first, so every early return below leaves it false.
    if (ok)
        *ok = false;
    // The parser itself is not recursive, but copying, dumping and comparing
    // the value are: the depth is checked before anything is built.
    if (nestsDeeperThan(bytes, maxJsonDepth))
        return Json();
    // With exceptions off, a parse error yields a discarded value instead of throwing.
    Json value = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (value.is_discarded())
        return Json();
    if (ok)
        *ok = true;
    return value;
}

QByteArray dumpJson(const Json &value)
{
    // Invalid UTF-8 inside texts is replaced rather than thrown on.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString toQString(const std::string &utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toStd(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

const Json &J::at(const Json &object, std::string_view key)
{
    static const Json null;
    // The static null outlives every call, so callers can safely keep the returned reference.
    if (!object.is_object())
        return null;
    const auto it = object.find(key);
    return it == object.end() ? null : *it;
}

const Json &J::at(const Json &object, std::initializer_list<std::string_view> path)
{
    const Json *current = &object;
    // Once a step is missing, every later step is looked up on null and stays null.
    for (std::string_view key : path)
        current = &at(*current, key);
    return *current;
}

namespace
{

/// The shortest decimal that reads back as the same double, without an
/// exponent (1e16 is "10000000000000000.0", 1e-7 "0.0000001"); a whole
/// number keeps ".0", as a real it stays told apart from an integer.
QString plainDecimal(double real)
{
    if (!std::isfinite(real))
        return QString::fromUtf8(dumpJson(Json(real)));
    char buffer[400]; // the longest fixed form of a double is 309 digits and a sign
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, real, std::chars_format::fixed);
    if (error != std::errc())
        return QString::fromUtf8(dumpJson(Json(real)));
    QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

QString J::str(const Json &value, const QString &fallback)
{
    if (value.is_null())
        return fallback;
    if (value.is_string())
        return toQString(value.get_ref<const std::string &>());
    if (value.is_number_float())
        return plainDecimal(value.get<double>());
    // Integers, booleans, arrays and objects take their compact dump, e.g. 42 becomes "42".
    return QString::fromUtf8(dumpJson(value));
}

qint64 J::int64(const Json &value, qint64 fallback)
{
    if (value.is_null())
        return fallback;
    if (value.is_number_integer())
        return value.is_number_unsigned() ? static_cast<qint64>(value.get<std::uint64_t>()) : value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double real = value.get<double>();
        // The bound stays just under the largest qint64, about 9.22e18, so the cast cannot
        // overflow; e.g. 2.5 becomes 3.
        if (!std::isfinite(real) || std::fabs(real) >= 9.2e18)
            return fallback;
        return static_cast<qint64>(std::round(real)); // halves away from zero
    }
    bool ok = false;
    const qint64 parsed = str(value).trimmed().toLongLong(&ok, 10);
    return ok ? parsed : fallback;
}

bool J::toBool(const Json &value)
{
    if (value.is_null())
        return false;
    if (value.is_boolean())
        return value.get<bool>();
    // Other values pass through str first, so the integer 1 reads "1" and is true, while the real
    // 1.0 reads "1.0" and is false.
    const QString text = str(value).toLower();
    return text == QStringLiteral("1") || text == QStringLiteral("true") || text == QStringLiteral("yes");
}

std::optional<double> J::dbl(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_number())
        return value.get<double>();
    const QString text = str(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return parsed;
}

Json J::map(const Json &value)
{
    return value.is_object() ? value : Json::object();
}

std::vector<Json> J::list(const Json &value)
{
    std::vector<Json> out;
    if (!value.is_array())
        return out;
    for (const Json &element : value) {
        // Non-object elements are dropped: [{"a":1}, 2, "x"] yields one element.
        if (element.is_object())
            out.push_back(element);
    }
    return out;
}

} // namespace velk
