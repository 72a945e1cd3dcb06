// SPDX-License-Identifier: MIT

// The calculation as the page calls it from JavaScript. The page keeps what
// each control shows; a run gets, under each control's name, its text and,
// for a list whose text came from a pick, the number of the item picked (-1
// when the text was typed), and whether the list is untouched since the page
// opened: then, as in the window, no item is selected. The controls and result fields are those of the
// one field table, so the page and the window hand the run the same record.

#include "calc/calculation.h"
#include "calc/fields.h"
#include "calc/steps.h"
#include "sheet/html.h"
#include "sheet/sheet.h"
#include "table/batch.h"
#include "table/csv_reader.h"
#include "table/csv_writer.h"
#include "table/table_error.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using emscripten::val;

calc::Calculation &calculation()
{
    static calc::Calculation theCalculation;
    return theCalculation;
}

calc::Input inputOf(const val &controls)
{
    calc::Input input;
    for (const calc::InputField &field : calc::inputFields) {
        const val control = controls[std::string(field.name)];
        const int picked = control["picked"].isNumber() ? control["picked"].as<int>() : -1;
        if (field.index && control["untouched"].isTrue())
            input.*field.text = control["text"].as<std::string>();
        else if (field.isList() && picked >= 0 && static_cast<std::size_t>(picked) < field.items.size())
            calc::pickIn(input, field, static_cast<std::size_t>(picked));
        else
            calc::typeInto(input, field, control["text"].as<std::string>());
    }
    return input;
}

// A drawing of the sheet is a place the page fills with the same drawing as
// the form shows.
std::string drawingPlace(std::string_view name, int width, int height)
{
    return "<span class=\"drawing\" data-drawing=\"" + sheet::escapeHtml(name) +
           "\" style=\"display:inline-block;width:" + std::to_string(width) + "px;height:" + std::to_string(height) +
           "px\"></span>";
}

// The header block the page's fields give: 工程名称, 构件编号, 计算人 and the
// sheet's date ("2026-12-18").
sheet::Header headerOf(const val &fields)
{
    return sheet::Header{.project = fields["project"].as<std::string>(),
        .member = fields["member"].as<std::string>(),
        .designer = fields["designer"].as<std::string>(),
        .date = fields["date"].as<std::string>()};
}

// The seven result texts under their fields' names (fields), the warning ("" when the
// run gave none), the results as text and the calculation sheet as HTML.
val calculate(val controls, std::string decimalSeparator, val header)
{
    calc::Steps steps;
    const calc::Result &result = calculation().run(inputOf(controls), decimalSeparator, steps);
    val fields = val::object();
    for (const calc::ResultField &field : calc::resultFields)
        fields.set(std::string(field.name), result.*field.text);
    val run = val::object();
    run.set("fields", fields);
    run.set("warning", result.warning);
    run.set("resultsText", sheet::resultsAsText(result));
    run.set("sheet", sheet::toHtml(sheet::build(steps, headerOf(header)), drawingPlace));
    return run;
}

// ---- Tables of openings ----------------------------------------------------
// The page's table goes through the same batch run as the command-line
// program's, in memory: the result is the bytes that program writes for the
// same file. The inputs of every computed row are kept until the next table,
// for the row's sheet.

struct TableRow {
    std::size_t line;
    std::string label;
    bool computed;
    calc::Input input;
};

std::vector<TableRow> &lastTable()
{
    static std::vector<TableRow> rows;
    return rows;
}

// The file's bytes (a Uint8Array) in; out, either an error in Chinese, or
// the result CSV's bytes, the summary's head and one summary row per table
// row: its line, label, shown result texts, verdict, whether it was computed
// and whether it holds.
val runTable(std::string bytes)
{
    val answer = val::object();
    std::vector<TableRow> &rows = lastTable();
    rows.clear();
    std::string out;
    val summary = val::array();
    const auto addRow = [&](std::size_t line, const std::string &label, const calc::Result &result, bool computed) {
        val row = val::array();
        row.call<void>("push", line);
        row.call<void>("push", label);
        for (const calc::ResultField &field : calc::resultFields)
            if (field.shown)
                row.call<void>("push", result.*field.text);
        row.call<void>("push", sheet::verdict(result));
        row.call<void>("push", computed);
        row.call<void>("push", result.warning.empty());
        summary.call<void>("push", row);
    };
    try {
        table::CsvReader reader(table::textSource(std::move(bytes)));
        table::CsvRowWriter writer([&](std::string_view written) { out += written; });
        table::BatchOptions options;
        options.computed = [&](const table::ComputedRow &row) {
            rows.push_back({row.line, row.label, true, row.input});
            addRow(row.line, row.label, row.result, true);
        };
        options.unreadable = [&](std::size_t line, const std::string &label, const std::string &reason) {
            rows.push_back({line, label, false, {}});
            calc::Result unread;
            unread.warning = reason;
            addRow(line, label, unread, false);
        };
        table::runBatch(reader, writer, options);
    } catch (const table::TableError &error) {
        answer.set("error", std::string(error.what()));
        return answer;
    } catch (const std::runtime_error &) {
        answer.set("error", std::string("本浏览器中的程序无法转换 GB18030 编码"));
        return answer;
    }
    answer.set(
        "csv", val(emscripten::typed_memory_view(out.size(), reinterpret_cast<const unsigned char *>(out.data())))
                   .call<val>("slice"));
    val head = val::array();
    head.call<void>("push", std::string("行号"));
    head.call<void>("push", std::string("编号"));
    for (const calc::ResultField &field : calc::resultFields)
        if (field.shown)
            head.call<void>("push", std::string(field.caption));
    head.call<void>("push", std::string("结论"));
    answer.set("head", head);
    answer.set("rows", summary);
    return answer;
}

// The calculation sheet of the table's row number index (from 0), as HTML;
// the row's label, when it has one, names the member.
std::string tableRowSheet(std::size_t index, val header)
{
    const std::vector<TableRow> &rows = lastTable();
    if (index >= rows.size() || !rows[index].computed)
        return "";
    const TableRow &row = rows[index];
    calc::Steps steps;
    calc::Calculation calculation;
    calculation.run(row.input, ".", steps);
    sheet::Header fields = headerOf(header);
    if (!row.label.empty())
        fields.member = row.label;
    return sheet::toHtml(sheet::build(steps, fields), drawingPlace);
}

// The item a typed text selects in the list of this name, -1 for none.
int typedTextIndex(std::string listName, std::string text)
{
    const calc::InputField *list = calc::inputFieldNamed(listName);
    return list && list->isList() ? calc::indexOfTypedText(*list, text) : -1;
}

} // namespace

EMSCRIPTEN_BINDINGS(beam_opening)
{
    emscripten::function("calculate", &calculate);
    emscripten::function("typedTextIndex", &typedTextIndex);
    emscripten::function("runTable", &runTable);
    emscripten::function("tableRowSheet", &tableRowSheet);
}
