// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Writes what the program tells the page, for the page's node tests, to the file named by its
// argument: {"facts": ..., "conversations": {lines: ...}, "replays": {moves: ...}, "fewest":
// {amount: ...}}, each answer as the page is given it; the lines joined as entered, the moves by
// their keys with a space between, every replay made for 3 litres. Together the replays make
// every effect that a move can have. A way given twice is written twice, and JSON keeps the last.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "json.hpp"
#include "page_api.hpp"
#include "seams.hpp"
#include "stdio_streams.hpp"

namespace {

using bucket_puzzle::Json;
namespace page = bucket_puzzle::page;

constexpr std::int32_t replays_for = 3;

const std::vector<std::vector<std::string_view>> conversations = {{"3\n"}, {"0\n"}};

// Each of these ways is replayed, and every way that it starts with.
const std::vector<std::vector<std::string_view>> replays = {
    {"fill", "fill"},
    {"empty", "empty"},
    {"transfer"},
    {"fill", "transfer"},
    {"fill", "empty", "transfer", "transfer"},
    {"fill", "empty", "transfer", "fill", "transfer", "empty", "transfer"},
    {"fill", "empty", "transfer", "fill", "transfer", "fill", "transfer"},
    // The table for 3's moves.
    {"empty", "fill", "transfer", "transfer", "fill", "transfer", "empty", "transfer"},
};

const std::vector<std::int32_t> fewest = {3};

std::string joined(const std::vector<std::string_view>& texts, std::string_view between) {
    std::string all;
    for (const std::string_view text : texts) {
        all += (all.empty() ? "" : std::string(between)) + std::string(text);
    }
    return all;
}

}  // namespace

int main(int count, char** arguments) {
    if (count != 2) {
        std::fputs("usage: page_fixtures FILE\n", stderr);
        return 2;
    }
    std::FILE* file = std::fopen(arguments[1], "wb");
    if (!file) {
        std::perror(arguments[1]);
        return 1;
    }
    bucket_puzzle::StdioSink out(file);
    // Each answer is written by the program as it stands; the file's own braces, keys and commas
    // around them here. `opening` starts an object of answers by their keys.
    bool first = true;
    const auto opening = [&out, &first](std::string_view name) {
        out << name;
        first = true;
    };
    const auto member = [&out, &first](const std::string& key) {
        out << (first ? "" : ",");
        first = false;
        Json(out).text(key);
        out << ":";
    };
    out << "{\"facts\":";
    page::write_facts(out);
    opening(",\"conversations\":{");
    for (const auto& lines : conversations) {
        member(joined(lines, ""));
        TextsOf entered(lines);
        page::write_conversation(out, entered, false);
    }
    opening("},\"replays\":{");
    for (const auto& way : replays) {
        for (auto end = way.begin() + 1; end <= way.end(); ++end) {
            const std::vector<std::string_view> moves(way.begin(), end);
            member(joined(moves, " "));
            TextsOf made(moves);
            page::write_replay(out, replays_for, made);
        }
    }
    opening("},\"fewest\":{");
    for (const std::int32_t amount : fewest) {
        member(std::to_string(amount));
        page::write_fewest(out, amount);
    }
    out << "}}";
    out.flush();
    const bool written = !out.failed() && std::fclose(file) == 0;
    if (!written) {
        std::perror(arguments[1]);
    }
    return written ? 0 : 1;
}
