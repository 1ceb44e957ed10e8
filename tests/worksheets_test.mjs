// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The worksheets' totals as a teacher ticks them, and the runs the page still needs, without a
// browser.
import assert from "node:assert/strict";
import test from "node:test";

import * as games from "../web/games.js";
import * as worksheets from "../web/worksheets.js";
import { applied, FACTS, TABLE_FOR_3 } from "./page_steps.mjs";

const opened = () => worksheets.worksheetsOpened(games.programStarted(games.initialState(), FACTS));
const tick = (totals, ticked) => (state) => worksheets.totalsTicked(state, totals, ticked);
const ALL = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11];

const CASES = [
    { name: "none at first", changes: [], ticked: [], toRun: [] },
    { name: "one, to run", changes: [tick([3], true)], ticked: [3], toRun: [3] },
    {
        name: "in order, whatever the order ticked",
        changes: [tick([7], true), tick([2], true)],
        ticked: [2, 7],
        toRun: [2, 7],
    },
    {
        name: "a total already run is not run again",
        changes: [tick([3], true), (s) => worksheets.sheetMade(s, 3, TABLE_FOR_3, 6)],
        ticked: [3],
        toRun: [],
    },
    {
        name: "All, then one taken away",
        changes: [tick(ALL, true), tick([5], false)],
        ticked: ALL.filter((total) => total !== 5),
        toRun: ALL.filter((total) => total !== 5),
    },
    { name: "All, then none", changes: [tick(ALL, true), tick(ALL, false)], ticked: [], toRun: [] },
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
    );
    assert.match(rules, /^Bucket A holds 3 litres and bucket B holds 9\./);
    assert.match(rules, /POUR IN fills A to the top, EMPTY pours all of B away, and TRANSFER/);
});
