/*
 * Builds JSON text in one buffer while a context tracks the current container, its item count and
 * whether a property's value is due. Each item goes through DoValidation, which also counts it,
 * then BeginItem, which places the comma and line break from that count, and only then is its text
 * appended. Opening a container saves the parent's context on a stack and closing restores it.
 * Strings come out as ASCII, with all other characters escaped.
 */
#include "framework/json/JsonWriter.hpp"

#include "engine/core/Utf8.hpp"
#include "framework/json/JsonException.hpp"
#include "framework/json/NumberText.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace fw {

JsonWriter::JsonWriter()
{
    buffer_.reserve(256);
}

// Hands over the text and leaves the writer ready for a new document. Reset also clears the
// buffer, whose content after a move is unspecified.
std::string JsonWriter::TakeString()
{
    std::string out = std::move(buffer_);
    Reset();
    return out;
}

// Forgets the document in progress but keeps the settings validate_, prettyPrint_ and
// indentValue_.
void JsonWriter::Reset()
{
    context_ = WriterContext{};
    ctxStack_.clear();
    hasReachedEnd_ = false;
    indentation_ = 0;
    buffer_.clear();
}

void JsonWriter::DoValidation(Step step)
{
    // Counted even with validation off, because BeginItem needs it for commas. A property and its
    // value count as one item: the name adds one, and the value is skipped while ExpectingValue is
    // set.
    if (!context_.ExpectingValue) {
        ++context_.Count;
    }
    if (!validate_) {
        return;
    }
    if (hasReachedEnd_) {
        throw JsonException("A complete JSON symbol has already been written");
    }
    switch (step) {
    case Step::CloseArray:
        if (!context_.InArray) {
            throw JsonException("Can't close an array here");
        }
        break;
    case Step::CloseObject:
        if (!context_.InObject || context_.ExpectingValue) {
            throw JsonException("Can't close an object here");
        }
        break;
    case Step::Value:
        if (context_.InObject && !context_.ExpectingValue) {
            throw JsonException("Expected a property");
        }
        if (!context_.InArray && !(context_.InObject && context_.ExpectingValue)) {
            throw JsonException("Can't add a value here");
        }
        break;
    // Unlike Value, this step passes outside any container, so with validation on the root can
    // only be an object or an array.
    case Step::OpenOrValue:
        if (context_.InObject && !context_.ExpectingValue) {
            throw JsonException("Expected a property");
        }
        break;
    case Step::Property:
        if (!context_.InObject || context_.ExpectingValue) {
            throw JsonException("Can't add a property here");
        }
        break;
    }
}

void JsonWriter::NewLine()
{
    // No line feed at the very start of the output.
    if (!buffer_.empty()) {
        buffer_.push_back('\n');
        buffer_.append(static_cast<std::size_t>(indentation_ > 0 ? indentation_ : 0), '\t');
    }
}

// Separator and line start before an item; a value after its property name stays on its line.
void JsonWriter::BeginItem()
{
    if (context_.ExpectingValue) {
        return;
    }
    // DoValidation has already counted this item, so the first one sees a Count of 1 and gets no
    // comma.
    if (context_.Count > 1) {
        buffer_.push_back(',');
    }
    if (prettyPrint_) {
        NewLine();
    }
}

// The separator belongs to the parent, so BeginItem must run before the context is replaced.
// Indentation grows last, which keeps the bracket at the parent's depth and indents only what
// follows.
void JsonWriter::OpenContainer(char bracket, bool array)
{
    DoValidation(Step::OpenOrValue);
    BeginItem();
    buffer_.push_back(bracket);
    ctxStack_.push_back(context_);
    context_ = WriterContext{};
    context_.InArray = array;
    context_.InObject = !array;
    indentation_ += indentValue_;
}

void JsonWriter::CloseContainer(char bracket)
{
    // Lowered before the line break so the closing bracket lines up with the line that opened the
    // container.
    indentation_ -= indentValue_;
    if (prettyPrint_) {
        NewLine();
    }
    buffer_.push_back(bracket);
    // Without validation a stray close must not pop the top-level context.
    if (!ctxStack_.empty()) {
        context_ = ctxStack_.back();
        ctxStack_.pop_back();
    }
    // The root has closed; with validation on, any further write throws until Reset.
    if (ctxStack_.empty()) {
        hasReachedEnd_ = true;
    }
    // A container written as a property's value was opened while the parent still expected that
    // value, and the saved context says so. Clearing the flag here lets the next property follow.
    context_.ExpectingValue = false;
}

void JsonWriter::WriteObjectStart()
{
    OpenContainer('{', false);
}

void JsonWriter::WriteObjectEnd()
{
    DoValidation(Step::CloseObject);
    CloseContainer('}');
}

void JsonWriter::WriteArrayStart()
{
    OpenContainer('[', true);
}

void JsonWriter::WriteArrayEnd()
{
    DoValidation(Step::CloseArray);
    CloseContainer(']');
}

// ExpectingValue is set last: set earlier, it would make BeginItem skip the comma. Names are not
// remembered, so a repeated name is written again as given.
void JsonWriter::WritePropertyName(std::string_view name)
{
    DoValidation(Step::Property);
    BeginItem();
    AppendQuoted(buffer_, name);
    buffer_.append(prettyPrint_ ? ": " : ":");
    context_.ExpectingValue = true;
}

// Appends the text unquoted and unchecked, which is why true, false and null use it too. The
// caller must pass a complete JSON literal.
void JsonWriter::WriteNumberText(std::string_view text)
{
    DoValidation(Step::Value);
    BeginItem();
    buffer_.append(text);
    context_.ExpectingValue = false;
}

void JsonWriter::Write(bool value)
{
    WriteNumberText(value ? "true" : "false");
}

void JsonWriter::Write(std::int32_t value)
{
    char text[24];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    WriteNumberText(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void JsonWriter::Write(std::int64_t value)
{
    // Room enough that to_chars cannot fail: the longest values, -9223372036854775808 and
    // 18446744073709551615, take 20 characters each.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    WriteNumberText(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void JsonWriter::Write(std::uint64_t value)
{
    char text[24];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    WriteNumberText(std::string_view(text, static_cast<std::size_t>(end - text)));
}

namespace {
// Whole numbers get ".0" so they read back as fractions. NaN and infinities have no JSON
// form: they are written as null so the document stays readable.
std::string FractionText(std::string text)
{
    // 2 becomes 2.0, which JsonReader reports as a fraction and not as Int. Text with an exponent
    // needs nothing, since the reader treats that as a fraction as well.
    if (text.find('.') == std::string::npos && text.find('E') == std::string::npos) {
        text.append(".0");
    }
    return text;
}
} // namespace

void JsonWriter::Write(float value)
{
    WriteNumberText(std::isfinite(value) ? FractionText(NumberText::FormatFloat(value)) : "null");
}

void JsonWriter::Write(double value)
{
    WriteNumberText(std::isfinite(value) ? FractionText(NumberText::FormatDouble(value)) : "null");
}

void JsonWriter::Write(std::string_view value)
{
    DoValidation(Step::Value);
    BeginItem();
    AppendQuoted(buffer_, value);
    context_.ExpectingValue = false;
}

void JsonWriter::Write(const char* value)
{
    if (value == nullptr) {
        WriteNull();
    } else {
        Write(std::string_view(value));
    }
}

void JsonWriter::WriteNull()
{
    WriteNumberText("null");
}

namespace {

void AppendUnit(std::string& out, unsigned unit)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    out.append("\\u");
    out.push_back(Hex[(unit >> 12) & 0xF]);
    out.push_back(Hex[(unit >> 8) & 0xF]);
    out.push_back(Hex[(unit >> 4) & 0xF]);
    out.push_back(Hex[unit & 0xF]);
}

} // namespace

namespace {
// Bytes that print as themselves inside a quoted string.
constexpr auto PlainBytes = [] {
    std::array<bool, 256> plain{};
    // Stops before 127, so the delete character is escaped like the other control bytes.
    for (int c = 32; c < 127; ++c) {
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}();
} // namespace

void JsonWriter::AppendQuoted(std::string& out, std::string_view str)
{
    std::size_t i = 0;
    while (i < str.size() && PlainBytes[static_cast<unsigned char>(str[i])]) {
        ++i;
    }
    if (i == str.size()) {
        // The usual case, nothing to escape: one append.
        const std::size_t at = out.size();
        // Two extra bytes for the quotes; the text is then filled in place.
        out.resize(at + str.size() + 2);
        char* dest = out.data() + at;
        dest[0] = '"';
        str.copy(dest + 1, str.size());
        dest[str.size() + 1] = '"';
        return;
    }
    out.push_back('"');
    // The scan above has shown these first i bytes to be plain, so the loop starts at the first
    // byte that needs care.
    out.append(str.substr(0, i));
    while (i < str.size()) {
        const auto c = static_cast<unsigned char>(str[i]);
        if (c >= 32 && c < 127) {
            // Plain run: copy in one go.
            std::size_t j = i;
            while (j < str.size() && PlainBytes[static_cast<unsigned char>(str[j])]) {
                ++j;
            }
            if (j > i) {
                out.append(str.substr(i, j - i));
                i = j;
                continue;
            }
            // The run was empty, so this byte is a quote or a backslash, the only two in this
            // range that PlainBytes leaves out. A backslash in front is enough.
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        switch (c) {
        case '\b': out.append("\\b"); ++i; continue;
        case '\t': out.append("\\t"); ++i; continue;
        case '\n': out.append("\\n"); ++i; continue;
        case '\f': out.append("\\f"); ++i; continue;
        case '\r': out.append("\\r"); ++i; continue;
        default: break;
        }
        if (c < 128) {
            AppendUnit(out, c);
            ++i;
            continue;
        }
        // Surrogate code points decode too: the reader keeps an escaped lone surrogate, and it
        // must print back as the same escape.
        const engine::Utf8::Step step = engine::Utf8::Next(str, i, engine::Utf8::Surrogates::Accept);
        unsigned cp = step.codePoint;
        const std::size_t len = step.length;
        if (!step.valid) {
            AppendUnit(out, 0xFFFD); // a malformed byte: the replacement character
            // Moves on by a single byte, so decoding is tried again at the very next one and valid
            // text after the bad byte is kept.
            ++i;
            continue;
        }
        // Code points above 0xFFFF need a surrogate pair. For 0x1F600 the remainder is 0xF600: its
        // upper bits 0x3D give D83D and its low ten bits 0x200 give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendUnit(out, 0xD800 + (cp >> 10));
            AppendUnit(out, 0xDC00 + (cp & 0x3FF));
        } else {
            AppendUnit(out, cp);
        }
        i += len;
    }
    out.push_back('"');
}

} // namespace fw
