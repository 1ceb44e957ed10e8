// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Worksheets for a class: the totals a teacher ticks, and for each the program's own run for it
// (its table's steps) and the fewest moves, from which the sheets and their answers are made.
// Each function takes the page's state and gives the state that follows (see games.js).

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

// The ticked totals that have no sheet yet, which the program is to be run for.
export function totalsToRun(state) {
    return state.worksheets.ticked.filter((total) => !(total in state.worksheets.sheets));
}

// The program's run for `total`: the steps of its table, and the fewest moves to it.
export function sheetMade(state, total, steps, fewest) {
    const sheets = Object.assign({}, state.worksheets.sheets, { [total]: { steps, fewest } });
    return changed(state, { worksheets: Object.assign({}, state.worksheets, { sheets }) });
}

// The rules in a child's words, with the buckets' sizes and the moves' names as the program
// gives them.
export function rulesWords(facts) {
    const { A, B } = facts.capacities;
    const { fill, empty, transfer } = facts.names;
    return (
        `Bucket A holds ${A} litres and bucket B holds ${B}. There are three moves:` +
        ` ${fill} fills A to the top, ${empty} pours all of B away, and ${transfer} pours A into` +
        " B until B is full or A is empty. Write how many litres each bucket holds after every" +
        " step, then shade the buckets."
    );
}
