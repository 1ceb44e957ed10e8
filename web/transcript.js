// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The transcript of every game, as the console would have written it, saved as a file.

// The address of the transcript saved last, let go at the next save or when the page is left: a
// browser may still be reading it after the click that saves it.
let savedAt = null;

function letGoOfSaved() {
    if (savedAt) {
        URL.revokeObjectURL(savedAt);
        savedAt = null;
    }
}

export function saveTranscript(text) {
    letGoOfSaved();
    const link = document.createElement("a");
    savedAt = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
    link.href = savedAt;
    link.download = "bucket-puzzle-transcript.txt";
    link.click();
}

window.addEventListener("pagehide", letGoOfSaved);
