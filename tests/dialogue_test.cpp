// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The conversation through the program's seams: where it flushes, and what it says when its
// output fails. Every byte it writes is checked end to end, on the real program, by
// dialogue_test.py.

#include "dialogue.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "expected_texts.hpp"
#include "seams.hpp"

namespace bucket_puzzle {
namespace {

std::string text(std::string_view view) {
    return std::string(view);
}

// What a console shows at once: each line of the introduction, each question with what was
// pending before it (a refusal), and each row of the table, the first with the heading and the
// header before it.
TEST(Conversation, FlushesEachLineAsAConsoleShowsIt) {
    TextSource in("15\n3\n");
    RecordingSink out;
    RecordingSink err;
    EXPECT_EQ(run_dialogue(in, out, err).status, 0);
    std::vector<std::string> writes;
    std::string_view introduction = expected::introduction;
    while (!introduction.empty()) {
        const std::size_t line = introduction.find('\n') + 1;
        writes.push_back(text(introduction.substr(0, line)));
        introduction.remove_prefix(line);
    }
    writes.push_back(text(expected::prompt));
    writes.push_back(text(expected::refusals[0]) + text(expected::prompt));
    writes.push_back(text(expected::heading_before_target) + "3" +
                     text(expected::heading_after_target) + "\n\n\n" +
                     text(expected::table_lines[0]) + text(expected::table_lines[1]));
    for (std::size_t row = 2; row <= expected::rows_for_target[3]; ++row) {
        writes.push_back(text(expected::table_lines[row]));
    }
    EXPECT_EQ(out.writes, writes);
    EXPECT_TRUE(err.writes.empty());
}

TEST(Conversation, HasItsQuestionOutBeforeItWaitsForAnAnswer) {
    TextSource in("15\n\n-3\nabc\n3\n");
    RecordingSink out;
    RecordingSink err;
    int lines = 0;
    in.before_each_line = [&] {
        ++lines;
        const std::string shown = out.handed_on();
        EXPECT_EQ(shown.substr(shown.size() - std::min(shown.size(), expected::prompt.size())),
                  expected::prompt)
            << "before line " << lines;
    };
    EXPECT_EQ(run_dialogue(in, out, err).status, 0);
    EXPECT_EQ(lines, 5);
}

// Every form of answer of tests/expected.py, through the program's seams: what it writes, its
// status, and the reason of a failure.
TEST(Conversation, AnswersEveryFormOfAnswerAsTheTestsExpect) {
    for (const expected::AnswerForm& form : expected::answer_forms) {
        const std::string_view answers(form.answers, form.length);
        TextSource in(answers);
        RecordingSink out;
        RecordingSink err;
        EXPECT_EQ(run_dialogue(in, out, err).status, form.status) << answers;
        EXPECT_EQ(out.handed_on(), form.written) << answers;
        EXPECT_EQ(err.handed_on(), form.status == 0 ? "" : text(expected::input_ended)) << answers;
    }
}

// A device that fills up in the introduction, or among the rows of the longest table.
TEST(Conversation, EndsWithTheReasonOfAFailingWrite) {
    for (std::size_t room : {std::size_t{100}, std::size_t{1024}}) {
        TextSource in("0\n");
        RecordingSink out;
        out.room = room;
        RecordingSink err;
        EXPECT_EQ(run_dialogue(in, out, err).status, 1) << room;
        EXPECT_EQ(err.handed_on(),
                  "bucket-puzzle: write error: " + std::string(std::strerror(ENOSPC)) + "\n")
            << room;
    }
}

}  // namespace
}  // namespace bucket_puzzle
