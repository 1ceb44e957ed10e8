// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The page around the program: hands what a person does to the state's changes (model/: games.js,
// stepping.js, practice.js, guessing.js, worksheets.js), asking the program (program.js) where a
// change needs its answer, and makes what the page shows from the state in render(), with the
// views of each part (view/: page.js, game.js, worksheets.js). The views' elements are
// kept here, by game, and not in the state.
//
// It uses nothing newer than ES2017, which every browser with WebAssembly has, but behind a test
// of the feature with a way round it for the others.

import { addressOf, exerciseAsked } from "./model/address.js";
import * as asking from "./model/asking.js";
import { bringIntoSight, renderGame } from "./view/game.js";
import * as games from "./model/games.js";
import { keepPace } from "./pace.js";
import {
    page,
    showFailureOrWait,
    showField,
    showNotices,
    showPrintingAndSaid,
} from "./view/page.js";
import { startProgram, whyNot } from "./program.js";
import * as stepping from "./model/stepping.js";
import { saveTranscript } from "./transcript.js";
import * as worksheets from "./model/worksheets.js";
import { showWorksheets, worksheetsPartView } from "./view/worksheets.js";

const { shownGames, answering, answer, again, save, blanks, worksheetsPart, sheets } = page;
showNotices();

let state = games.initialState();
let program = null; // the program, once it has started
const views = []; // what the page shows of each game, by its index
let worksheetsView = null; // the worksheets' part, once opened

// Runs the program with every line entered so far in the game under way.
function converse(field) {
    const game = games.current(state);
    try {
        state = games.answered(state, program.run(game.entered, game.inputEnded));
    } catch (error) {
        state = games.stopped(state, String(error));
    }
    state = games.conversed(state, field);
    render();
}

// Hands over the field's text with a line feed, or, for a pasted block, each of its lines but
// the last, which stays in the field.
function enterLines(text) {
    const lines = text.split(/\r\n|\n|\r/);
    const rest = lines.pop();
    state = games.linesEntered(
        state,
        lines.map((line) => line + "\n"),
    );
    converse(rest);
}

// `typed` is what the next game's field starts with: a key that asked for the game.
function start(typed) {
    const afresh = games.needsProgram(state);
    state = games.gameStarted(state);
    window.scrollTo(0, window.pageYOffset);
    if (!afresh) {
        converse(typed);
        return;
    }
    program = null;
    render();
    startProgram(document.getElementById("program")).then((started) => {
        program = started;
        state = games.programStarted(state, started.facts);
        const asked = state.games.length === 1 ? exerciseAsked(location.hash) : null;
        if (!asked) {
            converse(typed);
            return;
        }
        // Opened by a link to an exercise: its total as if typed, and the student's turn.
        state = games.linesEntered(state, [`${asked.total}\n`]);
        converse("");
        if (asked.tried && games.current(state).status === 0) {
            act(1, { type: "practise" });
        }
    }, fail);
}

// Says, in place of the games, why the program cannot run here.
function fail(error) {
    state = games.programFailed(state, { cause: whyNot(error), reason: String(error) });
    render();
}

// Whatever a person asks of a game, {type, ...}: the state's change, asking the program where it
// needs its answer (see model/asking.js).
function act(number, action) {
    state = asking.asked(state, number, action, program);
    render();
}

// What a teacher asks of the worksheets: totals ticked, or the sheets printed.
function prepare(asked) {
    if (asked.print) {
        window.print();
        return;
    }
    state = worksheets.totalsTicked(state, asked.totals, asked.ticked);
    render();
}

// What the games' views are given: the state as it stands when they ask, the views, the
// container of the games, and what takes a person's asking of a game.
const gamesView = {
    get state() {
        return state;
    },
    views,
    container: shownGames,
    act: (number, action) => act(number, action),
};

// Makes what the page shows from the state, then brings into sight and focus what the state's
// last change asked for (see sighted() in model/games.js).
function render() {
    keepPace(state.playing !== null, () => {
        state = stepping.ticked(state);
        render();
    });
    if (!showFailureOrWait(state)) {
        return;
    }
    const sight = state.sight || {};
    // A student's turn stays where it stands on the screen while what is above it changes, as
    // when the program's answer opens at the goal. Everything is written before the page is
    // measured again, so that it is laid out once.
    const kept = sight.on === "turn" && views[sight.game - 1].practice;
    const keptAt = kept && kept.section.getBoundingClientRect().top;
    for (const game of state.games) {
        renderGame(game, gamesView);
    }
    const game = games.current(state);
    showField(state);
    worksheetsPart.hidden = false;
    if (state.worksheets && worksheetsView) {
        showWorksheets(worksheetsView, sheets, state.facts, state.worksheets);
    }
    showPrintingAndSaid(state);
    if (kept) {
        window.scrollBy(0, kept.section.getBoundingClientRect().top - keptAt);
    }
    bringIntoSight(views, sight);
    showAddress(game);
    state = games.drawn(state);
}

// The address names the exercise whose table is out, so that the address bar holds its link.
function showAddress(game) {
    const address = addressOf(game);
    if (address && location.hash !== address) {
        history.replaceState(null, "", address);
    }
}

answering.addEventListener("submit", (event) => {
    event.preventDefault();
    enterLines(answer.value + "\n");
});

answer.addEventListener("keydown", (event) => {
    if (event.ctrlKey && !event.altKey && event.key.toLowerCase() === "d") {
        // On an empty field it ends the input; after some text it hands that text over without a
        // line end, as a terminal does.
        event.preventDefault();
        if (answer.value === "") {
            state = games.inputEnded(state);
            converse();
        } else {
            state = games.linesEntered(state, [answer.value]);
            converse("");
        }
    }
});

answer.addEventListener("paste", (event) => {
    const text = event.clipboardData.getData("text/plain");
    if (/[\r\n]/.test(text)) {
        event.preventDefault();
        const before = answer.value.slice(0, answer.selectionStart);
        const after = answer.value.slice(answer.selectionEnd);
        enterLines(before + text + after);
    }
});

// A tap on the games is a tap towards the answer, unless it selects text.
shownGames.addEventListener("click", () => {
    if (!answering.hidden && document.getSelection().isCollapsed) {
        state = games.sighted(state, { on: "field" });
        render();
    }
});

document.addEventListener("keydown", (event) => {
    const meant = games.keyMeant(state, {
        key: event.key,
        repeat: event.repeat,
        modified: event.ctrlKey || event.altKey || event.metaKey,
        onPage: event.target === again || event.target === document.body,
        onControl: !!event.target.closest("button, a, summary, input, tr[tabindex]"),
    });
    if (meant.enterDown) {
        state = games.enterPressed(state);
    }
    if (meant.kept) {
        event.preventDefault();
    }
    if (meant.start !== null) {
        start(meant.start);
    }
});

// The key that ended the game is let go, or the page no longer gets its keys.
function released() {
    state = games.enterReleased(state);
    const game = state.games.length ? games.current(state) : null;
    if (game && game.settling) {
        state = games.settled(state);
        render();
    }
}
document.addEventListener("keyup", (event) => event.key === "Enter" && released());
window.addEventListener("blur", released);
document.addEventListener("pointerdown", released);

again.addEventListener("click", () => start(""));

blanks.addEventListener("change", () => {
    state = games.blanksChosen(state, blanks.checked);
    render();
});

// The worksheets' part is made when it is first opened, with every total run by the program for
// its sheet as a game is.
worksheetsPart.addEventListener("toggle", () => {
    if (worksheetsPart.open && !worksheetsView) {
        state = worksheets.worksheetsOpened(state);
        for (const total of worksheets.totalsToRun(state)) {
            const run = program.run([`${total}\n`], false);
            state = worksheets.sheetMade(state, total, run.steps, program.fewest(total));
        }
        const sheets = state.worksheets.sheets;
        worksheetsView = worksheetsPartView(state.facts, sheets, worksheetsPart, prepare);
        render();
    }
});

save.addEventListener("click", () => {
    saveTranscript(games.transcript(state));
    state = games.sighted(state, { on: "again" });
    render();
});

try {
    // A browser without WebAssembly says so here, in its own words.
    void WebAssembly;
    start("");
} catch (error) {
    fail(error);
}
