// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The program's answers as the page's script reads them: every name that the script takes from
// them is one that the program writes, and the steps that the tests make here for themselves are
// made as the program makes its own.
import assert from "node:assert/strict";
import test from "node:test";

import { EFFECT_WORDS, MOVE_WORDS } from "../web/model/drawing.js";
import { ANSWERS, FACTS, told } from "./page_steps.mjs";

const keys = (object) => Object.keys(object).sort();

test("the facts name the sizes, the moves, every effect, and the header's cells", () => {
    assert.deepEqual(keys(FACTS), ["capacities", "effects", "header", "largest", "moves", "names"]);
    assert.deepEqual(keys(FACTS.capacities), ["A", "B"]);
    assert.deepEqual(keys(FACTS.names), ["empty", "fill", "initial", "transfer"].sort());
    assert.deepEqual(FACTS.moves, ["fill", "empty", "transfer"]);
    assert.deepEqual(
        FACTS.header.map((cell) => cell.name),
        ["step", "operation", "a", "b", "total"],
    );
    for (const cell of FACTS.header) {
        assert.deepEqual(keys(cell), ["after", "before", "name", "value"]);
    }
});

test("every effect that the program names has the page's words, by the program's name", () => {
    const unsaid = FACTS.effects.filter((effect) => effect !== "changes");
    assert.deepEqual(Object.keys(EFFECT_WORDS).sort(), unsaid.sort());
});

test("every move that the program names has the page's words, by the program's key", () => {
    assert.deepEqual(Object.keys(MOVE_WORDS).sort(), FACTS.moves.slice().sort());
});

test("a conversation is its parts, its status and its steps", () => {
    for (const [lines, answer] of Object.entries(ANSWERS.conversations)) {
        assert.deepEqual(keys(answer), ["parts", "status", "steps"], lines);
        assert.equal(answer.status, 0);
        for (const part of answer.parts) {
            assert.deepEqual(keys(part), ["echo", "error", "text"]);
        }
        assert.deepEqual(
            answer.parts.filter((part) => part.echo).map((part) => part.text),
            [lines],
        );
    }
});

test("a replay is its rows and what the last move did", () => {
    const effects = new Set();
    for (const [moves, answer] of Object.entries(ANSWERS.replays)) {
        assert.deepEqual(keys(answer), ["last", "steps"], moves);
        assert.deepEqual(keys(answer.last), ["effect", "made", "move"], moves);
        assert.equal(answer.last.move, moves.split(" ").pop());
        assert.ok(FACTS.effects.includes(answer.last.effect), answer.last.effect);
        effects.add(answer.last.effect);
    }
    // The replays together show every effect, so the cases below meet each.
    assert.deepEqual([...effects].sort(), [...FACTS.effects].sort());
});

test("the fewest way is its count, its rows and the table's steps it does without", () => {
    assert.deepEqual(keys(ANSWERS.fewest[3]), ["fewest", "steps", "without"]);
    assert.equal(ANSWERS.fewest[3].steps.length, ANSWERS.fewest[3].fewest + 1);
});

// Every step that the program told, in its conversations, replays and fewest ways, against the
// step that the tests' told() makes of its number, move, litres and effect: the same, but for the
// spaces and bars around each cell's value.
test("the tests' own steps are made as the program makes its steps", () => {
    const everyStep = [];
    for (const [lines, answer] of Object.entries(ANSWERS.conversations)) {
        everyStep.push(...answer.steps.map((step) => [step, Number(lines)]));
    }
    for (const answer of Object.values(ANSWERS.replays).concat([ANSWERS.fewest[3]])) {
        everyStep.push(...answer.steps.map((step) => [step, 3]));
    }
    for (const [step, amount] of everyStep) {
        const bare = Object.assign({}, step, {
            cells: step.cells.map((cell) => Object.assign({}, cell, { before: "", after: "" })),
        });
        const made = told(step.step, step.move, step.a, step.b, step.effect || undefined, amount);
        assert.deepEqual(made, bare, JSON.stringify(step));
    }
});
