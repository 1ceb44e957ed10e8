// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The page's state, as plain data, and the life of its games: a new game, the lines entered, the
// program's answer to them, its end, and what the keys and the checkbox change. Each function
// takes the state and gives the state that follows; none touches the page. stepping.js and
// practice.js change a game's stepping and a student's moves in the same way.

export function initialState() {
    return {
        ready: false, // whether the program has started for the game under way
        facts: null, // the puzzle's facts, as the program tells them
        failure: null, // why the program cannot run here, once it is known: {cause, reason}
        games: [], // every game, the one under way last
        playing: null, // the number of the game whose steps play: one at a time
        said: "", // the last change of step or move, said politely
        enterDown: false, // whether the Enter key is held down
        blanks: false, // whether a printed game leaves the litres blank for the class
        sight: null, // what the screen brings into sight and focus once this state is drawn
    };
}

// One game: the lines entered, what the program wrote, how it ended, the steps of its table.
function newGame(number) {
    return {
        number,
        entered: [], // each line's text, with its line end where it has one
        inputEnded: false, // Ctrl+D on an empty field
        parts: [], // what the program wrote and echoed, as the last run gave it
        written: "", // the same as one text, as the console would have it
        question: "", // the last line that the program wrote
        status: null, // the exit status, as the program tells it; null while it waits for a line
        stoppedBy: null, // the browser's words, where the program stopped in the middle
        steps: [], // the steps of its table, as the program told them
        amount: null, // the amount that the table reaches
        practice: null, // the student's own moves, once tried (see practice.js)
        trying: false, // whether the student's turn is the game's activity, in place of its steps
        answerShown: true, // whether the program's answer shows, or is kept back while one tries
        guessing: null, // the class's guesses of each next step, while they guess (guessing.js)
        chosen: -1, // the index of the step that the drawing shows
        settling: false, // ended by an Enter that is still held down
    };
}

export function changed(state, change) {
    return Object.assign({}, state, change);
}

// The state that asks the screen, once it is drawn, to bring `sight` into sight and focus, one of
// {on, ...}: "field", the program's question, its field holding `field` where that is given;
// "again", Start again, once the Enter that ended the game is let go; "step", a game's chosen
// row, focused where `focus`; "guess", the field of a class's guess; "turn", a student's newest
// row and moves, the turn kept where it stands, the first move focused where `opened`; "answer",
// the program's chosen row, focused. Each is of the game numbered `game`, where it is a game's.
export function sighted(state, sight) {
    return changed(state, { sight });
}

// Drawn, the state asks nothing more of the screen.
export function drawn(state) {
    return sighted(state, null);
}

export function current(state) {
    return state.games[state.games.length - 1];
}

export function gameNumbered(state, number) {
    return state.games[number - 1];
}

// The state with the game numbered `number` changed.
export function withGame(state, number, change) {
    const games = state.games.slice();
    games[number - 1] = Object.assign({}, games[number - 1], change);
    return changed(state, { games });
}

function withCurrent(state, change) {
    return withGame(state, current(state).number, change);
}

export function isOver(game) {
    return game.status !== null || game.stoppedBy !== null;
}

// Whether the next game needs the program started anew: the first, or one after a failure.
export function needsProgram(state) {
    return !state.games.length || current(state).stoppedBy !== null;
}

// A new game below the others; whatever played stops, and what students did in the others stays.
export function gameStarted(state) {
    const games = state.games.concat([newGame(state.games.length + 1)]);
    return changed(state, { games, playing: null, said: "", ready: !needsProgram(state) });
}

export function programStarted(state, facts) {
    return changed(state, { ready: true, facts });
}

export function programFailed(state, failure) {
    return changed(state, { failure });
}

// Lines handed over in the game under way, each with its line end where it has one.
export function linesEntered(state, lines) {
    return withCurrent(state, { entered: current(state).entered.concat(lines) });
}

// Ctrl+D on an empty field.
export function inputEnded(state) {
    return withCurrent(state, { inputEnded: true });
}

// The program's answer to every line entered so far: {parts, status, steps}.
export function answered(state, run) {
    const game = current(state);
    const said = run.parts.filter((part) => !part.echo && !part.error);
    const question = said.length
        ? said[said.length - 1].text.trim().split("\n").pop() || game.question
        : game.question;
    const change = {
        parts: run.parts,
        written: run.parts.map((part) => part.text).join(""),
        question,
        status: run.status,
        settling: isOver(run) && state.enterDown,
    };
    if (run.status === 0) {
        const last = run.steps[run.steps.length - 1];
        Object.assign(change, {
            steps: run.steps,
            amount: last.total,
            chosen: run.steps.length - 1,
        });
    }
    return withCurrent(state, change);
}

// The program failed in the middle of a game: what it showed stays, the reason under it, and
// the next game starts the program afresh.
export function stopped(state, reason) {
    return withCurrent(state, { stoppedBy: reason, settling: state.enterDown });
}

// The program has had every line entered: its question in sight, the field holding `field`
// where that is given, or, the game over, Start again.
export function conversed(state, field) {
    return sighted(state, isOver(current(state)) ? { on: "again" } : { on: "field", field });
}

// Start again takes no Enter while the key that ended the game is still down.
export function settled(state) {
    return sighted(withCurrent(state, { settling: false }), { on: "again" });
}

// What a key pressed on the page means, given as {key, repeat, modified, onPage (on the page
// itself or on Start again), onControl (on a button, link, field or row)}: {start}, the text
// that a new game's field starts with, or null for none; {kept}, whether the browser is kept
// from doing what the key does; {enterDown}, whether it is the Enter key, held down.
export function keyMeant(state, pressed) {
    const game = state.games.length ? current(state) : null;
    const over = !!game && isOver(game);
    const meant = { start: null, kept: false, enterDown: pressed.key === "Enter" };
    // A character typed after the end, on Start again or on the page, starts the next game and
    // stands in its field; nothing typed is lost. (A space presses the button.)
    const character = pressed.key.length === 1 && pressed.key !== " " && !pressed.modified;
    if (over && !game.settling && pressed.onPage && character) {
        return Object.assign(meant, { start: pressed.key, kept: true });
    }
    if (!meant.enterDown || !over) {
        return meant;
    }
    // Held down, or still down from the answer: neither the page nor the focused control starts
    // anything. Elsewhere Enter starts the next game.
    if (pressed.repeat || game.settling) {
        return Object.assign(meant, { kept: true });
    }
    return pressed.onControl ? meant : Object.assign(meant, { start: "", kept: true });
}

export function enterPressed(state) {
    return changed(state, { enterDown: true });
}

// The Enter key is let go, or the page no longer gets its keys.
export function enterReleased(state) {
    return changed(state, { enterDown: false });
}

export function blanksChosen(state, blanks) {
    return changed(state, { blanks });
}

// Every game, as the console would have written it.
export function transcript(state) {
    return state.games.map((game) => game.written).join("");
}

export const AGAIN = "To play again, choose Start again: the new game goes below this one.";

// How a game that is over ended, in a sentence.
export function outcome(game) {
    if (game.stoppedBy !== null) {
        return "The program stopped before the end of this game.";
    }
    if (game.status === 0) {
        return "The table is complete.";
    }
    return "The answers ended before an amount was accepted, so there is no table.";
}
