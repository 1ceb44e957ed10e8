#include "stdin_buffer.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <istream>
#include <iterator>
#include <string>

#include "number_reader.hpp"

namespace bucket_puzzle {
namespace {

// A temporary C stream holding `content`, read from its start.
std::FILE* file_holding(const std::string& content) {
    std::FILE* file = std::tmpfile();
    if (file != nullptr) {
        std::fwrite(content.data(), 1, content.size(), file);
        std::rewind(file);
    }
    return file;
}

TEST(StdinBuffer, PassesOnEveryByteOfTheInput) {
    // A line longer than the buffer, a NUL and a carriage return inside, no line end at the end.
    std::string content = std::string(5000, 'x') + "\n" + std::string("a\0b\r\n", 5) + "15 3";
    std::FILE* file = file_holding(content);
    ASSERT_NE(file, nullptr);
    StdinBuffer buffer(file);
    std::istream in(&buffer);
    const std::string read{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(read, content);
    std::fclose(file);
}

TEST(StdinBuffer, TakesNoMoreThanTheLineItNeeds) {
    // At a terminal the next line is not typed yet: reading on would wait for it.
    std::FILE* file = file_holding("15 3\n4\n");
    ASSERT_NE(file, nullptr);
    StdinBuffer buffer(file);
    std::istream in(&buffer);
    EXPECT_EQ(read_whole_number(in).value, 15);
    EXPECT_EQ(read_whole_number(in).value, 3);
    EXPECT_EQ(std::ftell(file), 5);
    std::fclose(file);
}

TEST(StdinBuffer, TakesTheEndOfTheInputForTheEnd) {
    std::FILE* empty = file_holding("");
    ASSERT_NE(empty, nullptr);
    StdinBuffer buffer(empty);
    std::istream in(&buffer);
    EXPECT_EQ(read_whole_number(in).outcome, ReadOutcome::end_of_input);
    std::fclose(empty);
}

TEST(StdinBuffer, ReportsAFailingRead) {
    // A stream open only for writing cannot be read; whether that is an error is the C library's
    // call.
    const std::string path = testing::TempDir() + "stdin_buffer_write_only";
    std::FILE* write_only = std::fopen(path.c_str(), "w");
    ASSERT_NE(write_only, nullptr);
    StdinBuffer buffer(write_only);
    std::istream in(&buffer);
    const Reading reading = read_whole_number(in);
    const bool read_failed = std::ferror(write_only) != 0;
    std::fclose(write_only);
    std::remove(path.c_str());
    if (!read_failed) {
        GTEST_SKIP() << "this C library takes a read from a stream open only for writing for the "
                        "end of the input, so no read fails here";
    }
    EXPECT_EQ(reading.outcome, ReadOutcome::read_error);
    EXPECT_TRUE(in.bad());
}

}  // namespace
}  // namespace bucket_puzzle
