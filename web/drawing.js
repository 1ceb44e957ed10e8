// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

"use strict";
// The two buckets drawn at one step: each an open container to one scale with a mark for every
// litre, its water, or a question mark where what it holds is not known; the tap that fills A,
// the pour from A into B, the water poured away from B; and the words that say the step. The
// geometry and the words are worked out here from a step's values and the puzzle's facts alone,
// for any sizes of bucket; the page puts them into an SVG that it made once, which the steps
// change.

// The drawing's measures, in the units of its viewBox.
const BUCKET_WIDTH = 80;
const TALLEST_BUCKET = 120; // the larger bucket's height; the other is to the same scale
const BETWEEN_BUCKETS = 90; // room for the pour from A into B
const ABOVE_BUCKETS = 56; // room for the tap and the pour over the taller bucket
const SIDE = 40; // room for the tap's pipe on the left, for the water poured away on the right
const UNDER_BUCKETS = 38; // room for the buckets' letters
const WALL = 3; // the outline's width; the water stands inside it
const MARK = 12; // how far a litre's mark reaches into the bucket
const LETTER_SIZE = 28;
const UNKNOWN_SIZE = 40;
const FLOW_WIDTH = 6;
const HEAD = 12; // half an arrowhead's width

// Where everything stands for buckets of these capacities, A on the left, B on the right.
function geometry(capacities) {
    const litre = TALLEST_BUCKET / Math.max(capacities.A, capacities.B);
    const floor = ABOVE_BUCKETS + TALLEST_BUCKET;
    const buckets = ["A", "B"].map((letter, index) => {
        const capacity = capacities[letter];
        const left = SIDE + index * (BUCKET_WIDTH + BETWEEN_BUCKETS);
        const top = floor - capacity * litre;
        const marks = [];
        for (let litres = 1; litres < capacity; litres += 1) {
            marks.push(floor - litres * litre);
        }
        return {
            letter,
            capacity,
            left,
            right: left + BUCKET_WIDTH,
            top,
            bottom: floor,
            middle: left + BUCKET_WIDTH / 2,
            marks,
            outline: `M${left} ${top}V${floor}H${left + BUCKET_WIDTH}V${top}`,
        };
    });
    const [a, b] = buckets;
    const highest = Math.min(a.top, b.top);
    const width = b.right + SIDE;
    // The tap's pipe comes in from the left over A and runs down into it.
    const tapY = highest - 36;
    const fill = {
        pipe: `M0 ${tapY}H${a.middle + FLOW_WIDTH / 2}`,
        stream: {
            x: a.middle - FLOW_WIDTH / 2,
            y: tapY,
            width: FLOW_WIDTH,
            height: a.bottom - tapY,
        },
    };
    // The pour leaves A's rim over its right half, arches over the gap and ends in an arrowhead
    // inside B's rim.
    const peak = highest - 40;
    const start = [a.right - 16, a.top - 6];
    const end = [b.left + 20, b.top + 10];
    const transfer = {
        path: `M${start[0]} ${start[1]}C${start[0] + 10} ${peak} ${end[0] - 10} ${peak} ${end[0]} ${end[1] - 14}`,
        head: arrowhead(end, HEAD),
    };
    // The water poured away leaves B over its right rim and falls to the ground.
    const lip = [b.right + 4, b.top + 4];
    const drain = lip[0] + SIDE / 2;
    const empty = {
        path: `M${lip[0]} ${lip[1]}C${drain - 6} ${lip[1]} ${drain} ${lip[1] + 20} ${drain} ${floor - 14}`,
        head: arrowhead([drain, floor], HEAD),
    };
    return {
        width,
        height: floor + UNDER_BUCKETS,
        buckets,
        letterY: floor + LETTER_SIZE + 4,
        flows: { fill, transfer, empty },
    };
}

// A triangle pointing down whose tip is at `tip`.
function arrowhead(tip, half) {
    const [x, y] = tip;
    return `${x - half},${y - 16} ${x + half},${y - 16} ${x},${y}`;
}

// A bucket's litres in words: "3 of 5", or "not known".
function held(litres, capacity) {
    return litres === null ? "not known" : `${litres} of ${capacity}`;
}

// So many litres, in words: "1 litre", "3 litres".
function inWords(litres) {
    return `${litres} ${litres === 1 ? "litre" : "litres"}`;
}

function inLitres(litres, capacity) {
    return litres === null ? "not known" : `${litres} of ${capacity} litres`;
}

// How the step at `index` of `steps` is drawn and said: each step is {move, a, b}, with the move
// null for the buckets as found and the litres null where they are not known. `title` is what
// the step is called, such as "Step 7 of 26" or "Move 3".
function scene(facts, steps, index, title) {
    const step = steps[index];
    const before = index > 0 ? steps[index - 1] : null;
    const capacities = facts.capacities;
    const operation = step.move ? facts.names[step.move] : facts.names.initial;
    let flow = step.move;
    let doing = {
        fill: "A filled from the tap",
        empty: "B poured away",
        transfer: "A poured into B",
    }[step.move];
    if (!step.move) {
        doing = "The buckets as found: what they hold is not known";
    } else if (step.move === "transfer" && before && before.a === step.a) {
        // Nothing moved: drawn still, and said why.
        flow = null;
        doing = step.a === 0 ? "Nothing to pour: A is empty" : "Nothing to pour: B is full";
    }
    const total = step.a === null || step.b === null ? null : step.a + step.b;
    const buckets = [
        { litres: step.a, capacity: capacities.A },
        { litres: step.b, capacity: capacities.B },
    ].map(({ litres, capacity }) => ({
        known: litres !== null,
        level: litres === null ? 0 : litres / capacity,
    }));
    const said =
        flow === step.move
            ? operation
            : `${operation} (${doing[0].toLowerCase()}${doing.slice(1)})`;
    return {
        caption: `${title}: ${operation}`,
        doing,
        flow,
        buckets,
        levels: [
            `A: ${inLitres(step.a, capacities.A)}`,
            `B: ${inLitres(step.b, capacities.B)}`,
            `Total: ${total === null ? "not known" : inWords(total)}`,
        ],
        name:
            `${title}, ${said}: A ${inLitres(step.a, capacities.A)},` +
            ` B ${held(step.b, capacities.B)}, total ${total === null ? "not known" : total}`,
    };
}

// The step at `index` as a worksheet draws it for the class to fill in: its operation and its
// pour, the buckets empty of water and of question marks, blanks for their litres.
function blankScene(facts, steps, index, title) {
    const shown = scene(facts, steps, index, title);
    const blank = "____";
    return Object.assign(shown, {
        buckets: shown.buckets.map(() => ({ known: true, level: 0 })),
        levels: [
            `A: ${blank} of ${facts.capacities.A} litres`,
            `B: ${blank} of ${facts.capacities.B} litres`,
            `Total: ${blank} litres`,
        ],
        name: `${shown.caption}, the litres left blank to fill in`,
    });
}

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
function drawingView(capacities, className) {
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

if (typeof module === "object") {
    module.exports = { geometry, scene, blankScene, inWords };
}
