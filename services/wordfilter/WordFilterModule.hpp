#pragma once

#include "shell/BaseModule.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A filter over a list of banned words, loaded from the text resource "WordFilter" once the
/// client is ready.
class WordFilterModule : public BaseModule
{
public:
    static constexpr std::string_view txtName = "WordFilter";

    void Init(Callback cb) override;
    /// Starts loading the word list without blocking.
    void Ready() override;
    void Destroy() override {}

    /// Finds each banned word as a spaced-out subsequence of `content` (at most `filter_deep`
    /// other characters between two matched ones, case ignored) and replaces the whole matched
    /// span, one `replace_str` per character. Returns whether anything was replaced (with
    /// `check_only`, whether anything was found; `result` is then the untouched text).
    bool Filter(const std::string& content, std::string& result, int filter_deep = 1, bool check_only = false,
                bool bTrim = false, const std::string& replace_str = "*") const;

    /// The list as loaded; none until it has arrived (or when it is missing).
    [[nodiscard]] const std::optional<std::vector<std::string>>& FilterWords() const { return filterWords; }
    /// Sets the list from the resource's text: split at every "\r\n", empty entries kept.
    void SetWordList(std::string_view text);

private:
    std::optional<std::vector<std::string>> filterWords;
    std::shared_ptr<WordFilterModule*> lifetime_; // tells a late word-list load that the module is gone
};

} // namespace game
