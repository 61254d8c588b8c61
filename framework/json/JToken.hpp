#pragma once

#include "framework/json/IToJson.hpp"
#include "framework/json/JType.hpp"
#include "framework/json/fwd.hpp"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace fw {

namespace detail {
JTokenPtr MakeArray(std::vector<JTokenPtr> items);

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Integral kinds without their own Create overload (short, unsigned, long long, size_t...).
template <typename T>
concept OtherIntegral = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, std::int32_t> &&
    !std::same_as<T, std::int64_t>;

template <typename R>
concept NodeRange = std::ranges::input_range<R> && !std::convertible_to<const R&, std::string_view> &&
    !IsOptional<std::remove_cvref_t<R>>::value;
} // namespace detail

/// A node of the JSON tree. Every node answers every typed read in three strengths:
/// As… (the value or JInvalidTypeException), Get… (the value or none), Opt… (the value
/// or the caller's default). Nodes always live in a shared_ptr (make_shared or Create).
class JToken : public std::enable_shared_from_this<JToken>
{
public:
    virtual ~JToken() = default;
    JToken(const JToken&) = delete; // nodes are shared by pointer; Copy() makes a deep copy
    JToken& operator=(const JToken&) = delete;

    [[nodiscard]] JType Type() const { return type_; }
    /// The member name while in an object, the missing name for a placeholder, else empty.
    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Equality (same class and equal value; containers only to themselves), hash, text.
    [[nodiscard]] virtual bool Equals(const JToken& other) const;
    [[nodiscard]] virtual std::size_t HashCode() const;
    /// Containers and placeholders: compact JSON. Scalars: the value's text (a string bare).
    [[nodiscard]] virtual std::string ToString() const = 0;
    /// The node as indented JSON (tabs).
    [[nodiscard]] std::string ToFormatString() const;

    // Indexers. Base: JInvalidTypeException "Get[int]", "Set[int]", "Get[string]", "Set[string]".
    [[nodiscard]] virtual JTokenPtr Item(int index) const;
    virtual void SetItem(int index, JTokenPtr value);
    [[nodiscard]] virtual JTokenPtr Item(std::string_view name) const;
    virtual void SetItem(std::string_view name, JTokenPtr value);
    JTokenPtr operator[](int index) const { return Item(index); }
    JTokenPtr operator[](std::string_view name) const { return Item(name); }
    JTokenPtr operator[](const char* name) const { return Item(std::string_view(name)); }
    /// Set with any value Create accepts: obj->Set("index", 5), obj->Set("blocks", arr).
    template <typename T>
    void Set(std::string_view name, T&& value) { SetItem(name, Create(std::forward<T>(value))); }
    template <typename T>
    void Set(int index, T&& value) { SetItem(index, Create(std::forward<T>(value))); }

    /// Path lookup "a.b.0": a placeholder named by the first segment that finds no container.
    [[nodiscard]] virtual JTokenPtr Get(std::string_view path) const;
    [[nodiscard]] virtual int Count() const;
    /// Deep copy; a copy carries no name.
    [[nodiscard]] virtual JTokenPtr Copy() const = 0;

    [[nodiscard]] virtual JAny AsValue() const;
    [[nodiscard]] virtual bool AsBool() const;
    [[nodiscard]] virtual std::int32_t AsInt() const;
    [[nodiscard]] virtual std::int64_t AsLong() const;
    [[nodiscard]] virtual float AsFloat() const;
    [[nodiscard]] virtual double AsDouble() const;
    [[nodiscard]] virtual std::string AsString() const;
    [[nodiscard]] virtual JCollectionPtr AsCollection() const;
    [[nodiscard]] virtual JArrayPtr AsArray() const;
    [[nodiscard]] virtual JObjectPtr AsObject() const;

    [[nodiscard]] virtual std::optional<JAny> GetValue() const;
    [[nodiscard]] virtual std::optional<bool> GetBool() const;
    [[nodiscard]] virtual std::optional<std::int32_t> GetInt() const;
    [[nodiscard]] virtual std::optional<std::int64_t> GetLong() const;
    [[nodiscard]] virtual std::optional<float> GetFloat() const;
    [[nodiscard]] virtual std::optional<double> GetDouble() const;
    [[nodiscard]] virtual std::optional<std::string> GetString() const;
    /// Null pointer for none.
    [[nodiscard]] virtual JCollectionPtr GetCollection() const;
    [[nodiscard]] virtual JArrayPtr GetArray() const;
    [[nodiscard]] virtual JObjectPtr GetObject() const;

    [[nodiscard]] virtual JAny OptValue(JAny def) const;
    [[nodiscard]] virtual bool OptBool(bool def) const;
    [[nodiscard]] virtual std::int32_t OptInt(std::int32_t def) const;
    [[nodiscard]] virtual std::int64_t OptLong(std::int64_t def) const;
    [[nodiscard]] virtual float OptFloat(float def) const;
    [[nodiscard]] virtual double OptDouble(double def) const;
    [[nodiscard]] virtual std::string OptString(std::string def) const;
    [[nodiscard]] std::string OptString() const { return OptString(std::string()); }
    [[nodiscard]] virtual JCollectionPtr OptCollection(JCollectionPtr def) const;
    [[nodiscard]] virtual JArrayPtr OptArray(JArrayPtr def) const;
    [[nodiscard]] virtual JObjectPtr OptObject(JObjectPtr def) const;
    /// The node's own answer, else a new empty array / object.
    [[nodiscard]] JCollectionPtr OptCollection() const;
    [[nodiscard]] JArrayPtr OptArray() const;
    [[nodiscard]] JObjectPtr OptObject() const;

    template <typename E>
    [[nodiscard]] E AsEnum() const { return static_cast<E>(AsInt()); }
    template <typename E>
    [[nodiscard]] E OptEnum(E def) const { return static_cast<E>(OptInt(static_cast<std::int32_t>(def))); }

    virtual void Write(JsonWriter& writer) const = 0;

    [[nodiscard]] bool Is(JType type) const { return type_ == type; }
    [[nodiscard]] bool IsNone() const { return type_ == JType::None; }
    [[nodiscard]] bool IsNull() const { return type_ == JType::Null; }
    [[nodiscard]] bool IsValid() const { return type_ != JType::None && type_ != JType::Null; }
    [[nodiscard]] bool IsValue() const { return type_ == JType::Bool || type_ == JType::Number || type_ == JType::String; }
    [[nodiscard]] bool IsBool() const { return type_ == JType::Bool; }
    [[nodiscard]] bool IsNumber() const { return type_ == JType::Number; }
    [[nodiscard]] bool IsString() const { return type_ == JType::String; }
    [[nodiscard]] bool IsObject() const { return type_ == JType::Object; }
    [[nodiscard]] bool IsArray() const { return type_ == JType::Array; }

    /// Null-safe equality of two node pointers (two nulls are equal).
    [[nodiscard]] static bool Equals(const JTokenPtr& a, const JTokenPtr& b);

    /// One JSON value (an object or an array); null for empty text; reader errors raise JsonException.
    [[nodiscard]] static JTokenPtr Parse(std::string_view text);
    /// Parse, and def on any error.
    [[nodiscard]] static JTokenPtr OptParse(std::string_view text, JTokenPtr def);

    // Nodes from native values: null -> JNull, node -> itself, string -> JString, bool -> JBool,
    // int32 -> JInt, int64 -> JLong, float -> JFloat, double -> JDouble, optional -> value or JNull,
    // IToJson -> its ToJson(), ranges -> JArray, enums and other integers -> JInt / JLong.
    [[nodiscard]] static JTokenPtr Create(std::nullptr_t);
    [[nodiscard]] static JTokenPtr Create(JTokenPtr node);
    [[nodiscard]] static JTokenPtr Create(bool value);
    [[nodiscard]] static JTokenPtr Create(std::int32_t value);
    [[nodiscard]] static JTokenPtr Create(std::int64_t value);
    [[nodiscard]] static JTokenPtr Create(float value);
    [[nodiscard]] static JTokenPtr Create(double value);
    [[nodiscard]] static JTokenPtr Create(std::string value);
    [[nodiscard]] static JTokenPtr Create(std::string_view value);
    [[nodiscard]] static JTokenPtr Create(const char* value);
    [[nodiscard]] static JTokenPtr Create(const IToJson& value);
    template <typename T>
    [[nodiscard]] static JTokenPtr Create(const std::optional<T>& value)
    {
        return value ? Create(*value) : Create(nullptr);
    }
    template <typename T>
        requires detail::OtherIntegral<T> || std::is_enum_v<T>
    [[nodiscard]] static JTokenPtr Create(T value)
    {
        if constexpr (std::is_enum_v<T>) {
            return Create(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) {
            return Create(static_cast<std::int32_t>(value));
        } else {
            return Create(static_cast<std::int64_t>(value));
        }
    }
    template <typename R>
        requires detail::NodeRange<R>
    [[nodiscard]] static JTokenPtr Create(const R& items)
    {
        std::vector<JTokenPtr> nodes;
        for (auto&& item : items) {
            nodes.push_back(Create(static_cast<std::ranges::range_value_t<R>>(item)));
        }
        return detail::MakeArray(std::move(nodes));
    }

protected:
    explicit JToken(JType type) : type_(type) {}
    /// Raises JInvalidTypeException naming the operation, this node's kind and name.
    [[noreturn]] void ThrowInvalid(std::string_view operation) const;
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> Self() const
    {
        return std::static_pointer_cast<T>(std::const_pointer_cast<JToken>(shared_from_this()));
    }

private:
    const JType type_;
    std::string name_;
};

/// Short form of JToken::Create: obj->Add("hint", fw::J(3)).
template <typename T>
[[nodiscard]] JTokenPtr J(T&& value)
{
    return JToken::Create(std::forward<T>(value));
}

/// Value equality as JToken::Equals (null-safe on pointers, see JToken::Equals(a, b)).
[[nodiscard]] inline bool operator==(const JToken& a, const JToken& b)
{
    return a.Equals(b);
}

} // namespace fw
