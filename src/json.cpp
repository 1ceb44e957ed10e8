// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "json.hpp"

#include <cstddef>

namespace bucket_puzzle {

void Json::separate() {
    if (!first_) {
        out_ << ",";
    }
    first_ = false;
}

Json& Json::opening(std::string_view bracket) {
    separate();
    out_ << bracket;
    first_ = true;
    return *this;
}

Json& Json::closing(std::string_view bracket) {
    out_ << bracket;
    first_ = false;
    return *this;
}

Json& Json::open_object() {
    return opening("{");
}

Json& Json::close_object() {
    return closing("}");
}

Json& Json::open_array() {
    return opening("[");
}

Json& Json::close_array() {
    return closing("]");
}

Json& Json::key(std::string_view name) {
    separate();
    out_ << "\"" << name << "\":";
    // The member's value follows without a comma.
    first_ = true;
    return *this;
}

// Every byte stands as it is but the quote, the backslash and the control characters, which
// JSON does not allow in a string: the line feed as \n, the others by their code. The plain runs
// go out whole (not by substr, which could throw).
Json& Json::text(std::string_view text) {
    separate();
    out_ << "\"";
    std::size_t plain = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte != '"' && byte != '\\') {
            continue;
        }
        out_ << std::string_view(text.data() + plain, at - plain);
        if (byte == '\n') {
            out_ << "\\n";
        } else if (byte == '"' || byte == '\\') {
            const char escaped[] = {'\\', static_cast<char>(byte)};
            out_ << std::string_view(escaped, 2);
        } else {
            constexpr std::string_view digits = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', digits[byte >> 4], digits[byte & 0xf]};
            out_ << std::string_view(escaped, sizeof escaped);
        }
        plain = at + 1;
    }
    out_ << std::string_view(text.data() + plain, text.size() - plain) << "\"";
    return *this;
}

Json& Json::number(std::int32_t number) {
    separate();
    out_ << number;
    return *this;
}

Json& Json::number(std::optional<std::int32_t> number) {
    return number ? this->number(*number) : null();
}

Json& Json::boolean(bool value) {
    separate();
    out_ << (value ? "true" : "false");
    return *this;
}

Json& Json::null() {
    separate();
    out_ << "null";
    return *this;
}

}  // namespace bucket_puzzle
