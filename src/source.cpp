// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "source.hpp"

#include <cerrno>

namespace bucket_puzzle {

// Once state_ holds end or failed, it is given again without reading, so the input stays ended or
// failed; a successful fill gives its first byte, left for take.
int Source::refill() {
    if (state_ != 0) {
        return state_;
    }
    errno = 0;
    const long count = fill(buffer_, sizeof buffer_);
    if (count > 0) {
        next_ = 0;
        filled_ = static_cast<std::size_t>(count);
        return static_cast<unsigned char>(buffer_[0]);
    }
    next_ = filled_ = 0;
    if (count < 0) {
        cause_ = errno;
        state_ = failed;
    } else {
        state_ = end;
    }
    return state_;
}

}  // namespace bucket_puzzle
