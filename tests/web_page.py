# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The browser page opened from disk in one browser engine, for the page's suites: a test case
that loads it, answers in its field as a person would, each answer only once its question is on
the page, and checks what it shows, saves and logs. Every wait is on what the page shows, never
on a clock."""

import re
import subprocess
import time
import unittest

from browser import BACKSPACE, ENGINES, ENTER, OldChromium
import build_facts
from build_facts import BROWSER, BROWSER_VERSION, ENGINE
from expected import CAPACITIES, conversation, with_typing

WAIT_SECONDS = 10
TRANSCRIPT = "bucket-puzzle-transcript.txt"
AGAIN = "To play again, choose Start again: the new game goes below this one."
TABLE_NOTE = f"The table is complete. {AGAIN}"
NO_TABLE_NOTE = f"The answers ended before an amount was accepted, so there is no table. {AGAIN}"

# A row of a table as pdftotext gives it in the order written: the step, the operation, and the
# litres in A, in B and the total, as the program writes each.
PRINTED_ROW = re.compile(r"(\d+) (Initial|FILL|EMPTY|TRANSFER) (\S+) (\S+) (\S+(?: \+ \S+)?)")
# Keeps the transcript that the page hands to the browser to save, instead of saving it.
KEEP_SAVED = """
window.saved = null;
const create = URL.createObjectURL;
URL.createObjectURL = (blob) => {
    window.saved = { blob };
    return create.call(URL, blob);
};
HTMLAnchorElement.prototype.click = function () {
    window.saved.name = this.download;
};
"""
SAVED_BYTES = """
return new Promise((done) => {
    const reader = new FileReader();
    reader.onload = () =>
        done({ name: window.saved.name, bytes: Array.from(new Uint8Array(reader.result)) });
    reader.readAsArrayBuffer(window.saved.blob);
});
"""
# Pastes text into the field: the event that the browser fires, with the clipboard's text. (Of
# the three engines only Chromium lets a test fill the clipboard itself; see InChromium.)
PASTE = """
const paste = new Event("paste", { bubbles: true, cancelable: true });
paste.clipboardData = { getData: (kind) => (kind === "text/plain" ? arguments[0] : "") };
document.getElementById("answer").dispatchEvent(paste);
"""


# The drawing of a game's chosen step as the page holds it: the row marked as the step, the
# picture's name, its caption, each bucket's water level and whether it is drawn as holding what
# is not known, the flow drawn; the status that says a change of step; the stepping buttons' labels
# and whether they can be pressed.
DRAWING = """
const section = document.querySelectorAll("#games section")[arguments[0]];
const figure = section.querySelector(".buckets");
const svg = figure.querySelector("svg");
const rows = [...section.querySelectorAll(".steps tr")].slice(1);
const shown = (element) => element.getAttribute("display") !== "none";
const bucket = (name) => {
    const drawn = svg.querySelector(".bucket." + name);
    return [drawn.querySelector(".water").style.transform, shown(drawn.querySelector(".unknown-mark"))];
};
return {
    marked: rows.map((row, index) => row.getAttribute("aria-current") === "step" ? index + 1 : 0)
        .filter((step) => step),
    name: svg.getAttribute("aria-label"),
    caption: figure.querySelector(".caption").textContent,
    litres: figure.querySelector(".levels").getClientRects().length > 0 ?
        [...figure.querySelector(".levels").children].map((line) => line.textContent) : null,
    A: bucket("a"),
    B: bucket("b"),
    flows: [...svg.querySelectorAll(".flow")].filter(shown).map((flow) => flow.classList[1]),
    said: document.getElementById("step-said").textContent,
    buttons: [...figure.querySelectorAll(".stepping button")].map(
        (b) => [b.textContent, b.getAttribute("aria-disabled") === "true"]),
};
"""


def said_in_order(name, values, count):
    """Whether the name of a step says the values of its row, in their order: the step and the
    count, the operation, then the litres in A and B and their total, each a number of the row
    or "not known" where the row has a question mark."""
    step, operation, *litres = values
    words = [f"Step {step} of {count}", operation]
    words += [
        f"{bucket} {'not known' if '?' in value else value}"
        for bucket, value in zip(("A", "B", "total"), litres)
    ]
    at = 0
    for word in words:
        found = name.find(word, at)
        if found < 0:
            return False
        at = found + len(word)
    return True


def bucket_drawn(litres, capacity):
    """How a bucket holding `litres` of `capacity`, as the table writes it, is drawn: its water's
    level as a share of the bucket, and whether a question mark says it is not known."""
    known = litres.isdigit()
    return [round(int(litres) / capacity, 4) if known else 0, not known]


def moved(operation, buckets):
    """The buckets (A, B) after the move named `operation`, by the puzzle's rules, as the test's
    own: None for a litre count not known, and None in place of the buckets where the move
    cannot be made, a TRANSFER from or into a bucket whose litres are not known."""
    a, b = buckets
    if operation == "FILL":
        return (CAPACITIES["A"], b)
    if operation == "EMPTY":
        return (a, 0)
    if a is None or b is None:
        return None
    poured = min(a, CAPACITIES["B"] - b)
    return (a - poured, b + poured)


def litres_line(values):
    """The line under the drawing of a step whose row has `values`: what each bucket holds of what
    it can, and the total, each "not known" where the row has a question mark."""
    held = lambda value, bucket: (  # noqa: E731
        "not known" if "?" in value else f"{value} of {CAPACITIES[bucket]} litres"
    )
    total = values[4]
    whole = "not known" if "?" in total else f"{total} litre{'s' if total != '1' else ''}"
    return [f"A: {held(values[2], 'A')}", f"B: {held(values[3], 'B')}", f"Total: {whole}"]


def fewest_moves(target):
    """The fewest moves that reach `target` litres from buckets whose amounts are not known, by
    the puzzle's rules, found here by a search of the test's own; None where none do."""
    start = (None, None)
    reached = {start: 0}
    queue = [start]
    for a, b in queue:
        if a is not None and b is not None and a + b == target:
            return reached[(a, b)]
        for operation in ("FILL", "EMPTY", "TRANSFER"):
            buckets = moved(operation, (a, b))
            if buckets and buckets not in reached:
                reached[buckets] = reached[(a, b)] + 1
                queue.append(buckets)
    return None


# The student's practice of the game of that index as the page holds it: the rows of "Your
# steps", each as its five values; the name and the caption of its drawing; the words beside its
# buckets, the count and the goal, as shown ("" for what is hidden); what was said last.
PRACTICE = """
const section = document.querySelectorAll("#games section")[arguments[0]];
const practice = section && section.querySelector(".practice");
if (!practice) {
    return null;
}
const shown = (element) => element.hidden ? "" : element.textContent;
return {
    rows: [...practice.querySelector("table").rows].slice(1)
        .map((row) => [...row.cells].map((cell) => cell.textContent)),
    name: practice.querySelector("svg").getAttribute("aria-label"),
    caption: practice.querySelector(".caption strong").textContent,
    words: shown(practice.querySelector(".feedback .words")),
    count: shown(practice.querySelector(".feedback .count")),
    goal: shown(practice.querySelector(".feedback .goal")),
    said: document.getElementById("step-said").textContent,
};
"""
# Presses the button of the game's practice that says arguments[1].
PRESS = """
const section = document.querySelectorAll("#games section")[arguments[0]];
[...section.querySelectorAll(".practice button")]
    .find((button) => button.textContent === arguments[1]).click();
"""


def keys(*lines):
    """The keys that type `lines`: characters, and Enter for each line feed."""
    return [ENTER if character == "\n" else character for line in lines for character in line]


def typed(lines):
    """The text that `lines` of keys enter."""
    text = ""
    for key in lines:
        if key == BACKSPACE:
            text = text[:-1]
        elif isinstance(key, str):
            text += key
        elif key == ENTER:
            text += "\n"
    return text


def page():
    """The page under test, as a file: checked, once, to be built and newer than its sources."""
    return build_facts.PROGRAM.resolve()


class Page(unittest.TestCase):
    ENGINE = ENGINE

    @classmethod
    def setUpClass(cls):
        page()
        if cls.ENGINE != OldChromium.name:
            cls.engine = ENGINES[cls.ENGINE]()
            return
        cls.engine = OldChromium(BROWSER)
        if f"/{BROWSER_VERSION}." not in cls.engine.version:
            cls.engine.quit()
            raise AssertionError(
                f"{BROWSER} is {cls.engine.version}, where the build names Chromium"
                f" {BROWSER_VERSION} (tests/CMakeLists.txt)"
            )

    @classmethod
    def tearDownClass(cls):
        cls.engine.quit()

    def setUp(self):
        self.load()

    def tearDown(self):
        self.assert_no_problems()

    def load(self, url=None):
        self.url = url = url or page().as_uri()
        self.engine.open(url)
        self.wait_for(lambda: self.asking() or self.failure(), "the first question")
        if self.failure():
            self.fail(f"the page cannot run the program here: {self.failure()}")

    def failure(self):
        """What the page says when the program cannot start; empty while it can."""
        return self.run_script(
            "const failure = document.getElementById('failure');"
            "return failure.hidden ? '' : failure.innerText"
        )

    def assert_no_problems(self):
        errors, requests = self.engine.problems()
        if errors is not None:
            self.assertEqual(errors, [], "the page logs errors")
        if requests is not None:
            # The page itself, and what the browser makes of data of its own, such as a font.
            asked = [url for url in requests if url != self.url and not url.startswith("data:")]
            self.assertEqual(asked, [], "the page asks for more than itself")

    def run_script(self, script, *arguments):
        return self.engine.run(script, *arguments)

    def shown(self):
        """The text of the conversation under way."""
        return self.run_script(
            "const all = document.querySelectorAll('.conversation');"
            "return all.length ? all[all.length - 1].textContent : ''"
        )

    def conversations(self):
        """The text of every conversation on the page."""
        return self.run_script(
            "return [...document.querySelectorAll('.conversation')].map((c) => c.textContent)"
        )

    def note(self):
        return self.run_script("return document.getElementById('note').textContent")

    def focused(self):
        return self.run_script("return document.activeElement && document.activeElement.id")

    def asking(self):
        """Whether the field is there, in focus, after a question."""
        return self.run_script(
            "const field = document.getElementById('answering');"
            "return !field.hidden && document.activeElement.id === 'answer'"
        )

    def wait_for(self, ready, what):
        deadline = time.monotonic() + WAIT_SECONDS
        while not ready():
            if time.monotonic() > deadline:
                self.fail(f"waited in vain for {what}; the page shows:\n{self.shown()[-2000:]}")
            time.sleep(0.02)

    def wait_for_question(self, text):
        """Waits until the conversation is `text`, and the field is there for the answer."""
        self.wait_for(lambda: self.shown() == text and self.asking(), repr(text[-300:]))

    def answer(self, *lines, refusals=()):
        """Types each line of keys once the program has asked for it; each line but the last is
        refused with the message of its place in `refusals`."""
        for index, line in enumerate(lines):
            so_far = conversation(*refusals[:index])
            echoes = [typed(earlier).encode() for earlier in lines[:index]]
            self.wait_for_question(with_typing(so_far, *echoes).decode())
            self.engine.type(line)

    def saved_transcript(self):
        """What Save transcript hands the browser to save, and the name it gives it."""
        self.run_script(KEEP_SAVED)
        self.engine.click("#save")
        saved = self.run_script(SAVED_BYTES)
        self.assertEqual(saved["name"], TRANSCRIPT)
        return bytes(saved["bytes"])

    def wait_until_ended(self):
        self.wait_for(lambda: AGAIN in self.note(), "the note of the end")

    def settled(self):
        """Whether Start again is there and takes a click or an Enter: the key that ended the
        game is no longer held down."""
        return self.run_script(
            "const again = document.getElementById('again');"
            "return !again.hidden && !again.disabled"
        )

    def start_again_by_enter(self):
        """Presses Enter once the page takes it for a wish to start again."""
        self.wait_until_ended()
        self.wait_for(self.settled, "Start again to be enabled")
        self.engine.type([ENTER])

    def drawing(self, game=0):
        """The drawing of the game of that index, as the page holds it, each water's level as a
        number to four places, as browsers keep it to six digits."""
        state = self.run_script(DRAWING, game)
        for bucket in ("A", "B"):
            level = re.fullmatch(r"scaleY\((.*)\)", state[bucket][0])
            state[bucket][0] = round(float(level[1]), 4) if level else state[bucket][0]
        return state

    def choose_row(self, step, game=0):
        """Clicks the row of that step in the table of the game of that index."""
        self.engine.click(
            f"#games section:nth-of-type({game + 1}) .steps tr:nth-child({step + 1}) td"
        )

    def practice(self, game=0):
        """The practice of the game of that index, as the page holds it; None while it is not
        open."""
        return self.run_script(PRACTICE, game)

    def press(self, label, game=0):
        """Presses the button of that label in the game's practice."""
        self.run_script(PRESS, game, label)

    def open_worksheets(self):
        """Opens the part "Worksheets for a class", and waits for its boxes."""
        self.run_script("document.getElementById('worksheets').open = true")
        self.wait_for(
            lambda: self.run_script("return document.querySelectorAll('#worksheets input').length"),
            "the worksheets' boxes",
        )

    def tick(self, label):
        """Ticks, or unticks, the worksheets' box of that label: the words before its count of
        steps."""
        self.run_script(
            "[...document.querySelectorAll('#worksheets label')]"
            ".find((l) => l.textContent.trim().replace(/ \\(.*/, '') === arguments[0])"
            ".querySelector('input').click()",
            label,
        )

    def printed_pages(self, layout="-layout"):
        """The text of each page printed on A4: as laid out, or, with "-raw", in the order in
        which it was written, a column at a time; no page is printed empty. Skips where the
        engine's driver cannot print."""
        pdf = self.engine.pdf()
        if pdf is None:
            self.skipTest(f"{self.engine.name}'s driver cannot print")
        text = subprocess.run(
            ["pdftotext", layout, "-", "-"], input=pdf, capture_output=True, check=True
        ).stdout.decode()
        pages = text.split("\f")[:-1]
        empty = [number for number, page in enumerate(pages, 1) if not page.strip()]
        self.assertEqual(empty, [], f"pages printed empty, of {len(pages)}")
        return pages

    def assert_practised_as_the_table(self, rows, target, game=0):
        """Opens the practice of the game, whose table has `rows` and reaches `target`, and
        presses the table's operations in order: after each, the student's last row is the
        table's row, and the first that reaches the target says so, with the student's moves,
        the table's, and the fewest."""
        self.engine.click(f"#games section:nth-of-type({game + 1}) .try")
        self.wait_for(lambda: self.practice(game), "the practice")
        self.assertEqual(self.practice(game)["rows"], rows[:1])
        reached = None
        for step in range(2, len(rows) + 1):
            self.press(rows[step - 1][1], game)
            practice = self.practice(game)
            self.assertEqual(practice["rows"][-1], rows[step - 1], f"move {step - 1}")
            # The row, its drawing and the words beside it name it by its own number; the count
            # is of the rows after the start; the screen reader hears what the screen shows.
            self.assertTrue(practice["name"].startswith(f"Step {step}, "), practice["name"])
            self.assertEqual(practice["caption"], f"Step {step}: {rows[step - 1][1]}")
            self.assertTrue(practice["words"].startswith(f"Step {step}: "), practice["words"])
            self.assertEqual(practice["count"], f"Moves: {step - 1}")
            self.assertTrue(practice["said"].startswith(practice["words"]), practice["said"])
            goal = f"You have {target} litre{'s' if target != 1 else ''} in"
            if reached is None and rows[step - 1][4] == str(target):
                # Like with like: the student's moves, the moves after which the table first holds
                # the amount (the same, by the table's own moves) and those it makes after, the
                # fewest.
                reached = step - 1
                moves = lambda count: f"{count} move{'s' if count != 1 else ''}"  # noqa: E731
                more = len(rows) - step
                then = f", then makes {moves(more)} more" if more else ""
                self.assertEqual(
                    practice["goal"].rsplit(".", 1)[0] + ".",
                    f"{goal} {moves(reached)}. The program's table has them after"
                    f" {moves(reached)}, at Step {step}{then}. The fewest moves that get there:"
                    f" {fewest_moves(target)}.",
                )
                self.assertIn(practice["goal"], practice["said"])
            elif reached is None:
                self.assertEqual(practice["goal"], "")
        self.assertIsNotNone(reached, "the table never reached its target")

    def assert_conversation(self, expected, note=TABLE_NOTE):
        """The program has ended with `note`, the page shows `expected`, and the saved
        transcript is `expected`, byte for byte."""
        self.wait_until_ended()
        self.assertEqual(self.note(), note)
        self.assertEqual(self.shown(), expected.decode())
        self.assertEqual(self.saved_transcript(), expected)


class ChromiumPage(Page):
    ENGINE = "chromium"
    # The screen that the class's tests start on, as a phone's: width and height; None for the
    # browser's own window.
    SCREEN = None

    def press_enter(self, repeat=False):
        """Presses Enter as Chromium's input sends a key, or one of its repeats."""
        for kind in ("keyDown", "keyUp"):
            self.cdp(
                "Input.dispatchKeyEvent",
                type=kind,
                key="Enter",
                code="Enter",
                windowsVirtualKeyCode=13,
                text="\r" if kind == "keyDown" else "",
                autoRepeat=repeat and kind == "keyDown",
            )

    def press_key(self, key, code):
        """Presses a key that types nothing, such as an arrow, as Chromium's input sends it."""
        for kind in ("rawKeyDown", "keyUp"):
            self.cdp(
                "Input.dispatchKeyEvent", type=kind, key=key, code=key, windowsVirtualKeyCode=code
            )

    def cdp(self, command, **parameters):
        return self.engine.cdp(command, **parameters)

    @classmethod
    def phone_screen(cls, width, height):
        cls.engine.cdp(
            "Emulation.setDeviceMetricsOverride",
            width=width,
            height=height,
            deviceScaleFactor=3,
            mobile=True,
        )

    def emulate(self, width, height):
        """A phone's screen of that size until the test ends, then the class's own again."""
        self.phone_screen(width, height)
        if self.SCREEN:
            self.addCleanup(self.phone_screen, *self.SCREEN)
        else:
            self.addCleanup(self.cdp, "Emulation.clearDeviceMetricsOverride")
