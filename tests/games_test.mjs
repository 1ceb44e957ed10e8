// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The life of the page's games, without a browser: each change of the state from a table of
// cases, each case the changes made from a new page and what the state then holds.
// What these cases expect of the program's answers (its table for 3 litres, the steps of the
// moves made) is worked out for buckets of 5 and 7 litres.
import assert from "node:assert/strict";
import test from "node:test";

import * as games from "../web/model/games.js";
import { answerFor3, applied, FACTS } from "./page_steps.mjs";

const QUESTION = "Enter the amout of water you want in bucket both buckets put together:";
const asking = {
    parts: [{ text: `Intro\n${QUESTION}\n`, error: false, echo: false }],
    status: null,
    steps: [],
};
const started = (state) => games.programStarted(games.gameStarted(state), FACTS);
const answering = (run) => (state) => games.answered(state, run);

const CASES = [
    {
        name: "the first game waits for the program, then for its answer",
        changes: [games.gameStarted],
        holds: (state) => {
            assert.equal(state.ready, false);
            assert.equal(state.games.length, 1);
            assert.equal(games.current(state).number, 1);
            assert.equal(games.isOver(games.current(state)), false);
        },
    },
    {
        name: "a new game has written nothing yet, and its input is open",
        changes: [started],
        holds: (state) => {
            const game = games.current(state);
            assert.deepEqual([game.entered, game.parts, game.steps], [[], [], []]);
            assert.deepEqual([game.written, game.question, games.transcript(state)], ["", "", ""]);
            assert.deepEqual([game.inputEnded, game.settling], [false, false]);
        },
    },
    {
        name: "the question is the program's own last line, not a line typed nor a diagnostic",
        changes: [
            started,
            answering({
                parts: asking.parts.concat([
                    { text: "7\n", error: false, echo: true },
                    { text: "bucket-puzzle: read error\n", error: true, echo: false },
                ]),
                status: 1,
                steps: [],
            }),
        ],
        holds: (state) => assert.equal(games.current(state).question, QUESTION),
    },
    {
        name: "a game prints with its answers until blanks are chosen, and again when unchosen",
        changes: [started],
        holds: (state) => {
            assert.equal(state.blanks, false);
            assert.equal(games.blanksChosen(state, true).blanks, true);
            assert.equal(games.blanksChosen(games.blanksChosen(state, true), false).blanks, false);
        },
    },
    {
        name: "the Enter key held, then let go",
        changes: [started, games.enterPressed, games.enterReleased],
        holds: (state) => assert.equal(state.enterDown, false),
    },
    {
        name: "the transcript is every game's text, one after the other, as a console has it",
        changes: [started, answering(answerFor3()), games.gameStarted, answering(asking)],
        holds: (state) => {
            const written = state.games.map((game) => game.written);
            assert.ok(written.every((text) => text.length > 0));
            assert.equal(games.transcript(state), written.join(""));
        },
    },
    {
        name: "the question is the last line that the program wrote",
        changes: [started, answering(asking)],
        holds: (state) => {
            assert.equal(state.ready, true);
            assert.equal(games.current(state).question, QUESTION);
            assert.equal(games.current(state).status, null);
        },
    },
    {
        name: "lines entered and the input's end are kept with the game",
        changes: [started, (s) => games.linesEntered(s, ["15\n", "3"]), games.inputEnded],
        holds: (state) => {
            assert.deepEqual(games.current(state).entered, ["15\n", "3"]);
            assert.equal(games.current(state).inputEnded, true);
        },
    },
    {
        name: "a table's end: its steps, its amount as told, its last step chosen",
        changes: [started, answering(answerFor3())],
        holds: (state) => {
            const game = games.current(state);
            assert.equal(game.status, 0);
            assert.equal(game.amount, 3);
            assert.equal(game.chosen, 8);
            assert.equal(game.steps.length, 9);
            assert.equal(game.settling, false);
            assert.equal(
                games.transcript(state),
                answerFor3()
                    .parts.map((p) => p.text)
                    .join(""),
            );
        },
    },
    {
        name: "ended by an Enter still held down, Start again waits for it to be let go",
        changes: [started, games.enterPressed, answering(answerFor3())],
        holds: (state) => assert.equal(games.current(state).settling, true),
    },
    {
        name: "let go, it settles",
        changes: [
            started,
            games.enterPressed,
            answering(answerFor3()),
            games.enterReleased,
            games.settled,
        ],
        holds: (state) => assert.equal(games.current(state).settling, false),
    },
    {
        name: "a game stopped by the browser needs the program started afresh",
        changes: [started, (s) => games.stopped(s, "RuntimeError: unreachable"), games.gameStarted],
        holds: (state) => {
            assert.equal(state.games[0].status, null);
            assert.equal(state.games[0].stoppedBy, "RuntimeError: unreachable");
            assert.equal(games.isOver(state.games[0]), true);
            assert.equal(state.ready, false);
            assert.equal(
                games.outcome(state.games[0]),
                "The program stopped before the end of this game.",
            );
        },
    },
    {
        name: "the next game goes below, with the program as it is",
        changes: [started, answering(answerFor3()), games.gameStarted],
        holds: (state) => {
            assert.equal(state.ready, true);
            assert.deepEqual(
                state.games.map((game) => [game.number, game.status]),
                [
                    [1, 0],
                    [2, null],
                ],
            );
        },
    },
    {
        name: "input that ends before an amount, and a table, are told apart",
        changes: [started, answering({ parts: [], status: 1, steps: [] })],
        holds: (state) => {
            assert.match(games.outcome(games.current(state)), /no table/);
            assert.equal(games.outcome({ status: 0, stoppedBy: null }), "The table is complete.");
            assert.match(games.AGAIN, /^To play again, choose Start again/);
        },
    },
    {
        name: "why the program cannot run, and the blanks for the class",
        changes: [
            (s) => games.programFailed(s, { cause: "refused", reason: "CSP" }),
            (s) => games.blanksChosen(s, true),
        ],
        holds: (state) => {
            assert.deepEqual(state.failure, { cause: "refused", reason: "CSP" });
            assert.equal(state.blanks, true);
        },
    },
];

for (const { name, changes, holds } of CASES) {
    test(name, () => {
        holds(applied(games.initialState(), changes));
    });
}

// A key as the page's keyboard handler hands it over, on the page itself unless said.
const key = (name, more = {}) =>
    Object.assign(
        { key: name, repeat: false, modified: false, onPage: true, onControl: false },
        more,
    );
const ended = (state) => games.answered(started(state), answerFor3());

// What the program's answer asks of the screen once drawn: the field of its question, holding
// what stays typed; the game over, Start again, once the Enter that ended it is let go.
test("what the program's answer asks of the screen", () => {
    const conversed = (field) => (state) => games.conversed(state, field);
    const cases = [
        ["a question", [started, answering(asking), conversed("7")], { on: "field", field: "7" }],
        ["a table", [ended, conversed("")], { on: "again" }],
        [
            "a game stopped",
            [started, (s) => games.stopped(s, "RuntimeError: unreachable"), conversed("")],
            { on: "again" },
        ],
        [
            "the Enter let go",
            [started, games.enterPressed, answering(answerFor3()), games.settled],
            { on: "again" },
        ],
        ["drawn, nothing", [started, answering(asking), conversed("7"), games.drawn], null],
    ];
    for (const [name, changes, sight] of cases) {
        assert.deepEqual(applied(games.initialState(), changes).sight, sight, name);
    }
});

test("what a key pressed on the page means", () => {
    const cases = [
        ["a letter while the program asks: nothing", [started], key("3"), null, false],
        ["a letter after the end starts the next game with it", [ended], key("3"), "3", true],
        ["not in a field or on a button", [ended], key("3", { onPage: false }), null, false],
        ["nor with Ctrl", [ended], key("p", { modified: true }), null, false],
        ["a space presses the button", [ended], key(" "), null, false],
        ["Enter after the end starts the next game", [ended], key("Enter"), "", true],
        ["Enter held down starts nothing", [ended], key("Enter", { repeat: true }), null, true],
        [
            "Enter still down from the answer starts nothing",
            [games.enterPressed, ended],
            key("Enter"),
            null,
            true,
        ],
        [
            "Enter on a button or a field is theirs",
            [ended],
            key("Enter", { onControl: true }),
            null,
            false,
        ],
    ];
    for (const [name, changes, pressed, start, kept] of cases) {
        const meant = games.keyMeant(applied(games.initialState(), changes), pressed);
        assert.deepEqual(
            [meant.start, meant.kept, meant.enterDown],
            [start, kept, pressed.key === "Enter"],
            name,
        );
    }
});
