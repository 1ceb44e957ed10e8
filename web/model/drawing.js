// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The two buckets drawn at one step, as data: each an open container to one scale with a mark
// for every litre, its water, or a question mark where what it holds is not known; the tap that
// fills A, the pour from A into B, the water poured away from B; and the words that say the step.
// Worked out from a step as the program tells it and the puzzle's facts alone, for any sizes of
// bucket; view/drawing.js puts them into an SVG.

// The drawing's measures, in the units of its viewBox.
export const BUCKET_WIDTH = 80;
const TALLEST_BUCKET = 120; // the larger bucket's height; the other is to the same scale
const BETWEEN_BUCKETS = 90; // room for the pour from A into B
const ABOVE_BUCKETS = 56; // room for the tap and the pour over the taller bucket
const SIDE = 40; // room for the tap's pipe on the left, for the water poured away on the right
const UNDER_BUCKETS = 38; // room for the buckets' letters
export const WALL = 3; // the outline's width; the water stands inside it
export const MARK = 12; // how far a litre's mark reaches into the bucket
export const LETTER_SIZE = 28;
export const UNKNOWN_SIZE = 40;
const FLOW_WIDTH = 6;
const HEAD = 12; // half an arrowhead's width

// Where everything stands for buckets of these capacities, A on the left, B on the right.
export function geometry(capacities) {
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

// The part of the drawing that holds the buckets and their letters alone, as a viewBox: a
// worksheet draws no tap and no pour, and its buckets take all of its room.
export function bucketsOnly(capacities) {
    const place = geometry(capacities);
    const [a, b] = place.buckets;
    const top = Math.min(a.top, b.top) - WALL;
    return `${a.left - WALL} ${top} ${b.right - a.left + 2 * WALL} ${place.height - top}`;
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
export function inWords(litres) {
    return `${litres} ${litres === 1 ? "litre" : "litres"}`;
}

// Several words as a list in a sentence, the last joined by `conjunction`: "A, B or C".
export function listed(words, conjunction) {
    return `${words.slice(0, -1).join(", ")}${conjunction}${words[words.length - 1]}`;
}

function inLitres(litres, capacity) {
    return litres === null ? "not known" : `${litres} of ${capacity} litres`;
}

// What a move did, by the program's name for it, in a child's words, where that is not what the
// move does (see MOVE_WORDS): what a move that changes nothing does instead, and why a move
// cannot be made. Every effect that the program names but "changes" has its words here.
export const EFFECT_WORDS = {
    "a-already-full": "A is already full: nothing changes",
    "b-already-empty": "B is already empty: nothing changes",
    "a-empty": "Nothing to pour: A is empty",
    "b-full": "Nothing to pour: B is full",
    "a-not-known": "A is not known yet: fill it first",
    "b-not-known": "B is not known yet: empty it first",
};
// What each move does, by the program's key for it, in a child's words: as a step that made it is
// said (`done`), and as the rules say it (`does`).
export const MOVE_WORDS = {
    fill: { done: "A filled from the tap", does: "fills A to the top" },
    empty: { done: "B poured away", does: "pours all of B away" },
    transfer: { done: "A poured into B", does: "pours A into B until B is full or A is empty" },
};

// How the step at `index` of `steps` is drawn and said: each step is as the program tells it,
// {move, a, b, total, effect}, with the move null for the buckets as found and the litres null
// where they are not known. `title` is what the step is called, such as "Step 7 of 26" or "Move
// 3".
export function scene(facts, steps, index, title) {
    const step = steps[index];
    const capacities = facts.capacities;
    const operation = step.move ? facts.names[step.move] : facts.names.initial;
    let flow = step.move;
    let doing = step.move && MOVE_WORDS[step.move].done;
    if (!step.move) {
        doing = "The buckets as found: what they hold is not known";
    } else if (step.effect !== "changes") {
        // Nothing moved: drawn still, and said why.
        flow = null;
        doing = EFFECT_WORDS[step.effect];
    }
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
            `Total: ${step.total === null ? "not known" : inWords(step.total)}`,
        ],
        name:
            `${title}, ${said}: A ${inLitres(step.a, capacities.A)},` +
            ` B ${held(step.b, capacities.B)}, total ${step.total === null ? "not known" : step.total}`,
    };
}

// The step at `index` as a class's worksheet draws it: the buckets as outlines with their litre
// marks, to shade, under the step's title and operation, and nothing that gives the answer away:
// no water, no question mark, no tap or pour, no words of what the move did, no litres.
export function outlineScene(facts, steps, index, title) {
    const shown = scene(facts, steps, index, title);
    return Object.assign(shown, {
        flow: null,
        doing: "",
        buckets: shown.buckets.map(() => ({ known: true, level: 0 })),
        levels: [],
        name: `${shown.caption}, the buckets to shade`,
    });
}
