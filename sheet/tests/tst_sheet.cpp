// SPDX-License-Identifier: MIT

#include "sheet/html.h"
#include "sheet/sheet.h"

#include <gtest/gtest.h>

namespace {

TEST(Sheet, StartUpRunBuildsAndRenders)
{
    calc::Calculation calculation;
    calc::Steps steps;
    calculation.run(calc::Input::startUp(), ".", steps);
    const sheet::Document doc = sheet::build(steps, {"工程", "KL-1", "张三", "2026-12-18"});
    EXPECT_EQ(doc.sections.size(), 5u);
    const std::string html = sheet::toHtml(doc);
    EXPECT_NE(html.find("3D10@50(计算168)"), std::string::npos);
}

} // namespace
