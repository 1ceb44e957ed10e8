// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The program as the browser page asks it: plain calls, each answered in JSON from the start,
// keeping nothing between calls. The puzzle's facts; the conversation for the lines entered so
// far, with its table's rows as data; a player's moves replayed from the buckets as found; and
// the fewest moves to an amount. Every step is told alike: its number, its move, the litres in
// each bucket and together, what its move did, whether it holds the amount asked for, how many
// moves it is from the start, and its line of the table cut into named cells.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sink.hpp"

namespace bucket_puzzle::page {

// Texts that the page holds, numbered from 0: the lines entered, each with its line feed where
// Enter ended it, or the moves made, each by its key ("fill", "empty", "transfer").
class Texts {
public:
    // Copies up to `capacity` bytes of the text numbered `index`, from `offset` on, into `into`;
    // gives how many (0 at its end), or -1 where there is no such text.
    virtual long copy(std::size_t index, std::size_t offset, char* into, std::size_t capacity) = 0;

protected:
    ~Texts() = default;
};

// {"capacities": {"A": litres, "B": litres}, "largest": litres, "names": {"initial": "Initial",
// "fill": "FILL", ...}, "moves": ["fill", "empty", "transfer"], "effects": ["changes", ...],
// "header": cells}: the buckets' sizes and the largest amount taken; the moves by their keys, in
// the order of the buttons; every effect that a step can tell; and the header line's cells, named
// as every row's are.
void write_facts(Sink& out);

// The whole conversation with `lines`, run from the start: {"parts": [{"text", "error", "echo"},
// ...], "status": 0, "steps": [...]}. The parts are what the program wrote, to its standard output
// or, with "error", to its standard error, and each line entered, with "echo", where the program
// takes it, in order, as a console shows them. A run that wants a line that was not entered stops
// there, shows nothing more, and has the status null; unless `input_ended`, when the input ends
// there, as Ctrl+D on an empty line ends it. The steps are the rows of the table printed, if any.
void write_conversation(Sink& out, Texts& lines, bool input_ended);

// A player's `moves` made in turn from the buckets as found, by the puzzle's rules, as the rows of
// the player's own table, where `target` litres are the amount asked for: {"steps": [...],
// "last": {"move", "effect", "made"}}. A move that cannot be made is no row; "last" says what the
// last move did, and is null where there are no moves. Null, the whole answer, where a move is
// not one of the facts' keys.
void write_replay(Sink& out, std::int32_t target, Texts& moves);

// One shortest way to `target` litres, as the rows of a player's table from the buckets as found,
// and the numbers of the steps of the program's table that it does without: {"fewest": 6,
// "steps": [...], "without": [5, 9]}; {"fewest": null, "steps": [], "without": []} where no
// moves get there.
void write_fewest(Sink& out, std::int32_t target);

}  // namespace bucket_puzzle::page
