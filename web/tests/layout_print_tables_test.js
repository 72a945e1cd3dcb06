// SPDX-License-Identifier: MIT
// The page at a phone's size and a desktop's, its printed sheet, and tables
// of openings on the page, in headless Chromium:
// - on a phone (390 and 320 CSS px wide) one column without sideways
//   scrolling, fields of 16 px text and 44 px height with each caption above
//   its field, the drawings as wide as the column; on a desktop every control
//   at the window's place;
// - the printed sheet on A4 with the running header and page numbers, its
//   drawing black on white (the page rendered with pdftoppm and sampled);
// - a CSV in UTF-8 and one in GB18030 opened through the file input, the
//   downloaded result the same bytes as beam-opening-cli batch writes, a row's
//   sheet opened from the summary;
// - no request beyond the page's own file, its inline data and its downloads.
//
//   node layout_print_tables_test.js --page build-web/beam-opening.html
//        --cli build/cli/beam-opening-cli [--screenshots DIR]
"use strict";

const { execFileSync, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { Browser } = require("./browser");

const option = (name) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : undefined;
};
const pagePath = path.resolve(option("page"));
const pageUrl = pathToFileURL(pagePath).href;
const cli = option("cli");
const screenshots = option("screenshots");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "beam-opening-page-"));

const failures = [];
function check(name, ok, detail) {
  if (!ok) failures.push(`${name}: ${detail}`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(browser, script, what) {
  for (let i = 0; i < 500; ++i) {
    if (await browser.run(script)) return;
    await sleep(20);
  }
  throw new Error(`${what} did not happen`);
}

const openPage = async (browser) => {
  await browser.open(pageUrl);
  await waitFor(browser, "return document.documentElement.dataset.ready === 'true'", "the page's start");
};

// The sheet is laid out after the frame that follows a run.
const nextFrame = (browser) => browser.s("POST", "/execute/async",
  { script: "requestAnimationFrame(() => setTimeout(() => setTimeout(arguments[arguments.length - 1], 0), 0))", args: [] });

// Every request must stay on this machine: the page's file, its inline data
// and the downloads it makes itself.
async function checkNoNetwork(browser, when) {
  // (chrome: and chrome-untrusted: are the browser's own pages, as its empty
  // tab and the parts of a new tab that a first start of Chromium loads.)
  const outside = (await browser.requests()).filter((url) => !/^(file|data|blob|chrome|chrome-untrusted):/.test(url));
  check(`no network request ${when}`, outside.length === 0, outside.join(", "));
}

// ---- On a phone --------------------------------------------------------------
const measurePhone = `
  const visible = (el) => el.checkVisibility();
  const fields = [...document.querySelectorAll("#Form_zelk input, #cmd_js, .page-field, .page-button")].filter(visible);
  const small = fields.map((el) => ({ id: el.id || el.className, font: parseFloat(getComputedStyle(el).fontSize),
    height: el.getBoundingClientRect().height })).filter((f) => f.font < 16 || f.height < 43.99);
  const captions = [...document.querySelectorAll("#Form_zelk label.label")].filter(visible).filter((label) => {
    const own = label.getBoundingClientRect(), control = label.control.getBoundingClientRect();
    return !(own.bottom <= control.top + 0.5 && own.left < control.right);
  }).map((l) => l.id);
  const frame3 = document.querySelector(".frames-of-drawings"), look = getComputedStyle(frame3);
  const column = frame3.clientWidth - parseFloat(look.paddingLeft) - parseFloat(look.paddingRight);
  const drawings = [...document.querySelectorAll(".drawing-frame")].map((f) => f.getBoundingClientRect())
    .filter((r) => Math.abs(r.width - column) > 1 || r.right > innerWidth).map((r) => [r.width, column]);
  const calculate = document.getElementById("cmd_js").getBoundingClientRect();
  const frame = document.getElementById("Frame5").getBoundingClientRect();
  return { scrollWidth: document.documentElement.scrollWidth, innerWidth, small, captions, drawings,
    calculateWidth: calculate.width, frameWidth: frame.width };`;

async function checkPhone(width, height) {
  const browser = await Browser.start({ phone: { width, height } });
  try {
    await openPage(browser);
    await browser.tap("cmd_js");
    await nextFrame(browser);
    const at = `at ${width} px`;
    const page = await browser.run(measurePhone);
    check(`no sideways scrolling ${at}`, page.scrollWidth <= page.innerWidth, `${page.scrollWidth} > ${page.innerWidth}`);
    check(`fields of 16 px text and 44 px height ${at}`, page.small.length === 0, JSON.stringify(page.small));
    check(`each caption above its field ${at}`, page.captions.length === 0, `not above: ${page.captions}`);
    check(`drawings as wide as the column ${at}`, page.drawings.length === 0, JSON.stringify(page.drawings));
    check(`计算 as wide as its frame ${at}`, page.calculateWidth >= page.frameWidth - 22, `${page.calculateWidth} of ${page.frameWidth}`);

    // A list by the finger: the tapped item is picked, a tap elsewhere closes.
    await browser.tapAt("#Cmb_Hnt + .list-button");
    const opened = await browser.run("return !document.getElementById('Cmb_Hnt-items').hidden");
    await browser.tap("Cmb_Hnt-item-4");
    const picked = await browser.run("return [document.getElementById('Cmb_Hnt').value, !document.getElementById('Cmb_Hnt-items').hidden]");
    await browser.tapAt("#Cmb_Hnt + .list-button");
    await browser.tap("Label24");
    const closed = await browser.run("return document.getElementById('Cmb_Hnt-items').hidden");
    check(`a list by touch ${at}`, opened && picked[0] === "C30" && !picked[1] && closed,
      `opened ${opened}, then ${JSON.stringify(picked)}, closed by a tap elsewhere: ${closed}`);

    // The warning box within the screen.
    await browser.type("txt_v", "\uE009a\uE000999");
    await browser.tap("cmd_js");
    const box = await browser.run("const r = document.getElementById('warning').getBoundingClientRect(); " +
      "return { open: document.getElementById('warning').open, left: r.left, top: r.top, right: r.right, bottom: r.bottom, " +
      "ok: document.getElementById('warning-ok').getBoundingClientRect().height }");
    check(`the warning box within the screen ${at}`, box.open && box.left >= 0 && box.top >= 0 &&
      box.right <= width && box.bottom <= height, JSON.stringify(box));
    check(`the warning's 确定 44 px tall ${at}`, box.ok >= 43.99, `${box.ok} px`);
    if (screenshots && width === 390) await browser.screenshot(path.join(screenshots, "phone-warning.png"));
    await browser.tap("warning-ok");

    await loadTable(browser, utf8Table);
    const wide = await browser.run("return document.documentElement.scrollWidth");
    check(`no sideways scrolling with a table's summary ${at}`, wide <= width, `${wide} > ${width}`);
    if (screenshots && width === 390) {
      await browser.run("window.scrollTo(0, 0)");
      await browser.screenshot(path.join(screenshots, "phone-top.png"));
      await browser.run("document.getElementById('Frame3').scrollIntoView()");
      await browser.screenshot(path.join(screenshots, "phone-drawings.png"));
      await browser.run("document.getElementById('tables').scrollIntoView()");
      await browser.screenshot(path.join(screenshots, "phone-table.png"));
    }
    await checkNoNetwork(browser, `on a phone ${at}`);
  } finally {
    await browser.quit();
  }
}

// ---- On a desktop: the window's layout ----------------------------------------
async function checkDesktop() {
  const browser = await Browser.start({ windowSize: "1280,900" });
  try {
    await openPage(browser);
    const moved = await browser.run(`
      return [...document.querySelectorAll("#Form_zelk [style*='left:']")].filter((el) => el instanceof HTMLElement && el.checkVisibility())
        .filter((el) => {
          const own = el.getBoundingClientRect(), parent = el.offsetParent.getBoundingClientRect();
          const at = (p) => parseFloat(el.style[p]);
          return Math.abs(own.left - parent.left - at("left")) > 0.5 || Math.abs(own.top - parent.top - at("top")) > 0.5 ||
            Math.abs(own.width - at("width")) > 0.5 || Math.abs(own.height - at("height")) > 0.5;
        }).map((el) => el.id || el.className);`);
    check("at 1280 px every control at the window's place", moved.length === 0, `moved: ${moved}`);
    const sizes = await browser.run("return [getComputedStyle(document.getElementById('txt_b')).fontSize, " +
      "document.documentElement.scrollWidth <= innerWidth]");
    check("at 1280 px the window's 12 px face", sizes[0] === "12px" && sizes[1], JSON.stringify(sizes));
    if (screenshots) {
      await browser.click("cmd_js");
      await nextFrame(browser);
      await browser.screenshot(path.join(screenshots, "desktop.png"));
    }
  } finally {
    await browser.quit();
  }
}

// ---- The printed sheet ------------------------------------------------------------
// The page as a grey image (PGM, which needs no library to read).
function renderPage(pdf, page, dpi) {
  const pgm = execFileSync("pdftoppm", ["-gray", "-r", String(dpi), "-f", String(page), "-l", String(page), pdf]);
  const header = pgm.subarray(0, 64).toString("latin1").match(/^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/);
  return { width: Number(header[1]), height: Number(header[2]), pixels: pgm.subarray(header[0].length) };
}

// The darkest square of the page, as the share of its pixels that are dark: a
// drawing in screen colours is a black panel, on paper colours thin lines.
function darkestSquare({ width, height, pixels }, side) {
  let darkest = 0;
  for (let y = 0; y + side <= height; y += side / 2) {
    for (let x = 0; x + side <= width; x += side / 2) {
      let dark = 0;
      for (let j = 0; j < side; ++j) for (let i = 0; i < side; ++i) dark += pixels[(y + j) * width + x + i] < 96;
      darkest = Math.max(darkest, dark / (side * side));
    }
  }
  return darkest;
}

async function checkPrint() {
  const browser = await Browser.start({ windowSize: "1280,900" });
  const pdf = path.join(work, "sheet.pdf");
  try {
    await openPage(browser);
    await browser.type("sheet-project", "滨江花园三期");
    await browser.type("sheet-member", "KL-7");
    await browser.type("sheet-designer", "王工");
    await browser.click("cmd_js");
    await nextFrame(browser);
    const onScreen = await browser.run("const p = window.beamOpening.sheetRoot().querySelector('.drawing-panel'); " +
      "return getComputedStyle(p).backgroundColor");
    check("the sheet's drawing keeps its screen colours on screen", onScreen === "rgb(0, 0, 0)", onScreen);
    fs.writeFileSync(pdf, Buffer.from(await browser.s("POST", "/print", { page: { width: 21.0, height: 29.7 },
      background: true }), "base64"));
  } finally {
    await browser.quit();
  }
  const pages = Number(execFileSync("pdfinfo", [pdf], { encoding: "utf8" }).match(/Pages:\s+(\d+)/)[1]);
  const text = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
  // pdftotext leaves out the spaces between Chinese and digits.
  const numbers = [...Array(pages).keys()].filter((n) => !new RegExp(`第\\s*${n + 1}\\s*页\\s*/\\s*共\\s*${pages}\\s*页`).test(text));
  check("every printed page numbered", pages >= 1 && numbers.length === 0, `${pages} pages, unnumbered: ${numbers.map((n) => n + 1)}`);
  const headers = text.split("\f").filter((p) => p.trim() !== "").filter((p) => !/梁腹圆孔配筋计算书\s+滨江花园三期\s+KL-7/.test(p));
  check("the running header on every page", headers.length === 0, `${headers.length} pages without it`);
  check("the sheet's header fields printed", text.includes("王工") && text.includes("KL-7"), text.slice(0, 400));
  // The drawing is on whichever page the sheet's text leaves it.
  const darkest = Math.max(...[...Array(pages).keys()].map((n) => darkestSquare(renderPage(pdf, n + 1, 50), 24)));
  check("the drawing prints black on white", darkest < 0.5, `a square of a page is ${Math.round(darkest * 100)} % dark`);
  if (screenshots) execFileSync("pdftoppm", ["-png", "-r", "60", pdf, path.join(screenshots, "printed-sheet")]);
}

// ---- Tables ------------------------------------------------------------------------
const tableText = [
  "编号,宽(b),高(h),砼强度,直径(d0),孔洞位置,孔洞中心处剪力(kN),箍筋级别,备注",
  "KL1,250,500,C20,150,梁跨中1/3区域,200,I级,起始值",
  "KL2,300,600,C25,150,梁跨中1/3区域,300,II级,",
  "KL3,250,500,C20,150,梁端部1/3区域,200,I级,孔太大",
  // A character beyond the Basic Multilingual Plane, four bytes in GB18030.
  "𠀀KL4,250,500,C30,49,梁跨中1/3区域,200,I级,小孔",
  "坏行,250",
  "KL5,250,500,C20,99,梁跨中1/3区域,204.76,I级,\"剪力,超限\"",
  "",
].join("\r\n");
const utf8Table = path.join(work, "开孔表-utf8.csv");
const gbTable = path.join(work, "开孔表-gb18030.csv");
fs.writeFileSync(utf8Table, tableText.replaceAll(",", ";"));
fs.writeFileSync(gbTable, execFileSync("iconv", ["-f", "UTF-8", "-t", "GB18030"], { input: tableText }));

async function loadTable(browser, file) {
  await browser.run("document.getElementById('table-status').textContent = ''");
  await browser.type("table-file", file);
  await waitFor(browser, "return document.getElementById('table-status').textContent !== ''", "the table's run");
}

async function checkTables() {
  const downloads = path.join(work, "downloads");
  fs.mkdirSync(downloads);
  const browser = await Browser.start({ windowSize: "1280,900", downloads });
  try {
    await openPage(browser);
    for (const file of [utf8Table, gbTable]) {
      const name = path.basename(file);
      await loadTable(browser, file);
      const summary = await browser.run(`return { status: document.getElementById('table-status').textContent,
        rows: [...document.querySelectorAll('#table-summary tbody tr')].map((r) => [...r.cells].map((c) => c.textContent)) }`);
      check(`${name}: a summary row for each row`, summary.rows.length === 6 && summary.rows[4][0] === "6" &&
        summary.rows[3][1] === "𠀀KL4" &&
        summary.rows[4][1] === "坏行" && summary.rows[0][1] === "KL1", JSON.stringify(summary));
      await browser.click("table-download");
      const saved = path.join(downloads, `${name.replace(/\.csv$/, "")}-计算结果.csv`);
      for (let i = 0; i < 500 && !fs.existsSync(saved); ++i) await sleep(20);
      const native = spawnSync(cli, ["batch", file, "--quiet"], { env: { ...process.env, LANG: "C.UTF-8" } });
      const page = fs.existsSync(saved) ? fs.readFileSync(saved) : Buffer.alloc(0);
      check(`${name}: the download is the bytes beam-opening-cli batch writes`, native.stdout.length > 0 &&
        Buffer.compare(page, native.stdout) === 0, `page ${page.length} bytes, program ${native.stdout.length} bytes`);
      fs.rmSync(saved, { force: true });
    }
    if (screenshots) await browser.screenshot(path.join(screenshots, "desktop-table.png"));

    // A long table's summary comes in pages of 200 rows; its download is whole.
    const long = path.join(work, "长表.csv");
    fs.writeFileSync(long, [tableText.split("\r\n")[0], ...Array.from({ length: 450 },
      (_, i) => `L${i},${200 + i},500,C20,${40 + (i % 160)},梁跨中1/3区域,${20 + (i % 300)},I级,`)].join("\n"));
    await loadTable(browser, long);
    const firstPage = await browser.run("return document.querySelectorAll('#table-summary tbody tr').length");
    await browser.clickAt("#table-summary button[data-turn='1']");
    await browser.clickAt("#table-summary button[data-turn='1']");
    const lastPage = await browser.run(`return { rows: [...document.querySelectorAll('#table-summary tbody tr')].map((r) => r.cells[1].textContent),
      next: document.querySelector("#table-summary button[data-turn='1']").disabled }`);
    check("a long table's summary in pages", firstPage === 200 && lastPage.rows.length === 50 && lastPage.rows[0] === "L400" &&
      lastPage.rows[49] === "L449" && lastPage.next, `first page ${firstPage} rows, last ${JSON.stringify(lastPage)}`);
    await browser.click("table-download");
    const longSaved = path.join(downloads, "长表-计算结果.csv");
    for (let i = 0; i < 500 && !fs.existsSync(longSaved); ++i) await sleep(20);
    const longNative = spawnSync(cli, ["batch", long, "--quiet"]).stdout;
    check("a long table's download is the program's bytes", fs.existsSync(longSaved) &&
      Buffer.compare(fs.readFileSync(longSaved), longNative) === 0, "the bytes differ");
    await loadTable(browser, utf8Table);

    // A row's sheet from the summary names the row's member.
    await browser.clickAt("#table-summary button[data-row='1']");
    await nextFrame(browser);
    const sheet = await browser.run("return window.beamOpening.sheetRoot().textContent");
    check("a row's sheet from the summary", sheet.includes("KL2") && sheet.includes("300"), sheet.slice(0, 300));

    // A table with no header line is told, and nothing is offered.
    const empty = path.join(work, "空表.csv");
    fs.writeFileSync(empty, "");
    await loadTable(browser, empty);
    const told = await browser.run("return [document.getElementById('table-status').textContent, document.getElementById('table-download').hidden]");
    check("an empty table is told", told[0].startsWith("无法读取开孔表“空表.csv”：") && told[1], JSON.stringify(told));
    await checkNoNetwork(browser, "with tables, downloads and sheets");
  } finally {
    await browser.quit();
  }
}

(async () => {
  try {
    if (screenshots) fs.mkdirSync(screenshots, { recursive: true });
    await checkPhone(390, 844);
    await checkPhone(320, 640);
    await checkDesktop();
    await checkPrint();
    await checkTables();
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
  if (failures.length) {
    console.error(failures.join("\n"));
    console.error(`${failures.length} checks failed`);
    process.exit(1);
  }
  console.log("all checks passed");
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
