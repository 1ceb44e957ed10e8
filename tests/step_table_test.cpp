// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "step_table.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "expected_texts.hpp"
#include "seams.hpp"

namespace bucket_puzzle {

// Where GoogleTest looks for it, beside Step, to name each case by its step.
void PrintTo(const Step& step, std::ostream* out) {
    *out << "step " << step.number;
}

namespace {

TEST(Header, EndsTheHeadingLineLeavesTwoEmptyLinesAndTitlesTheColumns) {
    RecordingSink out;
    write_header(out);
    out.flush();
    const std::string header = "\n\n\n" + std::string(expected::table_lines[0]);
    EXPECT_TRUE(out.handed_on() == header) << "tests/dialogue/table.txt, line 1: the header is\n"
                                           << out.handed_on() << "where the file has\n"
                                           << header;
}

class Row : public testing::TestWithParam<Step> {};

// Each step must give, byte for byte, the line of the longest table that carries its number. The
// steps are rows of that table, worked out for buckets of 5 and 7 litres.
TEST_P(Row, IsTheTablesLineForItsStep) {
    const Step& step = GetParam();
    RecordingSink out;
    write_row(out, step);
    const std::string row = out.handed_on();
    EXPECT_TRUE(row == expected::table_lines[step.number])
        << "tests/dialogue/table.txt, line " << step.number + 1 << ": the row is\n"
        << row << "where the file has\n"
        << expected::table_lines[step.number];
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Row,
    testing::Values(
        Step{Operation::initial, 1, {std::nullopt, std::nullopt}},  // every litre unknown
        Step{Operation::opening_empty, 2, {std::nullopt, 0}},       // the total as "? + 0"
        Step{Operation::opening_fill, 3, {5, 0}},  // the last row that lines up with the header
        Step{Operation::transfer, 4, {0, 5}},      // ends three places short of the header
        Step{Operation::fill, 6, {5, 5}},          // a two-digit total
        Step{Operation::transfer, 7, {3, 7}},
        Step{Operation::empty, 8, {3, 0}},  // its total one place right of the others
        Step{Operation::fill, 10, {5, 3}},  // a two-digit step number
        Step{Operation::fill, 17, {5, 6}},  // both
        Step{Operation::empty, 27, {0, 0}}, Step{Operation::transfer, 28, {0, 0}}),
    [](const testing::TestParamInfo<Step>& info) { return std::to_string(info.param.number); });

// Each row must be out, in one write, before the next one is worked out; the header waits for the
// first row.
TEST(Flushing, EachRowIsOneWriteAndTheHeaderGoesWithTheFirst) {
    RecordingSink out;
    write_header(out);
    EXPECT_TRUE(out.writes.empty());
    write_row(out, {Operation::initial, 1, {std::nullopt, std::nullopt}});
    write_row(out, {Operation::transfer, 4, {0, 5}});
    const std::string header = "\n\n\n" + std::string(expected::table_lines[0]);
    const std::vector<std::string> writes = {header + std::string(expected::table_lines[1]),
                                             std::string(expected::table_lines[4])};
    EXPECT_EQ(out.writes, writes);
}

// A player's own row may hold what no table does: A known while B is not.
TEST(Rows, GiveTheKnownPartOfAnUnknownTotal) {
    RecordingSink out;
    write_row(out, {Operation::fill, 2, {5, std::nullopt}});
    EXPECT_NE(out.handed_on().find("|       5 + ?     |\n"), std::string::npos) << out.handed_on();
}

}  // namespace
}  // namespace bucket_puzzle
