// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

"use strict";
// The page around the program: each conversation as text of the page, a field for each answer
// after the question it answers, a note once the program has ended, a way to start it again
// below the conversations before, and the transcript of them all.
//
// The program runs from the start with every line entered so far each time a line is entered
// (see src/web_main.cpp), and each run writes what the run before it wrote, and more: only what
// is new is added to the page.
//
// It uses nothing newer than ES2017, which every browser with WebAssembly has, but behind a test
// of the feature with a way round it for the others.
(() => {
    // An Enter this soon after the answer that ended the program is that answer's key pressed
    // twice or held, not a wish to start again.
    const SETTLING_MILLISECONDS = 1000;
    const ERROR_STREAM = 2;
    // Every line of the table, and no other line that the program writes, is drawn with bars.
    const TABLE_LINE = /(^|\n)[^\n]*\|(\n|$)/;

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

    document.addEventListener("DOMContentLoaded", () => {
        const conversations = document.getElementById("conversations");
        const answering = document.getElementById("answering");
        const answer = document.getElementById("answer");
        const note = document.getElementById("note");
        const again = document.getElementById("again");
        const save = document.getElementById("save");
        const encoder = new TextEncoder();

        // The page's notices, from the comment that opens it.
        const notices = Array.prototype.find.call(
            document.childNodes,
            (node) => node.nodeType === Node.COMMENT_NODE,
        );
        document.getElementById("notices").textContent = notices ? notices.data.trim() : "";

        let program = null; // the WebAssembly module, once it is ready
        let entered = []; // each line entered: its text, as it is echoed, and its bytes
        let inputEnded = false; // Ctrl+D on an empty field
        let shownParts = 0; // how many parts of a run are on the page already
        let ended = false;
        let endedAt = 0;
        let earlier = ""; // the transcript of the conversations before this one
        let shown = null; // where this conversation stands on the page
        // What the run under way has taken and written.
        let taking = { line: 0, offset: 0 };
        let parts = []; // pieces of the conversation, each {text, error, echo}
        let decoders = {};

        // Says on the page, where the conversation would be, that the program cannot run here.
        function fail(error) {
            answering.hidden = true;
            document.getElementById("how").hidden = true;
            conversations.hidden = true;
            document.getElementById("reason").textContent = String(error);
            document.getElementById("failure").hidden = false;
        }

        // The program, compiled at once: a browser compiles a module this small lazily, faster
        // than it hands back the result of an asynchronous compilation.
        function instantiateWasm(imports, receive) {
            try {
                const module = new WebAssembly.Module(decoded(document.getElementById("program")));
                receive(new WebAssembly.Instance(module, imports));
            } catch (error) {
                fail(error);
            }
            return {};
        }

        function nextEntered(into) {
            const line = entered[taking.line];
            if (!line) {
                return inputEnded ? 0 : -1;
            }
            if (taking.offset === 0) {
                // The line appears where the program takes it, as a console echoes it.
                parts.push({ text: line.text, error: false, echo: true });
            }
            const count = Math.min(line.bytes.length - taking.offset, into.length);
            into.set(line.bytes.subarray(taking.offset, taking.offset + count));
            taking.offset += count;
            if (taking.offset === line.bytes.length) {
                taking = { line: taking.line + 1, offset: 0 };
            }
            return count;
        }

        function show(stream, bytes) {
            const text = decoders[stream].decode(bytes, { stream: true });
            parts.push({ text, error: stream === ERROR_STREAM, echo: false });
        }

        // A conversation on the page: its talk, which wraps, then the table, which does not.
        function newConversation() {
            const section = document.createElement("section");
            if (earlier) {
                const heading = document.createElement("h2");
                heading.textContent = "Again";
                section.append(heading);
            }
            const text = document.createElement("div");
            text.className = "conversation";
            const talk = document.createElement("pre");
            talk.className = "talk";
            text.append(talk);
            section.append(text);
            conversations.append(section);
            return { text, talk, table: null };
        }

        // Shows whether more of a table is to the right than its block shows.
        function markMore(table) {
            const more = table.scrollLeft + table.clientWidth < table.scrollWidth - 1;
            table.classList.toggle("more", more);
        }

        function addTable(rows) {
            const table = document.createElement("pre");
            table.className = "table";
            // It scrolls: the keyboard reaches it, and its name says what it is.
            table.tabIndex = 0;
            table.setAttribute("role", "region");
            table.setAttribute("aria-label", "Table of steps");
            table.textContent = rows;
            table.addEventListener("scroll", () => markMore(table), { passive: true });
            shown.text.append(table);
            shown.table = table;
        }

        function addOutput(text) {
            if (shown.table) {
                shown.table.append(text);
                return;
            }
            const table = TABLE_LINE.exec(text);
            if (!table) {
                shown.talk.append(text);
                return;
            }
            const start = table.index + table[1].length;
            shown.talk.append(text.slice(0, start));
            addTable(text.slice(start));
        }

        // Standard error, set apart; it comes a piece at a time, and its pieces stand together.
        function addError(text) {
            let error = shown.talk.lastChild;
            if (!error || error.className !== "error") {
                error = document.createElement("strong");
                error.className = "error";
                shown.talk.append(error);
            }
            error.append(text);
        }

        // Runs the program with every line entered so far, and adds to the page what is new.
        function run() {
            taking = { line: 0, offset: 0 };
            parts = [];
            decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
            let status;
            try {
                status = program._play();
            } catch (error) {
                fail(error);
                return;
            }
            for (const part of parts.slice(shownParts)) {
                if (part.error) {
                    addError(part.text);
                } else if (part.echo) {
                    shown.talk.append(part.text);
                } else {
                    addOutput(part.text);
                }
            }
            shownParts = parts.length;
            if (shown.table) {
                markMore(shown.table);
            }
            if (status < 0) {
                ask();
            } else {
                end(status);
            }
        }

        // Shows the field after the question, labelled by it.
        function ask() {
            const lines = shown.text.textContent.split("\n");
            let question = lines.pop();
            while (lines.length && question.trim() === "") {
                question = lines.pop();
            }
            answer.setAttribute("aria-label", question.trim() ? question : "Answer");
            answering.hidden = false;
            answer.focus({ preventScroll: true });
            answering.scrollIntoView({ block: "nearest" });
        }

        function enter(text, lineEnd) {
            entered.push({ text: text + lineEnd, bytes: encoder.encode(text + lineEnd) });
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
            run();
        }

        function transcript() {
            return earlier + parts.map((part) => part.text).join("");
        }

        function end(status) {
            ended = true;
            endedAt = performance.now();
            answering.hidden = true;
            answer.value = "";
            const outcome =
                status === 0
                    ? "The table is complete."
                    : "The answers ended before an amount was accepted, so there is no table.";
            note.textContent = `${outcome} To play again, choose Start again: the new game goes below this one.`;
            again.hidden = false;
            save.hidden = false;
            again.focus();
        }

        function start() {
            earlier = shown ? transcript() : "";
            entered = [];
            inputEnded = false;
            shownParts = 0;
            ended = false;
            note.textContent = "";
            again.hidden = true;
            save.hidden = true;
            // Nothing stays scrolled sideways: each table shows its first columns again.
            for (const table of conversations.querySelectorAll(".table")) {
                table.scrollLeft = 0;
                markMore(table);
            }
            window.scrollTo(0, window.pageYOffset);
            shown = newConversation();
            run();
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
                    inputEnded = true;
                } else {
                    enter(answer.value, "");
                    answer.value = "";
                }
                run();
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

        // A tap on the conversation is a tap towards the answer, unless it selects text.
        conversations.addEventListener("click", () => {
            if (!answering.hidden && document.getSelection().isCollapsed) {
                answer.focus();
            }
        });

        document.addEventListener("keydown", (event) => {
            if (!ended || event.key !== "Enter") {
                return;
            }
            // Too soon after the end, or held down: neither the page nor the focused button
            // starts anything.
            if (event.repeat || performance.now() - endedAt < SETTLING_MILLISECONDS) {
                event.preventDefault();
                return;
            }
            const onControl = event.target.closest && event.target.closest("button, a, summary");
            if (!onControl) {
                event.preventDefault();
                start();
            }
        });

        again.addEventListener("click", start);

        save.addEventListener("click", () => {
            const link = document.createElement("a");
            link.href = URL.createObjectURL(
                new Blob([transcript()], { type: "text/plain;charset=utf-8" }),
            );
            link.download = "bucket-puzzle-transcript.txt";
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 0);
            again.focus();
        });

        window.addEventListener("resize", () => {
            for (const table of conversations.querySelectorAll(".table")) {
                markMore(table);
            }
        });

        try {
            // A browser without WebAssembly says so here, in its own words.
            void WebAssembly;
            startBucketPuzzle({ instantiateWasm, nextEntered, show }).then((module) => {
                program = module;
                start();
            }, fail);
        } catch (error) {
            fail(error);
        }
    });
})();
