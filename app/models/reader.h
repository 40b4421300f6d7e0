#pragma once

#include "core/network/json.h"
#include "core/utils/displaytext.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <string_view>

namespace velk
{

/// The JSON objects of `array`, each parsed with `T::fromJson`, in order; anything but an array gives none.
template <typename T> QList<T> listOf(const Json &array)
{
    QList<T> out;
    if (!array.is_array())
        return out;
    out.reserve(static_cast<qsizetype>(array.size()));
    for (const Json &element : array) {
        if (element.is_object())
            out.append(T::fromJson(element));
    }
    return out;
}

/// One JSON object seen through the tolerant readers `J`, so that a model's
/// `fromJson` is one line per field. Any value that is not an object reads as
/// an empty object: every member is absent and takes its default.
class Reader
{
public:
    explicit Reader(const Json &object)
        : m_object(object)
    {
    }
    // A reader only refers to its object: one built on a temporary would
    // read freed memory, so that does not compile.
    explicit Reader(Json &&) = delete;

    const Json &at(std::string_view key) const { return J::at(m_object, key); }
    /// The member `key` seen as an object (defaults throughout when it is missing or no object).
    Reader sub(std::string_view key) const { return Reader(at(key)); }

    /// A text to show: the server's bidi controls neutralised (DisplayText::fromServer).
    QString str(std::string_view key, const QString &fallback = {}) const { return DisplayText::fromServer(J::str(at(key), fallback)); }
    qint64 integer(std::string_view key, qint64 fallback = 0) const { return J::int64(at(key), fallback); }
    /// Absent when the member is missing or null; otherwise `integer(key)`.
    std::optional<qint64> optionalInteger(std::string_view key) const;
    bool flag(std::string_view key) const { return J::toBool(at(key)); }
    double real(std::string_view key) const { return J::dbl(at(key)).value_or(0.0); }
    std::optional<double> optionalReal(std::string_view key) const { return J::dbl(at(key)); }

    /// A nested record: a missing or malformed member gives the record of defaults.
    template <typename T> T record(std::string_view key) const { return T::fromJson(J::map(at(key))); }

    /// The member's JSON objects, each parsed with `T::fromJson`, in order; other elements are dropped.
    template <typename T> QList<T> list(std::string_view key) const { return listOf<T>(at(key)); }

private:
    const Json &m_object;
};

/// A nullable number as QML sees it: undefined when absent.
template <typename T> QVariant optionalToVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace velk
