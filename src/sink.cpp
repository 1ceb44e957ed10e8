// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "sink.hpp"

#include <algorithm>
#include <cerrno>

namespace bucket_puzzle {

Sink& Sink::write_in_parts(std::string_view text) {
    while (!text.empty()) {
        if (length_ == sizeof pending_) {
            hand_on();
        }
        const std::size_t taken = std::min(text.size(), sizeof pending_ - length_);
        std::memcpy(pending_ + length_, text.data(), taken);
        length_ += taken;
        text.remove_prefix(taken);
    }
    return *this;
}

void Sink::flush() {
    if (!failed_) {
        errno = 0;
        keep(flush_out(std::string_view(pending_, length_)));
    }
    length_ = 0;
}

void Sink::hand_on() {
    if (!failed_) {
        errno = 0;
        keep(write_out(std::string_view(pending_, length_)));
    }
    length_ = 0;
}

void Sink::keep(bool succeeded) {
    if (!succeeded) {
        failed_ = true;
        cause_ = errno;
    }
}

}  // namespace bucket_puzzle
