// SPDX-License-Identifier: MIT

#include "calc/tests/run_case.h"

#include <charconv>
#include <stdexcept>
#include <variant>

namespace calc::testing {
namespace {

using Field = std::variant<std::string Input::*, std::int16_t Input::*>;

const std::pair<const char *, Field> fields[] = {
    {"txt_h", &Input::txt_h},
    {"txt_b", &Input::txt_b},
    {"cmb_bhc", &Input::cmb_bhc},
    {"txt_d0", &Input::txt_d0},
    {"txt_v", &Input::txt_v},
    {"Txt_hc", &Input::Txt_hc},
    {"txt_jkb", &Input::txt_jkb},
    {"cmb_dczg", &Input::cmb_dczg},
    {"txt_gja", &Input::txt_gja},
    {"cmb_sg", &Input::cmb_sg},
    {"Cmb_Hnt index", &Input::Cmb_Hnt_index},
    {"cmb_kwz index", &Input::cmb_kwz_index},
    {"cmb_sg index", &Input::cmb_sg_index},
    {"cmb_sx index", &Input::cmb_sx_index},
};

void set(Input &in, const Field &field, const std::string &text)
{
    if (auto member = std::get_if<std::string Input::*>(&field)) {
        in.*(*member) = text;
        return;
    }
    int index = 0;
    std::from_chars(text.data(), text.data() + text.size(), index);
    in.*std::get<std::int16_t Input::*>(field) = static_cast<std::int16_t>(index);
}

} // namespace

Input startUpWith(const Edits &edits)
{
    Input in = Input::startUp();
    for (const auto &[name, text] : edits) {
        bool found = false;
        for (const auto &[fieldName, field] : fields) {
            if (name == fieldName) {
                set(in, field, text);
                found = true;
            }
        }
        if (!found)
            throw std::invalid_argument("no input field " + name);
    }
    return in;
}

Result designed(std::string av, std::string c, std::string ad, std::string asv, std::string as23,
                std::string s3)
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
    *os << "{av \"" << r.txt_av << "\", c \"" << r.txt_c << "\", ad \"" << r.txt_ad << "\", asv \""
        << r.txt_asv << "\", as23 \"" << r.txt_as23 << "\", Text1 \"" << r.Text1 << "\", s3 \"" << r.txt_s3
        << "\", warning \"" << r.warning << "\"}";
}

void PrintTo(const RunCase &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace calc::testing
