// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Worksheets for a class: for every total the program takes, its own run (its table's steps) and
// the fewest moves, from which the boxes say how long each sheet is and the sheets and their
// answers are made; and the totals a teacher ticks. Each function takes the page's state and gives
// the state that follows (see games.js).

import { listed, MOVE_WORDS } from "./drawing.js";
import { changed } from "./games.js";

// The part opens: every total the program accepts can be ticked, none is yet.
export function worksheetsOpened(state) {
    return changed(state, { worksheets: state.worksheets || { ticked: [], sheets: {} } });
}

// A total ticked, or not; `totals` may be every total, for "All".
export function totalsTicked(state, totals, ticked) {
    const was = state.worksheets.ticked.filter((total) => !totals.includes(total));
    const now = ticked ? was.concat(totals) : was;
    return changed(state, {
        worksheets: Object.assign({}, state.worksheets, { ticked: now.sort((x, y) => x - y) }),
    });
}

// The totals that have no sheet yet, which the program is to be run for: every total that it
// takes, as the part opens.
export function totalsToRun(state) {
    const totals = [];
    for (let total = 0; total <= state.facts.largest; total += 1) {
        if (!(total in state.worksheets.sheets)) {
            totals.push(total);
        }
    }
    return totals;
}

// The program's run for `total`: the steps of its table, and the fewest moves to it, {fewest,
// steps}.
export function sheetMade(state, total, steps, fewest) {
    const sheets = Object.assign({}, state.worksheets.sheets, { [total]: { steps, fewest } });
    return changed(state, { worksheets: Object.assign({}, state.worksheets, { sheets }) });
}

// The rules in a child's words, with the buckets' sizes and the moves' names as the program
// gives them, and what to write for litres not known yet, as its table `steps` writes them: the
// mark of the buckets as found, and the total of the first step that knows one bucket alone.
export function rulesWords(facts, steps) {
    const { A, B } = facts.capacities;
    const moves = facts.moves.map((key) => `${facts.names[key]} ${MOVE_WORDS[key].does}`);
    const valueOf = (step, name) => step.cells.find((cell) => cell.name === name).value;
    const unknown = valueOf(steps[0], "a");
    // The first step that knows B: the table's opening EMPTY, while A is not known yet.
    const half = steps.find((step) => step.b !== null);
    const halfTotal = valueOf(half, "total");
    return (
        `Bucket A holds ${A} litres and bucket B holds ${B}. There are three moves:` +
        ` ${listed(moves, ", and ")}. After every step, write how many litres each bucket` +
        " holds and the total, then shade the buckets. At the start nobody knows what is in the" +
        ` buckets: where you cannot know a bucket's litres yet, write ${unknown}. The total is` +
        ` then ${unknown} too; but where the other bucket holds ${half.b}, write ${halfTotal}.`
    );
}
