// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The page around the program: hands what a person does to the state's changes (games.js,
// stepping.js, practice.js), asking the program (program.js) where a change needs its answer,
// and makes what the page shows from the state in render(), with the views of each part
// (conversation.js, stepping_view.js, practice_view.js). The views' elements are kept here, by
// game, and not in the state.
//
// It uses nothing newer than ES2017, which every browser with WebAssembly has, but behind a test
// of the feature with a way round it for the others.

import { addToConversation, conversationView } from "./conversation.js";
import { button, element } from "./dom.js";
import * as games from "./games.js";
import * as guessing from "./guessing.js";
import * as practice from "./practice.js";
import { practiceView, showPractice } from "./practice_view.js";
import { startProgram, whyNot } from "./program.js";
import * as stepping from "./stepping.js";
import { bringIntoView, showStep, steppingView } from "./stepping_view.js";
import { saveTranscript } from "./transcript.js";
import * as worksheets from "./worksheets.js";
import { showWorksheets, worksheetsPartView } from "./worksheets_view.js";

const shownGames = document.getElementById("games");
const stepSaid = document.getElementById("step-said");
const how = document.getElementById("how");
const answering = document.getElementById("answering");
const answer = document.getElementById("answer");
const note = document.getElementById("note");
const again = document.getElementById("again");
const save = document.getElementById("save");
const blanks = document.getElementById("blanks");
const worksheetsPart = document.getElementById("worksheets");
const sheets = document.getElementById("sheets");
how.hidden = false;

// The page's notices, from the comment right after its encoding.
const notices = Array.prototype.find.call(
    document.head.childNodes,
    (node) => node.nodeType === Node.COMMENT_NODE,
);
document.getElementById("notices").textContent = notices ? notices.data.trim() : "";

let state = games.initialState();
let program = null; // the program, once it has started
let timer = null; // what moves the playing game on, while one plays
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
    const over = games.isOver(games.current(state));
    render({ ask: !over, field, ended: over });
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
        const asked = state.games.length === 1 ? opened() : null;
        if (!asked) {
            converse(typed);
            return;
        }
        // Opened by a link to an exercise: its total as if typed, and the student's turn.
        state = games.linesEntered(state, [`${asked.total}\n`]);
        converse("");
        if (asked.tried && games.current(state).status === 0) {
            act(1, { practise: true });
        }
    }, fail);
}

// Says, in place of the games, why the program cannot run here.
function fail(error) {
    state = games.programFailed(state, { cause: whyNot(error), reason: String(error) });
    render();
}

// What a person asks of a game's stepping.
function act(number, asked) {
    const game = games.gameNumbered(state, number);
    if (asked.practise) {
        state = practice.practiceOpened(state, number, program.fewest(game.amount));
        render({ practised: number, opened: true });
        return;
    }
    if (asked.answer) {
        state = practice.answerAsked(state, number);
        render({ answered: number });
        return;
    }
    if (asked.guess) {
        state = guessing.guessToggled(state, number);
        render({ scrolled: number, guessed: number });
        return;
    }
    if (asked.check || asked.showMe) {
        state = asked.check
            ? guessing.guessChecked(state, number, asked.check[0], asked.check[1])
            : guessing.shownWithoutGuess(state, number);
        render({ scrolled: number, guessed: number });
        return;
    }
    if ((asked.play && game.guessing) || guessing.isAhead(game, asked.choose)) {
        state = guessing.aheadRefused(state);
    } else if (asked.end) {
        state = stepping.endReached(state, number, asked.end);
    } else if (asked.play) {
        state = stepping.playPressed(state, number);
    } else {
        state = stepping.stepChosen(state, number, asked.choose);
    }
    render({ scrolled: number, focus: asked.focus });
}

// A move of the student's own, made by the program, an Undo or a Start over; the fewest moves
// shown, or one of their steps chosen.
function practise(number, asked) {
    const game = games.gameNumbered(state, number);
    if (asked.undo) {
        state = practice.undone(state, number);
    } else if (asked.over) {
        state = practice.startedOver(state, number);
    } else if (asked.fewest) {
        state = practice.fewestAsked(state, number);
    } else if (asked.chooseFewest !== undefined) {
        state = practice.fewestChosen(state, number, asked.chooseFewest);
    } else {
        const steps = game.practice.steps;
        const told = program.move(asked.move, steps[steps.length - 1], steps.length + 1);
        state = practice.moved(state, number, state.facts.names[asked.move], told);
    }
    render({ practised: number });
}

// What a teacher asks of the worksheets: totals ticked, each run by the program for its sheet
// as a game is, or the sheets printed.
function prepare(asked) {
    if (asked.print) {
        window.print();
        return;
    }
    state = worksheets.totalsTicked(state, asked.totals, asked.ticked);
    for (const total of worksheets.totalsToRun(state)) {
        const run = program.run([`${total}\n`], false);
        state = worksheets.sheetMade(state, total, run.steps, program.fewest(total).fewest);
    }
    render();
}

// The steps move on while a game's steps play, and not otherwise.
function keepPace() {
    if (state.playing !== null && timer === null) {
        timer = setInterval(() => {
            const number = state.playing;
            state = stepping.ticked(state);
            render({ scrolled: number });
        }, stepping.PACE);
    } else if (state.playing === null && timer !== null) {
        clearInterval(timer);
        timer = null;
    }
}

// Makes what the page shows from the state. What has changed may ask for more: `ask`, the focus
// in the field for the program's question; `field`, the text that the field is to hold;
// `ended`, a game that has just ended, whose Start again takes the focus once the Enter that
// ended it is let go; `scrolled`, the number of a game whose step has changed, whose row is then
// brought into view, and `focus`, the focus on that row; `practised`, the number of a game whose
// practice has changed, and `opened`, the focus on its first move.
function render(asked) {
    asked = asked || {};
    keepPace();
    if (state.failure) {
        answering.hidden = true;
        how.hidden = true;
        shownGames.hidden = true;
        document.getElementById(state.failure.cause).hidden = false;
        document.getElementById("reason").textContent = state.failure.reason;
        document.getElementById("failure").hidden = false;
        return;
    }
    if (!state.ready) {
        // Until the program has started, for the first game or after a failure.
        answering.hidden = true;
        note.textContent = "";
        again.hidden = true;
        save.hidden = true;
        blanks.parentNode.hidden = true;
        return;
    }
    // A student's practice stays where it stands on the screen while what is above it changes,
    // as when the program's answer opens at the goal.
    const kept = asked.practised && views[asked.practised - 1].practice;
    const keptAt = kept && kept.section.getBoundingClientRect().top;
    for (const game of state.games) {
        renderGame(game);
    }
    if (kept) {
        window.scrollBy(0, kept.section.getBoundingClientRect().top - keptAt);
    }
    const game = games.current(state);
    const over = games.isOver(game);
    if (asked.field !== undefined) {
        answer.value = asked.field;
    }
    if (!over) {
        // The field after the question, labelled by it, whatever was typed after it.
        answer.setAttribute("aria-label", game.question || "Answer");
        answering.hidden = false;
        if (asked.ask) {
            answer.focus({ preventScroll: true });
            answering.scrollIntoView({ block: "nearest" });
        }
    } else {
        answering.hidden = true;
        answer.value = "";
    }
    note.textContent = over ? `${games.outcome(game)} ${games.AGAIN}` : "";
    again.hidden = !over;
    save.hidden = !over;
    blanks.parentNode.hidden = !over;
    again.disabled = !over || game.settling;
    if ((asked.ended || asked.settled) && over && !game.settling) {
        again.focus();
    }
    document.body.classList.toggle("blanks", state.blanks);
    worksheetsPart.hidden = false;
    if (state.worksheets && worksheetsView) {
        showWorksheets(worksheetsView, sheets, state.facts, state.worksheets);
        document.body.classList.toggle("worksheets", state.worksheets.ticked.length > 0);
    }
    if (stepSaid.textContent !== state.said) {
        stepSaid.textContent = state.said;
    }
    const scrolled = asked.scrolled && views[asked.scrolled - 1].stepping;
    if (scrolled) {
        if (asked.focus) {
            scrolled.rows[scrolled.shown].focus({ preventScroll: true });
        }
        bringIntoView(scrolled.rows[scrolled.shown], scrolled.drawing.figure);
    }
    const practised = asked.practised && views[asked.practised - 1].practice;
    if (practised) {
        if (asked.opened) {
            practised.first.focus({ preventScroll: true });
            practised.drawing.figure.scrollIntoView({ block: "nearest" });
        }
        // The newest row: the table's rows count its heading first. Then the words beside the
        // buckets and the buttons under them, where they do not stand in view already.
        bringIntoView(practised.table.rows[practised.rows], practised.drawing.figure);
        const below = practised.moves.getBoundingClientRect().bottom - window.innerHeight;
        if (below > 0) {
            window.scrollBy(0, below + 8);
        }
    }
    const guessed = asked.guessed && views[asked.guessed - 1].stepping;
    if (guessed && guessed.guessing && !guessed.guessing.form.hidden) {
        guessed.guessing.fields[0].focus({ preventScroll: true });
        guessed.guessing.form.scrollIntoView({ block: "nearest" });
    }
    const shownAnswer = asked.answered && views[asked.answered - 1].stepping;
    if (shownAnswer) {
        shownAnswer.rows[shownAnswer.shown].focus({ preventScroll: true });
        bringIntoView(shownAnswer.rows[shownAnswer.shown], shownAnswer.drawing.figure);
    }
    showAddress(game);
}

// The address names the game's amount once its table is out, and whether the student's turn is
// open, so that the address bar holds a link that opens the same exercise (see opened()).
function showAddress(game) {
    if (game.status !== 0) {
        return;
    }
    const address = `#total=${game.amount}${game.practice ? "&try" : ""}`;
    if (location.hash !== address) {
        history.replaceState(null, "", address);
    }
}

// What the address asks for: {total, tried} from "#total=4&try", the total as typed; null for
// none.
function opened() {
    const asked = /^#total=([^&]*)(&try)?$/.exec(location.hash);
    return asked ? { total: decodeURIComponent(asked[1]), tried: !!asked[2] } : null;
}

function renderGame(game) {
    const index = game.number - 1;
    if (!views[index]) {
        views[index] = conversationView(game.number, shownGames);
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
        // While a student tries, the program's answer is kept back: its table and its drawing.
        const folded = !!game.practice && !game.answerShown;
        view.table.hidden = folded;
        if (!view.showAnswer) {
            view.showAnswer = button("Show the program's steps", "show-answer");
            view.showAnswer.addEventListener("click", () => act(game.number, { answer: true }));
            view.log.after(view.showAnswer);
        }
        view.showAnswer.hidden = !folded;
        if (!view.stepping) {
            view.stepping = steppingView(
                game,
                state.facts,
                view,
                (asked) => act(game.number, asked),
                () => games.gameNumbered(state, game.number).chosen,
            );
        }
        showStep(view.stepping, game, state.facts, state.playing === game.number);
        view.stepping.tryIt.hidden = !!game.practice;
        view.stepping.drawing.figure.hidden = folded;
    }
    if (game.practice && !view.practice) {
        view.practice = practiceView(game, state.facts, view, view.stepping.tryIt, (asked) =>
            practise(game.number, asked),
        );
    } else if (!game.practice && view.practice) {
        view.practice.section.remove();
        view.practice = null;
    }
    if (view.practice) {
        showPractice(view.practice, game, state.facts);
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
        answer.focus();
    }
});

document.addEventListener("keydown", (event) => {
    // A character typed after the end, on Start again or on the page, starts the next game and
    // stands in its field; nothing typed is lost. (A space presses the button.)
    const game = state.games.length ? games.current(state) : null;
    const ready = game && games.isOver(game) && !game.settling;
    const onPage = event.target === again || event.target === document.body;
    const modified = event.ctrlKey || event.altKey || event.metaKey;
    if (ready && onPage && !modified && event.key.length === 1 && event.key !== " ") {
        event.preventDefault();
        start(event.key);
        return;
    }
    if (event.key !== "Enter") {
        return;
    }
    state = games.enterPressed(state);
    if (!game || !games.isOver(game)) {
        return;
    }
    // Held down, or still down from the answer: neither the page nor the focused button starts
    // anything.
    if (event.repeat || game.settling) {
        event.preventDefault();
        return;
    }
    const onControl =
        event.target.closest && event.target.closest("button, a, summary, input, tr[tabindex]");
    if (!onControl) {
        event.preventDefault();
        start("");
    }
});

// The key that ended the game is let go, or the page no longer gets its keys.
function released() {
    state = games.enterReleased(state);
    const game = state.games.length ? games.current(state) : null;
    if (game && game.settling) {
        state = games.settled(state);
        render({ settled: true });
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

// The worksheets' part is made when it is first opened.
worksheetsPart.addEventListener("toggle", () => {
    if (worksheetsPart.open && !worksheetsView) {
        state = worksheets.worksheetsOpened(state);
        worksheetsView = worksheetsPartView(state.facts, worksheetsPart, prepare);
        render();
    }
});

save.addEventListener("click", () => {
    saveTranscript(games.transcript(state));
    again.focus();
});

try {
    // A browser without WebAssembly says so here, in its own words.
    void WebAssembly;
    start("");
} catch (error) {
    fail(error);
}
