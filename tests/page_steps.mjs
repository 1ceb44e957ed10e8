// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// What the program tells the page, for the page's tests without a browser: the program's own
// answers, which its build writes (see page_fixtures.cpp), and steps made here in their likeness
// for cases that no answer holds; and how the tests apply a run of changes to the page's state.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";

const written = process.env.BUCKET_PUZZLE_PAGE_FIXTURES;
if (!written) {
    throw new Error(
        "BUCKET_PUZZLE_PAGE_FIXTURES names no file of the program's answers: run these tests" +
            " with ctest, after a build, which writes them",
    );
}

// {facts, conversations, replays, fewest}: the answers to the lines entered, joined; to the
// moves made, by their keys with a space between, for 3 litres; and the fewest way to 3.
export const ANSWERS = JSON.parse(readFileSync(written, "utf8"));
export const FACTS = ANSWERS.facts;
export const TABLE_FOR_3 = ANSWERS.conversations["3\n"].steps;

// A step of a game for `amount` litres, as the program tells it, but its cells without their
// spaces and bars: the total in its cell as the table shows it, "? + 0" where one bucket alone
// is known.
export function told(number, move, a, b, effect = "changes", amount = 3) {
    const total = a === null || b === null ? null : a + b;
    const shown = (litres) => (litres === null ? "?" : String(litres));
    const values = {
        step: String(number),
        operation: move ? FACTS.names[move] : FACTS.names.initial,
        a: shown(a),
        b: shown(b),
        total:
            total === null && (a !== null || b !== null)
                ? `${shown(a)} + ${shown(b)}`
                : shown(total),
    };
    return {
        step: number,
        move,
        a,
        b,
        total,
        effect: move ? effect : null,
        reaches: total === amount,
        moves: number - 1,
        cells: FACTS.header.map(({ name }) => ({
            name,
            before: "",
            value: values[name],
            after: "",
        })),
    };
}

// The program's replay of `moves`, the keys of a student's moves, for 3 litres: {steps, last}.
export function replayed(moves) {
    const answer = ANSWERS.replays[moves.join(" ")];
    if (!answer) {
        throw new Error(`no replay of "${moves.join(" ")}": add its moves to page_fixtures.cpp`);
    }
    return answer;
}

// The program's answer to "3" after its question, as the bridge hands it on: a copy, which a
// test may change.
export function answerFor3() {
    return JSON.parse(JSON.stringify(ANSWERS.conversations["3\n"]));
}

// The state after each of `changes` in turn, from `state`; each change must give a new state and
// leave the one it was given as it was.
export function applied(state, changes) {
    for (const change of changes) {
        const before = JSON.stringify(state);
        const after = change(state);
        assert.equal(JSON.stringify(state), before);
        state = after;
    }
    return state;
}
