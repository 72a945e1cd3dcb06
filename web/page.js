// SPDX-License-Identifier: MIT
// The page's behaviour, as the window's: Calculate runs the calculation once
// on what the controls show; the lists follow the window's rules; Tab goes
// round the controls in the form's order; a warning is a modal box.
"use strict";

(function () {
  const byId = (id) => document.getElementById(id);
  const form = byId("Form_zelk");
  const calculateButton = byId("cmd_js");
  const warning = byId("warning");
  let core = null;

  // Result texts use "," only where the browser's language writes numbers so.
  function decimalSeparator() {
    try {
      const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === "decimal");
      return part && part.value === "," ? "," : ".";
    } catch (e) {
      return ".";
    }
  }

  // ---- The drop-down lists ------------------------------------------------
  // Each list knows whether its text was picked (and which item) or typed;
  // a typed text selects the item equal to it, which the calculation decides.
  class DropDownList {
    constructor(text) {
      this.text = text;
      this.popup = byId(text.getAttribute("aria-controls"));
      this.options = [...this.popup.querySelectorAll("[role=option]")];
      this.items = this.options.map((o) => o.textContent);
      this.pickedItem = -1; // -1: the text was typed (or is the start-up text)
      this.untouched = true; // no item selected yet, as when the window opens
      this.highlighted = -1;
      text.addEventListener("input", () => { this.pickedItem = -1; this.untouched = false; });
      text.addEventListener("keydown", (e) => this.onKey(e));
      text.addEventListener("blur", () => this.close());
      text.parentElement.querySelector(".list-button").addEventListener("mousedown", (e) => {
        e.preventDefault();
        text.focus();
        this.isOpen() ? this.close() : this.open();
      });
      this.options.forEach((option, n) => {
        option.addEventListener("mousedown", (e) => {
          e.preventDefault();
          this.pick(n);
          this.close();
        });
        option.addEventListener("mousemove", () => this.highlight(n));
      });
    }

    // The item selected now: the one picked, or the one the typed text equals.
    selectedItem() {
      if (this.pickedItem >= 0) return this.pickedItem;
      return core ? core.typedTextIndex(this.text.id, this.text.value) : -1;
    }

    pick(n) {
      this.text.value = this.items[n];
      this.pickedItem = n;
      this.untouched = false;
      this.text.select();
    }

    isOpen() { return !this.popup.hidden; }

    open() {
      const field = this.text.parentElement.getBoundingClientRect();
      const window = form.getBoundingClientRect();
      this.popup.style.left = `${field.left - window.left}px`;
      this.popup.style.top = `${field.bottom - window.top}px`;
      this.popup.style.minWidth = `${field.width}px`;
      this.popup.hidden = false;
      this.text.setAttribute("aria-expanded", "true");
      this.highlight(this.selectedItem());
    }

    close() {
      this.popup.hidden = true;
      this.text.setAttribute("aria-expanded", "false");
      this.text.removeAttribute("aria-activedescendant");
    }

    highlight(n) {
      this.highlighted = n;
      this.options.forEach((o, i) => o.setAttribute("aria-selected", String(i === n)));
      if (n >= 0) this.text.setAttribute("aria-activedescendant", this.options[n].id);
    }

    onKey(e) {
      const down = e.key === "ArrowDown", up = e.key === "ArrowUp";
      if (!this.isOpen()) {
        if ((down && e.altKey) || e.key === "F4") {
          e.preventDefault();
          this.open();
        } else if (down || up) {
          // The arrow keys pick the neighbouring item; down from no item picks the first.
          e.preventDefault();
          const n = this.selectedItem() + (down ? 1 : -1);
          if (n >= 0 && n < this.items.length) this.pick(n);
        }
        return;
      }
      if (down || up) {
        e.preventDefault();
        const n = Math.min(this.items.length - 1, Math.max(0, this.highlighted + (down ? 1 : -1)));
        this.highlight(n);
      } else if (e.key === "Enter") {
        e.preventDefault();
        if (this.highlighted >= 0) this.pick(this.highlighted);
        this.close();
      } else if (e.key === "Escape" || (up && e.altKey)) {
        e.preventDefault();
        this.close();
      }
    }
  }

  const lists = new Map();
  form.querySelectorAll("input[role=combobox]").forEach((text) => lists.set(text.id, new DropDownList(text)));

  // ---- Calculate -----------------------------------------------------------
  function controls() {
    const all = {};
    form.querySelectorAll("input").forEach((input) => {
      const list = lists.get(input.id);
      all[input.id] = { text: input.value, picked: list ? list.pickedItem : -1, untouched: list ? list.untouched : false };
    });
    return all;
  }

  let lastRun = null;

  function today() {
    const d = new Date();
    const two = (n) => String(n).padStart(2, "0");
    return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
  }

  // ---- The calculation sheet of the last run --------------------------------
  // Shown below the window in a shadow root of its own, so that its style and
  // the page's stay apart; printed alone (see the print style).
  const sheet = byId("sheet");
  const sheetRoot = sheet.attachShadow({ mode: "open" });

  // The drawing as the form shows it, the "1" patch over its label included.
  function drawingFor(name) {
    const picture = form.querySelector(`.picture[data-drawing="${name}"]`);
    const panel = document.createElement("div");
    const frame = picture.parentElement;
    panel.style.cssText = `position:relative;overflow:hidden;background:#000;width:${frame.style.width};height:${frame.style.height}`;
    const svg = picture.querySelector("svg").cloneNode(true);
    svg.style.cssText = "position:absolute;left:0;top:0";
    svg.setAttribute("aria-label", "示意图");
    panel.appendChild(svg);
    // The page's style does not reach into the sheet: the patch takes the look it has in the form.
    for (const label of frame.querySelectorAll(".label")) {
      const patch = label.cloneNode(true);
      const look = getComputedStyle(label);
      patch.removeAttribute("id");
      for (const property of ["position", "box-sizing", "font", "line-height", "padding"]) {
        patch.style.setProperty(property, look.getPropertyValue(property));
      }
      panel.appendChild(patch);
    }
    return panel;
  }

  // Laid out once after the frame that shows the results, however many runs
  // came first, so that the results are painted without waiting for it.
  let pendingSheet = null;
  function sheetAfterNextFrame(html) {
    if (pendingSheet === null) {
      requestAnimationFrame(() => setTimeout(() => {
        showSheet(pendingSheet);
        pendingSheet = null;
      }, 0));
    }
    pendingSheet = html;
  }

  function showSheet(html) {
    const doc = new DOMParser().parseFromString(html, "text/html");
    sheetRoot.replaceChildren(...doc.head.querySelectorAll("style"), ...doc.body.childNodes);
    for (const place of sheetRoot.querySelectorAll("[data-drawing]")) place.replaceChildren(drawingFor(place.dataset.drawing));
    sheet.hidden = false;
    document.body.classList.add("has-sheet");
  }

  function calculate() {
    if (!core) return;
    const result = core.calculate(controls(), decimalSeparator(), today());
    for (const [name, text] of Object.entries(result.fields)) byId(name).value = text;
    lastRun = result;
    sheetAfterNextFrame(result.sheet);
    if (result.warning) {
      byId("warning-text").textContent = result.warning;
      warning.showModal();
      byId("warning-ok").focus();
    }
  }

  calculateButton.addEventListener("click", calculate);
  // Enter presses no button of the window; Space presses the focused one.
  form.addEventListener("keydown", (e) => {
    if (e.key === "Enter" && e.target.tagName === "BUTTON") e.preventDefault();
  });
  byId("warning-ok").addEventListener("click", () => warning.close());

  // ---- Focus order ---------------------------------------------------------
  // Tab goes round the controls of the form, from the last back to the first.
  const tabOrder = [...form.querySelectorAll("[tabindex]")]
    .filter((el) => el.tabIndex > 0 && !el.closest("[hidden]"))
    .sort((a, b) => a.tabIndex - b.tabIndex);
  form.addEventListener("keydown", (e) => {
    if (e.key !== "Tab" || warning.open) return;
    const first = tabOrder[0], last = tabOrder[tabOrder.length - 1];
    if (!e.shiftKey && document.activeElement === last) {
      e.preventDefault();
      first.focus();
    } else if (e.shiftKey && document.activeElement === first) {
      e.preventDefault();
      last.focus();
    }
  });

  // ---- The results as text -------------------------------------------------
  // Those of the last run, as the calculation writes them.
  function resultsAsText() {
    return lastRun ? lastRun.resultsText : "";
  }

  byId("print-sheet").addEventListener("click", () => window.print());
  byId("copy-results").addEventListener("click", () => {
    const text = resultsAsText();
    if (!text) return;
    if (navigator.clipboard && window.isSecureContext) {
      navigator.clipboard.writeText(text);
    } else {
      // Pages opened from disk may have no clipboard interface.
      const area = document.createElement("textarea");
      area.value = text;
      document.body.appendChild(area);
      area.select();
      document.execCommand("copy");
      area.remove();
    }
  });

  // The page can calculate once the module is built; the time since the
  // navigation began is kept for the page's benchmark.
  let readyAt = null;
  createBeamOpeningCore().then((module) => {
    core = module;
    readyAt = performance.now();
    document.documentElement.dataset.ready = "true";
  }, () => {
    byId("warning-text").textContent = "本浏览器无法运行计算程序（需要 WebAssembly），请使用新版 Chrome、Edge 或 Firefox 打开本文件。";
    warning.showModal();
  });
  byId(tabOrder[0].id).focus();

  // For the page's tests and for programs of the user's own.
  window.beamOpening = { resultsAsText, sheetRoot: () => sheetRoot, readyAt: () => readyAt };
})();
