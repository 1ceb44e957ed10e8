// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// What scripts/lint asks of the JavaScript: each module names what it uses, by an import or as
// one of its platform's own names, and nothing else. The tools stand in the node_modules folder
// that scripts/lint names.
import { createRequire } from "node:module";
import path from "node:path";

const globals = createRequire(path.resolve(process.env.NODE_MODULES, "tools"))("globals");

export default [
    {
        files: ["web/**/*.js"],
        languageOptions: { sourceType: "module", globals: globals.browser },
        rules: { "no-undef": "error" },
    },
    {
        files: ["tests/**/*.mjs", "eslint.config.mjs"],
        languageOptions: { sourceType: "module", globals: globals.node },
        rules: { "no-undef": "error" },
    },
    {
        files: ["tests/**/*.js"],
        languageOptions: { sourceType: "commonjs", globals: globals.node },
        rules: { "no-undef": "error" },
    },
];
