// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The drawing of the buckets as the page shows it: an SVG made once for buckets of the puzzle's
// sizes, with the words under it, which each scene of model/drawing.js then changes.

import { element } from "./dom.js";
import { BUCKET_WIDTH, LETTER_SIZE, MARK, UNKNOWN_SIZE, WALL, geometry } from "../model/drawing.js";

const SVG = "http://www.w3.org/2000/svg";

function drawn(tag, attributes, text) {
    const made = document.createElementNS(SVG, tag);
    for (const name of Object.keys(attributes)) {
        made.setAttribute(name, attributes[name]);
    }
    if (text) {
        made.textContent = text;
    }
    return made;
}

// The drawing for buckets of these capacities, made once: its figure, which holds the picture
// and the words under it (which the picture's name says again, for a screen reader), and a
// function that shows a scene in it.
export function drawingView(capacities, className) {
    const place = geometry(capacities);
    const svg = drawn("svg", {
        viewBox: `0 0 ${place.width} ${place.height}`,
        role: "img",
        class: "picture",
    });
    const flows = {};
    for (const name of Object.keys(place.flows)) {
        const flow = place.flows[name];
        const group = drawn("g", { class: `flow ${name}`, display: "none" });
        if (name === "fill") {
            group.append(
                drawn("path", { class: "pipe", d: flow.pipe }),
                drawn("rect", Object.assign({ class: "stream" }, flow.stream)),
            );
        } else {
            group.append(drawn("path", { d: flow.path }), drawn("polygon", { points: flow.head }));
        }
        flows[name] = group;
        svg.append(group);
    }
    const buckets = place.buckets.map((bucket) => {
        const group = drawn("g", { class: `bucket ${bucket.letter.toLowerCase()}` });
        const water = drawn("rect", {
            class: "water",
            x: bucket.left + WALL / 2,
            y: bucket.top,
            width: BUCKET_WIDTH - WALL,
            height: bucket.bottom - bucket.top - WALL / 2,
        });
        const marks = bucket.marks.map((y) => `M${bucket.left} ${y}h${MARK}`).join("");
        const unknown = drawn(
            "text",
            {
                class: "unknown-mark",
                x: bucket.middle,
                y: (bucket.top + bucket.bottom) / 2 + UNKNOWN_SIZE / 3,
                "font-size": UNKNOWN_SIZE,
            },
            "?",
        );
        group.append(
            water,
            drawn("path", { class: "marks", d: marks }),
            drawn("path", { class: "outline", d: bucket.outline }),
            unknown,
            drawn(
                "text",
                { class: "letter", x: bucket.middle, y: place.letterY, "font-size": LETTER_SIZE },
                bucket.letter,
            ),
        );
        svg.append(group);
        return { group, water, unknown };
    });
    const figure = document.createElement("figure");
    figure.className = className;
    const caption = document.createElement("p");
    caption.className = "caption";
    const levels = document.createElement("p");
    levels.className = "levels";
    // What the picture's name says already.
    caption.setAttribute("aria-hidden", "true");
    levels.setAttribute("aria-hidden", "true");
    figure.append(caption, svg, levels);

    function show(shown) {
        caption.textContent = "";
        caption.append(element("strong", "", shown.caption), element("br"), shown.doing);
        levels.textContent = "";
        levels.append(...shown.levels.map((level) => element("span", "", level)));
        for (const name of Object.keys(flows)) {
            flows[name].setAttribute("display", name === shown.flow ? "inline" : "none");
        }
        shown.buckets.forEach((bucket, index) => {
            buckets[index].water.style.transform = `scaleY(${bucket.level})`;
            buckets[index].unknown.setAttribute("display", bucket.known ? "none" : "inline");
        });
        svg.setAttribute("aria-label", shown.name);
    }
    return { figure, svg, show };
}
