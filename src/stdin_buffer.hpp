// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Standard input as a stream buffer that tells a failing read from the end of the input, the
// same way whichever C++ standard library the program is built with.
#pragma once

#include <cstdio>
#include <streambuf>

namespace bucket_puzzle {

// Reads a C stream a line at a time, so that an answer is taken as soon as its line is typed.
// When the C stream reports an error, underflow throws std::ios_base::failure with the system's
// error code, which the stream's extractors and the number reader turn into badbit; the end of
// the input is eof.
class StdinBuffer : public std::streambuf {
public:
    explicit StdinBuffer(std::FILE* source) : source_(source) {}

protected:
    int_type underflow() override;

private:
    std::FILE* source_;
    char line_[4096];
};

}  // namespace bucket_puzzle
