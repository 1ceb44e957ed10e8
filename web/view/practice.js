// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// What the page shows of a student's turn: its heading, the table "Your steps" with a row for
// each move in the program's own cells, a drawing of its own with the moves' buttons and, beside
// them, the words that say what each press did, the count and the goal; and the table "Fewest
// moves", once shown. Made when it is opened, and not before.

import { inWords, scene } from "../model/drawing.js";
import { drawingView } from "./drawing.js";
import { button, element, headingRow, showRows } from "./dom.js";
import { fewestTitle, HOW_WORDS, leftOutWords, movesMade, rowTitle } from "../model/practice.js";

// A plain table of the five columns, under the program's headings.
function stepsTable(facts, label) {
    const table = element("table", "yours");
    table.append(element("caption", "", label), headingRow(facts.header.map((cell) => cell.value)));
    return table;
}

function stepRow(step) {
    const row = element("tr");
    for (const cell of step.cells) {
        row.append(element("td", "", cell.value));
    }
    return row;
}

// The practice of a game, after the element `after` in the game's view `shown`. `act` takes
// what the student asks for (see model/asking.js).
export function practiceView(game, facts, shown, after, act) {
    const section = element("section", "practice");
    const heading = element("h3", "", `Your turn: get ${inWords(game.amount)}`);
    heading.id = `your-turn-${game.number}`;
    section.setAttribute("aria-labelledby", heading.id);
    const how = element("p", "", HOW_WORDS);
    const table = stepsTable(facts, "Your steps");
    const drawing = drawingView(facts.capacities, "drawing your-buckets");
    const moves = element("div", "moves");
    for (const key of facts.moves) {
        const pressed = button(facts.names[key]);
        pressed.addEventListener("click", () => act({ type: "move", move: key }));
        moves.append(pressed);
    }
    const undo = button("Undo");
    const over = button("Start over");
    moves.append(undo, over);
    undo.addEventListener("click", () => act({ type: "undo" }));
    over.addEventListener("click", () => act({ type: "over" }));
    // What each press did, seen beside the buckets and the buttons; the page's status says the
    // same to a screen reader, once.
    // The amount to get stays in sight beside them, whatever has scrolled.
    const feedback = element("div", "feedback");
    const aim = element("p", "aim", `Goal: ${inWords(game.amount)}`);
    const words = element("p", "words");
    const count = element("p", "count");
    const goal = element("p", "goal");
    feedback.append(aim, words, count, goal);
    drawing.figure.append(feedback, moves);
    const showFewest = button("Show the fewest moves", "show-fewest");
    showFewest.addEventListener("click", () => act({ type: "fewest" }));
    const fewest = stepsTable(facts, "Fewest moves");
    fewest.classList.add("fewest");
    const leftOut = element("div", "left-out-words");
    const fewestPart = element("div", "fewest-moves");
    fewestPart.append(fewest, leftOut);
    fewest.addEventListener("click", (event) => {
        const row = event.target.closest("tr");
        if (row && row.rowIndex > 0 && document.getSelection().isCollapsed) {
            act({ type: "chooseFewest", index: row.rowIndex - 1 });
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
        leftOut,
        moves,
        first: moves.firstChild,
    };
}

// Shows the student's moves: a row of their table for each, the buckets after the last (or at
// the step of the fewest moves chosen), the words of the last press, and the fewest moves once
// asked for, the row where they first part from the program's table marked.
export function showPractice(view, game, facts) {
    const practice = game.practice;
    const steps = practice.steps;
    showRows(view.table, steps, stepRow);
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
    // Made once, when first asked for: the way stays the same for the turn.
    if (practice.fewestShown && !view.leftOut.firstChild) {
        showRows(view.fewest, way, stepRow);
        // What the short way does without, marked in the program's table, and why.
        const left = leftOutWords(facts, game.steps, game.amount, practice.fewest.without);
        view.leftOut.append(
            element(
                "p",
                "",
                left.length
                    ? "The short way does without these steps of the program's table," +
                          " crossed out there:"
                    : "The short way makes every move of the program's table.",
            ),
        );
        if (left.length) {
            const list = element("ul");
            left.forEach((line) => list.append(element("li", "", line)));
            view.leftOut.append(list);
        }
    }
    // The row of the step that the drawing shows, where one is chosen; never the headings.
    Array.prototype.forEach.call(view.fewest.rows, (row, index) => {
        if (index > 0 && index - 1 === practice.fewestChosen) {
            row.setAttribute("aria-current", "step");
        } else {
            row.removeAttribute("aria-current");
        }
    });
}
