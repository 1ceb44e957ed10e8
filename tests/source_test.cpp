// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "source.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "seams.hpp"

namespace bucket_puzzle {
namespace {

struct Ending {
    const char* name;
    int failing_with;  // 0: the input ends
    int then_given;
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class AfterTheInput : public testing::TestWithParam<Ending> {};

// Once the input has ended or a read has failed, every later look meets the same, and no read
// reaches the system again: a console's input may go on after an end of file, and a failing
// device may come back.
TEST_P(AfterTheInput, EveryLookMeetsTheSameWithoutReadingAgain) {
    const Ending& ending = GetParam();
    TextSource in("15\n3", ending.failing_with);
    EXPECT_EQ(unread(in), "15\n3");
    const int reads = in.reads;
    for (int time = 0; time < 3; ++time) {
        EXPECT_EQ(in.peek(), ending.then_given);
        in.take();
        EXPECT_EQ(in.next(), ending.then_given);
    }
    EXPECT_EQ(in.reads, reads);
    EXPECT_EQ(in.cause(), ending.failing_with);
}

INSTANTIATE_TEST_SUITE_P(Endings, AfterTheInput,
                         testing::Values(Ending{"Ended", 0, Source::end},
                                         Ending{"Failed", EIO, Source::failed}),
                         [](const testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace bucket_puzzle
