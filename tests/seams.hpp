// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The program's sink and source as the tests give them: a sink that keeps what each flush hands
// on, and may be made to fail; a source over a text, handed over a line at a time
// as a console hands over what is typed, and one whose read fails.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sink.hpp"
#include "source.hpp"

class RecordingSink : public bucket_puzzle::Sink {
public:
    // What each flush handed on, in order; a flush with nothing written hands on nothing.
    std::vector<std::string> writes;
    // Where the sink stops taking text, as a full device does: a write that would go beyond it
    // fails with ENOSPC.
    std::size_t room = std::string::npos;

    // All that the flushes have handed on.
    std::string handed_on() const {
        std::string all;
        for (const std::string& write : writes) {
            all += write;
        }
        return all;
    }

protected:
    bool write_out(std::string_view text) override {
        if (text.size() > room - taken_total_) {
            errno = ENOSPC;
            return false;
        }
        taken_ += text;
        taken_total_ += text.size();
        return true;
    }

    bool flush_out(std::string_view text) override {
        if (!write_out(text)) {
            return false;
        }
        if (!taken_.empty()) {
            writes.push_back(taken_);
            taken_.clear();
        }
        return true;
    }

private:
    std::string taken_;
    std::size_t taken_total_ = 0;  // all that write_out has taken, flushed or not
};

class TextSource : public bucket_puzzle::Source {
public:
    explicit TextSource(std::string_view text) : text_(text) {}

    // Called before each line is handed over, as a console would wait for it to be typed.
    std::function<void()> before_each_line = [] {};

protected:
    long fill(char* into, std::size_t capacity) override {
        if (text_.empty()) {
            return 0;
        }
        before_each_line();
        const std::size_t line_end = text_.find('\n');
        const std::size_t line = line_end == std::string_view::npos ? text_.size() : line_end + 1;
        const std::size_t count = std::min(line, capacity);
        text_.copy(into, count);
        text_.remove_prefix(count);
        return static_cast<long>(count);
    }

private:
    std::string_view text_;
};

// A source whose every read fails, as reading a directory does.
class FailingSource : public bucket_puzzle::Source {
protected:
    long fill(char*, std::size_t) override {
        errno = EIO;
        return -1;
    }
};

// What the reader has left of `in`: the bytes up to the end of its input.
inline std::string unread(bucket_puzzle::Source& in) {
    std::string rest;
    for (int c = in.peek(); c >= 0; c = in.next()) {
        rest += static_cast<char>(c);
    }
    return rest;
}
