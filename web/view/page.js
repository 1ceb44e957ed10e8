// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The page's own elements, which its markup holds, and what they show of the state: why the
// program cannot run, the field for the answer and what was typed in it, the note and buttons at
// a game's end, what prints, and what the page's status says.

import { AGAIN, current, isOver, outcome } from "../model/games.js";
import { showText } from "./dom.js";

export const page = {
    shownGames: document.getElementById("games"),
    stepSaid: document.getElementById("step-said"),
    how: document.getElementById("how"),
    answering: document.getElementById("answering"),
    answer: document.getElementById("answer"),
    takes: document.getElementById("takes"),
    note: document.getElementById("note"),
    again: document.getElementById("again"),
    save: document.getElementById("save"),
    blanks: document.getElementById("blanks"),
    worksheetsPart: document.getElementById("worksheets"),
    sheets: document.getElementById("sheets"),
};

// The page's notices, from the comment right after its encoding, in its footer; and the line
// that says how to play, which only a page whose script runs shows.
export function showNotices() {
    page.how.hidden = false;
    const notices = Array.prototype.find.call(
        document.head.childNodes,
        (node) => node.nodeType === Node.COMMENT_NODE,
    );
    document.getElementById("notices").textContent = notices ? notices.data.trim() : "";
}

// Says why the program cannot run here, in place of the games, or hides what waits for it while
// it starts; gives whether the games are to be shown.
export function showFailureOrWait(state) {
    if (state.failure) {
        page.answering.hidden = true;
        page.how.hidden = true;
        page.shownGames.hidden = true;
        document.getElementById(state.failure.cause).hidden = false;
        document.getElementById("reason").textContent = state.failure.reason;
        document.getElementById("failure").hidden = false;
        return false;
    }
    if (!state.ready) {
        // Until the program has started, for the first game or after a failure.
        page.answering.hidden = true;
        page.note.textContent = "";
        page.again.hidden = true;
        page.save.hidden = true;
        page.blanks.parentNode.hidden = true;
        return false;
    }
    return true;
}

// The field while the game under way asks, labelled by its question, or the note and buttons
// once it is over; the focus in the field, or on Start again once the Enter that ended the game
// is let go, where the state's sight is on it (see sighted() in model/games.js).
export function showField(state) {
    const game = current(state);
    const over = isOver(game);
    const sight = state.sight || {};
    if (sight.on === "field" && sight.field !== undefined) {
        page.answer.value = sight.field;
    }
    if (!over) {
        // The field after the question, labelled by it, whatever was typed after it, and under
        // it which totals the program takes.
        page.answer.setAttribute("aria-label", game.question || "Answer");
        const largest = state.facts.largest;
        showText(page.takes, `The program takes any total from 0 to ${largest} litres.`);
        page.answering.hidden = false;
        if (sight.on === "field") {
            page.answer.focus({ preventScroll: true });
            page.answering.scrollIntoView({ block: "nearest" });
        }
    } else {
        page.answering.hidden = true;
        page.answer.value = "";
    }
    // The note of the end, once the game's table is in sight and no class guesses at it.
    const kept = !!game.guessing || (!!game.practice && !game.answerShown);
    showText(page.note, over && !kept ? `${outcome(game)} ${AGAIN}` : "");
    page.again.hidden = !over;
    page.save.hidden = !over;
    page.blanks.parentNode.hidden = !over;
    page.again.disabled = !over || game.settling;
    if (sight.on === "again" && over && !game.settling) {
        page.again.focus();
    }
}

// What prints, the games with blanks or the worksheets; and what the status says.
export function showPrintingAndSaid(state) {
    document.body.classList.toggle("blanks", state.blanks);
    const sheets = !!state.worksheets && state.worksheets.ticked.length > 0;
    document.body.classList.toggle("worksheets", sheets);
    showText(page.stepSaid, state.said);
}
