// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

#include "dialogue.hpp"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <system_error>

#include "number_reader.hpp"
#include "pouring_sequence.hpp"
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

void write_introduction(std::ostream& out) {
    out << "There are two buckets A (" << capacity::A << " liters) and B (" << capacity::B
        << " liters) You can only do three things:" << std::endl
        << "1. Completely Fill container A -FILL" << std::endl
        << "2. Completely empty container B -EMPTY" << std::endl
        << "3. Transfer contents of container A in to container B, untill B is Full or A is "
           "Empty - TRANSFER"
        << std::endl
        << " Using these operations you can reach any number between 1 and 12 " << std::endl;
}

// Reports why the run fails, with the system's reason when there is one, and gives the status.
int fail(std::ostream& err, const char* problem, std::error_code cause = {}) {
    err << "bucket-puzzle: " << problem;
    if (cause) {
        err << ": " << cause.message();
    }
    err << '\n';
    return 1;
}

// Called right after the write that failed, whose reason errno still holds.
int write_error(std::ostream& err) {
    return fail(err, "write error", std::error_code(errno, std::generic_category()));
}

}  // namespace

int run_dialogue(std::istream& in, std::ostream& out, std::ostream& err) {
    write_introduction(out);
    std::optional<std::int32_t> target;
    while (!target) {
        out << prompt << std::endl;
        // Nobody can see a prompt that was not written, so asking on would only go on for ever.
        if (!out) {
            return write_error(err);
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
                return fail(err, "input ended before an amount was accepted");
            case ReadOutcome::read_error:
                return fail(err, "read error", answer.cause);
        }
    }
    out << "These are the steps you need to follow to get a total of " << *target
        << " litres in the buckets";
    write_header(out);
    // Each row goes out as soon as it is worked out.
    pour_until(*target, [&out](const Step& step) { write_row(out, step); });
    if (!out.flush()) {
        return write_error(err);
    }
    return 0;
}

}  // namespace bucket_puzzle
