// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Guess the next step: a class steps through a game's table guessing, before each row is shown,
// what the buckets hold after it; a right guess shows the row, a wrong one says kindly which
// bucket is not right yet and shows nothing more, and "Show me" shows it without a guess. At the
// end, how many were right first time. Each function takes the page's state and gives the state
// that follows (see games.js); the rows' litres are the program's own cells.

import { scene } from "./drawing.js";
import { changed, gameNumbered, withGame } from "./games.js";
import { stepName, stoppedPlaying } from "./stepping.js";

// Which of a row's cells shows each bucket's litres.
const LITRES = { A: "a", B: "b" };

// A guess as typed: its spaces and a question mark's case do not matter.
function typed(text) {
    return text.trim();
}

function withGuessing(state, number, guessing, said, chosen) {
    const change = { guessing };
    if (chosen !== undefined) {
        change.chosen = chosen;
    }
    return changed(withGame(state, number, change), { said });
}

// What the class is asked of the step after the one at `index`, which shows its number and its
// move.
function asking(state, game, index) {
    const next = scene(state.facts, game.steps, index + 1, `Step ${index + 2}`);
    const how = "Type the litres, or ? where a bucket is not known.";
    return `What do the buckets hold after ${next.caption}? ${how}`;
}

// While a class guesses, a step ahead of the one shown is not to be seen but by guessing it.
export function isAhead(game, index) {
    return !!game.guessing && index > game.chosen;
}

export function aheadRefused(state) {
    return changed(state, {
        said: "Guess the next step first: type the litres and press Check, or Show me.",
    });
}

// The score, once every row has been shown.
export function scoreWords(right, asked) {
    return `${right} of ${asked} right first time`;
}

// "Guess the next step", pressed: on, it is the game's activity, a student's turn put away and
// the program's steps shown; the table goes back to its first step, the next row shows its number
// and move and every row after it is hidden. Off, every row shows again.
export function guessToggled(state, number) {
    const stopped = stoppedPlaying(state);
    const game = gameNumbered(stopped, number);
    if (game.guessing) {
        return withGuessing(stopped, number, null, "Guessing ended: every step shows again.");
    }
    // `wrong`, the buckets of the last guess that were not right.
    const guessing = { right: 0, asked: 0, missed: false, wrong: [], words: "" };
    guessing.words = asking(stopped, game, 0);
    const opened = withGame(stopped, number, { trying: false, answerShown: true });
    return withGuessing(opened, number, guessing, guessing.words, 0);
}

// The next row shown, `right` whether it was guessed right at the first try.
function shown(state, number, right, praise) {
    const game = gameNumbered(state, number);
    const guessing = Object.assign({}, game.guessing);
    const next = game.chosen + 1;
    guessing.asked += 1;
    guessing.right += right && !guessing.missed ? 1 : 0;
    guessing.missed = false;
    guessing.wrong = [];
    let words = `${praise}${stepName(state.facts, game, next)}.`;
    if (next === game.steps.length - 1) {
        words += ` That was the last step: ${scoreWords(guessing.right, guessing.asked)}.`;
    } else {
        words += ` ${asking(state, game, next)}`;
    }
    guessing.words = words;
    return withGuessing(state, number, guessing, words, next);
}

// A guess of the litres in A and in B after the next step, as typed.
export function guessChecked(state, number, a, b) {
    const game = gameNumbered(state, number);
    if (game.chosen >= game.steps.length - 1) {
        return state;
    }
    const cells = game.steps[game.chosen + 1].cells;
    const wrong = Object.keys(LITRES).filter(
        (bucket) =>
            typed(bucket === "A" ? a : b) !==
            cells.find((cell) => cell.name === LITRES[bucket]).value,
    );
    if (!wrong.length) {
        return shown(state, number, true, "Right! ");
    }
    const guessing = Object.assign({}, game.guessing, { missed: true, wrong });
    guessing.words =
        wrong.length === 2
            ? "Not yet: neither bucket is right. Have another look at what the move does."
            : `Nearly: ${wrong[0] === "A" ? "B" : "A"} is right, but ${wrong[0]} is not yet. Try again.`;
    return withGuessing(state, number, guessing, guessing.words);
}

// "Show me": the next row without a guess.
export function shownWithoutGuess(state, number) {
    const game = gameNumbered(state, number);
    if (game.chosen >= game.steps.length - 1) {
        return state;
    }
    return shown(state, number, false, "Here it is: ");
}
