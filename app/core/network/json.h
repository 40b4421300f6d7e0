#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace velk
{

/// Every JSON value of the client: member order is kept, and integers and
/// reals stay apart, as the server and the saved-accounts file rely on both.
using Json = nlohmann::ordered_json;

/// Deepest nesting of arrays and objects that parseJson accepts. Real
/// replies and the stored accounts nest a handful of levels; far deeper
/// values would overflow the stack in the recursive copy and dump of the
/// JSON library.
inline constexpr int maxJsonDepth = 128;

/// The JSON value of `bytes`; null with `*ok` false when they are not JSON
/// or nest deeper than maxJsonDepth.
Json parseJson(const QByteArray &bytes, bool *ok = nullptr);
/// Whether arrays and objects in `bytes` nest deeper than `limit` (counted
/// outside strings; exact for valid JSON).
bool nestsDeeperThan(const QByteArray &bytes, int limit);
QByteArray dumpJson(const Json &value);
QString toQString(const std::string &utf8);
std::string toStd(const QString &text);

/// The tolerant readers that every model uses: a missing or oddly typed
/// member falls back to a default and never fails a parse. "Absent" is a
/// missing member or JSON null.
struct J {
    /// The member `key` of `object`, or null when it is missing or `object` is no object.
    static const Json &at(const Json &object, std::string_view key);
    /// Nested members: at(object, {"a", "b"}) is object.a.b, null when any step is missing.
    static const Json &at(const Json &object, std::initializer_list<std::string_view> path);

    /// The text form of any present value: texts as they are, integers in
    /// decimal, reals in their shortest round-trip form, booleans as true/false.
    static QString str(const Json &value, const QString &fallback = {});
    static qint64 int64(const Json &value, qint64 fallback = 0);
    static int toInt(const Json &value, int fallback = 0) { return static_cast<int>(int64(value, fallback)); }
    static bool toBool(const Json &value);
    static std::optional<double> dbl(const Json &value);
    static Json map(const Json &value);
    static std::vector<Json> list(const Json &value);
};

} // namespace velk
