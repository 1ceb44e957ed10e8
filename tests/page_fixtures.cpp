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

class FileSink : public bucket_puzzle::Sink {
public:
    explicit FileSink(std::FILE* file) : file_(file) {}

protected:
    bool write_out(std::string_view text) override {
        return std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    }
    bool flush_out(std::string_view text) override {
        return write_out(text);
    }

private:
    std::FILE* file_;
};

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
    FileSink out(file);
    // Each answer is written by the program as it stands; the file's own braces, keys and commas
    // around them here.
    const auto member = [&out](bool first, const std::string& key) {
        out << (first ? "" : ",");
        Json(out).text(key);
        out << ":";
    };
    out << "{\"facts\":";
    page::write_facts(out);
    out << ",\"conversations\":{";
    for (const auto& lines : conversations) {
        member(&lines == &conversations.front(), joined(lines, ""));
        TextsOf entered(lines);
        page::write_conversation(out, entered, false);
    }
    out << "},\"replays\":{";
    bool first = true;
    for (const auto& way : replays) {
        for (auto end = way.begin() + 1; end <= way.end(); ++end) {
            const std::vector<std::string_view> moves(way.begin(), end);
            member(first, joined(moves, " "));
            first = false;
            TextsOf made(moves);
            page::write_replay(out, replays_for, made);
        }
    }
    out << "},\"fewest\":{";
    for (const std::int32_t amount : fewest) {
        member(amount == fewest.front(), std::to_string(amount));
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
