/*
 * Pins down the lenient readers in J and the parser parseJson. Each reader turns null, strings,
 * numbers and other kinds into its result or, where the value does not fit, its fallback. Reals
 * print as plain decimals. The parser reports failure through its flag instead of throwing, and
 * refuses nesting deeper than maxJsonDepth.
 */
#include "core/network/json.h"

#include <gtest/gtest.h>

using namespace velk;

namespace
{
// Parses a case literal with Json::parse; every literal given to it here is well formed.
Json j(const char *text)
{
    return Json::parse(text);
}
} // namespace

TEST(JsonReaders, Str)
{
    const Json null;
    // Only a missing or null value takes the fallback, which is empty by default; an empty string
    // at the next lines stays empty.
    EXPECT_EQ(J::str(null), "");
    EXPECT_EQ(J::str(null, QStringLiteral("info")), "info");
    EXPECT_EQ(J::str(j("\"\""), QStringLiteral("info")), "");
    EXPECT_EQ(J::str(j("\"متن\"")), QStringLiteral("متن"));
    EXPECT_EQ(J::str(j("42")), "42");
    EXPECT_EQ(J::str(j("-7")), "-7");
    EXPECT_EQ(J::str(j("3.5")), "3.5");
    EXPECT_EQ(J::str(j("2.0")), "2.0");
    EXPECT_EQ(J::str(j("0.1")), "0.1");
    EXPECT_EQ(J::str(j("true")), "true");
    EXPECT_EQ(J::str(j("false")), "false");
    const Json object = j(R"({"a": "x", "b": null})");
    EXPECT_EQ(J::str(J::at(object, "a")), "x");
    EXPECT_EQ(J::str(J::at(object, "b"), "fb"), "fb");
    EXPECT_EQ(J::str(J::at(object, "missing"), "fb"), "fb");
    // Reading a key of an array gives a value that takes the fallback.
    EXPECT_EQ(J::str(J::at(j("[1]"), "a"), "fb"), "fb");
    // The list form walks nested objects one key at a time, and a missing step yields null, as the
    // next line shows.
    EXPECT_EQ(J::toInt(J::at(j(R"({"a":{"b":{"c":5}}})"), { "a", "b", "c" })), 5);
    EXPECT_TRUE(J::at(j(R"({"a":{"b":3}})"), { "a", "x", "c" }).is_null());
}

// Reals print without an exponent and keep ".0" when whole, so 1e16 becomes 10000000000000000.0,
// and 0.30000000000000004 keeps exactly the digits that read back to the same double.
TEST(JsonReaders, StrOfARealIsItsShortestPlainDecimal)
{
    const struct {
        const char *json;
        const char *text;
    } cases[] = {
        { "1e16", "10000000000000000.0" },
        { "1.5e16", "15000000000000000.0" },
        { "1e-7", "0.0000001" },
        { "-2.5e-3", "-0.0025" },
        { "0.1", "0.1" },
        { "123456.789", "123456.789" },
        { "17.46", "17.46" },
        { "-0.0", "-0.0" },
        { "1e21", "1000000000000000000000.0" },
        { "0.30000000000000004", "0.30000000000000004" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(J::str(j(c.json)), QString::fromLatin1(c.text)) << c.json;
}

TEST(JsonReaders, Int)
{
    struct Case {
        const char *json;
        int fallback;
        qint64 expected;
    };
    // Reals round half away from zero: 2.5 gives 3, -2.5 gives -3 and 2.4 gives 2. Strings are
    // trimmed and read as whole numbers only, so "1.5" takes its fallback. Booleans, objects and
    // the out-of-range 1e300 take it too.
    const Case cases[] = {
        { "null", 0, 0 },
        { "null", 5, 5 },
        { "12", 0, 12 },
        { "2.5", 0, 3 },
        { "-2.5", 0, -3 },
        { "2.4", 0, 2 },
        { "\"17\"", 0, 17 },
        { "\" 17 \"", 0, 17 },
        { "\"-4\"", 0, -4 },
        { "\"abc\"", 7, 7 },
        { "\"1.5\"", 9, 9 },
        { "true", 4, 4 },
        { "\"\"", 6, 6 },
        { "{}", 1, 1 },
        { "1e300", 8, 8 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(J::int64(j(c.json), c.fallback), c.expected) << c.json;
}

TEST(JsonReaders, Bool)
{
    struct Case {
        const char *json;
        bool expected;
    };
    // Only the whole number 1 counts as true (2 and 1.0 do not), and strings match without regard
    // to case but are not trimmed, so " 1" is false.
    const Case cases[] = {
        { "null", false },
        { "true", true },
        { "false", false },
        { "1", true },
        { "2", false },
        { "0", false },
        { "1.0", false },
        { "\"YES\"", true },
        { "\"True\"", true },
        { "\"1\"", true },
        { "\"no\"", false },
        { "\" 1\"", false },
        { "[]", false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(J::toBool(j(c.json)), c.expected) << c.json;
}

TEST(JsonReaders, Dbl)
{
    // Gives no value instead of a fallback; strings are trimmed before reading, and blank strings
    // or booleans give none.
    EXPECT_EQ(J::dbl(Json()), std::nullopt);
    EXPECT_EQ(J::dbl(j("3")), 3.0);
    EXPECT_EQ(J::dbl(j("17.25")), 17.25);
    EXPECT_EQ(J::dbl(j("\"18.5\"")), 18.5);
    EXPECT_EQ(J::dbl(j("\" 4 \"")), 4.0);
    EXPECT_EQ(J::dbl(j("\"\"")), std::nullopt);
    EXPECT_EQ(J::dbl(j("\"   \"")), std::nullopt);
    EXPECT_EQ(J::dbl(j("\"abc\"")), std::nullopt);
    EXPECT_EQ(J::dbl(j("true")), std::nullopt);
}

TEST(JsonReaders, MapAndList)
{
    // Keys keep the order of the text, and anything but an object reads as an empty object.
    EXPECT_EQ(J::map(j(R"({"b":1,"a":2})")).dump(), R"({"b":1,"a":2})");
    EXPECT_TRUE(J::map(j("[1,2]")).is_object());
    EXPECT_TRUE(J::map(j("[1,2]")).empty());
    EXPECT_TRUE(J::map(Json()).empty());

    // Keeps only the elements that are objects, in their order.
    const auto list = J::list(j(R"([{"a":1}, 3, "x", {"b":2}, null, [1]])"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].dump(), R"({"a":1})");
    EXPECT_EQ(list[1].dump(), R"({"b":2})");
    EXPECT_TRUE(J::list(j(R"({"a":1})")).empty());
    EXPECT_TRUE(J::list(Json()).empty());
}

TEST(JsonReaders, ParseNeverThrows)
{
    bool ok = true;
    EXPECT_TRUE(parseJson("{broken", &ok).is_null());
    EXPECT_FALSE(ok);
    EXPECT_EQ(parseJson(R"({"z":1,"a":2.0})", &ok).dump(), R"({"z":1,"a":2.0})");
    EXPECT_TRUE(ok);
}

TEST(ParseJson, NestingIsBounded)
{
    // Builds depth opening brackets followed by as many closing ones.
    auto nested = [](int depth, char open, char close) { return QByteArray(depth, open) + QByteArray(depth, close); };
    bool ok = true;
    EXPECT_TRUE(parseJson(nested(100000, '[', ']'), &ok).is_null());
    EXPECT_FALSE(ok);
    // maxJsonDepth levels are accepted and one more is refused.
    EXPECT_TRUE(parseJson(nested(maxJsonDepth + 1, '[', ']'), &ok).is_null());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(parseJson(nested(maxJsonDepth, '[', ']'), &ok).is_array());
    EXPECT_TRUE(ok);
    // Brackets inside texts, escaped quotes included, do not count.
    const QByteArray inText = R"({"a":"\"[[[[[[)" + QByteArray(1000, '[') + R"("})";
    // 1007 is the escaped quote, the six brackets after it and the thousand more.
    EXPECT_EQ(J::str(J::at(parseJson(inText, &ok), "a")).size(), 1007);
    EXPECT_TRUE(ok);
    // Object, array, object, array make four levels: deeper than 3, not deeper than 4.
    EXPECT_FALSE(nestsDeeperThan(R"({"a":[1,{"b":[]}]})", 4));
    EXPECT_TRUE(nestsDeeperThan(R"({"a":[1,{"b":[]}]})", 3));
}
