# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The three browser engines from Debian's packages, as the page's suite and its benchmark drive
them: Chromium and WebKit through Selenium and their WebDriver servers, Firefox through
puppeteer-core (tests/firefox.mjs). Each is an Engine: it opens a page, runs a script in it, types
keys, clicks, and tells what the page logged as errors and what it asked for."""

import json
import os
import signal
import subprocess
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# Keys that are no characters.
ENTER = {"key": "Enter"}
BACKSPACE = {"key": "Backspace"}
TAB = {"key": "Tab"}
END_OF_INPUT = {"ctrl": "d"}  # Ctrl+D
# Enter held down until it repeats.
REPEATED_ENTER = {"hold": "Enter"}
# A person's short pause between two keys.
PAUSE = [{"pause": 0.4}]


def chromium(*arguments, capabilities=None):
    """Starts headless Chromium with its driver, with `arguments` besides those it needs here."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in (
        "--headless=new",
        "--no-sandbox",  # needed as root
        "--disable-gpu",
        "--no-first-run",
        # Chromium's own traffic, which this machine's network refuses.
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--window-size=1200,900",
        *arguments,
    ):
        options.add_argument(argument)
    for name, value in (capabilities or {}).items():
        options.set_capability(name, value)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class SeleniumEngine:
    """An engine behind a WebDriver server."""

    def __init__(self, driver):
        self.driver = driver

    def open(self, url):
        self.driver.get(url)

    def run(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def type(self, keys):
        actions = ActionChains(self.driver)
        for key in keys:
            if isinstance(key, str):
                actions.send_keys(key)
            elif "key" in key:
                actions.send_keys(getattr(Keys, key["key"].upper()))
            elif "pause" in key:
                actions.pause(key["pause"])
            elif "hold" in key:
                held = getattr(Keys, key["hold"].upper())
                actions.key_down(held).key_down(held).key_up(held)
            else:
                actions.key_down(Keys.CONTROL).send_keys(key["ctrl"]).key_up(Keys.CONTROL)
        actions.perform()

    def click(self, identifier):
        self.driver.find_element(By.ID, identifier).click()

    def problems(self):
        """What the page logged as errors and the addresses it asked for since it was opened;
        None for what the engine cannot tell."""
        return None, None

    def quit(self):
        self.driver.quit()


class Chromium(SeleniumEngine):
    name = "chromium"

    def __init__(self):
        super().__init__(
            chromium(capabilities={"goog:loggingPrefs": {"browser": "ALL", "performance": "ALL"}})
        )

    def open(self, url):
        self.problems()  # forgets what the page before it logged
        super().open(url)

    def problems(self):
        errors = [
            entry["message"]
            for entry in self.driver.get_log("browser")
            if entry["level"] == "SEVERE"
        ]
        requests = [
            json.loads(entry["message"])["message"]["params"]["request"]["url"]
            for entry in self.driver.get_log("performance")
            if '"Network.requestWillBeSent"' in entry["message"]
        ]
        return errors, requests

    def cdp(self, command, **parameters):
        """A command of Chromium's DevTools protocol."""
        return self.driver.execute_cdp_cmd(command, parameters)

    def kill(self):
        """Ends the browser and its driver at once, and with them a command that waits for a page
        that never lets go."""

        def end(pid):
            for task in Path(f"/proc/{pid}/task").iterdir():
                for child in (task / "children").read_text().split():
                    end(int(child))
            os.kill(pid, signal.SIGKILL)

        self.killed = True
        end(self.driver.service.process.pid)

    def quit(self):
        if not getattr(self, "killed", False):
            super().quit()


class WebKit(SeleniumEngine):
    """Safari's engine: WebKitGTK's MiniBrowser, which needs a display (xvfb-run gives one). Its
    driver tells neither what the page logs nor what it asks for."""

    name = "webkit"

    def __init__(self):
        options = webdriver.WebKitGTKOptions()
        options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
        options.add_argument("--automation")
        super().__init__(
            webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
        )


class Firefox:
    """Firefox ESR, through tests/firefox.mjs with the puppeteer-core that NODE_MODULES holds."""

    name = "firefox"

    def __init__(self):
        self.bridge = subprocess.Popen(
            ["node", Path(__file__).with_name("firefox.mjs")],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            text=True,
        )

    def command(self, action, **details):
        self.bridge.stdin.write(json.dumps({"do": action, **details}) + "\n")
        self.bridge.stdin.flush()
        answer = json.loads(self.bridge.stdout.readline() or '{"error": "Firefox has gone"}')
        if "error" in answer:
            raise RuntimeError(f"Firefox: {action}: {answer['error']}")
        return answer["value"]

    def open(self, url):
        self.command("open", url=url)

    def run(self, script, *arguments):
        return self.command("run", script=script, args=list(arguments))

    def type(self, keys):
        self.command("keys", keys=list(keys))

    def click(self, identifier):
        self.command("click", id=identifier)

    def problems(self):
        found = self.command("problems")
        return found["errors"], found["requests"]

    def quit(self):
        self.bridge.stdin.close()
        self.bridge.wait(timeout=60)


ENGINES = {engine.name: engine for engine in (Chromium, Firefox, WebKit)}
