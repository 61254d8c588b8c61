/*
 * Builds spoken descriptions from two sources: a cell's label comes from its model data through
 * localized templates, a control's from the text components found beneath it. Neither keeps state,
 * so a label must be asked for again after the board or screen changes.
 */
#include "play/AccessibleLabels.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/ui/Text.hpp"
#include "framework/localization/LocalizedUtil.hpp"

#include <string_view>

namespace game {
namespace {

// Icon fonts put their glyphs in the private use area; a reader has nothing to say for them.
std::string WithoutIcons(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto next = engine::Utf8::Next(text, i);
        if (!(next.codePoint >= 0xE000 && next.codePoint <= 0xF8FF)) {
            out.append(text.substr(i, next.length));
        }
        // A decoded length of 0 still advances one byte, or the loop would never end.
        i += next.length == 0 ? 1 : next.length;
    }
    const auto first = out.find_first_not_of(' ');
    const auto last = out.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

} // namespace

std::string AccessibleLabels::Cell(int index, const DataBlock& block, bool selected)
{
    using fw::LocalizedUtil;
    std::string content;
    if (block.userAnswer != 0) {
        // An entry with trap unset is a given; the others are judged against the answer.
        const char* kind = !block.trap                           ? "A11y_Given"
                         : block.userAnswer != block.answer ? "A11y_Wrong"
                                                            : "A11y_Entered";
        content = LocalizedUtil::T(kind, block.userAnswer);
    } else {
        std::string notes;
        // Slot k stands for digit k + 1: slots 0 and 3 set give "1 4".
        for (std::size_t k = 0; k < block.hintNum.size() && k < 9; ++k) {
            if (block.hintNum[k]) {
                notes += (notes.empty() ? "" : " ") + std::to_string(k + 1);
            }
        }
        content = notes.empty() ? LocalizedUtil::T("A11y_Empty") : LocalizedUtil::T("A11y_Notes", notes);
    }
    // Rows and columns are spoken from 1: index 21 gives row 3 (21 / 9 + 1), column 4 (21 % 9 +
    // 1).
    std::string label = LocalizedUtil::T("A11y_Cell", index / 9 + 1, index % 9 + 1, content);
    return selected ? LocalizedUtil::T("A11y_Selected", label) : label;
}

std::string AccessibleLabels::Control(const engine::GameObject& control)
{
    std::string label;
    for (const engine::Text* text : control.GetComponentsInChildren<engine::Text>(false)) {
        const std::string part = WithoutIcons(text->PlainText());
        if (!part.empty()) {
            label += (label.empty() ? "" : " ") + part;
        }
    }
    return label;
}

} // namespace game
