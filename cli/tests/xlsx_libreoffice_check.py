#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The XLSX table of beam-opening-cli batch opened by LibreOffice, as an
engineer's spreadsheet opens it: every cell reads as the CSV of the same
table says (numbers shown with their typed decimals), and printed, each
page is A4 landscape with the whole width of the table, the header row at
its top, the sheet's name above and "第 n 页 共 m 页" below.

Usage: xlsx_libreoffice_check.py BEAM_OPENING_CLI"""

import csv
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

PROGRAM = sys.argv[1]
failures = []


def check(name, condition, detail=""):
    if not condition:
        failures.append("%s: %s" % (name, detail))


work = tempfile.mkdtemp()
rnd = random.Random(1)
table = os.path.join(work, "openings.csv")
with open(table, "w", encoding="utf-8", newline="") as f:
    f.write("编号,宽(b),高(h),砼强度,保护层厚度,受压区弦杆高(hc),剪跨比,直径(d0),孔洞位置,"
            "孔洞中心处剪力(kN),箍筋级别,附加箍筋间距,垂直箍筋(Av)直径,斜筋级别(Ad),备注\n")
    for i in range(300):
        f.write("KL%d,%d,%d,C%d,35,%d,2.5,%d,梁跨中1/3区域,%.2f,I级,50,10,II级,第%d层 & <%d>\n" % (
            i, rnd.choice([200, 250, 300]), rnd.choice([500, 600, 800]), rnd.choice([20, 25, 30]),
            rnd.choice([200, 250]), rnd.choice([49, 99, 150, 180]), rnd.uniform(50, 250), i % 30, i))
xlsx = os.path.join(work, "openings.xlsx")
program_csv = os.path.join(work, "program.csv")
for out in (xlsx, program_csv):
    done = subprocess.run([PROGRAM, "batch", table, "-o", out, "--quiet"], capture_output=True)
    check("status " + out, done.returncode in (0, 1), done.stderr.decode())

# LibreOffice in a profile of its own, so that no other instance or earlier
# run is involved; the CSV in UTF-8 with cells as shown.
profile = "file://" + os.path.join(work, "profile")
converted = os.path.join(work, "converted")
for target in ("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true", "pdf"):
    subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to", target,
                    "--outdir", converted, xlsx], capture_output=True, check=True, timeout=300)

with open(program_csv, encoding="utf-8-sig", newline="") as f:
    wanted = list(csv.reader(f))
with open(os.path.join(converted, "openings.csv"), encoding="utf-8", newline="") as f:
    shown = list(csv.reader(f))
width = len(wanted[0])
shown = [row + [""] * (width - len(row)) for row in shown]
check("rows", len(shown) == len(wanted) == 301, "%d %d" % (len(shown), len(wanted)))
for r, (got, text) in enumerate(zip(shown, wanted), start=1):
    check("row %d as the CSV" % r, got == text, "%r\n%r" % (got, text))

pdf = os.path.join(converted, "openings.pdf")
info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
check("A4 landscape", re.search(r"Page size:\s+841.\d+ x 595.\d+ pts", info), info)
check("several pages", pages >= 2, info)
for number in range(1, pages + 1):
    text = subprocess.run(["pdftotext", "-f", str(number), "-l", str(number), pdf, "-"],
                          capture_output=True, text=True, check=True).stdout
    squeezed = re.sub(r"\s+", "", text)
    label = "page %d" % number
    check(label + " sheet name above", "开孔验算" in squeezed, text[:100])
    check(label + " page number below", "第%d页共%d页" % (number, pages) in squeezed, text[-100:])
    # The header row on every page, and with it the whole width: its first
    # column and its last.
    check(label + " header row", "编号" in squeezed and "警告" in squeezed, text[:300])

shutil.rmtree(work, ignore_errors=True)
if failures:
    print("\n".join(failures[:20]))
    sys.exit("%d checks failed" % len(failures))
print("all checks passed")
