// SPDX-License-Identifier: MIT

#include "cli/calc_command.h"

#include "calc/calculation.h"
#include "calc/fields.h"
#include "cli/usage_error.h"

#include <set>
#include <string>

namespace cli {

// Computes one opening from name=value arguments and prints the results as lines of text. Every
// input begins with its start-up value, and each argument then overwrites one field. An argument
// that is malformed, unknown or repeated throws before anything is calculated or printed.
int calcCommand(std::span<const std::string_view> arguments, std::ostream &out)
{
    calc::Input input = calc::Input::startUp();
    std::set<std::string_view> given;
    for (std::string_view argument : arguments) {
        const std::size_t equals = argument.find('=');
        if (equals == std::string_view::npos)
            throw UsageError("参数“" + std::string(argument) + "”不是“名称=值”的形式",
                "argument '" + std::string(argument) + "' is not of the form name=value");
        const std::string_view name = argument.substr(0, equals);
        const calc::InputField *field = calc::inputFieldNamed(name);
        if (!field)
            throw UsageError("没有名为“" + std::string(name) + "”的输入项（见 --help）",
                "there is no input named '" + std::string(name) + "' (see --help)");
        // insert gives false for a name already in the set, so "b=1 b=2" is refused at the second.
        if (!given.insert(field->name).second)
            throw UsageError(
                "输入项“" + std::string(name) + "”给了两次", "input '" + std::string(name) + "' is given twice");
        // Only the first '=' separates; the value may contain others or be empty.
        calc::typeInto(input, *field, std::string(argument.substr(equals + 1)));
    }

    calc::Calculation calculation;
    const calc::Result &result = calculation.run(input);
    for (const calc::ResultField *field : calc::resultsInPlaceOrder)
        out << field->name << '=' << result.*field->text << '\n';
    if (!result.warning.empty())
        out << "warning=" << result.warning << '\n';
    // The results are printed even when there is a warning; only the status differs.
    return result.warning.empty() ? 0 : 1;
}

} // namespace cli
