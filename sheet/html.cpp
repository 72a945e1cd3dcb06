// SPDX-License-Identifier: MIT

#include "sheet/html.h"

#include <string>
#include <variant>

namespace sheet {
namespace {

// Writes a Document as one HTML string, front to back: head and styles, title block, sections,
// then the sign-off table. Each block in a section is a variant, and std::visit picks the render
// overload for its kind, which appends to the same string. Document texts pass through escapeHtml
// as they are written, while tags and the fill-in blank are appended raw. Colours and indents that
// the style sheet does not define are set on the elements themselves.
std::string defaultEmbed(std::string_view name, int width, int height)
{
    // The name lands inside two quoted attributes, so a quote in it must be escaped or it would
    // end the attribute early.
    const std::string escaped = escapeHtml(name);
    return "<img src=\"drawing:" + escaped + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" alt=\"" + escaped + "\">";
}

// The tag is written unescaped, so pass only fixed names such as "th" and "td"; the text is
// escaped here and must arrive plain.
void cell(std::string &html, std::string_view tag, std::string_view text)
{
    html.append("<").append(tag).append(">").append(escapeHtml(text)).append("</").append(tag).append(">");
}

void render(std::string &html, const Paragraph &p, const DrawingEmbed &)
{
    // The red comes from the font element, since the style sheet has no rule for the caution
    // class.
    if (p.caution)
        html.append("<p class=\"caution\"><b><font color=\"#b00000\">")
            .append(escapeHtml(p.text))
            .append("</font></b></p>\n");
    else
        html.append("<p>").append(escapeHtml(p.text)).append("</p>\n");
}

// Rows are written as they come, without padding: a row with fewer texts than the head gives fewer
// cells.
void render(std::string &html, const Table &t, const DrawingEmbed &)
{
    html.append("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n<tr>");
    for (const std::string &head : t.head)
        cell(html, "th", head);
    html.append("</tr>\n");
    for (const auto &row : t.rows) {
        html.append("<tr>");
        for (const std::string &text : row)
            cell(html, "td", text);
        html.append("</tr>\n");
    }
    html.append("</table>\n");
}

void render(std::string &html, const Formula &f, const DrawingEmbed &)
{
    html.append("<p class=\"formula\" style=\"margin-left:16px\">").append(escapeHtml(formulaLine(f))).append("</p>\n");
}

// The two conditions must stay paired: the closing tags of the second match the opening tags of
// the first.
void render(std::string &html, const Verdict &v, const DrawingEmbed &)
{
    html.append(v.satisfied ? "<p class=\"verdict\"><b>" : "<p class=\"verdict fails\"><b><font color=\"#b00000\">")
        .append(escapeHtml(v.text))
        .append(v.satisfied ? "</b></p>\n" : "</font></b></p>\n");
}

void render(std::string &html, const Drawing &d, const DrawingEmbed &embed)
{
    html.append("<p class=\"drawing\">")
        .append(embed ? embed(d.name, d.width, d.height) : defaultEmbed(d.name, d.width, d.height))
        .append("<br>")
        .append(escapeHtml(d.caption))
        .append("</p>\n");
}

// The blank to fill in by hand.
constexpr std::string_view blank = "______________________";

// Result texts and warnings keep every blank the run wrote: "pre-wrap" keeps
// runs of spaces, in a browser and in Qt's rich text alike, and still wraps.
constexpr std::string_view style = R"(<style>
@page { size: A4; margin: 20mm 18mm; }
body { font-family: "Noto Sans CJK SC", "Noto Sans SC", sans-serif; font-size: 10.5pt; }
h1 { font-size: 16pt; text-align: center; }
h2 { font-size: 12pt; margin-top: 12pt; }
table { border-collapse: collapse; }
th { background-color: #eeeeee; }
p, td, th { white-space: pre-wrap; }
p.drawing { text-align: center; }
@media print { h2 { page-break-after: avoid; } table, p.drawing { page-break-inside: avoid; } }
</style>
)";

} // namespace

// Works byte by byte on UTF-8, because the five characters are ASCII and never occur inside a
// multi-byte sequence. One pass also keeps the & of a new entity from being escaped again; text
// already escaped would be, so escape once.
std::string escapeHtml(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += ch;
        }
    }
    return escaped;
}

std::string toHtml(const Document &doc, const DrawingEmbed &embed)
{
    std::string html = "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    html.append(escapeHtml(doc.title)).append("</title>\n").append(style);
    // Comes after the general style so that its @page size overrides A4 portrait; the margins set
    // there still apply.
    if (doc.orientation == Orientation::landscape)
        html.append("<style>\n@page { size: A4 landscape; }\n</style>\n");
    html.append("</head>\n<body>\n");
    html.append("<h1>").append(escapeHtml(doc.title)).append("</h1>\n");
    html.append("<table class=\"title-block\" border=\"0\" cellpadding=\"3\">\n");
    for (const HeaderLine &line : doc.header) {
        html.append("<tr><td>").append(escapeHtml(line.label)).append("：</td><td>");
        // An empty value becomes the underscore blank, to be filled in on paper.
        html.append(line.value.empty() ? std::string(blank) : escapeHtml(line.value));
        html.append("</td></tr>\n");
    }
    html.append("</table>\n");
    for (const Section &section : doc.sections) {
        html.append("<h2>").append(escapeHtml(section.title)).append("</h2>\n");
        // The generic lambda hands the block to the overload for its type, so a new kind of block
        // needs a render overload of its own.
        for (const Block &block : section.blocks)
            std::visit([&](const auto &b) { render(html, b, embed); }, block);
    }
    // Without sign-off lines the table is left out altogether.
    if (!doc.signOff.empty()) {
        html.append("<table class=\"sign-off\" border=\"0\" cellpadding=\"6\">\n");
        for (const SignOff &line : doc.signOff) {
            html.append("<tr><td>").append(escapeHtml(line.role)).append("：</td><td>");
            html.append(line.name.empty() ? std::string(blank) : escapeHtml(line.name));
            // The date beside a name is left blank even when the name is known.
            html.append("</td><td>日期：</td><td>").append(blank).append("</td></tr>\n");
        }
        html.append("</table>\n");
    }
    html.append("</body>\n</html>\n");
    return html;
}

} // namespace sheet
