// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Stepping through an ended game's table: the step chosen, by a row, the buttons or the keys;
// the steps played one after another; and what is said of each change. Each function takes the
// page's state and gives the state that follows (see games.js).

import { scene } from "./drawing.js";
import { changed, gameNumbered, sighted, withGame } from "./games.js";

// How long each step stands while the steps play: long enough for a class to follow.
export const PACE = 1500;

// The name of the step at `index` of a table of `count` steps.
export function stepTitle(index, count) {
    return `Step ${index + 1} of ${count}`;
}

export function stepName(facts, game, index) {
    return scene(facts, game.steps, index, stepTitle(index, game.steps.length)).name;
}

// The steps stop playing; where they stopped is said when `say`. A change that says something
// of its own after it leaves `say` out.
export function stoppedPlaying(state, say) {
    if (state.playing === null) {
        return state;
    }
    const game = gameNumbered(state, state.playing);
    return changed(state, {
        playing: null,
        said: say ? `Stopped at ${stepName(state.facts, game, game.chosen)}` : state.said,
    });
}

// The step at `index` of the game numbered `number` is chosen, and said: its steps are the game's
// activity again, and a student's turn is put away.
export function stepChosen(state, number, index) {
    const stopped = stoppedPlaying(state);
    const game = gameNumbered(stopped, number);
    return changed(withGame(stopped, number, { chosen: index, trying: false }), {
        said: stepName(state.facts, game, index),
    });
}

// A button that can go no further, at the `end` ("first" or "last") of the steps, is pressed.
export function endReached(state, number, end) {
    const stopped = stoppedPlaying(state);
    const game = gameNumbered(stopped, number);
    return changed(stopped, {
        said: `This is the ${end} step: ${stepName(state.facts, game, game.chosen)}`,
    });
}

// Play, or Pause: the steps play from the chosen one, or from the first where the last is
// chosen; where they start and where they stop is said, and nothing between.
export function playPressed(state, number) {
    if (state.playing === number) {
        return stoppedPlaying(state, true);
    }
    const stopped = stoppedPlaying(state);
    const game = gameNumbered(stopped, number);
    const chosen = game.chosen === game.steps.length - 1 ? 0 : game.chosen;
    return changed(withGame(stopped, number, { chosen }), {
        playing: number,
        said: `Playing from ${stepName(state.facts, game, chosen)}`,
    });
}

// The next step of the playing game; at the last, the steps stop.
export function ticked(state) {
    if (state.playing === null) {
        return state;
    }
    const game = gameNumbered(state, state.playing);
    const next = sighted(withGame(state, game.number, { chosen: game.chosen + 1 }), {
        on: "step",
        game: game.number,
    });
    return game.chosen + 1 === game.steps.length - 1 ? stoppedPlaying(next, true) : next;
}
