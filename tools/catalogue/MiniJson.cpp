/*
 * Reads JSON text into a tree by recursive descent, and looks up and quotes strings for callers. A
 * cursor moves forward through the input: the value reader looks at the next character, handles
 * containers by calling itself, and passes strings and numbers to their own readers. A failure
 * records a reason and returns an empty optional, which the enclosing levels pass up unchanged.
 * The top level then adds the cursor's offset to that reason.
 */
#include "tools/catalogue/MiniJson.hpp"

#include <charconv>
#include <cstdio>

namespace tools {

namespace {

class Parser
{
public:
    explicit Parser(std::string_view in) : in_(in) {}

    // Succeeds when exactly one value fills the input, apart from white space. The error string is
    // written on failure alone, and its offset is where the cursor stopped, which can lie just
    // past the offending character.
    std::optional<MiniJson> Document(std::string& error)
    {
        auto v = Value(0);
        if (v) {
            SkipSpace();
            if (pos_ != in_.size()) {
                Fail("trailing characters");
                v.reset();
            }
        }
        if (!v) {
            error = error_ + " at offset " + std::to_string(pos_);
        }
        return v;
    }

private:
    static constexpr int kMaxDepth = 64;

    void Fail(const char* what)
    {
        if (error_.empty()) {
            error_ = what;
        }
    }

    void SkipSpace()
    {
        while (pos_ < in_.size() && (in_[pos_] == ' ' || in_[pos_] == '\t' || in_[pos_] == '\n' ||
                                     in_[pos_] == '\r')) {
            ++pos_;
        }
    }

    // Moves the cursor on a match and leaves it alone otherwise, so several words can be tried in
    // turn. What follows the word is not checked here: in "truex" the x is left for the caller to
    // reject.
    bool Literal(std::string_view word)
    {
        if (in_.substr(pos_, word.size()) == word) {
            pos_ += word.size();
            return true;
        }
        return false;
    }

    std::optional<MiniJson> Value(int depth)
    {
        // Bounds the recursion so that deeply nested input cannot exhaust the stack. The root has
        // depth 0, so 65 nested arrays are accepted and a value inside the innermost one fails.
        if (depth > kMaxDepth) {
            Fail("nesting too deep");
            return std::nullopt;
        }
        SkipSpace();
        if (pos_ >= in_.size()) {
            Fail("unexpected end");
            return std::nullopt;
        }
        MiniJson v;
        const char ch = in_[pos_];
        if (ch == '{') {
            ++pos_;
            v.kind = MiniJson::Kind::Object;
            SkipSpace();
            if (pos_ < in_.size() && in_[pos_] == '}') {
                ++pos_;
                return v;
            }
            // The empty object was handled above, so a key is required on each pass. That is also
            // why a comma before the closing brace fails: String finds '}' where it needs a quote.
            for (;;) {
                SkipSpace();
                auto key = String();
                if (!key) {
                    return std::nullopt;
                }
                SkipSpace();
                if (pos_ >= in_.size() || in_[pos_] != ':') {
                    Fail("expected ':'");
                    return std::nullopt;
                }
                ++pos_;
                auto member = Value(depth + 1);
                if (!member) {
                    return std::nullopt;
                }
                // Members stay in input order and repeated keys are kept side by side; Find then
                // returns the first.
                v.members.emplace_back(std::move(*key), std::move(*member));
                SkipSpace();
                if (pos_ < in_.size() && in_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                if (pos_ < in_.size() && in_[pos_] == '}') {
                    ++pos_;
                    return v;
                }
                Fail("expected ',' or '}'");
                return std::nullopt;
            }
        }
        if (ch == '[') {
            ++pos_;
            v.kind = MiniJson::Kind::Array;
            SkipSpace();
            if (pos_ < in_.size() && in_[pos_] == ']') {
                ++pos_;
                return v;
            }
            for (;;) {
                auto item = Value(depth + 1);
                if (!item) {
                    return std::nullopt;
                }
                v.items.push_back(std::move(*item));
                SkipSpace();
                if (pos_ < in_.size() && in_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                if (pos_ < in_.size() && in_[pos_] == ']') {
                    ++pos_;
                    return v;
                }
                Fail("expected ',' or ']'");
                return std::nullopt;
            }
        }
        if (ch == '"') {
            auto s = String();
            if (!s) {
                return std::nullopt;
            }
            v.kind = MiniJson::Kind::String;
            v.text = std::move(*s);
            return v;
        }
        if (Literal("true")) {
            v.kind = MiniJson::Kind::Bool;
            v.boolean = true;
            return v;
        }
        if (Literal("false")) {
            v.kind = MiniJson::Kind::Bool;
            return v;
        }
        if (Literal("null")) {
            return v;
        }
        // Any character that starts no other value ends up here, so this is also where stray
        // characters are reported.
        return Number();
    }

    std::optional<MiniJson> Number()
    {
        const std::size_t start = pos_;
        bool integral = true;
        if (pos_ < in_.size() && in_[pos_] == '-') {
            ++pos_;
        }
        std::size_t digits = 0;
        while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
            ++pos_;
            ++digits;
        }
        if (digits == 0) {
            Fail("unexpected character");
            return std::nullopt;
        }
        if (pos_ < in_.size() && in_[pos_] == '.') {
            integral = false;
            ++pos_;
            while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
                ++pos_;
            }
        }
        if (pos_ < in_.size() && (in_[pos_] == 'e' || in_[pos_] == 'E')) {
            integral = false;
            ++pos_;
            if (pos_ < in_.size() && (in_[pos_] == '+' || in_[pos_] == '-')) {
                ++pos_;
            }
            while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
                ++pos_;
            }
        }
        MiniJson v;
        v.kind = MiniJson::Kind::Number;
        // strtod needs a terminated string, which a view into the input does not provide.
        const std::string token(in_.substr(start, pos_ - start));
        v.number = std::strtod(token.c_str(), nullptr);
        if (integral) {
            // Keeps the exact value, since a double cannot hold every 64-bit integer.
            // 9223372036854775808 is one too large: from_chars reports a range error, integral
            // stays false, integer stays 0, and number still holds the value as a double.
            const auto res =
                std::from_chars(token.data(), token.data() + token.size(), v.integer);
            v.integral = res.ec == std::errc();
        }
        return v;
    }

    std::optional<std::string> String()
    {
        if (pos_ >= in_.size() || in_[pos_] != '"') {
            Fail("expected string");
            return std::nullopt;
        }
        ++pos_;
        std::string out;
        while (pos_ < in_.size()) {
            const char ch = in_[pos_++];
            if (ch == '"') {
                return out;
            }
            // Without the cast, bytes of 0x80 and above would be negative where char is signed,
            // and UTF-8 text would be refused as control characters.
            if (static_cast<unsigned char>(ch) < 0x20) {
                Fail("control character in string");
                return std::nullopt;
            }
            if (ch != '\\') {
                out.push_back(ch);
                continue;
            }
            if (pos_ >= in_.size()) {
                // Leaves the while loop, so a backslash at the very end is reported as an
                // unterminated string. The breaks in the switch below leave just the switch.
                break;
            }
            const char esc = in_[pos_++];
            switch (esc) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                if (pos_ + 4 > in_.size()) {
                    Fail("short \\u escape");
                    return std::nullopt;
                }
                unsigned code = 0;
                const auto res = std::from_chars(in_.data() + pos_, in_.data() + pos_ + 4, code, 16);
                // The pointer check demands four hex digits: "12G4" parses as 0x12 but stops at
                // the G and is refused.
                if (res.ec != std::errc() || res.ptr != in_.data() + pos_ + 4) {
                    Fail("bad \\u escape");
                    return std::nullopt;
                }
                pos_ += 4;
                // Catalogue files hold ASCII only; other code points are kept as UTF-8 of the BMP.
                if (code < 0x80) {
                    out.push_back(static_cast<char>(code));
                } else if (code < 0x800) {
                    // Two bytes carry 5 and 6 bits: 00E9 becomes C3 A9.
                    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
                    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
                } else {
                    // Three bytes carry 4, 6 and 6 bits: 20AC becomes E2 82 AC.
                    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
                    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
                    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
                }
                break;
            }
            default:
                Fail("bad escape");
                return std::nullopt;
            }
        }
        Fail("unterminated string");
        return std::nullopt;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    std::string error_;
};

} // namespace

std::optional<MiniJson> MiniJson::Parse(std::string_view input, std::string& error)
{
    Parser parser(input);
    return parser.Document(error);
}

// Scans in order and also gives null on a value that is not an object, as its member list is
// empty. The pointer refers into this tree and lasts no longer than the member does.
const MiniJson* MiniJson::Find(std::string_view key) const
{
    for (const auto& [name, value] : members) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

std::string MiniJson::Quote(std::string_view s)
{
    std::string out = "\"";
    for (const char ch : s) {
        if (ch == '"' || ch == '\\') {
            out.push_back('\\');
            out.push_back(ch);
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(ch));
            out += buf;
        } else {
            out.push_back(ch);
        }
    }
    out.push_back('"');
    return out;
}

} // namespace tools
