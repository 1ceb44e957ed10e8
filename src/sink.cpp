// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "sink.hpp"

#include <algorithm>
#include <cerrno>

namespace bucket_puzzle {

// Hands a full buffer on, more to follow, before each further piece: 5000 bytes into an empty sink
// hand on 4096 and keep 904 for the flush.
Sink& Sink::write_in_parts(std::string_view text) {
    while (!text.empty()) {
        if (length_ == capacity) {
            hand_on(false);
        }
        const std::size_t taken = std::min(text.size(), capacity - length_);
        std::memcpy(pending_ + length_, text.data(), taken);
        length_ += taken;
        text.remove_prefix(taken);
    }
    return *this;
}

void Sink::flush() {
    hand_on(true);
}

void Sink::hand_on(bool to_go_out) {
    if (!failed_) {
        const std::string_view text(pending_, length_);
        // Cleared first, so that a failure for which the system sets no reason leaves cause at 0.
        errno = 0;
        if (!(to_go_out ? flush_out(text) : write_out(text))) {
            failed_ = true;
            cause_ = errno;
        }
    }
    length_ = 0;
}

}  // namespace bucket_puzzle
