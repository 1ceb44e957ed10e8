// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The address that names an exercise, and what an address asks for, without a browser.
import assert from "node:assert/strict";
import test from "node:test";

import { addressOf, exerciseAsked } from "../web/model/address.js";

test("a game is named by its amount once its table is out, and by its turn while it is on", () => {
    const cases = [
        [{ status: null, amount: null, trying: false }, null],
        [{ status: 1, amount: null, trying: false }, null],
        [{ status: 0, amount: 4, trying: false }, "#total=4"],
        [{ status: 0, amount: 0, trying: true }, "#total=0&try"],
    ];
    for (const [game, address] of cases) {
        assert.equal(addressOf(game), address);
    }
});

test("an address asks for its total as it stands, to be typed as it is", () => {
    const cases = [
        ["", null],
        ["#", null],
        ["#total=4", { total: "4", tried: false }],
        ["#total=4&try", { total: "4", tried: true }],
        ["#total=12", { total: "12", tried: false }],
        ["#total=abc&try", { total: "abc", tried: true }],
        ["#total=%203", { total: " 3", tried: false }],
        ["#total=4&other", null],
        ["#note#total=4", null],
    ];
    for (const [hash, asked] of cases) {
        assert.deepEqual(exerciseAsked(hash), asked, hash);
    }
});
