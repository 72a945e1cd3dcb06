// SPDX-License-Identifier: MIT

// The native calculation's answers for the page's tests: reads one run per
// line on standard input and writes its results as one line on standard
// output.
//
// An input line holds, for each input control in the order of the field
// table, its text and the number of the item picked (-1 when the text was
// typed), all separated by tabs. An output line holds the seven result texts
// in the order of the table and the warning. Tabs, line feeds and
// backslashes inside texts are written \t, \n and \\.
//
//   expected-runs --columns   writes the input controls' names on one line and
//                             the result fields' names on the next
//   expected-runs --decimal-separator SEP   result texts with SEP for "."

#include "calc/calculation.h"
#include "calc/fields.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> unescapedColumns(const std::string &line)
{
    std::vector<std::string> columns(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            columns.emplace_back();
        } else if (line[i] == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            columns.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            columns.back() += line[i];
        }
    }
    return columns;
}

std::string escaped(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::string(argv[1]) == "--columns") {
        for (const calc::InputField &field : calc::inputFields)
            std::cout << field.name << (&field == &calc::inputFields.back() ? '\n' : '\t');
        for (const calc::ResultField &field : calc::resultFields)
            std::cout << field.name << (&field == &calc::resultFields.back() ? '\n' : '\t');
        return 0;
    }
    const std::string separator =
        argc == 3 && std::string(argv[1]) == "--decimal-separator" ? std::string(argv[2]) : ".";
    calc::Calculation calculation;
    std::string line;
    int lineNumber = 0;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        const std::vector<std::string> columns = unescapedColumns(line);
        if (columns.size() != 2 * calc::inputFields.size()) {
            std::fprintf(stderr, "expected-runs: line %d has %zu columns instead of %zu\n", lineNumber, columns.size(),
                2 * calc::inputFields.size());
            return 1;
        }
        calc::Input input;
        for (std::size_t n = 0; n < calc::inputFields.size(); ++n) {
            const calc::InputField &field = calc::inputFields[n];
            const int picked = std::stoi(columns[2 * n + 1]);
            if (picked >= 0 && field.isList())
                calc::pickIn(input, field, static_cast<std::size_t>(picked));
            else
                calc::typeInto(input, field, columns[2 * n]);
        }
        const calc::Result &result = calculation.run(input, separator);
        std::string out;
        for (const calc::ResultField &field : calc::resultFields)
            out += escaped(result.*field.text) + '\t';
        std::cout << out << escaped(result.warning) << '\n';
    }
    return 0;
}
