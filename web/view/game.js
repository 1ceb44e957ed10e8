// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// What the page shows of each game, made from the state: its conversation, its stepping with the
// program's answer folded away while a student tries, and the student's practice; and what a
// change asks of the screen afterwards: a row, a field or a button brought into sight, or the
// focus put there.

import { addToConversation, conversationView } from "./conversation.js";
import { button, element } from "./dom.js";
import { gameNumbered } from "../model/games.js";
import { practiceView, showPractice } from "./practice.js";
import { bringIntoView, chosenRow, markLeftOut, showStep, steppingView } from "./stepping.js";

// Shows `game` in its view, kept in `page.views` by its index, made there when it is new: `page`
// holds the state, the views, the container of the games, and `act`, which takes whatever a person
// asks of a game (see model/asking.js).
export function renderGame(game, page) {
    const { state, views, act } = page;
    const index = game.number - 1;
    if (!views[index]) {
        views[index] = conversationView(game.number, page.container);
    }
    const view = views[index];
    if (view.shownParts < game.parts.length) {
        const table =
            game.status === 0
                ? [state.facts.header].concat(game.steps.map((step) => step.cells))
                : null;
        addToConversation(view, game.parts.slice(view.shownParts), table);
        view.shownParts = game.parts.length;
    }
    if (game.stoppedBy !== null && !view.stopped) {
        const told = element("p", "error", "The program stopped in the middle of this game.");
        told.append(element("br"), `The browser's own words: ${game.stoppedBy}`);
        view.section.append(told);
        view.stopped = true;
    }
    if (game.steps.length) {
        // Until a student reaches the amount, the program's answer is kept back: its table and its
        // drawing. While the student's turn is the game's activity, its drawing stands alone.
        const folded = !!game.practice && !game.answerShown;
        view.table.hidden = folded;
        if (!view.showAnswer) {
            view.showAnswer = button("Show the program's steps", "show-answer");
            view.showAnswer.addEventListener("click", () => act(game.number, { type: "answer" }));
            view.log.after(view.showAnswer);
        }
        view.showAnswer.hidden = !folded;
        if (!view.stepping) {
            view.stepping = steppingView(
                game,
                state.facts,
                view,
                (asked) => act(game.number, asked),
                () => gameNumbered(page.state, game.number).chosen,
            );
        }
        showStep(view.stepping, game, state.facts, state.playing === game.number);
        view.stepping.tryIt.hidden = game.trying;
        view.stepping.tryIt.textContent = game.practice ? "Back to your turn" : "Try it yourself";
        view.stepping.drawing.figure.hidden = folded || game.trying;
        const fewestShown = !!game.practice && game.practice.fewestShown;
        markLeftOut(view.stepping, fewestShown ? game.practice.fewest.without : []);
    }
    if (game.practice && !view.practice) {
        view.practice = practiceView(game, state.facts, view, view.stepping.tryIt, (asked) =>
            act(game.number, asked),
        );
    } else if (!game.practice && view.practice) {
        view.practice.section.remove();
        view.practice = null;
    }
    if (view.practice) {
        view.practice.section.hidden = !game.trying;
        showPractice(view.practice, game, state.facts);
    }
}

// Brings into sight and focus what the state's sight asks of a game (see sighted() in model/games.js):
// a step's row, in view, focused where asked; a turn's newest row and its words and buttons in
// view, the first move focused where the turn opens; a guess's field, the one guessed wrong or
// else the first, focused; the program's chosen row, focused and in view.
export function bringIntoSight(views, sight) {
    const view = sight.game && views[sight.game - 1];
    if (!view) {
        return;
    }
    const scrolled = (sight.on === "step" || sight.on === "guess") && view.stepping;
    if (scrolled) {
        if (sight.focus) {
            chosenRow(scrolled).focus({ preventScroll: true });
        }
        bringIntoView(scrolled.rows[scrolled.inSight], scrolled.drawing.figure);
    }
    const practised = sight.on === "turn" && view.practice;
    if (practised) {
        if (sight.opened) {
            practised.first.focus({ preventScroll: true });
            practised.drawing.figure.scrollIntoView({ block: "nearest" });
        }
        // The newest row: the table's rows count its heading first. Then the words beside the
        // buckets and the buttons under them, where they do not stand in view already.
        const rows = practised.table.rows;
        bringIntoView(rows[rows.length - 1], practised.drawing.figure);
        const below = practised.moves.getBoundingClientRect().bottom - window.innerHeight;
        if (below > 0) {
            window.scrollBy(0, below + 8);
        }
    }
    const guessed = sight.on === "guess" && view.stepping;
    if (guessed && guessed.guessing && !guessed.guessing.form.hidden) {
        // The field of a bucket guessed wrong, its text selected so that typing replaces it; or,
        // for a new step, the first.
        const fields = guessed.guessing.fields;
        const wrong = fields.find((field) => field.getAttribute("aria-invalid") === "true");
        (wrong || fields[0]).focus({ preventScroll: true });
        (wrong || fields[0]).select();
        guessed.guessing.form.scrollIntoView({ block: "nearest" });
    }
    const shownAnswer = sight.on === "answer" && view.stepping;
    if (shownAnswer) {
        const chosen = chosenRow(shownAnswer);
        chosen.focus({ preventScroll: true });
        bringIntoView(chosen, shownAnswer.drawing.figure);
    }
}
