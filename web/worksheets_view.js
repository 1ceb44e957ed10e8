// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// What the page shows of the worksheets for a class: the part where a teacher ticks the totals,
// made when it is first opened; and the sheets themselves, one total each, with their answers
// after them, which print in place of the games while any total is ticked.

import { outlineScene } from "./drawing.js";
import { drawingView } from "./drawing_view.js";
import { tableText } from "./conversation.js";
import { element, headingRow } from "./dom.js";
import { stepTitle } from "./stepping.js";
import { rulesWords } from "./worksheets.js";

function checkbox(label, act) {
    const box = element("input");
    box.type = "checkbox";
    const labelled = element("label", "total");
    labelled.append(box, ` ${label}`);
    box.addEventListener("change", () => act(box.checked));
    return { box, labelled };
}

// The part's boxes and button, in the element `part` after its summary: `act` takes
// {totals: [...], ticked} or {print: true}.
export function worksheetsPartView(facts, part, act) {
    const totals = [];
    for (let total = 0; total <= facts.largest; total += 1) {
        totals.push(total);
    }
    const fields = element("fieldset");
    fields.append(element("legend", "", "The totals to print, a sheet each"));
    const all = checkbox("All", (ticked) => act({ totals, ticked }));
    const boxes = totals.map((total) => {
        const one = checkbox(`${total} ${total === 1 ? "litre" : "litres"}`, (ticked) =>
            act({ totals: [total], ticked }),
        );
        fields.append(one.labelled);
        return one.box;
    });
    fields.append(all.labelled);
    const print = element("button", "", "Print worksheets");
    print.type = "button";
    print.addEventListener("click", () => act({ print: true }));
    part.append(fields, print);
    return { all: all.box, boxes, shown: "" };
}

// A total's sheet: one table, whose head (the heading, the name line, the rules and the columns'
// titles) a printed page repeats when the sheet runs onto a second one; its rows, the Step and
// the Operation filled in and the litres left blank; and, in its last row, the buckets of every
// step as outlines.
function sheet(facts, total, made) {
    const table = element("table", "sheet-page");
    const head = element("thead");
    const top = element("th");
    top.colSpan = facts.header.length;
    top.append(
        element("h2", "", `Get ${total} ${total === 1 ? "litre" : "litres"}`),
        element("p", "name-line", "Name: ________________   Date: ____________"),
        element("p", "rules", rulesWords(facts)),
    );
    const titles = headingRow(
        facts.header.map((cell) => cell[1]),
        "titles",
    );
    head.append(element("tr"), titles);
    head.firstChild.append(top);
    const body = element("tbody");
    for (const step of made.steps) {
        const row = element("tr", "step");
        step.cells.forEach((cell, at) => row.append(element("td", "", at < 2 ? cell[1] : "")));
        body.append(row);
    }
    const buckets = element("td", "sheet-buckets");
    buckets.colSpan = facts.header.length;
    made.steps.forEach((step, index) => {
        const drawn = drawingView(facts.capacities, "sheet-bucket");
        drawn.show(outlineScene(facts, made.steps, index, stepTitle(index, made.steps.length)));
        buckets.append(drawn.figure);
    });
    body.append(element("tr", "outlines"));
    body.lastChild.append(buckets);
    table.append(head, body);
    return table;
}

function answers(facts, worksheets) {
    const part = element("section", "sheet-answers");
    part.append(element("h2", "", "Answers"));
    for (const total of worksheets.ticked) {
        const made = worksheets.sheets[total];
        const one = element("div", "sheet-answer");
        const lines = [facts.header].concat(made.steps.map((step) => step.cells));
        one.append(
            element("h3", "", `Get ${total} ${total === 1 ? "litre" : "litres"}`),
            element("pre", "", tableText(lines)),
            element("p", "", `Fewest moves: ${made.fewest}`),
        );
        part.append(one);
    }
    return part;
}

// Shows the boxes as ticked, and makes the sheets of the ticked totals again where they changed.
export function showWorksheets(view, sheets, facts, worksheets) {
    view.boxes.forEach((box, total) => (box.checked = worksheets.ticked.includes(total)));
    view.all.checked = worksheets.ticked.length === view.boxes.length;
    const ticked = worksheets.ticked.join(",");
    if (view.shown === ticked) {
        return;
    }
    view.shown = ticked;
    sheets.textContent = "";
    if (!worksheets.ticked.length) {
        return;
    }
    for (const total of worksheets.ticked) {
        sheets.append(sheet(facts, total, worksheets.sheets[total]));
    }
    sheets.append(answers(facts, worksheets));
}
