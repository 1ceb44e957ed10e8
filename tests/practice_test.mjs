// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// A student's own moves, without a browser: the program's answer to each move (as it tells it)
// handed to the state, and what the state then holds, shows and says.
// What these cases expect of the program's answers (its table for 3 litres, the steps of the
// moves made) is worked out for buckets of 5 and 7 litres.
import assert from "node:assert/strict";
import test from "node:test";

import * as games from "../web/model/games.js";
import * as guessing from "../web/model/guessing.js";
import * as practice from "../web/model/practice.js";
import * as stepping from "../web/model/stepping.js";
import { ANSWERS, answerFor3, applied, FACTS, replayed, TABLE_FOR_3, told } from "./page_steps.mjs";

// Moves that get 3 litres in the fewest, 6, and the program's own fewest way.
const FEWEST_WAY = ["fill", "empty", "transfer", "fill", "transfer", "empty"];
const FEWEST = ANSWERS.fewest[3];

function ended() {
    const state = games.programStarted(games.gameStarted(games.initialState()), FACTS);
    return games.answered(state, answerFor3());
}
const opened = () => practice.practiceOpened(ended(), 1, FEWEST);
const practiceOf = (state) => games.gameNumbered(state, 1).practice;
// The student's move `key`, answered as the program answers it: each move made so far, replayed.
const move = (key) => (state) => {
    const moves = practiceOf(state).moves.concat([key]);
    return practice.moved(state, 1, moves, replayed(moves));
};
// The table for 3 holds 3 litres first after 7 moves, at Step 8, and makes one more.
const GOAL =
    "You have 3 litres in 6 moves. The program's table has them after 7 moves, at Step 8, then" +
    " makes 1 move more. The fewest moves that get there: 6. Well done: no way is shorter than" +
    " yours!";

const CASES = [
    {
        name: "it opens on the buckets as found, the table's first step, and says how to begin",
        changes: [],
        rows: ["1"],
        words: "Press FILL, EMPTY or TRANSFER to make your first move.",
        goal: "",
        said: "Press FILL, EMPTY or TRANSFER to make your first move. Moves: 0.",
    },
    {
        name: "a move that cannot be made is said why, and adds no row",
        changes: [move("transfer")],
        rows: ["1"],
        words: "TRANSFER: A is not known yet: fill it first.",
        goal: "",
        said: "TRANSFER: A is not known yet: fill it first. Moves: 0.",
    },
    {
        name: "and for B",
        changes: [move("fill"), move("transfer")],
        rows: ["1", "2"],
        words: "TRANSFER: B is not known yet: empty it first.",
        goal: "",
        said: "TRANSFER: B is not known yet: empty it first. Moves: 1.",
    },
    {
        name: "a move adds its row, named by the row's own number, and the count goes up",
        changes: [move(FEWEST_WAY[0])],
        rows: ["1", "2"],
        words: "Step 2: FILL. A filled from the tap.",
        goal: "",
        said: "Step 2: FILL. A filled from the tap. Moves: 1.",
    },
    {
        name: "a move that changes nothing says so, and counts as a move",
        changes: [move("fill"), move("fill")],
        rows: ["1", "2", "3"],
        words: "Step 3: FILL. A is already full: nothing changes.",
        goal: "",
        said: "Step 3: FILL. A is already full: nothing changes. Moves: 2.",
    },
    {
        name: "the total first reached: the moves, the table's and the fewest, with praise",
        changes: FEWEST_WAY.map(move),
        rows: ["1", "2", "3", "4", "5", "6", "7"],
        words: "Step 7: EMPTY. B poured away.",
        goal: GOAL,
        said: `Step 7: EMPTY. B poured away. Moves: 6. ${GOAL}`,
    },
    {
        name: "Undo takes back the move that reached it, and the goal with it",
        changes: FEWEST_WAY.map(move).concat([(s) => practice.undone(s, 1)]),
        rows: ["1", "2", "3", "4", "5", "6"],
        words: "Back to Step 6.",
        goal: "",
        said: "Back to Step 6. Moves: 5.",
    },
    {
        name: "Start over goes back to the start",
        changes: FEWEST_WAY.slice(0, 3)
            .map(move)
            .concat([(s) => practice.startedOver(s, 1)]),
        rows: ["1"],
        words: "Started over: the buckets as found.",
        goal: "",
        said: "Started over: the buckets as found. Moves: 0.",
    },
];

for (const { name, changes, ...expected } of CASES) {
    test(name, () => {
        const state = applied(opened(), changes);
        const shown = practiceOf(state);
        assert.deepEqual(
            {
                rows: shown.steps.map((step) => step.cells[0].value),
                words: shown.words,
                goal: shown.goal,
                said: state.said,
            },
            expected,
        );
    });
}

test("the first words name the moves as the program names them, in its order", () => {
    const names = Object.assign({}, FACTS.names, { fill: "POUR IN", transfer: "TIP" });
    const facts = Object.assign({}, FACTS, { names, moves: ["empty", "fill", "transfer"] });
    const state = games.answered(
        games.programStarted(games.gameStarted(games.initialState()), facts),
        answerFor3(),
    );
    assert.equal(
        practiceOf(practice.practiceOpened(state, 1, FEWEST)).words,
        "Press EMPTY, POUR IN or TIP to make your first move.",
    );
});

test("before the first move, the turn says how each bucket becomes known", () => {
    assert.equal(
        practice.HOW_WORDS,
        "Make the moves yourself. A is not known yet: fill it first; B is not known yet: empty it" +
            " first.",
    );
});

test("a longer way than the fewest is praised less", () => {
    const state = applied(
        opened(),
        TABLE_FOR_3.slice(1, 8).map((step) => move(step.move)),
    );
    assert.equal(
        practiceOf(state).goal,
        "You have 3 litres in 7 moves. The program's table has them after 7 moves, at Step 8," +
            " then makes 1 move more. The fewest moves that get there: 6. Can you find a shorter" +
            " way?",
    );
});

test("a table that ends where it first holds the amount is said to make no more", () => {
    const words = practice.reachedWords(3, 1, TABLE_FOR_3.slice(0, 8), 6);
    assert.match(words, /The program's table has them after 7 moves, at Step 8\. The fewest/);
});

test("the program's answer is kept back while the student tries, until asked or reached", () => {
    assert.equal(games.gameNumbered(ended(), 1).answerShown, true);
    assert.equal(games.gameNumbered(opened(), 1).answerShown, false);
    // Nor the fewest way: neither its table nor its steps in the drawing.
    assert.equal(practiceOf(opened()).fewestShown, false);
    assert.equal(practiceOf(opened()).fewestChosen, -1);
    assert.equal(games.gameNumbered(practice.answerAsked(opened(), 1), 1).answerShown, true);
    let state = applied(opened(), FEWEST_WAY.slice(0, 5).map(move));
    assert.equal(games.gameNumbered(state, 1).answerShown, false);
    state = move(FEWEST_WAY[5])(state);
    assert.equal(games.gameNumbered(state, 1).answerShown, true);
    assert.equal(practiceOf(state).fewestShown, true);
});

test("the fewest moves, shown when asked, and a step of them chosen for the drawing", () => {
    let state = practice.fewestAsked(opened(), 1);
    assert.equal(practiceOf(state).fewestShown, true);
    state = practice.fewestChosen(state, 1, 2);
    assert.equal(practiceOf(state).fewestChosen, 2);
    assert.equal(state.said, "Fewest moves, step 3 of 7, FILL: A 5 of 5 litres, B 0 of 7, total 5");
    assert.equal(practiceOf(move(FEWEST_WAY[0])(state)).fewestChosen, -1);
});

test("what the fewest moves do without of the program's table, and why, in a child's words", () => {
    const cases = [
        // For 3: a TRANSFER from an empty A, and the move after 3 litres first stood.
        [
            [5, 9],
            [
                "Step 5: TRANSFER. Nothing to pour: A is empty.",
                "Step 9: TRANSFER. 3 litres were already there at Step 8.",
            ],
        ],
        [[], []],
        // Steps next to each other left out for one reason: together.
        [[6, 7], ["Steps 6 and 7: here the short way goes another way."]],
        // Apart, they stand apart, whatever their reason.
        [
            [6, 8],
            [
                "Step 6: FILL. Here the short way goes another way.",
                "Step 8: EMPTY. Here the short way goes another way.",
            ],
        ],
        [
            [6, 7, 8, 9],
            [
                "Steps 6 to 8: here the short way goes another way.",
                "Step 9: TRANSFER. 3 litres were already there at Step 8.",
            ],
        ],
    ];
    for (const [without, words] of cases) {
        assert.deepEqual(
            practice.leftOutWords(FACTS, TABLE_FOR_3, 3, without),
            words,
            String(without),
        );
    }
    // A table for 1 litre, which holds it first at Step 3.
    const forOne = (number, move, a, b) => told(number, move, a, b, "changes", 1);
    const one = [
        forOne(1, null, null, null),
        forOne(2, "fill", 5, null),
        forOne(3, "transfer", 0, 1),
    ];
    assert.deepEqual(practice.leftOutWords(FACTS, one.concat([forOne(4, "empty", 0, 0)]), 1, [4]), [
        "Step 4: EMPTY. 1 litre was already there at Step 3.",
    ]);
});

// One activity at a time: the student's turn, the class's guessing and the program's steps each
// put the other away, and the turn comes back as it was left.
test("the student's turn is the game's activity until guessing or the steps are asked for", () => {
    const trying = (state) => games.gameNumbered(state, 1).trying;
    const moved = move(FEWEST_WAY[0])(opened());
    assert.equal(trying(ended()), false);
    assert.equal(trying(moved), true);
    const guessed = guessing.guessToggled(moved, 1);
    assert.equal(trying(guessed), false);
    assert.equal(games.gameNumbered(guessed, 1).answerShown, true);
    const back = practice.practiceOpened(guessed, 1, FEWEST);
    assert.equal(trying(back), true);
    assert.equal(games.gameNumbered(back, 1).guessing, null);
    assert.equal(practiceOf(back).steps.length, 2);
    assert.equal(back.said, "Back to your turn. Moves: 1.");
    assert.equal(trying(stepping.stepChosen(back, 1, 3)), false);
});

test("Start over after the goal puts the program's steps and the fewest way away again", () => {
    const reached = applied(opened(), FEWEST_WAY.map(move));
    assert.equal(games.gameNumbered(reached, 1).answerShown, true);
    assert.equal(practiceOf(reached).fewestShown, true);
    const over = practice.startedOver(reached, 1);
    assert.equal(games.gameNumbered(over, 1).answerShown, false);
    assert.equal(practiceOf(over).fewestShown, false);
    // Undo keeps them.
    const undone = practice.undone(reached, 1);
    assert.equal(games.gameNumbered(undone, 1).answerShown, true);
    assert.equal(practiceOf(undone).fewestShown, true);
    // A move after the goal undone keeps the goal: the row that reached it still stands.
    const after = practice.undone(move("transfer")(reached), 1);
    assert.equal(practiceOf(after).goal, practiceOf(reached).goal);
    // Undo and Start over take the drawing back from a step of the fewest way to the student's.
    for (const back of [practice.undone, practice.startedOver]) {
        const chosen = practice.fewestChosen(reached, 1, 2);
        assert.equal(practiceOf(back(chosen, 1)).fewestChosen, -1);
    }
});

test("opening it stops the game's steps that play", () => {
    const playing = stepping.playPressed(ended(), 1);
    assert.equal(practice.practiceOpened(playing, 1, FEWEST).playing, null);
});

test("a new game keeps the students' moves of the games before", () => {
    const state = games.gameStarted(move(FEWEST_WAY[0])(opened()));
    assert.equal(practiceOf(state).steps.length, 2);
});
