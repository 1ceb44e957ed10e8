#include "pouring_sequence.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "expected_texts.hpp"

namespace bucket_puzzle {
namespace {

// A step as the table shows it: the litres that its layout leaves unshown (in A on the first two
// rows, in B on the first) are no part of it.
struct Shown {
    Layout layout;
    std::int32_t number;
    std::optional<std::int32_t> litres_in_a;
    std::optional<std::int32_t> litres_in_b;
};

bool operator==(const Shown& x, const Shown& y) {
    return std::tie(x.layout, x.number, x.litres_in_a, x.litres_in_b) ==
           std::tie(y.layout, y.number, y.litres_in_a, y.litres_in_b);
}

const char* name_of(Layout layout) {
    switch (layout) {
        case Layout::initial:
            return "Initial";
        case Layout::opening_empty:
            return "opening EMPTY";
        case Layout::opening_fill:
            return "opening FILL";
        case Layout::fill:
            return "FILL";
        case Layout::transfer:
            return "TRANSFER";
        case Layout::empty:
            return "EMPTY";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, const std::optional<std::int32_t>& litres) {
    return litres ? out << *litres : out << "?";
}

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.number << " " << name_of(s.layout) << " A " << s.litres_in_a << " B "
               << s.litres_in_b;
}

Shown shown(const Step& step) {
    Shown seen{step.layout, step.number, step.litres_in_a, step.litres_in_b};
    if (step.layout == Layout::initial || step.layout == Layout::opening_empty) {
        seen.litres_in_a.reset();
    }
    if (step.layout == Layout::initial) {
        seen.litres_in_b.reset();
    }
    return seen;
}

// The steps for `target`, as shown. Far more steps than the longest table has (28) throw, so that
// a sequence that never ends fails at once instead of filling the memory.
std::vector<Shown> steps_for(std::int32_t target) {
    constexpr std::size_t most_steps = 100;
    std::vector<Shown> steps;
    pour_until(target, [&steps](const Step& step) {
        if (steps.size() == most_steps) {
            throw std::length_error("more than 100 steps: the pouring sequence does not end");
        }
        steps.push_back(shown(step));
    });
    return steps;
}

constexpr auto initial = Layout::initial;
constexpr auto opening_empty = Layout::opening_empty;
constexpr auto opening_fill = Layout::opening_fill;
constexpr auto fill = Layout::fill;
constexpr auto transfer = Layout::transfer;
constexpr auto empty = Layout::empty;
constexpr std::nullopt_t unshown = std::nullopt;

// The course of the cycle, from the empty buckets to the end of the longest table (target 0).
const std::vector<Shown> course{
    {initial, 1, unshown, unshown},
    {opening_empty, 2, unshown, 0},
    {opening_fill, 3, 5, 0},
    {transfer, 4, 0, 5},
    {transfer, 5, 0, 5},
    {fill, 6, 5, 5},
    {transfer, 7, 3, 7},
    {empty, 8, 3, 0},
    {transfer, 9, 0, 3},
    {fill, 10, 5, 3},
    {transfer, 11, 1, 7},
    {empty, 12, 1, 0},
    {transfer, 13, 0, 1},
    {fill, 14, 5, 1},
    {transfer, 15, 0, 6},
    {transfer, 16, 0, 6},
    {fill, 17, 5, 6},
    {transfer, 18, 4, 7},
    {empty, 19, 4, 0},
    {transfer, 20, 0, 4},
    {fill, 21, 5, 4},
    {transfer, 22, 2, 7},
    {empty, 23, 2, 0},
    {transfer, 24, 0, 2},
    {fill, 25, 5, 2},
    {transfer, 26, 0, 7},
    {empty, 27, 0, 0},
    {transfer, 28, 0, 0},
};

TEST(PourUntil, FollowsTheWholeCourseForTheLongestTable) {
    EXPECT_EQ(steps_for(0), course);
}

struct Ending {
    std::int32_t target;
    Layout layout;
    std::int32_t litres_in_a;
    std::int32_t litres_in_b;
    std::size_t first_showing_target;
};

void PrintTo(const Ending& e, std::ostream* out) {
    *out << "target " << e.target;
}

class EveryTarget : public testing::TestWithParam<Ending> {};

TEST_P(EveryTarget, StopsAfterThePassThatShowsIt) {
    const Ending& e = GetParam();
    const std::size_t rows = expected::rows_for_target[e.target];
    const std::vector<Shown> steps = steps_for(e.target);
    ASSERT_EQ(steps.size(), rows);
    const auto number = static_cast<std::int32_t>(rows);
    EXPECT_EQ(steps.back(), (Shown{e.layout, number, e.litres_in_a, e.litres_in_b}));
    EXPECT_EQ(steps, std::vector<Shown>(course.begin(), course.begin() + number));
    std::size_t first = 2;
    while (first < steps.size() &&
           *steps[first].litres_in_a + *steps[first].litres_in_b != e.target) {
        ++first;
    }
    EXPECT_EQ(first + 1, e.first_showing_target);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, EveryTarget,
    testing::Values(Ending{0, transfer, 0, 0, 27}, Ending{1, transfer, 0, 1, 12},
                    Ending{2, transfer, 0, 2, 23}, Ending{3, transfer, 0, 3, 8},
                    Ending{4, transfer, 0, 4, 19}, Ending{5, opening_fill, 5, 0, 3},
                    Ending{6, transfer, 0, 6, 14}, Ending{7, transfer, 0, 7, 25},
                    Ending{8, transfer, 1, 7, 10}, Ending{9, transfer, 2, 7, 21},
                    Ending{10, transfer, 3, 7, 6}, Ending{11, transfer, 4, 7, 17}));

// Replays a table by the puzzle's own rules: every step must follow from the one before it by
// the operation it names, and the table must end with the target in the buckets.
TEST(Replay, EveryStepFollowsFromTheOneBeforeByItsOperation) {
    for (std::int32_t target = 0; target <= largest_target; ++target) {
        SCOPED_TRACE("target " + std::to_string(target));
        const std::vector<Shown> steps = steps_for(target);
        ASSERT_GE(steps.size(), 3u);
        EXPECT_EQ(steps[0], (Shown{initial, 1, unshown, unshown}));
        EXPECT_EQ(steps[1], (Shown{opening_empty, 2, unshown, 0}));
        std::int32_t in_a = 0;
        std::int32_t in_b = 0;
        for (std::size_t i = 2; i < steps.size(); ++i) {
            const Layout layout = steps[i].layout;
            if (layout == opening_fill || layout == fill) {
                in_a = 5;
            } else if (layout == empty) {
                in_b = 0;
            } else if (layout == transfer) {
                const std::int32_t poured = in_a < 7 - in_b ? in_a : 7 - in_b;
                in_a -= poured;
                in_b += poured;
            } else {
                ADD_FAILURE() << "no operation in " << steps[i];
            }
            EXPECT_EQ(steps[i], (Shown{layout, static_cast<std::int32_t>(i + 1), in_a, in_b}));
        }
        EXPECT_EQ(in_a + in_b, target);
    }
}

}  // namespace
}  // namespace bucket_puzzle
