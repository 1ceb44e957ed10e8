// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "number_reader.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <ostream>
#include <string>

#include "seams.hpp"

namespace bucket_puzzle {
namespace {

constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();

struct Case {
    const char* input;
    ReadOutcome outcome;
    std::int32_t value;
    const char* left_for_next_read;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << testing::PrintToString(std::string(c.input));
}

class ReadWholeNumber : public testing::TestWithParam<Case> {};

TEST_P(ReadWholeNumber, YieldsTheValueAndLeavesTheRest) {
    const Case& c = GetParam();
    TextSource in(c.input);
    const Reading reading = read_whole_number(in);
    EXPECT_EQ(reading.outcome, c.outcome);
    if (c.outcome == ReadOutcome::number) {
        EXPECT_EQ(reading.value, c.value);
    }
    EXPECT_EQ(unread(in), c.left_for_next_read);
}

constexpr ReadOutcome number = ReadOutcome::number;
constexpr ReadOutcome not_a_number = ReadOutcome::not_a_number;
constexpr ReadOutcome ended = ReadOutcome::end_of_input;

INSTANTIATE_TEST_SUITE_P(
    Answers, ReadWholeNumber,
    testing::Values(
        Case{"3\n", number, 3, "\n"}, Case{"11\n", number, 11, "\n"},
        Case{"12\n", number, 12, "\n"}, Case{"0\n", number, 0, "\n"},
        // White space, also across lines, before the number and after the sign.
        Case{" \t\n\n  7\n", number, 7, "\n"}, Case{"\v\f\r8", number, 8, ""},
        Case{"+5\n", number, 5, "\n"}, Case{"+ 5\n", number, 5, "\n"},
        Case{"-\n\n5 x", number, -5, " x"},
        // Digits are always decimal, and the number ends at the first non-digit.
        Case{"007\n", number, 7, "\n"}, Case{"010\n", number, 10, "\n"},
        Case{"0x1A\n", number, 0, "x1A\n"}, Case{"5abc\n", number, 5, "abc\n"},
        Case{"3.7\n", number, 3, ".7\n"}, Case{"15 3\n", number, 15, " 3\n"},
        // The characters on either side of the digits in ASCII are no digits.
        Case{"3:\n", number, 3, ":\n"}, Case{"4/\n", number, 4, "/\n"},
        Case{":3\n5", not_a_number, 0, "5"}, Case{"/4\n5", not_a_number, 0, "5"},
        Case{"0000000000000000000003\n", number, 3, "\n"},
        // A long number keeps its place beyond 11 or below 0 instead of wrapping around.
        Case{"4294967296\n", number, most, "\n"}, Case{"4294967307\n", number, most, "\n"},
        Case{"99999999999\n", number, most, "\n"}, Case{"2147483647", number, most, ""},
        Case{"2147483646", number, most - 1, ""}, Case{"-4294967297 2\n", number, -most, " 2\n"},
        Case{"-0\n", number, 0, "\n"}, Case{"-3 4\n", number, -3, " 4\n"},
        Case{"- 3\n", number, -3, "\n"},
        // No digit where one is due: the rest of that line goes, the next line stays.
        Case{"abc\n3\n", not_a_number, 0, "3\n"}, Case{"-x\n3", not_a_number, 0, "3"},
        Case{"+-1\n2", not_a_number, 0, "2"}, Case{"  abc", not_a_number, 0, ""},
        // The input ends before any digit.
        Case{"", ended, 0, ""}, Case{" \n\t\n", ended, 0, ""}, Case{"-", ended, 0, ""},
        Case{"+ \n ", ended, 0, ""}));

TEST(ReadWholeNumberAgain, MeetsTheEndThatEndedTheNumberBefore) {
    TextSource in("7");
    EXPECT_EQ(read_whole_number(in).value, 7);
    EXPECT_EQ(read_whole_number(in).outcome, ReadOutcome::end_of_input);
}

TEST(ReadWholeNumberAgain, ReadsTheNextLineAfterOneWithoutANumber) {
    TextSource in("15abc\n-x 9\n4\n");
    EXPECT_EQ(read_whole_number(in).value, 15);
    EXPECT_EQ(read_whole_number(in).outcome, ReadOutcome::not_a_number);
    EXPECT_EQ(read_whole_number(in).outcome, ReadOutcome::not_a_number);
    const Reading last = read_whole_number(in);
    EXPECT_EQ(last.outcome, ReadOutcome::number);
    EXPECT_EQ(last.value, 4);
}

TEST(ReadWholeNumberAgain, TakesNoLineBeyondTheOneItNeeds) {
    // At a terminal the next line is not typed yet: reading on would wait for it.
    for (const char* answers : {"15 3\n4\n", "abc\n4\n", "3\n4\n"}) {
        TextSource in(answers);
        int lines = 0;
        in.before_each_line = [&lines] { ++lines; };
        read_whole_number(in);
        EXPECT_EQ(lines, 1) << answers;
    }
}

TEST(ReadWholeNumberAgain, ReportsAFailingReadWithItsReasonEveryTime) {
    // Failing at once, after white space, after a sign, and right after digits, where the number
    // might have gone on.
    for (const char* before_failure : {"", " \n", "-", "12"}) {
        TextSource in(before_failure, EIO);
        for (int time = 0; time < 2; ++time) {
            const Reading reading = read_whole_number(in);
            EXPECT_EQ(reading.outcome, ReadOutcome::read_error) << '"' << before_failure << '"';
            EXPECT_EQ(reading.cause, EIO) << '"' << before_failure << '"';
        }
    }
}

}  // namespace
}  // namespace bucket_puzzle
