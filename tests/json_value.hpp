// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// JSON read back, as a page's script reads what the program writes, for the tests of what it
// writes: objects, arrays, strings, whole numbers, true, false and null. Anything else, or
// anything after the value, throws.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A parsed value in which only the fields that match `kind` are set; members keep the order they
// were written in, and a name written twice is kept twice.
struct JsonValue {
    enum class Kind { null, boolean, number, text, array, object };
    Kind kind = Kind::null;
    bool boolean = false;
    long long number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    bool is_null() const {
        return kind == Kind::null;
    }
    // The member named `key`; throws where there is none.
    const JsonValue& operator[](std::string_view key) const {
        // A linear search, so with a repeated name the first member written wins.
        for (const auto& [name, value] : members) {
            if (name == key) {
                return value;
            }
        }
        throw std::out_of_range("no member " + std::string(key));
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> names;
        for (const auto& member : members) {
            names.push_back(member.first);
        }
        return names;
    }
};

class JsonReader {
public:
    // Parsing starts at the first byte and never skips white space, so "[1, 2]" fails at offset 3,
    // where the space is neither a value nor "null".
    static JsonValue read(std::string_view text) {
        JsonReader reader(text);
        JsonValue value = reader.value();
        if (reader.at_ != text.size()) {
            reader.fail("text after the value");
        }
        return value;
    }

private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // The message carries the offset `at_` reached at the moment of failing, which points near the
    // byte that did not fit.
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error("not JSON at " + std::to_string(at_) + ": " + why);
    }
    // Past the end this yields '\0', which no branch accepts as a start, so a text cut short ends
    // in `fail` rather than reading out of bounds.
    char peek() const {
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    // `substr` is cut short at the end, so a remainder shorter than `word` simply mismatches.
    void expect(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) {
            fail("expected " + std::string(word));
        }
        at_ += word.size();
    }

    JsonValue value() {
        JsonValue made;
        const char first = peek();
        if (first == '{') {
            made.kind = JsonValue::Kind::object;
            ++at_;
            // A comma is demanded only before the second and later members, so both "{,}" and a
            // trailing comma fail when `string()` meets no quote.
            while (peek() != '}') {
                if (!made.members.empty()) {
                    expect(",");
                }
                std::string name = string();
                expect(":");
                made.members.emplace_back(std::move(name), value());
            }
            ++at_;
        } else if (first == '[') {
            made.kind = JsonValue::Kind::array;
            ++at_;
            while (peek() != ']') {
                if (!made.items.empty()) {
                    expect(",");
                }
                made.items.push_back(value());
            }
            ++at_;
        } else if (first == '"') {
            made.kind = JsonValue::Kind::text;
            made.text = string();
        } else if (first == '-' || (first >= '0' && first <= '9')) {
            // A sign or digit, then digits only; no fraction or exponent is read, "01" reads as 1,
            // and `stoll` throws its own exceptions for a lone "-" or an out-of-range value.
            made.kind = JsonValue::Kind::number;
            const std::size_t start = at_;
            ++at_;
            while (peek() >= '0' && peek() <= '9') {
                ++at_;
            }
            made.number = std::stoll(std::string(text_.substr(start, at_ - start)));
        } else if (first == 't' || first == 'f') {
            // The whole word must follow, so "tru" fails in `expect`.
            made.kind = JsonValue::Kind::boolean;
            made.boolean = first == 't';
            expect(made.boolean ? "true" : "false");
        } else {
            // Every other first byte, the end of the text included, must begin "null" or the read
            // fails.
            expect("null");
        }
        return made;
    }

    // Reads one quoted string from `at_` and leaves `at_` just past its closing quote.
    std::string string() {
        expect("\"");
        std::string read;
        for (char c = peek(); c != '"'; c = peek()) {
            // At the end `peek` gives '\0', which reaches this check rather than ending the loop;
            // bytes from 0x20 up, UTF-8 included, are kept as they are.
            if (at_ >= text_.size() || static_cast<unsigned char>(c) < 0x20) {
                fail("an unfinished string, or a control character in it");
            }
            ++at_;
            if (c != '\\') {
                read += c;
                continue;
            }
            const char escaped = peek();
            ++at_;
            const std::string_view plain = "\"\\/";
            if (plain.find(escaped) != std::string_view::npos) {
                read += escaped;
            } else if (escaped == 'n') {
                read += '\n';
            } else if (escaped == 'u') {
                // The program escapes only control characters this way: one byte each.
                const unsigned long code =
                    std::stoul(std::string(text_.substr(at_, 4)), nullptr, 16);
                if (code > 0x7f) {
                    fail("a \\u escape beyond ASCII");
                }
                read += static_cast<char>(code);
                at_ += 4;
            } else {
                fail("an escape the program does not write");
            }
        }
        ++at_;
        return read;
    }

    // A view only: it is valid while the text handed to `read` lives, which holds because the
    // reader lives inside `read`.
    std::string_view text_;
    std::size_t at_ = 0;
};
