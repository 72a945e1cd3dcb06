#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The built beam-opening-cli as a script and an engineer use it: its
outputs, exit statuses and messages, the files it writes and leaves alone.

Usage: cli_test.py BEAM_OPENING_CLI"""

import csv
import io
import os
import re
import resource
import select
import signal
import stat
import subprocess
import sys
import tempfile
import time
import zipfile

PROGRAM = sys.argv[1]
failures = []

START_UP = [
    "txt_av=3D10@50(计算168)", "txt_c=275mm", "txt_ad=2D14(计算227)", "txt_asv=D8@50(计算80)",
    "txt_as23=构造选配2D12,但注意不得小于梁受压区纵向钢筋As1", "txt_s3=300mm", "Text1=",
]
EMPTY = ["txt_av=", "txt_c=", "txt_ad=", "txt_asv=", "txt_as23=", "txt_s3=", "Text1="]


def run(args, stdin=b"", lang="C.UTF-8"):
    env = dict(os.environ, LANG=lang, LC_ALL="", LC_MESSAGES="")
    return subprocess.run([PROGRAM] + args, input=stdin, capture_output=True, env=env)


def check(name, condition, detail=""):
    if not condition:
        failures.append("%s: %s" % (name, detail))


# name, arguments, exit status, standard output lines
CALC_CASES = [
    ("start_up_inputs", [], 0, START_UP),
    ("a_picked_grade_typed_exactly", ["Cmb_Hnt=C30", "cmb_sg=II级"], 0,
     ["txt_av=2D10@50(计算104)", "txt_c=275mm", "txt_ad=构造2D12", "txt_asv=构造D6@50",
      "txt_as23=构造选配2D12,但注意不得小于梁受压区纵向钢筋As1", "txt_s3=300mm", "Text1="]),
    ("start_up_grade_text_copied_into_av", ["txt_v=100"], 0,
     ["txt_av=构造2D8@50(I 级)", "txt_c=275mm", "txt_ad=构造2D12", "txt_asv=构造D6@50",
      "txt_as23=构造选配2D12,但注意不得小于梁受压区纵向钢筋As1", "txt_s3=300mm", "Text1="]),
    ("a_text_no_item_keeps_the_start_up_choice", ["Cmb_Hnt=C32"], 0, START_UP),
    ("fraction_with_a_point_whatever_the_locale", ["txt_d0=155"], 0,
     ["txt_av=3D10@50(计算169)", "txt_c=277.5mm", "txt_ad=2D14(计算228)", "txt_asv=D8@50(计算79)",
      "txt_as23=构造选配2D12,但注意不得小于梁受压区纵向钢筋As1", "txt_s3=310mm", "Text1="]),
    ("section_warning", ["txt_v=204.76"], 1, EMPTY + ["warning=注意!!!：d0太大,请调整截面"]),
    ("end_third_diameter_warning", ["cmb_kwz=梁端部1/3区域", "txt_d0=151", "txt_v=100"], 1,
     EMPTY + ["warning=园孔直径大于0.3h,请调整"]),
    ("empty_width_is_impossible", ["txt_b="], 1,
     EMPTY + ["warning=注意!!!：输入数据使计算无法进行(除数为零或数值溢出),请检查输入"]),
    ("value_may_hold_an_equals_sign", ["txt_v=200=x"], 0, START_UP),
]
for name, args, status, lines in CALC_CASES:
    done = run(["calc"] + args)
    check("calc " + name, done.returncode == status, "status %d" % done.returncode)
    check("calc " + name, done.stdout.decode().splitlines() == lines, done.stdout.decode())
    check("calc " + name, done.stderr == b"", done.stderr.decode())

# name, arguments, text of the message in English, in Chinese
USAGE_CASES = [
    ("no_command", [], "command is missing", "缺少命令"),
    ("unknown_command", ["solve"], "unknown command 'solve'", "不认识的命令"),
    ("unknown_input", ["calc", "txt_x=1"], "no input named 'txt_x'", "没有名为“txt_x”的输入项"),
    ("not_name_value", ["calc", "txt_b"], "not of the form name=value", "不是“名称=值”的形式"),
    ("input_twice", ["calc", "txt_b=1", "txt_b=2"], "given twice", "给了两次"),
    ("batch_without_input", ["batch"], "input table is missing", "缺少输入表"),
    ("batch_missing_file", ["batch", "/nonexistent/t.csv"], "cannot open the input table", "无法打开输入表"),
    ("batch_input_is_a_folder", ["batch", "/tmp"], "is a folder", "是一个目录"),
    ("bad_jobs", ["batch", "-", "--jobs", "0"], "--jobs needs", "--jobs 需要"),
    ("bad_encoding", ["batch", "-", "--encoding", "latin1"], "unknown encoding", "不认识的编码"),
    ("unknown_option", ["batch", "-", "--fast"], "unknown option '--fast'", "不认识的选项"),
    ("output_folder_missing", ["batch", "-", "-o", "/nonexistent/out.csv"], "/nonexistent/out.csv", "读写失败"),
    ("empty_table", ["batch", "-"], "it has no header line", "没有表头行"),
    ("report_folder_is_a_file", ["batch", "-", "--report", "/etc/hostname"], "is not a folder", "不是一个目录"),
    ("input_named_twice", ["batch", "-"], "two columns of the header name the input txt_b", "表头中有两列"),
    ("bad_report_format", ["batch", "-", "--report", "/tmp", "--report-format", "rtf"], "unknown sheet format 'rtf'",
     "不认识的计算书格式"),
]
STDIN = {"input_named_twice": "txt_b,宽(b)\n1,2\n".encode(), "report_folder_is_a_file": b"txt_v\n200\n"}
for name, args, english, chinese in USAGE_CASES:
    for lang, wanted in (("C.UTF-8", english), ("zh_CN.UTF-8", chinese)):
        done = run(args, STDIN.get(name, b""), lang=lang)
        message = done.stderr.decode()
        check("usage %s %s" % (name, lang), done.returncode == 2, "status %d" % done.returncode)
        check("usage %s %s" % (name, lang), wanted in message, message)
        check("usage %s %s" % (name, lang), done.stdout == b"", done.stdout.decode())

# --help follows LC_ALL, then LC_MESSAGES, then LANG.
for env, chinese in (({"LANG": "zh_CN.UTF-8"}, True), ({"LANG": "en_GB.UTF-8"}, False),
                     ({"LANG": "zh_CN.UTF-8", "LC_ALL": "C"}, False),
                     ({"LANG": "C", "LC_MESSAGES": "zh_TW.UTF-8"}, True)):
    full = dict(os.environ, LC_ALL="", LC_MESSAGES="", LANG="")
    full.update(env)
    done = subprocess.run([PROGRAM, "--help"], capture_output=True, env=full)
    out = done.stdout.decode()
    check("help %r" % env, done.returncode == 0 and ("用法" in out) == chinese and ("Usage" in out) != chinese, out[:80])
done = run(["--version"])
check("version", done.returncode == 0 and done.stdout.decode().startswith("beam-opening-cli "), done.stdout.decode())

# Tables through batch.
BOM = b"\xef\xbb\xbf"
START_UP_ROW = '3D10@50(计算168),275mm,2D14(计算227),D8@50(计算80),"构造选配2D12,但注意不得小于梁受压区纵向钢筋As1",300mm,'
CAPTIONS = "孔洞单侧附加垂直箍筋(Av),附加垂直箍筋区域(C),孔洞单侧附加倾斜钢筋(Ad),孔洞上下弦杆附加箍筋(Asv)," \
           "孔洞上下弦杆附加纵筋(As2.3),相邻圆孔间距(S3),警告"

tmp = tempfile.mkdtemp()
gb = ("编号,孔洞中心处剪力(kN)：\r\nKL1,200\r\nKL2,204.76\r\n").encode("gb18030")
path_in = os.path.join(tmp, "in.csv")
with open(path_in, "wb") as f:
    f.write(gb)
wanted = BOM + ("编号,孔洞中心处剪力(kN)：," + CAPTIONS + "\r\nKL1,200," + START_UP_ROW +
                '\r\nKL2,204.76,,,,,,,"注意!!!：d0太大,请调整截面"\r\n').encode()
# Every input but V is computed with its start-up value, and the run says so.
NOTE_BUT_V = ("beam-opening-cli: not in the table, computed with start-up values: txt_h (高(h)) = 500mm, "
              "txt_b (宽(b)) = 250mm, cmb_bhc (保护层厚度) = 35mm, txt_d0 (直径(d0)) = 150mm, "
              "Txt_hc (受压区弦杆高(hc)) = 200mm, txt_jkb (剪跨比) = 2.5, cmb_dczg (垂直箍筋(Av)直径) = 10mm, "
              "Cmb_Hnt (砼强度) = C20, txt_gja (附加箍筋间距) = 50mm, cmb_kwz (孔洞位置) = 梁跨中1/3区域, "
              "cmb_sg (箍筋级别) = I 级, cmb_sx (斜筋级别(Ad)) = II级\n").encode()
for name, args, stdin in (("file_to_stdout", [path_in], b""), ("stdin_to_stdout", ["-"], gb),
                          ("stdin_to_dash", ["-", "-o", "-"], gb), ("encoding_given", [path_in, "--encoding", "gb18030"], b"")):
    done = run(["batch"] + args, stdin)
    check("batch " + name, done.returncode == 1, "status %d" % done.returncode)
    check("batch " + name, done.stdout == wanted, done.stdout.decode(errors="replace"))
    check("batch " + name, done.stderr == NOTE_BUT_V, done.stderr.decode())

# What the table lacks is told once, in the user's language: columns passed
# through, inputs taken at their start-up values; --set gives every row a
# value for an input the table lacks, by any of its spellings.
table = "编号,b(mm),h,d0,V/kN,备注,Remark\nKL1,300,800,250,350,x,y\nKL2,250,500,150,200,,\n"
done = run(["batch", "-"], table.encode(), lang="zh_CN.UTF-8")
check("notes in Chinese", done.stderr.decode().splitlines() == [
    "beam-opening-cli: 以下列不认识，原样保留：备注，Remark",
    "beam-opening-cli: 以下输入表中没有，按初始值计算：保护层厚度 = 35mm，受压区弦杆高(hc) = 200mm，剪跨比 = 2.5，"
    "垂直箍筋(Av)直径 = 10mm，砼强度 = C20，附加箍筋间距 = 50mm，孔洞位置 = 梁跨中1/3区域，箍筋级别 = I 级，"
    "斜筋级别(Ad) = II级"], done.stderr.decode())
given = ["--set", "砼强度=C30", "--set=保护层厚度=60", "--set", "hc=300", "--set", "λ=2", "--set", "cmb_dczg=12",
         "--set", "S=60", "--set", "孔洞位置：=梁端部1/3区域", "--set", "箍筋级别=II级", "--set", "斜筋级别（Ad）=I级"]
done = run(["batch", "-"] + given, table.encode(), lang="zh_CN.UTF-8")
check("every input given: no note of start-up values", done.stderr.decode().splitlines() ==
      ["beam-opening-cli: 以下列不认识，原样保留：备注，Remark"], done.stderr.decode())
rows = list(csv.reader(io.StringIO(done.stdout.decode("utf-8-sig"), newline="")))
for number, row in enumerate(rows[1:], start=2):
    single = run(["calc", "txt_b=" + row[1], "txt_h=" + row[2], "txt_d0=" + row[3], "txt_v=" + row[4], "Cmb_Hnt=C30",
                  "cmb_bhc=60", "Txt_hc=300", "txt_jkb=2", "cmb_dczg=12", "txt_gja=60", "cmb_kwz=梁端部1/3区域",
                  "cmb_sg=II级", "cmb_sx=I级"]).stdout.decode().splitlines()
    as_calc = ["txt_av=" + row[7], "txt_c=" + row[8], "txt_ad=" + row[9], "txt_asv=" + row[10],
               "txt_as23=" + row[11], "txt_s3=" + row[12], "Text1="] + (["warning=" + row[13]] if row[13] else [])
    check("--set computes line %d as calc does" % number, single == as_calc, "%r / %r" % (single, as_calc))
for name, args, english, chinese in (
        ("set_for_a_column_the_table_has", ["--set", "V=100"], "--set txt_v: the table has a column for it already",
         "--set 孔洞中心处剪力(kN)：输入表中已有这一列"),
        ("set_unknown_input", ["--set", "width=100"], "--set needs INPUT=VALUE", "--set 需要“输入项=值”"),
        ("set_twice", ["--set", "s=1", "--set", "txt_gja=2"], "--set gives txt_gja twice", "--set 给了两次“附加箍筋间距”"),
        ("no_input_column", [], "the header names no input column", "表头中没有可识别的输入列")):
    tab = "编号,备注\nKL1,x\n" if name == "no_input_column" else table
    for lang, wanted_text in (("C.UTF-8", english), ("zh_CN.UTF-8", chinese)):
        done = run(["batch", "-"] + args, tab.encode(), lang=lang)
        check("usage %s %s" % (name, lang), done.returncode == 2 and done.stdout == b"", "status %d" % done.returncode)
        check("usage %s %s" % (name, lang), wanted_text in done.stderr.decode(), done.stderr.decode())
done = run(["batch", "-"], "编号,备注\nKL1,x\n".encode())
check("refusal lists the accepted names", "txt_jkb、剪跨比、λ" in done.stderr.decode(), done.stderr.decode())

# --help lists every spelling of every column from the program's own table;
# the manual page and the README list the same.
help_text = subprocess.run([PROGRAM, "--help"], capture_output=True, env=dict(os.environ, LC_ALL="zh_CN.UTF-8")).stdout.decode()
spelling_lines = help_text.split("表头列名（每行为一列的各种写法）：\n")[1].splitlines()
check("help lists the spellings", len(spelling_lines) == 16, help_text[-600:])
source = sys.argv[2]
with open(os.path.join(source, "packaging", "beam-opening-cli.1"), encoding="utf-8") as f:
    manual = f.read().replace("\\-", "-")
with open(os.path.join(source, "docs", "用户手册.md"), encoding="utf-8") as f:
    readme = f.read()
for line in spelling_lines:
    spellings = line.strip().split("、")
    check("manual lists %s" % spellings[0], "、".join(spellings) in manual, line)
    check("the manual for engineers lists %s" % spellings[0], "、".join(spellings) in readme, line)

# Exit statuses: all satisfied, some warned, some unreadable.
for name, table, status in (("all_satisfied", "txt_v\n200\n", 0), ("one_warned", "txt_v\n200\n300\n", 1),
                            ("one_unreadable_before_warned", "txt_v\n300\n1,2\n", 3)):
    done = run(["batch", "-"], table.encode())
    check("status " + name, done.returncode == status, "status %d" % done.returncode)

# The output file appears whole or not at all, and may replace the input.
path_out = os.path.join(tmp, "out.csv")
done = run(["batch", path_in, "-o", path_out])
with open(path_out, "rb") as f:
    check("output file", f.read() == wanted, "")
check("output file leaves no temporary", sorted(os.listdir(tmp)) == ["in.csv", "out.csv"], str(os.listdir(tmp)))
done = run(["batch", path_out, "-o", path_out])
with open(path_out, "rb") as f:
    check("input replaced by its own output", f.read() == wanted, "")
done = run(["batch", "-", "-o", os.path.join(tmp, "bad.csv")], b"\xef\xbb\xbf")
check("failed run leaves no file", done.returncode == 2 and sorted(os.listdir(tmp)) == ["in.csv", "out.csv"],
      str(os.listdir(tmp)))

# calc and batch give the same texts for the same inputs.
variants = [("txt_v", v) for v in ("20", "100", "150", "204.75", "204.76", "300")] + \
           [("txt_d0", d) for d in ("49", "99", "100", "155", "200", "201")] + \
           [("Cmb_Hnt", g) for g in ("C10", "C40", "C32")] + [("cmb_sg", "II级"), ("cmb_sx", "I级"),
                                                             ("cmb_kwz", "梁端部1/3区域"), ("txt_gja", "82.5")]
table = "name,value_column\n"
rows = []
for field, value in variants:
    done = run(["batch", "-"], ("%s\n%s\n" % (field, value)).encode())
    got = list(csv.reader(io.StringIO(done.stdout.decode("utf-8-sig"), newline="")))[1]
    single = run(["calc", "%s=%s" % (field, value)]).stdout.decode().splitlines()
    as_calc = ["txt_av=" + got[1], "txt_c=" + got[2], "txt_ad=" + got[3], "txt_asv=" + got[4],
               "txt_as23=" + got[5], "txt_s3=" + got[6], "Text1="] + (["warning=" + got[7]] if got[7] else [])
    check("calc and batch agree on %s=%s" % (field, value), single == as_calc, "%r / %r" % (single, as_calc))

# --jobs 1 and --jobs 8 write the same bytes.
lines = ["编号;txt_d0;txt_v;Cmb_Hnt"]
for i in range(60000):
    lines.append("KL%d;%d;%d;C%d" % (i, 40 + i % 200, 50 + i % 180, 10 + 5 * (i % 7)) if i % 1000 else "bad")
big = ("\n".join(lines) + "\n").encode()
one = run(["batch", "-", "--jobs", "1"], big)
eight = run(["batch", "-", "--jobs=8"], big)
check("jobs 8 same bytes as jobs 1", one.returncode == 3 and one.stdout == eight.stdout, "")
check("semicolons kept", one.stdout.splitlines()[0].endswith(b";txt_s3;warning"), one.stdout[:200].decode())

# XLSX: a zip whose sheet holds every row, the warnings coloured (the cells
# and the print set-up through a spreadsheet reader in xlsx_check.py).
path_xlsx = os.path.join(tmp, "out.xlsx")
done = run(["batch", path_in, "-o", path_xlsx])
check("xlsx status", done.returncode == 1, done.stderr.decode())
with zipfile.ZipFile(path_xlsx) as z:
    sheet = z.read("xl/worksheets/sheet1.xml").decode()
    styles = z.read("xl/styles.xml").decode()
for text in ("编号", "KL1", "KL2", "3D10@50(计算168)", "注意!!!：d0太大,请调整截面", 'state="frozen"'):
    check("xlsx holds " + text, text in sheet, "")
check("xlsx warning colour", "FF9C0006" in styles, styles[:300])
check("xlsx no temporary", not any(n.startswith("out.xlsx.") for n in os.listdir(tmp)), str(os.listdir(tmp)))

# A workbook written by another program reads as the same table typed as
# CSV: shared and inline strings, numbers as the shortest text of their
# double, booleans as text, empty cells empty, the header on the first row
# that has anything; the first sheet, or the one --sheet names.
import openpyxl

book = openpyxl.Workbook()
first = book.active
first.title = "开孔"
first.append([])
first.append([None, None])
first.append(["构件编号", "宽(b)（mm）", "h", "V/kN", "砼强度", "保护层厚度", "备注", "检查"])
first.append(["KL1", 250, 500, 200, "C20", 35, "起始值", True])
first.append(["KL2", 300.0, 600, 150.5, "C30", 60, None, False])
first.append(["KL3", 0.1, 1e20, 2.5e-7, "C25", 35, "", None])
first.append([])
first.append(["KL4", 250, 500, 204.76])
first["G5"] = "placeholder"
other = book.create_sheet("其他")
other.append(["txt_v"])
other.append([300])
path_book = os.path.join(tmp, "开孔表.xlsx")
book.save(path_book)
# One cell as an inline string in two runs, as other programs write them.
with zipfile.ZipFile(path_book) as z:
    parts = {name: z.read(name) for name in z.namelist()}
sheet_xml = parts["xl/worksheets/sheet1.xml"].decode()
inline = '<c r="G5" t="inlineStr"><is><r><t>a</t></r><r><rPr><b/></rPr><t>b</t></r></is></c>'
sheet_xml, replaced = re.subn(r'<c r="G5"[^>]*>.*?</c>', inline, sheet_xml)
check("inline string planted", replaced == 1, sheet_xml[:300])
parts["xl/worksheets/sheet1.xml"] = sheet_xml.encode()
with zipfile.ZipFile(path_book, "w", zipfile.ZIP_DEFLATED) as z:
    for name, data in parts.items():
        z.writestr(name, data)
same_csv = ("构件编号,宽(b)（mm）,h,V/kN,砼强度,保护层厚度,备注,检查\n"
            "KL1,250,500,200,C20,35,起始值,TRUE\nKL2,300,600,150.5,C30,60,ab,FALSE\n"
            "KL3,0.1,1e+20,2.5e-07,C25,35,,\nKL4,250,500,204.76,,,,\n").encode()
from_csv = run(["batch", "-"], same_csv)
from_book = run(["batch", path_book, "-o", "-"])
csv_rows = list(csv.reader(io.StringIO(from_csv.stdout.decode("utf-8-sig"), newline="")))
book_rows = list(csv.reader(io.StringIO(from_book.stdout.decode("utf-8-sig"), newline="")))
check("workbook rows as the same table in CSV", book_rows == csv_rows and len(book_rows) == 5,
      "%r\n%r %s" % (book_rows, csv_rows, from_book.stderr.decode()))
check("workbook status as CSV", from_book.returncode == from_csv.returncode == 1, "%d" % from_book.returncode)
done = run(["batch", path_book, "--sheet", "其他", "-o", "-"])
check("--sheet reads that sheet", done.stdout.decode("utf-8-sig").splitlines()[1].startswith("300,,,,,,,"),
      done.stdout.decode())
done = run(["batch", path_book, "--sheet", "无此表", "-o", "-"], lang="zh_CN.UTF-8")
check("--sheet of no sheet", done.returncode == 2 and "“开孔”、“其他”" in done.stderr.decode(), done.stderr.decode())
# Without -o, a workbook in gives a workbook beside it, with every column.
done = run(["batch", path_book], lang="zh_CN.UTF-8")
path_result = os.path.join(tmp, "开孔表-结果.xlsx")
check("workbook out by default", done.returncode == 1 and os.path.exists(path_result) and
      ("结果已写到“%s”" % path_result) in done.stderr.decode(), done.stderr.decode())
if os.path.exists(path_result):
    out_rows = [["" if v is None else str(v) for v in row]
                for row in openpyxl.load_workbook(path_result).active.iter_rows(values_only=True)]
    out_rows = [row + [""] * (len(out_rows[0]) - len(row)) for row in out_rows]
    # A sheet for people says 满足 where the CSV leaves the verdict empty.
    out_rows = [row[:-1] + ["" if row[-1] == "满足" else row[-1]] for row in out_rows]
    check("workbook out holds every column and result", out_rows == csv_rows, "%r\n%r" % (out_rows, csv_rows))
    os.remove(path_result)
for name, content in (("not_a_zip", b"PK\x03\x04 this is no archive"), ("csv_named_xlsx", b"txt_v\n200\n")):
    bad = os.path.join(tmp, name + ".xlsx")
    with open(bad, "wb") as f:
        f.write(content)
    done = run(["batch", bad, "-o", "-"])
    check("unreadable workbook " + name, done.returncode == 2 and "no readable Excel workbook" in done.stderr.decode()
          and done.stdout == b"", done.stderr.decode())
    os.remove(bad)
os.remove(path_book)

# An input the table has no column for is marked on the sheet as computed
# with its start-up value; one the table gives is not.
for columns, row, marked in ((["txt_b"], ["250"], True), (["txt_b", "txt_h"], ["250", "500"], False)):
    folder = os.path.join(tmp, "startup-%s" % "-".join(columns))
    table = ",".join(["编号"] + columns) + "\n" + ",".join(["x"] + row) + "\n"
    run(["batch", "-", "--report", folder, "-o", folder + ".csv"], table.encode())
    text = " ".join(subprocess.run(["pdftotext", "-layout", os.path.join(folder, "0002-x.pdf"), "-"],
                                   capture_output=True).stdout.decode().split())
    summary = " ".join(subprocess.run(["pdftotext", "-layout", os.path.join(folder, "0000-汇总.pdf"), "-"],
                                      capture_output=True).stdout.decode().split())
    check("start-up mark %s" % columns, ("高(h) h 500（表中无此列，按初始值）" in text) == marked
          and ("宽(b) b 250（表中无此列" not in text) and ("高(h) = 500mm" in summary) == marked, text[:1500])

# --report: a sheet per computed row and the summary, only inside the folder,
# whatever the labels say; a link standing under a sheet's name is replaced,
# not followed.
report = os.path.join(tmp, "report")
outside = os.path.join(tmp, "outside")
os.makedirs(report)
os.makedirs(outside)
os.symlink(os.path.join(outside, "victim.pdf"), os.path.join(report, "0003-KL1.pdf"))
labels = ["KL1", "KL1", "../../x", "a/b", "/abs", "CON", "", "..", "<x>:|?*"]
table = "编号,txt_v\n" + "".join('"%s",%d\n' % (label, 100 + 10 * i) for i, label in enumerate(labels)) + "broken\n"
before = set(os.listdir(tmp))
done = run(["batch", "-", "--report", report, "-o", os.path.join(tmp, "report.csv")], table.encode())
check("report status", done.returncode == 3, "status %d %s" % (done.returncode, done.stderr.decode()))
check("report quiet but for the note", done.stderr.startswith(b"beam-opening-cli: not in the table,")
      and done.stderr.count(b"\n") == 1, done.stderr.decode())
sheets = sorted(os.listdir(report))
wanted_sheets = ["0000-汇总.pdf", "0002-KL1.pdf", "0003-KL1.pdf", "0004-___.._x.pdf", "0005-a_b.pdf", "0006-_abs.pdf",
                 "0007-CON.pdf", "0008.pdf", "0009-__.pdf", "0010-_x_____.pdf"]
check("report file names", sheets == wanted_sheets, str(sheets))
check("report nothing outside", os.listdir(outside) == [] and set(os.listdir(tmp)) == before | {"report.csv"},
      str(os.listdir(outside)) + str(os.listdir(tmp)))
for name in sheets:
    path = os.path.join(report, name)
    with open(path, "rb") as f:
        check("report %s is a PDF file" % name, not os.path.islink(path) and f.read(5) == b"%PDF-", "")
summary_text = subprocess.run(["pdftotext", "-layout", os.path.join(report, "0000-汇总.pdf"), "-"],
                              capture_output=True).stdout.decode()
for text in ("梁腹圆孔配筋计算汇总表", "../../x", "第11行", "满足"):
    check("summary shows " + text, text in summary_text, summary_text[:400])
sheet_text = subprocess.run(["pdftotext", os.path.join(report, "0004-___.._x.pdf"), "-"],
                            capture_output=True).stdout.decode()
check("a sheet names its member", "../../x" in sheet_text, sheet_text[:300])

# --project and --author reach every sheet and the summary; a row's own
# 工程名称 wins for its sheet. The start-up inputs have not been picked.
signed = os.path.join(tmp, "signed")
table = "编号,工程名称,txt_v\nKL1,,200\nKL2,实验楼,100\n"
done = run(["batch", "-", "--report", signed, "--project", "教学楼", "--author", "李工", "-o",
            os.path.join(tmp, "signed.csv")], table.encode())
check("signed report status", done.returncode == 0, "status %d %s" % (done.returncode, done.stderr.decode()))


def pdf_text(name):
    return subprocess.run(["pdftotext", os.path.join(signed, name), "-"], capture_output=True).stdout.decode()


first, second, summary_text = pdf_text("0002-KL1.pdf"), pdf_text("0003-KL2.pdf"), pdf_text("0000-汇总.pdf")
for name, text, project in (("first", first, "教学楼"), ("second", second, "实验楼"), ("summary", summary_text, "教学楼")):
    check("%s sheet names its project" % name, project in text, text[:400])
    for role in ("设计", "校对", "审核"):
        check("%s sheet has a %s line" % (name, role), role + "：" in text, text[-400:])
    check("%s sheet names its author" % name, "李工" in text, text[-400:])
check("a row's project wins", "教学楼" not in second, second[:400])
check("an untouched list says so", "C20（未选择，按初始值）" in first, first[:1200])
check("the summary shows the inputs", "250×500" in summary_text and "梁跨中1/3区域" in summary_text,
      summary_text[:800])

# The shared table of parameter wordings: a row typed into the table or an
# item picked (whose text a table holds) reads as in the window and the page;
# a list without a column is untouched.
WORDING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sheet", "tests",
                       "parameter_wording.tsv")
ITEMS = {"Cmb_Hnt": ["C10", "C15", "C20", "C25", "C30", "C35", "C40"], "cmb_sx": ["I级", "II级"],
         "cmb_sg": ["I级", "II级"], "cmb_kwz": ["梁跨中1/3区域", "梁端部1/3区域"]}
with open(WORDING, encoding="utf-8") as f:
    wordings = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
for number, (name, typed, picked, rows) in enumerate(wordings):
    given = [pair.split("=", 1) for pair in typed.split("|") if pair]
    given += [(control, ITEMS[control][int(index)]) for control, index in
              (pair.split("=", 1) for pair in picked.split("|") if pair)]
    # A table must name one input at least; the beam's width as the window
    # starts with it leaves every list untouched.
    if not given:
        given = [("txt_b", "250")]
    folder = os.path.join(tmp, "wording%d" % number)
    table = ",".join(["编号"] + [c for c, _ in given]) + "\n" + ",".join(['"x"'] + ['"%s"' % t for _, t in given]) + "\n"
    run(["batch", "-", "--report", folder, "-o", folder + ".csv"], table.encode())
    text = subprocess.run(["pdftotext", "-layout", os.path.join(folder, "0002-x.pdf"), "-"],
                          capture_output=True).stdout.decode()
    # The inputs this table has no column for carry the start-up mark, which
    # the window's sheet has not; it is checked on its own below.
    text = " " + " ".join(text.replace("（表中无此列，按初始值）", "").split()) + " "
    for row in rows.split("|"):
        check("wording %s: %s" % (name, row), " " + row + " " in text, "")

# --report with one worker and with eight: the same files, byte for byte,
# dated by SOURCE_DATE_EPOCH; the table holds every kind of opening.
table = "编号,txt_d0,txt_v,Cmb_Hnt\n" + "".join(
    "KL%d,%d,%d,C%d\n" % (i, (49, 99, 150, 180, 230)[i % 5], 60 + 37 * i % 190, 20 + 5 * (i % 3)) for i in range(24))
for kind, start in (("pdf", b"%PDF-"), ("docx", b"PK\x03\x04"), ("odt", b"PK\x03\x04")):
    written = []
    for jobs in ("1", "8"):
        folder = os.path.join(tmp, "sheets-%s-%s" % (kind, jobs))
        env_date = dict(os.environ, SOURCE_DATE_EPOCH="1700000000", LC_ALL="C.UTF-8", TZ="UTC")
        done = subprocess.run([PROGRAM, "batch", "-", "-o", os.path.join(tmp, "sheets.csv"), "--report", folder,
                               "--jobs", jobs] + ([] if kind == "pdf" else ["--report-format", kind]),
                              input=table.encode(), capture_output=True, env=env_date)
        check("report %s jobs %s status" % (kind, jobs), done.returncode == 1,
              "%d %s" % (done.returncode, done.stderr.decode()))
        files = {}
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                files[name] = f.read()
        written.append(files)
    check("report %s jobs 1 and 8 write the same files" % kind, written[0] == written[1] and len(written[0]) == 25,
          "%s / %s" % ([n for n in written[0] if written[0][n] != written[1].get(n)], sorted(written[1])))
    check("report %s files" % kind, all(n.endswith("." + kind) and written[0][n].startswith(start)
                                        for n in written[0]), str(sorted(written[0])))
    if kind == "pdf":
        check("report dated by SOURCE_DATE_EPOCH",
              all(b"/CreationDate (D:20231114221320Z)" in pdf for pdf in written[0].values()), "")

# A beam's openings together: the summary has a line per member, the sheet
# of an opening too near another says so, and so does one whose zone came
# from its position.
beams = os.path.join(tmp, "beams")
table = "构件编号,孔中心位置,跨度,h,hc,d0,V\nKL1,3000,9000,800,300,150,100\nKL1,3420,9000,800,300,250,100\n" \
        "KL2,1000,9000,800,300,150,100\n"
done = run(["batch", "-", "--report", beams, "-o", os.path.join(tmp, "beams.csv")], table.encode(), lang="zh_CN.UTF-8")
check("beams status", done.returncode == 1, done.stderr.decode())
check("beams: the zone is no start-up value", "孔洞位置" not in done.stderr.decode(), done.stderr.decode())
summary_text = subprocess.run(["pdftotext", "-layout", os.path.join(beams, "0000-汇总.pdf"), "-"],
                              capture_output=True).stdout.decode()
member_lines = [line.split() for line in summary_text.splitlines() if line.split()[:1] in (["KL1"], ["KL2"])]
check("summary line per member", member_lines == [["KL1", "2", "2", "2"], ["KL2", "1", "1", "0"]],
      summary_text[-600:])
sheet_text = subprocess.run(["pdftotext", os.path.join(beams, "0002-KL1.pdf"), "-"], capture_output=True).stdout.decode()
check("sheet tells the neighbour", "与第3行孔洞中心距 420mm < S3 = 500mm" in sheet_text, sheet_text[-400:])
sheet_text = subprocess.run(["pdftotext", os.path.join(beams, "0004-KL2.pdf"), "-"], capture_output=True).stdout.decode()
check("sheet tells the zone's source", "孔洞位置由孔中心位置" in sheet_text.replace("\n", ""), sheet_text[-400:])
done = run(["batch", "-", "--set", "孔洞位置=梁端部1/3区域"], table.encode())
check("--set zone refused when the position gives it", done.returncode == 2 and
      "the zone follows from the table's position and span" in done.stderr.decode(), done.stderr.decode())

# Cells a spreadsheet would run as formulas go out as text; --raw-cells
# keeps them as they are. Numbers, signed ones too, stay numbers.
table = '编号,txt_v,备注\n"=HYPERLINK(""http://x"",""y"")",200,@cmd\n-KL2,-200,+1\n'
done = run(["batch", "-"], table.encode())
out = done.stdout.decode("utf-8-sig")
rows = list(csv.reader(io.StringIO(out, newline="")))
check("formula label guarded", rows[1][0] == "'=HYPERLINK(\"http://x\",\"y\")" and rows[1][2] == "'@cmd", out)
check("signed numbers kept", rows[2][0] == "'-KL2" and rows[2][1] == "-200" and rows[2][2] == "+1", out)
raw = list(csv.reader(io.StringIO(run(["batch", "-", "--raw-cells"], table.encode()).stdout.decode("utf-8-sig"),
                                  newline="")))
check("raw cells verbatim", raw[1][0] == "=HYPERLINK(\"http://x\",\"y\")" and raw[2][0] == "-KL2", str(raw))
check("help names the guard", "--raw-cells" in run(["--help"]).stdout.decode(), "")

# Line ends of a lone CR, as old spreadsheets wrote them, are line ends.
done = run(["batch", "-"], b"txt_v\r200\r300\r")
check("cr-only rows read", done.returncode == 1 and done.stdout.decode("utf-8-sig").count("\r\n") == 3,
      "%d %r" % (done.returncode, done.stdout))
# A table whose rows cannot be found never passes for a clean run.
for lang, wanted in (("C.UTF-8", "no rows"), ("zh_CN.UTF-8", "没有找到任何开孔行")):
    done = run(["batch", "-"], b"txt_v,txt_b\n", lang=lang)
    check("header only %s" % lang, done.returncode == 3 and wanted in done.stderr.decode(),
          "%d %s" % (done.returncode, done.stderr.decode()))

# A quote opened on the second line and never closed: one bad row, every
# other row computed, and the memory of a table without it.
path_open = os.path.join(tmp, "open-quote.csv")
with open(path_open, "w") as f:
    f.write('编号,txt_v\nKL1,"200\n')
    for start in range(0, 2000000, 10000):
        f.write("".join("KL%d,%d\n" % (i, 100 + i % 100) for i in range(start, start + 10000)))
child = subprocess.Popen([PROGRAM, "batch", path_open, "-o", os.path.join(tmp, "open-quote-out.csv"), "--jobs", "4"],
                         env=dict(os.environ, LANG="C.UTF-8", LC_ALL="", LC_MESSAGES=""), stderr=subprocess.DEVNULL)
_, wait_status, usage = os.wait4(child.pid, 0)
peak_kib = usage.ru_maxrss
check("unclosed quote reported once", os.waitstatus_to_exitcode(wait_status) == 3, str(wait_status))
with open(os.path.join(tmp, "open-quote-out.csv"), "rb") as f:
    f.readline()
    bad_row = f.readline().decode()
    rows_after = sum(1 for _ in f)
check("unclosed quote row named", "第2行：引号没有闭合" in bad_row and rows_after == 2000000, bad_row)
check("unclosed quote memory flat", peak_kib < 150 * 1024, "peak %d KiB" % peak_kib)
os.remove(path_open)
os.remove(os.path.join(tmp, "open-quote-out.csv"))

# Special files are written into, not replaced; a link is followed and its
# file replaced; a replaced file keeps its mode.
table_in = b"txt_v\n200\n"
special = os.path.join(tmp, "special")
os.makedirs(special)
fifo = os.path.join(special, "fifo")
os.mkfifo(fifo)
# The reader opened first and without waiting, so that a program that
# replaced the FIFO instead of writing into it cannot leave the test hanging.
reading = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
child = subprocess.Popen([PROGRAM, "batch", "-", "-o", fifo], stdin=subprocess.PIPE, stderr=subprocess.PIPE,
                         env=dict(os.environ, LANG="C.UTF-8", LC_ALL="", LC_MESSAGES=""))
child.stdin.write(table_in)
child.stdin.close()
received = b""
while True:
    if select.select([reading], [], [], 0.1)[0]:
        try:
            received += os.read(reading, 65536)
        except BlockingIOError:
            pass
    if child.poll() is not None and not select.select([reading], [], [], 0)[0]:
        break
    if child.poll() is not None:
        chunk = os.read(reading, 65536)
        received += chunk
        if not chunk:
            break
os.close(reading)
done = subprocess.CompletedProcess(child.args, child.returncode, b"", child.stderr.read())
got = [received]
check("fifo written into", done.returncode == 0 and got and got[0].startswith(BOM + b"txt_v,"), done.stderr.decode())
check("fifo stays a fifo", stat.S_ISFIFO(os.lstat(fifo).st_mode) and os.listdir(special) == ["fifo"],
      str(os.listdir(special)))
# A zip completes each entry's header after its data, which a pipe cannot
# take: an XLSX into a FIFO is refused at once, never left waiting.
fifo_xlsx = os.path.join(special, "fifo.xlsx")
os.mkfifo(fifo_xlsx)
reading = os.open(fifo_xlsx, os.O_RDONLY | os.O_NONBLOCK)
env = dict(os.environ, LANG="C.UTF-8", LC_ALL="", LC_MESSAGES="")
try:
    done = subprocess.run([PROGRAM, "batch", "-", "-o", fifo_xlsx], input=table_in, capture_output=True, env=env,
                          timeout=60)
    message = done.stderr.decode()
    check("xlsx into a fifo refused", done.returncode == 2 and "cannot go into a pipe" in message and
          message.count("\n") == 1 and fifo_xlsx in message, message)
except subprocess.TimeoutExpired:
    check("xlsx into a fifo refused at once", False, "still waiting after a minute")
os.close(reading)
check("xlsx fifo stays a fifo", stat.S_ISFIFO(os.lstat(fifo_xlsx).st_mode), "")
os.remove(fifo_xlsx)
real = os.path.join(special, "real.csv")
link = os.path.join(special, "link.csv")
with open(real, "wb") as f:
    f.write(b"old")
os.chmod(real, 0o640)
os.symlink("real.csv", link)
done = run(["batch", "-", "-o", link], table_in)
with open(real, "rb") as f:
    check("link followed", done.returncode == 0 and f.read().startswith(BOM + b"txt_v,"), done.stderr.decode())
check("link stays a link", os.path.islink(link) and os.readlink(link) == "real.csv", "")
check("mode kept", stat.S_IMODE(os.stat(real).st_mode) == 0o640, oct(os.stat(real).st_mode))
check("nothing else beside", sorted(os.listdir(special)) == ["fifo", "link.csv", "real.csv"], str(os.listdir(special)))
if os.geteuid() == 0:
    device = os.path.join(special, "null")
    os.mknod(device, 0o666 | stat.S_IFCHR, os.makedev(1, 3))
    for target in (device, os.path.join(special, "null.xlsx")):
        if target.endswith("xlsx"):
            os.mknod(target, 0o666 | stat.S_IFCHR, os.makedev(1, 3))
        done = run(["batch", "-", "-o", target], table_in)
        check("device %s written into" % target, done.returncode == 0, done.stderr.decode())
        check("device %s stays a device" % target, stat.S_ISCHR(os.lstat(target).st_mode), oct(os.lstat(target).st_mode))
    # A device that takes no byte (as /dev/full): the failed write told, once.
    full = os.path.join(special, "full.xlsx")
    os.mknod(full, 0o666 | stat.S_IFCHR, os.makedev(1, 7))
    done = run(["batch", "-", "-o", full], table_in)
    told = [line for line in done.stderr.decode().splitlines() if "cannot write" in line]
    check("device full.xlsx refused", done.returncode == 2 and len(told) == 1 and full in told[0] and
          "the write failed" in told[0], done.stderr.decode())
    check("device full.xlsx stays a device", stat.S_ISCHR(os.lstat(full).st_mode), "")
    if stat.S_ISCHR(os.lstat(device).st_mode):
        done = run(["batch", "-", "-o", "/dev/null"], table_in)
        check("/dev/null stays", done.returncode == 0 and stat.S_ISCHR(os.lstat("/dev/null").st_mode), "")


NOTES = ("以下列不认识，原样保留：", "以下输入表中没有，按初始值计算：", "columns not recognised, kept as they are: ",
         "not in the table, computed with start-up values: ")


def without_notes(message):
    """The messages of a run without its notes on the columns it did not
    read and the inputs that took start-up values, which every run gives."""
    return "".join(line for line in message.splitlines(True)
                   if not any(line.startswith("beam-opening-cli: " + note) for note in NOTES))


def limited(size):
    """A process that may write no more than size bytes into one file, as a
    full disk shows itself to a program, for any user."""
    def limit():
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, resource.RLIM_INFINITY))
    return limit


def run_limited(args, stdin, size, lang="C.UTF-8"):
    env = dict(os.environ, LANG=lang, LC_ALL="", LC_MESSAGES="")
    return subprocess.run([PROGRAM] + args, input=stdin, capture_output=True, env=env, preexec_fn=limited(size))


def is_pdf(path):
    return subprocess.run(["pdfinfo", path], capture_output=True).returncode == 0


# A full disk under --report: the first sheet that cannot be written ends the
# run with one message naming it, in the user's language; the sheets before
# it are whole, the private folder is gone, the earlier output is intact.
many = ("编号,txt_v\n" + "".join("KL%d,%d\n" % (i, 100 + i) for i in range(200))).encode()


def check_full_report(name, report_dir, out, done, lang):
    message = without_notes(done.stderr.decode())
    sheets = sorted(os.listdir(report_dir))
    check(name + " status", done.returncode == 2, "%d %s" % (done.returncode, message))
    check(name + " one message", message.count("\n") == 1 and "beam-opening-cli" in message, message)
    wanted = "cannot write the calculation sheet" if lang == "C.UTF-8" else "无法写入计算书"
    check(name + " in the user's language", wanted in message, message)
    check(name + " names the sheet", os.path.join(report_dir, "00") in message and ".beam-opening" not in message, message)
    check(name + " no private folder", not any(n.startswith(".") for n in sheets), str(sheets))
    check(name + " stopped early", 0 < len(sheets) < 50, str(len(sheets)))
    # The summary stands for every row's sheet: it is not put in without them.
    check(name + " no summary", "0000-汇总.pdf" not in sheets, str(sheets))
    check(name + " sheets whole", all(is_pdf(os.path.join(report_dir, n)) for n in sheets), str(sheets))
    with open(out, "rb") as f:
        check(name + " earlier output intact", f.read() == b"earlier", "")


for lang in ("C.UTF-8", "zh_CN.UTF-8"):
    report_dir = os.path.join(tmp, "full-report-" + lang)
    out = os.path.join(tmp, "full-report-%s.csv" % lang)
    with open(out, "wb") as f:
        f.write(b"earlier")
    # A sheet of a warning is smaller than one of a design: a limit between
    # the two lets the warnings' sheets through and stops at the first design.
    sizes_dir = os.path.join(tmp, "sizes-" + lang)
    run(["batch", "-", "--report", sizes_dir], "编号,txt_v\nW,300\nD,150\n".encode())
    warned_size = os.path.getsize(os.path.join(sizes_dir, "0002-W.pdf"))
    design_size = os.path.getsize(os.path.join(sizes_dir, "0003-D.pdf"))
    check("a design's sheet is the larger", warned_size < design_size, "%d %d" % (warned_size, design_size))
    warned_first = ("编号,txt_v\n" + "".join("W%d,300\n" % i for i in range(5)) +
                    "".join("KL%d,150\n" % i for i in range(200))).encode()
    done = run_limited(["batch", "-", "-o", out, "--report", report_dir], warned_first,
                       (warned_size + design_size) // 2, lang)
    check_full_report("limited report " + lang, report_dir, out, done, lang)
# The summary is made while the rows' sheets are, but put in only with all of
# them: here it is written whole before the design's sheet fails, and dropped.
failed_dir = os.path.join(tmp, "failed-report")
done = run_limited(["batch", "-", "--report", failed_dir, "--jobs", "1"], "编号,txt_v\nW,300\nD,150\n".encode(),
                   (warned_size + design_size) // 2)
check("failed report status", done.returncode == 2, without_notes(done.stderr.decode()))
check("failed report has no summary", sorted(os.listdir(failed_dir)) == ["0002-W.pdf"], str(os.listdir(failed_dir)))
if os.geteuid() == 0:
    # The same on a real small disk: a tmpfs of 1 MiB with 200 KiB free.
    disk = tempfile.mkdtemp()
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", disk]).returncode == 0:
        try:
            with open(os.path.join(disk, "fill"), "wb") as f:
                f.write(b"\0" * (824 << 10))
            out = os.path.join(tmp, "full-disk.csv")
            with open(out, "wb") as f:
                f.write(b"earlier")
            report_dir = os.path.join(disk, "report")
            done = run(["batch", "-", "-o", out, "--report", report_dir], many)
            check_full_report("tmpfs report", report_dir, out, done, "C.UTF-8")
            with open(path_in, "rb") as f:
                table_rows = f.read()
            for target in ("out.csv", "out.xlsx"):
                done = run(["batch", "-", "-o", os.path.join(disk, target)],
                           ("txt_v,note\n" + "200,%s\n" % ("x" * 100) * 20000).encode())
                message = without_notes(done.stderr.decode())
                check("tmpfs %s refused" % target, done.returncode == 2 and message.count("\n") == 1 and
                      "[ERROR]" not in message and os.path.join(disk, target) in message, message)
                check("tmpfs %s leaves nothing" % target, sorted(os.listdir(disk)) == ["fill", "report"],
                      str(os.listdir(disk)))
        finally:
            subprocess.run(["umount", disk])
            os.rmdir(disk)

# A full disk under -o: one message naming the file, nothing left beside it,
# never a cut XLSX passed off as written (its rows wait, compressed, in a
# scratch file beside the output until the zip is written).
long_table = ("txt_v,note\n" + "200,%s\n" % ("x" * 100) * 20000).encode()
for target in ("limited.csv", "limited.xlsx"):
    path = os.path.join(special, target)
    done = run_limited(["batch", "-", "-o", path], long_table, 200000)
    message = without_notes(done.stderr.decode())
    check("limited %s refused" % target, done.returncode == 2 and message.count("\n") == 1 and path in message and
          "[ERROR]" not in message, message)
    check("limited %s leaves nothing" % target, not any(n.startswith(target) for n in os.listdir(special)),
          str(os.listdir(special)))

# A table wider than a sheet: the columns' limit, named, once, and no other
# note.
wide = ("txt_v," + ",".join("c%d" % i for i in range(16400)) + "\n" + ",".join("1" for i in range(16401)) + "\n").encode()
path = os.path.join(special, "wide.xlsx")
for lang, wanted in (("C.UTF-8", "at most 16384 columns"), ("zh_CN.UTF-8", "最多16384列")):
    done = run(["batch", "-", "-o", path], wide, lang=lang)
    message = without_notes(done.stderr.decode())
    check("wide table %s" % lang, done.returncode == 2 and wanted in message and message.count("\n") == 1 and
          path in message and "[ERROR]" not in message, message)
check("wide table leaves nothing", not any(n.startswith("wide") for n in os.listdir(special)), str(os.listdir(special)))

# Ctrl+C or SIGTERM in the middle of a run removes the temporary output and
# the private folder of the sheets; the program ends as the signal ends it.
for stop in (signal.SIGINT, signal.SIGTERM):
    folder = os.path.join(tmp, "stopped-%d" % stop)
    os.makedirs(folder)
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="", LC_MESSAGES="")
    child = subprocess.Popen([PROGRAM, "batch", "-", "-o", os.path.join(folder, "out.csv"), "--report", folder],
                             stdin=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    child.stdin.write(many * 20)
    child.stdin.close()
    # Until a sheet is in place and the temporaries exist.
    while not (any(n.endswith(".pdf") for n in os.listdir(folder)) and
               any(n.startswith(".beam-opening-cli-") for n in os.listdir(folder)) and
               any(n.startswith("out.csv.tmp-") for n in os.listdir(folder))):
        check("stopped %d started" % stop, child.poll() is None, "")
        if child.poll() is not None:
            break
        time.sleep(0.05)
    child.send_signal(stop)
    child.wait()
    left = sorted(os.listdir(folder))
    check("stopped %d by the signal" % stop, child.returncode == -stop, str(child.returncode))
    check("stopped %d leaves no temporary" % stop,
          not any(n.startswith(".") or n.startswith("out.csv") for n in left) and
          all(n.endswith(".pdf") and is_pdf(os.path.join(folder, n)) for n in left), str(left))

if failures:
    print("\n".join(failures))
    sys.exit("%d checks failed" % len(failures))
print("all checks passed")
