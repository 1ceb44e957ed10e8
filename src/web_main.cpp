// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The program in a browser page. The page calls play() to run the whole conversation from the
// start with every line entered so far; a run that wants a line not entered yet stops there and
// shows nothing more. The program keeps no state and writes the same for the same answers, so
// each run shows what a console would show at that point, and the next line starts a new run.
// Besides what the program writes, the page is told what it needs to draw and name the steps, as
// data: the puzzle's facts, and each step of the table once an amount has been accepted.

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

// A bucket's litres, or null where they are not known.
void litres(bucket_puzzle::Sink& out, std::optional<std::int32_t> in_bucket) {
    if (in_bucket) {
        out << *in_bucket;
    } else {
        out << "null";
    }
}

void buckets(bucket_puzzle::Sink& out, const bucket_puzzle::Buckets& held) {
    out << "\"a\":";
    litres(out, held.in_a);
    out << ",\"b\":";
    litres(out, held.in_b);
}

// How the page calls each move, whatever the program prints for it.
constexpr std::string_view key_of(Move move) {
    switch (move) {
        case Move::fill:
            return "fill";
        case Move::empty:
            return "empty";
        case Move::transfer:
            return "transfer";
    }
    return "";
}

constexpr Move moves[] = {Move::fill, Move::empty, Move::transfer};

}  // namespace

// Gives the exit status, or -1 when the run stopped to wait for a line. Once the table is out,
// the page is told its steps: {"step": N, "move": "fill", "a": 5, "b": 0}, the move null for the
// initial step, the litres null where they are not known.
extern "C" EMSCRIPTEN_KEEPALIVE int play() {
    waiting = false;
    EnteredLines entered;
    Page shown(1);
    Page errors(2);
    const bucket_puzzle::Ending ending = bucket_puzzle::run_dialogue(entered, shown, errors);
    // As a console's standard output is at the exit.
    shown.flush();
    if (waiting) {
        return -1;
    }
    if (ending.status == 0) {
        Data told;
        bucket_puzzle::pour_until(*ending.amount, [&told](const bucket_puzzle::Step& step) {
            told << "{\"step\":" << step.number << ",\"move\":";
            if (const auto move = bucket_puzzle::move_of(step.operation)) {
                quoted(told, key_of(*move));
            } else {
                told << "null";
            }
            told << ",";
            buckets(told, step.buckets);
            told << "}";
            told.flush();
        });
    }
    return ending.status;
}

// Tells the page the puzzle's facts: {"capacities": {"A": 5, "B": 7}, "largest": 11, "names":
// {"initial": "Initial", "fill": "FILL", ...}, "moves": ["fill", "empty", "transfer"]}, the moves
// in the order in which move() takes them.
extern "C" EMSCRIPTEN_KEEPALIVE void facts() {
    Data told;
    told << "{\"capacities\":{\"A\":" << bucket_puzzle::capacity::A
         << ",\"B\":" << bucket_puzzle::capacity::B
         << "},\"largest\":" << bucket_puzzle::largest_target << ",\"names\":{\"initial\":";
    quoted(told, bucket_puzzle::name_of(bucket_puzzle::Operation::initial));
    for (const Move move : moves) {
        told << ",";
        quoted(told, key_of(move));
        told << ":";
        quoted(told, bucket_puzzle::name_of(move));
    }
    told << "},\"moves\":[";
    for (const Move move : moves) {
        if (move != moves[0]) {
            told << ",";
        }
        quoted(told, key_of(move));
    }
    told << "]}";
    told.flush();
}

// Tells the page the buckets after a player's move, the move'th of the facts' moves, from A and B
// holding `a` and `b` litres, -1 for an amount not known: {"moved": {"a": 5, "b": null}}, or
// {"moved": null} where the move cannot be made.
extern "C" EMSCRIPTEN_KEEPALIVE void move(int move, int a, int b) {
    const auto litres = [](int held) {
        return held < 0 ? std::nullopt : std::optional<std::int32_t>(held);
    };
    const std::optional<bucket_puzzle::Buckets> made =
        bucket_puzzle::after(moves[move], {litres(a), litres(b)});
    Data told;
    told << "{\"moved\":";
    if (made) {
        told << "{";
        buckets(told, *made);
        told << "}";
    } else {
        told << "null";
    }
    told << "}";
    told.flush();
}

// The fewest moves from the buckets as they are found to `target` litres in them together; -1
// where no moves reach it.
extern "C" EMSCRIPTEN_KEEPALIVE int fewest(int target) {
    return bucket_puzzle::fewest_moves(target).value_or(-1);
}
