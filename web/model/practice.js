// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Your turn: the student makes the moves, each made by the program's own rules, watches the
// buckets change and writes a table of their own, told on the screen what each press did and how
// many moves it has taken; when the game's total first shows, how that compares with the
// program's table and with the fewest moves, whose way can be shown too. The program's own answer
// is kept back until then, or until asked for. Each function takes the page's state and gives the
// state that follows (see games.js); what a move does comes from the program, which the page asks
// before it hands the answer here.

import { EFFECT_WORDS, inWords, listed, scene } from "./drawing.js";
import { changed, gameNumbered, withGame } from "./games.js";
import { stoppedPlaying } from "./stepping.js";

// What a row of the student's table is called: its own number, as in the program's table.
export function rowTitle(index) {
    return `Step ${index + 1}`;
}

// What the turn says before the first move: the buckets start unknown, and what the program says
// when a pour is refused for it tells how each becomes known.
export const HOW_WORDS =
    "Make the moves yourself. " + `${EFFECT_WORDS["a-not-known"]}; ${EFFECT_WORDS["b-not-known"]}.`;

// What a step of the fewest moves is called.
export function fewestTitle(index, count) {
    return `Fewest moves, step ${index + 1} of ${count}`;
}

function movesInWords(moves) {
    return `${moves} ${moves === 1 ? "move" : "moves"}`;
}

// The index of the first step of `steps` that holds the amount asked for.
export function firstHolding(steps) {
    return steps.findIndex((step) => step.reaches);
}

// What is said when the student's moves first reach the total: the student's moves, the moves
// after which the program's table first holds it (and those it makes after, where it goes on),
// and the fewest, like with like; and praise where the student found the fewest.
export function reachedWords(amount, moves, tableSteps, fewest) {
    const first = firstHolding(tableSteps);
    const more = tableSteps[tableSteps.length - 1].moves - tableSteps[first].moves;
    const after = more ? `, then makes ${movesInWords(more)} more` : "";
    const found =
        `You have ${inWords(amount)} in ${movesInWords(moves)}. The program's table has them` +
        ` after ${movesInWords(tableSteps[first].moves)}, at ${rowTitle(first)}${after}. The fewest moves that` +
        ` get there: ${fewest}.`;
    return moves === fewest
        ? `${found} Well done: no way is shorter than yours!`
        : `${found} Can you find a shorter way?`;
}

// The moves that the student's table holds, as the program counts them.
export function movesMade(practice) {
    return practice.steps[practice.steps.length - 1].moves;
}

// The steps of the program's table that the fewest way does without, `without` by their numbers,
// as lines that say which and why, in a child's words: a move that changes nothing says what it
// did; one after the table first holds the amount says so; any other, that the short way goes
// another way there. Steps next to each other left out for one reason share a line.
export function leftOutWords(facts, tableSteps, amount, without) {
    const first = firstHolding(tableSteps);
    const reasons = without.map((number) => {
        if (number - 1 > first) {
            const were = amount === 1 ? "was" : "were";
            return `${inWords(amount)} ${were} already there at ${rowTitle(first)}`;
        }
        if (tableSteps[number - 1].effect !== "changes") {
            return scene(facts, tableSteps, number - 1, "").doing;
        }
        return "Here the short way goes another way";
    });
    const lines = [];
    let from = 0;
    without.forEach((number, at) => {
        if (without[at + 1] === number + 1 && reasons[at + 1] === reasons[at]) {
            return;
        }
        const why = reasons[at];
        if (from === at) {
            const name = facts.names[tableSteps[number - 1].move];
            lines.push(`${rowTitle(number - 1)}: ${name}. ${why}.`);
        } else {
            const joined = at === from + 1 ? "and" : "to";
            const said = `${why[0].toLowerCase()}${why.slice(1)}`;
            lines.push(`Steps ${without[from]} ${joined} ${number}: ${said}.`);
        }
        from = at + 1;
    });
    return lines;
}

// The words on the screen, and for a screen reader, after a press: what it did and the count,
// then the goal where the total has shown.
function saying(practice, words) {
    const goal = practice.goal ? ` ${practice.goal}` : "";
    return `${words} Moves: ${movesMade(practice)}.${goal}`;
}

function withPractice(state, number, practice, words, change) {
    const game = gameNumbered(state, number);
    const said = saying(practice, words);
    const shown = Object.assign({}, practice, { words });
    // The program's answer opens by itself when the total first shows.
    const answerShown = game.answerShown || practice.reached > 0;
    const changes = Object.assign({ practice: shown, answerShown }, change);
    return changed(withGame(state, number, changes), { said });
}

// What a step of the student's table did, in words.
function stepWords(state, steps, index) {
    const shown = scene(state.facts, steps, index, rowTitle(index));
    return `${shown.caption}. ${shown.doing}.`;
}

// The student's turn opens on the game numbered `number`, and is the game's activity: the class's
// guessing is put away. The first time, from the buckets as found, which are the first step of
// the game's table, with the program's answer folded away; after, as it was left. `fewest` is
// the program's shortest way to the game's amount: {fewest, steps, without}.
export function practiceOpened(state, number, fewest) {
    const stopped = stoppedPlaying(state);
    const game = gameNumbered(stopped, number);
    if (game.practice) {
        const words = "Back to your turn.";
        return withPractice(stopped, number, game.practice, words, {
            trying: true,
            guessing: null,
        });
    }
    const practice = {
        moves: [], // the keys of the moves made, each made again by the program with the next
        steps: [game.steps[0]],
        reached: 0, // the index of the row where the total first showed
        goal: "", // what was said of it, while that row stands
        words: "",
        fewest,
        fewestShown: false,
        fewestChosen: -1, // the step of the fewest moves that the drawing shows, if any
    };
    const names = state.facts.moves.map((key) => state.facts.names[key]);
    const words = `Press ${listed(names, " or ")} to make your first move.`;
    return withPractice(stopped, number, practice, words, {
        answerShown: false,
        trying: true,
        guessing: null,
    });
}

// A move of the student's: `moves`, the keys of the moves made with it last, as the program
// replayed them, {steps, last}: the student's rows, and what the last move did, {move, effect,
// made}. A move that cannot be made is said why, and leaves the moves as they were.
export function moved(state, number, moves, replayed) {
    const game = gameNumbered(state, number);
    const practice = Object.assign({}, game.practice, { fewestChosen: -1 });
    const last = replayed.last;
    if (!last.made) {
        const name = state.facts.names[last.move];
        return withPractice(state, number, practice, `${name}: ${EFFECT_WORDS[last.effect]}.`);
    }
    practice.moves = moves;
    practice.steps = replayed.steps;
    const index = practice.steps.length - 1;
    if (!practice.reached && practice.steps[index].reaches) {
        practice.reached = index;
        practice.fewestShown = true;
        practice.goal = reachedWords(game.amount, index, game.steps, practice.fewest.fewest);
    }
    return withPractice(state, number, practice, stepWords(state, practice.steps, index));
}

// Undo takes back the last move; Start over, every move, and with `fold` puts the answers away
// again. The goal goes with the row that reached it.
function keeping(state, number, count, words, fold) {
    const practice = Object.assign({}, gameNumbered(state, number).practice, { fewestChosen: -1 });
    practice.steps = practice.steps.slice(0, count);
    practice.moves = practice.moves.slice(0, count - 1);
    if (practice.reached >= practice.steps.length) {
        practice.reached = 0;
        practice.goal = "";
    }
    if (fold) {
        practice.fewestShown = false;
    }
    return withPractice(state, number, practice, words, fold ? { answerShown: false } : {});
}

export function undone(state, number) {
    const steps = gameNumbered(state, number).practice.steps;
    const count = Math.max(1, steps.length - 1);
    return keeping(state, number, count, `Back to ${rowTitle(count - 1)}.`);
}

// Starting over puts the answers away again: the program's steps and the fewest way fold, each
// opened again by its button or by the goal.
export function startedOver(state, number) {
    return keeping(state, number, 1, "Started over: the buckets as found.", true);
}

// "Show the program's steps", while the student tries.
export function answerAsked(state, number) {
    return withGame(state, number, { answerShown: true });
}

// "Show the fewest moves": their table, under the student's.
export function fewestAsked(state, number) {
    const practice = gameNumbered(state, number).practice;
    return withGame(state, number, {
        practice: Object.assign({}, practice, { fewestShown: true }),
    });
}

// A step of the fewest moves chosen: the student's drawing shows it until the next move.
export function fewestChosen(state, number, index) {
    const practice = gameNumbered(state, number).practice;
    const steps = practice.fewest.steps;
    const title = fewestTitle(index, steps.length);
    return changed(
        withGame(state, number, {
            practice: Object.assign({}, practice, { fewestChosen: index }),
        }),
        { said: scene(state.facts, steps, index, title).name },
    );
}
