// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Guessing each next step of a game's table, without a browser: each case the guesses made from
// a game whose table for 3 litres is out (README.md's), and what the state then holds and says.
// What these cases expect of the program's answers (its table for 3 litres, the steps of the
// moves made) is worked out for buckets of 5 and 7 litres.
import assert from "node:assert/strict";
import test from "node:test";

import * as games from "../web/model/games.js";
import * as guessing from "../web/model/guessing.js";
import * as stepping from "../web/model/stepping.js";
import { answerFor3, applied, FACTS } from "./page_steps.mjs";

function guessingNow() {
    const state = games.programStarted(games.gameStarted(games.initialState()), FACTS);
    return guessing.guessToggled(games.answered(state, answerFor3()), 1);
}
const guess = (a, b) => (state) => guessing.guessChecked(state, 1, a, b);
const showMe = (state) => guessing.shownWithoutGuess(state, 1);
const game = (state) => games.gameNumbered(state, 1);
// The table's litres after each step, as README.md shows them.
const RIGHT = [
    ["?", "0"],
    ["5", "0"],
    ["0", "5"],
    ["0", "5"],
    ["5", "5"],
    ["3", "7"],
    ["3", "0"],
    ["0", "3"],
];

const CASES = [
    {
        name: "turned on, the table goes back to its first step and asks of the next by its move",
        changes: [],
        chosen: 0,
        wrong: [],
        said: /^What do the buckets hold after Step 2: EMPTY\? Type the litres, or \? where/,
    },
    {
        name: "a right guess shows the next step, with praise, and asks of the one after",
        changes: [guess("?", "0")],
        chosen: 1,
        wrong: [],
        said: /^Right! Step 2 of 9, EMPTY: A not known, B 0 of 7, total not known\. What do the buckets hold after Step 3: FILL\?/,
    },
    {
        name: "spaces around a guess do not matter",
        changes: [guess(" ? ", "0 ")],
        chosen: 1,
        said: /^Right! /,
    },
    {
        name: "a wrong guess shows nothing more, and says which bucket is not right yet",
        changes: [guess("?", "0"), guess("5", "5")],
        chosen: 1,
        wrong: ["B"],
        said: /^Nearly: A is right, but B is not yet\. Try again\.$/,
    },
    {
        name: "and where A is the one not right",
        changes: [guess("?", "0"), guess("0", "0")],
        chosen: 1,
        wrong: ["A"],
        said: /^Nearly: B is right, but A is not yet\. Try again\.$/,
    },
    {
        name: "both wrong",
        changes: [guess("1", "1")],
        chosen: 0,
        wrong: ["A", "B"],
        said: /^Not yet: neither bucket is right\./,
    },
    {
        name: "a right guess after a wrong one leaves no bucket wrong",
        changes: [guess("1", "0"), guess("?", "0")],
        chosen: 1,
        wrong: [],
        said: /^Right! /,
    },
    {
        name: "Show me shows the step without a guess",
        changes: [showMe],
        chosen: 1,
        said: /^Here it is: Step 2 of 9, EMPTY/,
    },
    {
        name: "at the end, the score: a wrong first guess and Show me are not right first time",
        changes: [
            guess("1", "1"),
            ...RIGHT.map(([a, b]) => guess(a, b)).slice(0, 3),
            showMe,
        ].concat(RIGHT.slice(4).map(([a, b]) => guess(a, b))),
        chosen: 8,
        said: /That was the last step: 6 of 8 right first time\.$/,
    },
    {
        name: "every step guessed right at the first try, every one counts",
        changes: RIGHT.map(([a, b]) => guess(a, b)),
        chosen: 8,
        said: /That was the last step: 8 of 8 right first time\.$/,
    },
    {
        name: "turned off, every step shows again",
        changes: [guess("?", "0"), (state) => guessing.guessToggled(state, 1)],
        chosen: 1,
        said: /^Guessing ended/,
    },
];

for (const { name, changes, chosen, said, wrong } of CASES) {
    test(name, () => {
        const state = applied(guessingNow(), changes);
        assert.equal(game(state).chosen, chosen);
        assert.match(state.said, said);
        if (game(state).guessing) {
            assert.equal(game(state).guessing.words, state.said);
        }
        if (wrong) {
            assert.deepEqual(game(state).guessing.wrong, wrong);
        }
    });
}

test("while guessing, a step ahead is not shown by choosing it, and Play waits", () => {
    const state = guessingNow();
    assert.equal(guessing.isAhead(game(state), 1), true);
    assert.equal(guessing.isAhead(game(state), 0), false);
    assert.equal(guessing.isAhead(game(stepping.stepChosen(state, 1, 0)), 3), true);
    assert.match(guessing.aheadRefused(state).said, /^Guess the next step first/);
});

test("turning it on stops the steps that play", () => {
    const state = games.programStarted(games.gameStarted(games.initialState()), FACTS);
    const playing = stepping.playPressed(games.answered(state, answerFor3()), 1);
    assert.equal(guessing.guessToggled(playing, 1).playing, null);
});
