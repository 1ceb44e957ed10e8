#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""What only Chromium's own protocol reaches, on the browser page opened from disk: a real
download and a real paste, the page's accessibility in light and in dark and its table as
assistive technology meets it, printing, a pasted block of 100,000 answers, a phone's screen,
touch and keyboard, the drawing of the buckets at four sizes of screen, under reduced motion and
in its pixels, and the page where the program cannot start or stops in the middle."""

import base64
import io
import re
import subprocess
import tempfile
import threading
import unittest
from pathlib import Path

from PIL import Image

from browser import END_OF_INPUT, ENTER, TAB
from build_facts import NODE_MODULES
from expected import (
    CAPACITIES,
    LARGEST,
    NOT_A_NUMBER,
    NEGATIVE,
    ROWS_FOR_TARGET,
    TABLE_LINES,
    TARGETS,
    TOO_MUCH,
    conversation,
    table_values,
    with_typing,
)
from web_page import (
    PASTE,
    PRINTED_ROW,
    ChromiumPage,
    fewest_moves,
    keys,
    litres_line,
    moved,
    page,
    said_in_order,
)

# Whether an element stands whole on the screen and is what the screen shows at its middle: not
# covered there by anything else.
SEEN = """
const inside = (box) => box.top >= -0.5 && box.bottom <= innerHeight + 0.5 &&
    box.left >= -0.5 && box.right <= innerWidth + 0.5;
const seen = (element) => {
    const box = element.getBoundingClientRect();
    const found = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return box.width > 0 && inside(box) && !!found && element.contains(found);
};
"""
AXE = NODE_MODULES / "axe-core" / "axe.min.js"
# Each element and each line of text that stands out of a view of the given width: an element by
# its tag and class, a line of text by its first words. (A phone's browser widens its view to
# take in what stands out, so the width is the phone's.)
OUTSIDE_THE_VIEW = """
const width = arguments[0];
const outside = (box) => box.width > 0 && (box.left < -0.5 || box.right > width + 0.5);
const found = [];
for (const element of document.querySelectorAll("body *")) {
    if (outside(element.getBoundingClientRect())) {
        found.push(element.tagName + "." + element.className);
    }
}
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
while (walker.nextNode()) {
    const node = walker.currentNode;
    // A script's text, and what is heard and not seen, which its box clips.
    if (node.parentElement.closest("script, .unseen")) {
        continue;
    }
    const range = document.createRange();
    range.selectNodeContents(node);
    if ([...range.getClientRects()].some(outside)) {
        found.push(node.data.trim().slice(0, 40));
    }
}
return found;
"""
# Each row of the first table as it stands: each cell's text, its left and right edges, and its
# font size.
TABLE_CELLS = """
return [...document.querySelector(".steps").rows].map((row) => [...row.cells].map((cell) => {
    const box = cell.getBoundingClientRect();
    return [cell.innerText.trim(), box.left, box.right, parseFloat(getComputedStyle(cell).fontSize)];
}));
"""
# The first table as a block of text: its width, the width it has, how many lines of the screen
# its rows' text stands on, and what a selection of it copies.
TABLE_TEXT = """
const table = document.querySelector(".steps");
const selection = getSelection();
selection.selectAllChildren(table);
const copied = selection.toString();
selection.removeAllRanges();
const tops = new Set();
for (const row of table.rows) {
    for (const box of row.getClientRects()) {
        if (box.width > 0) {
            tops.add(Math.round(box.top));
        }
    }
}
return {width: table.scrollWidth, shown: table.clientWidth, lines: tops.size, copied};
"""
# The first game's drawing: the smallest text in its picture as shown (its size in the SVG times
# the SVG's scale), and the height and the top of each of its stepping buttons.
DRAWING_LAYOUT = """
const figure = document.querySelector(".buckets");
const texts = [...figure.querySelectorAll("text")].filter((text) => text.getBBox().width > 0);
return {
    smallest: Math.min(...texts.map((text) =>
        parseFloat(getComputedStyle(text).fontSize) * text.getScreenCTM().a)),
    buttons: [...figure.querySelectorAll(".stepping button")].map((b) => b.getBoundingClientRect().height),
    button_tops: [...figure.querySelectorAll(".stepping button")].map((b) => b.getBoundingClientRect().top),
};
"""
# Whether the chosen row of the first table stands whole on the screen, its first and last cells
# under nothing else; whether the drawing's buckets stand on the screen; and which rows the Tab
# key reaches.
IN_VIEW = """
const section = document.querySelector("#games section");
const rows = [...section.querySelectorAll(".steps tr")].slice(1);
const chosen = rows.findIndex((row) => row.getAttribute("aria-current") === "step");
const row = rows[chosen];
const inside = (box) => box.top >= -0.5 && box.bottom <= innerHeight + 0.5 &&
    box.left >= -0.5 && box.right <= innerWidth + 0.5;
const seen = (cell) => {
    const box = cell.getClientRects()[0];
    const found = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return inside(box) && !!found && row.contains(found);
};
return {
    step: chosen + 1,
    row: [seen(row.cells[0]), seen(row.cells[row.cells.length - 1])],
    buckets: [...section.querySelectorAll(".buckets .outline")]
        .every((outline) => inside(outline.getBoundingClientRect())),
    reachable: rows.map((each, index) => each.tabIndex === 0 ? index + 1 : 0).filter((at) => at),
};
"""
# Whether the buckets of the first game's practice and the button that says arguments[0] stand
# on the screen, and the button under nothing else.
PRACTICE_IN_VIEW = """
const practice = document.querySelector(".practice");
const inside = (box) => box.top >= -0.5 && box.bottom <= innerHeight + 0.5 &&
    box.left >= -0.5 && box.right <= innerWidth + 0.5;
const outlines = [...practice.querySelectorAll(".outline")];
const button = [...practice.querySelectorAll("button")]
    .find((each) => each.textContent === arguments[0]);
const box = button.getBoundingClientRect();
const found = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
return [outlines.every((outline) => inside(outline.getBoundingClientRect())), inside(box),
    found === button];
"""
# What a person sees of the first game's practice: for the newest row of "Your steps", the words
# beside the buckets, the goal and each of the buttons, whether it stands whole on the screen and
# is what the screen shows at its middle (None for a goal not shown); the words' size; whether
# the buckets stand on the screen; and whether any row of the program's table is rendered.
PRACTICE_SEEN = (
    SEEN
    + """
const practice = document.querySelector(".practice");
const rows = practice.querySelector("table").rows;
const newest = rows[rows.length - 1];
const words = practice.querySelector(".feedback .words");
const goal = practice.querySelector(".feedback .goal");
return {
    row: seen(newest.cells[0]) && seen(newest.cells[newest.cells.length - 1]),
    words: seen(words),
    size: parseFloat(getComputedStyle(words).fontSize),
    goal: goal.hidden ? null : seen(goal),
    buttons: [...practice.querySelectorAll(".moves button")].every(seen),
    buckets: [...practice.querySelectorAll(".outline")]
        .every((outline) => inside(outline.getBoundingClientRect())),
    answer: [...document.querySelectorAll(".steps tr")]
        .some((row) => row.getClientRects().length > 0),
    flows: [...practice.querySelectorAll(".flow")]
        .filter((flow) => flow.getAttribute("display") !== "none")
        .map((flow) => flow.classList[1]),
};
"""
)
# The rows of the table "Fewest moves", each as its five values.
FEWEST_ROWS = """
const table = document.querySelector(".practice .fewest");
return [...table.rows].slice(1).map((row) => [...row.cells].map((cell) => cell.textContent));
"""
# Timers that run only when the test says: each callback of setInterval is kept in
# window.ticks, for the test to call, and clearInterval takes it away.
TIMERS_BY_HAND = """
window.ticks = [];
window.setInterval = (callback) => window.ticks.push(callback);
window.clearInterval = (id) => { window.ticks[id - 1] = () => {}; };
"""
# The middle of a row of the first table, brought to the middle of the screen as a person scrolls
# to it.
ROW_MIDDLE = """
const row = document.querySelectorAll(".steps tr")[arguments[0]];
row.scrollIntoView({block: "center"});
const box = row.cells[1].getBoundingClientRect();
return [box.left + box.width / 2, box.top + box.height / 2];
"""
# axe-core's WCAG 2.1 A and AA rules, run on the page: each violation with the markup it is in.
AXE_RUN = """
axe.run(document, {runOnly: {type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"]}})
    .then((results) => arguments[0](results.violations.map(
        (violation) => [violation.id, violation.nodes.map((node) => node.html)])));
"""


def axe_violations(page):
    page.run_script(AXE.read_text())
    return page.engine.driver.execute_async_script(AXE_RUN)


class InChromium(ChromiumPage):
    def test_a_repeat_of_an_enter_held_since_before_the_end_starts_nothing(self):
        # The page lost its keys while Enter was down, and has them back while it still repeats.
        self.answer(keys("3\n"))
        self.wait_for(self.settled, "Start again to be enabled")
        self.run_script(
            "window.repeats = 0; document.addEventListener('keydown',"
            " (event) => { if (event.key === 'Enter' && event.repeat) window.repeats += 1; })"
        )
        self.press_enter(repeat=True)
        self.assertEqual(self.run_script("return window.repeats"), 1, "the key never came")
        self.assertEqual(self.focused(), "again")
        self.assertEqual(
            self.conversations(), [with_typing(conversation(target=3), b"3\n").decode()]
        )

    def paste_from_the_clipboard(self, text):
        self.cdp(
            "Browser.grantPermissions",
            permissions=["clipboardReadWrite", "clipboardSanitizedWrite"],
        )
        self.engine.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(arguments[1])", text
        )
        self.engine.type([{"ctrl": "v"}])

    def test_a_real_paste_keeps_a_tab_and_hands_over_a_block_a_line_at_a_time(self):
        self.paste_from_the_clipboard("\t7")
        self.wait_for(
            lambda: self.run_script("return document.getElementById('answer').value") == "\t7",
            "the pasted tab in the field",
        )
        self.run_script("document.getElementById('answer').value = ''")
        self.paste_from_the_clipboard("15\n3\n")
        self.assert_conversation(with_typing(conversation(TOO_MUCH, target=3), b"15\n", b"3\n"))

    def test_light_and_dark_meet_wcag_2_1_a_and_aa_at_the_question_and_after_the_end(self):
        for scheme, width in (("light", 390), ("dark", 390), ("light", 1280), ("dark", 1280)):
            self.cdp(
                "Emulation.setEmulatedMedia",
                features=[{"name": "prefers-color-scheme", "value": scheme}],
            )
            moments = ("question", "table", "practice", "goal", "guessing", "end of the input")
            for moment in moments:
                with self.subTest(scheme=scheme, width=width, moment=moment):
                    self.emulate(width, 800)
                    self.load()
                    if moment in ("table", "practice", "goal", "guessing"):
                        self.answer(keys("15\n", "3\n"))
                        self.wait_until_ended()
                    if moment == "practice":
                        self.engine.click(".try")
                        self.press("FILL")
                        self.press("TRANSFER")
                    elif moment == "goal":
                        # The goal, with the fewest moves and the program's steps they leave out.
                        self.engine.click(".try")
                        for row in table_values(TABLE_LINES[2 : 1 + ROWS_FOR_TARGET[3]]):
                            self.press(row[1])
                        self.wait_for(lambda: self.practice()["goal"], "the goal")
                    elif moment == "guessing":
                        # A wrong guess, its field marked.
                        self.engine.click(".guess-toggle")
                        self.engine.type(["9", ENTER])
                        self.wait_for(lambda: self.run_script(GUESSING)["focused"] == 0, "wrong")
                    elif moment == "end of the input":
                        self.engine.type([END_OF_INPUT])
                        self.wait_until_ended()
                    self.assertEqual(axe_violations(self), [])
        self.cdp("Emulation.setEmulatedMedia", features=[])

    def test_prints_the_table_without_the_field_and_the_buttons(self):
        self.answer(keys("3\n"))
        self.wait_until_ended()
        pdf = base64.b64decode(self.cdp("Page.printToPDF")["data"])
        text = subprocess.run(
            ["pdftotext", "-layout", "-", "-"], input=pdf, capture_output=True, check=True
        ).stdout.decode()
        printed = [" ".join(line.split()) for line in text.splitlines()]
        for row in TABLE_LINES[: 1 + 9]:
            self.assertIn(" ".join(row.split()), printed)
        for word in ("Start again", "Save transcript", "Previous step"):
            self.assertNotIn(word, text)
        # After the table, a worksheet: every step's drawing, numbered, made before any print.
        rows = table_values(TABLE_LINES[1 : 1 + 9])
        for step in range(1, 10):
            self.assertIn(f"Step {step} of 9: {rows[step - 1][1]}", " ".join(printed))
        self.cdp("Emulation.setEmulatedMedia", media="print")
        try:
            worksheet = self.run_script(
                "const sheet = document.querySelector('.worksheet');"
                "const table = document.querySelector('.steps');"
                "return {shown: getComputedStyle(sheet).display,"
                " after: !!(table.compareDocumentPosition(sheet) & Node.DOCUMENT_POSITION_FOLLOWING),"
                " names: [...sheet.querySelectorAll('svg')].map((s) => s.getAttribute('aria-label')),"
                " mark: getComputedStyle(document.querySelector('[aria-current]')).backgroundColor}"
            )
        finally:
            self.cdp("Emulation.setEmulatedMedia", media="")
        self.assertNotEqual(worksheet["shown"], "none")
        self.assertTrue(worksheet["after"])
        self.assertEqual(len(worksheet["names"]), len(rows))
        for name, row in zip(worksheet["names"], rows):
            self.assertTrue(said_in_order(name, row, 9), name)
        self.assertEqual(worksheet["mark"], "rgba(0, 0, 0, 0)")
        shown = self.run_script(
            "return getComputedStyle(document.querySelector('.worksheet')).display"
        )
        self.assertEqual(shown, "none")
        # As the printer sees it, before the end too: no field, no button, black on white.
        self.load()
        self.cdp("Emulation.setEmulatedMedia", media="print")
        try:
            printed = self.run_script(
                "const style = (selector) => getComputedStyle(document.querySelector(selector));"
                "return [style('#answering').display, style('#again').display,"
                " style('#save').display, style('.conversation').color,"
                " getComputedStyle(document.body).backgroundColor]"
            )
        finally:
            self.cdp("Emulation.setEmulatedMedia", media="")
        self.assertEqual(printed, ["none", "none", "none", "rgb(0, 0, 0)", "rgb(255, 255, 255)"])

    def test_one_game_plays_at_a_time_and_a_game_not_shown_says_nothing(self):
        added = self.cdp("Page.addScriptToEvaluateOnNewDocument", source=TIMERS_BY_HAND)
        self.addCleanup(
            self.cdp, "Page.removeScriptToEvaluateOnNewDocument", identifier=added["identifier"]
        )
        self.load()
        self.answer(keys("3\n"))
        self.wait_until_ended()
        self.run_script("document.querySelector('.buckets button:nth-child(2)').click()")
        self.run_script(
            "window.ticks.forEach((tick) => tick()); window.ticks.forEach((tick) => tick())"
        )
        self.assertEqual(self.drawing(0)["marked"], [3])
        self.engine.click("#again")
        self.wait_for(self.asking, "the second game's question")
        said = self.drawing(0)["said"]
        self.run_script("window.ticks.forEach((tick) => tick())")
        self.assertEqual(self.drawing(0)["marked"], [3], "the first game plays on")
        self.assertEqual(self.drawing(0)["buttons"][1][0], "Play")
        self.assertEqual(
            self.run_script("return document.getElementById('step-said').textContent"), said
        )

    def test_enter_held_on_next_at_the_end_never_steps_back(self):
        self.answer(keys("3\n"))
        self.wait_until_ended()
        self.choose_row(8)
        self.wait_for(lambda: self.drawing()["marked"] == [8], "step 8")
        self.run_script("document.querySelector('.buckets button:nth-child(3)').focus()")
        for repeat in (False, True, True, True):
            self.press_enter(repeat=repeat)
        self.press_enter()
        state = self.drawing()
        self.assertEqual(state["marked"], [9])
        self.assertTrue(
            state["said"].startswith("This is the last step: Step 9 of 9"), state["said"]
        )
        self.assertEqual(self.run_script("return document.activeElement.textContent"), "Next step")

    def test_the_table_reaches_the_log_at_once_with_the_answer_that_brings_it(self):
        self.answer(keys("15\n"))
        self.wait_for_question(with_typing(conversation(TOO_MUCH), b"15\n").decode())
        self.run_script(
            "window.additions = 0; new MutationObserver((records) => {"
            " window.additions += records.length; }).observe("
            "document.querySelector('.conversation'),"
            " {childList: true, subtree: true, characterData: true})"
        )
        self.engine.type(keys("3\n"))
        self.wait_until_ended()
        self.assertEqual(self.run_script("return window.additions"), 1)

    def test_a_transfer_that_moves_nothing_is_drawn_without_a_pour_and_says_why(self):
        self.answer(keys("3\n"))
        self.wait_until_ended()
        # Step 4 pours A into B; step 5, with A empty, pours nothing.
        for step, flows, words in ((4, ["transfer"], None), (5, [], "nothing to pour: A is empty")):
            with self.subTest(step=step):
                self.choose_row(step)
                self.wait_for(lambda: self.drawing()["marked"] == [step], f"step {step}")
                state = self.drawing()
                self.assertEqual(state["flows"], flows)
                if words:
                    self.assertIn(words, state["name"])
                    self.assertIn(words[0].upper() + words[1:], state["caption"])
                else:
                    self.assertNotIn("nothing", state["name"])

    def test_the_table_and_the_drawing_show_each_step_as_the_program_tells_it(self):
        # The program's data changed on its way to the page: step 2's total told as "? + 9", and
        # step 4 as a TRANSFER that changes nothing. The page shows what it is told, and works
        # out no notation and no move's effect of its own.
        added = self.cdp(
            "Page.addScriptToEvaluateOnNewDocument",
            source="const parse = JSON.parse; JSON.parse = (text) => {"
            " const answer = parse(text);"
            " for (const step of (answer && answer.steps) || []) {"
            " if (step.step === 2) { step.cells.find((c) => c.name === 'total').value = '? + 9'; }"
            " if (step.step === 4) { step.effect = 'b-full'; } }"
            " return answer; };",
        )
        self.addCleanup(
            self.cdp, "Page.removeScriptToEvaluateOnNewDocument", identifier=added["identifier"]
        )
        self.load()
        self.answer(keys("3\n"))
        self.wait_until_ended()
        cells = self.run_script(
            "return [...document.querySelectorAll('.steps tr')[2].cells]"
            ".map((cell) => cell.childNodes[1].textContent)"
        )
        self.assertEqual(cells, ["2", "EMPTY", "?", "0", "? + 9"])
        self.choose_row(4)
        self.wait_for(lambda: self.drawing()["marked"] == [4], "step 4")
        state = self.drawing()
        self.assertEqual(state["flows"], [])
        self.assertIn("nothing to pour: B is full", state["name"])

    def test_each_game_prints_from_a_new_page_in_black_and_blue_on_white(self):
        self.cdp(
            "Emulation.setEmulatedMedia",
            features=[{"name": "prefers-color-scheme", "value": "dark"}],
        )
        self.addCleanup(self.cdp, "Emulation.setEmulatedMedia", features=[])
        self.load()
        self.answer(keys("3\n"))
        self.wait_until_ended()
        self.engine.click("#again")
        self.answer(keys("5\n"))
        self.wait_until_ended()
        pdf = base64.b64decode(self.cdp("Page.printToPDF")["data"])
        text = subprocess.run(
            ["pdftotext", "-layout", "-", "-"], input=pdf, capture_output=True, check=True
        ).stdout.decode()
        pages = [page.strip() for page in text.split("\f") if page.strip()]
        starts = [index for index, page in enumerate(pages) if page.startswith("Game 2")]
        self.assertEqual(len(starts), 1, "the second game starts a page of its own")
        self.assertNotIn("Game 2", "".join(pages[: starts[0]]))
        self.cdp(
            "Emulation.setEmulatedMedia",
            media="print",
            features=[{"name": "prefers-color-scheme", "value": "dark"}],
        )
        colours = self.run_script(
            "const style = (selector, name) => getComputedStyle(document.querySelector(selector))[name];"
            "return [style('.sheet .outline', 'stroke'), style('.sheet .marks', 'stroke'),"
            " style('.sheet .letter', 'fill'), style('.sheet .water', 'fill'),"
            " style('.sheet .caption', 'color'), getComputedStyle(document.body).backgroundColor]"
        )
        self.assertEqual(
            colours,
            ["rgb(0, 0, 0)"] * 3 + ["rgb(47, 109, 181)", "rgb(0, 0, 0)", "rgb(255, 255, 255)"],
        )

    def reduce_motion(self, reduce):
        value = "reduce" if reduce else "no-preference"
        self.cdp(
            "Emulation.setEmulatedMedia",
            features=[{"name": "prefers-reduced-motion", "value": value}],
        )
        self.addCleanup(self.cdp, "Emulation.setEmulatedMedia", features=[])

    def test_under_reduced_motion_the_water_jumps_to_its_level(self):
        # A level that moves shows as a running animation, and none moves under reduced motion.
        for reduce in (False, True):
            with self.subTest(reduce=reduce):
                self.reduce_motion(reduce)
                self.load()
                self.answer(keys("3\n"))
                self.wait_until_ended()
                self.choose_row(1)
                self.wait_for(lambda: self.drawing()["marked"] == [1], "step 1")
                moving = self.run_script("return document.getAnimations().length")
                self.assertEqual(moving > 0, not reduce)

    def water_in_each_bucket(self):
        """How much of each bucket, inside its outline, has the water's colour, as the screen
        shows it."""
        found = self.run_script(
            "const svg = document.querySelector('.buckets .picture');"
            "const box = (name) => { const b = svg.querySelector(`.${name} .outline`)"
            ".getBoundingClientRect(); return [b.left + 4, b.top + 4, b.right - 4, b.bottom - 4]; };"
            "return {a: box('a'), b: box('b'), water: getComputedStyle(svg.querySelector('.water')).fill}"
        )
        water = tuple(int(part) for part in found["water"][4:-1].split(","))
        shot = self.cdp("Page.captureScreenshot", format="png")
        image = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
        scale = image.width / self.run_script("return innerWidth")
        shares = {}
        for bucket in ("a", "b"):
            left, top, right, bottom = (round(edge * scale) for edge in found[bucket])
            pixels = list(image.crop((left, top, right, bottom)).getdata())
            close = sum(all(abs(p - w) <= 12 for p, w in zip(pixel, water)) for pixel in pixels)
            shares[bucket] = close / len(pixels)
        return shares

    def test_the_water_stands_in_the_bucket_that_holds_it(self):
        self.reduce_motion(True)
        self.load()
        self.answer(keys("3\n"))
        self.wait_until_ended()
        # A on the left, B on the right, to one scale: their heights as their capacities.
        a, b = self.run_script(
            "return ['a', 'b'].map((name) => document.querySelector("
            "`.buckets .${name} .outline`).getBoundingClientRect().toJSON())"
        )
        self.assertLess(a["right"], b["left"])
        self.assertAlmostEqual(
            a["height"] / b["height"], CAPACITIES["A"] / CAPACITIES["B"], places=2
        )
        # Step 3: A full, B empty; step 4: A empty, B holding 5 of its 7 litres.
        for step, (in_a, in_b) in ((3, (True, False)), (4, (False, True))):
            with self.subTest(step=step):
                self.choose_row(step)
                self.wait_for(lambda: self.drawing()["marked"] == [step], f"step {step}")
                shares = self.water_in_each_bucket()
                self.assertEqual((shares["a"] > 0.5, shares["b"] > 0.5), (in_a, in_b), shares)
                self.assertEqual((shares["a"] > 0.01, shares["b"] > 0.01), (in_a, in_b), shares)


# For the first game's stepping while a class guesses: the steps whose rows are rendered with
# their litres; the row to guess, rendered with its values seen on the screen, its litres not;
# the step marked, the words that answer a guess and whether they are seen where they stand, the
# toggle's state, and the fields: their labels, which are marked invalid, which has the focus, and
# whether all its text is selected.
GUESSING = (
    SEEN
    + """
const section = document.querySelector("#games section");
const rows = [...section.querySelectorAll(".steps tr")].slice(1);
const values = (row) => [...row.querySelectorAll(".value")];
const litresShown = (row) => values(row).slice(2)
    .every((value) => getComputedStyle(value).visibility === "visible");
const rendered = rows.filter((row) => row.getClientRects().length > 0);
const asked = rendered.filter((row) => !litresShown(row));
const words = section.querySelector(".guess-words");
const fields = [...section.querySelectorAll(".guessing input")];
const focused = document.activeElement;
return {
    rendered: rendered.length - asked.length,
    asked: asked.map((row) => values(row).map((value) => seen(value) ? value.textContent : null)),
    marked: rows.findIndex((row) => row.getAttribute("aria-current") === "step") + 1,
    words: words.textContent,
    seen: seen(words),
    pressed: section.querySelector(".guess-toggle").getAttribute("aria-pressed"),
    labels: [...section.querySelectorAll(".guessing label")].map((label) => label.textContent),
    invalid: fields.map((field) => field.getAttribute("aria-invalid")),
    marks: fields.map((field) => getComputedStyle(field).borderTopStyle),
    focused: fields.indexOf(focused),
    selected: fields.includes(focused) && focused.value !== "" &&
        focused.selectionStart === 0 && focused.selectionEnd === focused.value.length,
};
"""
)


class Guessing(ChromiumPage):
    """A class guesses each next step of a game's table before it is shown."""

    def toggle(self):
        self.run_script("document.querySelector('.guess-toggle').click()")

    def test_guesses_through_the_longest_table_a_wrong_one_every_third_step(self):
        self.answer(keys("0\n"))
        self.wait_until_ended()
        before = self.conversations()
        rows = table_values(TABLE_LINES[1:])
        self.toggle()
        self.wait_for(lambda: self.run_script(GUESSING)["marked"] == 1, "the first step")
        shown = self.run_script(GUESSING)
        self.assertEqual(shown["pressed"], "true")
        self.assertEqual(shown["labels"], ["Litres in A ", "Litres in B "])
        self.assertEqual(shown["rendered"], 1)
        wrong = 0
        for step in range(2, len(rows) + 1):
            a, b = rows[step - 1][2], rows[step - 1][3]
            # The row to guess, on the screen with its number and its move, and no litres.
            shown = self.run_script(GUESSING)
            self.assertEqual(shown["asked"], [rows[step - 1][:2] + [None] * 3], f"step {step}")
            self.assertEqual([shown["focused"], shown["invalid"]], [0, ["false", "false"]])
            if step % 3 == 0:
                wrong += 1
                # B wrong: said so, kindly, on the screen, and the row's litres still not shown;
                # its field marked, by its shape too, and focused with its text selected.
                self.engine.type([a, TAB, "9", ENTER])
                self.wait_for(
                    lambda: "B is not yet" in self.run_script(GUESSING)["words"], "the answer"
                )
                shown = self.run_script(GUESSING)
                self.assertTrue(shown["seen"], f"step {step}: the answer to a wrong guess")
                self.assertEqual([shown["rendered"], shown["marked"]], [step - 1, step - 1])
                self.assertEqual(shown["asked"], [rows[step - 1][:2] + [None] * 3])
                self.assertEqual(shown["invalid"], ["false", "true"])
                self.assertEqual(shown["marks"][1], "dashed")
                self.assertEqual([shown["focused"], shown["selected"]], [1, True])
                # Typing replaces the wrong guess.
                self.engine.type([b, ENTER])
            else:
                self.engine.type([a, TAB, b, ENTER])
            self.wait_for(lambda: self.run_script(GUESSING)["marked"] == step, f"step {step}")
            shown = self.run_script(GUESSING)
            self.assertEqual(shown["rendered"], step)
            self.assertTrue(shown["words"].startswith(f"Right! Step {step} of "), shown["words"])
            self.assertTrue(shown["seen"], f"step {step}: the praise")
            self.assertEqual(self.drawing()["marked"], [step])
        guessed = len(rows) - 1
        self.assertTrue(
            shown["words"].endswith(f"{guessed - wrong} of {guessed} right first time."),
            shown["words"],
        )
        # Ended, the table's text returns as it was, every row rendered.
        self.toggle()
        self.wait_for(lambda: self.run_script(GUESSING)["pressed"] == "false", "the end")
        self.assertEqual(self.run_script(GUESSING)["rendered"], len(rows))
        self.assertEqual(self.conversations(), before)

    def test_show_me_shows_the_next_row_without_a_guess_and_next_waits(self):
        self.answer(keys("3\n"))
        self.wait_until_ended()
        self.toggle()
        self.wait_for(lambda: self.run_script(GUESSING)["marked"] == 1, "the first step")
        self.run_script("document.querySelector('.buckets button:nth-child(3)').click()")
        self.assertEqual(self.run_script(GUESSING)["rendered"], 1)
        self.run_script(
            "[...document.querySelectorAll('.guessing button')]"
            ".find((b) => b.textContent === 'Show me').click()"
        )
        self.wait_for(lambda: self.run_script(GUESSING)["marked"] == 2, "the second step")
        shown = self.run_script(GUESSING)
        self.assertTrue(shown["words"].startswith("Here it is: Step 2 of 9"))
        self.assertEqual(shown["asked"], [["3", "FILL", None, None, None]])


# The width of an A4 page between margins of 12 mm, in CSS pixels, as the page prints.
A4_CONTENT_WIDTH = round((210 - 2 * 12) / 25.4 * 96)
MM = 96 / 25.4  # CSS pixels to a millimetre
# What the sheets of the totals ticked measure in print, at an A4 page's width: for each total,
# every drawing's height and the height of B's outline, in millimetres, the caption of each and
# its height; the right edge of every table; and the font size of the answers' cells, in points.
PRINTED_SIZES = """
const mm = arguments[0];
const pt = mm * 25.4 / 72;
return {
    sheets: [...document.querySelectorAll("#sheets .sheet-page")].map((sheet) => ({
        total: sheet.querySelector("h2").textContent,
        drawings: [...sheet.querySelectorAll(".sheet-bucket")].map((figure) => ({
            height: figure.querySelector("svg").getBoundingClientRect().height / mm,
            b: figure.querySelector(".bucket.b .outline").getBoundingClientRect().height / mm,
            caption: figure.querySelector(".caption").textContent,
            captionHeight: figure.querySelector(".caption").getBoundingClientRect().height,
            top: figure.querySelector("svg").getBoundingClientRect().top,
        })),
    })),
    tablesRight: [...document.querySelectorAll("#sheets table")].map(
        (table) => table.getBoundingClientRect().right),
    answers: [...document.querySelectorAll(".sheet-answers td, .sheet-answers th")].map(
        (cell) => parseFloat(getComputedStyle(cell).fontSize) / pt),
    width: document.documentElement.clientWidth,
};
"""


def water_on(pdf, pages):
    """The pages, of those numbered `pages` from 1, of `pdf` on which the water's blue is drawn,
    as rendered at 50 dots an inch."""
    blue = (0x2F, 0x6D, 0xB5)
    found = []
    with tempfile.TemporaryDirectory() as folder:
        for number in pages:
            rendered = Path(folder) / f"{number}.png"
            subprocess.run(
                ["pdftoppm", "-png", "-singlefile", "-r", "50", "-f", str(number)]
                + ["-l", str(number), "-", str(rendered.with_suffix(""))],
                input=pdf,
                check=True,
            )
            with Image.open(rendered) as image:
                colours = image.convert("RGB").getcolors(1 << 20)
            if any(max(abs(x - y) for x, y in zip(colour, blue)) < 24 for _, colour in colours):
                found.append(number)
    return found


def sheets_of(pages):
    """The printed pages of the worksheets, by total: a sheet's pages are the page that heads it
    "Get N litres" and those after it up to the next sheet or the answers."""
    sheets = {}
    for page in pages:
        if "Answers" in page:
            break
        heading = re.findall(r"Get (\d+) litres?", page)
        if heading:
            sheets[int(heading[0])] = []
        sheets[int(heading[0]) if heading else list(sheets)[-1]].append(page)
    return sheets


class Worksheets(ChromiumPage):
    """The worksheets for the totals a teacher ticks, printed to A4 PDF and read back page by page."""

    def all_ticked(self):
        self.answer(keys("3\n"))
        self.wait_until_ended()
        self.open_worksheets()
        self.tick("All")

    def test_each_box_says_how_many_steps_its_sheet_has(self):
        self.answer(keys("3\n"))
        self.wait_until_ended()
        self.open_worksheets()
        labels = self.run_script(
            "return [...document.querySelectorAll('#worksheets label')]"
            ".map((l) => l.textContent.trim())"
        )
        expected = [
            f"{t} litre{'s' if t != 1 else ''} ({ROWS_FOR_TARGET[t]} steps)" for t in TARGETS
        ]
        self.assertEqual(labels, expected + ["All"])

    def test_every_total_gets_its_sheet_within_its_pages_and_its_answers(self):
        self.all_ticked()
        pages = self.printed_pages()
        operations = "|".join(["Initial", "FILL", "EMPTY", "TRANSFER"])
        titles = "Step Operation Litres in A Litres in B Total Litres"
        rules = f"Bucket A holds {CAPACITIES['A']} litres and bucket B holds {CAPACITIES['B']}."
        sheets = sheets_of(pages)
        self.assertEqual(sorted(sheets), list(TARGETS))
        for words in ["Worksheets for a class", "Print worksheets", "All"]:
            self.assertNotIn(words, " ".join(pages))
        for total, its_pages in sheets.items():
            words = [" ".join(page.split()) for page in its_pages]
            # The name line and the rules once, on the sheet's first page, and the rules say what
            # to write for litres not known yet.
            self.assertEqual(" ".join(words).count("Name: "), 1, f"the sheet of {total}")
            self.assertEqual(" ".join(words).count(rules), 1, f"the sheet of {total}")
            self.assertIn("write ?. The total is then ? too", words[0])
            self.assertIn("write ? + 0", words[0])
            # Within two pages up to 20 steps, three for a longer one.
            self.assertLessEqual(len(its_pages), 2 if ROWS_FOR_TARGET[total] <= 20 else 3, total)
            # Where the table runs on, the page says again which column is which.
            for page in its_pages[1:]:
                lines = [" ".join(line.split()) for line in page.splitlines()]
                rows = [at for at, line in enumerate(lines) if re.fullmatch(r"\d+ [A-Z]+", line)]
                if rows:
                    self.assertIn(titles, lines[: rows[0]], f"the sheet of {total}")
            # The rows give their number and operation, and no litres.
            rows = [
                line.split()
                for page in its_pages
                for line in page.splitlines()
                if re.search(rf"^\s*\d+\s+({operations})\b", line)
            ]
            expected = table_values(TABLE_LINES[1 : 1 + ROWS_FOR_TARGET[total]])
            self.assertEqual(rows, [row[:2] for row in expected], f"the sheet of {total}")
        # The answers, from a page of their own: each total's table as the program prints it,
        # then a fewest way to it, each step made by the puzzle's rules.
        answers_from = next(at for at, page in enumerate(pages) if "Answers" in page)
        self.assertTrue(pages[answers_from].lstrip().startswith("Answers"))
        answers = "\n".join(self.printed_pages("-raw")[answers_from:])
        parts = re.split(r"Get (\d+) litres?\n", answers)[1:]
        self.assertEqual([int(total) for total in parts[::2]], list(TARGETS))
        for total, part in zip(parts[::2], parts[1::2]):
            total = int(total)
            table, fewest = part.split("Fewest moves: ")
            rows = [list(row) for row in PRINTED_ROW.findall(table)]
            self.assertEqual(rows, table_values(TABLE_LINES[1 : 1 + ROWS_FOR_TARGET[total]]))
            count = int(fewest.split()[0])
            self.assertEqual(count, fewest_moves(total))
            way = PRINTED_ROW.findall(fewest)
            self.assertEqual([int(row[0]) for row in way], list(range(1, count + 2)))
            buckets = (None, None)
            for step, operation, a, b, _ in way[1:]:
                buckets = moved(operation, buckets)
                shown = tuple(None if litres == "?" else int(litres) for litres in (a, b))
                self.assertEqual(shown, buckets, f"step {step} of the fewest moves to {total}")
            self.assertEqual(sum(buckets), total)

    def test_printed_the_buckets_are_large_to_shade_and_every_table_within_the_margins(self):
        self.all_ticked()
        self.cdp("Emulation.setEmulatedMedia", media="print")
        self.addCleanup(self.cdp, "Emulation.setEmulatedMedia", media="")
        self.cdp("Emulation.setScrollbarsHidden", hidden=True)
        self.addCleanup(self.cdp, "Emulation.setScrollbarsHidden", hidden=False)
        self.emulate(A4_CONTENT_WIDTH, 1000)
        sizes = self.run_script(PRINTED_SIZES, MM)
        self.assertEqual(sizes["width"], A4_CONTENT_WIDTH)
        # Every table's borders inside the page's margins, where a printed page cuts them off.
        self.assertLessEqual(max(sizes["tablesRight"]), A4_CONTENT_WIDTH)
        longest = max(TARGETS, key=ROWS_FOR_TARGET.get)
        shortest = min(TARGETS, key=ROWS_FOR_TARGET.get)
        for total in (shortest, 3, longest):
            with self.subTest(total=total):
                sheet = sizes["sheets"][total]
                self.assertEqual(sheet["total"], f"Get {total} litres")
                drawings = sheet["drawings"]
                self.assertEqual(len(drawings), ROWS_FOR_TARGET[total])
                for step, drawing in enumerate(drawings, 1):
                    # At least 25 mm tall, B about 3 mm a litre, titled with its step on one line.
                    self.assertGreaterEqual(drawing["height"], 25, step)
                    self.assertGreaterEqual(drawing["b"] / CAPACITIES["B"], 2.8, step)
                    self.assertTrue(drawing["caption"].startswith(f"Step {step}: "))
                # Every caption the same height, and the drawings of a row of the grid in line.
                self.assertEqual(
                    {d["captionHeight"] for d in drawings}, {drawings[0]["captionHeight"]}
                )
                tops = sorted({round(d["top"], 1) for d in drawings})
                self.assertLessEqual(len(tops), -(-len(drawings) // 2))
        # The answers read at a glance: no smaller than 9 pt.
        self.assertGreaterEqual(min(sizes["answers"]), 9)
        # A cell to write in, as printed: at least 10 mm high; black and grey on white, in a
        # dark scheme too.
        self.cdp(
            "Emulation.setEmulatedMedia",
            media="print",
            features=[{"name": "prefers-color-scheme", "value": "dark"}],
        )
        printed = self.run_script(
            "const cell = document.querySelector('#sheets tbody td');"
            "const sheets = getComputedStyle(document.getElementById('sheets'));"
            "const outline = getComputedStyle(document.querySelector('#sheets .outline'));"
            "return [cell.getBoundingClientRect().height, sheets.color, sheets.backgroundColor,"
            " outline.stroke]"
        )
        self.assertGreaterEqual(printed[0], 10 * MM - 0.5)
        self.assertEqual(printed[1:], ["rgb(0, 0, 0)", "rgb(255, 255, 255)", "rgb(85, 85, 85)"])

    def test_the_games_print_as_before_when_no_total_is_ticked(self):
        self.answer(keys("3\n"))
        self.wait_until_ended()
        self.open_worksheets()
        self.tick("3 litres")
        self.assertNotIn("Enter the amout", " ".join(self.printed_pages()))
        self.tick("3 litres")
        printed = " ".join(self.printed_pages())
        self.assertIn("Enter the amout", printed)
        self.assertNotIn("Get 3 litres", printed)


class YourTurn(ChromiumPage):
    """The student's own moves, against the program's table, and the worksheet with blanks."""

    def test_every_total_played_by_the_tables_moves_gives_the_tables_rows(self):
        for target in TARGETS:
            with self.subTest(target=target):
                self.load()
                self.answer(keys(f"{target}\n"))
                self.wait_until_ended()
                rows = table_values(TABLE_LINES[1 : 1 + ROWS_FOR_TARGET[target]])
                self.assert_practised_as_the_table(rows, target)

    def test_a_transfer_needs_what_it_pours_known_and_undo_and_start_over_go_back(self):
        self.answer(keys("3\n"))
        self.wait_until_ended()
        self.engine.click(".try")
        self.wait_for(self.practice, "the practice")
        start = self.practice()
        self.press("TRANSFER")
        refused = self.practice()
        self.assertEqual(refused["rows"], start["rows"])
        self.assertEqual(refused["words"], "TRANSFER: A is not known yet: fill it first.")
        self.assertEqual(refused["said"], "TRANSFER: A is not known yet: fill it first. Moves: 0.")
        self.press("FILL")
        self.press("TRANSFER")
        self.assertEqual(self.practice()["words"], "TRANSFER: B is not known yet: empty it first.")
        self.press("EMPTY")
        after_two = self.practice()
        self.press("TRANSFER")
        self.assertEqual(len(self.practice()["rows"]), 4)
        self.press("Undo")
        undone = self.practice()
        self.assertEqual(undone["rows"], after_two["rows"])
        self.assertEqual(undone["name"], after_two["name"])
        self.assertTrue(undone["name"].startswith("Step 3, EMPTY: A 5 of "), undone["name"])
        self.assertEqual(undone["words"], "Back to Step 3.")
        self.press("Start over")
        self.assertEqual(self.practice()["rows"], start["rows"])
        self.assertEqual(self.practice()["name"], start["name"])
        self.assertTrue(start["name"].startswith("Step 1, Initial: A not known, B not known"))
        # A new game keeps it, as it was.
        kept = self.practice()
        self.engine.click("#again")
        self.wait_for(self.asking, "the next question")
        self.assertEqual(self.practice(), dict(kept, said=""))

    def test_the_moves_and_the_buckets_stay_in_view_together_on_a_phone(self):
        # The longest table's moves, and the buckets and the button pressed on the screen after
        # each.
        rows = table_values(TABLE_LINES[1:])
        for width, height in ((320, 640), (390, 844), (844, 390)):
            with self.subTest(width=width, height=height):
                self.emulate(width, height)
                self.load()
                self.answer(keys("0\n"))
                self.wait_until_ended()
                self.engine.click(".try")
                self.wait_for(self.practice, "the practice")
                self.assertEqual(self.run_script(OUTSIDE_THE_VIEW, width), [])
                for step in range(2, len(rows) + 1):
                    self.press(rows[step - 1][1])
                    shown = self.run_script(PRACTICE_IN_VIEW, rows[step - 1][1])
                    self.assertEqual(shown, [True, True, True], f"move {step - 1}")

    def test_prints_a_worksheet_with_blanks_that_keeps_the_answer_and_then_the_answers(self):
        self.answer(keys("3\n"))
        self.wait_until_ended()
        self.assertFalse(self.run_script("return document.getElementById('blanks').checked"))
        rows = table_values(TABLE_LINES[1 : 1 + ROWS_FOR_TARGET[3]])
        # As before: the program's table, and no sheet.
        printed = " ".join(self.printed_pages())
        self.assertNotIn("Answers", printed)
        self.assertNotIn("Name: ", printed)
        self.engine.click("#blanks")
        pdf = self.engine.pdf()
        pages = self.printed_pages()
        # Either way, nothing that is there to be pressed or opened on the screen.
        for words in ["Worksheets for a class", "Print with blanks", "Start again", "Save"]:
            self.assertNotIn(words, printed + " ".join(pages))
        answers_from = next(at for at, page in enumerate(pages) if "Answers" in page)
        blanks, answers = "\n".join(pages[:answers_from]), "\n".join(pages[answers_from:])
        words = " ".join(blanks.split())
        self.assertEqual(words.count("Name: "), 1)
        lines = [" ".join(line.split()) for line in blanks.splitlines()]
        for step, operation, *_ in rows:
            # The row of each step, its number and operation and nothing more.
            self.assertIn(f"{step} {operation}", lines)
        self.assertNotRegex(
            "\n".join(line for line in lines if re.match(r"\d+ [A-Z]", line)), r"[A-Z] .*\d"
        )
        # Beside the rules, which name what the moves do, no word of what a step did or held,
        # and no water in the buckets.
        told = words[: words.index("Bucket A holds")] + words[words.index("write ? + 0.") :]
        self.assertNotRegex(told, r"(?i)nothing|already|is empty|is full|filled|poured|\d of \d")
        self.assertEqual(water_on(pdf, pages=range(1, answers_from + 1)), [])
        answered = [" ".join(line.split()) for line in answers.splitlines()]
        for row in TABLE_LINES[: 1 + len(rows)]:
            self.assertIn(" ".join(row.split()), answered)
        self.assertIn("Step 4 of 9: TRANSFER", answers)


# What the first game shows of its activity, whichever is under way: the student's turn, the
# class's guessing or the program's steps; which of its controls are not where a person sees them
# (out of the screen, or covered at their middle by something else); the drawings rendered, those
# on the screen, and whether any two overlap; the goal's words beside the turn, where seen; the
# program's rows and the fewest moves' rows rendered; and the font sizes, in pixels, of the rows,
# the caption of the drawing, the words beside it and the buttons of the activity.
STAGE = (
    SEEN
    + """
const game = document.querySelector("#games .game");
const rendered = (element) => !!element && element.getClientRects().length > 0;
const overlap = (a, b) =>
    a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const practice = game.querySelector(".practice");
const form = game.querySelector(".guessing");
const activity = rendered(practice) ? "try" : rendered(form) ? "guess" : "watch";
const stage = activity === "try" ? practice : activity === "guess" ? form : game;
const controls = [...stage.querySelectorAll(
    activity === "try" ? ".moves button" : activity === "guess" ? "input, button" : ".stepping button")];
const drawings = [...document.querySelectorAll(".drawing")].filter(rendered)
    .map((figure) => figure.getBoundingClientRect());
const screen = {left: 0, top: 0, right: innerWidth, bottom: innerHeight};
const size = (selector) => {
    const found = [...game.querySelectorAll(selector)].filter(rendered);
    return found.length ? Math.min(...found.map((element) =>
        parseFloat(getComputedStyle(element).fontSize))) : null;
};
const aim = practice && practice.querySelector(".aim");
const goal = practice && practice.querySelector(".goal");
return {
    activity,
    covered: controls.filter((control) => !seen(control))
        .map((control) => control.textContent || control.id),
    drawings: drawings.length,
    onScreen: drawings.filter((box) => overlap(box, screen)).length,
    overlapping: drawings.some((box, at) => drawings.slice(at + 1).some((other) => overlap(box, other))),
    aim: activity === "try" && seen(aim) ? aim.textContent : null,
    goal: activity === "try" && rendered(goal) && seen(goal) ? goal.textContent : null,
    programRows: [...game.querySelectorAll(".steps tr")].filter(rendered).length,
    fewestRows: practice ? [...practice.querySelectorAll(".fewest tr")].filter(rendered).length : 0,
    sizes: [size(".steps td, .yours td"), size(".drawing .caption, .feedback"),
        size(".feedback .words, .guess-words"), size(".moves button, .stepping button, .guessing button")],
};
"""
)
# The middle of the first element that matches arguments[0] whose words are arguments[1], brought
# into the screen as a person scrolls to it where arguments[2] says so.
MIDDLE_OF = """
const found = [...document.querySelectorAll(arguments[0])]
    .find((element) => element.textContent === arguments[1] && element.getClientRects().length);
if (!found) {
    return null;
}
if (arguments[2]) {
    found.scrollIntoView({block: "nearest"});
}
const box = found.getBoundingClientRect();
return [box.left + box.width / 2, box.top + box.height / 2];
"""
# The rows of the first game's table, each as its five values, and those crossed out as steps that
# the fewest way does without.
PROGRAM_ROWS = """
return [...document.querySelectorAll("#games .game .steps tr")].slice(1).map((row) =>
    [[...row.querySelectorAll(".value")].map((value) => value.textContent),
     row.classList.contains("left-out")]);
"""


def shortest_ways(target, length):
    """Every way of `length` moves to `target` litres from buckets not known, as the names of its
    moves, by the test's own rules: each move to buckets that no fewer moves reach."""
    first = {(None, None): 0}
    layer = [(None, None)]
    for moves in range(1, length + 1):
        layer = [moved(name, held) for held in layer for name in ("FILL", "EMPTY", "TRANSFER")]
        layer = [held for held in layer if held and held not in first]
        for held in layer:
            first.setdefault(held, moves)
    ways = [((None, None), [])]
    for moves in range(1, length + 1):
        ways = [
            (moved(name, held), names + [name])
            for held, names in ways
            for name in ("FILL", "EMPTY", "TRANSFER")
            if moved(name, held) and first.get(moved(name, held)) == moves
        ]
    return [names for held, names in ways if None not in held and sum(held) == target]


def shared_start(names, rows):
    """How many of its first moves the way of `names` shares with the table of `rows`."""
    shared = 0
    while shared < len(names) and shared + 1 < len(rows) and names[shared] == rows[shared + 1][1]:
        shared += 1
    return shared


class ALessonForAClass(ChromiumPage):
    """The lesson at the front of a class, on a projector and on the pupils' phones: one activity
    on the screen at a time, its controls where a person sees them, the goal in sight, a fewest
    way that teaches, and every change made by a real click or tap and the keys."""

    SIZES = ((1920, 1080), (1280, 800), (390, 844), (320, 640))
    TOTAL = 4

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.engine.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def press_where_seen(self, selector, words, scroll=False):
        """Presses the element of `selector` and `words` at its middle, as a person does: a tap on
        a phone's screen, a click on a wider one; scrolled to first where `scroll` says so."""
        middle = self.run_script(MIDDLE_OF, selector, words, scroll)
        self.assertIsNotNone(middle, f"{words!r} is not on the page")
        x, y = middle
        if self.width < 800:
            self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
            self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
            return
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def assert_stage(self, activity, where):
        """The activity under way is `activity`, its controls seen, its drawing the only one;
        gives what the page shows of it."""
        stage = self.run_script(STAGE)
        self.assertEqual(stage["activity"], activity, where)
        self.assertEqual(stage["covered"], [], f"{where}: controls not seen")
        self.assertEqual([stage["drawings"], stage["onScreen"]], [1, 1], f"{where}: drawings")
        self.assertFalse(stage["overlapping"], where)
        return stage

    def test_one_activity_at_a_time_its_controls_seen_at_every_size(self):
        rows = table_values(TABLE_LINES[1 : 1 + ROWS_FOR_TARGET[self.TOTAL]])
        first = next(at for at, row in enumerate(rows) if row[4] == str(self.TOTAL))
        for width, height in self.SIZES:
            with self.subTest(width=width, height=height):
                self.width = width
                self.emulate(width, height)
                self.engine.open("about:blank")
                self.engine.open(f"{page().as_uri()}#total={self.TOTAL}&try")
                self.wait_for(self.practice, "the turn, opened by the link")
                stage = self.assert_stage("try", "opened")
                # The note of the end waits while the table is folded away.
                self.assertEqual(self.note(), "")
                # Every press of the turn, the program's own moves up to the goal: the goal in
                # sight throughout, beside the words and the buttons.
                for step in range(2, first + 2):
                    where = f"move {step - 1}"
                    self.press_where_seen(".practice .moves button", rows[step - 1][1])
                    self.wait_for(lambda: len(self.practice()["rows"]) == step, where)
                    stage = self.assert_stage("try", where)
                    self.assertEqual(stage["aim"], f"Goal: {self.TOTAL} litres", where)
                # At the goal the turn stays the activity, its words like with like; the
                # program's steps open without a drawing of their own.
                goal = stage["goal"]
                self.assertEqual(
                    goal.split(" Can you")[0],
                    f"You have {self.TOTAL} litres in {first} moves. The program's table has them"
                    f" after {first} moves, at Step {first + 1}, then makes"
                    f" {len(rows) - 1 - first} move more. The fewest moves that get there:"
                    f" {fewest_moves(self.TOTAL)}.",
                )
                self.assertEqual(stage["programRows"], len(rows) + 1)
                if width == 1920:
                    self.assertGreaterEqual(min(stage["sizes"]), 20, stage["sizes"])
                # Guessing asked for during the turn puts the turn away: the row to guess shows
                # its number and its move; a wrong guess is marked, focused and selected.
                self.press_where_seen(".guess-toggle", "Guess the next step", scroll=True)
                self.wait_for(lambda: self.run_script(GUESSING)["marked"] == 1, "guessing")
                self.assert_stage("guess", "guessing")
                shown = self.run_script(GUESSING)
                self.assertEqual(shown["asked"], [rows[1][:2] + [None] * 3])
                self.engine.type(["9", TAB, "9", ENTER])
                self.wait_for(lambda: self.run_script(GUESSING)["invalid"][0] == "true", "wrong")
                shown = self.run_script(GUESSING)
                self.assertEqual([shown["focused"], shown["selected"]], [0, True])
                self.assert_stage("guess", "a wrong guess")
                self.assertEqual(self.note(), "")
                if width == 1920:
                    self.assertGreaterEqual(min(self.run_script(STAGE)["sizes"]), 20)
                # Back to the turn as it was; Start over puts the answers away again.
                self.press_where_seen(".try", "Back to your turn", scroll=True)
                self.wait_for(lambda: self.run_script(STAGE)["activity"] == "try", "the turn")
                self.assert_stage("try", "back to the turn")
                self.press_where_seen(".practice .moves button", "Start over")
                self.wait_for(lambda: len(self.practice()["rows"]) == 1, "started over")
                stage = self.assert_stage("try", "started over")
                self.assertEqual([stage["programRows"], stage["fewestRows"]], [0, 0])
                # A game watched to its last step: its buttons seen, and the buttons that open
                # another activity seen where a person scrolls to them.
                self.engine.open("about:blank")
                self.engine.open(f"{page().as_uri()}#total={self.TOTAL}")
                self.wait_until_ended()
                self.assert_stage("watch", "the last step")
                # The box to print with blanks goes to a new line with its words, whole.
                lines = self.run_script(
                    "const range = document.createRange();"
                    "range.selectNodeContents(document.querySelector('label.blanks').lastChild);"
                    "return new Set([...range.getClientRects()].map((box) => box.bottom)).size"
                )
                self.assertEqual(lines, 1)
                for label in ("Guess the next step", "Try it yourself"):
                    self.press_where_seen(".game > button", label, scroll=True)
                    if label == "Guess the next step":
                        self.wait_for(lambda: self.run_script(STAGE)["activity"] == "guess", label)
                        self.press_where_seen(".guess-toggle", label, scroll=True)
                        self.wait_for(lambda: self.run_script(STAGE)["activity"] == "watch", label)
                self.wait_for(lambda: self.run_script(STAGE)["activity"] == "try", "try it")
                self.assert_stage("try", "tried from the last step")

    def test_the_fewest_way_keeps_to_the_table_as_long_as_any_and_crosses_out_what_it_leaves(self):
        for total in TARGETS:
            with self.subTest(total=total):
                self.engine.open("about:blank")
                self.engine.open(f"{page().as_uri()}#total={total}&try")
                self.wait_for(self.practice, "the turn")
                self.press_where_seen(".show-fewest", "Show the fewest moves", scroll=True)
                self.wait_for(lambda: self.run_script(FEWEST_ROWS), "the fewest moves")
                # No step of them chosen yet: none marked, the headings neither.
                marked = "return document.querySelectorAll('.fewest tr[aria-current]').length"
                self.assertEqual(self.run_script(marked), 0)
                rows = table_values(TABLE_LINES[1 : 1 + ROWS_FOR_TARGET[total]])
                way = [values[1] for values in self.run_script(FEWEST_ROWS)[1:]]
                longest = max(shared_start(names, rows) for names in shortest_ways(total, len(way)))
                self.assertEqual(shared_start(way, rows), longest)
                # Crossed out in the program's table: its moves that change nothing and those
                # after it first holds the total, where the way makes all the others.
                wasted, reached = [], False
                for at in range(1, len(rows)):
                    if reached or rows[at][2:4] == rows[at - 1][2:4]:
                        wasted.append(at + 1)
                    reached = reached or rows[at][4] == str(total)
                crossed = [
                    at for at, (_, out) in enumerate(self.run_script(PROGRAM_ROWS), 1) if out
                ]
                if len(rows) - 1 - len(wasted) == len(way):
                    self.assertEqual(crossed, wasted)
                else:
                    self.assertTrue(set(wasted) <= set(crossed), crossed)
                # Each said why, in a line of its own or with the steps next to it.
                said = []
                for line in self.run_script(
                    "return [...document.querySelectorAll('.left-out-words li')]"
                    ".map((item) => item.textContent)"
                ):
                    one = re.match(r"Step (\d+): [A-Z]+\. \S", line)
                    more = re.match(r"Steps (\d+) (to|and) (\d+): \S", line)
                    self.assertTrue(one or more, line)
                    said += [int(one[1])] if one else list(range(int(more[1]), int(more[3]) + 1))
                self.assertEqual(said, crossed)

    def focused(self):
        """The element with the focus: its tag, and its id, the step of a row or a button's
        words."""
        return self.run_script(
            "const focused = document.activeElement;"
            "return [focused.tagName, focused.id || (focused.cells ? focused.cells[0]"
            ".querySelector('.value').textContent : focused.tagName === 'BUTTON' ?"
            " focused.textContent : '')]"
        )

    def test_the_focus_goes_where_each_activity_opens(self):
        for width, height in ((1280, 800), (390, 844)):
            with self.subTest(width=width):
                self.width = width
                self.emulate(width, height)
                self.engine.open("about:blank")
                self.engine.open(f"{page().as_uri()}#total={self.TOTAL}")
                self.wait_until_ended()
                self.press_where_seen(".game > button", "Try it yourself", scroll=True)
                self.wait_for(lambda: self.focused() == ["BUTTON", "FILL"], "the first move")
                # The program's steps, asked for while the turn is on: the chosen row.
                self.press_where_seen(".show-answer", "Show the program's steps", scroll=True)
                last = str(ROWS_FOR_TARGET[self.TOTAL])
                self.wait_for(lambda: self.focused() == ["TR", last], "the chosen row")
                self.press_where_seen(".guess-toggle", "Guess the next step", scroll=True)
                self.wait_for(lambda: self.focused()[1] == "guess-a-1", "the field of A")
                self.press_where_seen(".try", "Back to your turn", scroll=True)
                self.wait_for(lambda: self.focused() == ["BUTTON", "FILL"], "the first move")

    def test_the_arrows_home_and_end_move_through_the_table_both_ways(self):
        self.engine.open("about:blank")
        self.engine.open(f"{page().as_uri()}#total={self.TOTAL}")
        self.wait_until_ended()
        count = ROWS_FOR_TARGET[self.TOTAL]
        self.run_script("document.querySelector('.steps tr[tabindex=\"0\"]').focus()")
        keys = {"Home": 36, "End": 35, "ArrowUp": 38, "ArrowDown": 40}
        for key, step in (
            ("ArrowDown", count),  # at the last, Down stays
            ("Home", 1),
            ("ArrowUp", 1),  # at the first, Up stays
            ("ArrowDown", 2),
            ("ArrowDown", 3),
            ("ArrowUp", 2),
            ("End", count),
            ("ArrowUp", count - 1),
        ):
            self.press_key(key, keys[key])
            self.wait_for(lambda: self.drawing()["marked"] == [step], f"{key} to step {step}")
            self.assertEqual(self.focused(), ["TR", str(step)], key)
            rows = table_values(TABLE_LINES[1 : 1 + count])
            self.assertEqual(self.drawing()["litres"], litres_line(rows[step - 1]), key)

    def test_a_link_to_a_total_refused_is_answered_as_typed_with_or_without_the_turn(self):
        for fragment, refusal in (("12", TOO_MUCH), ("abc", NOT_A_NUMBER), ("-1", NEGATIVE)):
            for turn in ("", "&try"):
                with self.subTest(fragment=fragment, turn=turn):
                    self.engine.open("about:blank")
                    self.engine.open(f"{page().as_uri()}#total={fragment}{turn}")
                    self.wait_for_question(
                        with_typing(conversation(refusal), f"{fragment}\n".encode()).decode()
                    )
                    self.assertIsNone(self.practice())
                    # The next answer gives the table, and no turn that was not asked with it.
                    self.engine.type(keys("4\n"))
                    self.wait_until_ended()
                    self.assertIsNone(self.practice())
                    self.assertEqual(self.run_script("return location.hash"), "#total=4")
                    self.assertEqual(self.engine.problems()[0], [])

    width = 1280


class AHugePaste(ChromiumPage):
    """With a browser of its own, which the test ends when the page keeps it busy too long."""

    REFUSALS = 100_000
    SECONDS = 20

    def tearDown(self):
        if not getattr(self.engine, "killed", False):
            super().tearDown()

    def test_a_pasted_block_of_100000_answers_is_handed_over_in_seconds(self):
        # Work that grew with the square of the lines would keep the page busy for hours.
        watchdog = threading.Timer(self.SECONDS, self.engine.kill)
        watchdog.start()
        try:
            self.run_script(PASTE, "15\n" * self.REFUSALS + "3\n")
            self.wait_until_ended()
            shown = self.run_script(
                "return document.querySelector('.conversation').textContent.length"
            )
        except Exception:
            if getattr(self.engine, "killed", False):
                self.fail(f"the page was still busy after {self.SECONDS} s")
            raise
        finally:
            watchdog.cancel()
        expected = with_typing(
            conversation(*[TOO_MUCH] * self.REFUSALS, target=3),
            *[b"15\n"] * self.REFUSALS,
            b"3\n",
        )
        self.assertEqual(shown, len(expected.decode()))


class OnAPhone(ChromiumPage):
    SCREEN = (390, 844)

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.phone_screen(*cls.SCREEN)
        cls.engine.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def tap(self, element_id):
        box = self.run_script(
            "const box = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [box.left + box.width / 2, box.top + Math.min(box.height / 2, 20)]",
            element_id,
        )
        self.cdp(
            "Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": box[0], "y": box[1]}]
        )
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def compose(self, word):
        """Enters `word` as a phone keyboard does: a composition that grows a letter at a time,
        committed, then Enter."""
        for end in range(1, len(word) + 1):
            self.cdp(
                "Input.imeSetComposition", text=word[:end], selectionStart=end, selectionEnd=end
            )
        self.cdp("Input.insertText", text=word)
        self.press_enter()

    def test_a_tap_on_the_conversation_puts_the_focus_in_the_field(self):
        self.run_script("document.activeElement.blur()")
        self.tap("games")
        self.wait_for(self.asking, "the focus in the field")

    def test_a_phone_keyboards_words_arrive_once(self):
        self.compose("15")
        self.wait_for_question(with_typing(conversation(TOO_MUCH), b"15\n").decode())
        self.compose("3")
        self.assert_conversation(with_typing(conversation(TOO_MUCH, target=3), b"15\n", b"3\n"))

    def test_every_line_and_every_whole_row_of_the_table_reads_without_scrolling_sideways(self):
        # The longest table, with the widest numbers.
        expected = table_values(TABLE_LINES)
        for width in (320, 390):
            with self.subTest(width=width):
                self.emulate(width, 844)
                self.load()
                self.answer(keys("15\n", "abc\n", "0\n"), refusals=[TOO_MUCH, NOT_A_NUMBER])
                self.wait_until_ended()
                self.run_script("document.querySelector('footer details').open = true")
                self.assertEqual(self.run_script(OUTSIDE_THE_VIEW, width), [])
                rows = self.run_script(TABLE_CELLS)
                self.assertEqual([[cell[0] for cell in row] for row in rows], expected)
                # Each value under its heading, in text a phone's reader can read.
                for row in rows:
                    for cell, heading in zip(row, rows[0]):
                        self.assertEqual(cell[1:3], heading[1:3], f"{cell[0]} under {heading[0]}")
                        self.assertGreaterEqual(cell[3], 14, f"the size of {cell[0]}")

    def open_exercise(self, target):
        """Opens the page by the link to the exercise of `target` litres, its practice open: anew,
        as a link opens it, not as a change of the address of the page already open."""
        self.engine.open("about:blank")
        self.engine.open(f"{page().as_uri()}#total={target}&try")
        self.wait_for(self.practice, "the practice, opened by the link")

    def test_every_move_of_your_turn_is_answered_on_the_screen_at_every_size(self):
        cases = [
            ((320, 640), 3),
            ((390, 844), 3),
            ((844, 390), 3),
            ((1280, 800), 3),
            ((1920, 1080), 3),
            ((390, 844), 0),
            ((1280, 800), 11),
        ]
        for (width, height), target in cases:
            with self.subTest(width=width, height=height, target=target):
                self.emulate(width, height)
                self.open_exercise(target)
                rows = table_values(TABLE_LINES[1 : 1 + ROWS_FOR_TARGET[target]])
                # TRANSFER first, a second FILL and a second EMPTY, then, from the start again,
                # the program's own moves until the total shows.
                presses = ["TRANSFER", "FILL", "FILL", "EMPTY", "EMPTY", "Start over"]
                presses += [row[1] for row in rows[1:]]
                said = {
                    0: "TRANSFER: A is not known yet: fill it first.",
                    2: "Step 3: FILL. A is already full: nothing changes.",
                    4: "Step 5: EMPTY. B is already empty: nothing changes.",
                }
                words = None
                for index, label in enumerate(presses):
                    self.press(label)
                    practice = self.practice()
                    seen = self.run_script(PRACTICE_SEEN)
                    where = f"press {index + 1}, {label}"
                    self.assertTrue(seen["row"], f"{where}: the newest row")
                    self.assertTrue(seen["words"], f"{where}: the words")
                    self.assertTrue(seen["buttons"], f"{where}: the buttons")
                    self.assertTrue(seen["buckets"], f"{where}: the buckets")
                    self.assertGreaterEqual(seen["size"], 16)
                    self.assertNotEqual(practice["words"], words, where)
                    words = practice["words"]
                    if index in said:
                        self.assertEqual(words, said[index])
                        # Refused, or changing nothing: drawn still.
                        self.assertEqual(seen["flows"], [], where)
                    elif label in ("FILL", "EMPTY", "TRANSFER"):
                        number = len(practice["rows"])
                        self.assertTrue(words.startswith(f"Step {number}: {label}."), words)
                    if seen["goal"] is None:
                        self.assertFalse(seen["answer"], f"{where}: the program's rows shown")
                        continue
                    # The goal, seen, with its three numbers; the program's answer opens.
                    self.assertTrue(seen["goal"], f"{where}: the goal")
                    moves = len(practice["rows"]) - 1
                    first = next(at for at, row in enumerate(rows) if row[4] == str(target))
                    self.assertIn(f" in {moves} move", practice["goal"])
                    self.assertIn(
                        f"The program's table has them after {first} move", practice["goal"]
                    )
                    self.assertIn(f"get there: {fewest_moves(target)}.", practice["goal"])
                    self.assertTrue(seen["answer"])
                    break
                else:
                    self.fail("the goal was never shown")
                self.assert_fewest_moves(target)

    def assert_fewest_moves(self, target):
        """The table "Fewest moves": a legal move at each row, by the test's own rules, as many
        as the fewest, ending at the target."""
        fewest = self.run_script(FEWEST_ROWS)
        self.assertEqual(len(fewest) - 1, fewest_moves(target))
        self.assertEqual(fewest[0], ["1", "Initial", "?", "?", "?"])
        litres = lambda value: None if value == "?" else int(value)
        a, b = None, None
        for number, (step, move, in_a, in_b, total) in enumerate(fewest[1:], start=2):
            if move == "FILL":
                a = CAPACITIES["A"]
            elif move == "EMPTY":
                b = 0
            else:
                self.assertIsNotNone(a, f"step {step}: TRANSFER from what is not known")
                poured = min(a, CAPACITIES["B"] - b)
                a, b = a - poured, b + poured
            self.assertEqual([step, litres(in_a), litres(in_b)], [str(number), a, b])
        self.assertEqual(a + b, target)
        # A row chosen, the student's drawing shows its step.
        self.run_script("document.querySelector('.practice .fewest').rows[3].cells[1].click()")
        self.wait_for(
            lambda: self.practice()["name"].startswith(f"Fewest moves, step 3 of {len(fewest)}, "),
            "the drawing at the third step of the fewest moves",
        )

    def test_the_address_names_the_exercise_and_opens_any_answer_as_typed(self):
        self.load()
        self.answer(keys("4\n"))
        self.wait_until_ended()
        self.assertEqual(self.run_script("return location.hash"), "#total=4")
        self.engine.click(".try")
        self.wait_for(self.practice, "the practice")
        self.assertEqual(self.run_script("return location.hash"), "#total=4&try")
        # A total the program refuses is answered as if typed.
        for fragment, refusal in (("12", TOO_MUCH), ("abc", NOT_A_NUMBER)):
            with self.subTest(fragment=fragment):
                self.engine.open("about:blank")
                self.engine.open(f"{page().as_uri()}#total={fragment}")
                self.wait_for_question(
                    with_typing(conversation(refusal), f"{fragment}\n".encode()).decode()
                )

    def test_every_step_shows_its_row_and_the_buckets_together_on_every_screen(self):
        # The longest table, each of its steps reached by a tap, by Next, by the Down key and by
        # Play, which the test moves on a step at a time.
        added = self.cdp("Page.addScriptToEvaluateOnNewDocument", source=TIMERS_BY_HAND)
        self.addCleanup(
            self.cdp, "Page.removeScriptToEvaluateOnNewDocument", identifier=added["identifier"]
        )
        for width, height in ((320, 640), (390, 844), (844, 390), (768, 1024), (1280, 800)):
            with self.subTest(width=width, height=height):
                self.emulate(width, height)
                self.load()
                self.answer(keys("0\n"))
                self.wait_until_ended()
                self.assertEqual(self.run_script(OUTSIDE_THE_VIEW, width), [])
                layout = self.run_script(DRAWING_LAYOUT)
                self.assertGreaterEqual(layout["smallest"], 14)
                self.assertGreaterEqual(min(layout["buttons"]), 44)
                self.assertEqual(len(set(layout["button_tops"])), 1, "the buttons on one line")
                count = ROWS_FOR_TARGET[0]
                ways = {
                    "a tap": lambda step: self.tap_row(step),
                    "Next": lambda step: self.press_button("Next step"),
                    "the Down key": lambda step: self.press_key("ArrowDown", 40),
                    "Play": lambda step: self.run_script("window.ticks[window.ticks.length - 1]()"),
                }
                for way, step_on in ways.items():
                    # From the first step: chosen by Home on the table's row, or by Play from
                    # the last.
                    self.run_script("document.querySelector('.steps tr[tabindex=\"0\"]').focus()")
                    if way == "Play":
                        self.press_key("End", 35)
                        self.press_button("Play")
                    else:
                        self.press_key("Home", 36)
                    for step in range(1, count + 1):
                        if step > 1:
                            step_on(step)
                        shown = self.run_script(IN_VIEW)
                        where = f"step {step} by {way}"
                        self.assertEqual(shown["step"], step, where)
                        self.assertEqual(shown["row"], [True, True], where)
                        self.assertTrue(shown["buckets"], where)
                        self.assertEqual(shown["reachable"], [step], where)
                # Past the end the step stays, and Play has stopped there.
                self.press_key("ArrowDown", 40)
                self.press_button("Next step")
                self.assertEqual(self.run_script(IN_VIEW)["step"], count)
                self.assertEqual(self.drawing()["buttons"][1][0], "Play")

    def tap_row(self, step):
        """Taps the row of `step` as a person does, once it is scrolled into the middle of the
        screen."""
        middle = self.run_script(ROW_MIDDLE, step)
        self.cdp(
            "Input.dispatchTouchEvent",
            type="touchStart",
            touchPoints=[{"x": middle[0], "y": middle[1]}],
        )
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def press_button(self, label):
        """Presses the first game's stepping button of that label, where it stands."""
        self.run_script(
            "[...document.querySelectorAll('.buckets button')]"
            ".find((button) => button.textContent === arguments[0]).click()",
            label,
        )

    def test_where_its_lines_fit_the_table_is_the_programs_text(self):
        # A phone turned on its side, a tablet, a desktop: the longest table, each line whole on
        # one line of the screen, copied as the program wrote it.
        for width, height in ((844, 390), (1200, 900)):
            with self.subTest(width=width):
                self.emulate(width, height)
                self.load()
                self.answer(keys("0\n"))
                self.wait_until_ended()
                table = self.run_script(TABLE_TEXT)
                self.assertLessEqual(table["width"], table["shown"], "the table scrolls")
                self.assertEqual(table["lines"], len(TABLE_LINES), "the table's lines wrap")
                self.assertEqual(table["copied"], "".join(TABLE_LINES))

    def test_the_table_is_a_table_of_rows_cells_and_headings_to_assistive_technology(self):
        expected = table_values(TABLE_LINES[: 1 + 9])
        for width in (390, 1200):
            with self.subTest(width=width):
                self.emulate(width, 844)
                self.load()
                self.answer(keys("3\n"))
                self.wait_until_ended()
                nodes = self.cdp("Accessibility.getFullAXTree")["nodes"]
                by_id = {node["nodeId"]: node for node in nodes}
                role = lambda node: node.get("role", {}).get("value")  # noqa: E731
                tables = [node for node in nodes if role(node) == "table"]
                self.assertEqual(len(tables), 1)

                def descendants(node, roles):
                    for child in node.get("childIds", []):
                        child = by_id[child]
                        if role(child) in roles:
                            yield child
                        else:
                            yield from descendants(child, roles)

                rows = [
                    [
                        (role(cell), cell["name"]["value"])
                        for cell in descendants(row, ("columnheader", "cell"))
                    ]
                    for row in descendants(tables[0], ("row",))
                ]
                kinds = ["columnheader"] + ["cell"] * (len(expected) - 1)
                self.assertEqual(
                    rows,
                    [[(kind, value) for value in values] for kind, values in zip(kinds, expected)],
                )
                self.assertEqual(axe_violations(self), [])

    def test_the_next_games_field_is_on_the_screen(self):
        self.answer(keys("0\n"))
        self.wait_until_ended()
        self.engine.click("#again")
        self.wait_for(self.asking, "the new question")
        # Within a pixel: scrolling lines the field up with the screen's edge to a fraction of one.
        place = self.run_script(
            "const field = document.getElementById('answer').getBoundingClientRect();"
            "return {page: scrollX, field: field.top >= -1 && field.bottom <= innerHeight + 1}"
        )
        self.assertEqual(place, {"page": 0, "field": True})

    def test_the_field_is_on_the_screen_after_the_question(self):
        self.answer(keys("15\n"))
        self.wait_for_question(with_typing(conversation(TOO_MUCH), b"15\n").decode())
        place = self.run_script(
            "const field = document.getElementById('answer').getBoundingClientRect();"
            "const shown = document.querySelector('.conversation').getBoundingClientRect();"
            "return [field.top >= shown.bottom - 1, field.bottom <= innerHeight + 1, field.left >= 0]"
        )
        self.assertEqual(place, [True, True, True])
        # Under it, which totals the program takes, as the program's tables go.
        takes = self.run_script(
            "const takes = document.getElementById('takes');"
            "const box = takes.getBoundingClientRect();"
            "const field = document.getElementById('answer').getBoundingClientRect();"
            "return [takes.textContent, box.top >= field.bottom - 1 && box.bottom <= innerHeight]"
        )
        self.assertEqual(takes, [f"The program takes any total from 0 to {LARGEST} litres.", True])


class WhereTheProgramCannotRun(ChromiumPage):
    """The page where the program cannot start, made so before the page's scripts run, or stops
    in the middle of a game."""

    # Each way, with the paragraph that must say why.
    BREAKS = {
        "no WebAssembly": ("delete window.WebAssembly;", "no-webassembly"),
        "a broken module": (
            "WebAssembly.Module = function () {"
            " throw new WebAssembly.CompileError('broken for the test'); };",
            "broken",
        ),
    }
    # Every function of the program fails once the test says so, as a program that aborts does.
    BREAKABLE = """
const Instance = WebAssembly.Instance;
WebAssembly.Instance = function (module, imports) {
    const exports = Object.assign({}, new Instance(module, imports).exports);
    for (const name of Object.keys(exports)) {
        const real = exports[name];
        if (typeof real === "function") {
            exports[name] = function () {
                if (window.breakProgram) {
                    throw new WebAssembly.RuntimeError("unreachable, for the test");
                }
                return real.apply(this, arguments);
            };
        }
    }
    return { exports };
};
"""
    # What the page shows in place of the game.
    SHOWN = """
const shown = (id) => !document.getElementById(id).hidden;
return {field: shown("answering"), instruction: shown("how"),
    conversations: document.querySelectorAll(".conversation").length,
    causes: [...document.querySelectorAll("#failure p[id]")].filter((p) => !p.hidden)
        .map((p) => p.id),
    reason: document.getElementById("reason").textContent};
"""

    def setUp(self):
        pass  # each case opens the page itself

    def open_broken(self, script, url=None):
        added = self.cdp("Page.addScriptToEvaluateOnNewDocument", source=script)
        try:
            self.url = url = url or page().as_uri()
            self.engine.open(url)
        finally:
            self.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=added["identifier"])

    def assert_cannot_start(self, cause):
        self.wait_for(
            lambda: self.run_script("return !document.getElementById('failure').hidden"),
            "the message",
        )
        shown = self.run_script(self.SHOWN)
        self.assertEqual(
            {key: shown[key] for key in ("field", "instruction", "conversations", "causes")},
            {"field": False, "instruction": False, "conversations": 0, "causes": [cause]},
        )
        self.assertNotEqual(shown["reason"], "")
        return shown["reason"]

    def test_says_why_it_cannot_start_and_offers_no_field(self):
        for what, (script, cause) in self.BREAKS.items():
            with self.subTest(what):
                self.open_broken(script)
                self.assert_cannot_start(cause)
                self.assert_no_problems()

    def test_says_that_a_policy_refused_webassembly(self):
        # The page's own policy without what lets a browser compile WebAssembly, as a browser
        # whose settings refuse it has it.
        with tempfile.TemporaryDirectory() as folder:
            refusing = Path(folder) / page().name
            refusing.write_text(page().read_text().replace(" 'unsafe-eval';", ";", 1))
            self.open_broken("", refusing.as_uri())
            reason = self.assert_cannot_start("refused")
        self.assertIn("WebAssembly", reason)
        self.engine.problems()  # the browser reports the refusal, rightly

    def test_a_program_that_stops_midway_keeps_the_game_and_starts_again(self):
        self.open_broken(self.BREAKABLE)
        self.wait_for(self.asking, "the first question")
        self.answer(keys("15\n"))
        self.wait_for_question(with_typing(conversation(TOO_MUCH), b"15\n").decode())
        self.run_script("window.breakProgram = true")
        self.engine.type(keys("3\n"))
        self.wait_until_ended()
        # What the game showed stays, the reason under it; nothing says the browser cannot run.
        first = with_typing(conversation(TOO_MUCH), b"15\n")
        self.assertEqual(self.conversations(), [first.decode()])
        said = self.run_script("return document.querySelector('section > .error').textContent")
        self.assertIn("The program stopped in the middle of this game.", said)
        self.assertIn("unreachable, for the test", said)
        self.assertIn("The program stopped before the end of this game.", self.note())
        self.assertEqual(self.run_script(self.SHOWN)["causes"], [])
        self.run_script("window.breakProgram = false")
        self.wait_for(self.settled, "Start again to be enabled")
        self.engine.click("#again")
        self.answer(keys("3\n"))
        self.wait_until_ended()
        second = with_typing(conversation(target=3), b"3\n")
        self.assertEqual(self.conversations(), [first.decode(), second.decode()])
        self.assertEqual(self.saved_transcript(), first + second)

    def test_without_javascript_says_it_needs_it_and_asks_for_nothing(self):
        self.cdp("Emulation.setScriptExecutionDisabled", value=True)
        try:
            self.url = page().as_uri()
            self.engine.open(self.url)
        finally:
            self.cdp("Emulation.setScriptExecutionDisabled", value=False)
        shown = self.run_script(
            "const said = document.querySelector('noscript p');"
            "return [said && said.textContent, document.getElementById('how').hidden,"
            " document.getElementById('answering').hidden]"
        )
        self.assertIn("This page needs JavaScript", shown[0])
        self.assertEqual(shown[1:], [True, True])


if __name__ == "__main__":
    unittest.main()
