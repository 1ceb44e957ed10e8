"""Headless Chromium from Debian's packages, as the page's suite and its benchmark drive it."""

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def chromium(*arguments, capabilities=None):
    """Starts Chromium with its driver, with `arguments` besides those it needs here."""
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
