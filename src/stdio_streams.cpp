// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "stdio_streams.hpp"

namespace bucket_puzzle {

StdioSink::StdioSink(std::FILE* destination)
    : destination_(destination), unbuffered_(std::setvbuf(destination, nullptr, _IONBF, 0) == 0) {}

bool StdioSink::write_out(std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), destination_) == text.size();
}

// Unbuffered, the text is out, or has failed, once fwrite returns: a flush would only ask again.
bool StdioSink::flush_out(std::string_view text) {
    return write_out(text) && (unbuffered_ || std::fflush(destination_) == 0);
}

long StdioSource::fill(char* into, std::size_t capacity) {
    std::size_t count = 0;
    int c = EOF;
    while (count < capacity && (c = std::getc(origin_)) != EOF) {
        into[count++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    if (count == 0 && std::ferror(origin_)) {
        return -1;
    }
    return static_cast<long>(count);
}

}  // namespace bucket_puzzle
