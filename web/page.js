"use strict";
// The page around the program: a terminal in line mode for its standard streams, a note once
// it has ended, a way to start it again, and the transcript of the conversation.
(() => {
    // The program compiles while the browser reads the terminal's script, which comes after this
    // one; the rest waits for the whole page.
    const compiled = WebAssembly.compile(decoded(document.getElementById("program")));

    // The bytes of an element's text in base64.
    function decoded(element) {
        const code = atob(element.textContent.trim());
        const bytes = new Uint8Array(code.length);
        for (let i = 0; i < code.length; ++i) {
            bytes[i] = code.charCodeAt(i);
        }
        return bytes;
    }

    function instantiateWasm(imports, receive) {
        compiled
            .then((module) => WebAssembly.instantiate(module, imports))
            .then((instance) => receive(instance));
        return {};
    }

    document.addEventListener("DOMContentLoaded", () => {
        // The program's longest line, the third of its introduction, is 96 characters.
        const COLUMNS = 100;
        const ROWS = 30;
        const ENTER = "\r";
        const END_OF_INPUT = "\x04"; // Ctrl+D
        const ERASE = ["\x7f", "\b"]; // Backspace, as terminals send it
        const ESCAPE = "\x1b";
        // Standard error stands apart from standard output on the screen.
        const ERROR_COLOUR = "\x1b[31m";
        const PLAIN = "\x1b[0m";

        const note = document.getElementById("note");
        const again = document.getElementById("again");
        const encoder = new TextEncoder();

        const terminal = new Terminal({
            cols: COLUMNS,
            rows: ROWS,
            // The program writes line feeds; the screen needs a carriage return too.
            convertEol: true,
            cursorBlink: true,
            screenReaderMode: true,
            scrollback: 1000,
            fontFamily: "DejaVu Sans Mono, Menlo, Consolas, monospace",
            fontSize: 15,
        });
        terminal.open(document.getElementById("terminal"));

        let program = null; // the WebAssembly module, once it is ready
        let running = false;
        let waiting = null; // while the program waits for input: where the bytes go, and its answer
        let handed = new Uint8Array(0); // what the program has been given and not yet taken
        let typeahead = ""; // keys that wait for the program to ask for a line
        let editing = []; // the keys of the line being typed, with the columns each took
        let transcript = "";
        let column = 0; // where the cursor stands on its line: where tab stops fall
        let decoders = {};

        function show(stream, bytes) {
            const text = decoders[stream].decode(bytes, { stream: true });
            transcript += text;
            const lineEnd = text.lastIndexOf("\n");
            column = lineEnd < 0 ? column + text.length : text.length - lineEnd - 1;
            terminal.write(stream === 2 ? ERROR_COLOUR + text + PLAIN : text);
        }

        // Gives the waiting program as much of the handed bytes as it has room for.
        function give() {
            const count = Math.min(handed.length, waiting.into.length);
            waiting.into.set(handed.subarray(0, count));
            handed = handed.subarray(count);
            const resolve = waiting.resolve;
            waiting = null;
            resolve(count);
        }

        function hand(text) {
            transcript += text;
            handed = encoder.encode(text);
            give();
        }

        // Works through the keys typed so far, as a terminal in line mode does, until a line is
        // handed to the program or the keys run out.
        function serve() {
            if (handed.length > 0) {
                give();
                return;
            }
            while (waiting && typeahead !== "") {
                const key = String.fromCodePoint(typeahead.codePointAt(0));
                typeahead = typeahead.slice(key.length);
                if (key === ENTER || key === "\n") {
                    terminal.write("\r\n");
                    column = 0;
                    hand(typed() + "\n");
                } else if (key === END_OF_INPUT) {
                    // On an empty line it ends the input; after some text it hands that text over
                    // without a line end.
                    hand(typed());
                } else if (ERASE.includes(key)) {
                    const erased = editing.pop();
                    if (erased) {
                        column -= erased.width;
                        terminal.write(erased.key === "\t" ? "\b".repeat(erased.width) : "\b \b");
                    }
                } else if (key >= " " || key === "\t") {
                    const width = key === "\t" ? 8 - (column % 8) : 1;
                    editing.push({ key, width });
                    column += width;
                    terminal.write(key);
                }
            }
        }

        // Takes the line typed so far.
        function typed() {
            const line = editing.map((typed) => typed.key).join("");
            editing = [];
            return line;
        }

        function typedLine(into) {
            return new Promise((resolve) => {
                waiting = { into, resolve };
                serve();
            });
        }

        function start() {
            terminal.reset();
            transcript = "";
            column = 0;
            typeahead = "";
            editing = [];
            handed = new Uint8Array(0);
            decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
            note.textContent = "";
            again.hidden = true;
            running = true;
            terminal.focus();
            program.ccall("play", "number", [], [], { async: true }).then(ended);
        }

        function ended(status) {
            running = false;
            typeahead = "";
            const outcome = status === 0 ? "" : ` with exit status ${status}`;
            note.textContent =
                `The program has ended${outcome}. ` +
                "Press Enter in the terminal, or Start again, to play again.";
            again.hidden = false;
        }

        terminal.onData((keys) => {
            if (!running) {
                if (keys.includes(ENTER) && program) {
                    start();
                }
                return;
            }
            // Arrow keys, function keys and the like move nothing in line mode.
            if (keys.startsWith(ESCAPE)) {
                return;
            }
            typeahead += keys;
            if (waiting) {
                serve();
            }
        });

        again.addEventListener("click", start);

        document.getElementById("save").addEventListener("click", () => {
            const link = document.createElement("a");
            const text = new Blob([transcript], { type: "text/plain;charset=utf-8" });
            link.href = URL.createObjectURL(text);
            link.download = "bucket-puzzle-transcript.txt";
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 0);
        });

        startBucketPuzzle({ instantiateWasm, typedLine, show }).then((module) => {
            program = module;
            start();
        });
    });
})();
