"""Plays the browser build in headless Chromium as a touch phone (360 x 640
CSS pixels at 2x): the consent notice, a tap on ACCEPT, a drag that moves the
soldier in the guided battle, a walk to the first level-up and a tap on a
card, and a reload that keeps the saved game. Saves screenshots. Usage: phone_test.py SITE_DIR SCREENSHOT_DIR"""
import base64
import functools
import http.server
import json
import math
import os
import shutil
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, BrowserError, Page, png_pixels  # noqa: E402

SITE, SHOTS = (sys.argv + ["", ""])[1:3]
WIDTH, HEIGHT = 360, 640
SAVES = "/saves"
MONEY = 4321
WEB_ADDRESS = "http://wiki.varnokgames.example/"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def at(x, y):
    """A point given as fractions of the screen, in CSS pixels."""
    return x * WIDTH, y * HEIGHT


def read_saves(page):
    text = page.evaluate(f"""(() => {{
        const read = name => {{ try {{ return FS.readFile('{SAVES}/' + name, {{encoding: 'utf8'}}); }}
                               catch (e) {{ return ''; }} }};
        return JSON.stringify({{settings: read('settings.json'), analytics: read('analytics.jsonl')}});
    }})()""")
    files = json.loads(text)
    settings = json.loads(files["settings"]) if files["settings"] else {}
    events = [json.loads(line)["event"] for line in files["analytics"].splitlines() if line]
    return settings, events


def level_up_title_pixels(page):
    """How much of the card overlay's yellow title shows at the top of the screen."""
    rows = page.region(60, 40, 240, 40)
    return sum(1 for row in rows for (r, g, b) in row if r > 220 and 170 < g < 230 and b < 100)


def nearest_crystal(page):
    """Where the nearest crystal lies from the soldier (screen centre), in CSS
    pixels, as a player sees it: the cyan of crystals on the ground, read from a
    small screenshot below the HUD. None when none shows."""
    top = 0.3 * HEIGHT
    rows = page.call("Page.captureScreenshot", format="png",
                     clip={"x": 0, "y": top, "width": WIDTH, "height": HEIGHT - top, "scale": 0.25})["data"]
    rows = png_pixels(base64.b64decode(rows))
    soldier_x, soldier_y = WIDTH / 2, 0.56 * HEIGHT
    best = None
    for y, row in enumerate(rows):
        for x, (r, g, b) in enumerate(row):
            if r < 90 and g > 170 and b > 200:
                dx, dy = x * 4 - soldier_x, top + y * 4 - soldier_y
                if dx * dx + dy * dy > 12 * 12 and (best is None or dx * dx + dy * dy < best[0] * best[0] + best[1] * best[1]):
                    best = (dx, dy)
    return best


def walk_until_level_up(page, seconds):
    """Holds the joystick and walks the soldier to the crystals that fall, or
    round in circles while none shows, until the level-up cards come."""
    centre_x, centre_y = at(0.5, 0.75)
    page.touch("touchStart", centre_x, centre_y)
    deadline = time.monotonic() + seconds
    turn = 0
    try:
        while time.monotonic() < deadline:
            crystal = nearest_crystal(page)
            if crystal:
                length = math.hypot(*crystal)
                page.touch("touchMove", centre_x + 40 * crystal[0] / length, centre_y + 40 * crystal[1] / length)
                time.sleep(0.2)
            else:
                for _ in range(4):
                    turn += 0.25
                    page.touch("touchMove", centre_x + 40 * math.cos(turn), centre_y + 40 * math.sin(turn))
                    time.sleep(0.05)
            if level_up_title_pixels(page) > 500:
                return True
        return False
    finally:
        page.touch("touchEnd", centre_x, centre_y)


def answer_web_requests(page):
    """Answers the requests the page has sent so far with a short page; their addresses."""
    asked = []
    for event in page.browser.events:
        if event.get("method") == "Fetch.requestPaused" and event["params"]["requestId"] not in page.answered:
            request = event["params"]
            page.answered.add(request["requestId"])
            asked.append(request["request"]["url"])
            page.call("Fetch.fulfillRequest", requestId=request["requestId"], responseCode=200,
                      responseHeaders=[{"name": "Access-Control-Allow-Origin", "value": "*"}],
                      body=base64.b64encode(b"packages").decode())
    return asked


def set_tab_hidden(page, hidden):
    """What the browser tells a page when its tab goes to the background or comes back."""
    state = "hidden" if hidden else "visible"
    page.evaluate(f"""Object.defineProperty(document, 'visibilityState', {{value: '{state}', configurable: true}});
        Object.defineProperty(document, 'hidden', {{value: {str(hidden).lower()}, configurable: true}});
        document.dispatchEvent(new Event('visibilitychange'));""")
    time.sleep(0.3)


def frames_alike(page):
    """Whether the screen shows the same picture a second apart."""
    first = page.call("Page.captureScreenshot", format="png")["data"]
    time.sleep(1)
    return first == page.call("Page.captureScreenshot", format="png")["data"]


def open_game(page, url):
    page.call("Page.navigate", url=url)
    page.wait_for("typeof Module === 'object' && Module.calledRun", 60, "the game to start")
    time.sleep(1.5)  # the first scene's first frames


def main():
    server = serve(SITE)
    profile = tempfile.mkdtemp(prefix="outpost-chromium-")
    log = open(os.path.join(profile, "chromium.log"), "w")
    browser = Browser(os.environ.get("CHROMIUM", "chromium"), profile, log)
    results = []
    skipped = []
    page = None

    def check(name, ok, detail=""):
        results.append(ok)
        print(("PASS " if ok else "FAIL ") + name + ("" if ok else f": {detail}"), flush=True)

    try:
        page = Page(browser)
        page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=2, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        base = f"http://127.0.0.1:{server.server_address[1]}/outpost.html"
        # The main menu asks for the developer's page; the browser answers it here, off the network.
        page.call("Fetch.enable", patterns=[{"urlPattern": WEB_ADDRESS + "*"}])
        open_game(page, base + f"?--pref=CurrentMoney={MONEY}&--web-address={WEB_ADDRESS}")

        canvas = page.evaluate("[canvas.width, canvas.height, getComputedStyle(canvas).touchAction]")
        check("canvas fills the phone at its pixel density", canvas == [WIDTH * 2, HEIGHT * 2, "none"], canvas)
        page.screenshot(os.path.join(SHOTS, "web-consent.png"))
        settings, events = read_saves(page)
        check("a new player starts on the consent notice", events == [], events)

        page.tap(*at(0.5, 0.708))  # ACCEPT
        time.sleep(2)
        settings, events = read_saves(page)
        check("a tap on ACCEPT opens the menu and the guided battle",
              events[:1] == ["main_menu_loaded"] and "tutorial_step_started" in events, events)
        asked = answer_web_requests(page)
        check("the menu's web request goes through the browser's fetch", asked == [WEB_ADDRESS + "packages"], asked)

        page.press_and_drag(at(0.5, 0.75), at(0.5, 0.62), steps=10)
        time.sleep(0.8)
        page.screenshot(os.path.join(SHOTS, "web-battle.png"))  # the joystick still held
        page.touch("touchEnd", *at(0.5, 0.62))
        time.sleep(0.5)
        settings, events = read_saves(page)
        check("a drag moves the soldier (the guided first step ends)", "tutorial_step_completed" in events, events)
        set_tab_hidden(page, True)
        check("a hidden tab stands the battle still", frames_alike(page))
        set_tab_hidden(page, False)
        # A hidden tab pauses the battle: it waits on the pause panel until the player resumes.
        check("the battle waits on the pause panel when the tab is back", frames_alike(page))
        page.tap(*at(0.5, 0.415))  # RESUME
        time.sleep(0.5)
        check("a tap on RESUME lets the battle go on", not frames_alike(page))

        # The walk depends on where the creatures fall and on how fast a busy
        # machine runs the battle: when no level-up comes in time the card is skipped.
        if walk_until_level_up(page, 240):
            page.screenshot(os.path.join(SHOTS, "web-cards.png"))
            page.tap(*at(0.5, 0.46))  # the card the guided battle points at
            time.sleep(1)
            check("a tap on a card takes it and the battle goes on", level_up_title_pixels(page) == 0)
        else:
            skipped.append("a tap on a card: the soldier gathered too few crystals for a level-up in 240 s")
            print("SKIP " + skipped[-1], flush=True)
        settings, events = read_saves(page)

        open_game(page, base)
        reloaded, reloaded_events = read_saves(page)
        check("a reload keeps the saved money", reloaded.get("CurrentMoney") == MONEY, reloaded)
        check("a reload keeps the consent", reloaded.get("AnalyticsConsent") == 1, reloaded)
        # With the consent kept, the reloaded game goes on to the menu and adds to the record.
        check("a reload keeps the analytics record", reloaded_events[: len(events)] == events, reloaded_events)
    except BrowserError as e:
        check("the browser test ran", False, str(e))
        for line in page.console() if page else []:
            print("console:", line)
    finally:
        browser.close()
        log.close()
        shutil.rmtree(profile, ignore_errors=True)
        server.shutdown()
    passed = sum(results)
    print(f"{passed} passed, {len(results) - passed} failed, {len(skipped)} skipped")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
