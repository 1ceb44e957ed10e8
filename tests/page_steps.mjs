// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// What the program tells the page, for the page's tests without a browser: the puzzle's facts,
// and the steps of the table for 3 litres, as README.md shows that table; and how the tests apply
// a run of changes to the page's state. The page takes its sizes from the program, whatever they
// are, so these facts, of buckets that hold 5 and 7 litres, stay when the program's sizes change.
import assert from "node:assert/strict";

export const FACTS = {
    capacities: { A: 5, B: 7 },
    largest: 11,
    names: { initial: "Initial", fill: "FILL", empty: "EMPTY", transfer: "TRANSFER" },
    moves: ["fill", "empty", "transfer"],
    header: ["Step", "Operation", "Litres in A", "Litres in B", "Total Litres"].map((title) => [
        "  ",
        title,
        "  |",
    ]),
};

// A step as the program tells it, its cells without their spaces; the total in its cell as the
// table shows it where it is given, else as a number or a question mark.
export function told(number, move, a, b, effect = "changes", totalCell = null) {
    const total = a === null || b === null ? null : a + b;
    const values = [
        String(number),
        move ? FACTS.names[move] : FACTS.names.initial,
        a === null ? "?" : String(a),
        b === null ? "?" : String(b),
        totalCell || (total === null ? "?" : String(total)),
    ];
    return {
        step: number,
        move,
        a,
        b,
        total,
        effect: move ? effect : null,
        cells: values.map((value) => ["", value, "|"]),
    };
}

export const TABLE_FOR_3 = [
    told(1, null, null, null),
    told(2, "empty", null, 0, "changes", "? + 0"),
    told(3, "fill", 5, 0),
    told(4, "transfer", 0, 5),
    told(5, "transfer", 0, 5, "a-empty"),
    told(6, "fill", 5, 5),
    told(7, "transfer", 3, 7),
    told(8, "empty", 3, 0),
    told(9, "transfer", 0, 3),
];

// The program's answer to "3" after its question, as the bridge hands it on.
export function answerFor3() {
    return {
        parts: [
            {
                text: "Enter the amout of water you want in bucket both buckets put together:\n",
                error: false,
                echo: false,
            },
            { text: "3\n", error: false, echo: true },
            { text: "These are the steps ...\n", error: false, echo: false },
        ],
        status: 0,
        steps: TABLE_FOR_3,
    };
}

// The state after each of `changes` in turn, from `state`; each change must give a new state and
// leave the one it was given as it was.
export function applied(state, changes) {
    for (const change of changes) {
        const before = JSON.stringify(state);
        const after = change(state);
        assert.equal(JSON.stringify(state), before);
        state = after;
    }
    return state;
}
