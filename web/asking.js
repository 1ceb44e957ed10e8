// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// What a person asks of a game's stepping, guessing and practice, as the state's changes: each
// function takes the state, the game's number, what was asked and the program (which it asks
// where a change needs its answer), and gives {state, shown}: the state that follows, and what
// the change asks of the screen (see render() in page.js).

import { gameNumbered } from "./games.js";
import * as guessing from "./guessing.js";
import * as practice from "./practice.js";
import * as stepping from "./stepping.js";

// {choose: index, focus}, {play}, {end}, {practise}, {answer}, {guess}, {check: [a, b]} or
// {showMe}, from the stepping's view.
export function stepsAsked(state, number, asked, program) {
    const game = gameNumbered(state, number);
    if (asked.practise) {
        return {
            state: practice.practiceOpened(state, number, program.fewest(game.amount)),
            shown: { practised: number, opened: true },
        };
    }
    if (asked.answer) {
        return { state: practice.answerAsked(state, number), shown: { answered: number } };
    }
    if (asked.guess || asked.check || asked.showMe) {
        let next = guessing.guessToggled;
        if (asked.check) {
            next = (now) => guessing.guessChecked(now, number, asked.check[0], asked.check[1]);
        } else if (asked.showMe) {
            next = (now) => guessing.shownWithoutGuess(now, number);
        }
        return { state: next(state, number), shown: { scrolled: number, guessed: number } };
    }
    let next;
    if ((asked.play && game.guessing) || guessing.isAhead(game, asked.choose)) {
        next = guessing.aheadRefused(state);
    } else if (asked.end) {
        next = stepping.endReached(state, number, asked.end);
    } else if (asked.play) {
        next = stepping.playPressed(state, number);
    } else {
        next = stepping.stepChosen(state, number, asked.choose);
    }
    return { state: next, shown: { scrolled: number, focus: asked.focus } };
}

// {move: key}, made by the program, {undo}, {over}, {fewest} or {chooseFewest: index}, from the
// practice's view.
export function practiceAsked(state, number, asked, program) {
    const game = gameNumbered(state, number);
    let next;
    if (asked.undo) {
        next = practice.undone(state, number);
    } else if (asked.over) {
        next = practice.startedOver(state, number);
    } else if (asked.fewest) {
        next = practice.fewestAsked(state, number);
    } else if (asked.chooseFewest !== undefined) {
        next = practice.fewestChosen(state, number, asked.chooseFewest);
    } else {
        const moves = game.practice.moves.concat([asked.move]);
        next = practice.moved(state, number, moves, program.replay(moves, game.amount));
    }
    return { state: next, shown: { practised: number } };
}
