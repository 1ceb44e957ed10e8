// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Where the program's answers come from: the input a byte at a time, which tells the end of the
// input from a read that failed, and keeps the failure's reason.
#pragma once

#include <cstddef>

namespace bucket_puzzle {

// The console, the page and the tests each give their own, by what fill does. Once the input has
// ended or a read has failed, it stays so: every later look meets the same.
class Source {
public:
    // What peek and next give in place of a byte.
    static constexpr int end = -1;
    static constexpr int failed = -2;

    Source() = default;
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    virtual ~Source() = default;

    // The next byte, from 0 to 255, left unread; or end, or failed.
    int peek() {
        return next_ < filled_ ? static_cast<unsigned char>(buffer_[next_]) : refill();
    }
    // Takes the byte that peek gave, and reads no further.
    void take() {
        if (next_ < filled_) {
            ++next_;
        }
    }
    // Takes the byte that peek gave, and gives the one after it.
    int next() {
        take();
        return peek();
    }
    // With failed: the system's reason, as an errno value; 0 where it gave none.
    int cause() const {
        return cause_;
    }

protected:
    // Puts the next bytes of the input, no more than `capacity`, into `into`, and gives how many:
    // 0 at the end of the input, less than 0 when the read failed, with errno holding the
    // reason, or 0.
    virtual long fill(char* into, std::size_t capacity) = 0;

private:
    int refill();

    char buffer_[4096];
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    int state_ = 0;
    int cause_ = 0;
};

}  // namespace bucket_puzzle
