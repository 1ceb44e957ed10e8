// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The bridge to the program: starts its WebAssembly, runs the whole conversation with the lines
// entered so far, and hands back what the program wrote and how it ended; and what the program
// tells the page as data: the puzzle's facts, each row of its table as it prints it, and what a
// player's move does. Each run writes what the run before it wrote, and more (see
// src/web_main.cpp).

// The program's own JavaScript, which the build names so, and which starts its WebAssembly.
import startBucketPuzzle from "bucket-puzzle-program";

// What a browser says when a policy, not the module, stops it from compiling WebAssembly.
const REFUSED = /unsafe-eval|embedder|CSP|Content.Security|polic/i;
const ERROR_STREAM = 2;

// Why the program cannot run in this browser, for the paragraph of the page that says so.
export function whyNot(error) {
    if (typeof WebAssembly === "undefined") {
        return "no-webassembly";
    }
    return REFUSED.test(String(error)) ? "refused" : "broken";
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

// The program's WebAssembly module, compiled once and kept to start the program afresh.
let compiledProgram = null;

const encoder = new TextEncoder();

// Starts the program from the module in the element `source`. Gives a promise of the program:
// {facts, run(lines, inputEnded), move(key, buckets, number), fewest(target)}.
export function startProgram(source) {
    let run = null; // the run under way
    let told = []; // the pieces of a datum that the program is telling
    let facts = null;
    return new Promise((started, failed) => {
        // Compiled at once where the browser allows it: a browser compiles a module this small
        // lazily, faster than it hands back the result of an asynchronous compilation. Chromium
        // before 114 compiles a module of more than 4 KB only asynchronously on the page's own
        // thread, and says so with a RangeError.
        function instantiateWasm(imports, receive) {
            try {
                compiledProgram = compiledProgram || new WebAssembly.Module(decoded(source));
                receive(new WebAssembly.Instance(compiledProgram, imports));
            } catch (error) {
                if (!(error instanceof RangeError)) {
                    failed(error);
                    return {};
                }
                WebAssembly.instantiate(compiledProgram || decoded(source), imports).then(
                    (made) => {
                        compiledProgram = made.module || compiledProgram;
                        receive(made.instance || made);
                    },
                    failed,
                );
            }
            return {};
        }

        function nextEntered(into) {
            const line = run.lines[run.line];
            if (!line) {
                return run.inputEnded ? 0 : -1;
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

        let moved = null; // what the last move did
        let fewest = null; // the last shortest way told

        function receiveDatum(bytes, last) {
            told.push(new TextDecoder().decode(bytes));
            if (!last) {
                return;
            }
            const datum = JSON.parse(told.join(""));
            told = [];
            if ("cells" in datum) {
                run.steps.push(datum);
            } else if ("fewest" in datum) {
                fewest = datum;
            } else if ("effect" in datum) {
                moved = datum;
            } else {
                facts = datum;
            }
        }

        // An amount as the program takes it: -1 where it is not known.
        function litres(held) {
            return held === null ? -1 : held;
        }

        startBucketPuzzle({ instantiateWasm, nextEntered, show, told: receiveDatum }).then(
            (instance) => {
                instance._facts();
                started({
                    facts,
                    // Runs the conversation with `lines`, texts with their line ends: what it
                    // wrote and echoed, in order, each part {text, error, echo}; its status, -1
                    // while it waits for a line; and the steps of its table, as it told them.
                    run(lines, inputEnded) {
                        run = {
                            lines: lines.map((text) => ({ text, bytes: encoder.encode(text) })),
                            inputEnded,
                            line: 0,
                            offset: 0,
                            parts: [],
                            steps: [],
                            decoders: { 1: new TextDecoder(), 2: new TextDecoder() },
                        };
                        const status = instance._converse();
                        return { parts: run.parts, status, steps: run.steps };
                    },
                    // What the move "fill", "empty" or "transfer" does from `buckets`, by the
                    // program's rules, as the row numbered `number` of a player's table:
                    // {effect, step}, the step null where the move cannot be made.
                    move(key, buckets, number) {
                        instance._move(
                            facts.moves.indexOf(key),
                            litres(buckets.a),
                            litres(buckets.b),
                            number,
                        );
                        return moved;
                    },
                    // One shortest way to `target` litres from the buckets as found:
                    // {fewest, steps}, the number of moves, and the steps as a player's rows.
                    fewest(target) {
                        instance._fewest(target);
                        return fewest;
                    },
                });
            },
            failed,
        );
    });
}
