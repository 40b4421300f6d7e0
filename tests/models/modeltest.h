#pragma once

#include "core/network/json.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace velk::test
{

inline Json json(const char *text)
{
    return Json::parse(text);
}

/// A fixture of tests/data as JSON (null when it is missing or malformed, which fails the test).
inline Json fixture(const QString &dataDir, const QString &name)
{
    QFile file(dataDir + QLatin1Char('/') + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    bool ok = false;
    Json value = parseJson(file.readAll(), &ok);
    EXPECT_TRUE(ok) << name.toStdString();
    return value;
}

/// Parses `text` with T::fromJson and compares it with `expected`, naming the input on failure.
template <typename T> void expectParses(const char *text, const T &expected)
{
    SCOPED_TRACE(text);
    EXPECT_TRUE(T::fromJson(json(text)) == expected);
}

} // namespace velk::test
