// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The clock of the steps that play: it ticks while they play, and not otherwise.

import { PACE } from "./model/stepping.js";

let timer = null;

// Keeps the clock running, calling `tick` every PACE milliseconds, while `playing`; stops it
// otherwise.
export function keepPace(playing, tick) {
    if (playing && timer === null) {
        timer = setInterval(tick, PACE);
    } else if (!playing && timer !== null) {
        clearInterval(timer);
        timer = null;
    }
}
