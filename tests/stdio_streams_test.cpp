// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "stdio_streams.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>
#endif

#include "number_reader.hpp"
#include "seams.hpp"

namespace bucket_puzzle {
namespace {

// A file of the test's own, named after it, removed at the end.
class File {
public:
    explicit File(const char* name) : path_(testing::TempDir() + name) {}
    ~File() {
        std::remove(path_.c_str());
    }

    std::FILE* open(const char* mode) const {
        std::FILE* file = std::fopen(path_.c_str(), mode);
        if (file == nullptr) {
            throw std::runtime_error(path_ + ": " + std::strerror(errno));
        }
        return file;
    }

    std::string content() const {
        std::FILE* file = open("rb");
        std::string text;
        for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
            text += static_cast<char>(c);
        }
        std::fclose(file);
        return text;
    }

private:
    std::string path_;
};

#ifndef _WIN32
// Each write(2) of a datagram socket arrives as one datagram, so the other end sees each write.
class Datagrams {
public:
    Datagrams() {
        if (socketpair(AF_UNIX, SOCK_DGRAM, 0, ends_) != 0) {
            throw std::runtime_error(std::string("no socket pair: ") + std::strerror(errno));
        }
        stream = fdopen(ends_[0], "w");
    }
    ~Datagrams() {
        std::fclose(stream);
        close(ends_[1]);
    }

    // The datagrams written so far, each whole.
    std::vector<std::string> received() const {
        std::vector<std::string> all;
        char datagram[1 << 16];
        for (ssize_t length;
             (length = recv(ends_[1], datagram, sizeof datagram, MSG_DONTWAIT)) >= 0;) {
            all.emplace_back(datagram, static_cast<std::size_t>(length));
        }
        return all;
    }

    std::FILE* stream;

private:
    int ends_[2];
};
#endif

TEST(StdioSink, HandsOnAllThatWasWrittenAtEachFlushAsOneWrite) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no datagram sockets in pairs, which show each write apart";
#else
    // Buffered a line at a time, as C stdio buffers a terminal, until the sink has it otherwise.
    Datagrams socket;
    std::setvbuf(socket.stream, nullptr, _IOLBF, BUFSIZ);
    StdioSink out(socket.stream);
    out << "a\n"
        << "b";
    EXPECT_EQ(socket.received(), std::vector<std::string>{});
    out.flush();
    out.flush();
    out << 12 << "\n";
    out.flush();
    EXPECT_EQ(socket.received(), (std::vector<std::string>{"a\nb", "12\n"}));
    EXPECT_FALSE(out.failed());
#endif
}

TEST(StdioSink, KeepsTheReasonOfAFailingWrite) {
    const File file("stdio_sink_read_only");
    std::fclose(file.open("wb"));
    std::FILE* read_only = file.open("rb");
    StdioSink out(read_only);
    out << "3\n";
    out.flush();
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.cause(), EBADF) << std::strerror(out.cause());
    std::fclose(read_only);
}

class StdioSourceOnAFile : public testing::Test {
protected:
    ~StdioSourceOnAFile() override {
        if (stream != nullptr) {
            std::fclose(stream);
        }
    }

    // Reads `content` through the source from a temporary C stream of its own.
    StdioSource& reading(const std::string& content) {
        stream = std::tmpfile();
        if (stream == nullptr) {
            throw std::runtime_error(std::string("no temporary file: ") + std::strerror(errno));
        }
        std::fwrite(content.data(), 1, content.size(), stream);
        std::rewind(stream);
        source.emplace(stream);
        return *source;
    }

    std::FILE* stream = nullptr;
    std::optional<StdioSource> source;
};

TEST_F(StdioSourceOnAFile, PassesOnEveryByteOfTheInput) {
    // A line longer than the buffers, a NUL, a carriage return and bytes above 127 inside, no
    // line end at the end.
    const std::string content =
        std::string(5000, 'x') + "\n" + std::string("a\0b\r\n\xff\x80\n", 8) + "15 3";
    EXPECT_EQ(unread(reading(content)), content);
}

TEST_F(StdioSourceOnAFile, TakesNoMoreThanTheLineItNeeds) {
    // At a terminal the next line is not typed yet: reading on would wait for it.
    StdioSource& in = reading("15 3\n4\n");
    EXPECT_EQ(read_whole_number(in).value, 15);
    EXPECT_EQ(read_whole_number(in).value, 3);
    EXPECT_EQ(std::ftell(stream), 5);
}

TEST_F(StdioSourceOnAFile, TakesTheEndOfTheInputForTheEnd) {
    EXPECT_EQ(reading("").peek(), Source::end);
}

TEST(StdioSource, ReportsAFailingReadWithItsReason) {
    // A stream open only for writing cannot be read; whether that is an error is the C library's
    // call.
    const File file("stdio_source_write_only");
    std::FILE* write_only = file.open("wb");
    StdioSource in(write_only);
    const int first = in.peek();
    const bool read_failed = std::ferror(write_only) != 0;
    std::fclose(write_only);
    if (!read_failed) {
        GTEST_SKIP() << "this C library takes a read from a stream open only for writing for the "
                        "end of the input, so no read fails here";
    }
    EXPECT_EQ(first, Source::failed);
    EXPECT_EQ(in.cause(), EBADF) << std::strerror(in.cause());
}

}  // namespace
}  // namespace bucket_puzzle
