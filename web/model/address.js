// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The address of an exercise: "#total=4" for a game whose table for 4 is out, "&try" after it
// while the student's turn is the game's activity; a link so made opens the page with that game
// answered.

// The address that names `game`, or null while it has no table.
export function addressOf(game) {
    return game.status === 0 ? `#total=${game.amount}${game.trying ? "&try" : ""}` : null;
}

// What an address asks for: {total, tried} from "#total=4&try", the total as it stands, to be
// typed as it is; null for none.
export function exerciseAsked(hash) {
    const asked = /^#total=([^&]*)(&try)?$/.exec(hash);
    return asked ? { total: decodeURIComponent(asked[1]), tried: !!asked[2] } : null;
}
