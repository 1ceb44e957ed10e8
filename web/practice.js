// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

"use strict";
// Your turn: the student makes the moves, each made by the program's own rules, watches the
// buckets change and writes a table of their own, and is told when the game's total is reached,
// with how many moves the program's table takes and how few can do it. Made when it is opened,
// and not before. What the student has done is the page's state; this makes what the page shows
// of it.

// The cells of a row of the student's table, in the program's notation: a question mark for an
// amount not known, and for the total where one of its parts is not known, the known part beside
// it.
function yourRow(facts, step, number) {
    const known = (litres) => (litres === null ? "?" : String(litres));
    let total = "?";
    if (step.a !== null && step.b !== null) {
        total = String(step.a + step.b);
    } else if (step.b !== null) {
        total = `? + ${step.b}`;
    } else if (step.a !== null) {
        total = `${step.a} + ?`;
    }
    const operation = step.move ? facts.names[step.move] : facts.names.initial;
    return [String(number), operation, known(step.a), known(step.b), total];
}

// Why a move cannot be made from `step`, in a few polite words; only a TRANSFER ever is refused,
// while an amount is not known.
function whyNotMoved(step) {
    return step.a === null
        ? "A is not known yet: fill it first"
        : "B is not known yet: empty it first";
}

// What a move is called in what is said of it: the start, or the move's number.
function moveTitle(index) {
    return index === 0 ? "The start" : `Move ${index}`;
}

// What is said when the student's moves first reach the total: the three numbers.
function reachedWords(amount, moves, tableMoves, fewest) {
    return (
        `You have ${inWords(amount)} in ${moves} ${moves === 1 ? "move" : "moves"}.` +
        ` The program's table takes ${tableMoves}, and the fewest moves that get there are` +
        ` ${fewest}.`
    );
}

// The practice of a game, made once it is opened, after the game's drawing: its heading, the
// table "Your steps", and a drawing of its own with the moves' buttons under it. `act` takes
// what the student asks for: {move: "fill"}, {undo: true} or {over: true}.
function practiceView(game, facts, act) {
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
    for (const title of game.view.table.rows[0].cells) {
        const cell = element("th", "", title.childNodes[1].data);
        cell.scope = "col";
        header.append(cell);
    }
    table.append(header);
    const drawing = drawingView(facts.capacities, "drawing your-buckets");
    const moves = element("div", "moves");
    for (const key of facts.moves) {
        const button = element("button", "", facts.names[key]);
        button.type = "button";
        button.addEventListener("click", () => act({ move: key }));
        moves.append(button);
    }
    const undo = element("button", "", "Undo");
    const over = element("button", "", "Start over");
    for (const button of [undo, over]) {
        button.type = "button";
        moves.append(button);
    }
    undo.addEventListener("click", () => act({ undo: true }));
    over.addEventListener("click", () => act({ over: true }));
    drawing.figure.append(moves);
    section.append(heading, how, table, drawing.figure);
    game.view.section.insertBefore(section, game.view.tryIt.nextSibling);
    return { section, table, drawing, first: moves.firstChild, rows: 0 };
}

// Shows the student's moves: a row of their table for each, and the buckets after the last.
function showPractice(view, practice, facts) {
    const steps = practice.steps;
    while (view.rows > steps.length) {
        view.table.lastChild.remove();
        view.rows -= 1;
    }
    while (view.rows < steps.length) {
        const row = element("tr");
        for (const value of yourRow(facts, steps[view.rows], view.rows + 1)) {
            row.append(element("td", "", value));
        }
        view.table.append(row);
        view.rows += 1;
    }
    const last = steps.length - 1;
    view.drawing.show(scene(facts, steps, last, moveTitle(last)));
}
