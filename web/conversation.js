// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

"use strict";
// A game's conversation as the page shows it: what the program wrote and the lines it took, as
// text, its table of steps as a table, and its diagnostics set apart; in a log that each run of
// the program adds to once, with what is new since the run before.

// A cell of a table line, as the program draws it: the bar that opens the header, the spaces
// before the value, the value, and the spaces and the bar after it.
const CELL = /(\|? *)([^|]*?)( *\|)/g;

function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) {
        made.className = className;
    }
    if (text) {
        made.textContent = text;
    }
    return made;
}

// Spaces and bars, which say nothing to a screen reader.
function pad(text) {
    const made = element("span", "pad", text);
    made.setAttribute("aria-hidden", "true");
    return made;
}

// The cells of a line of the table: each the spaces and bar before its value, the value, and the
// spaces and bar after it.
function cellsOf(line) {
    const cells = [];
    CELL.lastIndex = 0;
    let cell;
    while ((cell = CELL.exec(line))) {
        cells.push(cell.slice(1));
    }
    return cells;
}

// Where the table starts in `text`, which ends with its `lines` lines: the header and a row for
// each step.
function tableStart(text, lines) {
    let start = text.length;
    for (let line = 0; line <= lines && start > 0; line += 1) {
        start = text.lastIndexOf("\n", start - 1);
    }
    return start + 1;
}

// The values of each line of the table that ends `text`, the header's first.
function tableValues(text, lines) {
    return text
        .slice(tableStart(text, lines))
        .split("\n")
        .slice(0, -1)
        .map((line) => cellsOf(line).map((cell) => cell[1]));
}

// A line of the table as a row: each value in a cell of its own, between the program's spaces
// and bars, which show only where the table is drawn as the program draws it.
function tableRow(line, heading) {
    const row = element("tr");
    row.setAttribute("role", "row");
    for (const cell of cellsOf(line)) {
        const item = element(heading ? "th" : "td");
        item.setAttribute("role", heading ? "columnheader" : "cell");
        item.append(pad(cell[0]), cell[1], pad(cell[2]));
        row.append(item);
    }
    // The line feed ends the row's last cell, so that the table's text is the program's.
    row.lastChild.lastChild.append("\n");
    return row;
}

// The section of a game numbered `number`, with its heading where there is more than one game,
// and its log, where nothing else stands, so that its text is what the program wrote.
function conversationView(number, games) {
    const section = element("section", "game");
    if (number > 1) {
        section.append(element("h2", "", `Game ${number}`));
        if (number === 2) {
            games.firstChild.prepend(element("h2", "", "Game 1"));
        }
    }
    const log = element("div", "conversation");
    log.setAttribute("role", "log");
    log.setAttribute("aria-label", "Conversation");
    section.append(log);
    games.append(section);
    return { section, log, table: null };
}

// Adds the parts of a run to the log, at once: its text, diagnostics, and the table of
// `tableLines` lines that ends the program's text, whole.
function addToConversation(view, parts, tableLines) {
    const added = [];
    let text = "";
    for (const part of parts) {
        const last = added[added.length - 1];
        if (part.error && !text && last && last.className === "error") {
            // A diagnostic comes a piece at a time, and its pieces stand together.
            last.append(part.text);
        } else if (part.error) {
            if (text) {
                added.push(text);
                text = "";
            }
            added.push(element("strong", "error", part.text));
        } else {
            text += part.text;
        }
    }
    const start = tableLines ? tableStart(text, tableLines) : text.length;
    if (start) {
        added.push(text.slice(0, start));
    }
    if (tableLines) {
        const table = element("table", "steps");
        table.setAttribute("role", "table");
        table.setAttribute("aria-label", "Steps");
        text.slice(start)
            .split("\n")
            .slice(0, -1)
            .forEach((line, index) => table.append(tableRow(line, index === 0)));
        view.table = table;
        added.push(table);
    }
    if (added.length) {
        view.log.append(...added);
    }
}

if (typeof module === "object") {
    module.exports = { tableValues };
}
