// SPDX-License-Identifier: MIT
// The page's figures (scripts/bench-web): size, navigation to ready, and one
// click on 计算 to the next frame, as medians over fresh page loads.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { Browser } = require("../tests/browser");

const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const range = (xs) => `${Math.min(...xs).toFixed(1)}–${Math.max(...xs).toFixed(1)}`;

// In the page: the click's handler (calculation and fields written), and the
// time until the next frame begins, measured from just before the click.
const CLICK = `
  const done = arguments[arguments.length - 1];
  const start = performance.now();
  document.getElementById("cmd_js").click();
  const handled = performance.now();
  requestAnimationFrame(() => setTimeout(() => done({ handled: handled - start, frame: performance.now() - start }), 0));`;

(async () => {
  const page = option("page");
  const loads = Number(option("loads", "20"));
  const size = fs.statSync(page).size;
  const url = pathToFileURL(path.resolve(page)).href;
  const browser = await Browser.start();
  const ready = [], handled = [], frame = [];
  try {
    await browser.open(url); // warm-up: the browser's own start
    for (let n = 0; n < loads; ++n) {
      await browser.open("about:blank");
      await browser.open(url);
      let at = null;
      while ((at = await browser.run("return window.beamOpening.readyAt()")) === null) await new Promise((r) => setTimeout(r, 5));
      ready.push(at);
      const t = await browser.s("POST", "/execute/async", { script: CLICK, args: [] });
      handled.push(t.handled);
      frame.push(t.frame);
    }
  } finally {
    await browser.quit();
  }
  console.log(`page size: ${(size / 1024).toFixed(0)} KiB (${size} bytes)`);
  console.log(`navigation to ready to calculate: median ${median(ready).toFixed(1)} ms (${range(ready)}) over ${loads} loads`);
  console.log(`click on 计算, results written: median ${median(handled).toFixed(2)} ms (${range(handled)})`);
  console.log(`click on 计算 to the next frame: median ${median(frame).toFixed(1)} ms (${range(frame)})`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
