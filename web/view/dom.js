// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The few ways in which the page's views make elements.

export function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) {
        made.className = className;
    }
    if (text) {
        made.textContent = text;
    }
    return made;
}

export function button(label, className) {
    const made = element("button", className, label);
    made.type = "button";
    return made;
}

// A row of column headings, each titling the column under it.
export function headingRow(titles, className) {
    const row = element("tr", className);
    for (const title of titles) {
        const cell = element("th", "", title);
        cell.scope = "col";
        row.append(cell);
    }
    return row;
}
