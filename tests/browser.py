# SPDX-FileCopyrightText: 2026 The bucket-puzzle developers
#
# SPDX-License-Identifier: MIT

"""The browser engines that the page's suite and its benchmark drive: from Debian's packages,
Chromium and WebKit through Selenium and their WebDriver servers and Firefox through
puppeteer-core (tests/firefox.mjs); and old builds of Chromium, which no driver matches, over
Chromium's own DevTools protocol. Each is an Engine: it opens a page, runs a script in it, types
keys, clicks what a CSS selector finds, tells what the page logged as errors and what it asked
for, and saves what the page downloads into a folder of its own, `downloads`, where its driver
can (None where it cannot)."""

import base64
import json
import os
import signal
import subprocess
import tempfile
import time
import urllib.request
from pathlib import Path

import websocket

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
# Enter pressed and held, repeating; and let go.
ENTER_DOWN = {"down": "Enter"}
ENTER_REPEAT = {"down": "Enter", "repeat": True}
ENTER_UP = {"up": "Enter"}


# Brings an element to the middle of the view before a click, as a person scrolls to what they
# mean to click: nothing that the page keeps at the edge of the screen then stands over it.
MIDDLE = {"block": "center", "inline": "nearest"}

# What every Chromium here is started with, old or new, besides how it is headless.
CHROMIUM_ARGUMENTS = (
    "--no-sandbox",  # needed as root
    "--disable-gpu",
    "--no-first-run",
    # Chromium's own traffic, which this machine's network refuses.
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--window-size=1200,900",
)


def chromium(*arguments, capabilities=None):
    """Starts headless Chromium with its driver, with `arguments` besides those it needs here."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", *CHROMIUM_ARGUMENTS, *arguments):
        options.add_argument(argument)
    for name, value in (capabilities or {}).items():
        options.set_capability(name, value)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


# A sheet of A4, in inches, as Chromium's protocol takes a paper's size.
A4 = {"paperWidth": 8.27, "paperHeight": 11.69}


class SeleniumEngine:
    """An engine behind a WebDriver server."""

    downloads = None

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
            elif "down" in key:
                actions.key_down(getattr(Keys, key["down"].upper()))
            elif "up" in key:
                actions.key_up(getattr(Keys, key["up"].upper()))
            else:
                actions.key_down(Keys.CONTROL).send_keys(key["ctrl"]).key_up(Keys.CONTROL)
        actions.perform()

    def click(self, selector):
        found = self.driver.find_element(By.CSS_SELECTOR, selector)
        self.driver.execute_script("arguments[0].scrollIntoView(arguments[1])", found, MIDDLE)
        found.click()

    def problems(self):
        """What the page logged as errors and the addresses it asked for since it was opened;
        None for what the engine cannot tell."""
        return None, None

    def pdf(self):
        """The page printed on A4, as a PDF; None where the engine's driver cannot print."""
        return None

    def quit(self):
        self.driver.quit()


class Chromium(SeleniumEngine):
    name = "chromium"

    def __init__(self):
        super().__init__(
            chromium(capabilities={"goog:loggingPrefs": {"browser": "ALL", "performance": "ALL"}})
        )
        self.saved = tempfile.TemporaryDirectory()
        self.downloads = Path(self.saved.name)
        self.cdp("Browser.setDownloadBehavior", behavior="allow", downloadPath=self.saved.name)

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

    def pdf(self):
        return base64.b64decode(self.cdp("Page.printToPDF", **A4)["data"])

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
        self.saved.cleanup()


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
        self.saved = tempfile.TemporaryDirectory()
        self.downloads = Path(self.saved.name)
        self.bridge = subprocess.Popen(
            ["node", Path(__file__).with_name("firefox.mjs"), self.saved.name],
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

    def click(self, selector):
        self.command("click", selector=selector, scroll=MIDDLE)

    def problems(self):
        found = self.command("problems")
        return found["errors"], found["requests"]

    def pdf(self):
        return base64.b64decode(self.command("pdf"))

    def quit(self):
        self.bridge.stdin.close()
        self.bridge.wait(timeout=60)
        self.saved.cleanup()


def living_in_group(group):
    """Whether a process of the process group `group` still runs: one that has ended, and waits
    only to be reaped, writes nothing."""
    for stat in Path("/proc").glob("[0-9]*/stat"):
        try:
            fields = stat.read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[0] != "Z" and int(fields[2]) == group:
            return True
    return False


class OldChromium:
    """An old build of Chromium, unpacked into a folder with the libraries it needs, driven over
    its DevTools protocol: headless, without the sandbox, which needs a helper that such a build
    lacks."""

    name = "old-chromium"
    # Key name: Windows' key code, and the text it types.
    KEYS = {"Enter": (13, "\r"), "Backspace": (8, ""), "Tab": (9, ""), "Control": (17, "")}
    SECONDS = 30

    def __init__(self, folder):
        self.profile = tempfile.TemporaryDirectory()
        log = Path(self.profile.name) / "log"
        libraries = f"{folder / 'lib'}:{folder}"
        with open(log, "w") as told:
            self.process = subprocess.Popen(
                [
                    folder / "chromium",
                    "--headless",
                    *CHROMIUM_ARGUMENTS,
                    "--remote-debugging-port=0",
                    f"--user-data-dir={self.profile.name}/profile",
                    "about:blank",
                ],
                stdout=subprocess.DEVNULL,
                stderr=told,
                env=dict(os.environ, LD_LIBRARY_PATH=libraries),
                # A group of its own, with its helpers, which quit() ends together.
                start_new_session=True,
            )
        # The browser says on standard error where its protocol listens.
        deadline = time.monotonic() + self.SECONDS
        address = None
        while address is None:
            for line in log.read_text(errors="replace").splitlines():
                if line.startswith("DevTools listening on "):
                    address = line.split()[-1]
            if address is None and (self.process.poll() is not None or time.monotonic() > deadline):
                self.quit()
                raise RuntimeError(f"{folder / 'chromium'} did not start:\n{log.read_text()}")
            time.sleep(0.05)
        port = address.split(":")[2].split("/")[0]
        opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
        with opener.open(f"http://127.0.0.1:{port}/json", timeout=self.SECONDS) as answer:
            page = next(target for target in json.load(answer) if target["type"] == "page")
        self.socket = websocket.create_connection(
            page["webSocketDebuggerUrl"], timeout=self.SECONDS, suppress_origin=True
        )
        self.sent = 0
        self.events = []
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.cdp(f"{domain}.enable")
        self.version = self.cdp("Browser.getVersion")["product"]
        # Downloads go to the profile's folder; before Chromium 74 the page's domain says so.
        self.downloads = Path(self.profile.name) / "downloads"
        self.downloads.mkdir()
        allow = {"behavior": "allow", "downloadPath": str(self.downloads)}
        try:
            self.cdp("Browser.setDownloadBehavior", **allow)
        except RuntimeError:
            self.cdp("Page.setDownloadBehavior", **allow)

    def cdp(self, command, **parameters):
        """A command of the protocol, and its result; the events before it are kept."""
        self.sent += 1
        self.socket.send(json.dumps({"id": self.sent, "method": command, "params": parameters}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.sent:
                if "error" in message:
                    raise RuntimeError(f"{command}: {message['error']}")
                return message["result"]
            if "method" in message:
                self.events.append(message)

    def open(self, url):
        self.problems()  # forgets what the page before it logged
        self.cdp("Page.navigate", url=url)
        deadline = time.monotonic() + self.SECONDS
        while self.run("return location.href + ' ' + document.readyState") != f"{url} complete":
            if time.monotonic() > deadline:
                raise RuntimeError(f"{url} did not load")
            time.sleep(0.02)

    def run(self, script, *arguments):
        result = self.cdp(
            "Runtime.evaluate",
            expression=f"(function () {{ {script} }}).apply(null, {json.dumps(arguments)})",
            returnByValue=True,
            awaitPromise=True,
        )
        if "exceptionDetails" in result:
            raise RuntimeError(f"the script failed: {result['exceptionDetails']}")
        return result["result"].get("value")

    def key(self, kind, name, modifiers=0, repeat=False):
        if name in self.KEYS:
            code, text = self.KEYS[name]
        else:
            code, text = ord(name.upper()) if "a" <= name <= "z" else 0, name
        if modifiers and kind == "keyDown":
            kind, text = "rawKeyDown", ""
        self.cdp(
            "Input.dispatchKeyEvent",
            type=kind if text or kind == "keyUp" else "rawKeyDown",
            key=name,
            windowsVirtualKeyCode=code,
            text=text,
            unmodifiedText=text,
            modifiers=modifiers,
            autoRepeat=repeat,
        )

    def type(self, keys):
        for key in keys:
            if isinstance(key, str):
                for character in key:
                    self.key("keyDown", character)
                    self.key("keyUp", character)
            elif "key" in key:
                self.key("keyDown", key["key"])
                self.key("keyUp", key["key"])
            elif "down" in key:
                self.key("keyDown", key["down"], repeat=key.get("repeat", False))
            elif "up" in key:
                self.key("keyUp", key["up"])
            else:
                control = 2
                self.key("keyDown", "Control", control)
                self.key("keyDown", key["ctrl"], control)
                self.key("keyUp", key["ctrl"], control)
                self.key("keyUp", "Control")

    def click(self, selector):
        box = self.run(
            "const element = document.querySelector(arguments[0]);"
            "element.scrollIntoView(arguments[1]);"
            "const box = element.getBoundingClientRect();"
            "return [box.left + box.width / 2, box.top + box.height / 2]",
            selector,
            MIDDLE,
        )
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp(
                "Input.dispatchMouseEvent",
                type=kind,
                x=box[0],
                y=box[1],
                button="left",
                clickCount=1,
            )

    def pdf(self):
        return base64.b64decode(self.cdp("Page.printToPDF", **A4)["data"])

    def problems(self):
        self.cdp("Runtime.evaluate", expression="0")  # takes in the events before now
        errors, requests = [], []
        for event in self.events:
            method, details = event["method"], event["params"]
            if method == "Runtime.exceptionThrown":
                errors.append(str(details["exceptionDetails"]))
            elif method == "Runtime.consoleAPICalled" and details["type"] == "error":
                errors.append(str(details["args"]))
            elif method == "Log.entryAdded" and details["entry"]["level"] == "error":
                errors.append(details["entry"]["text"])
            elif method == "Network.requestWillBeSent":
                requests.append(details["request"]["url"])
        self.events = []
        return errors, requests

    def quit(self):
        """Ends the browser with every process it started, which write into its profile too,
        before the profile is removed."""
        if getattr(self, "socket", None):
            self.socket.close()
        group = self.process.pid
        deadline = time.monotonic() + self.SECONDS
        while living_in_group(group):
            try:
                os.killpg(group, signal.SIGKILL)
            except ProcessLookupError:
                break
            if time.monotonic() > deadline:
                raise RuntimeError(f"the browser's processes (group {group}) do not end")
            time.sleep(0.02)
        self.process.wait(timeout=self.SECONDS)
        self.profile.cleanup()


ENGINES = {engine.name: engine for engine in (Chromium, Firefox, WebKit, OldChromium)}
