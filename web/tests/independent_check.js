// SPDX-License-Identifier: MIT
// An independent check of the page: thousands of generated inputs are put
// into the page's controls by their element ids, in one page session, and
// every result and warning is compared with this file's own calculation,
// written from the engineering formulas and not calling the page's module.
//
//   node independent_check.js --page build-web/beam-opening.html [--cases N] [--seed S]
"use strict";

const path = require("node:path");
const { pathToFileURL } = require("node:url");
const { Browser } = require("./browser");

const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : fallback;
};

// ---- The calculation, step by step in doubles ---------------------------

const WARNINGS = {
  section: "注意!!!：d0太大,请调整截面",
  spacing: "注意!!!：附加箍筋间距太大,请调整",
  impossible: "注意!!!：输入数据使计算无法进行(除数为零或数值溢出),请检查输入",
};
// Zone of the span: largest d0 and smallest hc as shares of h, S3 factor.
const ZONES = [
  { kd: 0.4, kc: 0.3, m: 2, diameter: "园孔直径大于0.4h,请调整", chord: "受压弦杆(hc)小于0.3h,请调整" },
  { kd: 0.3, kc: 0.35, m: 3, diameter: "园孔直径大于0.3h,请调整", chord: "受压弦杆(hc)小于0.35h,请调整" },
];
const CONCRETE = [5, 7.5, 10, 12.5, 15, 17.5, 19.5]; // C10 … C40; none selected: C20
const LISTS = {
  Cmb_Hnt: ["C10", "C15", "C20", "C25", "C30", "C35", "C40"],
  cmb_kwz: ["梁跨中1/3区域", "梁端部1/3区域"],
  cmb_sg: ["I级", "II级"],
  cmb_sx: ["I级", "II级"],
  cmb_bhc: ["35", "60"],
  cmb_dczg: ["10", "12"],
};
const TEXT_FIELDS = ["txt_h", "txt_b", "txt_d0", "txt_v", "Txt_hc", "txt_jkb", "txt_gja"];
const RESULTS = ["txt_av", "txt_ad", "txt_asv", "txt_as23", "Text1", "txt_c", "txt_s3"];

function calculate(controls, separator) {
  let faulted = false;
  // A division by zero or an overflow faults the run and goes on with 0.
  const ck = (x) => (Number.isFinite(x) ? x : ((faulted = true), 0));
  const out = Object.fromEntries(RESULTS.map((r) => [r, ""]));
  let warning = "";
  const put = (field, text) => { if (!faulted) out[field] = text; };
  const warn = (text) => { if (!faulted) warning = text; };

  const val = (text) => {
    const s = text.replace(/[ \t\n]/g, "");
    const m = /^[+-]?(\d*)(?:\.(\d*))?/.exec(s);
    if (!m[1] && !m[2]) return 0;
    const exponent = /^[eE][+-]?\d+/.exec(s.slice(m[0].length));
    return ck(Number(m[0] + (exponent ? exponent[0] : "")));
  };
  // At most 15 significant digits, trailing zeros dropped, "E+15" beyond.
  const text = (x) => {
    if (Number.isInteger(x) && Math.abs(x) < 1e15) return String(x);
    const [, exp] = x.toExponential(14).split("e");
    const e = Number(exp);
    if (e < -4 || e >= 15) {
      const mantissa = x.toExponential(14).split("e")[0].replace(/\.?0+$/, "");
      return `${mantissa}E${e < 0 ? "-" : "+"}${String(Math.abs(e)).padStart(2, "0")}`.replace(".", separator);
    }
    const fixed = x.toFixed(14 - e);
    return (fixed.includes(".") ? fixed.replace(/\.?0+$/, "") : fixed).replace(".", separator);
  };
  const selected = (name) => LISTS[name].indexOf(controls[name].text);

  const finish = () => {
    if (faulted) warning = WARNINGS.impossible;
    return { results: RESULTS.map((r) => out[r]), warning };
  };

  const h = val(controls.txt_h.text);
  const b = val(controls.txt_b.text);
  const bhc = val(controls.cmb_bhc.text);
  const d0 = val(controls.txt_d0.text);
  const v = val(controls.txt_v.text);
  const hc = val(controls.Txt_hc.text);
  const hc0 = ck(hc - bhc);
  const jkb = val(controls.txt_jkb.text);
  const h0 = ck(h - bhc);
  const dczg = val(controls.cmb_dczg.text);
  const grade = selected("Cmb_Hnt");
  const fc = grade >= 0 ? CONCRETE[grade] : 10;

  // Section check: 1000 v / (fc b (h0 − d0)), cut down to two decimals.
  let s = ck(b * ck(h0 - d0));
  s = ck(s * fc);
  let q = ck(v / s);
  q = ck(q * 100000);
  const ratio = ck(Math.floor(q) / 100);
  if (ratio > 0.25) { warn(WARNINGS.section); return finish(); }

  const gja = val(controls.txt_gja.text);
  if (gja >= ck(hc0 / 2)) { warn(WARNINGS.spacing); return finish(); }

  const zone = ZONES[selected("cmb_kwz") === 1 ? 1 : 0];
  const maxD0 = ck(zone.kd * h);
  const minHc = ck(zone.kc * h);
  if (d0 <= maxD0 && hc >= minHc) {
    put("txt_s3", `${text(ck(zone.m * d0))}mm`);
  } else {
    warn(d0 > maxD0 ? zone.diameter : zone.chord);
    return finish();
  }

  if (d0 < 100 && d0 < ck(h / 10)) {
    for (const f of ["txt_av", "txt_ad", "txt_asv", "txt_as23"]) put(f, "无需配筋");
    return finish();
  }
  if (d0 < 150 && d0 < ck(h / 5)) {
    put("txt_av", "构造2D8@50(I级)");
    put("txt_ad", "构造2D12");
    put("txt_asv", "构造D6@50(I级)");
    put("txt_as23", "构造2D12,但注意不得小于梁受压区纵向钢筋As1");
    return finish();
  }

  // Web reinforcement beside the opening.
  const fyv = selected("cmb_sg") === 1 ? 310 : 210;
  const fyx = selected("cmb_sx") === 0 ? 210 : 310;
  const a = ck(v * 1000);
  const p = ck(ck(ck(0.2 * b) * h0) * fc);
  const r = ck(1 - ck(ck(1.61 * d0) / h));
  const Vc = ck(ck(p * r) / ck(jkb + 1.5));
  const s1 = Math.sin(ck(45 * 3.14159) / 180);
  const qv = ck(ck(ck(a - Vc) / 2) / ck(fyv + ck(ck(2 * fyv) * s1)));
  const Av = Math.floor(ck(qv + 0.5));
  const C = ck(ck(d0 / 2) + hc);
  if (Av < ck(2 * 0.785) * 64) {
    put("txt_av", `构造2D8@50(${controls.cmb_sg.text})`);
  } else {
    const nv = Math.floor(ck(ck(ck(Av / 0.785) / ck(dczg * dczg)) + 1));
    put("txt_av", `${text(nv)}D${text(dczg)}@${text(gja)}(计算${text(Av)})`);
  }
  put("txt_c", `${text(C)}mm`);
  const Ad = Math.floor(ck(ck(ck(2 * fyv) * Av) / fyx));
  if (Ad < ck(2 * 0.785) * 144) {
    put("txt_ad", "构造2D12");
  } else {
    let dd = 0;
    for (let i = 12; i <= 22; i += 2) if (Math.floor(((0.785 * (i * i)) * 2) / Ad) === 0) dd = i + 2;
    put("txt_ad", `2D${dd}(计算${text(Ad)})`);
  }

  // Chords above and below the opening.
  const vsx = ck(0.8 * v);
  const e = ck(vsx * 1000);
  const f = ck(ck(ck(0.1 * b) * hc0) * fc);
  const s2 = Math.sin((45 / 180) * 3.1415926);
  const g = ck(ck(e - f) - ck(ck(Ad * fyx) * s2));
  const q2 = ck(ck(ck(ck(g / 1.25) / hc0) / fyv) * gja);
  const Asv = Math.floor(ck(q2 + 0.5));
  if (Asv < ck(2 * 0.785) * 36) {
    put("txt_asv", `构造D6@${text(gja)}`);
  } else {
    let dsv = 0;
    for (let d = 6; d <= 12; d += 2) if (Math.floor(((0.785 * (d * d)) * 2) / Asv) === 0) dsv = d + 2;
    put("txt_asv", `D${dsv}@${text(gja)}(计算${text(Asv)})`);
  }
  const tail = ",但注意不得小于梁受压区纵向钢筋As1";
  put("txt_as23", d0 <= 200 ? `构造选配2D12${tail}` : d0 <= 400 ? `构造选配2D14${tail}`
    : d0 <= 600 ? `构造选配2D16${tail}` : "d0太大,建议调整d0");
  return finish();
}

// ---- Generated inputs ----------------------------------------------------

function random(seed) {
  let t = seed >>> 0;
  return () => {
    t = (t + 0x6d2b79f5) >>> 0;
    let x = Math.imul(t ^ (t >>> 15), 1 | t);
    x = (x + Math.imul(x ^ (x >>> 7), 61 | x)) ^ x;
    return ((x ^ (x >>> 14)) >>> 0) / 4294967296;
  };
}

// Around the start-up values and the limits, with odd texts now and then.
function generate(count, seed) {
  const rnd = random(seed);
  const any = (list) => list[Math.floor(rnd() * list.length)];
  const near = (centre, spread, decimals) => (centre + (rnd() * 2 - 1) * spread).toFixed(decimals);
  const numberText = (centre, spread) => {
    const r = rnd();
    if (r < 0.03) return any(["", "abc", "1e999", "-0", " 1 2", "1,5", "0x10", ".5", "5.", "1e2", "２", "\u0000", "😀1", "1e-999"]);
    if (r < 0.5) return String(Math.round(Number(near(centre, spread, 0))));
    return near(centre, spread, any([1, 2, 3]));
  };
  const cases = [];
  for (let n = 0; n < count; ++n) {
    const h = 300 + Math.floor(rnd() * 900);
    const c = {
      txt_h: { text: numberText(h, 5) },
      txt_b: { text: numberText(250, 100) },
      txt_d0: { text: numberText(any([0.1, 0.2, 0.3, 0.4]) * h, 40) },
      txt_v: { text: numberText(100, 100) },
      Txt_hc: { text: numberText(any([0.3, 0.35, 0.45]) * h, 30) },
      txt_jkb: { text: numberText(2.5, 2) },
      txt_gja: { text: numberText(60, 40) },
    };
    for (const [name, items] of Object.entries(LISTS)) {
      const r = rnd();
      if (r < 0.5) c[name] = { pick: Math.floor(rnd() * items.length) };
      else if (r < 0.8) c[name] = { text: any(items) };
      else c[name] = { text: any([...items.map((i) => `${i} `), "c30", "I 级", "C32", "25", "12.5", "", "II 级"]) };
    }
    cases.push(c);
  }
  return cases;
}

// What a control shows after the action: a pick shows the item.
function controlsAfter(c) {
  return Object.fromEntries(Object.entries(c).map(([name, a]) =>
    [name, { text: a.pick !== undefined ? LISTS[name][a.pick] : a.text }]));
}

// In the page: each case types every text and picks every item, presses
// Calculate, reads the fields and the warning and closes the box.
const DRIVE = `
  const [cases, results] = arguments;
  const byId = (id) => document.getElementById(id);
  const answers = [];
  for (const c of cases) {
    for (const [id, a] of Object.entries(c)) {
      if (a.pick !== undefined) {
        byId(id + "-item-" + a.pick).dispatchEvent(new MouseEvent("mousedown", { bubbles: true, cancelable: true }));
      } else {
        byId(id).value = a.text;
        byId(id).dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "insertText" }));
      }
    }
    byId("cmd_js").click();
    const box = byId("warning");
    answers.push({ results: results.map((r) => byId(r).value), warning: box.open ? byId("warning-text").textContent : "" });
    if (box.open) byId("warning-ok").click();
  }
  return answers;`;

(async () => {
  const count = Number(option("cases", "5000"));
  const seed = Number(option("seed", "20261218"));
  const cases = generate(count, seed);
  const browser = await Browser.start();
  let failed = 0;
  const kinds = {};
  try {
    await browser.open(pathToFileURL(path.resolve(option("page"))).href);
    for (let i = 0; !(await browser.run("return document.documentElement.dataset.ready === 'true'")); ++i) {
      if (i > 200) throw new Error("the page did not become ready");
      await new Promise((r) => setTimeout(r, 10));
    }
    const batch = 500;
    for (let from = 0; from < cases.length; from += batch) {
      const part = cases.slice(from, from + batch);
      const answers = await browser.run(DRIVE, part, RESULTS);
      answers.forEach((page, k) => {
        const want = calculate(controlsAfter(part[k]), ".");
        const kind = want.warning ? (want.warning === WARNINGS.impossible ? "impossible" : "warning")
          : want.results[0] === "无需配筋" ? "small" : want.results[5] === "" ? "medium" : "designed";
        kinds[kind] = (kinds[kind] || 0) + 1;
        if (JSON.stringify(page) !== JSON.stringify(want)) {
          if (++failed <= 10) {
            console.error(`case ${from + k} (seed ${seed}): ${JSON.stringify(part[k])}\n  page ${JSON.stringify(page)}\n  own  ${JSON.stringify(want)}`);
          }
        }
      });
    }
  } finally {
    await browser.quit();
  }
  console.log(`${count} generated cases (seed ${seed}): ${JSON.stringify(kinds)}`);
  if (failed) {
    console.error(`${failed} cases differ`);
    process.exit(1);
  }
  console.log("every case agrees with the independent calculation");
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
