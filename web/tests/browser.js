// SPDX-License-Identifier: MIT
// Debian's Chromium, headless, driven through chromedriver's WebDriver
// interface with Node's own fetch: a fresh profile, no network, and the
// sandbox left on unless the tests run as root (as CI does).
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");

const KEYS = { Tab: "\uE004", Enter: "\uE007", Backspace: "\uE003", Shift: "\uE008", Control: "\uE009",
  Alt: "\uE00A", Escape: "\uE00C", ArrowUp: "\uE013", ArrowDown: "\uE015", None: "\uE000", Space: " " };

function onPath(name) {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(dir, name);
    if (fs.existsSync(candidate)) return candidate;
  }
  return null;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

// An id as a CSS selector names it; the form's ids are letters, digits, "_" and "-".
const cssEscaped = (id) => id.replace(/[^A-Za-z0-9_-]/g, (c) => `\\${c}`);

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Browser {
  // BEAM_OPENING_CHROMIUM and BEAM_OPENING_CHROMEDRIVER name other programs.
  // A phone ({ width, height } in CSS pixels) is Chromium's own emulation:
  // that viewport, a device pixel ratio of 3 and touch input.
  // downloads names the folder a download goes to; every request the page
  // makes is kept for requests().
  static async start({ windowSize = "800,700", phone = null, downloads = null } = {}) {
    const chromium = process.env.BEAM_OPENING_CHROMIUM || onPath("chromium");
    const driverPath = process.env.BEAM_OPENING_CHROMEDRIVER || onPath("chromedriver");
    if (!chromium || !driverPath) throw new Error("chromium and chromedriver must be on PATH (apt-get install chromium chromium-driver)");
    const port = await freePort();
    const driver = spawn(driverPath, [`--port=${port}`], { stdio: "ignore" });
    const base = `http://127.0.0.1:${port}`;
    for (let i = 0; ; ++i) {
      try {
        if ((await (await fetch(`${base}/status`)).json()).value.ready) break;
      } catch (e) {
        if (i > 100) throw new Error("chromedriver did not start");
      }
      await sleep(50);
    }
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "beam-opening-chromium-"));
    const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      `--user-data-dir=${profile}`, `--window-size=${windowSize}`,
      // No name resolves: the page must need no network.
      "--host-resolver-rules=MAP * ~NOTFOUND"];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    const browser = new Browser(base, driver, profile);
    const session = await browser.command("POST", "/session", {
      capabilities: { alwaysMatch: { browserName: "chrome", "goog:chromeOptions": { binary: chromium, args,
        ...(phone ? { mobileEmulation: { deviceMetrics: { ...phone, pixelRatio: 3, touch: true } } } : {}),
        ...(downloads ? { prefs: { "download.default_directory": downloads, "download.prompt_for_download": false } } : {}),
        perfLoggingPrefs: { enableNetwork: true, enablePage: false } },
        "goog:loggingPrefs": { performance: "ALL" } } },
    });
    browser.session = `/session/${session.sessionId}`;
    return browser;
  }

  constructor(base, driver, profile) {
    this.base = base;
    this.driver = driver;
    this.profile = profile;
    this.session = "";
  }

  async command(method, route, body) {
    const response = await fetch(this.base + route, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`${method} ${route}: ${answer.value.message}`);
    return answer.value;
  }

  s(method, route, body) {
    return this.command(method, this.session + route, body);
  }

  open(url) { return this.s("POST", "/url", { url }); }

  // Runs a function body in the page with arguments; returns its value.
  run(script, ...args) { return this.s("POST", "/execute/sync", { script, args }); }

  async element(id) { return this.elementAt(`#${cssEscaped(id)}`); }

  async elementAt(selector) {
    const found = await this.s("POST", "/element", { using: "css selector", value: selector });
    return Object.values(found)[0];
  }

  async click(id) { await this.clickAt(`#${cssEscaped(id)}`); }

  // A real click of the mouse in the middle of the element.
  async clickAt(selector) { await this.s("POST", `/element/${await this.elementAt(selector)}/click`, {}); }

  // A finger's tap in the middle of the element: touch down and up.
  async tapAt(selector) {
    const element = await this.elementAt(selector);
    await this.s("POST", "/actions", { actions: [{ type: "pointer", id: "finger", parameters: { pointerType: "touch" },
      actions: [{ type: "pointerMove", origin: { "element-6066-11e4-a52e-4f735466cecf": element }, x: 0, y: 0 },
        { type: "pointerDown", button: 0 }, { type: "pause", duration: 50 }, { type: "pointerUp", button: 0 }] }] });
    await this.s("DELETE", "/actions");
  }

  async tap(id) { await this.tapAt(`#${cssEscaped(id)}`); }

  // Keys go to the element, which takes the focus first.
  async type(id, keys) { await this.s("POST", `/element/${await this.element(id)}/value`, { text: keys }); }

  // Keys go to whatever has the focus.
  async press(...keys) {
    const actions = [];
    for (const key of keys) actions.push({ type: "keyDown", value: key }, { type: "keyUp", value: key });
    await this.s("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  }

  async pressWith(modifier, key) {
    await this.s("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions: [
      { type: "keyDown", value: modifier }, { type: "keyDown", value: key },
      { type: "keyUp", value: key }, { type: "keyUp", value: modifier }] }] });
  }

  // The URLs of the requests the page has made since the last call.
  async requests() {
    const entries = await this.s("POST", "/se/log", { type: "performance" });
    return entries.map((e) => JSON.parse(e.message).message)
      .filter((m) => m.method === "Network.requestWillBeSent").map((m) => m.params.request.url);
  }

  async screenshot(file) {
    fs.writeFileSync(file, Buffer.from(await this.s("GET", "/screenshot"), "base64"));
  }

  async quit() {
    try {
      await this.s("DELETE", "");
    } finally {
      this.driver.kill();
      fs.rmSync(this.profile, { recursive: true, force: true });
    }
  }
}

module.exports = { Browser, KEYS };
