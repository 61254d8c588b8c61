#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace fw {

/// One argument of a composite format: text, an integer or a floating-point number.
class FormatArg
{
public:
    FormatArg(std::string text) : value_(std::move(text)) {}
    FormatArg(const char* text) : value_(std::string(text ? text : "")) {}
    FormatArg(std::string_view text) : value_(std::string(text)) {}
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    FormatArg(T number) : value_(static_cast<std::int64_t>(number))
    {
    }
    template <typename T>
        requires std::is_floating_point_v<T>
    FormatArg(T number) : value_(static_cast<double>(number))
    {
    }
    FormatArg(bool flag) : value_(std::string(flag ? "True" : "False")) {}

    [[nodiscard]] const std::variant<std::string, std::int64_t, double>& Value() const { return value_; }

private:
    std::variant<std::string, std::int64_t, double> value_;
};

/// A malformed format text or an index beyond the arguments.
class FormatException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Composite formatting as the text tables use it: "{0}", "{1,5}", "{0:N2}",
/// "{{" and "}}" for braces. Numbers follow the current Culture. Format specs:
/// D<n> (zero padded), N<n> (grouped), F<n> (fixed), X/x (hex), G or none.
class CompositeFormat
{
public:
    [[nodiscard]] static std::string Format(std::string_view format, std::span<const FormatArg> args);
};

} // namespace fw
