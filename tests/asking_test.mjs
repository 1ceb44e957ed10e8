// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// What a person asks of a game, at the edges: every action at the start and at the end, twice,
// after Undo, and while another waits, handed to the page's own router (asking.js) as the page
// hands it, from a game whose table for 3 litres is out; and what the state then holds and says.
// What these cases expect of the program's answers (its table for 3 litres, the steps of the
// moves made) is worked out for buckets of 5 and 7 litres.
import assert from "node:assert/strict";
import test from "node:test";

import { asked as askedOf } from "../web/model/asking.js";
import * as games from "../web/model/games.js";
import { ANSWERS, answerFor3, FACTS, replayed, TABLE_FOR_3 } from "./page_steps.mjs";

// The program's fewest way to 3.
const FEWEST = ANSWERS.fewest[3];

// A program that replays the student's moves as the program does, and gives its fewest way; it
// keeps what each replay was asked: the moves, and the amount asked for.
function programAnswering() {
    const program = {
        replays: [],
        replay(moves, target) {
            program.replays.push(`${moves.join(" ")} for ${target}`);
            return replayed(moves);
        },
        fewest: () => FEWEST,
    };
    return program;
}

function ended() {
    const state = games.programStarted(games.gameStarted(games.initialState()), FACTS);
    return games.answered(state, answerFor3());
}

// The state after each of `asked`, in turn, from the ended game, as the page's views hand them.
function after(asked, program = programAnswering()) {
    let state = ended();
    for (const one of asked) {
        state = askedOf(state, 1, one, program);
    }
    return state;
}

const game = (state) => games.gameNumbered(state, 1);
const rows = (state) => game(state).practice.steps.length;
const TRY = { type: "practise" };
const GUESS = { type: "guess" };
const UNDO = { type: "undo" };
const OVER = { type: "over" };
// What is asked of a student's turn, and the program's answer, which the turn keeps back.
const TURN = ["move", "undo", "over", "fewest", "chooseFewest", "answer"];
// The table's own moves after its first step, as the student would press them.
const TABLE_MOVES = TABLE_FOR_3.slice(1).map((step) => ({ type: "move", move: step.move }));

test("the student's turn at its edges", () => {
    const cases = [
        {
            name: "Undo before any move stays at the start",
            asked: [TRY, UNDO],
            rows: 1,
            said: "Back to Step 1. Moves: 0.",
        },
        {
            name: "Start over before any move stays at the start",
            asked: [TRY, OVER],
            rows: 1,
            said: "Started over: the buckets as found. Moves: 0.",
        },
        {
            name: "Undo twice after two moves is back at the start",
            asked: [
                TRY,
                { type: "move", move: "fill" },
                { type: "move", move: "empty" },
                UNDO,
                UNDO,
            ],
            replays: ["fill for 3", "fill empty for 3"],
            rows: 1,
            said: "Back to Step 1. Moves: 0.",
        },
        {
            name: "Undo, then a move, takes the move from where Undo left the buckets",
            asked: [TRY, { type: "move", move: "fill" }, UNDO, { type: "move", move: "fill" }],
            replays: ["fill for 3", "fill for 3"],
            rows: 2,
            said: "Step 2: FILL. A filled from the tap. Moves: 1.",
        },
        {
            name: "a move refused at the start adds no row",
            asked: [TRY, { type: "move", move: "transfer" }],
            replays: ["transfer for 3"],
            rows: 1,
            said: "TRANSFER: A is not known yet: fill it first. Moves: 0.",
        },
    ];
    for (const { name, asked, replays, ...expected } of cases) {
        const program = programAnswering();
        const state = after(asked, program);
        assert.deepEqual({ rows: rows(state), said: state.said }, expected, name);
        // Undo and Start over ask the program nothing; each move asks it once, to make every
        // move that stands, and the new one after them.
        assert.deepEqual(program.replays, replays || [], name);
    }
});

test("the goal reached, undone and reached again, then moves after it", () => {
    const program = programAnswering();
    const reached = after([TRY].concat(TABLE_MOVES.slice(0, 7)), program);
    assert.equal(game(reached).practice.reached, 7);
    assert.equal(game(reached).answerShown, true);
    const undone = askedOf(reached, 1, { type: "undo" }, program);
    assert.equal(game(undone).practice.goal, "");
    assert.equal(game(undone).practice.reached, 0);
    const again = askedOf(undone, 1, { type: "move", move: TABLE_FOR_3[7].move }, program);
    assert.equal(game(again).practice.reached, 7);
    assert.match(game(again).practice.goal, /^You have 3 litres in 7 moves\./);
    // A move after the goal keeps it: the row that reached it still stands.
    const on = askedOf(again, 1, { type: "move", move: TABLE_FOR_3[8].move }, program);
    assert.equal(rows(on), 9);
    assert.equal(game(on).practice.goal, game(again).practice.goal);
    assert.equal(game(on).practice.reached, 7);
});

test("the fewest moves chosen, then a move, and asked for twice", () => {
    const program = programAnswering();
    let state = after([TRY, { type: "fewest" }, { type: "fewest" }]);
    assert.equal(game(state).practice.fewestShown, true);
    state = askedOf(state, 1, { type: "chooseFewest", index: 6 }, program);
    assert.equal(game(state).practice.fewestChosen, 6);
    assert.match(state.said, /^Fewest moves, step 7 of 7, EMPTY/);
    state = askedOf(state, 1, { type: "move", move: "fill" }, program);
    assert.equal(game(state).practice.fewestChosen, -1);
});

test("the steps and the guessing at their edges", () => {
    const last = TABLE_FOR_3.length - 1;
    const cases = [
        {
            name: "Previous at the second step goes to the first",
            asked: [
                { type: "choose", index: 1 },
                { type: "choose", index: 0 },
            ],
            chosen: 0,
            said: /^Step 1 of 9, Initial/,
        },
        {
            name: "Previous at the first step says so and stays",
            asked: [
                { type: "choose", index: 0 },
                { type: "end", end: "first" },
            ],
            chosen: 0,
            said: /^This is the first step: Step 1 of 9/,
        },
        {
            name: "Next at the last step says so and stays",
            asked: [{ type: "end", end: "last" }],
            chosen: last,
            said: /^This is the last step: Step 9 of 9/,
        },
        {
            name: "Play at the last step plays from the first",
            asked: [{ type: "play" }],
            chosen: 0,
            playing: 1,
            said: /^Playing from Step 1 of 9/,
        },
        {
            name: "Play while a class guesses waits, and says why",
            asked: [GUESS, { type: "play" }],
            chosen: 0,
            playing: null,
            said: /^Guess the next step first/,
        },
        {
            name: "a row ahead chosen while a class guesses waits too",
            asked: [GUESS, { type: "choose", index: 4 }],
            chosen: 0,
            said: /^Guess the next step first/,
        },
        {
            name: "a row behind may be chosen while a class guesses",
            asked: [GUESS, { type: "showMe" }, { type: "showMe" }, { type: "choose", index: 1 }],
            chosen: 1,
            said: /^Step 2 of 9, EMPTY/,
        },
        {
            name: "Check after the last step changes nothing",
            asked: [GUESS].concat(Array(last).fill({ type: "showMe" }), [
                { type: "check", a: "0", b: "3" },
            ]),
            chosen: last,
            said: /That was the last step: 0 of 8 right first time\.$/,
        },
        {
            name: "Show me after the last step changes nothing",
            asked: [GUESS].concat(Array(last + 2).fill({ type: "showMe" })),
            chosen: last,
            said: /That was the last step: 0 of 8 right first time\.$/,
        },
        {
            name: "guessing turned on and off twice shows every row, at the step it stopped",
            asked: [GUESS, { type: "showMe" }, GUESS, GUESS, GUESS],
            chosen: 0,
            guessing: false,
            said: /^Guessing ended/,
        },
        {
            name: "the student's turn opened while a class guesses puts the guessing away",
            asked: [GUESS, TRY],
            chosen: 0,
            guessing: false,
            trying: true,
            said: /^Press FILL, EMPTY or TRANSFER/,
        },
        {
            name: "guessing asked for during a turn puts the turn away, its moves kept",
            asked: [TRY, { type: "move", move: "fill" }, GUESS],
            chosen: 0,
            guessing: true,
            trying: false,
            said: /^What do the buckets hold after Step 2: EMPTY\?/,
        },
    ];
    for (const { name, asked, said, ...expected } of cases) {
        const state = after(asked);
        const shown = { chosen: game(state).chosen };
        if ("playing" in expected) {
            shown.playing = state.playing;
        }
        if ("guessing" in expected) {
            shown.guessing = !!game(state).guessing;
        }
        if ("trying" in expected) {
            shown.trying = game(state).trying;
        }
        assert.deepEqual(shown, expected, name);
        assert.match(state.said, said, name);
    }
});

// What each action asks of the screen after it (see sighted() in games.js): the row of a step
// brought into view, focused where the keys chose it; the turn's newest row and its buttons, the
// first move focused where the turn opens; the field for a guess; the chosen row of the program's
// steps when they are asked for.
test("what each action asks of the screen", () => {
    const program = programAnswering();
    const step = (focus) => ({ on: "step", game: 1, focus });
    const turn = { on: "turn", game: 1 };
    const guess = { on: "guess", game: 1 };
    const cases = [
        [{ type: "choose", index: 2, focus: true }, step(true)],
        [{ type: "choose", index: 2 }, step(false)],
        [{ type: "play" }, step(false)],
        [{ type: "end", end: "last" }, step(false)],
        [GUESS, guess],
        [{ type: "showMe" }, guess],
        [{ type: "check", a: "?", b: "0" }, guess],
        [TRY, { ...turn, opened: true }],
        [{ type: "answer" }, { on: "answer", game: 1 }],
        [{ type: "move", move: "fill" }, turn],
        [UNDO, turn],
        [OVER, turn],
        [{ type: "fewest" }, turn],
        [{ type: "chooseFewest", index: 0 }, turn],
    ];
    for (const [one, sight] of cases) {
        let state = ended();
        if (TURN.includes(one.type)) {
            state = askedOf(state, 1, TRY, program);
        }
        if (one.type === "showMe" || one.type === "check") {
            state = askedOf(state, 1, GUESS, program);
        }
        if (one.type === "chooseFewest") {
            state = askedOf(state, 1, { type: "fewest" }, program);
        }
        assert.deepEqual(askedOf(state, 1, one, program).sight, sight, JSON.stringify(one));
    }
});
