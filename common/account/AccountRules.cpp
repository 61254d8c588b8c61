#include "common/account/AccountRules.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

namespace account {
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
    // Invalid UTF-8 in a subject then simply does not match instead of failing the call.
    return Code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                              PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr));
}

bool Matches(const Code& code, std::string_view text)
{
    if (!code) {
        return false;
    }
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(code.get(), nullptr), &pcre2_match_data_free);
    return pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data.get(),
                       nullptr) >= 0;
}

} // namespace

bool IsValidUsername(std::string_view name)
{
    static const Code code = Compile("^[a-zA-Z0-9_]{6,16}$");
    return Matches(code, name);
}

bool IsValidPassword(std::string_view password)
{
    // "-" comes last in the class, so it is itself and not a range from "=" to "_".
    static const Code code = Compile("^[A-Za-z0-9+=_.,<>?-]{6,16}$");
    return Matches(code, password);
}

bool IsValidCardName(std::string_view name)
{
    static const Code code = Compile("^[\\x{4E00}-\\x{9FA5}\\x{F900}-\\x{FA2D}\\x{00B7}]{2,20}$");
    return Matches(code, name);
}

bool IsValidCardId(std::string_view id)
{
    // 18 digits: six of place, yyyymmdd, three of sequence and a check character; the old
    // 15-digit form: six of place, yymmdd, three of sequence.
    static const Code code = Compile(
        "^[1-9]\\d{5}(18|19|([23]\\d))\\d{2}((0[1-9])|(10|11|12))(([0-2][1-9])|10|20|30|31)\\d{3}[0-9Xx]$"
        "|^[1-9]\\d{5}\\d{2}((0[1-9])|(10|11|12))(([0-2][1-9])|10|20|30|31)\\d{3}$");
    return Matches(code, id);
}

std::string NormalisedCardId(std::string id)
{
    for (char& c : id) {
        c = c == 'x' ? 'X' : c;
    }
    return id;
}

} // namespace account
