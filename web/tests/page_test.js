// SPDX-License-Identifier: MIT
// The page in a real browser, used as a person uses it: typing into fields,
// picking from the opened lists, arrow keys, Tab, Calculate, the warning box.
// Every run's results and warning are compared with the native calculation's
// on the same inputs (the expected-runs tool of the native build).
//
// With --phone, the same on a phone-sized screen with touch: the lists are
// opened and their items picked by a finger's taps, Calculate is tapped, and
// every warning box must lie within the screen.
//
//   node page_test.js --page build-web/beam-opening.html
//        --expected-runs build/web/expected-runs [--phone] [--screenshot FILE]
"use strict";

const { execFileSync } = require("node:child_process");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { Browser, KEYS } = require("./browser");

const option = (name) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : undefined;
};
const phone = process.argv.includes("--phone");
const pageUrl = pathToFileURL(path.resolve(option("page"))).href;
const expectedRuns = option("expected-runs");
const [inputNames, resultNames] = execFileSync(expectedRuns, ["--columns"], { encoding: "utf8" })
  .trim().split("\n").map((line) => line.split("\t"));

// What the window shows when it opens, and the items of its lists.
const startUp = { txt_b: "250", txt_h: "500", Cmb_Hnt: "C20", cmb_bhc: "35", Txt_hc: "200", txt_jkb: "2.5",
  txt_d0: "150", cmb_kwz: "梁跨中1/3区域", txt_v: "200", cmb_sg: "I 级", txt_gja: "50", cmb_dczg: "10",
  cmb_sx: "II级" };
const items = { Cmb_Hnt: ["C10", "C15", "C20", "C25", "C30", "C35", "C40"], cmb_bhc: ["35", "60"],
  cmb_kwz: ["梁跨中1/3区域", "梁端部1/3区域"], cmb_sg: ["I级", "II级"], cmb_sx: ["I级", "II级"],
  cmb_dczg: ["10", "12"] };
const tabOrder = ["txt_b", "txt_h", "Cmb_Hnt", "txt_jkb", "txt_d0", "txt_v", "cmb_kwz", "cmb_bhc", "Txt_hc",
  "cmb_sg", "cmb_sx", "cmd_js", "txt_av", "txt_ad", "txt_asv", "txt_c", "txt_as23", "txt_gja", "cmb_dczg"];

const type = (id, text) => ({ type: id, text });
const pick = (id, item) => ({ pick: id, item });
const arrow = (id, key) => ({ arrow: id, key });

// Each case starts from the start-up page; the actions are done as a person does them.
const cases = [
  ["start-up inputs design a large opening", []],
  ["v 204.75 passes the section check at exactly 0.25", [type("txt_v", "204.75")]],
  ["v 204.76 fails the section check", [type("txt_v", "204.76")]],
  ["spacing of half the chord fails", [type("txt_gja", "82.5")]],
  ["spacing just below half the chord passes", [type("txt_gja", "82.4")]],
  ["section warning comes before the spacing warning", [type("txt_v", "205"), type("txt_gja", "90")]],
  ["d0 201 too large in the middle third", [type("txt_v", "100"), type("txt_d0", "201")]],
  ["hc 149 too low in the middle third", [type("Txt_hc", "149")]],
  ["picked end third with d0 151 too large", [type("txt_v", "100"), pick("cmb_kwz", 1), type("txt_d0", "151")]],
  ["picked end third with hc 174 too low", [type("txt_v", "100"), pick("cmb_kwz", 1), type("Txt_hc", "174")]],
  ["typed end third selects it", [type("txt_v", "100"), type("cmb_kwz", "梁端部1/3区域"), type("txt_d0", "151")]],
  ["typed end third with a blank selects nothing", [type("txt_v", "100"), type("cmb_kwz", "梁端部1/3区域 "), type("txt_d0", "151")]],
  ["d0 49 is a small opening", [type("txt_d0", "49")]],
  ["d0 99 is a medium opening", [type("txt_d0", "99")]],
  ["b 300 h 600 v 300 designs 4D10", [type("txt_b", "300"), type("txt_h", "600"), type("txt_v", "300")]],
  ["v 100 gives detailing texts with the stirrup grade as shown", [type("txt_v", "100")]],
  ["v 20 gives a negative Ad", [type("txt_v", "20")]],
  ["gja 62.5 is written with its fraction", [type("txt_gja", "62.5")]],
  ["d0 155 gives C with a fraction", [type("txt_d0", "155")]],
  ["d0 600.5 is too large for the chord bars", [type("txt_h", "2000"), type("Txt_hc", "700"), type("txt_d0", "600.5"), type("txt_b", "1000")]],
  ["empty b makes the calculation impossible", [type("txt_b", "")]],
  ["1e999 makes the calculation impossible", [type("txt_h", "1e999")]],
  ["picked C30", [pick("Cmb_Hnt", 4)]],
  ["typed C30 selects C30", [type("Cmb_Hnt", "C30")]],
  ["typed C32 keeps C20", [type("Cmb_Hnt", "C32"), type("txt_v", "250")]],
  ["picked C30 then typed C32 keeps C20", [pick("Cmb_Hnt", 4), type("Cmb_Hnt", "C32"), type("txt_v", "250")]],
  ["typed c30 keeps C20", [type("Cmb_Hnt", "c30"), type("txt_v", "250")]],
  ["typed I级 stirrups are grade I and shown as typed", [type("cmb_sg", "I级"), type("txt_v", "100")]],
  ["picked II级 stirrups", [pick("cmb_sg", 1)]],
  ["typed I 级 inclined bars keep grade II", [type("cmb_sx", "I 级")]],
  ["picked I级 inclined bars", [pick("cmb_sx", 0)]],
  ["typed cover 25 is read as typed", [type("cmb_bhc", "25")]],
  ["picked cover 60", [pick("cmb_bhc", 1)]],
  ["picked stirrup diameter 12", [pick("cmb_dczg", 1)]],
  ["typed stirrup diameter 12.5", [type("cmb_dczg", "12.5")]],
  ["comma stops reading a number", [type("txt_v", "1,5e2")]],
  ["blanks inside a number are ignored", [type("txt_v", " 2 0 0 ")]],
  ["arrow down from no item picks C10", [arrow("Cmb_Hnt", "ArrowDown")]],
  ["arrow up from no item picks nothing", [arrow("Cmb_Hnt", "ArrowUp")]],
  ["arrow down after typed C30 picks C35", [type("Cmb_Hnt", "C30"), arrow("Cmb_Hnt", "ArrowDown")]],
  ["arrow down twice in the zone picks the end third", [type("txt_v", "100"), type("txt_d0", "151"),
    arrow("cmb_kwz", "ArrowDown"), arrow("cmb_kwz", "ArrowDown")]],
];

// Objects compared whatever the order of their keys.
const canonical = (x) => JSON.stringify(x, (k, v) => (v && typeof v === "object" && !Array.isArray(v)
  ? Object.fromEntries(Object.entries(v).sort(([a], [b]) => (a < b ? -1 : 1))) : v));
const same = (a, b) => canonical(a) === canonical(b);

const failures = [];
function check(name, ok, detail) {
  if (!ok) failures.push(`${name}: ${detail}`);
}

// The inputs the run must get, by the window's rules for the lists.
function inputsAfter(actions) {
  const controls = {};
  for (const name of inputNames) controls[name] = { text: startUp[name], picked: -1 };
  for (const a of actions) {
    if (a.type) controls[a.type] = { text: a.text, picked: -1 };
    if (a.pick) controls[a.pick] = { text: items[a.pick][a.item], picked: a.item };
    if (a.arrow) {
      const list = controls[a.arrow];
      const selected = list.picked >= 0 ? list.picked : items[a.arrow].indexOf(list.text);
      const next = selected + (a.key === "ArrowDown" ? 1 : -1);
      if (next >= 0 && next < items[a.arrow].length) controls[a.arrow] = { text: items[a.arrow][next], picked: next };
    }
  }
  return controls;
}

const escape = (t) => t.replace(/\\/g, "\\\\").replace(/\t/g, "\\t").replace(/\n/g, "\\n");
const unescape = (t) => t.replace(/\\(.)/g, (_, c) => (c === "t" ? "\t" : c === "n" ? "\n" : c));

function nativeRuns(inputsList, separator = ".") {
  const lines = inputsList.map((controls) =>
    inputNames.map((n) => `${escape(controls[n].text)}\t${controls[n].picked}`).join("\t")).join("\n") + "\n";
  return execFileSync(expectedRuns, ["--decimal-separator", separator], { input: lines, encoding: "utf8" })
    .split("\n").slice(0, inputsList.length).map((line) => {
      const columns = line.split("\t").map(unescape);
      return { results: columns.slice(0, resultNames.length), warning: columns[resultNames.length] };
    });
}

async function openPage(browser) {
  await browser.open(pageUrl);
  for (let i = 0; i < 200; ++i) {
    if (await browser.run("return document.documentElement.dataset.ready === 'true'")) return;
    await new Promise((r) => setTimeout(r, 10));
  }
  throw new Error("the page did not become ready");
}

// The sheet is laid out after the frame that follows a run.
const nextFrame = (browser) => browser.s("POST", "/execute/async",
  { script: "requestAnimationFrame(() => setTimeout(() => setTimeout(arguments[arguments.length - 1], 0), 0))", args: [] });

async function doActions(browser, actions) {
  for (const a of actions) {
    if (a.type !== undefined) {
      // Select all, then type over it (or delete it).
      await browser.type(a.type, `${KEYS.Control}a${KEYS.None}${a.text === "" ? KEYS.Backspace : a.text}`);
    } else if (a.pick !== undefined && phone) {
      await browser.tapAt(`#${a.pick} + .list-button`);
      await browser.tap(`${a.pick}-item-${a.item}`);
    } else if (a.pick !== undefined) {
      // Open the list with its button, then click the item.
      await browser.clickAt(`#${a.pick} + .list-button`);
      await browser.click(`${a.pick}-item-${a.item}`);
    } else if (a.arrow !== undefined) {
      await browser.type(a.arrow, KEYS[a.key]);
    }
  }
}

const readPage = `
  const dialog = document.getElementById("warning");
  return { results: arguments[0].map((n) => document.getElementById(n).value),
           warningOpen: dialog.open, modal: dialog.matches(":modal"),
           warning: document.getElementById("warning-text").textContent,
           title: document.getElementById("warning-title").textContent,
           buttons: [...dialog.querySelectorAll("button")].map((b) => b.textContent),
           focused: document.activeElement.id,
           box: dialog.getBoundingClientRect(), screen: [innerWidth, innerHeight],
           boxWithinScreen: (({ left, top, right, bottom }) => left >= 0 && top >= 0 && right <= innerWidth &&
             bottom <= innerHeight)(dialog.getBoundingClientRect()) };`;

async function runCases(browser) {
  const expected = nativeRuns(cases.map(([, actions]) => inputsAfter(actions)));
  for (let n = 0; n < cases.length; ++n) {
    const [name, actions] = cases[n];
    await openPage(browser);
    await doActions(browser, actions);
    if (phone) await browser.tap("cmd_js");
    else await browser.click("cmd_js");
    const page = await browser.run(readPage, resultNames);
    const want = expected[n];
    check(name, JSON.stringify(page.results) === JSON.stringify(want.results),
      `results ${JSON.stringify(page.results)}, native ${JSON.stringify(want.results)}`);
    check(name, page.warningOpen === (want.warning !== ""), `warning box open: ${page.warningOpen}`);
    if (want.warning) {
      check(name, page.warning === want.warning, `warning "${page.warning}", native "${want.warning}"`);
      check(name, page.modal && page.title === "Morvane" && JSON.stringify(page.buttons) === '["确定"]',
        `the box is ${page.modal ? "" : "not "}modal, titled "${page.title}", buttons ${page.buttons}`);
      check(name, page.focused === "warning-ok", `focus in ${page.focused}, not on 确定`);
      check(name, page.boxWithinScreen, `the box ${JSON.stringify(page.box)} reaches beyond the screen ${page.screen}`);
      await browser.press(KEYS.Enter);
      const after = await browser.run(readPage, resultNames);
      check(name, !after.warningOpen && after.focused === "cmd_js", `after 确定 the box is open: ${after.warningOpen}, focus in ${after.focused}`);
    }
  }
}

async function checkStartUp(browser) {
  await openPage(browser);
  const page = await browser.run(`
    const value = (id) => document.getElementById(id).value;
    return { texts: Object.fromEntries(arguments[0].map((n) => [n, value(n)])),
             items: Object.fromEntries(arguments[1].map((n) =>
               [n, [...document.getElementById(n + "-items").children].map((o) => o.textContent)])),
             focused: document.activeElement.id,
             results: arguments[2].map(value),
             hiddenShown: ["Text1", "txt_s3", "Label20", "Label23"].filter((id) => document.getElementById(id).checkVisibility()),
             unlabelled: [...document.querySelectorAll("input")].filter((i) => i.labels.length === 0).map((i) => i.id),
             labelFor: [...document.querySelectorAll("label")].filter((l) => !l.control).map((l) => l.id),
             command1: getComputedStyle(document.getElementById("Frame6")).pointerEvents === "none" &&
               document.getElementById("Command1").tabIndex < 0 };`,
  inputNames, Object.keys(items), resultNames);
  check("start-up texts", same(page.texts, startUp),
    JSON.stringify(page.texts));
  check("list items", same(page.items, items), JSON.stringify(page.items));
  check("focus at start-up", page.focused === "txt_b", `focus in ${page.focused}`);
  check("result fields start empty", page.results.every((r) => r === ""), JSON.stringify(page.results));
  check("hidden controls stay hidden", page.hiddenShown.length === 0, `shown: ${page.hiddenShown}`);
  check("every input has a label element", page.unlabelled.length === 0, `unlabelled: ${page.unlabelled}`);
  check("every label names its control", page.labelFor.length === 0, `labels without a control: ${page.labelFor}`);
  check("Command1 takes no click and no focus", page.command1, "the button over txt_jkb can be pressed or focused");

  const visited = [];
  for (let n = 0; n < tabOrder.length; ++n) {
    await browser.press(KEYS.Tab);
    visited.push(await browser.run("return document.activeElement.id"));
  }
  check("Tab goes round the controls in the window's order", JSON.stringify(visited) ===
    JSON.stringify([...tabOrder.slice(1), tabOrder[0]]), JSON.stringify(visited));
  await browser.pressWith(KEYS.Shift, KEYS.Tab);
  const back = await browser.run("return document.activeElement.id");
  check("Shift+Tab from the first control goes to the last", back === tabOrder[tabOrder.length - 1], back);

  // Enter starts no run, in a field or on the button; Space presses the button.
  await openPage(browser);
  await browser.type("txt_v", KEYS.Enter);
  await browser.run("document.getElementById('cmd_js').focus()");
  await browser.press(KEYS.Enter);
  let results = (await browser.run(readPage, resultNames)).results;
  check("Enter starts no run", results.every((r) => r === ""), JSON.stringify(results));
  await browser.press(KEYS.Space);
  results = (await browser.run(readPage, resultNames)).results;
  check("Space on Calculate starts a run", results[0] !== "", JSON.stringify(results));

  // From the keyboard alone: Alt+↓ opens a list, ↓ moves to the next item,
  // Enter picks it and closes the list.
  await openPage(browser);
  await browser.type("txt_v", `${KEYS.Control}a${KEYS.None}100`);
  await browser.type("txt_d0", `${KEYS.Control}a${KEYS.None}151`);
  await browser.run("document.getElementById('cmb_kwz').focus()");
  await browser.pressWith(KEYS.Alt, KEYS.ArrowDown);
  const opened = await browser.run("return document.getElementById('cmb_kwz').getAttribute('aria-expanded')");
  await browser.press(KEYS.ArrowDown, KEYS.Enter);
  const list = await browser.run(`const l = document.getElementById('cmb_kwz');
    return { text: l.value, expanded: l.getAttribute('aria-expanded') }`);
  check("Alt+Down opens a list, Enter picks and closes it", opened === "true" && list.expanded === "false" &&
    list.text === items.cmb_kwz[1], `opened ${opened}, then ${JSON.stringify(list)}`);
  await browser.run("document.getElementById('cmd_js').focus()");
  await browser.press(KEYS.Space);
  const keyboardRun = await browser.run(readPage, resultNames);
  const keyboardWant = nativeRuns([inputsAfter([type("txt_v", "100"), type("txt_d0", "151"), pick("cmb_kwz", 1)])])[0];
  check("a pick from the keyboard runs as picked", keyboardRun.warning === keyboardWant.warning && keyboardRun.warningOpen,
    `warning "${keyboardRun.warning}", native "${keyboardWant.warning}"`);

  // Escape closes the warning box too, and the run's fields stay empty.
  await openPage(browser);
  await doActions(browser, [type("txt_v", "204.76")]);
  await browser.click("cmd_js");
  await browser.press(KEYS.Escape);
  const closed = await browser.run(readPage, resultNames);
  check("Escape closes the warning box", !closed.warningOpen, "the box stays open");
  check("a warning leaves every result field empty", closed.results.every((r) => r === ""), JSON.stringify(closed.results));

  // A browser whose language writes numbers with a comma gets "," in the results.
  await openPage(browser);
  await browser.run("Object.defineProperty(navigator, 'language', { get: () => 'de-DE' })");
  await doActions(browser, [type("txt_d0", "155")]);
  await browser.click("cmd_js");
  const comma = (await browser.run(readPage, resultNames)).results;
  const native = nativeRuns([inputsAfter([type("txt_d0", "155")])], ",")[0].results;
  check("a comma language writes 277,5mm", JSON.stringify(comma) === JSON.stringify(native) && comma.includes("277,5mm"),
    `${JSON.stringify(comma)}, native ${JSON.stringify(native)}`);

  // Copy the results as text: one line per shown field, its caption and its text.
  const copied = await browser.run("return window.beamOpening.resultsAsText()");
  check("the results as text", copied.startsWith("孔洞单侧附加垂直箍筋(Av)：") && copied.includes("附加垂直箍筋区域(C)：277,5mm"), copied);
}

// The calculation sheet of the last run: shown below the window with drawing
// a) and its "1" patch, and printed alone on A4 by the browser's own print.
async function checkSheet(browser) {
  await openPage(browser);
  const before = await browser.run("return document.getElementById('sheet').hidden");
  check("no sheet before the first run", before, "a sheet is shown");
  await browser.click("cmd_js");
  await nextFrame(browser);
  const sheet = await browser.run(`
    const root = window.beamOpening.sheetRoot();
    return { title: root.querySelector("h1") && root.querySelector("h1").textContent,
             text: root.textContent, drawings: root.querySelectorAll("svg").length,
             patch: [...root.querySelectorAll("div")].some((d) => d.textContent === "1"),
             shown: document.getElementById("sheet").checkVisibility() };`);
  check("the sheet is shown after a run", sheet.shown && sheet.title === "梁腹圆孔配筋计算书", JSON.stringify(sheet.title));
  check("the sheet holds the run's figures", sheet.text.includes("3D10@50(计算168)") && sheet.text.includes("30050.6"), sheet.text.slice(0, 300));
  check("the sheet shows drawing a) with its patch", sheet.drawings === 1 && sheet.patch, JSON.stringify(sheet));
  const pdf = Buffer.from(await browser.s("POST", "/print", { page: { width: 21.0, height: 29.7 }, background: true }), "base64");
  const file = path.join(require("node:os").tmpdir(), `beam-opening-sheet-${process.pid}.pdf`);
  require("node:fs").writeFileSync(file, pdf);
  try {
    const info = execFileSync("pdfinfo", [file], { encoding: "utf8" });
    const printed = execFileSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" });
    check("the sheet prints on A4", /Page size:\s+595\.\d* x 841\.\d* pts/.test(info), info);
    check("the print holds the sheet and not the window", printed.includes("梁腹圆孔配筋计算书") && !printed.includes("输入条件"),
      printed.slice(0, 300));
  } finally {
    require("node:fs").rmSync(file, { force: true });
  }

  await openPage(browser);
  await doActions(browser, [type("txt_v", "204.76")]);
  await browser.click("cmd_js");
  await browser.press(KEYS.Enter);
  await nextFrame(browser);
  const warned = await browser.run("return window.beamOpening.sheetRoot().textContent");
  check("a warned run's sheet names the warning", warned.includes("注意!!!：d0太大,请调整截面"), warned.slice(0, 300));
}

// The shared table of parameter wordings, which the window and the command
// line check too: the page says the same for the same input record.
async function checkWording(browser) {
  const table = require("node:fs").readFileSync(path.join(__dirname, "..", "..", "sheet", "tests", "parameter_wording.tsv"), "utf8");
  const pairs = (cell) => cell.split("|").filter(Boolean).map((pair) => [pair.slice(0, pair.indexOf("=")), pair.slice(pair.indexOf("=") + 1)]);
  for (const line of table.split("\n")) {
    if (!line.trim() || line.startsWith("#")) continue;
    const [name, typed, picked, rows] = line.split("\t");
    await openPage(browser);
    await doActions(browser, [...pairs(typed).map(([id, text]) => type(id, text)), ...pairs(picked).map(([id, n]) => pick(id, Number(n)))]);
    await browser.click("cmd_js");
    if (await browser.run("return document.getElementById('warning').open")) await browser.press(KEYS.Enter);
    await nextFrame(browser);
    const shown = await browser.run(`
      return [...window.beamOpening.sheetRoot().querySelectorAll("tr")]
        .map((tr) => [...tr.cells].map((c) => c.textContent).join(" ").split(/\\s+/).filter(Boolean).join(" "));`);
    for (const row of rows.split("|"))
      check(`wording ${name}: ${row}`, shown.includes(row), JSON.stringify(shown.filter((r) => r.startsWith(row.split(" ")[0]))));
  }
}

(async () => {
  const browser = await Browser.start(phone ? { phone: { width: 390, height: 844 } } : {});
  try {
    await checkStartUp(browser);
    await checkSheet(browser);
    await checkWording(browser);
    await runCases(browser);
    const shot = option("screenshot");
    if (shot) {
      await openPage(browser);
      await browser.click("cmd_js");
      await browser.screenshot(shot);
      console.log(`screenshot: ${shot}`);
    }
  } finally {
    await browser.quit();
  }
  console.log(`${cases.length} runs compared with the native calculation`);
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
