// SPDX-License-Identifier: MIT

#include "calc/fields.h"

#include <algorithm>
#include <utility>

namespace calc {

// Takes off only the full-width colon, by its length in bytes. The result is a view into the
// caption.
std::string_view InputField::itemName() const
{
    constexpr std::string_view colon = "：";
    return caption.ends_with(colon) ? caption.substr(0, caption.size() - colon.size()) : caption;
}

const InputField *inputFieldNamed(std::string_view name)
{
    // std::find_if, not std::ranges::find: the WebAssembly build's libc++ has no ranges algorithms yet.
    const auto field =
        std::find_if(inputFields.begin(), inputFields.end(), [name](const InputField &f) { return f.name == name; });
    return field == inputFields.end() ? nullptr : &*field;
}

const ResultField *resultFieldNamed(std::string_view name)
{
    const auto field =
        std::find_if(resultFields.begin(), resultFields.end(), [name](const ResultField &f) { return f.name == name; });
    return field == resultFields.end() ? nullptr : &*field;
}

// No folding is done here: "I 级" with its blank gives -1, which itemComputedWith turns into the
// start-up choice "I级".
std::int16_t indexOfTypedText(const InputField &list, std::string_view text)
{
    const auto item = std::find(list.items.begin(), list.items.end(), text);
    return item == list.items.end() ? std::int16_t{-1} : static_cast<std::int16_t>(item - list.items.begin());
}

std::string_view itemComputedWith(const InputField &list, std::int16_t index)
{
    // The sign is tested first, since a negative index cast to std::size_t would become a huge
    // number.
    if (index < 0 || static_cast<std::size_t>(index) >= list.items.size())
        return list.startUpChoice;
    return list.items[static_cast<std::size_t>(index)];
}

void typeInto(Input &input, const InputField &field, std::string text)
{
    // The index is looked up before the text is moved away below. Lists read as numbers have no
    // index member and take the text alone.
    if (field.index) {
        input.*field.index = indexOfTypedText(field, text);
        input.*field.picked = false;
    }
    input.*field.text = std::move(text);
}

// The index must be below the number of items, as it is not checked; a text field has no items and
// cannot be passed.
void pickIn(Input &input, const InputField &list, std::size_t index)
{
    input.*list.text = std::string(list.items[index]);
    if (list.index) {
        input.*list.index = static_cast<std::int16_t>(index);
        input.*list.picked = true;
    }
}

} // namespace calc
