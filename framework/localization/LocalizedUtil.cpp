/*
 * Forwards text lookups to LocalizedDict and supplies the line break and character tests used
 * around the tables. LocalizedDict calls back into RecoverNewLine for its results, so the two
 * depend on each other. The character tests run PCRE2 patterns that are compiled once and kept.
 */
#include "framework/localization/LocalizedUtil.hpp"

#include "engine/core/Log.hpp"
#include "framework/localization/LocalizedDict.hpp"

// Must come before the include: pcre2.h uses it to map the generic names to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

namespace fw {
namespace {

struct CodeDeleter
{
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
using Code = std::unique_ptr<pcre2_code, CodeDeleter>;

Code Compile(const char* pattern)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    // Invalid UTF-8 in the subject simply does not match instead of failing the call.
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                                     PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (!code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        engine::Log::Error(std::string("LocalizedUtil: bad pattern: ") + reinterpret_cast<const char*>(message));
    }
    return Code(code);
}

bool Matches(const Code& code, std::string_view text)
{
    // A pattern that failed to compile counts as no match, since PCRE2 needs a compiled pattern.
    if (!code) {
        return false;
    }
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(code.get(), nullptr), &pcre2_match_data_free);
    int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data.get(), nullptr);
    // pcre2_match gives a negative number both for no match and for an error, so either one reads
    // as false.
    return rc >= 0;
}

const Code& ChinesePattern()
{
    // Compiled on the first call; a failed compile is kept as null too, so it is logged once and
    // not retried.
    static const Code code = Compile("[\\x{4e00}-\\x{9fa5}]");
    return code;
}

const Code& ChineseOrEnglishPattern()
{
    static const Code code = Compile("[\\x{4e00}-\\x{9fa5}]|[a-zA-Z]");
    return code;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever.
    for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
}

} // namespace

std::string LocalizedUtil::ToLocalized(const std::string& key) { return LocalizedDict::Localized(key, {}); }

std::string LocalizedUtil::ToLocalized(const std::string& key, const std::vector<FormatArg>& args)
{
    return LocalizedDict::Localized(key, args);
}

std::string LocalizedUtil::ReplaceNewLine(std::string_view text)
{
    std::string out(text);
    // The pair goes first: "a\r\nb" gives "a$$$b", whereas replacing "\r" first would leave "\n"
    // to become a second placeholder.
    ReplaceAll(out, "\r\n", NEWLINE_PLACEHOLDER);
    ReplaceAll(out, "\r", NEWLINE_PLACEHOLDER);
    ReplaceAll(out, "\n", NEWLINE_PLACEHOLDER);
    return out;
}

// Lone breaks do not survive a round trip: "a\nb" is stored as "a$$$b" and comes back as "a\r\nb".
std::string LocalizedUtil::RecoverNewLine(std::string_view text)
{
    std::string out(text);
    ReplaceAll(out, NEWLINE_PLACEHOLDER, "\r\n");
    return out;
}

bool LocalizedUtil::ContainChinese(std::string_view text) { return Matches(ChinesePattern(), text); }

bool LocalizedUtil::ContainChineseOrEnglish(std::string_view text)
{
    return Matches(ChineseOrEnglishPattern(), text);
}

} // namespace fw
