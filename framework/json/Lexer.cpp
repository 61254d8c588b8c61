/*
 * Turns JSON text into tokens on demand, with one cursor, pos_, over a view of the caller's text.
 * NextToken skips gaps, marks tokenStart_, picks a reader by the first character and records the
 * result in token_; the readers for strings and numbers also set value_. That view points into the
 * text itself or into stringBuffer_, which the next decoded string overwrites, so a caller must
 * take the value before asking for another token. Bad input leaves through InvalidCharacter or
 * UnexpectedEnd, both of which throw JsonException.
 */
#include "framework/json/Lexer.hpp"

#include "engine/core/Utf8.hpp"
#include "framework/json/JsonException.hpp"

namespace fw {

namespace {

bool IsSpace(unsigned char c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

Lexer::Lexer(std::string_view text) : text_(text)
{
    stringBuffer_.reserve(128);
    // A byte-order mark is not part of the text.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
        pos_ = 3;
    }
}

std::string Lexer::TokenText() const
{
    constexpr std::size_t MaxShown = 40;
    const std::size_t len = pos_ > tokenStart_ ? pos_ - tokenStart_ : 0;
    std::string shown(text_.substr(tokenStart_, len < MaxShown ? len : MaxShown));
    if (len > MaxShown) {
        shown.append("...");
    }
    return shown;
}

// Needs at < text_.size(), which callers ensure by testing for the end first. Printable ASCII is
// shown as it is, a well-formed UTF-8 sequence whole, and other bytes in hex, so byte 0x07 appears
// as \x07.
void Lexer::InvalidCharacter(std::size_t at) const
{
    const auto c = static_cast<unsigned char>(text_[at]);
    std::string shown;
    if (c >= 32 && c < 127) {
        shown.push_back(static_cast<char>(c));
    } else if (c >= 0x80 && engine::Utf8::SequenceLength(text_, at) > 0) {
        shown = std::string(text_.substr(at, engine::Utf8::SequenceLength(text_, at)));
    } else {
        static constexpr char Hex[] = "0123456789ABCDEF";
        shown = "\\x";
        shown.push_back(Hex[c >> 4]);
        shown.push_back(Hex[c & 0xF]);
    }
    throw JsonException("Invalid character '" + shown + "' in input string");
}

void Lexer::UnexpectedEnd()
{
    throw JsonException("Input doesn't evaluate to proper JSON text");
}

void Lexer::SkipSpaceAndComments()
{
    while (pos_ < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (IsSpace(c)) {
            ++pos_;
            continue;
        }
        // With comments off the slash is left in place, and NextToken then reports it as an
        // invalid character.
        if (c != '/' || !allowComments_) {
            return;
        }
        if (pos_ + 1 >= text_.size()) {
            UnexpectedEnd();
        }
        const char next = text_[pos_ + 1];
        if (next == '/') {
            const auto eol = text_.find('\n', pos_ + 2);
            pos_ = eol == std::string_view::npos ? text_.size() : eol + 1;
        } else if (next == '*') {
            const auto close = text_.find("*/", pos_ + 2);
            // An unclosed comment runs to the end of the input.
            pos_ = close == std::string_view::npos ? text_.size() : close + 2;
        } else {
            InvalidCharacter(pos_ + 1);
        }
    }
}

Lexer::Token Lexer::NextToken()
{
    // Compact text has no gaps between tokens: only call out when there is one.
    if (pos_ < text_.size()) {
        const auto first = static_cast<unsigned char>(text_[pos_]);
        if (IsSpace(first) || first == '/') {
            SkipSpaceAndComments();
        }
    }
    tokenStart_ = pos_;
    if (pos_ >= text_.size()) {
        token_ = Token::End;
        return token_;
    }
    const char c = text_[pos_];
    switch (c) {
    case '{': ++pos_; token_ = Token::ObjectStart; break;
    case '}': ++pos_; token_ = Token::ObjectEnd; break;
    case '[': ++pos_; token_ = Token::ArrayStart; break;
    case ']': ++pos_; token_ = Token::ArrayEnd; break;
    case ':': ++pos_; token_ = Token::Colon; break;
    case ',': ++pos_; token_ = Token::Comma; break;
    case '"': ReadString('"'); token_ = Token::String; break;
    case '\'':
        if (!allowSingleQuotedStrings_) {
            InvalidCharacter(pos_);
        }
        ReadString('\'');
        token_ = Token::String;
        break;
    case 't': ReadWord("true"); token_ = Token::True; break;
    case 'f': ReadWord("false"); token_ = Token::False; break;
    case 'n': ReadWord("null"); token_ = Token::Null; break;
    default:
        if (c == '-' || IsDigit(static_cast<unsigned char>(c))) {
            ReadNumber();
            token_ = Token::Number;
            break;
        }
        InvalidCharacter(pos_);
    }
    return token_;
}

// Does not look at what follows the word: "truex" gives True, and the x fails on the next call.
// After a mismatch the loop below is sure to throw: "nul" reports an unexpected end, "nulx" names
// the x.
void Lexer::ReadWord(std::string_view word)
{
    if (text_.substr(pos_, word.size()) == word) {
        pos_ += word.size();
        return;
    }
    // Find where it goes wrong, for the message.
    for (char expected : word) {
        if (pos_ >= text_.size()) {
            UnexpectedEnd();
        }
        if (text_[pos_] != expected) {
            InvalidCharacter(pos_);
        }
        ++pos_;
    }
}

// Checks the grammar and keeps the literal as text; no number is computed here, so range and
// precision are left to whoever converts StringValue.
void Lexer::ReadNumber()
{
    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    const std::size_t start = pos_;
    // At least one digit must come next: "1." at the end of the input is an unexpected end, "1.x"
    // names the x.
    auto digitsRequired = [this] {
        if (pos_ >= text_.size()) {
            UnexpectedEnd();
        }
        if (!IsDigit(static_cast<unsigned char>(text_[pos_]))) {
            InvalidCharacter(pos_);
        }
        while (pos_ < text_.size() && IsDigit(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
    };
    if (text_[pos_] == '-') {
        ++pos_;
    }
    // A leading zero closes the integer part, so "01" comes out as two Number tokens, 0 and 1.
    if (pos_ < text_.size() && text_[pos_] == '0') {
        ++pos_;
    } else {
        digitsRequired();
    }
    if (pos_ < text_.size() && text_[pos_] == '.') {
        ++pos_;
        digitsRequired();
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        ++pos_;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
            ++pos_;
        }
        digitsRequired();
    }
    value_ = text_.substr(start, pos_ - start);
}

void Lexer::AppendUtf8(unsigned cp)
{
    // Lone surrogates from \u escapes are kept in the three-byte form so they print back
    // as the same escape.
    engine::Utf8::Append(stringBuffer_, cp);
}

// Reads exactly four hex digits, most significant first, and leaves pos_ after them. For 00e9 the
// value goes 0, 0, 14, then 14 * 16 + 9 = 233.
unsigned Lexer::ReadHex4()
{
    unsigned value = 0;
    for (int k = 0; k < 4; ++k) {
        if (pos_ >= text_.size()) {
            UnexpectedEnd();
        }
        const char h = text_[pos_];
        unsigned digit;
        if (h >= '0' && h <= '9') {
            digit = static_cast<unsigned>(h - '0');
        } else if (h >= 'a' && h <= 'f') {
            digit = static_cast<unsigned>(h - 'a' + 10);
        } else if (h >= 'A' && h <= 'F') {
            digit = static_cast<unsigned>(h - 'A' + 10);
        } else {
            InvalidCharacter(pos_);
        }
        value = value * 16 + digit;
        ++pos_;
    }
    return value;
}

void Lexer::ReadEscape()
{
    // pos_ is just past the backslash.
    if (pos_ >= text_.size()) {
        UnexpectedEnd();
    }
    const char e = text_[pos_++];
    switch (e) {
    case '"': stringBuffer_.push_back('"'); return;
    case '\'': stringBuffer_.push_back('\''); return;
    case '\\': stringBuffer_.push_back('\\'); return;
    case '/': stringBuffer_.push_back('/'); return;
    case 'b': stringBuffer_.push_back('\b'); return;
    case 'f': stringBuffer_.push_back('\f'); return;
    case 'n': stringBuffer_.push_back('\n'); return;
    case 'r': stringBuffer_.push_back('\r'); return;
    case 't': stringBuffer_.push_back('\t'); return;
    case 'u': break;
    default: InvalidCharacter(pos_ - 1);
    }
    unsigned unit = ReadHex4();
    if (unit >= 0xD800 && unit <= 0xDBFF && pos_ + 1 < text_.size() && text_[pos_] == '\\' && text_[pos_ + 1] == 'u') {
        const std::size_t save = pos_;
        pos_ += 2;
        const unsigned low = ReadHex4();
        if (low >= 0xDC00 && low <= 0xDFFF) {
            AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            return;
        }
        pos_ = save; // not a pair: the next escape stands alone
    }
    AppendUtf8(unit);
}

void Lexer::ReadString(char quote)
{
    ++pos_; // the opening quote
    // Most strings are plain runs: view them in place instead of copying.
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[pos_]);
            // A quote ends the string, a backslash needs decoding, a control character is an error
            // and bytes from 128 up need a UTF-8 check, so these stop the plain scan.
            if (c == static_cast<unsigned char>(quote) || c == '\\' || c < 32 || c >= 128) {
                break;
            }
            ++pos_;
        }
        if (pos_ < text_.size() && text_[pos_] == quote) {
            value_ = text_.substr(start, pos_ - start);
            ++pos_;
            return;
        }
        // Keeps the plain part already scanned and drops the previous string's text; the loop
        // below goes on from pos_.
        stringBuffer_.assign(text_.substr(start, pos_ - start));
    }
    while (true) {
        const std::size_t runStart = pos_;
        while (pos_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == static_cast<unsigned char>(quote) || c == '\\' || c < 32 || c >= 128) {
                break;
            }
            ++pos_;
        }
        stringBuffer_.append(text_.substr(runStart, pos_ - runStart));
        if (pos_ >= text_.size()) {
            UnexpectedEnd();
        }
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (c == static_cast<unsigned char>(quote)) {
            ++pos_;
            // The view is taken only now, after the last append, because growth of the buffer
            // could move its storage and leave an earlier view dangling.
            value_ = stringBuffer_;
            return;
        }
        if (c == '\\') {
            ++pos_;
            ReadEscape();
        } else if (c < 32) {
            InvalidCharacter(pos_);
        } else {
            const std::size_t len = engine::Utf8::SequenceLength(text_, pos_);
            if (len == 0) {
                AppendUtf8(0xFFFD); // malformed UTF-8 reads as the replacement character
                // Only one byte is skipped, so each bad byte gives its own U+FFFD and decoding can
                // resume at the next valid byte.
                ++pos_;
            } else {
                stringBuffer_.append(text_.substr(pos_, len));
                pos_ += len;
            }
        }
    }
}

} // namespace fw
