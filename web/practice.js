// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Your turn: the student makes the moves, each made by the program's own rules, watches the
// buckets change and writes a table of their own, and is told when the game's total is reached,
// with how many moves the program's table takes and how few can do it. Each function takes the
// page's state and gives the state that follows (see games.js); what a move does comes from the
// program, which the page asks before it hands the answer here.

import { inWords, scene } from "./drawing.js";
import { changed, gameNumbered, withGame } from "./games.js";
import { stoppedPlaying } from "./stepping.js";

// Why a move cannot be made, by the program's word for it, in a few polite words.
const REFUSED = {
    "a-not-known": "A is not known yet: fill it first",
    "b-not-known": "B is not known yet: empty it first",
};

// What a move is called in what is said of it: the start, or the move's number.
export function moveTitle(index) {
    return index === 0 ? "The start" : `Move ${index}`;
}

// What is said when the student's moves first reach the total: the three numbers.
export function reachedWords(amount, moves, tableMoves, fewest) {
    return (
        `You have ${inWords(amount)} in ${moves} ${moves === 1 ? "move" : "moves"}.` +
        ` The program's table takes ${tableMoves}, and the fewest moves that get there are` +
        ` ${fewest}.`
    );
}

function lastSaid(state, steps) {
    const index = steps.length - 1;
    return scene(state.facts, steps, index, moveTitle(index)).name;
}

// The student's turn opens on the game numbered `number`, from the buckets as found, which are
// the first step of the game's table.
export function practiceOpened(state, number) {
    const stopped = stoppedPlaying(state, state.playing === number);
    const game = gameNumbered(stopped, number);
    return changed(
        withGame(stopped, number, { practice: { steps: [game.steps[0]], reached: 0 } }),
        { said: "" },
    );
}

// The program's answer to a move of the student's: {effect, step}, the step null where the move
// cannot be made; and the fewest moves that reach the game's amount.
export function moved(state, number, told, fewest) {
    const game = gameNumbered(state, number);
    if (!told.step) {
        return changed(state, { said: REFUSED[told.effect] });
    }
    const steps = game.practice.steps.concat([told.step]);
    const index = steps.length - 1;
    let said = lastSaid(state, steps);
    let reached = game.practice.reached;
    if (!reached && told.step.total === game.amount) {
        reached = index;
        said += `. ${reachedWords(game.amount, index, game.steps.length - 1, fewest)}`;
    }
    return changed(withGame(state, number, { practice: { steps, reached } }), { said });
}

// Undo takes back the last move; Start over, every move.
function keeping(state, number, count) {
    const practice = gameNumbered(state, number).practice;
    const steps = practice.steps.slice(0, count);
    const reached = practice.reached < steps.length ? practice.reached : 0;
    return changed(withGame(state, number, { practice: { steps, reached } }), {
        said: lastSaid(state, steps),
    });
}

export function undone(state, number) {
    return keeping(
        state,
        number,
        Math.max(1, gameNumbered(state, number).practice.steps.length - 1),
    );
}

export function startedOver(state, number) {
    return keeping(state, number, 1);
}
