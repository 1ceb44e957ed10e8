// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The console's sink and source: C streams, such as standard output and standard input.
#pragma once

#include <cstdio>
#include <string_view>

#include "sink.hpp"
#include "source.hpp"

namespace bucket_puzzle {

// Writes to a C stream that it makes unbuffered, since the sink gathers the text itself: what is
// written goes out at each flush, as one write, and not at each line end as a terminal's line
// buffering would have it, nor at once as Windows' C library writes to a console.
class StdioSink final : public Sink {
public:
    explicit StdioSink(std::FILE* destination);

protected:
    bool write_out(std::string_view text) override;
    bool flush_out(std::string_view text) override;

private:
    std::FILE* destination_;
    // Whether the stream could be made unbuffered; one that keeps its buffer is flushed.
    bool unbuffered_;
};

// Reads a C stream a line at a time, so that an answer is taken as soon as its line is typed.
class StdioSource final : public Source {
public:
    explicit StdioSource(std::FILE* origin) : origin_(origin) {}

protected:
    long fill(char* into, std::size_t capacity) override;

private:
    std::FILE* origin_;
};

}  // namespace bucket_puzzle
