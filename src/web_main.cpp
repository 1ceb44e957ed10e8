// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The program in a browser page. The page calls converse() to run the whole conversation from the
// start with every line entered so far; a run that wants a line not entered yet stops there and
// shows nothing more. The program keeps no state and writes the same for the same answers, so
// each run shows what a console would show at that point, and the next line starts a new run.
// Besides what the program writes, the page is told what it needs to draw and name the steps, as
// data: the puzzle's facts, each row of the table as it is printed, cut into its cells, and what
// a player's move does.

#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "buckets.hpp"
#include "dialogue.hpp"
#include "fewest_moves.hpp"
#include "pouring_sequence.hpp"
#include "puzzle.hpp"
#include "sink.hpp"
#include "source.hpp"
#include "step_table.hpp"

namespace {

using bucket_puzzle::Move;

// Copies up to `capacity` bytes of the entered lines into `buffer`, in order: a line entered with
// Enter comes with its line feed, text ended by Ctrl+D without one. Gives the number of bytes; 0
// when Ctrl+D on an empty field has ended the input, -1 when every line entered has been taken.
EM_JS(int, next_entered, (char* buffer, int capacity),
      { return Module.nextEntered(HEAPU8.subarray(buffer, buffer + capacity)); });

// Hands the page what the program wrote to standard output (1) or standard error (2).
EM_JS(void, show_on_page, (int stream, const char* text, int length),
      { Module.show(stream, HEAPU8.subarray(text, text + length)); });

// Hands the page a piece of a datum written as JSON; the last piece of each ends it.
EM_JS(void, tell_page, (const char* text, int length, bool last),
      { Module.told(HEAPU8.subarray(text, text + length), last); });

// Set once a run has taken every line entered: what it writes after that is not shown.
bool waiting = false;

class EnteredLines : public bucket_puzzle::Source {
protected:
    long fill(char* into, std::size_t capacity) override {
        const int length = next_entered(into, static_cast<int>(capacity));
        waiting = length < 0;
        return length < 0 ? 0 : length;
    }
};

// Hands the page what the program writes, at each flush, as a console shows it.
class Page : public bucket_puzzle::Sink {
public:
    explicit Page(int stream) : stream_(stream) {}

protected:
    bool write_out(std::string_view text) override {
        if (!waiting) {
            show_on_page(stream_, text.data(), static_cast<int>(text.size()));
        }
        return true;
    }

    bool flush_out(std::string_view text) override {
        return write_out(text);
    }

private:
    int stream_;
};

// Hands the page each datum written to it, as JSON, at each flush.
class Data : public bucket_puzzle::Sink {
protected:
    bool write_out(std::string_view text) override {
        tell_page(text.data(), static_cast<int>(text.size()), false);
        return true;
    }

    bool flush_out(std::string_view text) override {
        tell_page(text.data(), static_cast<int>(text.size()), true);
        return true;
    }
};

// A text as a JSON string; the program's names hold no quote and no backslash.
void quoted(bucket_puzzle::Sink& out, std::string_view text) {
    out << "\"" << text << "\"";
}

// How the page calls each move.
void key(bucket_puzzle::Sink& out, Move move) {
    quoted(out, bucket_puzzle::names_of(move).key);
}

// A bucket's litres, or null where they are not known.
void litres(bucket_puzzle::Sink& out, std::optional<std::int32_t> in_bucket) {
    if (in_bucket) {
        out << *in_bucket;
    } else {
        out << "null";
    }
}

// A line of the table as its cells, each [spaces before, value, spaces and bar after].
constexpr bucket_puzzle::Cuts json_cells = {"\",\"", "\"],[\""};

// A step as the page draws and names it: {"step": 4, "move": "transfer", "a": 0, "b": 5,
// "total": 5, "effect": "changes", "cells": [...]}, the move and the effect null for the initial
// step, the litres and the total null where they are not known.
void tell_step(bucket_puzzle::Sink& out, const bucket_puzzle::Step& step,
               std::optional<bucket_puzzle::Effect> effect) {
    out << "{\"step\":" << step.number << ",\"move\":";
    if (const auto move = bucket_puzzle::move_of(step.operation)) {
        key(out, *move);
    } else {
        out << "null";
    }
    out << ",\"a\":";
    litres(out, step.buckets.in_a);
    out << ",\"b\":";
    litres(out, step.buckets.in_b);
    out << ",\"total\":";
    litres(out, bucket_puzzle::total_of(step.buckets));
    out << ",\"effect\":";
    if (effect) {
        quoted(out, bucket_puzzle::name_of(*effect));
    } else {
        out << "null";
    }
    out << ",\"cells\":[[\"";
    bucket_puzzle::write_row_cells(out, step, json_cells);
    out << "\"]]}";
}

// Tells the page each row of the table as it is printed.
class TableRows : public bucket_puzzle::RowListener {
public:
    void row_written(const bucket_puzzle::Step& step) override {
        std::optional<bucket_puzzle::Effect> effect;
        if (const auto move = bucket_puzzle::move_of(step.operation)) {
            effect = bucket_puzzle::effect_of(*move, before_);
        }
        before_ = step.buckets;
        Data told;
        tell_step(told, step, effect);
        told.flush();
    }

private:
    bucket_puzzle::Buckets before_;
};

// The step of a table that each move makes when a player makes it.
constexpr bucket_puzzle::Operation operation_of(Move move) {
    switch (move) {
        case Move::fill:
            return bucket_puzzle::Operation::fill;
        case Move::empty:
            return bucket_puzzle::Operation::empty;
        case Move::transfer:
            break;
    }
    return bucket_puzzle::Operation::transfer;
}

}  // namespace

// Gives the exit status, or -1 when the run stopped to wait for a line. Each row of the table is
// told to the page as it is printed (see tell_step).
extern "C" EMSCRIPTEN_KEEPALIVE int converse() {
    waiting = false;
    EnteredLines entered;
    Page shown(1);
    Page errors(2);
    TableRows rows;
    const bucket_puzzle::Ending ending = bucket_puzzle::run_dialogue(entered, shown, errors, &rows);
    // As a console's standard output is at the exit.
    shown.flush();
    return waiting ? -1 : ending.status;
}

// Tells the page the puzzle's facts: {"capacities": {"A": 5, "B": 7}, "largest": 11, "names":
// {"initial": "Initial", "fill": "FILL", ...}, "moves": ["fill", "empty", "transfer"], "header":
// [...]}, the moves in the order in which move() takes them, the header's cells as tell_step's.
extern "C" EMSCRIPTEN_KEEPALIVE void facts() {
    Data told;
    told << "{\"capacities\":{\"A\":" << bucket_puzzle::capacity::A
         << ",\"B\":" << bucket_puzzle::capacity::B
         << "},\"largest\":" << bucket_puzzle::largest_target << ",\"names\":{\"initial\":";
    quoted(told, bucket_puzzle::name_of(bucket_puzzle::Operation::initial));
    for (const Move move : bucket_puzzle::all_moves) {
        told << ",";
        key(told, move);
        told << ":";
        quoted(told, bucket_puzzle::name_of(move));
    }
    told << "},\"moves\":[";
    for (const Move move : bucket_puzzle::all_moves) {
        if (move != bucket_puzzle::all_moves[0]) {
            told << ",";
        }
        key(told, move);
    }
    told << "],\"header\":[[\"";
    bucket_puzzle::write_header_cells(told, json_cells);
    told << "\"]]}";
    told.flush();
}

namespace {

// Tells the page the step that a player's `move` makes from `before`, as the row numbered
// `number` of the player's table, as tell_step does, or null where it cannot be made; gives the
// buckets after it.
std::optional<bucket_puzzle::Buckets> tell_move(bucket_puzzle::Sink& out, Move move,
                                                const bucket_puzzle::Buckets& before,
                                                std::int32_t number) {
    const auto made = bucket_puzzle::after(move, before);
    if (made) {
        tell_step(out, {operation_of(move), number, *made}, bucket_puzzle::effect_of(move, before));
    } else {
        out << "null";
    }
    return made;
}

}  // namespace

// Tells the page what a player's move does, the move'th of the facts' moves, from A and B holding
// `a` and `b` litres, -1 for an amount not known, as the row numbered `number` of the player's
// table: {"effect": "changes", "step": {...}}, the step as tell_move's; where it is null, the
// effect says why.
extern "C" EMSCRIPTEN_KEEPALIVE void move(int move, int a, int b, int number) {
    const auto litres = [](int held) {
        return held < 0 ? std::nullopt : std::optional<std::int32_t>(held);
    };
    const Move made = bucket_puzzle::all_moves[move];
    const bucket_puzzle::Buckets before{litres(a), litres(b)};
    Data told;
    told << "{\"effect\":";
    quoted(told, bucket_puzzle::name_of(bucket_puzzle::effect_of(made, before)));
    told << ",\"step\":";
    tell_move(told, made, before, number);
    told << "}";
    told.flush();
}

// Tells the page one shortest way from the buckets as they are found to `target` litres in them
// together, as the rows of a player's table, and the numbers of the steps of the program's table
// that it does without: {"fewest": 6, "steps": [...], "without": [5, 9]}, the steps as
// tell_step's, the first the buckets as found; {"fewest": null, "steps": [], "without": []} where
// no moves get there.
extern "C" EMSCRIPTEN_KEEPALIVE void fewest(int target) {
    const std::optional<bucket_puzzle::FewestMoves> way = bucket_puzzle::fewest_moves(target);
    Data told;
    told << "{\"fewest\":";
    if (way) {
        told << way->count;
    } else {
        told << "null";
    }
    told << ",\"steps\":[";
    if (way) {
        bucket_puzzle::Buckets held;
        tell_step(told, {bucket_puzzle::Operation::initial, 1, held}, std::nullopt);
        for (std::int32_t at = 0; at < way->count; ++at) {
            told << ",";
            held = *tell_move(told, way->moves[at], held, at + 2);
        }
    }
    told << "],\"without\":[";
    for (std::int32_t at = 0; way && at < way->left_out; ++at) {
        told << (at ? "," : "") << way->steps_left_out[at];
    }
    told << "]}";
    told.flush();
}
