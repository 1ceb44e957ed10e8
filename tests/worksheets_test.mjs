// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The worksheets' totals as a teacher ticks them, and the runs the page still needs, without a
// browser.
// What these cases expect of the program's answers (its table for 3 litres, the steps of the
// moves made) is worked out for buckets of 5 and 7 litres.
import assert from "node:assert/strict";
import test from "node:test";

import * as games from "../web/model/games.js";
import * as worksheets from "../web/model/worksheets.js";
import { applied, FACTS, TABLE_FOR_3 } from "./page_steps.mjs";

const opened = () => worksheets.worksheetsOpened(games.programStarted(games.initialState(), FACTS));
const tick = (totals, ticked) => (state) => worksheets.totalsTicked(state, totals, ticked);
const ALL = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11];

const sheetFor = (total) => (state) =>
    worksheets.sheetMade(state, total, TABLE_FOR_3, { fewest: 6, steps: TABLE_FOR_3 });

// Each total is run once, as the part opens, for its box to say how long its sheet is; ticking
// runs nothing more.
const CASES = [
    { name: "none ticked at first, every total to run", changes: [], ticked: [], toRun: ALL },
    {
        name: "a total already run is not run again",
        changes: [sheetFor(3), sheetFor(0)],
        ticked: [],
        toRun: ALL.filter((total) => total !== 0 && total !== 3),
    },
    {
        name: "every total run, none to run when one is ticked",
        changes: ALL.map(sheetFor).concat([tick([3], true)]),
        ticked: [3],
        toRun: [],
    },
    {
        name: "in order, whatever the order ticked",
        changes: [tick([7], true), tick([2], true)],
        ticked: [2, 7],
        toRun: ALL,
    },
    {
        name: "All, then one taken away",
        changes: [tick(ALL, true), tick([5], false)],
        ticked: ALL.filter((total) => total !== 5),
        toRun: ALL,
    },
    {
        name: "All, then none",
        changes: [tick(ALL, true), tick(ALL, false)],
        ticked: [],
        toRun: ALL,
    },
];

for (const { name, changes, ticked, toRun } of CASES) {
    test(name, () => {
        const state = applied(opened(), changes);
        assert.deepEqual(state.worksheets.ticked, ticked);
        assert.deepEqual(worksheets.totalsToRun(state), toRun);
    });
}

test("the rules name the sizes and the moves as the program gives them", () => {
    const rules = worksheets.rulesWords(
        Object.assign({}, FACTS, {
            capacities: { A: 3, B: 9 },
            names: Object.assign({}, FACTS.names, { fill: "POUR IN" }),
        }),
        TABLE_FOR_3,
    );
    assert.match(rules, /^Bucket A holds 3 litres and bucket B holds 9\./);
    assert.match(rules, /POUR IN fills A to the top, EMPTY pours all of B away, and TRANSFER/);
});

test("the rules say what to write for litres not known yet, as the program's table writes it", () => {
    const rules = worksheets.rulesWords(FACTS, TABLE_FOR_3);
    assert.match(
        rules,
        /write \?\. The total is then \? too; but where the other bucket holds 0, write \? \+ 0\.$/,
    );
    // The marks are the program's: another table's marks are the rules' too.
    const marked = TABLE_FOR_3.map((step) =>
        Object.assign({}, step, {
            cells: step.cells.map((cell) =>
                Object.assign({}, cell, { value: cell.value.replace("?", "n/k") }),
            ),
        }),
    );
    const other = worksheets.rulesWords(FACTS, marked);
    assert.match(
        other,
        /write n\/k\. The total is then n\/k too; but where the other bucket holds 0, write n\/k \+ 0\.$/,
    );
});

test("the rules in full, as a child reads them on the sheet", () => {
    assert.equal(
        worksheets.rulesWords(FACTS, TABLE_FOR_3),
        "Bucket A holds 5 litres and bucket B holds 7. There are three moves: FILL fills A to the" +
            " top, EMPTY pours all of B away, and TRANSFER pours A into B until B is full or A is" +
            " empty. After every step, write how many litres each bucket holds and the total," +
            " then shade the buckets. At the start nobody knows what is in the buckets: where you" +
            " cannot know a bucket's litres yet, write ?. The total is then ? too; but where the" +
            " other bucket holds 0, write ? + 0.",
    );
});

test("a sheet made keeps the program's steps and its fewest way", () => {
    const fewest = { fewest: 6, steps: TABLE_FOR_3.slice(0, 7), without: [5, 9] };
    const state = worksheets.sheetMade(opened(), 3, TABLE_FOR_3, fewest);
    assert.deepEqual(state.worksheets.sheets[3], { steps: TABLE_FOR_3, fewest });
});
