// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "dialogue.hpp"

#include <cstdint>
#include <cstring>
#include <optional>

#include "number_reader.hpp"
#include "pouring_sequence.hpp"
#include "puzzle.hpp"
#include "step_table.hpp"

namespace bucket_puzzle {

namespace {

// The program's texts stand as they always have, byte for byte, because scripts and people
// compare them: "amout" and "untill", "liters" in the introduction beside "litres" elsewhere,
// and "between 1 and 12" although 0 to 11 are accepted, are kept on purpose. The messages that
// refuse a negative amount or an answer with no number are this program's own additions.
constexpr const char* prompt =
    "Enter the amout of water you want in bucket both buckets put together:";
constexpr const char* too_much = "\nError too much water please try again\n";
constexpr const char* negative = "\nError the amount cannot be negative please try again\n";
constexpr const char* not_a_number = "\nError that is not a whole number please try again\n";

// Ends a line and has it out at once, as a console shows each of these lines.
void end_line(Sink& out) {
    out << "\n";
    out.flush();
}

void write_introduction(Sink& out) {
    out << "There are two buckets A (" << capacity::A << " liters) and B (" << capacity::B
        << " liters) You can only do three things:";
    end_line(out);
    out << "1. Completely Fill container A -" << name_of(Move::fill);
    end_line(out);
    out << "2. Completely empty container B -" << name_of(Move::empty);
    end_line(out);
    out << "3. Transfer contents of container A in to container B, untill B is Full or A is "
           "Empty - "
        << name_of(Move::transfer);
    end_line(out);
    out << " Using these operations you can reach any number between 1 and 12 ";
    end_line(out);
}

// Reports why the run fails, with the system's reason (an errno value) when there is one, and
// gives the status.
int fail(Sink& err, const char* problem, int cause = 0) {
    err << "bucket-puzzle: " << problem;
    if (cause != 0) {
        err << ": " << std::strerror(cause);
    }
    err << "\n";
    err.flush();
    return 1;
}

int write_error(Sink& err, const Sink& out) {
    return fail(err, "write error", out.cause());
}

}  // namespace

Ending run_dialogue(Source& in, Sink& out, Sink& err) {
    write_introduction(out);
    std::optional<std::int32_t> target;
    while (!target) {
        // The question is out before the program waits for its answer.
        out << prompt;
        end_line(out);
        // Nobody can see a prompt that was not written, so asking on would only go on for ever.
        if (out.failed()) {
            return {write_error(err, out), std::nullopt};
        }
        const Reading answer = read_whole_number(in);
        switch (answer.outcome) {
            case ReadOutcome::number:
                if (answer.value > largest_target) {
                    out << too_much;
                } else if (answer.value < 0) {
                    out << negative;
                } else {
                    target = answer.value;
                }
                break;
            case ReadOutcome::not_a_number:
                out << not_a_number;
                break;
            case ReadOutcome::end_of_input:
                return {fail(err, "input ended before an amount was accepted"), std::nullopt};
            case ReadOutcome::read_error:
                return {fail(err, "read error", answer.cause), std::nullopt};
        }
    }
    out << "These are the steps you need to follow to get a total of " << *target
        << " litres in the buckets";
    write_header(out);
    // Each row goes out as soon as it is worked out.
    pour_until(*target, [&out](const Step& step) { write_row(out, step); });
    if (out.failed()) {
        return {write_error(err, out), target};
    }
    return {0, target};
}

}  // namespace bucket_puzzle
