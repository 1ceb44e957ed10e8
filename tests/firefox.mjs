// SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
//
// SPDX-License-Identifier: MIT

// Firefox from Debian's firefox-esr, driven by puppeteer-core over WebDriver BiDi, for the page's
// suite written in Python: one command per line of standard input, as JSON, and one answer per
// line of standard output, as JSON. A command is {do, ...}:
//   open {url}: loads the page, forgetting what the page before it logged or asked for
//   run {script, args}: runs a function body with `arguments`, and answers with its value
//   keys {keys}: types each key: a character, {key: name}, {ctrl: letter}, or {down: name} and
//     {up: name} for a key pressed and let go (pressed again while down, it repeats)
//   click {selector, scroll}: clicks the element that the CSS selector finds, once scrolled into
//     view with the options of scrollIntoView that `scroll` gives
//   problems: answers with {errors, requests}, what the page logged as errors and asked for
//   pdf: answers with the page printed on A4, as a PDF in base64
// The end of standard input closes Firefox. What the page downloads goes, without a question, to
// the folder named on the command line.
// puppeteer-core comes from the node_modules folder that NODE_MODULES names.
import { createRequire } from "node:module";
import { createInterface } from "node:readline";

const puppeteer = createRequire(`${process.env.NODE_MODULES}/`)("puppeteer-core");

const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: "/usr/bin/firefox-esr",
    headless: true,
    extraPrefsFirefox: {
        "browser.download.dir": process.argv[2],
        "browser.download.folderList": 2,
        "browser.download.useDownloadDir": true,
        "browser.download.always_ask_before_handling_new_types": false,
        // The downloads' panel would take the keyboard's focus from the page.
        "browser.download.alwaysOpenPanel": false,
    },
});
const page = await browser.newPage();
let errors = [];
let requests = [];
page.on("console", (message) => {
    if (message.type() === "error") {
        errors.push(message.text());
    }
});
page.on("pageerror", (error) => errors.push(String(error)));
page.on("request", (request) => requests.push(request.url()));

async function type(key) {
    if (typeof key === "string") {
        await page.keyboard.type(key);
    } else if (key.key) {
        await page.keyboard.press(key.key);
    } else if (key.down) {
        await page.keyboard.down(key.down);
    } else if (key.up) {
        await page.keyboard.up(key.up);
    } else {
        await page.keyboard.down("Control");
        await page.keyboard.press(key.ctrl);
        await page.keyboard.up("Control");
    }
}

const commands = {
    async open({ url }) {
        errors = [];
        requests = [];
        await page.goto(url);
    },
    async run({ script, args }) {
        // Evaluated by the browser on the driver's behalf, which the page's policy does not bar.
        return page.evaluate(`(function () { ${script} }).apply(null, ${JSON.stringify(args)})`);
    },
    async keys({ keys }) {
        for (const key of keys) {
            await type(key);
        }
    },
    async click({ selector, scroll }) {
        const found = await page.$(selector);
        await found.evaluate((element, options) => element.scrollIntoView(options), scroll);
        await found.click();
    },
    async problems() {
        return { errors, requests };
    },
    async pdf() {
        return Buffer.from(await page.pdf({ format: "A4" })).toString("base64");
    },
};

for await (const line of createInterface({ input: process.stdin })) {
    const command = JSON.parse(line);
    let answer;
    try {
        answer = { value: (await commands[command.do](command)) ?? null };
    } catch (error) {
        answer = { error: String(error) };
    }
    process.stdout.write(JSON.stringify(answer) + "\n");
}
await browser.close();
