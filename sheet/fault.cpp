// SPDX-License-Identifier: MIT

#include "sheet/fault.h"

#include "calc/fields.h"
#include "sheet/direction.h"
#include "sheet/sheet.h"

#include <array>
#include <string_view>

namespace sheet {
namespace {

using calc::Stage;

// Words the cause of a faulted run by ruling causes out in turn. An input that could not be read
// is reported first, then a divisor that is zero in the faulted stage, traced back to the inputs
// behind it, and what remains is reported as an overflow. The table here gives each stage its name
// for the message, and the captions come from the input field list, so both read as they do
// elsewhere on the sheet.
struct StageName {
    Stage stage;
    std::string_view name;
};

constexpr std::array stageNames{
    StageName{Stage::depths, "有效高度 h0、hc0 计算"},
    StageName{Stage::sectionCheck, "截面验算"},
    StageName{Stage::spacingCheck, "附加箍筋间距验算"},
    StageName{Stage::positionCheck, "孔洞位置验算"},
    StageName{Stage::openingKind, "孔洞类别判别"},
    StageName{Stage::concreteShare, "混凝土受剪承载力 Vc 计算"},
    StageName{Stage::verticalStirrups, "附加垂直箍筋 Av 计算"},
    StageName{Stage::stirrupZone, "附加垂直箍筋区域 C 计算"},
    StageName{Stage::stirrupCount, "垂直箍筋根数 nv 计算"},
    StageName{Stage::inclinedBars, "附加倾斜钢筋 Ad 计算"},
    StageName{Stage::chordStirrups, "弦杆附加箍筋 Asv 计算"},
    StageName{Stage::chordBars, "弦杆附加纵筋 As2.3 选配"},
};

std::string_view nameOf(Stage stage)
{
    // A stage without a row, such as Stage::reading, falls through to the general word after the
    // loop.
    for (const StageName &row : stageNames)
        if (row.stage == stage)
            return row.name;
    return "计算";
}

// The caption of the input the run read into this value.
std::string caption(double calc::Steps::*read)
{
    for (const calc::InputField &field : calc::inputFields)
        if (field.read == read)
            return std::string(field.itemName());
    return {};
}

// The input that made a divisor of this stage zero, as "宽(b) = 0", or "".
std::string zeroDivisor(const calc::Steps &s)
{
    // Only stages with a divisor that inputs can make zero have a case. An empty answer sends
    // faultCause on to the overflow message.
    switch (s.faultedAt) {
    case Stage::sectionCheck:
        if (s.b == 0)
            return caption(&calc::Steps::b) + " = 0";
        // The divisor is b·(h0 − d0), so it also vanishes when the opening is exactly as deep as
        // h0; with both at 460 the message ends in "= h0 = 460".
        if (s.h0 - s.d0 == 0)
            return caption(&calc::Steps::d0) + " = h0 = " + figure(s.h0);
        return {};
    case Stage::concreteShare:
        if (s.h == 0)
            return caption(&calc::Steps::h) + " = 0";
        // The divisor is λ + 1.5, zero only for an input of -1.5.
        if (s.jkb + 1.5 == 0)
            return caption(&calc::Steps::jkb) + " = " + figure(s.jkb);
        return {};
    case Stage::stirrupCount:
        if (s.dczg == 0)
            return caption(&calc::Steps::dczg) + " = 0";
        return {};
    case Stage::chordStirrups:
        // hc0 is no input but hc − as, so the message names the two inputs whose difference is
        // zero.
        if (s.hc0 == 0)
            return "hc0 = " + caption(&calc::Steps::hc) + " − " + caption(&calc::Steps::bhc) + " = 0";
        return {};
    default:
        return {};
    }
}

} // namespace

std::string faultCause(const calc::Steps &s)
{
    // Tested before the stage because the value was never read. The lookup result is dereferenced
    // unchecked: unreadableField must hold the name of a field in calc::inputFields.
    if (!s.unreadableField.empty()) {
        const calc::InputField &field = *calc::inputFieldNamed(s.unreadableField);
        return std::string(field.itemName()) + " 输入“" + isolated(s.input.*field.text) + "”：数值太大，无法读取";
    }
    const std::string stage(nameOf(s.faultedAt));
    const std::string divisor = zeroDivisor(s);
    if (!divisor.empty())
        return divisor + "：" + stage + "中除数为零";
    return stage + "中数值溢出，请检查输入的数值大小";
}

} // namespace sheet
