#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Several thousand generated openings through `beam-opening-cli batch`,
every result compared with this script's own calculation: the run, the
checks, the material tables and the two halves of the design written out
again from the engineering, operation by operation in doubles, with the
rule that writes a number as text. Nothing here calls the program's code.

The same table goes through once as CSV and once as a workbook written and
read back by openpyxl, plain numbers in it as numbers.

Usage: independent_check.py BEAM_OPENING_CLI [ROWS]"""

import csv
import io
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

CONCRETE = {"C10": 5, "C15": 7.5, "C20": 10, "C25": 12.5, "C30": 15, "C35": 17.5, "C40": 19.5}
STIRRUP_STEEL = {"I级": 210, "II级": 310}  # nothing selected: I级
INCLINED_STEEL = {"I级": 210, "II级": 310}  # nothing selected: II级
ZONES = ["梁跨中1/3区域", "梁端部1/3区域"]
AS23_TAIL = ",但注意不得小于梁受压区纵向钢筋As1"
IMPOSSIBLE = "注意!!!：输入数据使计算无法进行(除数为零或数值溢出),请检查输入"

NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?")


def val(text):
    """The number at the start of a text; blanks, tabs and LF ignored."""
    text = re.sub(r"[ \t\n]", "", text)
    m = NUMBER.match(text)
    return float(m.group(0)) if m else 0.0


def text(x):
    """Whole values without a point, others with 15 significant digits."""
    if x == 0:
        return "0"
    if x == math.floor(x) and abs(x) < 1e15:
        return str(int(x))
    return ("%.15g" % x).replace("e", "E")


class Fault(Exception):
    pass


def div(a, b):
    if b == 0:
        raise Fault()
    return a / b


def run(row):
    """The seven texts (Text1 left out) and the warning."""
    out = dict(txt_av="", txt_c="", txt_ad="", txt_asv="", txt_as23="", txt_s3="", warning="")
    try:
        design(row, out)
    except Fault:
        out["warning"] = IMPOSSIBLE
    return out


def design(row, out):
    h, b, bhc = val(row["txt_h"]), val(row["txt_b"]), val(row["cmb_bhc"])
    d0, v, hc = val(row["txt_d0"]), val(row["txt_v"]), val(row["Txt_hc"])
    hc0 = hc - bhc
    jkb = val(row["txt_jkb"])
    h0 = h - bhc
    dczg = val(row["cmb_dczg"])
    fc = CONCRETE.get(row["Cmb_Hnt"], 10)

    s = b * (h0 - d0)
    s = s * fc
    q = div(v, s)
    q = q * 100000
    if math.floor(q) / 100 > 0.25:
        out["warning"] = "注意!!!：d0太大,请调整截面"
        return
    gja = val(row["txt_gja"])
    if gja >= hc0 / 2:
        out["warning"] = "注意!!!：附加箍筋间距太大,请调整"
        return

    end_third = row["cmb_kwz"] == ZONES[1]
    kd, kc, m = (0.3, 0.35, 3) if end_third else (0.4, 0.3, 2)
    if not (d0 <= kd * h and hc >= kc * h):
        share = "0.3h" if end_third else "0.4h"
        chord = "0.35h" if end_third else "0.3h"
        out["warning"] = ("园孔直径大于%s,请调整" % share) if d0 > kd * h else ("受压弦杆(hc)小于%s,请调整" % chord)
        return
    s3 = text(m * d0) + "mm"

    if d0 < 100 and d0 < div(h, 10):
        for f in ("txt_av", "txt_ad", "txt_asv", "txt_as23"):
            out[f] = "无需配筋"
        out["txt_s3"] = s3
        return
    if d0 < 150 and d0 < div(h, 5):
        out.update(txt_av="构造2D8@50(I级)", txt_ad="构造2D12", txt_asv="构造D6@50(I级)",
                   txt_as23="构造2D12" + AS23_TAIL, txt_s3=s3)
        return

    fyv = STIRRUP_STEEL.get(row["cmb_sg"], 210)
    fyx = INCLINED_STEEL.get(row["cmb_sx"], 310)
    a = v * 1000
    p = ((0.2 * b) * h0) * fc
    r = 1 - div(1.61 * d0, h)
    vc = div(p * r, jkb + 1.5)
    s1 = math.sin((45 * 3.14159) / 180)
    av = math.floor(div((a - vc) / 2, fyv + ((2 * fyv) * s1)) + 0.5)
    c = (d0 / 2) + hc
    if av < (2 * 0.785) * 8 ** 2:
        txt_av = "构造2D8@50(" + row["cmb_sg"] + ")"
    else:
        nv = math.floor(div(av / 0.785, dczg ** 2) + 1)
        txt_av = text(nv) + "D" + text(dczg) + "@" + text(gja) + "(计算" + text(av) + ")"
    ad = math.floor(((2 * fyv) * av) / fyx)
    if ad < (2 * 0.785) * 12 ** 2:
        txt_ad = "构造2D12"
    else:
        dd = None
        for i in range(12, 23, 2):
            if math.floor(((0.785 * i ** 2) * 2) / ad) == 0:
                dd = i + 2
        txt_ad = "2D" + text(dd) + "(计算" + text(ad) + ")"

    vsx = 0.8 * v
    e = vsx * 1000
    f = ((0.1 * b) * hc0) * fc
    s2 = math.sin((45 / 180) * 3.1415926)
    g = (e - f) - ((ad * fyx) * s2)
    asv = math.floor(div(div(g / 1.25, hc0), fyv) * gja + 0.5)
    if asv < (2 * 0.785) * 6 ** 2:
        txt_asv = "构造D6@" + text(gja)
    else:
        dsv = None
        for gjd in range(6, 13, 2):
            if math.floor(((0.785 * gjd ** 2) * 2) / asv) == 0:
                dsv = gjd + 2
        txt_asv = "D" + text(dsv) + "@" + text(gja) + "(计算" + text(asv) + ")"
    if d0 <= 200:
        as23 = "构造选配2D12" + AS23_TAIL
    elif d0 <= 400:
        as23 = "构造选配2D14" + AS23_TAIL
    elif d0 <= 600:
        as23 = "构造选配2D16" + AS23_TAIL
    else:
        as23 = "d0太大,建议调整d0"
    out.update(txt_av=txt_av, txt_c=text(c) + "mm", txt_ad=txt_ad, txt_asv=txt_asv, txt_as23=as23, txt_s3=s3)


def number(rnd, low, high, step):
    """A decimal text on a grid, now and then written as engineers type it."""
    x = round(rnd.uniform(low, high) / step) * step
    t = ("%.4f" % x).rstrip("0").rstrip(".")
    form = rnd.random()
    if form < 0.03:
        return t + "mm"
    if form < 0.05:
        return " " + t
    return t


def generated(rnd):
    h = rnd.choice([300, 400, 500, 600, 800, 1000, 1200])
    return {
        "编号": "KL%d" % rnd.randrange(1000),
        "txt_b": "" if rnd.random() < 0.01 else number(rnd, 150, 500, 10),
        "txt_h": str(h),
        "Cmb_Hnt": rnd.choice(list(CONCRETE) + ["C32", "c30", ""]),
        "cmb_bhc": rnd.choice(["35", "60", "25", "40"]),
        "Txt_hc": number(rnd, 0.25 * h, 0.5 * h, 5),
        "txt_jkb": number(rnd, 1, 3, 0.1),
        "txt_d0": number(rnd, 20, 0.45 * h, 0.5),
        "cmb_kwz": rnd.choice(ZONES + ["梁端部"]),
        "txt_v": number(rnd, 10, 250, 0.25),
        "cmb_sg": rnd.choice(["I级", "II级", "I 级"]),
        "txt_gja": number(rnd, 20, 120, 2.5),
        "cmb_dczg": rnd.choice(["10", "12", "8", "14"]),
        "cmb_sx": rnd.choice(["I级", "II级", "III级"]),
    }


def main():
    program = sys.argv[1]
    rows = int(sys.argv[2]) if len(sys.argv) > 2 else 5000
    rnd = random.Random(20261218)
    table = [generated(rnd) for _ in range(rows)]
    columns = list(table[0])
    buf = io.StringIO()
    writer = csv.DictWriter(buf, fieldnames=columns, lineterminator="\n")
    writer.writeheader()
    writer.writerows(table)
    done = subprocess.run([program, "batch", "-", "--quiet"], input=buf.getvalue().encode(),
                          capture_output=True)
    if done.returncode not in (0, 1):
        sys.exit("batch ended with status %d: %s" % (done.returncode, done.stderr.decode()))
    got = list(csv.DictReader(io.StringIO(done.stdout.decode("utf-8-sig"), newline="")))
    compare(table, got, "CSV")
    compare(table, through_workbooks(program, table, columns), "XLSX")


def as_typed(cell):
    """A cell as a spreadsheet holds what was typed: a plain number as a number."""
    if re.fullmatch(r"\d+", cell):
        return int(cell)
    if re.fullmatch(r"\d+\.\d+", cell):
        return float(cell)
    return cell


def through_workbooks(program, table, columns):
    """The same table written as a workbook by openpyxl, run to a workbook,
    and the results read back by openpyxl."""
    import openpyxl
    folder = tempfile.mkdtemp()
    try:
        book = openpyxl.Workbook()
        sheet = book.active
        sheet.append(columns)
        for row in table:
            sheet.append([as_typed(row[c]) for c in columns])
        path_in = os.path.join(folder, "in.xlsx")
        path_out = os.path.join(folder, "out.xlsx")
        book.save(path_in)
        done = subprocess.run([program, "batch", path_in, "-o", path_out, "--quiet"], capture_output=True)
        if done.returncode not in (0, 1):
            sys.exit("batch of a workbook ended with status %d: %s" % (done.returncode, done.stderr.decode()))
        rows = list(openpyxl.load_workbook(path_out, read_only=True).active.iter_rows(values_only=True))
    finally:
        shutil.rmtree(folder)
    head = rows[0]
    got = []
    for row in rows[1:]:
        cells = dict(zip(head, ["" if v is None else str(v) for v in row]))
        # The sheet says 满足 where the CSV leaves the verdict empty.
        cells["warning"] = "" if cells.get("warning") == "满足" else cells.get("warning", "")
        got.append(cells)
    return got


def compare(table, got, kind):
    rows = len(table)
    if len(got) != rows:
        sys.exit("%s: %d rows in, %d rows out" % (kind, rows, len(got)))
    kinds = {}
    failures = 0
    for number_, (row, result) in enumerate(zip(table, got), start=2):
        expected = run(row)
        for field, want in expected.items():
            if result[field] != want:
                failures += 1
                if failures <= 10:
                    print("line %d %s: batch gives %r, the independent calculation %r\n  inputs %r"
                          % (number_, field, result[field], want, row))
        outcome = expected["warning"][:6] or expected["txt_av"][:4]
        kinds[outcome] = kinds.get(outcome, 0) + 1
    print("%s: %d openings compared; outcomes: %s" % (kind, rows, ", ".join("%s %d" % kv for kv in sorted(kinds.items()))))
    if failures:
        sys.exit("%s: %d results differ" % (kind, failures))


if __name__ == "__main__":
    main()
