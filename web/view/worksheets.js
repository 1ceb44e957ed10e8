// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// What the page shows of the worksheets for a class: the part where a teacher ticks the totals,
// made when it is first opened, each box saying how long its sheet is; the sheets themselves, one
// total each, with the answers after them, which print in place of the games while any total is
// ticked; and the sheet that a game prints with blanks for the class.

import { bucketsOnly, inWords, outlineScene } from "../model/drawing.js";
import { drawingView } from "./drawing.js";
import { element, headingRow, madeAgainFor } from "./dom.js";
import { rowTitle } from "../model/practice.js";
import { rulesWords } from "../model/worksheets.js";

// The cells that a child fills in on a sheet: the litres in each bucket and together.
const LITRES = ["a", "b", "total"];

function checkbox(label, act) {
    const box = element("input");
    box.type = "checkbox";
    const labelled = element("label", "total");
    labelled.append(box, ` ${label}`);
    box.addEventListener("change", () => act(box.checked));
    return { box, labelled };
}

// The part's boxes and button, in the element `part` after its summary, a box for each total of
// `sheets`, the program's runs by total: `act` takes {totals: [...], ticked} or {print: true}.
export function worksheetsPartView(facts, sheets, part, act) {
    const totals = [];
    for (let total = 0; total <= facts.largest; total += 1) {
        totals.push(total);
    }
    const fields = element("fieldset");
    fields.append(element("legend", "", "The totals to print, a sheet each"));
    const all = checkbox("All", (ticked) => act({ totals, ticked }));
    const boxes = totals.map((total) => {
        const label = `${inWords(total)} (${sheets[total].steps.length} steps)`;
        const one = checkbox(label, (ticked) => act({ totals: [total], ticked }));
        fields.append(one.labelled);
        return one.box;
    });
    fields.append(all.labelled);
    const print = element("button", "", "Print worksheets");
    print.type = "button";
    print.addEventListener("click", () => act({ print: true }));
    part.append(fields, print);
    return { all: all.box, boxes };
}

// A table of the program's five columns, under its headings, a row for each of `steps`, each
// cell's text as `text(cell)` gives it.
function stepsTable(facts, steps, className, text) {
    const table = element("table", className);
    const head = element("thead");
    head.append(headingRow(facts.header.map((cell) => cell.value)));
    const body = element("tbody");
    for (const step of steps) {
        const row = element("tr");
        step.cells.forEach((cell) => row.append(element("td", "", text(cell))));
        body.append(row);
    }
    table.append(head, body);
    return table;
}

// The sheet of `total` for the class, from `steps`, the program's table for it: the heading, of
// the level `heading` ("h2" or "h3"), the name line and the rules, once; the table with each
// step's number and operation and its litres left blank, whose column titles alone a printed page
// repeats where it runs on; and every step's buckets as outlines to shade, each under its step's
// number and operation.
export function sheet(facts, total, steps, heading) {
    const made = element("article", "sheet-page");
    made.append(
        element(heading, "", `Get ${inWords(total)}`),
        element("p", "name-line", "Name: ________________   Date: ____________"),
        element("p", "rules", rulesWords(facts, steps)),
        stepsTable(facts, steps, "sheet-table", (cell) =>
            LITRES.includes(cell.name) ? "" : cell.value,
        ),
    );
    const buckets = element("div", "sheet-buckets");
    const box = bucketsOnly(facts.capacities);
    steps.forEach((step, index) => {
        const drawn = drawingView(facts.capacities, "sheet-bucket");
        drawn.svg.setAttribute("viewBox", box);
        drawn.show(outlineScene(facts, steps, index, rowTitle(index)));
        buckets.append(drawn.figure);
    });
    made.append(buckets);
    return made;
}

// The answers, from a page of their own: for each ticked total, the program's table and the
// fewest moves, each as a table of the program's cells.
function answers(facts, worksheets) {
    const part = element("section", "sheet-answers");
    part.append(element("h2", "", "Answers"));
    const asPrinted = (cell) => cell.value;
    for (const total of worksheets.ticked) {
        const made = worksheets.sheets[total];
        const tables = element("div", "answer-tables");
        const table = stepsTable(facts, made.steps, "answer", asPrinted);
        table.createCaption().textContent = "The program's table";
        const fewest = stepsTable(facts, made.fewest.steps, "answer", asPrinted);
        fewest.createCaption().textContent = `Fewest moves: ${made.fewest.fewest}`;
        tables.append(table, fewest);
        const one = element("section", "sheet-answer");
        one.append(element("h3", "", `Get ${inWords(total)}`), tables);
        part.append(one);
    }
    return part;
}

// Shows the boxes as ticked, and makes the sheets of the ticked totals again where they changed.
export function showWorksheets(view, sheets, facts, worksheets) {
    view.boxes.forEach((box, total) => (box.checked = worksheets.ticked.includes(total)));
    view.all.checked = worksheets.ticked.length === view.boxes.length;
    const ticked = worksheets.ticked.join(",");
    if (!madeAgainFor(sheets, ticked)) {
        return;
    }
    sheets.textContent = "";
    if (!worksheets.ticked.length) {
        return;
    }
    for (const total of worksheets.ticked) {
        sheets.append(sheet(facts, total, worksheets.sheets[total].steps, "h2"));
    }
    sheets.append(answers(facts, worksheets));
}
