// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

"use strict";
// The page around the program: its state, in one object; what a person does, which changes the
// state; and render(), which makes what the page shows from the state. The rooms it draws on,
// joined before it into one script (web/CMakeLists.txt names the order): the bridge to the
// program (program.js), each game's conversation (conversation.js), the drawing of the buckets
// (drawing.js), the stepping through a table (stepping.js), the student's own moves
// (practice.js) and the transcript (transcript.js).
//
// It uses nothing newer than ES2017, which every browser with WebAssembly has, but behind a test
// of the feature with a way round it for the others.

document.addEventListener("DOMContentLoaded", () => {
    const games = document.getElementById("games");
    const stepSaid = document.getElementById("step-said");
    const how = document.getElementById("how");
    const answering = document.getElementById("answering");
    const answer = document.getElementById("answer");
    const note = document.getElementById("note");
    const again = document.getElementById("again");
    const save = document.getElementById("save");
    const blanks = document.getElementById("blanks");
    const encoder = new TextEncoder();
    how.hidden = false;

    // The page's notices, from the comment right after its encoding.
    const notices = Array.prototype.find.call(
        document.head.childNodes,
        (node) => node.nodeType === Node.COMMENT_NODE,
    );
    document.getElementById("notices").textContent = notices ? notices.data.trim() : "";

    const state = {
        program: null, // the program, once it has started
        failure: null, // why the program cannot run here, once it is known
        games: [], // every game, the one under way last
        playing: null, // the game whose steps play: one at a time
        timer: null, // what moves the playing game on
        said: "", // the last change of step or move, said politely
        enterDown: false, // whether the Enter key is held down
        blanks: false, // whether a printed game leaves the litres blank for the class
    };

    // One game: the lines entered, what the program wrote, how it ended, the steps of its table.
    function newGame(number) {
        return {
            number,
            entered: [], // each line: its text, as it is echoed, and its bytes
            inputEnded: false, // Ctrl+D on an empty field
            parts: [], // what the program wrote and echoed, as the last run gave it
            written: "", // the same as one text, as the console would have it
            question: "", // the last line that the program wrote
            status: -1, // the exit status; -1 while it waits for a line, null if it stopped
            stoppedBy: null, // the browser's words, where the program stopped in the middle
            steps: [], // the steps of its table, as the program told them
            amount: null, // the amount that the table reaches
            disagrees: false, // whether those steps are not the table's rows
            practice: null, // the student's own moves, once tried: {steps, reached}
            chosen: -1, // the index of the step that the drawing shows
            settling: false, // ended by an Enter that is still held down
            view: null, // what the page shows of it, made by render()
        };
    }

    function current() {
        return state.games[state.games.length - 1];
    }

    function transcript() {
        return state.games.map((game) => game.written).join("");
    }

    // Runs the program with every line entered so far in the game under way.
    function play() {
        const game = current();
        let run;
        try {
            run = state.program.run(game.entered, game.inputEnded);
        } catch (error) {
            // It failed in the middle of a game: what it showed stays, the reason under it, and
            // the next game starts the program afresh.
            game.stoppedBy = String(error);
            game.status = null;
            ended(game);
            return;
        }
        game.parts = run.parts;
        game.written = run.parts.map((part) => part.text).join("");
        const said = run.parts.filter((part) => !part.echo && !part.error);
        if (said.length) {
            game.question = said[said.length - 1].text.trim().split("\n").pop() || game.question;
        }
        game.status = run.status;
        if (run.status === 0) {
            const last = run.steps[run.steps.length - 1];
            game.steps = run.steps;
            game.amount = last.a + last.b;
            game.chosen = run.steps.length - 1;
        }
        if (run.status >= 0) {
            ended(game);
        } else {
            render({ ask: true });
        }
    }

    function ended(game) {
        game.settling = state.enterDown;
        if (game.steps.length) {
            game.disagrees = !tableShowsSteps(game);
        }
        render();
        if (!game.settling) {
            settle();
        }
    }

    // Whether the steps as the program told them are the rows of the table that it printed: a
    // drawing of other values than the table's would mislead.
    function tableShowsSteps(game) {
        const printed = game.parts.filter((part) => !part.echo && !part.error);
        const text = printed.map((part) => part.text).join("");
        const rows = tableValues(text, game.steps.length + 1).slice(1);
        const names = state.program.facts.names;
        return (
            rows.length === game.steps.length &&
            game.steps.every((step, index) => {
                const told = [
                    String(step.step),
                    step.move ? names[step.move] : names.initial,
                    written(step.a),
                    written(step.b),
                ];
                return told.every((value, at) => value === rows[index][at]);
            })
        );
    }

    // A litre count as the table writes it.
    function written(litres) {
        return litres === null ? "?" : String(litres);
    }

    // Start again takes no Enter while the key that ended the game is still down.
    function settle() {
        current().settling = false;
        render();
        again.focus();
    }

    function enter(text, lineEnd) {
        current().entered.push({
            text: text + lineEnd,
            bytes: encoder.encode(text + lineEnd),
        });
    }

    // Hands over the field's text with a line feed, or, for a pasted block, each of its lines
    // but the last, which stays in the field.
    function enterLines(text) {
        const lines = text.split(/\r\n|\n|\r/);
        const rest = lines.pop();
        for (const line of lines) {
            enter(line, "\n");
        }
        answer.value = rest;
        play();
    }

    // `typed` is what the next game's field starts with: a key that asked for the game.
    function start(typed) {
        const before = state.games.length ? current() : null;
        stopPlaying(false);
        for (const game of state.games) {
            game.practice = null;
        }
        const afresh = !before || before.status === null;
        state.games.push(newGame(state.games.length + 1));
        state.said = "";
        window.scrollTo(0, window.pageYOffset);
        const begin = () => {
            play();
            answer.value = typed;
        };
        if (!afresh) {
            begin();
            return;
        }
        // The first game, or one after a failure, starts the program afresh.
        state.program = null;
        render();
        startProgram(document.getElementById("program")).then((program) => {
            state.program = program;
            begin();
        }, fail);
    }

    // Says, in place of the games, why the program cannot run here.
    function fail(error) {
        state.failure = { cause: whyNot(error), reason: String(error) };
        render();
    }

    // Stops the steps that play; says where they stopped, unless another game takes over.
    function stopPlaying(say) {
        const game = state.playing;
        if (!game) {
            return;
        }
        clearInterval(state.timer);
        state.playing = null;
        state.timer = null;
        if (say) {
            state.said = `Stopped at ${sceneName(game)}`;
        }
    }

    function sceneName(game) {
        return scene(
            state.program.facts,
            game.steps,
            game.chosen,
            stepTitle(game.chosen, game.steps.length),
        ).name;
    }

    // What a person asks of a game's stepping.
    function act(game, asked) {
        if (asked.practise) {
            stopPlaying(state.playing === game);
            game.practice = { steps: [{ move: null, a: null, b: null }], reached: 0 };
            state.said = "";
            render({ practised: game, opened: true });
            return;
        }
        if (asked.end) {
            stopPlaying(state.playing === game);
            state.said = `This is the ${asked.end} step: ${sceneName(game)}`;
        } else if (asked.play) {
            if (state.playing === game) {
                stopPlaying(true);
            } else {
                playSteps(game);
            }
        } else {
            stopPlaying(false);
            game.chosen = asked.choose;
            state.said = sceneName(game);
        }
        render({ scrolled: game, focus: asked.focus });
    }

    // A move of the student's own, made by the program, an Undo or a Start over; says the move,
    // or why it cannot be made, and when the game's amount is first reached, how far that took.
    function practise(game, asked) {
        const steps = game.practice.steps;
        const last = steps[steps.length - 1];
        if (asked.undo || asked.over) {
            steps.splice(asked.over ? 1 : Math.max(1, steps.length - 1));
            if (game.practice.reached >= steps.length) {
                game.practice.reached = 0;
            }
            const index = steps.length - 1;
            state.said = scene(state.program.facts, steps, index, moveTitle(index)).name;
        } else {
            const made = state.program.move(asked.move, last);
            if (!made) {
                state.said = whyNotMoved(last);
            } else {
                steps.push({ move: asked.move, a: made.a, b: made.b });
                const index = steps.length - 1;
                state.said = scene(state.program.facts, steps, index, moveTitle(index)).name;
                const total = made.a === null || made.b === null ? null : made.a + made.b;
                if (!game.practice.reached && total === game.amount) {
                    game.practice.reached = index;
                    const fewest = state.program.fewest(game.amount);
                    state.said += `. ${reachedWords(game.amount, index, game.steps.length - 1, fewest)}`;
                }
            }
        }
        render({ practised: game });
    }

    // Plays the game's steps one after another, from the first where they stand at the last;
    // says where they start and where they stop, and nothing between.
    function playSteps(game) {
        stopPlaying(true);
        if (game.chosen === game.steps.length - 1) {
            game.chosen = 0;
        }
        state.playing = game;
        state.said = `Playing from ${sceneName(game)}`;
        state.timer = setInterval(() => {
            game.chosen += 1;
            if (game.chosen === game.steps.length - 1) {
                stopPlaying(true);
            }
            render({ scrolled: game });
        }, PACE);
    }

    // Makes what the page shows from the state. What has changed may ask for more: `ask`, the
    // focus in the field for the program's question; `scrolled`, a game whose step has changed,
    // whose row is then brought into view, and `focus`, the focus on that row.
    function render(changed) {
        changed = changed || {};
        if (state.failure) {
            answering.hidden = true;
            how.hidden = true;
            games.hidden = true;
            document.getElementById(state.failure.cause).hidden = false;
            document.getElementById("reason").textContent = state.failure.reason;
            document.getElementById("failure").hidden = false;
            return;
        }
        if (!state.program) {
            // Until the program has started, for the first game or after a failure.
            answering.hidden = true;
            note.textContent = "";
            again.hidden = true;
            save.hidden = true;
            blanks.parentNode.hidden = true;
            return;
        }
        for (const game of state.games) {
            renderGame(game);
        }
        const game = current();
        const over = game.status !== -1;
        if (!over) {
            // The field after the question, labelled by it, whatever was typed after it.
            answer.setAttribute("aria-label", game.question || "Answer");
            answering.hidden = false;
            if (changed.ask) {
                answer.focus({ preventScroll: true });
                answering.scrollIntoView({ block: "nearest" });
            }
        } else {
            answering.hidden = true;
            if (over) {
                answer.value = "";
            }
        }
        note.textContent = over ? `${outcome(game)} ${AGAIN}` : "";
        again.hidden = !over;
        save.hidden = !over;
        blanks.parentNode.hidden = !over;
        again.disabled = !over || game.settling;
        document.body.classList.toggle("blanks", state.blanks);
        if (stepSaid.textContent !== state.said) {
            stepSaid.textContent = state.said;
        }
        if (changed.scrolled && changed.scrolled.view.stepping) {
            const view = changed.scrolled.view.stepping;
            if (changed.focus) {
                view.rows[view.shown].focus({ preventScroll: true });
            }
            bringIntoView(view.rows[view.shown], view.drawing.figure);
        }
        const practice = changed.practised && changed.practised.view.practice;
        if (practice) {
            if (changed.opened) {
                practice.first.focus({ preventScroll: true });
                practice.drawing.figure.scrollIntoView({ block: "nearest" });
            }
            bringIntoView(practice.table.rows[practice.rows - 1], practice.drawing.figure);
        }
    }

    function renderGame(game) {
        if (!game.view) {
            game.view = conversationView(game.number, games);
            game.view.shownParts = 0;
        }
        const view = game.view;
        if (view.shownParts < game.parts.length) {
            addToConversation(
                view,
                game.parts.slice(view.shownParts),
                game.status === 0 ? game.steps.length + 1 : 0,
            );
            view.shownParts = game.parts.length;
        }
        if (game.stoppedBy !== null && !view.stopped) {
            const told = element("p", "error", "The program stopped in the middle of this game.");
            told.append(element("br"), `The browser's own words: ${game.stoppedBy}`);
            view.section.append(told);
            view.stopped = true;
        }
        if (game.disagrees && !view.disagrees) {
            view.section.append(
                element(
                    "p",
                    "error",
                    "The steps that the program told the page are not those of its table, so" +
                        " the page draws none of them.",
                ),
            );
            view.disagrees = true;
        }
        if (game.steps.length && !game.disagrees && game.chosen >= 0) {
            if (!view.stepping) {
                view.stepping = steppingView(game, state.program.facts, (asked) =>
                    act(game, asked),
                );
            }
            showStep(view.stepping, game, state.program.facts, state.playing === game);
            view.tryIt.hidden = !!game.practice;
        }
        if (game.practice && !view.practice) {
            view.practice = practiceView(game, state.program.facts, (asked) =>
                practise(game, asked),
            );
        } else if (!game.practice && view.practice) {
            view.practice.section.remove();
            view.practice = null;
        }
        if (view.practice) {
            showPractice(view.practice, game.practice, state.program.facts);
        }
    }

    const AGAIN = "To play again, choose Start again: the new game goes below this one.";

    function outcome(game) {
        if (game.status === null) {
            return "The program stopped before the end of this game.";
        }
        if (game.status === 0) {
            return "The table is complete.";
        }
        return "The answers ended before an amount was accepted, so there is no table.";
    }

    answering.addEventListener("submit", (event) => {
        event.preventDefault();
        enterLines(answer.value + "\n");
    });

    answer.addEventListener("keydown", (event) => {
        if (event.ctrlKey && !event.altKey && event.key.toLowerCase() === "d") {
            // On an empty field it ends the input; after some text it hands that text over
            // without a line end, as a terminal does.
            event.preventDefault();
            if (answer.value === "") {
                current().inputEnded = true;
            } else {
                enter(answer.value, "");
                answer.value = "";
            }
            play();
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
    games.addEventListener("click", () => {
        if (!answering.hidden && document.getSelection().isCollapsed) {
            answer.focus();
        }
    });

    document.addEventListener("keydown", (event) => {
        // A character typed after the end, on Start again or on the page, starts the next game
        // and stands in its field; nothing typed is lost. (A space presses the button.)
        const game = state.games.length ? current() : null;
        const ready = game && game.status !== -1 && !game.settling;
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
        state.enterDown = true;
        if (!game || game.status === -1) {
            return;
        }
        // Held down, or still down from the answer: neither the page nor the focused button
        // starts anything.
        if (event.repeat || game.settling) {
            event.preventDefault();
            return;
        }
        const onControl =
            event.target.closest && event.target.closest("button, a, summary, tr[tabindex]");
        if (!onControl) {
            event.preventDefault();
            start("");
        }
    });

    // The key that ended the game is let go, or the page no longer gets its keys.
    function released() {
        state.enterDown = false;
        const game = state.games.length ? current() : null;
        if (game && game.settling) {
            settle();
        }
    }
    document.addEventListener("keyup", (event) => event.key === "Enter" && released());
    window.addEventListener("blur", released);
    document.addEventListener("pointerdown", released);

    again.addEventListener("click", () => start(""));

    blanks.addEventListener("change", () => {
        state.blanks = blanks.checked;
        render();
    });

    save.addEventListener("click", () => {
        saveTranscript(transcript());
        again.focus();
    });

    try {
        // A browser without WebAssembly says so here, in its own words.
        void WebAssembly;
        start("");
    } catch (error) {
        fail(error);
    }
});
