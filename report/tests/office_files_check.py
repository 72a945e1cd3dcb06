#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The sheet's Word and OpenDocument files read by the clients engineers use.

python-docx opens each DOCX and finds every paragraph and every table cell
of the sheet, in order, and its properties; LibreOffice turns the DOCX and
the ODT into PDFs whose pages carry the running head (from page 2) and
"第 n 页 共 m 页". The same sheet written twice gives the same bytes.

    office_files_check.py WRITE_OFFICE_SHEET
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

import docx
from docx.oxml.ns import qn

tool = sys.argv[1]
failures = []


def check(name, ok, detail=""):
    if not ok:
        failures.append("%s: %s" % (name, detail))


RUNS = {
    "design": [],
    "detailing_with_a_typed_grade_of_two_spaces": ["txt_v=100", "cmb_sg=I  级"],
    "small_opening": ["txt_d0=49"],
    "medium_opening": ["txt_d0=99"],
    "section_fails": ["txt_v=204.76"],
    "impossible": ["txt_b="],
}

work = tempfile.mkdtemp(prefix="office-files-")


def write(kind, name, changes):
    path = os.path.join(work, "%s.%s" % (name, kind))
    done = subprocess.run([tool, kind, path] + changes, capture_output=True, check=True)
    return path, json.loads(done.stdout)


def squeezed(text):
    return re.sub(r"\s+", "", text)


def docx_tables(document):
    return [[[cell.text for cell in row.cells] for row in table.rows] for table in document.tables]


converted = []
for name, changes in RUNS.items():
    path, texts = write("docx", name, changes)
    document = docx.Document(path)
    paragraphs = [p.text for p in document.paragraphs if p.text]
    check(name + " paragraphs", paragraphs == [t for t in texts["paragraphs"] if t],
          "\n%s\n%s" % (paragraphs, texts["paragraphs"]))
    check(name + " tables", docx_tables(document) == texts["tables"],
          "\n%s\n%s" % (docx_tables(document), texts["tables"]))
    every_text = "\n".join(paragraphs + [c for t in texts["tables"] for r in t for c in r])
    for result in texts["results"]:
        check(name + " result " + result, result in every_text, "")

    props = document.core_properties
    check(name + " core properties", (props.title, props.subject, props.author) ==
          ("梁腹圆孔配筋计算书", "某办公楼 A&B", "李工"), str((props.title, props.subject, props.author)))
    section = document.sections[0]
    check(name + " A4", (round(section.page_width.mm), round(section.page_height.mm)) == (210, 297),
          str((section.page_width.mm, section.page_height.mm)))
    check(name + " first page without the running head", section.different_first_page_header_footer)
    check(name + " running head", section.header.paragraphs[0].text == texts["runningHeader"],
          section.header.paragraphs[0].text)
    footer = section.footer._element.xml
    check(name + " page fields", "PAGE" in footer and "NUMPAGES" in footer, footer)
    # Each framed table's head repeats; its columns are fitted, not equal.
    for number, table in enumerate(document.tables[1:], 1):
        first = table.rows[0]._tr
        check("%s table %d head repeats" % (name, number), first.find(qn("w:trPr")) is not None and
              first.find(qn("w:trPr")).find(qn("w:tblHeader")) is not None)
        widths = [int(c.get(qn("w:w"))) for c in table._tbl.tblGrid.findall(qn("w:gridCol"))]
        check("%s table %d fitted" % (name, number), len(widths) < 2 or len(set(widths)) > 1, str(widths))
    styles = {s.name for s in document.styles}
    for style in ("Title", "Heading 1", "Heading 2", "表格文字", "计算式"):
        check(name + " style " + style, style in styles, str(styles))
    check(name + " Chinese face", 'w:eastAsia="WenQuanYi Micro Hei"' in document.styles.element.xml)

    odt, odt_texts = write("odt", name, changes)
    with zipfile.ZipFile(odt) as package:
        page = package.read("styles.xml").decode()
        check(name + " ODT A4", 'fo:page-width="210mm"' in page and 'fo:page-height="297mm"' in page)
        check(name + " ODT page number and count", "<text:page-number" in page and "<text:page-count" in page)
        content = package.read("content.xml").decode()
        widths = re.findall(r'style:column-width="([0-9.]+)pt"', content)
        check(name + " ODT columns fitted", len(set(widths)) > 2, str(widths))
    for path_written in (path, odt):
        with zipfile.ZipFile(path_written) as package:
            dates = {info.date_time for info in package.infolist()}
            check(name + " fixed dates " + path_written, dates == {(1980, 1, 1, 0, 0, 0)}, str(dates))
        again = path_written + ".again"
        kind = path_written.rsplit(".", 1)[1]
        subprocess.run([tool, kind, again] + changes, capture_output=True, check=True)
        with open(path_written, "rb") as one, open(again, "rb") as two:
            check(name + " same bytes " + kind, one.read() == two.read())
        os.remove(again)
    if name in ("design", "small_opening"):
        converted += [(path, texts), (odt, odt_texts)]

# LibreOffice, in a profile of its own, so that no other instance or
# earlier run is involved.
profile = "file://" + os.path.join(work, "profile")
pdfs = os.path.join(work, "pdf")
for path, _ in converted:
    out = os.path.join(pdfs, path.rsplit(".", 1)[1])
    subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to", "pdf",
                    "--outdir", out, path], capture_output=True, check=True, timeout=240)
for path, texts in converted:
    kind = path.rsplit(".", 1)[1]
    pdf = os.path.join(pdfs, kind, os.path.basename(path).rsplit(".", 1)[0] + ".pdf")
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    check(pdf + " pages", pages >= 2, info)
    for number in range(1, pages + 1):
        text = subprocess.run(["pdftotext", "-f", str(number), "-l", str(number), pdf, "-"],
                              capture_output=True, text=True, check=True).stdout
        label = "%s page %d" % (pdf, number)
        check(label + " footer", "第%d页共%d页" % (number, pages) in squeezed(text), text[-200:])
        has_header = squeezed(texts["runningHeader"]) in squeezed(text)
        check(label + " running head", has_header == (number > 1), text[:200])
    if kind == "odt":
        whole = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, check=True).stdout
        for result in texts["results"]:
            check(pdf + " result as written " + result, result in whole, "")

shutil.rmtree(work, ignore_errors=True)
for failure in failures:
    print("FAIL", failure)
print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
