// SPDX-License-Identifier: MIT

#pragma once

// A table of openings: a header row naming the columns, one opening a row.
// A column is named by any of its spellings (calc/column_spellings.h): the
// window's control name (txt_b, Cmb_Hnt, ...), its Chinese caption (宽(b),
// 砼强度, ...), its symbol (b, V, ...), with or without a colon or its unit.
// The member column (编号, 构件编号, member) is the opening's label, 工程名称
// (or "project") the project it belongs to; both pass through. Columns
// the table does not know pass through unchanged; a column named like one of
// the appended results holds results of an earlier run and is left out, so
// that a table can be run again. Inputs without a column keep the texts of
// the input the run starts from: the window's start-up texts, or those given
// for every row. A header naming no input at all is refused: every figure
// would be a start-up value.
//
// The results are appended in the header's style: the control names
// txt_av, txt_c, txt_ad, txt_asv, txt_as23, txt_s3, warning, or the window's
// captions, 相邻圆孔间距(S3) and 警告.

#include "calc/calculation.h"
#include "calc/fields.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace table {

enum class HeaderStyle { ControlNames, Captions };

struct RowPlacement {
    std::optional<double> position; // mm from the left support
    std::string note;               // how the zone was found, for the sheet
    std::string warning;            // a position or zone that does not fit
};

struct ResultColumn {
    std::string_view name;
    std::string_view caption;
    std::string calc::Result::*text;
};

// The appended columns before the warning, in their order: the result
// fields that have a column head, in their places (calc/fields.h).
extern const std::array<ResultColumn, calc::tabledResultCount> resultColumns;
inline constexpr std::string_view warningColumnName = "warning";
inline constexpr std::string_view warningColumnCaption = "警告";

// The accepted spellings of every column, a column a line, for a message.
std::string acceptedColumnSpellings();
inline constexpr std::string_view projectColumnCaption = "工程名称";
inline constexpr std::string_view projectColumnName = "project";

class OpeningsHeader {
public:
    // The header row as read. Throws TableError when two columns name the
    // same input, or when it names no input at all.
    explicit OpeningsHeader(const std::vector<std::string> &cells);

    HeaderStyle style() const { return headerStyle; }
    std::size_t columnCount() const { return columns.size(); }
    std::optional<std::size_t> labelColumn() const { return labelIndex; }
    std::optional<std::size_t> positionColumn() const { return positionIndex; }
    std::optional<std::size_t> spanColumn() const { return spanIndex; }
    bool hasInput(const calc::InputField &field) const;
    // The header cells of the columns passed through, as written.
    std::vector<std::string> unrecognised(const std::vector<std::string> &cells) const;

    // The header of the table written out: the columns kept, then the
    // appended ones.
    std::vector<std::string> outputHeader(const std::vector<std::string> &cells) const;

    // Whether a row's cells are all written out: no column holds results of
    // an earlier run.
    bool keepsEveryColumn() const;

    // The cells of a row that are written out, in the order of outputHeader
    // before the appended columns.
    template <typename Visit>
    void forKeptCells(const std::vector<std::string> &row, Visit visit) const
    {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].kind != Kind::EarlierResult)
                visit(i < row.size() ? std::string_view(row[i]) : std::string_view());
    }

    // Puts the row's texts into input, which holds what the previous row (or
    // the start-up inputs) left in it: every column the header names is
    // written, so inputs without a column keep their start-up texts. A list
    // takes its text as typed: the item equal to it, or none.
    // With a position column it also gives where the opening lies; with a
    // span column too and no zone column, the position sets the zone.
    RowPlacement readInto(calc::Input &input, const std::vector<std::string> &row) const;

    // Whether the openings of a member are checked against each other, and
    // whether the zone follows from the position.
    bool placesOpenings() const { return labelIndex && positionIndex; }
    bool zoneFromPosition() const;

    std::string label(const std::vector<std::string> &row) const;
    // The row's 工程名称, or "" when the table has no such column.
    std::string project(const std::vector<std::string> &row) const;

private:
    enum class Kind { Input, Label, Position, Span, EarlierResult, PassThrough };
    struct Column {
        Kind kind;
        const calc::InputField *field = nullptr;
    };
    std::vector<Column> columns;
    HeaderStyle headerStyle = HeaderStyle::ControlNames;
    std::optional<std::size_t> labelIndex;
    std::optional<std::size_t> positionIndex;
    std::optional<std::size_t> spanIndex;
    std::optional<std::size_t> projectIndex;
};

} // namespace table
