// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// JSON written to a sink as it goes: objects, arrays, texts escaped as JSON must have them,
// whole numbers, true, false and null, with the commas between them put in by the writer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "sink.hpp"

namespace bucket_puzzle {

class Json {
public:
    explicit Json(Sink& out) : out_(out) {}

    Json& open_object();
    Json& close_object();
    Json& open_array();
    Json& close_array();
    // The name of the member whose value comes next: one of the program's own names, which
    // holds nothing that JSON escapes.
    Json& key(std::string_view name);

    // A text as a JSON string.
    Json& text(std::string_view text);

    Json& number(std::int32_t number);
    // The number, or null where there is none.
    Json& number(std::optional<std::int32_t> number);
    Json& boolean(bool value);
    Json& null();

private:
    // Before a value or a member: a comma, unless it is the first in its object or array.
    void separate();
    Json& opening(std::string_view bracket);
    Json& closing(std::string_view bracket);

    Sink& out_;
    bool first_ = true;
};

}  // namespace bucket_puzzle
