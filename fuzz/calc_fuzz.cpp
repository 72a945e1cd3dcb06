// SPDX-License-Identifier: MIT

// Fuzz target of the calculation: any bytes become a whole Input record and a
// decimal separator, and the run must end in one of the shapes a run can
// leave, write no infinite or undefined number, depend on nothing but its
// record and end the same when it records its steps. A violation aborts,
// which libFuzzer reports as a finding.
//
// Byte format (fuzz/make-corpus writes it): the last five bytes, read from the
// end, pick the list indexes of Cmb_Hnt, cmb_kwz, cmb_sg and cmb_sx (byte
// value modulo the number of choices, -1 first) and the decimal separator; the
// bytes before them are the texts of the input controls in the order of
// calc::inputFields, each ended by a
// backslash and one more byte, a doubled backslash standing for one.

#include "calc/calculation.h"
#include "calc/fields.h"
#include "calc/number_text.h"
#include "calc/steps.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace {

using calc::Input;
using calc::Result;

// The separators a system can hand in: a point, a comma, and the two-byte
// Arabic decimal separator U+066B.
constexpr std::array<std::string_view, 3> separators{".", ",", "\u066B"};

void require(bool condition, const char *rule)
{
    if (!condition) {
        std::fprintf(stderr, "violated: %s\n", rule);
        std::abort();
    }
}

std::int16_t index(FuzzedDataProvider &data, int last)
{
    return static_cast<std::int16_t>(data.ConsumeIntegralInRange<int>(-1, last));
}

struct Case {
    Input input;
    std::string_view separator;
};

Case caseFrom(FuzzedDataProvider &data)
{
    Case record;
    Input &in = record.input;
    in.Cmb_Hnt_index = index(data, 6);
    in.cmb_kwz_index = index(data, 1);
    in.cmb_sg_index = index(data, 1);
    in.cmb_sx_index = index(data, 1);
    record.separator = separators[data.ConsumeIntegralInRange<std::size_t>(0, separators.size() - 1)];
    for (const calc::InputField &field : calc::inputFields)
        in.*field.text = data.ConsumeRandomLengthString();
    return record;
}

// Which of the seven fields hold a text, one bit each, by their place in
// calc::resultFields.
enum Field : unsigned { av = 1, ad = 2, asv = 4, as23 = 8, text1 = 16, c = 32, s3 = 64 };

unsigned filled(const Result &r)
{
    unsigned bits = 0;
    for (unsigned i = 0; i < calc::resultFields.size(); ++i)
        if (!(r.*calc::resultFields[i].text).empty())
            bits |= 1u << i;
    return bits;
}

bool isCheckWarning(std::string_view w)
{
    namespace W = calc::warnings;
    return w == W::sectionTooSmall || w == W::spacingTooLarge || w == W::middleThirdDiameter ||
           w == W::middleThirdChord || w == W::endThirdDiameter || w == W::endThirdChord;
}

bool endsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool mentionsInfOrNan(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

// The results of a run that passed all checks.
void checkDesign(const Result &r)
{
    require(r.Text1.empty(), "Text1 stays empty");
    require(r.txt_s3.size() > 2 && endsWith(r.txt_s3, "mm"), "a passed position check writes S3 in mm");
    require(!r.txt_av.empty() && !r.txt_ad.empty() && !r.txt_asv.empty() && !r.txt_as23.empty(),
        "every result field holds a text");

    const std::string_view none = "无需配筋";
    const bool small = r.txt_av == none && r.txt_ad == none && r.txt_asv == none && r.txt_as23 == none;
    const bool medium = r.txt_av == "构造2D8@50(I级)" && r.txt_ad == "构造2D12" && r.txt_asv == "构造D6@50(I级)" &&
                        r.txt_as23 == "构造2D12,但注意不得小于梁受压区纵向钢筋As1";
    if (small || medium) {
        require(r.txt_c.empty(), "C is written by the design only");
        return;
    }
    require(r.txt_c.size() > 2 && endsWith(r.txt_c, "mm"), "the design writes C in mm");
    const std::string_view tail = ",但注意不得小于梁受压区纵向钢筋As1";
    require(r.txt_as23 == "d0太大,建议调整d0" || r.txt_as23 == std::string("构造选配2D12").append(tail) ||
                r.txt_as23 == std::string("构造选配2D14").append(tail) ||
                r.txt_as23 == std::string("构造选配2D16").append(tail),
        "As2.3 is one of its four texts");
}

void checkShape(const Result &r)
{
    if (r.warning.empty()) {
        checkDesign(r);
    } else if (isCheckWarning(r.warning)) {
        require(filled(r) == 0, "a check warning leaves all seven fields empty");
    } else {
        require(r.warning == calc::warnings::impossible, "the warning is a known one");
        // A fault can strike before the first text, in the S3 text, in the
        // web reinforcement before Av, in Ad, or in the chord stirrups: the
        // fields written before it are a leading run of this order.
        const unsigned bits = filled(r);
        require(bits == 0 || bits == s3 || bits == (s3 | av | c) || bits == (s3 | av | c | ad),
            "a fault keeps only the texts written before it");
    }
}

void checkNumbers(const Result &r, const Input &in)
{
    // The detailing text of Av copies the stirrup grade text as typed, which
    // may hold any letters; only the rest of it is written by the run.
    std::string av = r.txt_av;
    const std::string copied = "构造2D8@50(" + in.cmb_sg + ")";
    if (av == copied)
        av = "构造2D8@50()";
    for (const calc::ResultField &field : calc::resultFields) {
        const std::string_view text = field.text == &Result::txt_av ? std::string_view(av) : r.*field.text;
        require(!mentionsInfOrNan(text), "no text shows an infinite or undefined number");
    }
}

// A text of digits with at most one point reads as the correctly rounded
// double of its decimal, which strtod gives in the "C" locale the fuzzer runs
// in, whatever road the reading takes.
void checkPlainDecimal(const std::string &text)
{
    bool point = false;
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return;
    }
    if (!digit)
        return;
    const auto value = calc::Val(text);
    require(value && *value == std::strtod(text.c_str(), nullptr), "a plain decimal reads as its rounded double");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const Case record = caseFrom(data);
    for (const calc::InputField &field : calc::inputFields)
        checkPlainDecimal(record.input.*field.text);

    // One object for the whole fuzzing session, as the window keeps one for
    // its lifetime: whatever earlier inputs left in it must not matter.
    static calc::Calculation kept;
    const Result first = kept.run(record.input, record.separator);
    checkShape(first);
    checkNumbers(first, record.input);

    require(kept.run(record.input, record.separator) == first, "a second run on the same object gives the same result");
    calc::Calculation fresh;
    require(fresh.run(record.input, record.separator) == first, "a fresh object gives the same result");

    // Recording the steps for a sheet changes nothing of the run, and the
    // record knows a fault exactly when the run warns of one.
    calc::Steps steps;
    require(fresh.run(record.input, record.separator, steps) == first, "the recording run gives the same result");
    require(steps.result == first, "the record holds the run's result");
    require((steps.faultedAt != calc::Stage::none) == (first.warning == calc::warnings::impossible),
        "the record names a fault stage exactly for a faulted run");
    require(kept.run(record.input, record.separator) == first, "a plain run after a recording one is unchanged");

    // The separator changes how numbers are written, never the outcome.
    const Result withPoint = fresh.run(record.input, ".");
    require(withPoint.warning == first.warning && filled(withPoint) == filled(first),
        "the decimal separator does not change the outcome");
    return 0;
}
