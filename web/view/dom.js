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

// Gives `shown` the text `text`, only where it differs: the same text written again would have
// the page laid out again.
export function showText(shown, text) {
    if (shown.textContent !== text) {
        shown.textContent = text;
    }
}

// Keeps `table` holding, after its heading, a row for each of `items`, made by `rowOf`: the rows
// past their number taken away, the missing ones added. A row once made stands for its item.
export function showRows(table, items, rowOf) {
    while (table.rows.length - 1 > items.length) {
        table.rows[table.rows.length - 1].remove();
    }
    while (table.rows.length - 1 < items.length) {
        table.append(rowOf(items[table.rows.length - 1]));
    }
}

// Whether what `made` shows is to be made again for `key`: it keeps, as its own attribute, the
// key that it was last made for.
export function madeAgainFor(made, key) {
    if (made.dataset.madeFor === key) {
        return false;
    }
    made.dataset.madeFor = key;
    return true;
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
