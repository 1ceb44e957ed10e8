# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The faults that the mutation test makes in the page's state which change nothing that anyone
could tell, each with why. A survivor of the test that stands here is reported with its reason; one
that does not fails the test, as does an entry here that no survivor matches any longer (a test
now notices it, or its line has changed: mend the entry or take it out). Each entry: the module,
its line as it stands (without the spaces at either end), the fault as the report names it, and
why nobody could tell."""

EQUIVALENT = (
    (
        "web/model/drawing.js",
        "level: litres === null ? 0 : litres / capacity,",
        "ConditionalExpression: 'false'",
        "an amount not known is null, and null litres over any capacity is 0 too",
    ),
    (
        "web/model/games.js",
        "ready: false, // whether the program has started for the game under way",
        "BooleanLiteral: 'true'",
        "every game sets it as it starts, and nothing reads it before the first game",
    ),
    (
        "web/model/games.js",
        'said: "", // the last change of step or move, said politely',
        "StringLiteral: '\"Stryker was here!\"'",
        "every game sets it as it starts, and nothing says it before the first game",
    ),
    (
        "web/model/games.js",
        "chosen: -1, // the index of the step that the drawing shows",
        "UnaryOperator: '+1'",
        "no step is drawn before the game's table is out, which chooses its last step",
    ),
    (
        "web/model/guessing.js",
        'const guessing = { right: 0, asked: 0, missed: false, wrong: [], words: "" };',
        "StringLiteral: '\"Stryker was here!\"'",
        "the next line sets the words, before anything reads them",
    ),
    (
        "web/model/practice.js",
        'return scene(facts, tableSteps, number - 1, "").doing;',
        "StringLiteral: '\"Stryker was here!\"'",
        "the title goes into the scene's caption, and only its words of what the move did are read",
    ),
    (
        "web/model/practice.js",
        'words: "",',
        "StringLiteral: '\"Stryker was here!\"'",
        "the turn opens with words of its own, which withPractice sets before anything reads them",
    ),
    (
        "web/model/stepping.js",
        "if (state.playing === null) {",
        "ConditionalExpression: 'false'",
        "with nothing playing, stopping gives a state of the same values; nothing asks it to say"
        " where it stopped then",
    ),
    (
        "web/model/stepping.js",
        "if (state.playing === null) {",
        "BlockStatement: '{}'",
        "the same: with nothing playing, the state that follows holds the same values",
    ),
)
