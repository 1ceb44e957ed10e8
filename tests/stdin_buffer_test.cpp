// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "stdin_buffer.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <istream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "number_reader.hpp"

namespace bucket_puzzle {
namespace {

class StdinBufferOnAFile : public testing::Test {
protected:
    ~StdinBufferOnAFile() override {
        if (file != nullptr) {
            std::fclose(file);
        }
    }

    // Reads `content` through the buffer from a temporary C stream.
    std::istream& reading(const std::string& content) {
        file = std::tmpfile();
        if (file == nullptr) {
            throw std::runtime_error("no temporary file");
        }
        std::fwrite(content.data(), 1, content.size(), file);
        std::rewind(file);
        buffer.emplace(file);
        in.rdbuf(&*buffer);
        return in;
    }

    std::FILE* file = nullptr;
    std::optional<StdinBuffer> buffer;
    std::istream in{nullptr};
};

TEST_F(StdinBufferOnAFile, PassesOnEveryByteOfTheInput) {
    // A line longer than the buffer, a NUL and a carriage return inside, no line end at the end.
    const std::string content = std::string(5000, 'x') + "\n" + std::string("a\0b\r\n", 5) + "15 3";
    std::istream& source = reading(content);
    const std::string read{std::istreambuf_iterator<char>(source),
                           std::istreambuf_iterator<char>()};
    EXPECT_EQ(read, content);
}

TEST_F(StdinBufferOnAFile, TakesNoMoreThanTheLineItNeeds) {
    // At a terminal the next line is not typed yet: reading on would wait for it.
    std::istream& source = reading("15 3\n4\n");
    EXPECT_EQ(read_whole_number(source).value, 15);
    EXPECT_EQ(read_whole_number(source).value, 3);
    EXPECT_EQ(std::ftell(file), 5);
}

TEST_F(StdinBufferOnAFile, TakesTheEndOfTheInputForTheEnd) {
    EXPECT_EQ(read_whole_number(reading("")).outcome, ReadOutcome::end_of_input);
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
    EXPECT_EQ(reading.cause, std::errc::bad_file_descriptor) << reading.cause.message();
    EXPECT_TRUE(in.bad());
}

}  // namespace
}  // namespace bucket_puzzle
