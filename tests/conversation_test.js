// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

"use strict";
// How the page reads the program's table into cells, without a browser.
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { tableValues } = require("../web/conversation.js");

const TABLE = fs.readFileSync(path.join(__dirname, "dialogue", "table.txt"), "utf8");
const HEADING = "These are the steps you need to follow to get a total of 0 litres in the buckets";

test("the table's lines are found at the end of the text, and cut into their values", () => {
    const rows = tableValues(`Enter the amount:\n0\n${HEADING}\n\n\n${TABLE}`, 29);
    assert.equal(rows.length, 29);
    assert.deepEqual(rows[0], ["Step", "Operation", "Litres in A", "Litres in B", "Total Litres"]);
    assert.deepEqual(rows[1], ["1", "Initial", "?", "?", "?"]);
    assert.deepEqual(rows[2], ["2", "EMPTY", "?", "0", "? + 0"]);
    assert.deepEqual(rows[8], ["8", "EMPTY", "3", "0", "3"]);
    assert.deepEqual(rows[17], ["17", "FILL", "5", "6", "11"]);
});

test("a table of three rows, right after the heading", () => {
    const rows = tableValues(`${HEADING}\n\n\n${TABLE.split("\n").slice(0, 4).join("\n")}\n`, 4);
    assert.deepEqual(
        rows.map((row) => row[0]),
        ["Step", "1", "2", "3"],
    );
});
