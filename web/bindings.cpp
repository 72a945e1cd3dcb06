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

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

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

// The seven result texts under their fields' names (fields), the warning ("" when the
// run gave none), the results as text and the calculation sheet as HTML;
// date is the sheet's date ("2026-12-18").
val calculate(val controls, std::string decimalSeparator, std::string date)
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
    run.set("sheet", sheet::toHtml(sheet::build(steps, sheet::Header{.date = date}), drawingPlace));
    return run;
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
}
