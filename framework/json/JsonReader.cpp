#include "framework/json/JsonReader.hpp"

#include "framework/json/JsonException.hpp"
#include "framework/json/NumberText.hpp"

namespace fw {

JsonReader::JsonReader(std::string text) : text_(std::move(text)), lexer_(text_)
{
}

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

void JsonReader::ProcessNumber(std::string_view literal, JsonToken& token, JsonValue& value)
{
    const auto& invariant = JsonCulture::Invariant();
    if (literal.find_first_of(".eE") != std::string_view::npos) {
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
    } else {
        token = JsonToken::Int;
        value = std::int32_t{0};
    }
}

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

void JsonReader::CloseContainer(bool array)
{
    stack_.pop_back();
    token_ = array ? JsonToken::ArrayEnd : JsonToken::ObjectEnd;
    value_ = std::monostate{};
    AfterValue();
}

void JsonReader::AfterValue()
{
    if (stack_.empty()) {
        state_ = State::Done;
        endOfJson_ = true;
    } else {
        state_ = stack_.back() ? State::ArrayCommaOrEnd : State::ObjectCommaOrEnd;
    }
}

void JsonReader::ReadValue(Lexer::Token token)
{
    switch (token) {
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
        value_ = lexer_.StringValue();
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
    default:
        InvalidToken();
    }
    AfterValue();
}

bool JsonReader::Read()
{
    if (state_ == State::Done) {
        return false;
    }
    while (true) {
        const Lexer::Token t = lexer_.NextToken();
        if (t == Lexer::Token::End) {
            endOfInput_ = true;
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
            InvalidToken();
        case State::ObjectKeyOrEnd:
            if (t == Lexer::Token::ObjectEnd) {
                CloseContainer(false);
                return true;
            }
            [[fallthrough]];
        case State::ObjectKey:
            if (t != Lexer::Token::String) {
                InvalidToken();
            }
            token_ = JsonToken::PropertyName;
            value_ = lexer_.StringValue();
            state_ = State::ObjectColon;
            return true;
        case State::ObjectColon:
            if (t != Lexer::Token::Colon) {
                InvalidToken();
            }
            ReadValue(lexer_.NextToken());
            return true;
        case State::ObjectCommaOrEnd:
            if (t == Lexer::Token::Comma) {
                state_ = State::ObjectKey;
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
