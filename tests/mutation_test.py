#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""Mutation testing of the page's state, its changes and the drawing's words: Stryker makes each
small fault that a person might (a comparison turned, a condition left out, a word changed) in
the modules that touch no page, one at a time, and runs their node tests on each. A fault that
no test notices survives. The run's score, the share of faults that the tests notice, must be at
least the bound below, and every survivor must be one that mutation_equivalents.py explains as
changing nothing anyone could tell; the score and every survivor, by file and line, go to
mutation-report.txt in the build tree, for whoever mends a test or finds the fault equivalent.
Stryker comes from npm, at the version that tests/mutation/package-lock.json pins."""

import json
import shutil
import subprocess
import sys
import unittest
import build_facts
from mutation_equivalents import EQUIVALENT
from running import SKIPPED

# The least share of faults, in per cent, that the tests must notice.
LEAST_SCORE = 85
SOURCE = build_facts.SOURCE
# Where Stryker is installed and runs: in the build tree, apart from the sources.
MUTATION = (build_facts.BUILD or SOURCE / "build") / "mutation"


def setUpModule():
    if not shutil.which("npm"):
        print("skipped: npm, which brings the mutation tester, is not installed")
        sys.exit(SKIPPED)


def install():
    """Stryker, as the lock file pins it, in the build tree: once, and again when the lock
    changes."""
    MUTATION.mkdir(parents=True, exist_ok=True)
    lock = SOURCE / "tests/mutation/package-lock.json"
    installed = MUTATION / "node_modules/.package-lock.json"
    if installed.exists() and installed.stat().st_mtime >= lock.stat().st_mtime:
        return
    for name in ("package.json", "package-lock.json"):
        shutil.copy(SOURCE / "tests/mutation" / name, MUTATION / name)
    subprocess.run(
        ["npm", "ci", "--ignore-scripts", "--no-audit", "--no-fund", "--loglevel=error"],
        cwd=MUTATION,
        check=True,
        timeout=600,
    )


def workplace():
    """A copy of the page's script and of its node tests, apart from the sources, with one module
    that runs every node test in one process: Stryker runs it for each fault."""
    work = MUTATION / "work"
    shutil.rmtree(work, ignore_errors=True)
    (work / "tests").mkdir(parents=True)
    shutil.copytree(SOURCE / "web", work / "web", ignore=shutil.ignore_patterns("*.html", "*.py"))
    tests = sorted((SOURCE / "tests").glob("*_test.mjs"))
    for test in tests + [SOURCE / "tests/page_steps.mjs"]:
        shutil.copy(test, work / "tests")
    imports = "".join(f'import "./{test.name}";\n' for test in tests)
    (work / "tests/every_test.mjs").write_text(imports)
    settings = {
        # The modules of the page's state, which touch no page, as the node tests cover them.
        "mutate": ["web/model/*.js"],
        "testRunner": "command",
        "commandRunner": {"command": "node tests/every_test.mjs"},
        "coverageAnalysis": "off",
        "reporters": ["json"],
        "jsonReporter": {"fileName": "mutation.json"},
        "tempDirName": ".stryker-tmp",
        "timeoutMS": 10000,
    }
    (work / "stryker.config.json").write_text(json.dumps(settings, indent=2))
    return work


def report(results, work):
    """The score, in per cent, of Stryker's results on the copy in `work`; the survivors that no
    entry of mutation_equivalents.py explains; the entries that no survivor matches; and the
    report's text: the score by module, then every survivor by file and line, with the fault made
    there, those that change nothing with why."""
    lines, noticed, counted, survivors = [], 0, 0, []
    for name, result in sorted(results["files"].items()):
        mutants = [mutant for mutant in result["mutants"] if mutant["status"] != "Ignored"]
        caught = sum(mutant["status"] in ("Killed", "Timeout") for mutant in mutants)
        noticed += caught
        counted += len(mutants)
        lines.append(f"{name}: {caught} of {len(mutants)} faults noticed")
        code = (work / name).read_text().splitlines()
        for mutant in mutants:
            if mutant["status"] == "Survived":
                start = mutant["location"]["start"]
                fault = f"{mutant['mutatorName']}: {mutant.get('replacement', '')!r}"
                survivors.append(
                    (
                        f"{name}:{start['line']}:{start['column']}",
                        name,
                        code[start["line"] - 1].strip(),
                        fault,
                    )
                )
    why = {(name, line, fault): reason for name, line, fault, reason in EQUIVALENT}
    explained = [
        (where, fault, why[(*key, fault)])
        for where, *key, fault in survivors
        if (*key, fault) in why
    ]
    unexplained = [(where, fault) for where, *key, fault in survivors if (*key, fault) not in why]
    found = {(name, line, fault) for _, name, line, fault in survivors}
    stale = [
        f"{name}: {line} ({fault})" for name, line, fault in why if (name, line, fault) not in found
    ]
    score = 100 * noticed / counted
    text = (
        f"Mutation score of the page's state: {score:.2f}% ({noticed} of {counted} faults"
        f" noticed; the least allowed {LEAST_SCORE}%)\n\n"
        + "\n".join(lines)
        + f"\n\nSurvivors that ask for a test ({len(unexplained)}): faults that no test noticed"
        " and that a person could tell, each to be noticed by a test that fails when it is"
        " made.\n\n"
        + "".join(f"{where}: {fault}\n" for where, fault in unexplained)
        + f"\nSurvivors that change nothing a person could tell ({len(explained)}), as"
        " mutation_equivalents.py says why:\n\n"
        + "".join(f"{where}: {fault}: {reason}\n" for where, fault, reason in explained)
    )
    if stale:
        text += "\nExplained in mutation_equivalents.py, but not survivors now:\n\n" + "\n".join(
            stale
        )
    return score, [where for where, _ in unexplained], stale, text


class Mutation(unittest.TestCase):
    def test_the_node_tests_notice_the_faults_made_in_the_pages_state(self):
        install()
        work = workplace()
        subprocess.run(
            [MUTATION / "node_modules/.bin/stryker", "run", "stryker.config.json"],
            cwd=work,
            check=True,
            timeout=3000,
            stdout=subprocess.DEVNULL,
        )
        score, unexplained, stale, text = report(
            json.loads((work / "mutation.json").read_text()), work
        )
        (MUTATION.parent / "mutation-report.txt").write_text(text)
        print(text.split("\n\n")[0])
        self.assertGreaterEqual(score, LEAST_SCORE, text)
        self.assertEqual(unexplained, [], text)
        # An entry that no survivor matches: a test now notices the fault, or its line changed.
        self.assertEqual(stale, [], "mutation_equivalents.py: mend or take out these entries")


if __name__ == "__main__":
    unittest.main()
