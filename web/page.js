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
      // The mouse presses on mousedown, as the window's list does (and as
      // programs that drive the page by its ids do); a finger presses on
      // its pointerdown, which opens the list without focusing the text, so
      // that no on-screen keyboard covers the items, and which keeps the
      // browser from sending the mouse's events after it. A tap elsewhere
      // closes the list.
      const button = text.parentElement.querySelector(".list-button");
      const finger = (e) => e.pointerType === "touch";
      const toggle = (byFinger) => {
        if (!byFinger) text.focus();
        this.isOpen() ? this.close() : this.open();
      };
      button.addEventListener("mousedown", (e) => {
        e.preventDefault();
        toggle(false);
      });
      button.addEventListener("pointerdown", (e) => {
        if (!finger(e)) return;
        e.preventDefault();
        toggle(true);
      });
      this.options.forEach((option, n) => {
        const choose = (e, byFinger) => {
          e.preventDefault();
          this.pick(n, !byFinger);
          this.close();
        };
        option.addEventListener("mousedown", (e) => choose(e, false));
        option.addEventListener("pointerdown", (e) => {
          if (finger(e)) choose(e, true);
        });
        option.addEventListener("mousemove", () => this.highlight(n));
      });
      document.addEventListener("pointerdown", (e) => {
        if (this.isOpen() && !this.popup.contains(e.target) && !text.parentElement.contains(e.target)) this.close();
      });
    }

    // The item selected now: the one picked, or the one the typed text equals.
    selectedItem() {
      if (this.pickedItem >= 0) return this.pickedItem;
      return core ? core.typedTextIndex(this.text.id, this.text.value) : -1;
    }

    pick(n, selectText = true) {
      this.text.value = this.items[n];
      this.pickedItem = n;
      this.untouched = false;
      if (selectText) this.text.select();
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
  // On paper the drawing is black lines on white; its screen colours stay on screen.
  const paperColours = `@media print {
    .drawing-panel { background: #fff !important; }
    .drawing-panel svg [stroke]:not([stroke="none"]) { stroke: #000 !important; }
    .drawing-panel svg [fill]:not([fill="none"]) { fill: #000 !important; }
    .drawing-panel svg > rect[fill]:first-child { fill: #fff !important; }
    .drawing-panel .patch { color: #000 !important; background: #fff !important; }
  }`;

  // ---- The sheet's header fields ------------------------------------------
  // 工程名称, 构件编号 and 计算人 go on every sheet while the page is open;
  // nothing is stored.
  const headerFields = { project: byId("sheet-project"), member: byId("sheet-member"), designer: byId("sheet-designer") };

  function sheetHeader() {
    return { project: headerFields.project.value, member: headerFields.member.value,
      designer: headerFields.designer.value, date: today() };
  }

  // The running header and the page numbers of the printed sheet, A4.
  const cssString = (text) => `"${text.replace(/[\\"]/g, "\\$&").replace(/[\n\r]/g, " ")}"`;
  function updatePageRules() {
    const h = sheetHeader();
    const running = ["梁腹圆孔配筋计算书", h.project, h.member].filter((t) => t.trim() !== "").join("  ");
    byId("page-rules").textContent = `@page {
  size: A4; margin: 20mm 15mm;
  @top-center { content: ${cssString(running)}; font-size: 9pt; }
  @bottom-center { content: "第 " counter(page) " 页 / 共 " counter(pages) " 页"; font-size: 9pt; }
}`;
  }
  updatePageRules();

  // The drawing as the form shows it, the "1" patch over its label included.
  function drawingFor(name) {
    const picture = form.querySelector(`.picture[data-drawing="${name}"]`);
    const panel = document.createElement("div");
    const frame = picture.parentElement;
    panel.className = "drawing-panel";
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
      patch.className = "patch";
      for (const property of ["position", "left", "top", "width", "height", "box-sizing", "font", "line-height", "padding", "color", "background"]) {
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
    const colours = document.createElement("style");
    colours.textContent = paperColours;
    sheetRoot.replaceChildren(...doc.head.querySelectorAll("style"), colours, ...doc.body.childNodes);
    for (const place of sheetRoot.querySelectorAll("[data-drawing]")) place.replaceChildren(drawingFor(place.dataset.drawing));
    sheet.hidden = false;
    document.body.classList.add("has-sheet");
  }

  // What the sheet shows: the window's last run, or a row of the last table.
  let shownSheet = null;

  function calculate() {
    if (!core) return;
    const shown = controls();
    const result = core.calculate(shown, decimalSeparator(), sheetHeader());
    for (const [name, text] of Object.entries(result.fields)) byId(name).value = text;
    lastRun = result;
    shownSheet = { controls: shown, separator: decimalSeparator() };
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

  // The sheet shown again with the header fields as they are now.
  function sheetWithHeader() {
    if (!shownSheet) return;
    sheetAfterNextFrame(shownSheet.tableRow === undefined
      ? core.calculate(shownSheet.controls, shownSheet.separator, sheetHeader()).sheet
      : core.tableRowSheet(shownSheet.tableRow, sheetHeader()));
  }
  for (const field of Object.values(headerFields)) {
    field.addEventListener("input", () => {
      updatePageRules();
      sheetWithHeader();
    });
  }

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

  // ---- The drawings in the phone layout -------------------------------------
  // Each drawing is scaled whole to the width of the column.
  const phoneLayout = window.matchMedia("(max-width: 599px)");
  function scaleDrawings() {
    for (const frame of form.querySelectorAll(".drawing-frame")) {
      if (!phoneLayout.matches) {
        frame.style.zoom = "";
        continue;
      }
      const column = frame.parentElement.clientWidth;
      frame.style.zoom = String(column / parseFloat(frame.style.width));
    }
  }
  phoneLayout.addEventListener("change", scaleDrawings);
  window.addEventListener("resize", scaleDrawings);
  scaleDrawings();

  // ---- Tables of openings ----------------------------------------------------
  // A CSV opened or dropped goes through the same batch run as the
  // command-line program's; the result is offered as a download of the same
  // bytes. Nothing leaves the machine: the file is read here and the
  // download is made here.
  const tableStatus = byId("table-status");
  const tableSummary = byId("table-summary");
  const downloadButton = byId("table-download");
  let tableResult = null;

  // A text the user chose or typed, set among the page's own words: when it
  // holds a right-to-left letter or a direction control, a first-strong
  // isolate keeps it from reordering the words around it.
  const directional = /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]|\uD802[\uDC00-\uDFFF]|\uD803[\uDC00-\uDFFF]|\uD83A[\uDC00-\uDFFF]|\uD83B[\uDC00-\uDFFF]/;
  const isolated = (text) => (directional.test(text) ? `\u2068${text}\u2069` : text);
  const escapeHtml = (text) => String(text).replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[c]);

  // The summary in pages of rows: a browser lays out a table of ten
  // thousand rows in seconds, a page of them at once.
  const rowsPerPage = 200;
  let summary = null;

  function showSummary(head, rows) {
    summary = { head, rows, page: 0 };
    showSummaryPage();
  }

  function showSummaryPage() {
    const { head, rows, page } = summary;
    const first = page * rowsPerPage, last = Math.min(rows.length, first + rowsPerPage);
    const body = rows.slice(first, last).map((row, k) => {
      const [line, label, ...rest] = row;
      const satisfied = rest.pop(), computed = rest.pop();
      const cells = [line, label, ...rest].map((c) => `<td>${escapeHtml(c)}</td>`).join("");
      const open = computed ? `<button class="button" type="button" data-row="${first + k}">查看</button>` : "";
      return `<tr class="${satisfied ? "satisfied" : "warned"}">${cells}<td>${open}</td></tr>`;
    }).join("");
    const pages = Math.ceil(rows.length / rowsPerPage);
    const turn = pages <= 1 ? "" : `<p class="summary-pages">
      <button class="button page-button" type="button" data-turn="-1"${page === 0 ? " disabled" : ""}>上一页</button>
      <span>第 ${page + 1} / ${pages} 页（第 ${first + 1}–${last} 个开孔）</span>
      <button class="button page-button" type="button" data-turn="1"${page === pages - 1 ? " disabled" : ""}>下一页</button></p>`;
    tableSummary.innerHTML = `${turn}<div class="summary-rows"><table><thead><tr>` +
      `${[...head, "计算书"].map((h) => `<th>${escapeHtml(h)}</th>`).join("")}</tr></thead><tbody>${body}</tbody></table></div>`;
  }

  function runTable(name, bytes) {
    if (!core) return;
    const answer = core.runTable(bytes);
    if (answer.error !== undefined) {
      tableResult = null;
      downloadButton.hidden = true;
      tableSummary.replaceChildren();
      summary = null;
      tableStatus.textContent = `无法读取开孔表“${isolated(name)}”：${answer.error}`;
      return;
    }
    tableResult = { name, csv: answer.csv };
    const rows = answer.rows;
    const failed = rows.filter((r) => !r[r.length - 1]).length;
    tableStatus.textContent = `“${isolated(name)}”：共 ${rows.length} 个开孔，其中 ${rows.length - failed} 个满足，${failed} 个不满足或未计算。点“查看”打开该行的计算书。`;
    showSummary(answer.head, rows);
    downloadButton.hidden = false;
  }

  async function openTable(file) {
    if (!file) return;
    runTable(file.name, new Uint8Array(await file.arrayBuffer()));
  }

  byId("table-file").addEventListener("change", (e) => {
    openTable(e.target.files[0]);
    e.target.value = "";
  });
  document.addEventListener("dragover", (e) => {
    if (![...e.dataTransfer.types].includes("Files")) return;
    e.preventDefault();
    document.body.classList.add("dropping");
  });
  document.addEventListener("dragleave", (e) => {
    if (e.relatedTarget === null) document.body.classList.remove("dropping");
  });
  document.addEventListener("drop", (e) => {
    document.body.classList.remove("dropping");
    if (!e.dataTransfer.files.length) return;
    e.preventDefault();
    openTable(e.dataTransfer.files[0]);
  });

  // The result under the table's own name with 计算结果 before its extension.
  function resultName(name) {
    const dot = name.lastIndexOf(".");
    return `${dot > 0 ? name.slice(0, dot) : name}-计算结果.csv`;
  }
  downloadButton.addEventListener("click", () => {
    if (!tableResult) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([tableResult.csv], { type: "text/csv" }));
    link.download = resultName(tableResult.name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  });

  tableSummary.addEventListener("click", (e) => {
    const turn = e.target.closest("button[data-turn]");
    if (turn) {
      summary.page += Number(turn.dataset.turn);
      showSummaryPage();
      return;
    }
    const button = e.target.closest("button[data-row]");
    if (!button) return;
    const row = Number(button.dataset.row);
    shownSheet = { tableRow: row };
    showSheet(core.tableRowSheet(row, sheetHeader()));
    sheet.scrollIntoView();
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
  window.beamOpening = { resultsAsText, sheetRoot: () => sheetRoot, readyAt: () => readyAt,
    tableResult: () => tableResult && tableResult.csv };
})();
