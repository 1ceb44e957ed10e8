// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// What a person asks of a game's stepping, guessing and practice, as the state's changes: asked()
// takes the state, the game's number, what was asked and the program (which it asks where a
// change needs its answer), and gives the state that follows, with what the change asks of the
// screen (see sighted() in games.js).

import { gameNumbered, sighted } from "./games.js";
import * as guessing from "./guessing.js";
import * as practice from "./practice.js";
import * as stepping from "./stepping.js";

// Everything a person asks of a game, one kind of value each, {type, ...}: of its steps,
// {type: "choose", index, focus}, "play", {type: "end", end: "first" or "last"}; of the class's
// guessing, "guess", {type: "check", a, b}, "showMe"; of the student's turn, "practise", "answer",
// {type: "move", move: key}, "undo", "over", "fewest", {type: "chooseFewest", index}.
export function asked(state, number, action, program) {
    const game = gameNumbered(state, number);
    switch (action.type) {
        case "practise": {
            const opened = practice.practiceOpened(state, number, program.fewest(game.amount));
            return sighted(opened, { on: "turn", game: number, opened: true });
        }
        case "answer":
            return sighted(practice.answerAsked(state, number), { on: "answer", game: number });
        case "guess":
        case "check":
        case "showMe":
            return sighted(guessed(state, number, action), { on: "guess", game: number });
        case "move":
        case "undo":
        case "over":
        case "fewest":
        case "chooseFewest":
            return sighted(practised(state, number, action, program), { on: "turn", game: number });
        default:
            return sighted(stepped(state, number, action), {
                on: "step",
                game: number,
                focus: !!action.focus,
            });
    }
}

function guessed(state, number, action) {
    if (action.type === "check") {
        return guessing.guessChecked(state, number, action.a, action.b);
    }
    if (action.type === "showMe") {
        return guessing.shownWithoutGuess(state, number);
    }
    return guessing.guessToggled(state, number);
}

// While a class guesses, Play and a row ahead wait for the guess.
function stepped(state, number, action) {
    const game = gameNumbered(state, number);
    if ((action.type === "play" && game.guessing) || guessing.isAhead(game, action.index)) {
        return guessing.aheadRefused(state);
    }
    if (action.type === "end") {
        return stepping.endReached(state, number, action.end);
    }
    if (action.type === "play") {
        return stepping.playPressed(state, number);
    }
    return stepping.stepChosen(state, number, action.index);
}

// A move is made by the program: every move of the turn made again, and the new one.
function practised(state, number, action, program) {
    const game = gameNumbered(state, number);
    switch (action.type) {
        case "undo":
            return practice.undone(state, number);
        case "over":
            return practice.startedOver(state, number);
        case "fewest":
            return practice.fewestAsked(state, number);
        case "chooseFewest":
            return practice.fewestChosen(state, number, action.index);
        default: {
            const moves = game.practice.moves.concat([action.move]);
            return practice.moved(state, number, moves, program.replay(moves, game.amount));
        }
    }
}
