// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The bridge to the program: starts its WebAssembly and asks it, in plain calls answered in JSON,
// for the puzzle's facts, the whole conversation with the lines entered so far, a player's moves
// replayed, and the fewest moves. Each run writes what the run before it wrote, and more.

// The program's own JavaScript, which the build names so, and which starts its WebAssembly.
import startBucketPuzzle from "bucket-puzzle-program";

// What a browser says when a policy, not the module, stops it from compiling WebAssembly.
const REFUSED = /unsafe-eval|embedder|CSP|Content.Security|polic/i;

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
// {facts, run(lines, inputEnded), replay(moves, target), fewest(target)}, each call answered by
// the program in JSON (see src/page_api.hpp).
export function startProgram(source) {
    let texts = []; // what the program reads in the call under way: lines entered, or moves
    let told = []; // the pieces of the answer that the program is telling
    let answer = null;
    const decoder = new TextDecoder();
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

        function textOfPage(index, offset, into) {
            const text = texts[index];
            if (!text) {
                return -1;
            }
            const piece = text.subarray(offset, offset + into.length);
            into.set(piece);
            return piece.length;
        }

        function receive(bytes, last) {
            told.push(decoder.decode(bytes, { stream: !last }));
            if (last) {
                answer = JSON.parse(told.join(""));
                told = [];
            }
        }

        startBucketPuzzle({ instantiateWasm, textOfPage, told: receive }).then((instance) => {
            // The program's answer to `call`, made with `held` as the texts it reads.
            function asked(call, held, ...values) {
                texts = held.map((text) => encoder.encode(text));
                call(...values);
                return answer;
            }
            started({
                facts: asked(instance._facts, []),
                // Runs the conversation with `lines`, texts with their line ends: what it wrote
                // and echoed, in order, each part {text, error, echo}; its status, null while it
                // waits for a line; and the steps of its table.
                run(lines, inputEnded) {
                    return asked(instance._converse, lines, inputEnded);
                },
                // The steps of a player's table after `moves`, the moves' keys in turn, where
                // `target` litres are asked for: {steps, last}, last what the last move did,
                // {move, effect, made}.
                replay(moves, target) {
                    return asked(instance._replay, moves, target);
                },
                // One shortest way to `target` litres from the buckets as found: {fewest, steps,
                // without}, the number of moves, the steps as a player's rows, and the numbers of
                // the steps of the program's table that it does without.
                fewest(target) {
                    return asked(instance._fewest, [], target);
                },
            });
        }, failed);
    });
}
