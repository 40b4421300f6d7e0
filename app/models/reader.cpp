/*
 * Reader's optional integer: a null member reads as no value, anything else through J::int64.
 */
#include "models/reader.h"

namespace velk
{

std::optional<qint64> Reader::optionalInteger(std::string_view key) const
{
    const Json &value = at(key);
    if (value.is_null())
        return std::nullopt;
    return J::int64(value);
}

} // namespace velk
