// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// What the page shows of an ended game's stepping: the drawing of the chosen step, beside the
// table or kept in view under it; buttons that step through the rows and play them; the table's
// rows chosen by a tap or by the keyboard, as one stop of the Tab key; and, for print, every
// step's drawing, small and numbered, made now since printing may come without a word to the
// page. What a person does goes to `act`; the state says what is shown.

import { scene } from "../model/drawing.js";
import { drawingView } from "./drawing.js";
import { button, element, madeAgainFor } from "./dom.js";
import { stepTitle } from "../model/stepping.js";
import { sheet } from "./worksheets.js";

// Room left between a chosen row and the edge of what covers or ends the screen.
const ROOM = 8;
// The buckets whose litres a class guesses, a field each, in this order.
const GUESSED = ["A", "B"];

// The stepping of a game whose table is out, made once in the game's view `shown`, with the
// button that opens the practice under it and the worksheets for print: `act` takes what a
// person asks for (see model/asking.js). The game's chosen step is asked of `chosen`.
export function steppingView(game, facts, shown, act, chosen) {
    const rows = Array.prototype.slice.call(shown.table.rows, 1);
    const drawing = drawingView(facts.capacities, "drawing buckets");
    const buttons = ["Previous step", "Play", "Next step"].map((label) => button(label));
    const [previous, playing, next] = buttons;
    const stepping = element("div", "stepping");
    stepping.append(...buttons);
    const guess = button("Guess the next step", "guess-toggle");
    guess.setAttribute("aria-pressed", "false");
    guess.addEventListener("click", () => act({ type: "guess" }));
    drawing.figure.append(stepping);
    const worksheet = element("div", "worksheet");
    game.steps.forEach((step, index) => {
        const small = drawingView(facts.capacities, "sheet");
        small.show(scene(facts, game.steps, index, stepTitle(index, game.steps.length)));
        worksheet.append(small.figure);
    });
    // With blanks for the class, the game's sheet as the worksheets have it, then its answers.
    const blanks = element("div", "blank-sheet");
    blanks.append(sheet(facts, game.amount, game.steps, "h3"), element("h3", "answers", "Answers"));
    const tryIt = button("Try it yourself", "try");
    tryIt.addEventListener("click", () => act({ type: "practise" }));
    shown.section.classList.add("drawn");
    shown.section.append(drawing.figure, guess, tryIt, worksheet, blanks);

    const last = rows.length - 1;
    previous.addEventListener("click", () =>
        act(
            chosen() === 0
                ? { type: "end", end: "first" }
                : { type: "choose", index: chosen() - 1 },
        ),
    );
    next.addEventListener("click", () =>
        act(
            chosen() === last
                ? { type: "end", end: "last" }
                : { type: "choose", index: chosen() + 1 },
        ),
    );
    playing.addEventListener("click", () => act({ type: "play" }));
    // A click or a tap on a row shows its step, unless it selects text.
    shown.table.addEventListener("click", (event) => {
        const row = event.target.closest("tr");
        if (row && row.rowIndex > 0 && document.getSelection().isCollapsed) {
            act({ type: "choose", index: row.rowIndex - 1 });
        }
    });
    // The rows are one stop of the Tab key, at the chosen row; the arrows and Home and End move
    // from there.
    const keys = { ArrowUp: -1, ArrowDown: 1, Home: -Infinity, End: Infinity };
    shown.table.addEventListener("keydown", (event) => {
        if (!(event.key in keys) || event.altKey || event.ctrlKey || event.metaKey) {
            return;
        }
        event.preventDefault();
        const index = Math.max(0, Math.min(last, chosen() + keys[event.key]));
        act({ type: "choose", index, focus: true });
    });
    // The fields for guessing, made when guessing first starts.
    const makeGuessing = () => {
        const made = guessingForm(game.number, act);
        drawing.figure.append(made.form);
        return made;
    };
    return {
        rows,
        drawing,
        previous,
        playing,
        next,
        tryIt,
        guess,
        guessing: null,
        makeGuessing,
        inSight: -1,
    };
}

// The fields for a guess of the next step's litres, its buttons, and the words that answer it.
function guessingForm(number, act) {
    const form = element("form", "guessing");
    const fields = GUESSED.map((bucket) => {
        const label = element("label", "", `Litres in ${bucket} `);
        const field = element("input");
        field.type = "text";
        field.inputMode = "numeric";
        field.autocomplete = "off";
        field.size = 3;
        field.id = `guess-${bucket.toLowerCase()}-${number}`;
        label.htmlFor = field.id;
        label.append(field);
        form.append(label);
        return field;
    });
    const check = element("button", "", "Check");
    check.type = "submit";
    const showMe = button("Show me");
    const words = element("p", "guess-words");
    form.append(check, showMe, words);
    form.addEventListener("submit", (event) => {
        event.preventDefault();
        act({ type: "check", a: fields[0].value, b: fields[1].value });
    });
    showMe.addEventListener("click", () => act({ type: "showMe" }));
    return { form, fields, words };
}

// Shows the game's chosen step: the row marked, and the only one that Tab reaches; its drawing;
// the buttons as they can be pressed.
export function showStep(view, game, facts, isPlaying) {
    const count = view.rows.length;
    const index = game.chosen;
    view.rows.forEach((row, at) => {
        const tabIndex = at === index ? "0" : "-1";
        if (row.getAttribute("tabindex") !== tabIndex) {
            row.setAttribute("tabindex", tabIndex);
            if (at === index) {
                row.setAttribute("aria-current", "step");
            } else {
                row.removeAttribute("aria-current");
            }
        }
    });
    view.drawing.show(scene(facts, game.steps, index, stepTitle(index, count)));
    // Pressed at either end, a button keeps the focus and says why it does nothing; while a
    // class guesses, nothing after the chosen step is shown, and Next and Play wait for it.
    // While a class guesses, the next row shows its number and its move, its litres kept back, and
    // the rows after it are hidden.
    const guessing = !!game.guessing;
    view.rows.forEach((row, at) => {
        row.hidden = guessing && at > index + 1;
        row.classList.toggle("to-guess", guessing && at === index + 1);
    });
    // The row to bring into view with the drawing: the one to guess, where a class guesses.
    view.inSight = guessing ? Math.min(index + 1, count - 1) : index;
    view.previous.setAttribute("aria-disabled", String(index === 0));
    view.next.setAttribute("aria-disabled", String(index === count - 1 || guessing));
    view.playing.setAttribute("aria-disabled", String(guessing));
    view.playing.textContent = isPlaying ? "Pause" : "Play";
    view.guess.setAttribute("aria-pressed", String(guessing));
    if (guessing && !view.guessing) {
        view.guessing = view.makeGuessing();
    }
    if (!view.guessing) {
        return;
    }
    view.guessing.form.hidden = !guessing;
    if (guessing) {
        view.guessing.words.textContent = game.guessing.words;
    }
    // Empty fields for each new step to guess; a field guessed wrong is marked so, in words too.
    if (madeAgainFor(view.guessing.form, String(index))) {
        view.guessing.fields.forEach((field) => (field.value = ""));
    }
    const wrong = guessing ? game.guessing.wrong : [];
    view.guessing.fields.forEach((field, at) => {
        const marked = wrong.includes(GUESSED[at]);
        field.setAttribute("aria-invalid", String(marked));
        field.parentNode.classList.toggle("wrong", marked);
    });
}

// The row of the chosen step, marked so.
export function chosenRow(view) {
    return view.rows.find((row) => row.getAttribute("aria-current") === "step");
}

// Marks the rows of the program's table whose steps the fewest way does without, by their numbers.
export function markLeftOut(view, numbers) {
    view.rows.forEach((row, at) => row.classList.toggle("left-out", numbers.includes(at + 1)));
}

// Scrolls the page as little as brings `shown`, a row, whole into the screen, clear of the drawing
// `drawn` where that is kept in view over the rows, at the edge of the screen where it stays once
// the page has scrolled; not at all where the row is clear already.
export function bringIntoView(shown, drawn) {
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
