// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The program's sink and source as the tests give them: a sink that keeps what each flush hands
// on, and may be made to fail; a source over a text, handed over a line at a time as a console
// hands over what is typed, which may fail after it; and the texts that the page holds.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "page_api.hpp"
#include "sink.hpp"
#include "source.hpp"

class RecordingSink : public bucket_puzzle::Sink {
public:
    // What each flush handed on, in order; a flush with nothing written hands on nothing.
    std::vector<std::string> writes;
    // Where the sink stops taking text, as a full device does: a write that would go beyond it
    // fails with ENOSPC.
    std::size_t room = std::string::npos;
    // How many texts and flushes reached the sink's own writing.
    int calls = 0;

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
        ++calls;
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
    std::string taken_;            // what was written since the last flush
    std::size_t taken_total_ = 0;  // all that write_out has taken, flushed or not
};

// After the text, the input ends, or, given an errno value, every read fails with that reason, as
// reading from a device that has gone away does.
class TextSource : public bucket_puzzle::Source {
public:
    explicit TextSource(std::string_view text, int failing_with = 0)
        : text_(text), failing_with_(failing_with) {}

    // Called before each line is handed over, as a console would wait for it to be typed.
    std::function<void()> before_each_line = [] {};
    // How many times the source was asked to read.
    int reads = 0;

protected:
    long fill(char* into, std::size_t capacity) override {
        ++reads;
        if (text_.empty() && failing_with_ != 0) {
            errno = failing_with_;
            return -1;
        }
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
    int failing_with_;
};

// What the reader has left of `in`: the bytes up to the end of its input.
inline std::string unread(bucket_puzzle::Source& in) {
    std::string rest;
    for (int c = in.peek(); c >= 0; c = in.next()) {
        rest += static_cast<char>(c);
    }
    return rest;
}

// The texts that the page holds: the lines entered, or the moves made.
class TextsOf : public bucket_puzzle::page::Texts {
public:
    TextsOf(std::initializer_list<std::string_view> texts) : texts_(texts) {}
    explicit TextsOf(std::vector<std::string_view> texts) : texts_(std::move(texts)) {}

    long copy(std::size_t index, std::size_t offset, char* into, std::size_t capacity) override {
        if (index >= texts_.size()) {
            return -1;
        }
        const std::string_view text = texts_[index].substr(std::min(offset, texts_[index].size()));
        return static_cast<long>(text.copy(into, std::min(capacity, text.size())));
    }

private:
    std::vector<std::string_view> texts_;
};
