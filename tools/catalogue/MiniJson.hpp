#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

/// The small JSON tree the catalogue files need; the tool keeps its own reader
/// so that it stands apart from the game's code.
struct MiniJson
{
    enum class Kind
    {
        Null,
        Bool,
        Number,
        String,
        Array,
        Object,
    };

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    bool integral = false; // number written without fraction or exponent
    std::int64_t integer = 0;
    std::string text;
    std::vector<MiniJson> items;
    std::vector<std::pair<std::string, MiniJson>> members;

    /// Parses one JSON value (with surrounding white space); none and a reason on error.
    static std::optional<MiniJson> Parse(std::string_view input, std::string& error);
    /// The member called `key`, or null.
    [[nodiscard]] const MiniJson* Find(std::string_view key) const;
    /// JSON string literal with the needed escapes.
    static std::string Quote(std::string_view s);
};

} // namespace tools
