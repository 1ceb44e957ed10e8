// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// What the page shows of a student's turn: its heading, the table "Your steps" with a row for
// each move in the program's own cells, a drawing of its own with the moves' buttons and, beside
// them, the words that say what each press did, the count and the goal; and the table "Fewest
// moves", once shown. Made when it is opened, and not before.

import { inWords, scene } from "./drawing.js";
import { drawingView } from "./drawing_view.js";
import { button, element, headingRow } from "./dom.js";
import { fewestTitle, firstParting, movesMade, rowTitle } from "./practice.js";

// A plain table of the five columns, under the program's headings.
function stepsTable(facts, label) {
    const table = element("table", "yours");
    table.append(element("caption", "", label), headingRow(facts.header.map((cell) => cell[1])));
    return table;
}

function stepRow(step) {
    const row = element("tr");
    for (const cell of step.cells) {
        row.append(element("td", "", cell[1]));
    }
    return row;
}

// The practice of a game, after the element `after` in the game's view `shown`. `act` takes
// what the student asks for: {move: "fill"}, {undo: true}, {over: true}, {fewest: true} or
// {chooseFewest: index}.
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
    const table = stepsTable(facts, "Your steps");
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
    // What each press did, seen beside the buckets and the buttons; the page's status says the
    // same to a screen reader, once.
    const feedback = element("div", "feedback");
    const words = element("p", "words");
    const count = element("p", "count");
    const goal = element("p", "goal");
    feedback.append(words, count, goal);
    drawing.figure.append(feedback, moves);
    const showFewest = button("Show the fewest moves", "show-fewest");
    showFewest.addEventListener("click", () => act({ fewest: true }));
    const fewest = stepsTable(facts, "Fewest moves");
    fewest.classList.add("fewest");
    const parting = element("p", "parting");
    const fewestPart = element("div", "fewest-moves");
    fewestPart.append(fewest, parting);
    fewest.addEventListener("click", (event) => {
        const row = event.target.closest("tr");
        if (row && row.rowIndex > 0 && document.getSelection().isCollapsed) {
            act({ chooseFewest: row.rowIndex - 1 });
        }
    });
    section.append(heading, how, table, drawing.figure, showFewest, fewestPart);
    shown.section.insertBefore(section, after.nextSibling);
    return {
        section,
        table,
        drawing,
        words,
        count,
        goal,
        showFewest,
        fewest,
        fewestPart,
        parting,
        moves,
        first: moves.firstChild,
        rows: 0,
        fewestRows: 0,
    };
}

// Shows the student's moves: a row of their table for each, the buckets after the last (or at
// the step of the fewest moves chosen), the words of the last press, and the fewest moves once
// asked for, the row where they first part from the program's table marked.
export function showPractice(view, game, facts) {
    const practice = game.practice;
    const steps = practice.steps;
    while (view.rows > steps.length) {
        view.table.rows[view.rows].remove();
        view.rows -= 1;
    }
    while (view.rows < steps.length) {
        view.table.append(stepRow(steps[view.rows]));
        view.rows += 1;
    }
    const way = practice.fewest.steps;
    if (practice.fewestChosen >= 0) {
        const index = practice.fewestChosen;
        view.drawing.show(scene(facts, way, index, fewestTitle(index, way.length)));
    } else {
        const last = steps.length - 1;
        view.drawing.show(scene(facts, steps, last, rowTitle(last)));
    }
    view.words.textContent = practice.words;
    view.count.textContent = `Moves: ${movesMade(practice)}`;
    view.goal.textContent = practice.goal;
    view.goal.hidden = !practice.goal;
    view.showFewest.hidden = practice.fewestShown;
    view.fewestPart.hidden = !practice.fewestShown;
    if (practice.fewestShown && !view.fewestRows) {
        const parts = firstParting(game.steps, way);
        way.forEach((step, index) => {
            const row = stepRow(step);
            if (index === parts) {
                row.className = "parts";
                const mark = element("mark", "", row.firstChild.textContent);
                row.firstChild.textContent = "";
                row.firstChild.append(mark);
            }
            view.fewest.append(row);
        });
        view.fewestRows = way.length;
        view.parting.textContent =
            parts < 0
                ? "The fewest moves are the program's own first steps."
                : `The fewest moves first part from the program's table at ${rowTitle(parts)}, marked.`;
    }
    Array.prototype.forEach.call(view.fewest.rows, (row, index) => {
        if (index - 1 === practice.fewestChosen) {
            row.setAttribute("aria-current", "step");
        } else {
            row.removeAttribute("aria-current");
        }
    });
}
