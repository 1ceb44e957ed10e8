// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "buckets.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace bucket_puzzle {

// Where GoogleTest's comparisons and messages look for them, beside Buckets.
bool operator==(const Buckets& x, const Buckets& y) {
    return x.in_a == y.in_a && x.in_b == y.in_b;
}

std::ostream& operator<<(std::ostream& out, const Buckets& buckets) {
    const auto litres = [&out](std::optional<std::int32_t> held) -> std::ostream& {
        return held ? out << *held : out << "?";
    };
    out << "A ";
    litres(buckets.in_a) << ", B ";
    return litres(buckets.in_b);
}

namespace {

constexpr std::nullopt_t unknown = std::nullopt;

struct Case {
    Move move;
    Buckets before;
    std::optional<Buckets> after;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << name_of(c.move) << " from " << c.before;
}

class EachMove : public testing::TestWithParam<Case> {};

// As the puzzle's rules have them: what is not known stays so.
TEST_P(EachMove, ChangesTheBucketsByTheRules) {
    const Case& c = GetParam();
    EXPECT_EQ(after(c.move, c.before), c.after);
}

// Worked out for buckets of 5 and 7 litres.
INSTANTIATE_TEST_SUITE_P(
    Moves, EachMove,
    testing::Values(
        // FILL fills A, leaving B as it was, known or not.
        Case{Move::fill, {unknown, unknown}, Buckets{5, unknown}},
        Case{Move::fill, {2, 6}, Buckets{5, 6}}, Case{Move::fill, {5, 7}, Buckets{5, 7}},
        // EMPTY empties B, leaving A as it was.
        Case{Move::empty, {unknown, unknown}, Buckets{unknown, 0}},
        Case{Move::empty, {3, 7}, Buckets{3, 0}},
        // TRANSFER pours A into B until B is full or A empty, and needs both known.
        Case{Move::transfer, {5, 0}, Buckets{0, 5}}, Case{Move::transfer, {5, 5}, Buckets{3, 7}},
        Case{Move::transfer, {4, 3}, Buckets{0, 7}}, Case{Move::transfer, {0, 5}, Buckets{0, 5}},
        Case{Move::transfer, {5, 7}, Buckets{5, 7}},
        Case{Move::transfer, {unknown, 0}, std::nullopt},
        Case{Move::transfer, {5, unknown}, std::nullopt},
        Case{Move::transfer, {unknown, unknown}, std::nullopt}));

struct EffectCase {
    Move move;
    Buckets before;
    Effect effect;
};

void PrintTo(const EffectCase& c, std::ostream* out) {
    *out << name_of(c.move) << " from " << c.before;
}

class EachEffect : public testing::TestWithParam<EffectCase> {};

// A player is told where a move changes nothing, or cannot be made, and why.
TEST_P(EachEffect, TellsWhatTheMoveDoes) {
    const EffectCase& c = GetParam();
    EXPECT_EQ(effect_of(c.move, c.before), c.effect);
}

// Worked out for buckets of 5 and 7 litres.
INSTANTIATE_TEST_SUITE_P(
    Effects, EachEffect,
    testing::Values(EffectCase{Move::fill, {unknown, 0}, Effect::changes},
                    EffectCase{Move::fill, {4, 7}, Effect::changes},
                    EffectCase{Move::fill, {5, unknown}, Effect::a_already_full},
                    EffectCase{Move::empty, {unknown, unknown}, Effect::changes},
                    EffectCase{Move::empty, {2, 1}, Effect::changes},
                    EffectCase{Move::empty, {unknown, 0}, Effect::b_already_empty},
                    EffectCase{Move::transfer, {1, 6}, Effect::changes},
                    EffectCase{Move::transfer, {0, 3}, Effect::a_empty},
                    EffectCase{Move::transfer, {0, 7}, Effect::a_empty},
                    EffectCase{Move::transfer, {3, 7}, Effect::b_full},
                    EffectCase{Move::transfer, {unknown, 7}, Effect::a_not_known},
                    EffectCase{Move::transfer, {unknown, unknown}, Effect::a_not_known},
                    EffectCase{Move::transfer, {5, unknown}, Effect::b_not_known}));

}  // namespace
}  // namespace bucket_puzzle
