// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// A game's conversation as the page shows it: what the program wrote and the lines it took, as
// text, its table of steps as a table, and its diagnostics set apart; in a log that each run of
// the program adds to once, with what is new since the run before. The table is made from the
// cells that the program told as it printed each line, and stands for those lines' text.

import { element } from "./dom.js";

// Spaces and bars, which say nothing to a screen reader.
function pad(text) {
    const made = element("span", "pad", text);
    made.setAttribute("aria-hidden", "true");
    return made;
}

// The lines of a table, each given as its cells, each {before, value, after}: the spaces (and a
// bar) before its value, the value, and the spaces and the bar after it; as the program prints
// them, each with its line feed.
export function tableText(lines) {
    const line = (cells) => cells.map((cell) => cell.before + cell.value + cell.after).join("");
    return lines.map((cells) => line(cells) + "\n").join("");
}

// A line of the table as a row: each value in a cell of its own, between the program's spaces
// and bars, which show only where the table is drawn as the program draws it.
function tableRow(cells, heading) {
    const row = element("tr");
    row.setAttribute("role", "row");
    for (const { before, value, after } of cells) {
        const item = element(heading ? "th" : "td");
        item.setAttribute("role", heading ? "columnheader" : "cell");
        item.append(pad(before), element("span", "value", value), pad(after));
        row.append(item);
    }
    // The line feed ends the row's last cell, so that the table's text is the program's.
    row.lastChild.lastChild.append("\n");
    return row;
}

// The section of a game numbered `number`, with its heading, and its log, where nothing else
// stands, so that its text is what the program wrote.
export function conversationView(number, games) {
    const section = element("section", "game");
    section.append(element("h2", "", `Game ${number}`));
    const log = element("div", "conversation");
    log.setAttribute("role", "log");
    log.setAttribute("aria-label", "Conversation");
    section.append(log);
    games.append(section);
    return { section, log, table: null, shownParts: 0 };
}

// Adds the parts of a run to the log, at once: its text, diagnostics, and, where `table` is given
// as the lines of cells that end the program's text, the table, whole.
export function addToConversation(view, parts, table) {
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
    const lines = table || [];
    const start = text.length - tableText(lines).length;
    if (start) {
        added.push(text.slice(0, start));
    }
    if (lines.length) {
        const made = element("table", "steps");
        made.setAttribute("role", "table");
        made.setAttribute("aria-label", "Steps");
        lines.forEach((cells, index) => made.append(tableRow(cells, index === 0)));
        view.table = made;
        added.push(made);
    }
    if (added.length) {
        view.log.append(...added);
    }
}
