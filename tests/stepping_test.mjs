// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Stepping through a game's table and playing its steps, without a browser: each case the
// changes made from a game whose table for 3 litres is out, and what the state then holds.
// What these cases expect of the program's answers (its table for 3 litres, the steps of the
// moves made) is worked out for buckets of 5 and 7 litres.
import assert from "node:assert/strict";
import test from "node:test";

import * as games from "../web/model/games.js";
import * as stepping from "../web/model/stepping.js";
import { answerFor3, applied, FACTS } from "./page_steps.mjs";

function ended() {
    const state = games.programStarted(games.gameStarted(games.initialState()), FACTS);
    return games.answered(state, answerFor3());
}
const chosen = (state, number = 1) => games.gameNumbered(state, number).chosen;
const times = (count, change) => (state) => {
    for (let time = 0; time < count; time += 1) {
        state = change(state);
    }
    return state;
};

const CASES = [
    {
        name: "a row chosen is shown and said by its values",
        changes: [(s) => stepping.stepChosen(s, 1, 3)],
        chosen: 3,
        playing: null,
        said: "Step 4 of 9, TRANSFER: A 0 of 5 litres, B 5 of 7, total 5",
    },
    {
        name: "Play from the last step starts from the first",
        changes: [(s) => stepping.playPressed(s, 1)],
        chosen: 0,
        playing: 1,
        said: "Playing from Step 1 of 9, Initial: A not known, B not known, total not known",
    },
    {
        name: "Play from a chosen step starts there, and each tick moves one on",
        changes: [
            (s) => stepping.stepChosen(s, 1, 2),
            (s) => stepping.playPressed(s, 1),
            stepping.ticked,
        ],
        chosen: 3,
        playing: 1,
        said: "Playing from Step 3 of 9, FILL: A 5 of 5 litres, B 0 of 7, total 5",
    },
    {
        name: "the steps stop at the last, and say where",
        changes: [(s) => stepping.playPressed(s, 1), times(8, stepping.ticked)],
        chosen: 8,
        playing: null,
        said: "Stopped at Step 9 of 9, TRANSFER: A 0 of 5 litres, B 3 of 7, total 3",
    },
    {
        name: "Pause stops them where they are",
        changes: [
            (s) => stepping.playPressed(s, 1),
            times(2, stepping.ticked),
            (s) => stepping.playPressed(s, 1),
        ],
        chosen: 2,
        playing: null,
        said: "Stopped at Step 3 of 9, FILL: A 5 of 5 litres, B 0 of 7, total 5",
    },
    {
        name: "a row chosen while they play stops them, without a word of it",
        changes: [(s) => stepping.playPressed(s, 1), (s) => stepping.stepChosen(s, 1, 6)],
        chosen: 6,
        playing: null,
        said: "Step 7 of 9, TRANSFER: A 3 of 5 litres, B 7 of 7, total 10",
    },
    {
        name: "Next at the last step says so and stays",
        changes: [(s) => stepping.endReached(s, 1, "last")],
        chosen: 8,
        playing: null,
        said: "This is the last step: Step 9 of 9, TRANSFER: A 0 of 5 litres, B 3 of 7, total 3",
    },
    {
        name: "a new game stops the steps that play, silently",
        changes: [(s) => stepping.playPressed(s, 1), stepping.ticked, games.gameStarted],
        chosen: 1,
        playing: null,
        said: "",
    },
    {
        name: "a tick with nothing playing changes nothing",
        changes: [stepping.ticked],
        chosen: 8,
        playing: null,
        said: "",
    },
];

for (const { name, changes, ...expected } of CASES) {
    test(name, () => {
        const state = applied(ended(), changes);
        assert.deepEqual(
            { chosen: chosen(state), playing: state.playing, said: state.said },
            expected,
        );
    });
}

test("each tick brings the step it moves to into sight", () => {
    const state = applied(ended(), [(s) => stepping.playPressed(s, 1), stepping.ticked]);
    assert.deepEqual([chosen(state), state.sight], [1, { on: "step", game: 1 }]);
});
