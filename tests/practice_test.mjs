// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// A student's own moves, without a browser: the program's answer to each move (as it tells it)
// handed to the state, and what the state then holds and says.
import assert from "node:assert/strict";
import test from "node:test";

import * as games from "../web/games.js";
import { moved, practiceOpened, startedOver, undone } from "../web/practice.js";
import * as stepping from "../web/stepping.js";
import { FACTS, answerFor3, told } from "./page_steps.mjs";

function opened() {
    const state = games.programStarted(games.gameStarted(games.initialState()), FACTS);
    return practiceOpened(games.answered(state, answerFor3()), 1);
}
// The moves that get 3 litres in the fewest, 6, as the program would tell them.
const FEWEST_WAY = [
    told(2, "fill", 5, null),
    told(3, "empty", 5, 0),
    told(4, "transfer", 0, 5),
    told(5, "fill", 5, 5),
    told(6, "transfer", 3, 7),
    told(7, "empty", 3, 0),
];
const move = (step) => (state) => moved(state, 1, { effect: step.effect, step }, 6);
const refused = (effect) => (state) => moved(state, 1, { effect, step: null }, 6);
const practice = (state) => games.gameNumbered(state, 1).practice;

const CASES = [
    {
        name: "it opens on the buckets as found, the table's first step",
        changes: [],
        rows: ["1"],
        reached: 0,
        said: "",
    },
    {
        name: "a move that cannot be made is said why, and adds no row",
        changes: [refused("a-not-known")],
        rows: ["1"],
        reached: 0,
        said: "A is not known yet: fill it first",
    },
    {
        name: "and for B",
        changes: [move(FEWEST_WAY[0]), refused("b-not-known")],
        rows: ["1", "2"],
        reached: 0,
        said: "B is not known yet: empty it first",
    },
    {
        name: "a move adds its row and is said by its number",
        changes: [move(FEWEST_WAY[0])],
        rows: ["1", "2"],
        reached: 0,
        said: "Move 1, FILL: A 5 of 5 litres, B not known, total not known",
    },
    {
        name: "the total first reached says the moves, the table's and the fewest",
        changes: FEWEST_WAY.map(move),
        rows: ["1", "2", "3", "4", "5", "6", "7"],
        reached: 6,
        said:
            "Move 6, EMPTY: A 3 of 5 litres, B 0 of 7, total 3. You have 3 litres in 6 moves." +
            " The program's table takes 8, and the fewest moves that get there are 6.",
    },
    {
        name: "Undo takes back the move that reached it, and the reaching with it",
        changes: FEWEST_WAY.map(move).concat([(s) => undone(s, 1)]),
        rows: ["1", "2", "3", "4", "5", "6"],
        reached: 0,
        said: "Move 5, TRANSFER: A 3 of 5 litres, B 7 of 7, total 10",
    },
    {
        name: "Undo at the start keeps the start",
        changes: [(s) => undone(s, 1)],
        rows: ["1"],
        reached: 0,
        said: "The start, Initial: A not known, B not known, total not known",
    },
    {
        name: "Start over goes back to the start",
        changes: FEWEST_WAY.slice(0, 3)
            .map(move)
            .concat([(s) => startedOver(s, 1)]),
        rows: ["1"],
        reached: 0,
        said: "The start, Initial: A not known, B not known, total not known",
    },
];

for (const { name, changes, ...expected } of CASES) {
    test(name, () => {
        let state = opened();
        for (const change of changes) {
            const before = JSON.stringify(state);
            const after = change(state);
            assert.equal(JSON.stringify(state), before);
            state = after;
        }
        assert.deepEqual(
            {
                rows: practice(state).steps.map((step) => step.cells[0][1]),
                reached: practice(state).reached,
                said: state.said,
            },
            expected,
        );
    });
}

test("opening it stops the game's steps that play", () => {
    const state = games.programStarted(games.gameStarted(games.initialState()), FACTS);
    const playing = stepping.playPressed(games.answered(state, answerFor3()), 1);
    assert.equal(practiceOpened(playing, 1).playing, null);
});

test("a new game puts the students' moves away", () => {
    assert.equal(practice(games.gameStarted(opened())), null);
});
