// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "sink.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "seams.hpp"

namespace bucket_puzzle {
namespace {

struct Number {
    std::int32_t value;
    const char* text;
};

// Each case named by its text, a minus sign spelt out.
std::string name_of(const testing::TestParamInfo<Number>& info) {
    const std::string text = info.param.text;
    return text[0] == '-' ? "minus_" + text.substr(1) : text;
}

class WholeNumber : public testing::TestWithParam<Number> {};

// Plain decimal, exactly as wide as its digits, a minus sign before a negative number.
TEST_P(WholeNumber, IsWrittenAsItsDigits) {
    RecordingSink out;
    out << GetParam().value;
    out.flush();
    EXPECT_EQ(out.handed_on(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, WholeNumber,
    testing::Values(Number{0, "0"}, Number{7, "7"}, Number{10, "10"}, Number{28, "28"},
                    Number{-1, "-1"},
                    Number{std::numeric_limits<std::int32_t>::max(), "2147483647"},
                    Number{std::numeric_limits<std::int32_t>::min(), "-2147483648"}),
    name_of);

TEST(Flush, HandsOnWhatWasWrittenSinceTheLastAsOneWrite) {
    RecordingSink out;
    out << "a\n" << 15 << "b\n";
    EXPECT_TRUE(out.writes.empty());
    out.flush();
    out.flush();
    out << "c";
    out.flush();
    EXPECT_EQ(out.writes, (std::vector<std::string>{"a\n15b\n", "c"}));
}

// What does not fit the buffer's room: a text longer than the buffer, and a number whose digits
// would run past its end; what was written before stays before it.
TEST(Buffer, PassesOnWhatDoesNotFitItWholeAndInOrder) {
    const std::string longer(Sink::capacity * 2 + 1, 'x');
    const std::string almost_full(Sink::capacity - 3, 'y');
    const std::string full(Sink::capacity, 'z');
    constexpr std::int32_t widest = std::numeric_limits<std::int32_t>::min();
    const auto written = [](const auto&... parts) {
        RecordingSink out;
        (out << ... << parts);
        out.flush();
        return out.handed_on();
    };
    EXPECT_EQ(written("a", longer, "b"), "a" + longer + "b");
    EXPECT_EQ(written(almost_full, widest, "c"), almost_full + "-2147483648c");
    EXPECT_EQ(written(full, 7, full), full + "7" + full);
}

TEST(Failure, KeepsItsReasonAndDropsWhatFollows) {
    RecordingSink out;
    out.room = 5;
    out << "abc";
    out.flush();
    EXPECT_FALSE(out.failed());
    out << "defg" << 1;
    out.flush();
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.cause(), ENOSPC);
    // Nothing after the failure reaches the device, even once it would take it.
    const int calls = out.calls;
    out.room = std::string::npos;
    out << "h" << 2;
    out.flush();
    EXPECT_EQ(out.calls, calls);
    EXPECT_EQ(out.cause(), ENOSPC);
    EXPECT_EQ(out.writes, std::vector<std::string>{"abc"});
}

}  // namespace
}  // namespace bucket_puzzle
