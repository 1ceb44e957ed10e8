// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// What the page shows of a student's turn: its heading, the table "Your steps" with a row for
// each move in the program's own cells, and a drawing of its own with the moves' buttons under
// it. Made when it is opened, and not before.

import { inWords, scene } from "./drawing.js";
import { drawingView } from "./drawing_view.js";
import { button, element } from "./dom.js";
import { moveTitle } from "./practice.js";

// The practice of a game, after the button that opened it in the game's view `shown`. `act`
// takes what the student asks for: {move: "fill"}, {undo: true} or {over: true}.
export function practiceView(game, facts, shown, after, act) {
    const section = element("section", "practice");
    const heading = element("h3", "", `Your turn: get ${inWords(game.amount)}`);
    heading.id = `your-turn-${game.number}`;
    section.setAttribute("aria-labelledby", heading.id);
    const how = element(
        "p",
        "",
        "Make the moves yourself. A bucket whose amount is not known has to be filled or emptied" +
            " before it can be poured.",
    );
    const table = element("table", "yours");
    table.setAttribute("aria-label", "Your steps");
    const header = element("tr");
    for (const title of facts.header) {
        const cell = element("th", "", title[1]);
        cell.scope = "col";
        header.append(cell);
    }
    table.append(header);
    const drawing = drawingView(facts.capacities, "drawing your-buckets");
    const moves = element("div", "moves");
    for (const key of facts.moves) {
        const pressed = button(facts.names[key]);
        pressed.addEventListener("click", () => act({ move: key }));
        moves.append(pressed);
    }
    const undo = button("Undo");
    const over = button("Start over");
    moves.append(undo, over);
    undo.addEventListener("click", () => act({ undo: true }));
    over.addEventListener("click", () => act({ over: true }));
    drawing.figure.append(moves);
    section.append(heading, how, table, drawing.figure);
    shown.section.insertBefore(section, after.nextSibling);
    return { section, table, drawing, first: moves.firstChild, rows: 0 };
}

// Shows the student's moves: a row of their table for each, and the buckets after the last.
export function showPractice(view, practice, facts) {
    const steps = practice.steps;
    while (view.rows > steps.length) {
        view.table.lastChild.remove();
        view.rows -= 1;
    }
    while (view.rows < steps.length) {
        const row = element("tr");
        for (const cell of steps[view.rows].cells) {
            row.append(element("td", "", cell[1]));
        }
        view.table.append(row);
        view.rows += 1;
    }
    const last = steps.length - 1;
    view.drawing.show(scene(facts, steps, last, moveTitle(last)));
}
