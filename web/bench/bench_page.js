// SPDX-License-Identifier: MIT
// The page's figures (scripts/bench-web): size, navigation to ready, one
// click on 计算 to the next frame, as medians over fresh page loads, and a
// table of 10,000 openings from the file input to its summary painted.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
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

// A table of openings in the mix of a real one: designs, detailing, small
// openings, warnings, one row in ten with a label in Chinese.
function table(rows) {
  const lines = ["编号,宽(b),高(h),砼强度,直径(d0),孔洞位置,孔洞中心处剪力(kN),箍筋级别"];
  const grades = ["C20", "C25", "C30"], diameters = ["49", "99", "150", "180"];
  for (let i = 0; i < rows; ++i) {
    lines.push(`${i % 10 ? "KL" : "框梁"}${i},${200 + 50 * (i % 3)},500,${grades[i % 3]},${diameters[i % 4]},` +
      `梁跨中1/3区域,${50 + (i % 200)},I级`);
  }
  return lines.join("\r\n") + "\r\n";
}

// In the page: from the file input's change to the frame after the summary,
// kept in window.tableTime for the bench to collect.
const TABLE = `
  const input = document.getElementById("table-file"), status = document.getElementById("table-status");
  status.textContent = "";
  window.tableTime = null;
  let start = null;
  input.addEventListener("change", () => { start = performance.now(); }, { capture: true, once: true });
  new MutationObserver((changes, observer) => {
    if (status.textContent === "") return;
    observer.disconnect();
    const rows = Number((status.textContent.match(/共 (\\d+) 个开孔/) || [])[1]);
    requestAnimationFrame(() => setTimeout(() => { window.tableTime = { ms: performance.now() - start, rows }; }, 0));
  }).observe(status, { childList: true, characterData: true, subtree: true });`;

async function timeTables(browser, url, rows, runs) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "beam-opening-bench-")), "openings.csv");
  fs.writeFileSync(file, table(rows));
  const times = [];
  try {
    for (let n = 0; n < runs; ++n) {
      await browser.open(url);
      while ((await browser.run("return window.beamOpening.readyAt()")) === null) await new Promise((r) => setTimeout(r, 5));
      await browser.run(TABLE);
      await browser.type("table-file", file);
      let t = null;
      while ((t = await browser.run("return window.tableTime")) === null) await new Promise((r) => setTimeout(r, 5));
      if (t.rows !== rows) throw new Error(`the summary has ${t.rows} rows, not ${rows}`);
      times.push(t.ms);
    }
  } finally {
    fs.rmSync(path.dirname(file), { recursive: true, force: true });
  }
  return times;
}

(async () => {
  const page = option("page");
  const loads = Number(option("loads", "20"));
  const size = fs.statSync(page).size;
  const url = pathToFileURL(path.resolve(page)).href;
  const browser = await Browser.start();
  const ready = [], handled = [], frame = [];
  let tables = [];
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
    tables = await timeTables(browser, url, 10000, 5);
  } finally {
    await browser.quit();
  }
  console.log(`page size: ${(size / 1024).toFixed(0)} KiB (${size} bytes)`);
  console.log(`navigation to ready to calculate: median ${median(ready).toFixed(1)} ms (${range(ready)}) over ${loads} loads`);
  console.log(`click on 计算, results written: median ${median(handled).toFixed(2)} ms (${range(handled)})`);
  console.log(`click on 计算 to the next frame: median ${median(frame).toFixed(1)} ms (${range(frame)})`);
  console.log(`10,000-row table, file input to its summary painted: median ${median(tables).toFixed(0)} ms (${range(tables)}) over ${tables.length} runs`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
