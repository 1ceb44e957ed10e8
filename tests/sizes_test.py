#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Bucket sizes that the program cannot serve do not compile, and the compiler says why in words:
sizes that are not positive, by their own assertion; sizes for which the fixed cycle misses an
amount, naming the sizes and the first amount missed. Each case is a copy of src/ with other
sizes, checked by this build's compiler."""

import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from build_facts import COMPILER, SOURCE
from expected import CAPACITIES

SIZE = "constexpr std::int32_t {letter} = {litres};"
CASES = {
    # As the program has them: it compiles.
    (CAPACITIES["A"], CAPACITIES["B"]): None,
    # Both even, so every total is even: the cycle never shows 1.
    (4, 6): "WithBucketsOfLitres<4, 6>::TheCycleNeverReachesTheAmount<1>",
    (0, 7): "each bucket must hold at least one litre",
    (5, -2): "each bucket must hold at least one litre",
}


class Sizes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not COMPILER or shutil.which(COMPILER) is None:
            raise unittest.SkipTest("this build names no C++ compiler that can be run here")
        cls.scratch = tempfile.TemporaryDirectory()

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def compiled(self, a, b):
        """What the compiler says of the cycle's header with buckets of `a` and `b` litres."""
        copy = Path(self.scratch.name) / f"{a}_{b}"
        shutil.copytree(SOURCE / "src", copy)
        puzzle = copy / "puzzle.hpp"
        text = puzzle.read_text()
        for letter, litres in (("A", a), ("B", b)):
            size = SIZE.format(letter=letter, litres=CAPACITIES[letter])
            self.assertIn(size, text, "src/puzzle.hpp: the sizes are not where this test looks")
            text = text.replace(size, SIZE.format(letter=letter, litres=litres))
        puzzle.write_text(text)
        (copy / "cycle.cpp").write_text('#include "pouring_sequence.hpp"\n')
        return subprocess.run(
            [COMPILER, "-std=c++17", "-fsyntax-only", copy / "cycle.cpp"],
            capture_output=True,
            text=True,
            timeout=120,
        )

    def test_sizes_the_program_cannot_serve_are_named_by_the_compiler(self):
        for (a, b), said in CASES.items():
            with self.subTest(a=a, b=b):
                result = self.compiled(a, b)
                if said is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                else:
                    self.assertNotEqual(result.returncode, 0)
                    self.assertIn(said, result.stderr)
                    if a <= 0 or b <= 0:
                        # Its own reason alone: the cycle is not run for such sizes.
                        self.assertEqual(result.stderr.count("error:"), 1, result.stderr)


if __name__ == "__main__":
    unittest.main()
