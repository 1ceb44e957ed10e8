// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// The drawing of the buckets, without a browser: where its parts stand for buckets of any sizes,
// and how it draws and says a step.
// What these cases expect of the program's answers (its table for 3 litres, the steps of the
// moves made) is worked out for buckets of 5 and 7 litres.
import assert from "node:assert/strict";
import test from "node:test";

import {
    bucketsOnly,
    geometry,
    inWords,
    LETTER_SIZE,
    outlineScene,
    scene,
    WALL,
} from "../web/model/drawing.js";
import { FACTS, TABLE_FOR_3, told } from "./page_steps.mjs";

// How far right of B the water poured away may leave it: within its rim's own width.
const SIDE_ROOM = 8;

const SIZES = [
    { A: 5, B: 7 },
    { A: 7, B: 5 },
    { A: 3, B: 3 },
    { A: 1, B: 9 },
    { A: 12, B: 4 },
];

// The points of a path of straight lines and cubic curves, the curves sampled along their way.
function pointsOf(path) {
    const numbers = (text) => text.trim().split(/[ ,]+/).map(Number);
    const points = [];
    let at = [0, 0];
    for (const [, command, rest] of path.matchAll(/([MLHVCh])([^MLHVCh]*)/g)) {
        const values = numbers(rest);
        if (command === "M" || command === "L") {
            at = values;
        } else if (command === "H") {
            at = [values[0], at[1]];
        } else if (command === "h") {
            at = [at[0] + values[0], at[1]];
        } else if (command === "V") {
            at = [at[0], values[0]];
        } else {
            const [x1, y1, x2, y2, x, y] = values;
            for (let t = 0.05; t < 1; t += 0.05) {
                const u = 1 - t;
                points.push([
                    u * u * u * at[0] + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x,
                    u * u * u * at[1] + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y,
                ]);
            }
            at = [x, y];
        }
        points.push(at);
    }
    return points;
}

function polygonPoints(points) {
    return points.split(" ").map((point) => point.split(",").map(Number));
}

for (const capacities of SIZES) {
    const name = `A of ${capacities.A} and B of ${capacities.B}`;
    const place = geometry(capacities);
    const [a, b] = place.buckets;

    test(`${name}: A stands left of B, the two to one scale on one floor`, () => {
        assert.ok(a.right < b.left);
        assert.equal(a.bottom, b.bottom);
        const height = (bucket) => bucket.bottom - bucket.top;
        assert.ok(Math.abs(height(a) / height(b) - capacities.A / capacities.B) < 1e-9);
        // Each outline is an open container: down its left wall, along its floor, up its right.
        for (const bucket of place.buckets) {
            assert.deepEqual(pointsOf(bucket.outline), [
                [bucket.left, bucket.top],
                [bucket.left, bucket.bottom],
                [bucket.right, bucket.bottom],
                [bucket.right, bucket.top],
            ]);
        }
    });

    test(`${name}: each bucket has a mark at every litre`, () => {
        for (const bucket of place.buckets) {
            const litre = (bucket.bottom - bucket.top) / bucket.capacity;
            const expected = Array.from(
                { length: bucket.capacity - 1 },
                (_, index) => bucket.bottom - (index + 1) * litre,
            );
            assert.equal(bucket.marks.length, expected.length);
            bucket.marks.forEach((y, index) => assert.ok(Math.abs(y - expected[index]) < 1e-9));
        }
    });

    test(`${name}: every part stands inside the picture`, () => {
        const { fill, transfer, empty } = place.flows;
        const points = [
            ...place.buckets.flatMap((bucket) => pointsOf(bucket.outline)),
            ...pointsOf(fill.pipe),
            [fill.stream.x, fill.stream.y],
            [fill.stream.x + fill.stream.width, fill.stream.y + fill.stream.height],
            ...pointsOf(transfer.path),
            ...polygonPoints(transfer.head),
            ...pointsOf(empty.path),
            ...polygonPoints(empty.head),
        ];
        for (const [x, y] of points) {
            assert.ok(x >= 0 && x <= place.width && y >= 0 && y <= place.height, `${x},${y}`);
        }
        assert.ok(place.letterY <= place.height);
    });

    test(`${name}: the pour goes from over A to inside B, clear of both buckets' walls`, () => {
        const path = pointsOf(place.flows.transfer.path);
        const [startX, startY] = path[0];
        assert.ok(startX > a.left && startX < a.right && startY < a.top);
        const tip = polygonPoints(place.flows.transfer.head)[2];
        assert.ok(tip[0] > b.left && tip[0] < b.right);
        for (const [x, y] of path) {
            for (const bucket of place.buckets) {
                const overBucket = x >= bucket.left - 2 && x <= bucket.right + 2;
                assert.ok(!overBucket || y < bucket.top, `${x},${y} crosses ${bucket.letter}`);
            }
        }
        for (const [x] of polygonPoints(place.flows.transfer.head)) {
            assert.ok(x > b.left && x < b.right);
        }
    });

    // Where the parts meet: each flow runs one way, with no loop back, and ends in its arrowhead,
    // whose tip points down from the middle of its base.
    test(`${name}: the tap, the pour and the water poured away meet what they join`, () => {
        const { fill, transfer, empty } = place.flows;
        const highest = Math.min(a.top, b.top);
        const pipe = pointsOf(fill.pipe);
        assert.deepEqual(pipe[0], [0, fill.stream.y]);
        assert.deepEqual(pipe[pipe.length - 1], [fill.stream.x + fill.stream.width, fill.stream.y]);
        assert.equal(fill.stream.x + fill.stream.width / 2, a.middle);
        assert.ok(fill.stream.y < highest);
        assert.equal(fill.stream.y + fill.stream.height, a.bottom);
        for (const [flow, from] of [
            [transfer, "A"],
            [empty, "B"],
        ]) {
            const path = pointsOf(flow.path);
            const [left, right, tip] = polygonPoints(flow.head);
            assert.ok(path.length > 2, from);
            assert.equal(left[1], right[1]);
            assert.equal(tip[0] - left[0], right[0] - tip[0]);
            assert.ok(tip[1] > left[1] && right[0] > left[0], from);
            const [endX, endY] = path[path.length - 1];
            assert.equal(endX, tip[0], from);
            assert.ok(endY > left[1] && endY < tip[1], `${from} ends in its arrowhead`);
            path.slice(1).forEach(([x], at) => assert.ok(x >= path[at][0], `${from} turns back`));
        }
        // The pour's arrow points into B, below its rim; the water poured away leaves B at its
        // rim and only falls.
        assert.ok(polygonPoints(transfer.head)[2][1] > b.top);
        const fall = pointsOf(empty.path);
        assert.ok(fall[0][1] >= b.top && fall[0][0] - b.right < SIDE_ROOM);
        fall.slice(1).forEach(([, y], at) => assert.ok(y >= fall[at][1], "the water rises"));
    });

    test(`${name}: the letters stand under the buckets, and a worksheet's box holds them all`, () => {
        assert.ok(place.letterY - LETTER_SIZE >= a.bottom && place.letterY <= place.height);
        const [x, y, width, height] = bucketsOnly(capacities).split(" ").map(Number);
        assert.deepEqual(
            [x, y, x + width, y + height],
            [a.left - WALL, Math.min(a.top, b.top) - WALL, b.right + WALL, place.height],
        );
    });

    test(`${name}: the tap pours into A, B pours away to its right`, () => {
        const stream = place.flows.fill.stream;
        assert.ok(stream.x > a.left && stream.x + stream.width < a.right);
        for (const [x] of [
            ...pointsOf(place.flows.empty.path),
            ...polygonPoints(place.flows.empty.head),
        ]) {
            assert.ok(x > b.right);
        }
    });
}

// The opening of every table, and the first pass.
const OPENING = TABLE_FOR_3.slice(0, 7);

test("a step is said in the order of its row, what is not known said so", () => {
    assert.equal(
        scene(FACTS, OPENING, 6, "Step 7 of 26").name,
        "Step 7 of 26, TRANSFER: A 3 of 5 litres, B 7 of 7, total 10",
    );
    assert.match(
        scene(FACTS, OPENING, 1, "Step 2 of 9").name,
        /^Step 2 of 9, EMPTY.*: A not known, B 0 of 7, total not known$/,
    );
});

test("the buckets as found hold what is not known: no water, and no total", () => {
    const shown = scene(FACTS, OPENING, 0, "Step 1 of 9");
    assert.deepEqual(shown.buckets, [
        { known: false, level: 0 },
        { known: false, level: 0 },
    ]);
    assert.equal(shown.flow, null);
    assert.equal(shown.doing, "The buckets as found: what they hold is not known");
    assert.deepEqual(shown.levels, ["A: not known", "B: not known", "Total: not known"]);
});

test("each bucket's water stands at its share of the bucket", () => {
    assert.deepEqual(scene(FACTS, OPENING, 6, "").buckets, [
        { known: true, level: 3 / 5 },
        { known: true, level: 1 },
    ]);
});

test("a move is drawn with its flow; one that changes nothing without one, and says why", () => {
    const cases = [
        [told(3, "fill", 5, 0, "changes"), "fill", "A filled from the tap"],
        [told(4, "transfer", 0, 5, "changes"), "transfer", "A poured into B"],
        [told(2, "empty", null, 0, "changes"), "empty", "B poured away"],
        [told(5, "transfer", 0, 5, "a-empty"), null, "TRANSFER (nothing to pour: A is empty)"],
        [told(2, "transfer", 5, 7, "b-full"), null, "TRANSFER (nothing to pour: B is full)"],
        [told(2, "fill", 5, 7, "a-already-full"), null, "FILL (a is already full: nothing"],
        [told(2, "empty", 5, 0, "b-already-empty"), null, "EMPTY (b is already empty: nothing"],
    ];
    for (const [step, flow, said] of cases) {
        const shown = scene(FACTS, [step], 0, "Step");
        assert.equal(shown.flow, flow, `${step.move} ${step.effect}`);
        if (flow) {
            assert.equal(shown.doing, said);
            assert.doesNotMatch(shown.name, /nothing/);
        } else {
            assert.ok(shown.name.includes(said), shown.name);
            assert.match(shown.doing, /nothing/i);
        }
    }
});

test("the total is the program's: the page adds up nothing", () => {
    const shown = scene(FACTS, [Object.assign(told(6, "fill", 5, 5), { total: 99 })], 0, "Step");
    assert.match(shown.name, /total 99$/);
    assert.equal(shown.levels[2], "Total: 99 litres");
});

test("a total in words: one litre, and every other number of litres", () => {
    assert.deepEqual([0, 1, 2, 11].map(inWords), ["0 litres", "1 litre", "2 litres", "11 litres"]);
});

test("a worksheet's step keeps its title and operation, and gives away nothing else", () => {
    // The step after which nothing can be poured: its words and its drawing would tell that A is
    // empty.
    const step = told(5, "transfer", 0, 5, "a-empty");
    const outline = outlineScene(FACTS, [step], 0, "Step 5");
    assert.equal(outline.caption, "Step 5: TRANSFER");
    assert.equal(outline.flow, null);
    assert.equal(outline.doing, "");
    assert.deepEqual(outline.levels, []);
    assert.deepEqual(outline.buckets, [
        { known: true, level: 0 },
        { known: true, level: 0 },
    ]);
    assert.equal(outline.name, "Step 5: TRANSFER, the buckets to shade");
});
