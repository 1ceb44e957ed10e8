// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Validates a bill of materials in CycloneDX 1.6 JSON with the CycloneDX project's own strict
// validator, from the node_modules folder that NODE_MODULES names; it needs no network. Exits
// with 0 when the bill is valid, and with 1, saying why, when it is not.
// Usage: node validate_bom.mjs BOM
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";

const { Validation } = createRequire(`${process.env.NODE_MODULES}/`)(
    "@cyclonedx/cyclonedx-library",
);
// The library names the versions of CycloneDX by their numbers.
const validator = new Validation.JsonStrictValidator("1.6");
const errors = await validator.validate(readFileSync(process.argv[2], "utf8"));
if (errors) {
    console.error(JSON.stringify(errors, null, 2));
    process.exit(1);
}
