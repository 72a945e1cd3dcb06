// SPDX-License-Identifier: MIT

#include "calc/tests/run_case.h"

#include "calc/fields.h"

#include <charconv>
#include <stdexcept>

namespace calc::testing {

// Builds the inputs and expected results of the test rows. Edits are applied in order over the
// start-up inputs, so the last edit of a field wins, and the result builders fill in the texts one
// outcome leaves and keep the others at their defaults. An unknown field name throws, so a
// misspelt row cannot pass as a start-up run.
Input startUpWith(const Edits &edits)
{
    constexpr std::string_view indexSuffix = " index";
    Input in = Input::startUp();
    for (const auto &[name, text] : edits) {
        const bool isIndex = name.ends_with(indexSuffix);
        const InputField *field =
            inputFieldNamed(isIndex ? std::string_view(name).substr(0, name.size() - indexSuffix.size()) : name);
        if (!field || (isIndex && !field->index))
            throw std::invalid_argument("no input field " + name);
        if (isIndex) {
            int index = 0;
            // A leading minus is read too: "-1" selects no item.
            std::from_chars(text.data(), text.data() + text.size(), index);
            in.*field->index = static_cast<std::int16_t>(index);
        } else {
            in.*field->text = text;
        }
    }
    return in;
}

// All six arguments are strings, so a swapped pair still compiles; the order is that of the
// parameters, with S3 last.
Result designed(std::string av, std::string c, std::string ad, std::string asv, std::string as23, std::string s3)
{
    Result r;
    r.txt_av = std::move(av);
    r.txt_c = std::move(c);
    r.txt_ad = std::move(ad);
    r.txt_asv = std::move(asv);
    r.txt_as23 = std::move(as23);
    r.txt_s3 = std::move(s3);
    return r;
}

Result smallOpening(std::string s3)
{
    Result r;
    r.txt_av = r.txt_ad = r.txt_asv = r.txt_as23 = "无需配筋";
    r.txt_s3 = std::move(s3);
    return r;
}

Result mediumOpening(std::string s3)
{
    Result r;
    // The grade is fixed text without a blank, unlike the start-up list text "I 级" that a designed
    // opening copies.
    r.txt_av = "构造2D8@50(I级)";
    r.txt_ad = "构造2D12";
    r.txt_asv = "构造D6@50(I级)";
    r.txt_as23 = "构造2D12,但注意不得小于梁受压区纵向钢筋As1";
    r.txt_s3 = std::move(s3);
    return r;
}

Result warned(std::string_view warning)
{
    Result r;
    r.warning = warning;
    return r;
}

Result faulted(Result writtenBefore)
{
    writtenBefore.warning = warnings::impossible;
    return writtenBefore;
}

void PrintTo(const Result &r, std::ostream *os)
{
    *os << "{";
    for (const ResultField &field : resultFields)
        *os << field.name << " \"" << r.*field.text << "\", ";
    *os << "warning \"" << r.warning << "\"}";
}

void PrintTo(const RunCase &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace calc::testing
