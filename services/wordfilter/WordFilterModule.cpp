/*
 * Masks banned words in a text, even when a few other characters stand between their letters. The
 * word list arrives through an asynchronous resource load that Ready starts; until SetWordList has
 * stored it, Filter reports no hit and hands the text back. Filter decodes to code points so that
 * positions and spans count characters rather than UTF-8 bytes, then applies the words in list
 * order, each one working on the text the earlier ones left.
 */
#include "services/wordfilter/WordFilterModule.hpp"

#include "engine/core/Handle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Utf8.hpp"
#include "framework/resources/UResources.hpp"

#include <algorithm>
#include <memory>

namespace game {
namespace {

// Case folding for the ordinal ignore-case comparison; the banned words are Latin or CJK.
char32_t Fold(char32_t c)
{
    // Only a to z change, so 'a' (97) becomes 'A' (65); accented letters and CJK characters must
    // match exactly.
    return (c >= U'a' && c <= U'z') ? c - 32 : c;
}

std::string Trim(const std::string& text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && space(text[begin])) {
        ++begin;
    }
    while (end > begin && space(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string RemoveAll(std::string text, const std::string& part)
{
    // Searching for an empty part succeeds at the same position each time and erases nothing, so
    // without this exit the loop would not end.
    if (part.empty()) {
        return text;
    }
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

} // namespace

void WordFilterModule::Init(Callback cb)
{
    // The word list is not awaited here: cb runs at once, because the client's start-up walk moves
    // on only when it is called.
    if (cb) {
        cb();
    }
}

void WordFilterModule::Ready()
{
    // The module may be gone (client destroyed) when the load ends.
    auto alive = std::make_shared<WordFilterModule*>(this);
    // Once Ready returns, the module holds the only lasting strong pointer, so the callback's weak
    // one expires with it. A second Ready replaces the token, and the answer to the earlier load
    // is then dropped.
    lifetime_ = alive;
    fw::UResources::LoadAsync(std::string(txtName), engine::AssetType::Text,
                              [weak = std::weak_ptr<WordFilterModule*>(alive)](std::shared_ptr<engine::Asset> asset) {
                                  auto self = weak.lock();
                                  if (!self) {
                                      return;
                                  }
                                  if (auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset)) {
                                      (*self)->SetWordList(text->text());
                                  }
                              });
}

void WordFilterModule::SetWordList(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find("\r\n", start);
        if (at == std::string_view::npos) {
            // The rest after the last break is also an entry, so a text ending in "\r\n" yields a
            // final empty one, which Filter skips. A lone "\n" does not split.
            words.emplace_back(text.substr(start));
            break;
        }
        words.emplace_back(text.substr(start, at - start));
        start = at + 2;
    }
    filterWords = std::move(words);
}

bool WordFilterModule::Filter(const std::string& content, std::string& result, int filter_deep, bool check_only,
                              bool bTrim, const std::string& replace_str) const
{
    // Working on a copy lets content and result be the same string.
    const std::string text = bTrim ? Trim(content) : content;
    result = text;
    if (!filterWords) {
        return false;
    }
    const std::u32string replacement = engine::Utf8::Decode(replace_str);
    std::u32string current = engine::Utf8::Decode(text);
    bool replaced = false;
    // Largest distance allowed between two matched positions. With filter_deep 1 it is 2, so "ab"
    // matches "a-b" (distance 2) but not "a--b" (distance 3).
    const auto gap = static_cast<long>(filter_deep) + 1;
    for (const std::string& banned : *filterWords) {
        const std::u32string word = engine::Utf8::Decode(RemoveAll(banned, replace_str));
        if (word.empty()) {
            continue;
        }
        // A replacement that holds a character of the word would be found again for ever:
        // then the next search starts after the replaced span instead of at the start.
        const bool selfMatching = std::any_of(replacement.begin(), replacement.end(), [&word](char32_t r) {
            return std::any_of(word.begin(), word.end(), [r](char32_t w) { return Fold(w) == Fold(r); });
        });
        long from = 0;
        while (true) {
            long first = -1;
            // One before the search start, so the word's first character is looked for from that
            // start itself, and without a gap limit.
            long last = from - 1;
            bool found = true;
            for (std::size_t i = 0; i < word.size(); ++i) {
                const auto start = static_cast<std::size_t>(last + 1);
                if (start >= current.size()) {
                    found = false;
                    break;
                }
                long index = -1;
                for (std::size_t k = start; k < current.size(); ++k) {
                    if (Fold(current[k]) == Fold(word[i])) {
                        index = static_cast<long>(k);
                        break;
                    }
                }
                if (index < 0 || (i > 0 && index - last > gap)) {
                    found = false;
                    break;
                }
                last = index;
                if (i == 0) {
                    first = index;
                }
            }
            if (!found) {
                break;
            }
            if (check_only) {
                return true;
            }
            std::u32string changed = current.substr(0, static_cast<std::size_t>(first));
            // For "xa-bc" and the word "ab", first is 1 and last is 3, so three replacements give
            // "x***c".
            for (long k = first; k <= last; ++k) {
                changed += replacement;
            }
            const std::size_t after = changed.size();
            changed += current.substr(static_cast<std::size_t>(last) + 1);
            current = std::move(changed);
            replaced = true;
            // Going back to 0 still ends, because each pass removes matched characters and puts
            // none of the word's own back.
            from = selfMatching ? static_cast<long>(after) : 0;
        }
    }
    result = engine::Utf8::Encode(current);
    return replaced;
}

} // namespace game
