#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fw {

/// Splits JSON text into tokens: punctuation, strings (double or single quoted), number
/// literals and the words true, false and null; skips white space and comments.
/// Raises JsonException on a character it cannot use or on input ending inside a token.
class Lexer
{
public:
    enum class Token
    {
        End,
        ObjectStart,
        ObjectEnd,
        ArrayStart,
        ArrayEnd,
        Colon,
        Comma,
        String,
        Number,
        True,
        False,
        Null,
    };

    /// The text must outlive the lexer.
    explicit Lexer(std::string_view text);

    [[nodiscard]] bool AllowComments() const { return allowComments_; }
    void SetAllowComments(bool value) { allowComments_ = value; }
    [[nodiscard]] bool AllowSingleQuotedStrings() const { return allowSingleQuotedStrings_; }
    void SetAllowSingleQuotedStrings(bool value) { allowSingleQuotedStrings_ = value; }

    Token NextToken();
    [[nodiscard]] Token CurrentToken() const { return token_; }
    /// The decoded string (UTF-8), or the number literal's text; valid until the next token.
    [[nodiscard]] std::string_view StringValue() const { return value_; }
    /// The raw text of the current token, shortened for messages.
    [[nodiscard]] std::string TokenText() const;
    [[nodiscard]] bool EndOfInput() const { return pos_ >= text_.size(); }

private:
    [[noreturn]] void InvalidCharacter(std::size_t at) const;
    [[noreturn]] static void UnexpectedEnd();
    void SkipSpaceAndComments();
    void ReadString(char quote);
    void ReadEscape();
    unsigned ReadHex4();
    void ReadNumber();
    void ReadWord(std::string_view word);
    void AppendUtf8(unsigned cp);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t tokenStart_ = 0;
    bool allowComments_ = true;
    bool allowSingleQuotedStrings_ = true;
    Token token_ = Token::End;
    std::string stringBuffer_; // decoded text of strings with escapes or replaced bytes
    std::string_view value_;   // into text_ when nothing needed decoding, else stringBuffer_
};

} // namespace fw
