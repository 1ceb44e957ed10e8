// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "pouring_sequence.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "expected_texts.hpp"

namespace bucket_puzzle {

namespace {

const char* kind_of(Operation operation) {
    switch (operation) {
        case Operation::initial:
            return "Initial";
        case Operation::opening_empty:
            return "opening EMPTY";
        case Operation::opening_fill:
            return "opening FILL";
        case Operation::fill:
            return "FILL";
        case Operation::transfer:
            return "TRANSFER";
        case Operation::empty:
            return "EMPTY";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, const std::optional<std::int32_t>& litres) {
    return litres ? out << *litres : out << "?";
}

}  // namespace

// Beside Step, where GoogleTest's comparisons and messages look for them.
bool operator==(const Step& x, const Step& y) {
    return std::tie(x.operation, x.number, x.buckets.in_a, x.buckets.in_b) ==
           std::tie(y.operation, y.number, y.buckets.in_a, y.buckets.in_b);
}

std::ostream& operator<<(std::ostream& out, const Step& s) {
    return out << s.number << " " << kind_of(s.operation) << " A " << s.buckets.in_a << " B "
               << s.buckets.in_b;
}

namespace {

// Far more steps than the longest table has (28): a sequence that goes on to it never ends.
constexpr std::size_t most_steps = 100;

// Hands the steps to a vector, and throws once there are more than most_steps of them, so that
// a sequence that never ends fails at once instead of filling the memory; gives whether the
// table ended at the target.
bool pour_into(std::vector<Step>& steps, std::int32_t target) {
    return pour_until(target, [&steps](const Step& step) {
        if (steps.size() == most_steps) {
            throw std::length_error("more than 100 steps: the pouring sequence does not end");
        }
        steps.push_back(step);
    });
}

std::vector<Step> steps_for(std::int32_t target) {
    std::vector<Step> steps;
    EXPECT_TRUE(pour_into(steps, target)) << "the table for " << target << " never ends";
    return steps;
}

constexpr auto initial = Operation::initial;
constexpr auto opening_empty = Operation::opening_empty;
constexpr auto opening_fill = Operation::opening_fill;
constexpr auto fill = Operation::fill;
constexpr auto transfer = Operation::transfer;
constexpr auto empty = Operation::empty;
constexpr std::nullopt_t unknown = std::nullopt;

// The course of the cycle from the buckets as they are found, through the longest table (target
// 0, 28 steps) and into the pass after it, where the cycle begins again as at step 3.
// Worked out for buckets of 5 and 7 litres.
const std::vector<Step> course{
    {initial, 1, {unknown, unknown}},
    {opening_empty, 2, {unknown, 0}},
    {opening_fill, 3, {5, 0}},
    {transfer, 4, {0, 5}},
    {transfer, 5, {0, 5}},
    {fill, 6, {5, 5}},
    {transfer, 7, {3, 7}},
    {empty, 8, {3, 0}},
    {transfer, 9, {0, 3}},
    {fill, 10, {5, 3}},
    {transfer, 11, {1, 7}},
    {empty, 12, {1, 0}},
    {transfer, 13, {0, 1}},
    {fill, 14, {5, 1}},
    {transfer, 15, {0, 6}},
    {transfer, 16, {0, 6}},
    {fill, 17, {5, 6}},
    {transfer, 18, {4, 7}},
    {empty, 19, {4, 0}},
    {transfer, 20, {0, 4}},
    {fill, 21, {5, 4}},
    {transfer, 22, {2, 7}},
    {empty, 23, {2, 0}},
    {transfer, 24, {0, 2}},
    {fill, 25, {5, 2}},
    {transfer, 26, {0, 7}},
    {empty, 27, {0, 0}},
    {transfer, 28, {0, 0}},
    {fill, 29, {5, 0}},
    {transfer, 30, {0, 5}},
    {transfer, 31, {0, 5}},
};

std::vector<Step> first_of_course(std::size_t steps) {
    return {course.begin(), course.begin() + static_cast<std::ptrdiff_t>(steps)};
}

// The total of a step's litres; -1, which no target is, while one of them is not known.
std::int32_t total_of(const Step& step) {
    return step.buckets.in_a && step.buckets.in_b ? *step.buckets.in_a + *step.buckets.in_b : -1;
}

TEST(PourUntil, FollowsTheWholeCourseForTheLongestTable) {
    EXPECT_EQ(steps_for(0), first_of_course(28));
}

class EveryTarget : public testing::TestWithParam<std::int32_t> {};

// The target is tested only where a pass begins: after the opening steps, and before each fill.
// So the table goes on past the first step that shows the target to the end of its pass, which
// comes where the course begins a new pass, or where B is full with the target, since a pass
// neither empties nor fills a full B.
TEST_P(EveryTarget, EndsAfterThePassInWhichTheTargetFirstShows) {
    const std::int32_t target = GetParam();
    const std::vector<Step> steps = steps_for(target);
    ASSERT_EQ(steps.size(), expected::rows_for_target[target]);
    ASSERT_LT(steps.size(), course.size());
    EXPECT_EQ(steps, first_of_course(steps.size()));

    std::size_t first = 0;
    while (first < steps.size() && total_of(steps[first]) != target) {
        ++first;
    }
    ASSERT_LT(first, steps.size()) << "no step shows the target";
    for (std::size_t i = first + 1; i < steps.size(); ++i) {
        EXPECT_NE(steps[i].operation, fill) << "a new pass began at " << steps[i];
    }
    const Step& last = steps.back();
    const bool pass_ends = last.operation == opening_fill || course[steps.size()].operation == fill;
    const bool b_full_with_target =
        last.buckets.in_b == expected::capacity_b && total_of(last) == target;
    EXPECT_TRUE(pass_ends || b_full_with_target) << "the table ends inside a pass, at " << last;
}

INSTANTIATE_TEST_SUITE_P(Targets, EveryTarget, testing::Range(0, largest_target + 1));

// No total outside those of the tables ever shows, so a sequence asked for one would never end:
// it is refused before the first step.
TEST(PourUntil, RefusesATargetThatNoTotalReaches) {
    // The first amount above those that the tables have.
    const auto above = static_cast<std::int32_t>(std::size(expected::rows_for_target));
    for (const std::int32_t target : {-1, above, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE("target " + std::to_string(target));
        std::vector<Step> steps;
        EXPECT_FALSE(pour_into(steps, target));
        EXPECT_TRUE(steps.empty());
    }
}

// Replays a table by the puzzle's own rules, with the litres that the tests' texts give the
// buckets: every step must follow from the one before it by the operation it names, and the table
// must end with the target in the buckets.
TEST(Replay, EveryStepFollowsFromTheOneBeforeByItsOperation) {
    for (std::int32_t target = 0; target <= largest_target; ++target) {
        SCOPED_TRACE("target " + std::to_string(target));
        const std::vector<Step> steps = steps_for(target);
        ASSERT_GE(steps.size(), 3u);
        EXPECT_EQ(steps[0], (Step{initial, 1, {unknown, unknown}}));
        EXPECT_EQ(steps[1], (Step{opening_empty, 2, {unknown, 0}}));
        std::int32_t in_a = 0;
        std::int32_t in_b = 0;
        for (std::size_t i = 2; i < steps.size(); ++i) {
            const Operation operation = steps[i].operation;
            if (operation == fill || (i == 2 && operation == opening_fill)) {
                in_a = expected::capacity_a;
            } else if (operation == empty) {
                in_b = 0;
            } else if (operation == transfer) {
                const std::int32_t poured = std::min(in_a, expected::capacity_b - in_b);
                in_a -= poured;
                in_b += poured;
            } else {
                ADD_FAILURE() << "no operation in " << steps[i];
            }
            EXPECT_EQ(steps[i], (Step{operation, static_cast<std::int32_t>(i + 1), {in_a, in_b}}));
        }
        EXPECT_EQ(in_a + in_b, target);
    }
}

}  // namespace
}  // namespace bucket_puzzle
