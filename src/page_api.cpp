// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "page_api.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "buckets.hpp"
#include "dialogue.hpp"
#include "fewest_moves.hpp"
#include "json.hpp"
#include "pouring_sequence.hpp"
#include "puzzle.hpp"
#include "source.hpp"
#include "step_table.hpp"

namespace bucket_puzzle::page {

namespace {

// How the page calls each move, in the order of the enumeration.
constexpr std::string_view move_keys[] = {"fill", "empty", "transfer"};
static_assert(std::size(move_keys) == std::size(all_moves), "give every move its key");

constexpr std::string_view key_of(Move move) {
    return move_keys[static_cast<int>(move)];
}

// How the page calls each effect, in the order of the enumeration.
constexpr std::string_view effect_names[] = {"changes",    "a-already-full", "b-already-empty",
                                             "a-empty",    "b-full",         "a-not-known",
                                             "b-not-known"};
static_assert(std::size(effect_names) == static_cast<std::size_t>(Effect::b_not_known) + 1,
              "give every effect its name");

constexpr std::string_view name_of(Effect effect) {
    return effect_names[static_cast<int>(effect)];
}

// The cells of a line of the table, from the left: the header's and every row's alike.
constexpr std::string_view cell_names[] = {"step", "operation", "a", "b", "total"};

// Whether `byte` stands around a cell's value: a space, or a bar.
bool around_value(char byte) {
    return byte == ' ' || byte == '|';
}

// A line of the table as its cells, each named, and cut where a reader shows its value apart:
// the spaces before the value (and, in the header, the bar that opens the cell), the value, and
// the spaces and the bar after it.
void write_cells(Json& json, std::string_view line) {
    json.open_array();
    const char* const text = line.data();
    std::size_t start = 0;
    for (const std::string_view name : cell_names) {
        // A cell ends with the first bar after its first byte.
        std::size_t end = start + 1;
        while (end < line.size() && text[end] != '|') {
            ++end;
        }
        end = std::min(end + 1, line.size());
        std::size_t value_start = start;
        while (value_start < end && around_value(text[value_start])) {
            ++value_start;
        }
        std::size_t value_end = end;
        while (value_end > value_start && around_value(text[value_end - 1])) {
            --value_end;
        }
        json.open_object().key("name").text(name);
        json.key("before").text({text + start, value_start - start});
        json.key("value").text({text + value_start, value_end - value_start});
        json.key("after").text({text + value_end, end - value_end});
        json.close_object();
        start = end;
    }
    json.close_array();
}

// Keeps the line that a row's writing hands on, without its line feed.
class RowLine : public Sink {
public:
    std::string_view line() const {
        return {line_, length_};
    }

protected:
    bool write_out(std::string_view text) override {
        return flush_out(text);
    }
    bool flush_out(std::string_view text) override {
        for (const char byte : text) {
            if (byte != '\n' && length_ < sizeof line_) {
                line_[length_++] = byte;
            }
        }
        return true;
    }

private:
    char line_[128] = {};
    std::size_t length_ = 0;
};

// A step: {"step": 4, "move": "transfer", "a": 0, "b": 5, "total": 5, "effect": "changes",
// "reaches": false, "moves": 3, "cells": [{"name": "step", "before": "", "value": "4", "after":
// "      |"}, ...]}; the move and the effect null for the buckets as found, the litres and the
// total null where they are not known.
void write_step(Json& json, const Step& step, std::optional<Effect> effect, std::int32_t target) {
    json.open_object().key("step").number(step.number).key("move");
    if (const auto move = move_of(step.operation)) {
        json.text(key_of(*move));
    } else {
        json.null();
    }
    json.key("a").number(step.buckets.in_a).key("b").number(step.buckets.in_b);
    json.key("total").number(total_of(step.buckets)).key("effect");
    if (effect) {
        json.text(name_of(*effect));
    } else {
        json.null();
    }
    json.key("reaches").boolean(total_of(step.buckets) == target);
    json.key("moves").number(step.number - 1).key("cells");
    RowLine row;
    write_row(row, step);
    write_cells(json, row.line());
    json.close_object();
}

// Writes the steps of a sequence of moves as the rows of a table: each step told with what its
// move did from the buckets before it.
class StepWriter {
public:
    StepWriter(Json& json, std::int32_t target) : json_(json), target_(target) {}

    void operator()(const Step& step) {
        std::optional<Effect> effect;
        if (const auto move = move_of(step.operation)) {
            effect = effect_of(*move, before_);
        }
        before_ = step.buckets;
        write_step(json_, step, effect, target_);
    }

private:
    Json& json_;
    std::int32_t target_;
    Buckets before_;
};

// A player's table as it is made: the buckets as found, then a row for each move that can be made.
class PlayersTable {
public:
    PlayersTable(Json& json, std::int32_t target) : rows_(json, target) {
        rows_(last_);
    }

    // Makes `move` from the buckets of the last row, adding its row where it can be made; gives
    // whether it could.
    bool make(Move move) {
        const std::optional<Buckets> made = after(move, last_.buckets);
        if (made) {
            last_ = {operation_of(move), last_.number + 1, *made};
            rows_(last_);
        }
        return made.has_value();
    }

    const Buckets& buckets() const {
        return last_.buckets;
    }

private:
    StepWriter rows_;
    Step last_{Operation::initial, 1, {}};
};

// A part of the conversation: what the program wrote to one of its streams, or a line entered,
// echoed where the program takes it.
void write_part(Json& json, std::string_view text, bool error, bool echo) {
    json.open_object().key("text").text(text);
    json.key("error").boolean(error).key("echo").boolean(echo).close_object();
}

// The lines entered, read by the program as a console's input, each echoed as a part where the
// program takes it; past the last, the input ends, or the run waits.
class Entered : public Source {
public:
    Entered(Texts& lines, bool input_ended, Json& json)
        : lines_(lines), input_ended_(input_ended), json_(json) {}

    bool waiting() const {
        return waiting_;
    }

protected:
    long fill(char* into, std::size_t capacity) override {
        for (;; ++line_, offset_ = 0) {
            const long count = lines_.copy(line_, offset_, into, capacity);
            if (count < 0) {
                waiting_ = !input_ended_;
                return 0;
            }
            if (count > 0) {
                write_part(json_, {into, static_cast<std::size_t>(count)}, false, true);
                offset_ += static_cast<std::size_t>(count);
                return count;
            }
        }
    }

private:
    Texts& lines_;
    bool input_ended_;
    Json& json_;
    std::size_t line_ = 0;
    std::size_t offset_ = 0;
    bool waiting_ = false;
};

// What the program writes to one of its streams, handed on as parts of the conversation; once
// the run is waiting for a line that was not entered, nothing.
class Shown : public Sink {
public:
    Shown(Json& json, bool error, const Entered& entered)
        : json_(json), error_(error), entered_(entered) {}

protected:
    bool write_out(std::string_view text) override {
        if (!entered_.waiting() && !text.empty()) {
            write_part(json_, text, error_, false);
        }
        return true;
    }
    bool flush_out(std::string_view text) override {
        return write_out(text);
    }

private:
    Json& json_;
    bool error_;
    const Entered& entered_;
};

// The move that the text numbered `index` of `moves` names by its key; nothing where it names
// none, or where there is no such text. A text longer than every key is read only so far.
std::optional<Move> move_at(Texts& moves, std::size_t index) {
    char key[16];
    const long length = moves.copy(index, 0, key, sizeof key);
    for (const Move move : all_moves) {
        if (length >= 0 &&
            std::string_view(key, static_cast<std::size_t>(length)) == key_of(move)) {
            return move;
        }
    }
    return std::nullopt;
}

bool has_text(Texts& texts, std::size_t index) {
    char byte;
    return texts.copy(index, 0, &byte, 1) >= 0;
}

}  // namespace

void write_facts(Sink& out) {
    Json json(out);
    json.open_object().key("capacities").open_object();
    json.key("A").number(capacity::A).key("B").number(capacity::B).close_object();
    json.key("largest").number(largest_target).key("names").open_object();
    json.key("initial").text(name_of(Operation::initial));
    for (const Move move : all_moves) {
        json.key(key_of(move)).text(name_of(move));
    }
    json.close_object().key("moves").open_array();
    for (const Move move : all_moves) {
        json.text(key_of(move));
    }
    json.close_array().key("effects").open_array();
    for (const std::string_view effect : effect_names) {
        json.text(effect);
    }
    json.close_array().key("header");
    write_cells(json, header_line);
    json.close_object();
}

void write_conversation(Sink& out, Texts& lines, bool input_ended) {
    Json json(out);
    json.open_object().key("parts").open_array();
    Entered entered(lines, input_ended, json);
    Shown shown(json, false, entered);
    Shown errors(json, true, entered);
    const Ending ending = run_dialogue(entered, shown, errors);
    // As a console's standard output is at the exit.
    shown.flush();
    json.close_array().key("status");
    if (entered.waiting()) {
        json.null();
    } else {
        json.number(ending.status);
    }
    json.key("steps").open_array();
    if (!entered.waiting() && ending.status == 0 && ending.amount) {
        pour_until(*ending.amount, StepWriter(json, *ending.amount));
    }
    json.close_array().close_object();
}

void write_replay(Sink& out, std::int32_t target, Texts& moves) {
    Json json(out);
    std::size_t count = 0;
    while (move_at(moves, count)) {
        ++count;
    }
    if (has_text(moves, count)) {
        json.null();
        return;
    }
    json.open_object().key("steps").open_array();
    PlayersTable table(json, target);
    // The last move, what it did from the buckets it was made from, and whether it was made.
    std::optional<Move> last;
    Effect effect = Effect::changes;
    bool made = false;
    for (std::size_t index = 0; index < count; ++index) {
        last = move_at(moves, index);
        effect = effect_of(*last, table.buckets());
        made = table.make(*last);
    }
    json.close_array().key("last");
    if (last) {
        json.open_object().key("move").text(key_of(*last)).key("effect").text(name_of(effect));
        json.key("made").boolean(made).close_object();
    } else {
        json.null();
    }
    json.close_object();
}

void write_fewest(Sink& out, std::int32_t target) {
    const std::optional<FewestMoves> way = fewest_moves(target);
    Json json(out);
    json.open_object().key("fewest").number(way ? std::optional(way->count) : std::nullopt);
    json.key("steps").open_array();
    if (way) {
        PlayersTable table(json, target);
        for (std::int32_t at = 0; at < way->count; ++at) {
            table.make(way->moves[at]);
        }
    }
    json.close_array().key("without").open_array();
    for (std::int32_t at = 0; way && at < way->left_out; ++at) {
        json.number(way->steps_left_out[at]);
    }
    json.close_array().close_object();
}

}  // namespace bucket_puzzle::page
