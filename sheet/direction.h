// SPDX-License-Identifier: MIT

#pragma once

// Texts a user typed, set among the program's own. A right-to-left letter
// (Hebrew, Arabic ...) or a direction control (LRE, RLE, PDF, LRO, RLO,
// LRI, RLI, FSI, PDI, LRM, RLM, ALM) in such a text would, by the rules of
// bidirectional text, move or reverse the program's words around it: a
// typed right-to-left override would turn "（输入“…”）" backwards. Wrapped
// in a first-strong isolate (FSI ... PDI), it keeps its own order inside
// and cannot reach outside, whatever it holds: the PDI closes every
// embedding and override opened within.

#include <string>
#include <string_view>

namespace sheet {

// Whether the text holds a character that takes part in reordering.
bool affectsDirection(std::string_view utf8);

// Whether the code point is one of the direction controls.
bool isDirectionControl(char32_t c);

// The text in an isolate when it affects direction, else as it is.
std::string isolated(std::string_view utf8);

} // namespace sheet
