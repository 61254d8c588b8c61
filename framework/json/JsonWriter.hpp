#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

/// Prints JSON text, compact by default, with invariant number text whatever the culture.
/// With Validate on (default) it refuses structurally wrong sequences with JsonException,
/// so a lone scalar cannot be printed at the top level.
class JsonWriter
{
public:
    JsonWriter();

    /// The text written so far.
    [[nodiscard]] const std::string& ToString() const { return buffer_; }
    /// Moves the text out and resets the writer.
    [[nodiscard]] std::string TakeString();
    void Reset();

    [[nodiscard]] bool PrettyPrint() const { return prettyPrint_; }
    void SetPrettyPrint(bool value) { prettyPrint_ = value; }
    [[nodiscard]] int IndentValue() const { return indentValue_; }
    void SetIndentValue(int value) { indentValue_ = value; }
    [[nodiscard]] bool Validate() const { return validate_; }
    void SetValidate(bool value) { validate_ = value; }

    void WriteObjectStart();
    void WriteObjectEnd();
    void WriteArrayStart();
    void WriteArrayEnd();
    void WritePropertyName(std::string_view name);
    void Write(bool value);
    void Write(std::int32_t value);
    void Write(std::int64_t value);
    void Write(std::uint64_t value);
    /// General format, 7 significant digits; ".0" appended to whole numbers; null for NaN/infinity.
    void Write(float value);
    /// General format, 15 significant digits; as for float.
    void Write(double value);
    void Write(std::string_view value);
    /// Null pointer writes null.
    void Write(const char* value);
    void WriteNull();
    template <typename T>
        requires std::integral<T> && (!std::same_as<T, bool>) && (!std::same_as<T, std::int32_t>) &&
        (!std::same_as<T, std::int64_t>) && (!std::same_as<T, std::uint64_t>)
    void Write(T value)
    {
        if constexpr (std::is_signed_v<T>) {
            Write(static_cast<std::int64_t>(value));
        } else {
            Write(static_cast<std::uint64_t>(value));
        }
    }

    /// Appends str as a quoted JSON string with this writer's escapes.
    static void AppendQuoted(std::string& out, std::string_view str);

private:
    struct WriterContext
    {
        int Count = 0;
        bool InArray = false;
        bool InObject = false;
        bool ExpectingValue = false;
    };

    enum class Step
    {
        CloseArray,
        CloseObject,
        OpenOrValue,
        Property,
        Value,
    };

    void DoValidation(Step step);
    void BeginItem();
    void NewLine();
    void WriteNumberText(std::string_view text);
    void OpenContainer(char bracket, bool array);
    void CloseContainer(char bracket);

    WriterContext context_;
    std::vector<WriterContext> ctxStack_;
    bool hasReachedEnd_ = false;
    int indentation_ = 0;
    int indentValue_ = 1;
    std::string buffer_;
    bool prettyPrint_ = false;
    bool validate_ = true;
};

} // namespace fw
