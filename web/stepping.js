// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

"use strict";
// The buckets at each step of an ended game's table: the drawing of the chosen step, beside the
// table or kept in view under it; buttons that step through the rows and play them; the table's
// rows chosen by a tap or by the keyboard, as one stop of the Tab key; and, for print, every
// step's drawing, small and numbered, made now since printing may come without a word to the
// page. Which step is chosen, and whether the steps play, is the page's state; this makes what
// the page shows of it.

// How long each step stands while the steps play: long enough for a class to follow.
const PACE = 1500;
// Room left between a chosen row and the edge of what covers or ends the screen.
const ROOM = 8;

// The name of the step at `index` of a table of `count` steps.
function stepTitle(index, count) {
    return `Step ${index + 1} of ${count}`;
}

// The stepping of a game whose table is out, made once, with the button that opens the practice
// under it and the worksheets for print: `act` takes what a person asks for, as {choose: index},
// {play: true}, {end: "first" or "last"} for a button that can go no further, or {practise:
// true}.
function steppingView(game, facts, act) {
    const rows = Array.prototype.slice.call(game.view.table.rows, 1);
    const drawing = drawingView(facts.capacities, "drawing buckets");
    const buttons = ["Previous step", "Play", "Next step"].map((label) => {
        const button = element("button", "", label);
        button.type = "button";
        return button;
    });
    const [previous, playing, next] = buttons;
    const stepping = element("div", "stepping");
    stepping.append(...buttons);
    drawing.figure.append(stepping);
    const worksheet = element("div", "worksheet");
    const blanks = element("div", "blank-sheet");
    blanks.append(
        element("h3", "", `The steps to a total of ${inWords(game.amount)}: fill in the litres`),
        blankTable(game),
    );
    game.steps.forEach((step, index) => {
        const title = stepTitle(index, game.steps.length);
        const small = drawingView(facts.capacities, "sheet");
        small.show(scene(facts, game.steps, index, title));
        worksheet.append(small.figure);
        const empty = drawingView(facts.capacities, "sheet");
        empty.show(blankScene(facts, game.steps, index, title));
        blanks.append(empty.figure);
    });
    blanks.append(element("h3", "answers", "Answers"));
    const tryIt = element("button", "try", "Try it yourself");
    tryIt.type = "button";
    tryIt.addEventListener("click", () => act({ practise: true }));
    game.view.tryIt = tryIt;
    game.view.section.classList.add("drawn");
    game.view.section.append(drawing.figure, tryIt, worksheet, blanks);

    const last = rows.length - 1;
    previous.addEventListener("click", () =>
        act(game.chosen === 0 ? { end: "first" } : { choose: game.chosen - 1 }),
    );
    next.addEventListener("click", () =>
        act(game.chosen === last ? { end: "last" } : { choose: game.chosen + 1 }),
    );
    playing.addEventListener("click", () => act({ play: true }));
    // A click or a tap on a row shows its step, unless it selects text.
    game.view.table.addEventListener("click", (event) => {
        const row = event.target.closest("tr");
        if (row && row.rowIndex > 0 && document.getSelection().isCollapsed) {
            act({ choose: row.rowIndex - 1 });
        }
    });
    // The rows are one stop of the Tab key, at the chosen row; the arrows and Home and End move
    // from there.
    const keys = { ArrowUp: -1, ArrowDown: 1, Home: -Infinity, End: Infinity };
    game.view.table.addEventListener("keydown", (event) => {
        if (!(event.key in keys) || event.altKey || event.ctrlKey || event.metaKey) {
            return;
        }
        event.preventDefault();
        const index = Math.max(0, Math.min(last, game.chosen + keys[event.key]));
        act({ choose: index, focus: true });
    });
    return { rows, drawing, previous, playing, next, shown: -1 };
}

// The game's table for the class to fill in: each step's number and operation, as the program's
// table has them, under its headings, and the litres left blank.
function blankTable(game) {
    const table = element("table", "yours");
    table.setAttribute("aria-label", "Steps to fill in");
    Array.prototype.forEach.call(game.view.table.rows, (row, index) => {
        const line = element("tr");
        Array.prototype.forEach.call(row.cells, (cell, at) => {
            const text = index === 0 || at < 2 ? cell.childNodes[1].data : "";
            line.append(element(index === 0 ? "th" : "td", "", text));
        });
        table.append(line);
    });
    return table;
}

// Shows the game's chosen step: the row marked, and the only one that Tab reaches; its drawing;
// the buttons as they can be pressed. Gives the step's name.
function showStep(view, game, facts, isPlaying) {
    const count = view.rows.length;
    const index = game.chosen;
    if (view.shown !== index) {
        if (view.shown >= 0) {
            view.rows[view.shown].removeAttribute("aria-current");
            view.rows[view.shown].tabIndex = -1;
        }
        view.rows.forEach((row, at) => (row.tabIndex = at === index ? 0 : -1));
        view.rows[index].setAttribute("aria-current", "step");
        view.shown = index;
    }
    const shown = scene(facts, game.steps, index, stepTitle(index, count));
    view.drawing.show(shown);
    // Pressed at either end, a button keeps the focus and says why it does nothing.
    view.previous.setAttribute("aria-disabled", String(index === 0));
    view.next.setAttribute("aria-disabled", String(index === count - 1));
    view.playing.textContent = isPlaying ? "Pause" : "Play";
    return shown.name;
}

// Scrolls the page as little as brings `shown`, a row, whole into the screen, clear of the drawing
// `drawn` where that is kept in view over the rows, at the edge of the screen where it stays once
// the page has scrolled; not at all where the row is clear already.
function bringIntoView(shown, drawn) {
    const row = shown.getBoundingClientRect();
    const figure = drawn.getBoundingClientRect();
    const kept = getComputedStyle(drawn);
    let top = 0;
    let bottom = window.innerHeight;
    if (kept.position === "sticky" && figure.left < row.right && figure.right > row.left) {
        if (kept.bottom !== "auto") {
            bottom -= figure.height;
        } else {
            top += figure.height;
        }
    }
    let by = 0;
    if (row.bottom > bottom - ROOM) {
        by = row.bottom - (bottom - ROOM);
    }
    if (row.top - by < top + ROOM) {
        by = row.top - (top + ROOM);
    }
    if (by) {
        window.scrollBy(0, by);
    }
}
