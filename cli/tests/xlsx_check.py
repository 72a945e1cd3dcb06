#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The XLSX table of beam-opening-cli batch as a spreadsheet reads it
(openpyxl): number cells where the input was a plain number, shown as typed;
texts everywhere else; the warning column as in the CSV; the print set-up.

Usage: xlsx_check.py BEAM_OPENING_CLI"""

import csv
import io
import os
import re
import subprocess
import sys
import tempfile
import zipfile

import openpyxl

PROGRAM = sys.argv[1]
failures = []


def check(name, condition, detail=""):
    if not condition:
        failures.append("%s: %s" % (name, detail))


# Inputs as an engineer types them: plain numbers, numbers with units or
# odd forms that must stay texts, labels that look like numbers.
TABLE = ("编号,宽(b),高(h),剪跨比,孔洞中心处剪力(kN),直径(d0),备注\n"
         "KL1,250,500,2.5,200,150,2.50\n"
         "007,250,500,2.50,204.76,150,-0.75\n"
         "1,250 ,500,.5,200.,150,-0\n"
         "KL4,1e2,500,2.5,200,150,12345678901234567\n"
         "KL5,250,500,2.5,200,150,第1层\n")
NUMBER_CELLS = {  # (row, column): (value, format)
    (2, 1): (250, "0"), (2, 2): (500, "0"), (2, 3): (2.5, "0.0"), (2, 4): (200, "0"), (2, 5): (150, "0"),
    (2, 6): (2.5, "0.00"),
    (3, 3): (2.5, "0.00"), (3, 4): (204.76, "0.00"), (3, 6): (-0.75, "0.00"),
    (4, 0): (1, "0"), (4, 2): (500, "0"),
}
TEXT_CELLS = {(3, 0): "007", (4, 1): "250 ", (4, 3): ".5", (4, 4): "200.", (4, 6): "-0", (5, 1): "1e2",
              (5, 6): "12345678901234567", (6, 6): "第1层"}

tmp = tempfile.mkdtemp()
path_in = os.path.join(tmp, "in.csv")
with open(path_in, "w", encoding="utf-8") as f:
    f.write(TABLE)
path_xlsx = os.path.join(tmp, "out.xlsx")
done = subprocess.run([PROGRAM, "batch", path_in, "-o", path_xlsx], capture_output=True)
check("status", done.returncode in (0, 1), done.stderr.decode())
done_csv = subprocess.run([PROGRAM, "batch", path_in], capture_output=True)
csv_rows = list(csv.reader(io.StringIO(done_csv.stdout.decode("utf-8-sig"), newline="")))

book = openpyxl.load_workbook(path_xlsx)
sheet = book.active
rows = [[c for c in row] for row in sheet.iter_rows()]
check("rows", len(rows) == len(csv_rows), "%d / %d" % (len(rows), len(csv_rows)))

for (r, c), (value, shown) in NUMBER_CELLS.items():
    cell = rows[r - 1][c]
    check("number %s" % cell.coordinate, cell.data_type == "n" and cell.value == value and cell.number_format == shown,
          "%r %r %r" % (cell.data_type, cell.value, cell.number_format))
for (r, c), text in TEXT_CELLS.items():
    cell = rows[r - 1][c]
    check("text %s" % cell.coordinate, cell.data_type == "s" and cell.value == text, "%r %r" % (cell.data_type, cell.value))

# Every cell against the CSV's text: an input cell that is a plain number
# (written apart from the program's rule) is a number shown as typed, any
# other cell the CSV's text.
PLAIN = re.compile(r"-?(0|[1-9][0-9]*)(\.([0-9]+))?")
results = len(csv_rows[0]) - 7


def plain(text):
    match = PLAIN.fullmatch(text)
    digits = text.lstrip("-").replace(".", "").lstrip("0")
    return match and len(digits) <= 15 and (digits or not text.startswith("-")), match


for (r, c), (value, shown) in NUMBER_CELLS.items():
    check("number rule %s" % rows[r - 1][c].coordinate, plain(csv_rows[r - 1][c])[0], csv_rows[r - 1][c])
for (r, c), text in TEXT_CELLS.items():
    check("text rule %s" % rows[r - 1][c].coordinate, not plain(text)[0], text)
for r, (row, csv_row) in enumerate(zip(rows, csv_rows), start=1):
    for c, (cell, text) in enumerate(zip(row, csv_row)):
        is_number, match = plain(text) if r > 1 and c < results else (False, None)
        if is_number:
            shown = "0" if match.group(3) is None else "0." + "0" * len(match.group(3))
            check("cell %s a number" % cell.coordinate, cell.data_type == "n" and cell.value == float(text)
                  and cell.number_format == shown, "%r %r / %r" % (cell.value, cell.number_format, text))
        else:
            check("cell %s a text" % cell.coordinate, (cell.value is None and text == "") or
                  (cell.data_type == "s" and cell.value == text), "%r / %r" % (cell.value, text))
warning = len(csv_rows[0]) - 1
check("warning column heads as in the CSV", rows[0][warning].value == csv_rows[0][warning] == "警告", "")
check("no warning, empty cell", rows[1][warning].value is None, repr(rows[1][warning].value))
check("a warning in red", rows[2][warning].value and rows[2][warning].font.color.rgb == "FF9C0006",
      repr(rows[2][warning].value))

# Print set-up and the header row.
setup = sheet.page_setup
check("A4", str(setup.paperSize) == "9", repr(setup.paperSize))
check("landscape", setup.orientation == "landscape", repr(setup.orientation))
check("one page wide", sheet.sheet_properties.pageSetUpPr.fitToPage and setup.fitToWidth in (None, 1)
      and setup.fitToHeight == 0, "%r %r" % (setup.fitToWidth, setup.fitToHeight))
check("header row on every page", sheet.print_title_rows in ("1:1", "$1:$1"), repr(sheet.print_title_rows))
check("grid lines printed", sheet.print_options.gridLines, "")
check("sheet name above", sheet.oddHeader.center.text == "&A", repr(sheet.oddHeader.center.text))
check("page number below", "&P" in (sheet.oddFooter.center.text or "") and "&N" in sheet.oddFooter.center.text,
      repr(sheet.oddFooter.center.text))
check("header row frozen", sheet.freeze_panes == "A2", repr(sheet.freeze_panes))
check("filter on the header row", sheet.auto_filter.ref == "A1:%s%d" % (rows[0][warning].column_letter, len(rows)),
      repr(sheet.auto_filter.ref))

# Texts that XML cannot carry as they are: the markup characters, a carriage
# return (XML reads a bare one as a line feed), spaces at either end (which a
# sheet drops unless told), and what no XML may hold at all (control
# characters, U+FFFE, U+FFFF), which become U+FFFD.
ODD_TEXTS = [("a&b<c>d\"'", "a&b<c>d\"'"), ("line\r\nnext\rlast", "line\r\nnext\rlast"), ("tab\there", "tab\there"),
             ("bell\x07", "bell\ufffd"), ("no\uffffchar\ufffe", "no\ufffdchar\ufffd"), ("  padded  ", "  padded  "),
             ("\ufeff\uffef（全角）", "\ufeff\uffef（全角）"), ("\n", "\n")]
odd_in = io.StringIO()
csv.writer(odd_in, lineterminator="\n").writerows([["编号", "备注", "txt_v"]] + [[t, t, "200"] for t, _ in ODD_TEXTS])
path_odd = os.path.join(tmp, "odd.csv")
with open(path_odd, "w", encoding="utf-8", newline="") as f:
    f.write(odd_in.getvalue())
path_odd_xlsx = os.path.join(tmp, "odd.xlsx")
done = subprocess.run([PROGRAM, "batch", path_odd, "-o", path_odd_xlsx], capture_output=True)
check("odd texts status", done.returncode == 0, done.stderr.decode())
odd_rows = list(openpyxl.load_workbook(path_odd_xlsx).active.iter_rows(values_only=True))[1:]
check("odd texts rows", len(odd_rows) == len(ODD_TEXTS), str(len(odd_rows)))
for (text, wanted), row in zip(ODD_TEXTS, odd_rows):
    check("odd text %r" % text, row[0] == wanted and row[1] == wanted, "%r %r" % (row[0], row[1]))

# The package: its parts, every one dated the same fixed day, the header
# row's print titles and the filter's hidden name; the same table gives the
# same bytes, whatever the number of jobs.
with zipfile.ZipFile(path_xlsx) as package:
    names = package.namelist()
    check("parts", set(names) == {"[Content_Types].xml", "_rels/.rels", "docProps/app.xml", "docProps/core.xml",
                                  "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/styles.xml",
                                  "xl/worksheets/sheet1.xml"}, str(names))
    check("fixed dates", {info.date_time for info in package.infolist()} == {(1980, 1, 1, 0, 0, 0)}, "")
    workbook = package.read("xl/workbook.xml").decode()
    check("filter name hidden", re.search(r'<definedName name="_xlnm._FilterDatabase" localSheetId="0" hidden="1">'
                                          r"'开孔验算'!\$A\$1:\$[A-Z]+\$%d</definedName>" % len(rows), workbook), workbook)
    check("print titles named", "<definedName name=\"_xlnm.Print_Titles\" localSheetId=\"0\">'开孔验算'!$1:$1<"
          in workbook, workbook)
def many_row(i):
    return ("KL%d" % i, 200 + 50 * (i % 3), (49, 99, 150, 180)[i % 4], 50 + i % 997 / 4)


many = "编号,宽(b),直径(d0),孔洞中心处剪力(kN)\n" + "".join("%s,%d,%d,%.2f\n" % many_row(i) for i in range(20000))
path_many = os.path.join(tmp, "many.csv")
with open(path_many, "w", encoding="utf-8") as f:
    f.write(many)
written = []
for jobs in ("1", "1", "8"):
    path_many_xlsx = os.path.join(tmp, "many-%d.xlsx" % len(written))
    done = subprocess.run([PROGRAM, "batch", path_many, "-o", path_many_xlsx, "--jobs", jobs], capture_output=True)
    check("many status", done.returncode in (0, 1), done.stderr.decode())
    with open(path_many_xlsx, "rb") as f:
        written.append(f.read())
check("same bytes again", written[0] == written[1], "")
check("same bytes with 8 jobs", written[0] == written[2], "")
many_rows = list(openpyxl.load_workbook(os.path.join(tmp, "many-0.xlsx"), read_only=True).active.iter_rows(
    values_only=True))
check("many rows", [row[:4] for row in many_rows[1:]] == [many_row(i) for i in range(20000)], repr(many_rows[-1]))

if failures:
    print("\n".join(failures))
    sys.exit("%d checks failed" % len(failures))
print("all checks passed")
