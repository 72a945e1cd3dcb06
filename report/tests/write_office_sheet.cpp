// SPDX-License-Identifier: MIT

// Writes the calculation sheet of one run as DOCX or ODT and prints, as
// JSON, every text the sheet holds in the order a reader meets it: the
// paragraphs, and the cells of each table row by row. The office-file check
// (office_files_check.py) reads the file with real clients and compares.
//
//   write_office_sheet docx|odt FILE [control=text ...]

#include "calc/calculation.h"
#include "calc/fields.h"
#include "calc/steps.h"
#include "sheet/sheet.h"
#include "report/office_text.h"
#include "report/sheet_files.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <string>
#include <variant>

namespace {

QJsonArray rowOf(const std::vector<std::string> &cells)
{
    QJsonArray row;
    for (const std::string &cell : cells)
        row.append(QString::fromStdString(cell));
    return row;
}

// The head, when asked for, becomes the first row with no mark of its own.
QJsonArray rowsOf(const sheet::Table &table, bool withHead)
{
    QJsonArray rows;
    if (withHead)
        rows.append(rowOf(table.head));
    for (const auto &cells : table.rows)
        rows.append(rowOf(cells));
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the application is constructed, since Qt picks its platform plugin there;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Exit status 2 means bad arguments, 1 a sheet that could not be written.
    if (argc < 3)
        return 2;
    const std::string format = argv[1];
    calc::Input input = calc::Input::startUp();
    // txt_d0=99 types 99 into txt_d0. The split is at the first equals sign, so the text after it
    // may hold more of them.
    for (int i = 3; i < argc; ++i) {
        const std::string change = argv[i];
        const calc::InputField *field = calc::inputFieldNamed(change.substr(0, change.find('=')));
        // An argument without an equals sign goes whole to the lookup above and can still name a
        // field. Without the second test, npos + 1 would wrap to 0 below and type the field's own
        // name into it.
        if (!field || change.find('=') == std::string::npos)
            return 2;
        calc::typeInto(input, *field, change.substr(change.find('=') + 1));
    }
    calc::Calculation calculation;
    calc::Steps steps;
    calculation.run(input, ".", steps);
    // Ampersands and angle brackets are markup in the XML of both formats, so these names come
    // back intact only if the writers escape them.
    const sheet::Document sheet = sheet::build(steps, {"某办公楼 A&B", "KL-3 <甲>", "李工", "2026-12-18"});
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QString failure = format == "odt" ? report::writeSheetOdt(sheet, path) : report::writeSheetDocx(sheet, path);
    // An empty string means success. The message goes to stderr, leaving stdout to the JSON.
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", failure.toUtf8().constData());
        return 1;
    }

    QJsonArray paragraphs{QString::fromStdString(sheet.title), QString::fromStdString(sheet.program)};
    QJsonArray tables{rowsOf(report::headerBlockTable(sheet), false)};
    // Paragraphs and tables go to separate lists, each in sheet order, so a table's place among
    // the paragraphs is not recorded. A drawing adds only its caption.
    for (const sheet::Section &section : sheet.sections) {
        paragraphs.append(QString::fromStdString(section.title));
        for (const sheet::Block &block : section.blocks) {
            if (const auto *p = std::get_if<sheet::Paragraph>(&block))
                paragraphs.append(QString::fromStdString(p->text));
            else if (const auto *f = std::get_if<sheet::Formula>(&block))
                paragraphs.append(QString::fromStdString(sheet::formulaLine(*f)));
            else if (const auto *v = std::get_if<sheet::Verdict>(&block))
                paragraphs.append(QString::fromStdString(v->text));
            else if (const auto *d = std::get_if<sheet::Drawing>(&block))
                paragraphs.append(QString::fromStdString(d->caption));
            else if (const auto *t = std::get_if<sheet::Table>(&block))
                tables.append(rowsOf(*t, true));
        }
    }
    // Taken from the run rather than from the sheet, so they can reveal a result the sheet left
    // out.
    QJsonArray results;
    for (const calc::ResultField &field : calc::resultFields) {
        if (field.shown)
            results.append(QString::fromStdString(steps.result.*field.text));
    }
    const QJsonObject texts{{"paragraphs", paragraphs}, {"tables", tables}, {"results", results},
        {"runningHeader", QString::fromStdString(report::runningHeader(sheet))}};
    std::fputs(QJsonDocument(texts).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
