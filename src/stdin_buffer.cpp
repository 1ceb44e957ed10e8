// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "stdin_buffer.hpp"

#include <cerrno>
#include <ios>
#include <system_error>

namespace bucket_puzzle {

StdinBuffer::int_type StdinBuffer::underflow() {
    // Taking only what is there up to the line end keeps a typed answer from waiting for more.
    std::size_t count = 0;
    int c = EOF;
    while (count < sizeof line_ && (c = std::getc(source_)) != EOF) {
        line_[count++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    if (count == 0) {
        if (std::ferror(source_)) {
            throw std::ios_base::failure("read error",
                                         std::error_code(errno, std::generic_category()));
        }
        return traits_type::eof();
    }
    setg(line_, line_, line_ + count);
    return traits_type::to_int_type(line_[0]);
}

}  // namespace bucket_puzzle
