// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Where the program's text goes: texts and whole numbers gathered in a buffer and handed on at
// each flush, with the first failure and its reason kept.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace bucket_puzzle {

// The console, the page and the tests each give their own, by what write_out and flush_out do.
// What is written waits in the sink until a flush hands it on, in one piece, so that each line
// that the program flushes is one write. Once handing on has failed, everything after it is
// dropped: the failure and its reason stand as they were where the text first went missing.
class Sink {
public:
    // The most that the sink hands on at once. Far more than the most that the program writes
    // between two flushes: the heading, the table's header and its first row. What does not fit
    // is handed on before the flush, in pieces, whole and in order.
    static constexpr std::size_t capacity = 4096;

    Sink() = default;
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;
    virtual ~Sink() = default;

    // Inline, since the program writes a piece at a time: most pieces fit the buffer at once.
    Sink& operator<<(std::string_view text) {
        if (text.size() > capacity - length_) {
            return write_in_parts(text);
        }
        std::memcpy(pending_ + length_, text.data(), text.size());
        length_ += text.size();
        return *this;
    }
    // In plain decimal, exactly as wide as its digits, a minus sign before a negative number.
    Sink& operator<<(std::int32_t number) {
        if (capacity - length_ < longest_number) {
            hand_on(false);
        }
        length_ = static_cast<std::size_t>(
            std::to_chars(pending_ + length_, pending_ + capacity, number).ptr - pending_);
        return *this;
    }
    // Hands on all that was written since the last flush, and has it go out.
    void flush();

    bool failed() const {
        return failed_;
    }
    // The system's reason for the failure, as an errno value; 0 where it gave none.
    int cause() const {
        return cause_;
    }

protected:
    // Each returns whether it succeeded; on a failure, errno holds the reason, or 0. write_out
    // takes what was written when the buffer is full, more to follow; flush_out takes the rest,
    // and has all that it was given go out.
    virtual bool write_out(std::string_view text) = 0;
    virtual bool flush_out(std::string_view text) = 0;

private:
    // Every digit of the longest number, and its sign.
    static constexpr std::size_t longest_number = std::numeric_limits<std::int32_t>::digits10 + 2;

    Sink& write_in_parts(std::string_view text);
    // Hands what is pending on, to go out at once or with more to follow, and keeps a failure.
    void hand_on(bool to_go_out);

    char pending_[capacity];
    std::size_t length_ = 0;
    bool failed_ = false;
    int cause_ = 0;
};

}  // namespace bucket_puzzle
