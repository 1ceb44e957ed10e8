// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

"use strict";
// The page around the program: each game as text of the page, its table of steps as a table, a
// field for each answer after the question it answers, a note once the program has ended, a way
// to start it again below the games before, and the transcript of them all.
//
// The program runs from the start with every line entered so far each time a line is entered
// (see src/web_main.cpp), and each run writes what the run before it wrote, and more: only what
// is new is added to the page.
//
// It uses nothing newer than ES2017, which every browser with WebAssembly has, but behind a test
// of the feature with a way round it for the others.
(() => {
    const ERROR_STREAM = 2;
    // Every line of the table, and no other line that the program writes, is drawn with bars.
    const TABLE_LINE = /(^|\n)[^\n]*\|(\n|$)/;
    // A cell of a table line, as the program draws it: the bar that opens the header, the
    // spaces before the value, the value, and the spaces and the bar after it.
    const CELL = /(\|? *)([^|]*?)( *\|)/g;
    // What a browser says when a policy, not the module, stops it from compiling WebAssembly.
    const REFUSED = /unsafe-eval|embedder|CSP|Content.Security|polic/i;
    // The buckets' sizes, as the program's introduction gives them.
    const CAPACITIES = /A \((\d+) liters\) and B \((\d+) liters\)/;
    // What each operation of the table does, as its drawing shows it, and how it is drawn: the
    // tap that fills A, the water poured from A into B, the water poured away from B.
    const OPERATIONS = {
        Initial: ["the buckets as found", ""],
        FILL: [
            "A filled from the tap",
            '<path class="outline" d="M8 56H92V70"/><rect x="88" y="72" width="8" height="26"/>',
        ],
        TRANSFER: [
            "A poured into B",
            '<path d="M104 96C120 46 196 34 214 54"/><polygon points="222,64 204,56 218,44"/>',
        ],
        EMPTY: [
            "B poured away",
            '<path d="M266 74C296 76 304 96 304 124"/><polygon points="296,122 312,122 304,138"/>',
        ],
    };
    // How long each step stands while the steps play: long enough for a class to follow.
    const PACE = 1500;
    const SVG = "http://www.w3.org/2000/svg";

    // The bytes of an element's text in base64, decoded by the browser where it can.
    function decoded(element) {
        const text = element.textContent.trim();
        if (Uint8Array.fromBase64) {
            return Uint8Array.fromBase64(text);
        }
        const code = atob(text);
        const bytes = new Uint8Array(code.length);
        for (let i = 0; i < code.length; ++i) {
            bytes[i] = code.charCodeAt(i);
        }
        return bytes;
    }

    function element(tag, className, text) {
        const made = document.createElement(tag);
        if (className) {
            made.className = className;
        }
        if (text) {
            made.textContent = text;
        }
        return made;
    }

    // Spaces and bars, which say nothing to a screen reader.
    function pad(text) {
        const made = element("span", "pad", text);
        made.setAttribute("aria-hidden", "true");
        return made;
    }

    // A line of the table as a row: each value in a cell of its own, between the program's
    // spaces and bars, which show only where the table is drawn as the program draws it.
    function tableRow(line, heading) {
        const row = element("tr");
        row.setAttribute("role", "row");
        CELL.lastIndex = 0;
        let cell;
        while ((cell = CELL.exec(line))) {
            const item = element(heading ? "th" : "td");
            item.setAttribute("role", heading ? "columnheader" : "cell");
            item.append(pad(cell[1]), cell[2], pad(cell[3]));
            row.append(item);
        }
        // The line feed ends the row's last cell, so that the table's text is the program's.
        row.lastChild.lastChild.append("\n");
        return row;
    }

    // A litre count as the table writes it, or null where it is a question mark.
    function litres(text) {
        return /^\d+$/.test(text) ? Number(text) : null;
    }

    function drawn(tag, attributes, text) {
        const made = document.createElementNS(SVG, tag);
        for (const name of Object.keys(attributes)) {
            made.setAttribute(name, attributes[name]);
        }
        if (text) {
            made.textContent = text;
        }
        return made;
    }

    // The two buckets, to one scale, A on the left and B on the right: each an open container
    // with its water, what it holds written under it; above them the step and what its operation
    // did, under them the total. Gives the drawing, and a function that shows one row of the
    // table in it from the values that the program wrote there, and gives the drawing's name.
    function bucketDrawing(capacities) {
        const svg = drawn("svg", { viewBox: "0 0 320 224", role: "img" });
        const caption = drawn("text", { x: 160, y: 20, "font-weight": "bold" });
        const doing = drawn("text", { x: 160, y: 42 });
        const total = drawn("text", { x: 160, y: 218 });
        svg.append(caption, doing, total);
        const flows = {};
        for (const name of Object.keys(OPERATIONS)) {
            flows[name] = drawn("g", { class: "flow" });
            flows[name].innerHTML = OPERATIONS[name][1];
            svg.append(flows[name]);
        }
        const unit = 98 / Math.max(...capacities);
        const buckets = capacities.map((capacity, index) => {
            const x = 50 + 140 * index;
            const height = capacity * unit;
            const y = 170 - height;
            const inside = { x, y, width: 80, height };
            const bucket = {
                capacity,
                group: drawn("g", { class: `bucket ${"ab"[index]}` }),
                unknown: drawn("rect", Object.assign({ class: "unknown" }, inside)),
                water: drawn("rect", Object.assign({ class: "water" }, inside)),
                mark: drawn(
                    "text",
                    { class: "unknown-mark", x: x + 40, y: y + height / 2 + 14 },
                    "?",
                ),
                label: drawn("text", { x: x + 40, y: 194 }),
            };
            const outline = drawn("path", { class: "outline", d: `M${x} ${y}V170H${x + 80}V${y}` });
            bucket.group.append(bucket.unknown, bucket.water, outline, bucket.mark, bucket.label);
            svg.append(bucket.group);
            return bucket;
        });
        function show(values, count) {
            const [step, operation, ...held] = values;
            caption.textContent = `Step ${step} of ${count}: ${operation}`;
            doing.textContent = OPERATIONS[operation][0];
            for (const name of Object.keys(flows)) {
                flows[name].setAttribute("display", name === operation ? "inline" : "none");
            }
            // A count that the table does not know is a question mark in a bucket of unknown
            // contents, never an empty bucket.
            const said = buckets.map((bucket, index) => {
                const known = litres(held[index]);
                bucket.group.setAttribute("data-litres", held[index]);
                bucket.water.style.transform = `scaleY(${(known || 0) / bucket.capacity})`;
                const unknown = known === null ? "inline" : "none";
                bucket.unknown.setAttribute("display", unknown);
                bucket.mark.setAttribute("display", unknown);
                bucket.label.textContent = `${"AB"[index]}: ${held[index]} of ${bucket.capacity} litres`;
                return `${known === null ? "an amount not known" : known} of ${bucket.capacity}`;
            });
            total.textContent = `Total: ${held[2]} litres`;
            const sum = litres(held[2]);
            const name =
                `Step ${step} of ${count}, ${operation}: A holds ${said[0]} litres, B ${said[1]},` +
                ` total ${sum === null ? "not known" : sum}`;
            svg.setAttribute("aria-label", name);
            return name;
        }
        return { svg, show };
    }

    document.addEventListener("DOMContentLoaded", () => {
        const games = document.getElementById("games");
        const stepSaid = document.getElementById("step-said");
        const how = document.getElementById("how");
        const answering = document.getElementById("answering");
        const answer = document.getElementById("answer");
        const note = document.getElementById("note");
        const again = document.getElementById("again");
        const save = document.getElementById("save");
        const encoder = new TextEncoder();
        how.hidden = false;

        // The page's notices, from the comment right after its encoding.
        const notices = Array.prototype.find.call(
            document.head.childNodes,
            (node) => node.nodeType === Node.COMMENT_NODE,
        );
        document.getElementById("notices").textContent = notices ? notices.data.trim() : "";

        let program = null; // the program, once it is ready to run
        let compiled = null; // its WebAssembly module, kept to start it afresh
        let played = ""; // the transcript of the games before this one
        let enterDown = false; // whether the Enter key is held down
        let game = null;
        let run = null;

        // One game: the lines entered, what the page shows of it, and how it ended.
        function newGame(number) {
            const section = element("section");
            if (number > 1) {
                section.append(element("h2", "", `Game ${number}`));
                if (number === 2) {
                    games.firstChild.prepend(element("h2", "", "Game 1"));
                }
            }
            // Each game's text, a log that tells what is added to it; nothing else stands in it,
            // so that it is what the program wrote.
            const text = element("div", "conversation");
            text.setAttribute("role", "log");
            text.setAttribute("aria-label", "Conversation");
            const talk = element("pre", "talk");
            text.append(talk);
            section.append(text);
            games.append(section);
            return {
                number,
                entered: [], // each line: its text, as it is echoed, and its bytes
                inputEnded: false, // Ctrl+D on an empty field
                shownParts: 0, // how many parts of a run are on the page already
                written: "", // what the page shows, as the console would have it
                question: "", // the last line that the program wrote
                section,
                text,
                talk,
                table: null,
                tableText: "", // the start of a table line not yet whole
                ended: false,
                // Ended by an Enter that is still held down: no Enter starts anything yet.
                settling: false,
                stopped: false,
            };
        }

        // One run of the program: where it is in the lines entered, and what it has written.
        function newRun() {
            return {
                line: 0,
                offset: 0,
                parts: [], // pieces of the game, each {text, error, echo}
                decoders: { 1: new TextDecoder(), 2: new TextDecoder() },
            };
        }

        // Says, in place of the games, why the program cannot run here.
        function fail(error) {
            answering.hidden = true;
            how.hidden = true;
            games.hidden = true;
            let cause = "broken";
            if (typeof WebAssembly === "undefined") {
                cause = "no-webassembly";
            } else if (REFUSED.test(String(error))) {
                cause = "refused";
            }
            document.getElementById(cause).hidden = false;
            document.getElementById("reason").textContent = String(error);
            document.getElementById("failure").hidden = false;
        }

        // The program, compiled at once where the browser allows it: a browser compiles a module
        // this small lazily, faster than it hands back the result of an asynchronous
        // compilation. Chromium before 114 compiles a module of more than 4 KB only
        // asynchronously on the page's own thread, and says so with a RangeError.
        function instantiateWasm(imports, receive) {
            try {
                compiled = compiled || new WebAssembly.Module(programBytes());
                receive(new WebAssembly.Instance(compiled, imports));
            } catch (error) {
                if (!(error instanceof RangeError)) {
                    fail(error);
                    return {};
                }
                WebAssembly.instantiate(compiled || programBytes(), imports).then((made) => {
                    compiled = made.module || compiled;
                    receive(made.instance || made);
                }, fail);
            }
            return {};
        }

        function programBytes() {
            return decoded(document.getElementById("program"));
        }

        function nextEntered(into) {
            const line = game.entered[run.line];
            if (!line) {
                return game.inputEnded ? 0 : -1;
            }
            if (run.offset === 0) {
                // The line appears where the program takes it, as a console echoes it.
                run.parts.push({ text: line.text, error: false, echo: true });
            }
            const count = Math.min(line.bytes.length - run.offset, into.length);
            into.set(line.bytes.subarray(run.offset, run.offset + count));
            run.offset += count;
            if (run.offset === line.bytes.length) {
                run.line += 1;
                run.offset = 0;
            }
            return count;
        }

        function show(stream, bytes) {
            const text = run.decoders[stream].decode(bytes, { stream: true });
            run.parts.push({ text, error: stream === ERROR_STREAM, echo: false });
        }

        function addTableText(text) {
            const lines = (game.tableText + text).split("\n");
            game.tableText = lines.pop();
            for (const line of lines) {
                game.table.append(tableRow(line, !game.table.firstChild));
            }
        }

        function addOutput(text) {
            if (game.table) {
                addTableText(text);
                return;
            }
            const found = TABLE_LINE.exec(text);
            if (!found) {
                game.talk.append(text);
                return;
            }
            const start = found.index + found[1].length;
            game.talk.append(text.slice(0, start));
            game.table = element("table", "steps");
            game.table.setAttribute("role", "table");
            game.table.setAttribute("aria-label", "Steps");
            game.text.append(game.table);
            addTableText(text.slice(start));
        }

        // Standard error, set apart; it comes a piece at a time, and its pieces stand together.
        function addError(text) {
            let error = game.talk.lastChild;
            if (!error || error.className !== "error") {
                error = element("strong", "error");
                game.talk.append(error);
            }
            error.append(text);
        }

        function showPart(part) {
            if (part.error) {
                addError(part.text);
            } else if (part.echo) {
                game.talk.append(part.text);
            } else {
                addOutput(part.text);
                game.question = part.text.trim().split("\n").pop() || game.question;
            }
            game.written += part.text;
        }

        // Runs the program with every line entered so far, and adds to the page what is new.
        function play() {
            run = newRun();
            let status;
            try {
                status = program._play();
            } catch (error) {
                stop(error);
                return;
            }
            run.parts.slice(game.shownParts).forEach(showPart);
            game.shownParts = run.parts.length;
            if (status < 0) {
                ask();
            } else {
                end(status);
            }
        }

        // The program failed in the middle of a game: what it showed stays, the reason stands
        // under it, and the next game starts with the program afresh.
        function stop(error) {
            const told = element("p", "error", "The program stopped in the middle of this game.");
            told.append(element("br"), `The browser's own words: ${error}`);
            game.section.append(told);
            game.stopped = true;
            end(null);
        }

        // Shows the field after the question, labelled by it, whatever was typed after it.
        function ask() {
            answer.setAttribute("aria-label", game.question || "Answer");
            answering.hidden = false;
            answer.focus({ preventScroll: true });
            answering.scrollIntoView({ block: "nearest" });
        }

        function enter(text, lineEnd) {
            game.entered.push({ text: text + lineEnd, bytes: encoder.encode(text + lineEnd) });
        }

        // Hands over the field's text with a line feed, or, for a pasted block, each of its
        // lines but the last, which stays in the field.
        function enterLines(text) {
            const lines = text.split(/\r\n|\n|\r/);
            const rest = lines.pop();
            for (const line of lines) {
                enter(line, "\n");
            }
            answer.value = rest;
            play();
        }

        function transcript() {
            return played + game.written;
        }

        // Start again takes no Enter while the key that ended the game is still down.
        function settle() {
            game.settling = false;
            again.disabled = false;
            again.focus();
        }

        // The buckets at every step of an ended game's table: the drawing of the chosen row, first
        // the last, with buttons that step through the rows and play them, after the game's text;
        // and, for print, every row's drawing small, made now since printing may come without a
        // word to the page.
        function drawSteps(ended) {
            const rows = Array.prototype.slice.call(ended.table.rows, 1);
            const values = rows.map((row) =>
                Array.prototype.map.call(row.cells, (cell) => cell.childNodes[1].data),
            );
            const capacities = CAPACITIES.exec(ended.written).slice(1).map(Number);
            const drawing = bucketDrawing(capacities);
            const figure = element("figure", "buckets");
            const buttons = ["Previous step", "Play", "Next step"].map((label) => {
                const button = element("button", "", label);
                button.type = "button";
                return button;
            });
            const [previous, playing, next] = buttons;
            const stepping = element("div", "stepping");
            stepping.append(...buttons);
            figure.append(drawing.svg, stepping);
            const worksheet = element("div", "worksheet");
            for (const row of values) {
                const small = bucketDrawing(capacities);
                small.show(row, rows.length);
                worksheet.append(small.svg);
            }
            ended.section.append(figure, worksheet);
            const last = rows.length - 1;
            let shown = last;
            let timer = null;

            // A change of step is said once, politely; the first showing is not.
            function showStep(index, said) {
                rows[shown].removeAttribute("aria-current");
                rows[index].setAttribute("aria-current", "step");
                shown = index;
                const name = drawing.show(values[index], rows.length);
                if (said) {
                    stepSaid.textContent = name;
                }
                previous.disabled = index === 0;
                next.disabled = index === last;
                // A button that can no longer be pressed hands the focus to its opposite.
                if (document.activeElement === previous && previous.disabled) {
                    next.focus();
                } else if (document.activeElement === next && next.disabled) {
                    previous.focus();
                }
            }

            function pause() {
                clearInterval(timer);
                timer = null;
                playing.textContent = "Play";
            }

            playing.addEventListener("click", () => {
                if (timer) {
                    pause();
                    return;
                }
                playing.textContent = "Pause";
                if (shown === last) {
                    showStep(0, true);
                }
                timer = setInterval(() => {
                    showStep(shown + 1, true);
                    if (shown === last) {
                        pause();
                    }
                }, PACE);
            });
            previous.addEventListener("click", () => {
                pause();
                showStep(shown - 1, true);
            });
            next.addEventListener("click", () => {
                pause();
                showStep(shown + 1, true);
            });
            // A click or a tap on a row shows its step, unless it selects text.
            ended.table.addEventListener("click", (event) => {
                const row = event.target.closest("tr");
                if (row && row.rowIndex > 0 && document.getSelection().isCollapsed) {
                    pause();
                    showStep(row.rowIndex - 1, true);
                }
            });
            showStep(last, false);
        }

        // `status` is the program's exit status, or null when it stopped in the middle.
        function end(status) {
            game.ended = true;
            answering.hidden = true;
            answer.value = "";
            let outcome = "The answers ended before an amount was accepted, so there is no table.";
            if (status === null) {
                outcome = "The program stopped before the end of this game.";
            } else if (status === 0) {
                outcome = "The table is complete.";
                drawSteps(game);
            }
            note.textContent = `${outcome} To play again, choose Start again: the new game goes below this one.`;
            again.hidden = false;
            save.hidden = false;
            game.settling = enterDown;
            again.disabled = game.settling;
            if (!game.settling) {
                settle();
            }
        }

        // `typed` is what the next game's field starts with: a key that asked for the game.
        function start(typed) {
            const number = game ? game.number + 1 : 1;
            const afresh = !game || game.stopped;
            played = game ? transcript() : "";
            game = null; // none until the program is ready for it
            note.textContent = "";
            again.hidden = true;
            save.hidden = true;
            window.scrollTo(0, window.pageYOffset);
            const begin = () => {
                game = newGame(number);
                play();
                answer.value = typed;
            };
            if (!afresh) {
                begin();
                return;
            }
            // The first game, or one after a failure, starts the program afresh.
            startBucketPuzzle({ instantiateWasm, nextEntered, show }).then((started) => {
                program = started;
                begin();
            }, fail);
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
                    game.inputEnded = true;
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
            // A character typed after the end, on Start again or on the page, starts the next
            // game and stands in its field; nothing typed is lost. (A space presses the button.)
            const ready = game && game.ended && !game.settling;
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
            enterDown = true;
            if (!game || !game.ended) {
                return;
            }
            // Held down, or still down from the answer: neither the page nor the focused button
            // starts anything.
            if (event.repeat || game.settling) {
                event.preventDefault();
                return;
            }
            const onControl = event.target.closest && event.target.closest("button, a, summary");
            if (!onControl) {
                event.preventDefault();
                start("");
            }
        });

        // The key that ended the game is let go, or the page no longer gets its keys.
        function released() {
            enterDown = false;
            if (game && game.settling) {
                settle();
            }
        }
        document.addEventListener("keyup", (event) => event.key === "Enter" && released());
        window.addEventListener("blur", released);
        document.addEventListener("pointerdown", released);

        again.addEventListener("click", () => start(""));

        // The address of the transcript saved last, let go at the next save or when the page is
        // left: a browser may still be reading it after the click that saves it.
        let savedAt = null;
        function letGoOfSaved() {
            if (savedAt) {
                URL.revokeObjectURL(savedAt);
                savedAt = null;
            }
        }
        window.addEventListener("pagehide", letGoOfSaved);

        save.addEventListener("click", () => {
            letGoOfSaved();
            const link = element("a");
            savedAt = URL.createObjectURL(
                new Blob([transcript()], { type: "text/plain;charset=utf-8" }),
            );
            link.href = savedAt;
            link.download = "bucket-puzzle-transcript.txt";
            link.click();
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
})();
