/*
 * Turns JSON text into tokens, one per Read call, using a state that says what may come next and a
 * stack of the open containers. Read checks each lexer token against the state and passes values
 * to ReadValue, which opens a container or stores a scalar. After a scalar or a closing bracket,
 * AfterValue picks the next state from the top of the stack. Commas and colons are consumed on the
 * way and not reported. Token and value are overwritten as reading goes on, so a caller takes what
 * it needs before the next Read.
 */
#include "framework/json/JsonReader.hpp"

#include "framework/json/JsonException.hpp"
#include "framework/json/NumberText.hpp"

#include <limits>

namespace fw {

// The lexer is built on text_, not on the parameter, which is already moved from. This relies on
// text_ being declared before lexer_.
JsonReader::JsonReader(std::string text) : text_(std::move(text)), lexer_(text_)
{
}

namespace {
// Reuses the string the value already holds, if any.
void AssignString(JsonValue& value, std::string_view text)
{
    if (auto* held = std::get_if<std::string>(&value)) {
        held->assign(text);
    } else {
        value.emplace<std::string>(text);
    }
}
} // namespace

// Ends reading early: Done makes every later Read return false. endOfJson_ is left alone, so it
// still tells whether the document had reached its closing bracket.
void JsonReader::Close()
{
    state_ = State::Done;
    endOfInput_ = true;
    token_ = JsonToken::None;
    value_ = std::monostate{};
}

void JsonReader::InvalidToken() const
{
    throw JsonException("Invalid token '" + lexer_.TokenText() + "' in input string");
}

namespace {
// An integer that no 64-bit type holds is refused like one that only an unsigned type holds
// (which the node builder cannot take): reading it as 0 would let a value change silently.
[[noreturn]] void BeyondRange(std::string_view literal)
{
    throw JsonException("Integer " + std::string(literal) + " is beyond the 64-bit range");
}
} // namespace

void JsonReader::ProcessNumber(std::string_view literal, JsonToken& token, JsonValue& value)
{
    // The usual literal is a plain integer: classify it in one pass over its digits, with
    // the same results as the general route below.
    {
        const bool negative = !literal.empty() && literal.front() == '-';
        const std::string_view digits = negative ? literal.substr(1) : literal;
        bool plain = !digits.empty();
        bool overflow = false;
        std::uint64_t magnitude = 0;
        for (const char c : digits) {
            // A point or an exponent ends the scan and sends the literal to the general route.
            if (c < '0' || c > '9') {
                plain = false;
                break;
            }
            const auto digit = static_cast<std::uint64_t>(c - '0');
            // Tested before multiplying, so magnitude itself never wraps: 1844674407370955161 can
            // still take a final 5 (the uint64 maximum) but not a 6. The scan goes on after an
            // overflow because a later point or exponent would still make the literal a fraction.
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                overflow = true;
            } else {
                magnitude = magnitude * 10 + digit;
            }
        }
        if (plain) {
            constexpr std::uint64_t int32Max = 2147483647ULL;
            constexpr auto int64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            if (overflow) {
                BeyondRange(literal);
            } else if (!negative) {
                if (magnitude <= int32Max) {
                    token = JsonToken::Int;
                    value = static_cast<std::int32_t>(magnitude);
                } else if (magnitude <= int64Max) {
                    token = JsonToken::Long;
                    value = static_cast<std::int64_t>(magnitude);
                } else {
                    // From 9223372036854775808 up the token is still Long but the variant holds a
                    // uint64, so a consumer must check which alternative is held and not the token
                    // alone.
                    token = JsonToken::Long;
                    value = magnitude;
                }
            } else if (magnitude <= int32Max + 1) {
                token = JsonToken::Int;
                // Negated in 64 bits because 2147483648, the magnitude of the smallest int32, does
                // not fit an int32 before the sign is applied.
                value = static_cast<std::int32_t>(0 - static_cast<std::int64_t>(magnitude));
            } else if (magnitude <= int64Max + 1) {
                token = JsonToken::Long;
                // The subtraction wraps in unsigned arithmetic, so 9223372036854775808 becomes the
                // smallest int64 without a signed overflow.
                value = static_cast<std::int64_t>(0 - magnitude);
            } else {
                BeyondRange(literal);
            }
            return;
        }
    }
    const auto& invariant = JsonCulture::Invariant();
    if (literal.find_first_of(".eE") != std::string_view::npos) {
        // Float comes first, so a fraction becomes Double only when ParseFloat gives none. If both
        // give none, the literal falls through to the integer parsers and the final else.
        if (const auto f = NumberText::ParseFloat(literal, invariant)) {
            token = JsonToken::Float;
            value = *f;
            return;
        }
        if (const auto d = NumberText::ParseDouble(literal, invariant)) {
            token = JsonToken::Double;
            value = *d;
            return;
        }
    }
    if (const auto i = NumberText::ParseInt32(literal, invariant)) {
        token = JsonToken::Int;
        value = *i;
    } else if (const auto l = NumberText::ParseInt64(literal, invariant)) {
        token = JsonToken::Long;
        value = *l;
    } else if (const auto u = NumberText::ParseUInt64(literal, invariant)) {
        token = JsonToken::Long;
        value = *u;
    } else if (literal.find_first_of(".eE") == std::string_view::npos) {
        BeyondRange(literal);
    } else {
        token = JsonToken::Int; // a fraction or exponent beyond even a double
        value = std::int32_t{0};
    }
}

// The check runs before the push, so with MaxDepth 512 the 512th open container is accepted and
// the 513th throws. The state set here also accepts an immediate closing bracket, which is what
// permits empty containers.
void JsonReader::Open(bool array)
{
    if (static_cast<int>(stack_.size()) >= MaxDepth) {
        throw JsonException("Input nests deeper than " + std::to_string(MaxDepth) + " levels");
    }
    stack_.push_back(array);
    token_ = array ? JsonToken::ArrayStart : JsonToken::ObjectStart;
    value_ = std::monostate{};
    state_ = array ? State::ArrayValueOrEnd : State::ObjectKeyOrEnd;
}

// The pop must come before AfterValue, which looks at the parent: a closed container counts as a
// finished value there. The stack is not empty here, since Read calls this only in states that
// exist inside a container.
void JsonReader::CloseContainer(bool array)
{
    stack_.pop_back();
    token_ = array ? JsonToken::ArrayEnd : JsonToken::ObjectEnd;
    value_ = std::monostate{};
    AfterValue();
}

void JsonReader::AfterValue()
{
    // An empty stack means the outermost container has closed. Done makes the next Read return
    // before it asks the lexer for anything, which is why text after the document goes unexamined.
    if (stack_.empty()) {
        state_ = State::Done;
        endOfJson_ = true;
    } else {
        state_ = stack_.back() ? State::ArrayCommaOrEnd : State::ObjectCommaOrEnd;
    }
}

// Containers return early because Open has already set the state for their first item; scalars
// break out and let AfterValue move the state on.
void JsonReader::ReadValue(Lexer::Token token)
{
    switch (token) {
    // Reached when the text stops right after a colon: Read fetches that value token itself, past
    // its own end check.
    case Lexer::Token::End:
        throw JsonException("Input doesn't evaluate to proper JSON text");
    case Lexer::Token::ObjectStart:
        Open(false);
        return;
    case Lexer::Token::ArrayStart:
        Open(true);
        return;
    case Lexer::Token::String:
        token_ = JsonToken::String;
        AssignString(value_, lexer_.StringValue());
        break;
    case Lexer::Token::Number:
        ProcessNumber(lexer_.StringValue(), token_, value_);
        break;
    case Lexer::Token::True:
    case Lexer::Token::False:
        token_ = JsonToken::Boolean;
        value_ = token == Lexer::Token::True;
        break;
    case Lexer::Token::Null:
        token_ = JsonToken::Null;
        value_ = std::monostate{};
        break;
    // Closing brackets, commas and colons land here, so [1,] is refused: after the comma only a
    // value will do.
    default:
        InvalidToken();
    }
    AfterValue();
}

// For {"a":1} successive calls report ObjectStart, PropertyName, Int and ObjectEnd, then return
// false.
bool JsonReader::Read()
{
    if (state_ == State::Done) {
        return false;
    }
    while (true) {
        const Lexer::Token t = lexer_.NextToken();
        if (t == Lexer::Token::End) {
            endOfInput_ = true;
            // Text without a single token is not an error: the first Read returns false with token
            // None. Running out inside an open container throws.
            if (state_ == State::Start) {
                token_ = JsonToken::None;
                value_ = std::monostate{};
                state_ = State::Done;
                return false;
            }
            throw JsonException("Input doesn't evaluate to proper JSON text");
        }
        switch (state_) {
        case State::Start:
            if (t == Lexer::Token::ObjectStart || t == Lexer::Token::ArrayStart) {
                Open(t == Lexer::Token::ArrayStart);
                return true;
            }
            // The root must be a container, so a bare scalar such as 5 is refused.
            InvalidToken();
        case State::ObjectKeyOrEnd:
            if (t == Lexer::Token::ObjectEnd) {
                CloseContainer(false);
                return true;
            }
            // The first key and a key after a comma share the check below. Only the first may be a
            // closing brace instead, so {"a":1,} is refused.
            [[fallthrough]];
        case State::ObjectKey:
            if (t != Lexer::Token::String) {
                InvalidToken();
            }
            token_ = JsonToken::PropertyName;
            AssignString(value_, lexer_.StringValue());
            state_ = State::ObjectColon;
            return true;
        case State::ObjectColon:
            if (t != Lexer::Token::Colon) {
                InvalidToken();
            }
            // Colon and value are taken in one call, so the caller sees the value straight after
            // the name. ReadValue replaces the state in every case that does not throw.
            ReadValue(lexer_.NextToken());
            return true;
        case State::ObjectCommaOrEnd:
            if (t == Lexer::Token::Comma) {
                state_ = State::ObjectKey;
                // Loops instead of returning, so the caller gets the next key and not the comma.
                continue;
            }
            if (t == Lexer::Token::ObjectEnd) {
                CloseContainer(false);
                return true;
            }
            InvalidToken();
        case State::ArrayValueOrEnd:
            if (t == Lexer::Token::ArrayEnd) {
                CloseContainer(true);
                return true;
            }
            ReadValue(t);
            return true;
        case State::ArrayValue:
            ReadValue(t);
            return true;
        case State::ArrayCommaOrEnd:
            if (t == Lexer::Token::Comma) {
                state_ = State::ArrayValue;
                continue;
            }
            if (t == Lexer::Token::ArrayEnd) {
                CloseContainer(true);
                return true;
            }
            InvalidToken();
        case State::Done:
            return false;
        }
    }
}

} // namespace fw
