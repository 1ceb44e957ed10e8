// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

"use strict";
// The page around the program: the conversation as text of the page, a field for each answer
// after the question it answers, a note once the program has ended, a way to start it again, and
// the transcript of the conversation.
//
// The program runs from the start with every line entered so far each time a line is entered
// (see src/web_main.cpp), and each run writes what the run before it wrote, and more: only what
// is new is added to the page.
(() => {
    // The program, compiled at once: a browser compiles a module this small lazily, faster than it
    // hands back the result of an asynchronous compilation.
    function instantiateWasm(imports, receive) {
        const program = new WebAssembly.Module(decoded(document.getElementById("program")));
        receive(new WebAssembly.Instance(program, imports));
        return {};
    }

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
        const ERROR_STREAM = 2;
        const conversation = document.getElementById("conversation");
        const answering = document.getElementById("answering");
        const answer = document.getElementById("answer");
        const note = document.getElementById("note");
        const again = document.getElementById("again");
        const save = document.getElementById("save");
        const encoder = new TextEncoder();

        // The page's notices, from the comment that opens it.
        const notices = [...document.childNodes].find(
            (node) => node.nodeType === Node.COMMENT_NODE,
        );
        document.getElementById("notices").textContent = notices ? notices.data.trim() : "";

        let program = null; // the WebAssembly module, once it is ready
        let entered = []; // each line entered: its text, as it is echoed, and its bytes
        let inputEnded = false; // Ctrl+D on an empty field
        let shownParts = 0; // how many parts of a run are on the page already
        let ended = false;
        // What the run under way has taken and written.
        let taking = { line: 0, offset: 0 };
        let parts = []; // pieces of the conversation, each {text, error}
        let decoders = {};

        function nextEntered(into) {
            const line = entered[taking.line];
            if (!line) {
                return inputEnded ? 0 : -1;
            }
            if (taking.offset === 0) {
                // The line appears where the program takes it, as a console echoes it.
                parts.push({ text: line.text, error: false });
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
            parts.push({ text, error: stream === ERROR_STREAM });
        }

        // Runs the program with every line entered so far, and adds to the page what is new.
        function run() {
            taking = { line: 0, offset: 0 };
            parts = [];
            decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
            const status = program._play();
            // What is new, in runs of standard output and of standard error.
            let text = "";
            let error = false;
            const add = () => {
                if (error) {
                    const line = document.createElement("strong");
                    line.className = "error";
                    line.textContent = text;
                    conversation.append(line);
                } else {
                    conversation.append(text);
                }
                text = "";
            };
            for (const part of parts.slice(shownParts)) {
                if (part.error !== error && text) {
                    add();
                }
                error = part.error;
                text += part.text;
            }
            if (text) {
                add();
            }
            shownParts = parts.length;
            if (status < 0) {
                ask();
            } else {
                end(status);
            }
        }

        // Shows the field after the question, labelled by it.
        function ask() {
            const lines = conversation.textContent.split("\n");
            const question = lines.findLast((line) => line.trim() !== "");
            answer.setAttribute("aria-label", question || "Answer");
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

        function end(status) {
            ended = true;
            answering.hidden = true;
            answer.value = "";
            const outcome =
                status === 0
                    ? "The program has ended: the table is complete."
                    : `The program has ended without a table (exit status ${status}).`;
            note.textContent = `${outcome} Press Enter or Start again to play again.`;
            again.hidden = false;
            save.hidden = false;
            again.focus();
        }

        function start() {
            conversation.textContent = "";
            entered = [];
            inputEnded = false;
            shownParts = 0;
            ended = false;
            note.textContent = "";
            again.hidden = true;
            save.hidden = true;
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
        conversation.addEventListener("click", () => {
            if (!answering.hidden && document.getSelection().isCollapsed) {
                answer.focus();
            }
        });

        document.addEventListener("keydown", (event) => {
            const onControl = event.target.closest && event.target.closest("button, a, summary");
            if (ended && event.key === "Enter" && !onControl) {
                event.preventDefault();
                start();
            }
        });

        again.addEventListener("click", start);

        save.addEventListener("click", () => {
            const transcript = parts.map((part) => part.text).join("");
            const link = document.createElement("a");
            link.href = URL.createObjectURL(
                new Blob([transcript], { type: "text/plain;charset=utf-8" }),
            );
            link.download = "bucket-puzzle-transcript.txt";
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 0);
            // Enter starts again, as the note says.
            again.focus();
        });

        startBucketPuzzle({ instantiateWasm, nextEntered, show }).then((module) => {
            program = module;
            start();
        });
    });
})();
