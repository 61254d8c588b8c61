#pragma once

#include "framework/json/JsonToken.hpp"
#include "framework/json/Lexer.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fw {

/// The value that comes with a token: the property name or string, the boolean, or the
/// number (uint64 only for an integer beyond the signed 64-bit range).
using JsonValue = std::variant<std::monostate, std::string, bool, std::int32_t, std::int64_t, std::uint64_t, float, double>;

/// A pull reader of JSON text. The document must be an object or an array; text after it
/// is not examined. Lenient: comments and single-quoted strings are accepted.
/// Errors raise JsonException.
class JsonReader
{
public:
    /// Deepest nesting of containers the reader accepts; deeper input is an error rather
    /// than a stack overflow in whoever walks the tree.
    static constexpr int MaxDepth = 512;

    explicit JsonReader(std::string text);
    JsonReader(const JsonReader&) = delete; // the lexer points into text_
    JsonReader& operator=(const JsonReader&) = delete;

    /// Next token; false at the end of the input or after the document.
    bool Read();
    [[nodiscard]] JsonToken Token() const { return token_; }
    [[nodiscard]] const JsonValue& Value() const { return value_; }

    [[nodiscard]] bool AllowComments() const { return lexer_.AllowComments(); }
    void SetAllowComments(bool value) { lexer_.SetAllowComments(value); }
    [[nodiscard]] bool AllowSingleQuotedStrings() const { return lexer_.AllowSingleQuotedStrings(); }
    void SetAllowSingleQuotedStrings(bool value) { lexer_.SetAllowSingleQuotedStrings(value); }
    /// Kept for mappers that skip members they do not know; the reader itself reports every member.
    [[nodiscard]] bool SkipNonMembers() const { return skipNonMembers_; }
    void SetSkipNonMembers(bool value) { skipNonMembers_ = value; }
    [[nodiscard]] bool EndOfInput() const { return endOfInput_; }
    [[nodiscard]] bool EndOfJson() const { return endOfJson_; }
    void Close();

    /// Which token and value a number literal becomes (fraction or exponent: Float, else
    /// Double, else Int 0; integers: Int, else Long, else Long holding the unsigned value).
    /// An integer beyond every 64-bit type (either sign) raises JsonException, as the node
    /// builder refuses an unsigned value: no integer of the text ever reads as another number.
    static void ProcessNumber(std::string_view literal, JsonToken& token, JsonValue& value);

private:
    enum class State
    {
        Start,
        ObjectKeyOrEnd,
        ObjectKey,
        ObjectColon,
        ObjectCommaOrEnd,
        ArrayValueOrEnd,
        ArrayValue,
        ArrayCommaOrEnd,
        Done,
    };

    [[noreturn]] void InvalidToken() const;
    void ReadValue(Lexer::Token token);
    void Open(bool array);
    void CloseContainer(bool array);
    void AfterValue();

    std::string text_;
    Lexer lexer_;
    State state_ = State::Start;
    std::vector<bool> stack_; // true for an array
    JsonToken token_ = JsonToken::None;
    JsonValue value_;
    bool skipNonMembers_ = true;
    bool endOfInput_ = false;
    bool endOfJson_ = false;
};

} // namespace fw
