/*
 * Selects at compile time, by C++ type, how a JSON token becomes a value. Each supported type has
 * a specialisation whose Read either fills `out` and returns true, or returns false with an error
 * that shows the token it got. Specialisations build on each other: a raw component pointer is
 * read as a Handle, and a vector reads each element through the element's own specialisation.
 * Handles and vectors also have Remap, which redirects references through a CloneMap when a tree
 * is copied. Path lookups go through the TemplateContext, so the objects they name must already
 * exist when Read is called.
 */
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Vector2.hpp"
#include "framework/json/Json.hpp"
#include "framework/ui/effects/RangeFloat.hpp"
#include "framework/ui/templates/TemplateContext.hpp"
#include "framework/ui/templates/TemplateEnums.hpp"
#include "framework/ui/stack/UIArgs.hpp"
#include "framework/ui/Vector3.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace fw {

/// The registered display name of a component type (for error lines); the C++ name when
/// the type is not registered. Defined with the registry.
std::string ComponentTypeName(const std::type_info& type);

/// How a template value of C++ type V is read from JSON, and how it follows Instantiate.
/// `Read` returns false with `error` set for a bad value ("expected a number, got \"x\"").
template <typename V, typename Enable = void>
struct TemplateValue
{
    // Types without a specialisation land here. There is no Read to call, so generic code has to
    // test kSupported first. A vector of such a type lands here as well, because the vector
    // specialisation requires a supported element.
    static constexpr bool kSupported = false;
};

namespace detail {

// Text of a token for error messages. Strings get quotes, so the string "5" can be told from the
// number 5. Text over 40 characters is cut to 37 plus "...", which makes 40 again; a long string
// loses its closing quote that way.
inline std::string Shown(const JTokenPtr& token)
{
    if (!token || token->IsNone()) {
        return "nothing";
    }
    std::string text = token->ToString();
    if (token->IsString()) {
        text = "\"" + text + "\"";
    }
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    return text;
}

inline bool ReadNumber(const JTokenPtr& token, double& out, std::string& error)
{
    if (!token || !token->IsNumber()) {
        error = "expected a number, got " + Shown(token);
        return false;
    }
    out = token->AsDouble();
    return true;
}

// Reads a list of minCount to maxCount numbers into `out`, which needs room for maxCount floats.
// Slots beyond the list's length are not touched, and a bad element can leave earlier slots
// written, so callers pass a zeroed local array and copy it only on success.
inline bool ReadFloats(const JTokenPtr& token, float* out, std::size_t minCount, std::size_t maxCount,
                       std::string& error)
{
    auto array = token ? token->GetArray() : nullptr;
    // The wording covers the shapes 2 to 2, 3 to 3 and 2 to 3; other counts would need new text
    // here.
    const std::string expected = minCount == maxCount ? "[" + std::string(minCount == 2 ? "x, y" : "x, y, z") + "]"
                                                      : "[x, y] or [x, y, z]";
    if (!array || array->Count() < static_cast<int>(minCount) || array->Count() > static_cast<int>(maxCount)) {
        error = "expected " + expected + ", got " + Shown(token);
        return false;
    }
    for (int i = 0; i < array->Count(); ++i) {
        double v = 0;
        if (!ReadNumber((*array)[i], v, error)) {
            // Replaces the message about the single element with one that shows the whole list,
            // since the expected shape helps more than "expected a number".
            error = "expected " + expected + ", got " + Shown(token);
            return false;
        }
        out[i] = static_cast<float>(v);
    }
    return true;
}

} // namespace detail

// Takes only JSON true and false; a string such as "true" is refused.
template <>
struct TemplateValue<bool>
{
    static constexpr bool kSupported = true;
    static bool Read(const JTokenPtr& token, bool& out, const TemplateContext&, std::string& error)
    {
        if (!token || !token->IsBool()) {
            error = "expected true or false, got " + detail::Shown(token);
            return false;
        }
        out = token->AsBool();
        return true;
    }
};

// Covers every integer type except bool, which is excluded because it has its own specialisation
// above and both would otherwise match.
template <typename V>
struct TemplateValue<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>>
{
    static constexpr bool kSupported = true;
    static bool Read(const JTokenPtr& token, V& out, const TemplateContext&, std::string& error)
    {
        double v = 0;
        if (!detail::ReadNumber(token, v, error)) {
            error = "expected a whole number, got " + detail::Shown(token);
            return false;
        }
        // The checks run on the double, before the cast, because casting a value that does not fit
        // would be undefined. For an 8-bit unsigned type, 255 passes while 256, -1 and 2.5 are
        // refused.
        if (v != std::floor(v) || v < static_cast<double>(std::numeric_limits<V>::lowest()) ||
            v > static_cast<double>(std::numeric_limits<V>::max())) {
            error = "expected a whole number, got " + detail::Shown(token);
            return false;
        }
        out = static_cast<V>(v);
        return true;
    }
};

// Whole numbers are fine here too, so 1 and 1.0 both work. The value is read as a double and
// narrowed to V, and the error text from ReadNumber is passed on unchanged.
template <typename V>
struct TemplateValue<V, std::enable_if_t<std::is_floating_point_v<V>>>
{
    static constexpr bool kSupported = true;
    static bool Read(const JTokenPtr& token, V& out, const TemplateContext&, std::string& error)
    {
        double v = 0;
        if (!detail::ReadNumber(token, v, error)) {
            return false;
        }
        out = static_cast<V>(v);
        return true;
    }
};

// Nothing is converted to text: a number where a string belongs fails with "expected a string, got
// 5".
template <>
struct TemplateValue<std::string>
{
    static constexpr bool kSupported = true;
    static bool Read(const JTokenPtr& token, std::string& out, const TemplateContext&, std::string& error)
    {
        if (!token || !token->IsString()) {
            error = "expected a string, got " + detail::Shown(token);
            return false;
        }
        out = token->AsString();
        return true;
    }
};

template <>
struct TemplateValue<engine::Color>
{
    static constexpr bool kSupported = true;
    static bool Read(const JTokenPtr& token, engine::Color& out, const TemplateContext&, std::string& error)
    {
        // A token that is not a string and a string that does not parse both end as nullopt, so
        // they share one message.
        auto parsed = token && token->IsString() ? engine::Color::TryParse(token->AsString()) : std::nullopt;
        if (!parsed) {
            error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + detail::Shown(token);
            return false;
        }
        out = *parsed;
        return true;
    }
};

// Needs exactly two numbers. They go through a local array, so `out` keeps its old value when the
// list is bad.
template <>
struct TemplateValue<engine::Vector2>
{
    static constexpr bool kSupported = true;
    static bool Read(const JTokenPtr& token, engine::Vector2& out, const TemplateContext&, std::string& error)
    {
        float v[2] = {};
        if (!detail::ReadFloats(token, v, 2, 2, error)) {
            return false;
        }
        out = {v[0], v[1]};
        return true;
    }
};

template <>
struct TemplateValue<Vector3>
{
    static constexpr bool kSupported = true;
    static bool Read(const JTokenPtr& token, Vector3& out, const TemplateContext&, std::string& error)
    {
        // The zeroed array supplies z when the list has two numbers: [1, 2] gives (1, 2, 0).
        float v[3] = {};
        if (!detail::ReadFloats(token, v, 2, 3, error)) {
            return false;
        }
        out = {v[0], v[1], v[2]};
        return true;
    }
};

template <>
struct TemplateValue<RangeFloat>
{
    static constexpr bool kSupported = true;
    static bool Read(const JTokenPtr& token, RangeFloat& out, const TemplateContext&, std::string& error)
    {
        float v[2] = {};
        if (!detail::ReadFloats(token, v, 2, 2, error)) {
            // Overrides the text from ReadFloats, which would speak of [x, y] for a two-number
            // list.
            error = "expected [min, max], got " + detail::Shown(token);
            return false;
        }
        out = {v[0], v[1]};
        return true;
    }
};

// Reads an enum by name only; a number is refused even if it equals one of the values. The names
// must have been registered with TemplateEnums for exactly this type beforehand, otherwise every
// string fails and the message says that the names are not registered.
template <typename E>
struct TemplateValue<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static constexpr bool kSupported = true;
    static bool Read(const JTokenPtr& token, E& out, const TemplateContext&, std::string& error)
    {
        if (token && token->IsString()) {
            if (auto v = TemplateEnums::Find(typeid(E), token->AsString())) {
                out = static_cast<E>(*v);
                return true;
            }
        }
        error = "expected one of " + (TemplateEnums::Has(typeid(E)) ? TemplateEnums::NamesOf(typeid(E))
                                                                     : "(names of " + TypeDisplayName(typeid(E)) +
                                                                           " not registered)") +
                ", got " + detail::Shown(token);
        return false;
    }
};

/// A sprite by resource path ("UI/Icons/star"); null clears it.
template <>
struct TemplateValue<std::shared_ptr<engine::Sprite>>
{
    static constexpr bool kSupported = true;
    static bool Read(const JTokenPtr& token, std::shared_ptr<engine::Sprite>& out, const TemplateContext&,
                     std::string& error)
    {
        // An explicit null clears the sprite, while a missing token falls through to the error
        // below.
        if (token && token->IsNull()) {
            out = nullptr;
            return true;
        }
        if (!token || !token->IsString()) {
            error = "expected a sprite path, got " + detail::Shown(token);
            return false;
        }
        // The result goes straight into `out`, so a sprite that is not found leaves `out` null as
        // well as returning false.
        out = engine::Sprite::Load(token->AsString());
        if (!out) {
            error = "no sprite '" + token->AsString() + "'";
            return false;
        }
        return true;
    }
};

/// A reference to an object or a component of the template, by path from its root
/// ("Top/Clock"; "" is the root; null is none).
template <typename T>
struct TemplateValue<engine::Handle<T>>
{
    static constexpr bool kSupported = true;
    static bool Read(const JTokenPtr& token, engine::Handle<T>& out, const TemplateContext& ctx, std::string& error)
    {
        if (token && token->IsNull()) {
            out = nullptr;
            return true;
        }
        if (!token || !token->IsString()) {
            error = "expected a path, got " + detail::Shown(token);
            return false;
        }
        const std::string path = token->AsString();
        // Resolve fills `error` itself when the path leads nowhere, so there is nothing to add
        // before returning.
        engine::GameObject* obj = ctx.Resolve(path, error);
        if (!obj) {
            return false;
        }
        // A Handle to GameObject takes the object found; any other T must be a component on that
        // object, and its absence is an error rather than a null handle.
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            out = obj;
        } else {
            T* component = obj->GetComponent<T>();
            if (!component) {
                // The root's empty path is shown as "." so that the message does not end in empty
                // quotes.
                error = "no " + ComponentTypeName(typeid(T)) + " on '" + (path.empty() ? "." : path) + "'";
                return false;
            }
            out = component;
        }
        return true;
    }
    // Read yields a reference into the prototype. After a copy it has to go through the map, or
    // the copy would keep pointing at the prototype's object.
    static void Remap(engine::Handle<T>& value, const engine::CloneMap& map) { value = map.Map(value); }
};

/// A raw pointer to a component of the template, for setters (`SetTargetGraphic(Graphic*)`).
template <typename T>
struct TemplateValue<T*, std::enable_if_t<std::is_base_of_v<engine::Component, T>>>
{
    // Reads through a Handle, so paths, null and errors behave the same. There is no Remap here: a
    // pointer kept by its receiver is not redirected by this type when the tree is copied. T must
    // be a complete type for the base class test.
    static constexpr bool kSupported = true;
    static bool Read(const JTokenPtr& token, T*& out, const TemplateContext& ctx, std::string& error)
    {
        engine::Handle<T> handle;
        if (!TemplateValue<engine::Handle<T>>::Read(token, handle, ctx, error)) {
            return false;
        }
        out = handle.Get();
        return true;
    }
};

template <typename V>
struct TemplateValue<std::vector<V>, std::enable_if_t<TemplateValue<V>::kSupported>>
{
    static constexpr bool kSupported = true;
    static bool Read(const JTokenPtr& token, std::vector<V>& out, const TemplateContext& ctx, std::string& error)
    {
        auto array = token ? token->GetArray() : nullptr;
        if (!array) {
            error = "expected a list, got " + detail::Shown(token);
            return false;
        }
        // Elements are collected aside and moved into `out` at the end, so one bad element leaves
        // the old list whole. An empty JSON list is valid and replaces the old content with
        // nothing.
        std::vector<V> values;
        values.reserve(static_cast<std::size_t>(array->Count()));
        for (int i = 0; i < array->Count(); ++i) {
            V v{};
            if (!TemplateValue<V>::Read((*array)[i], v, ctx, error)) {
                // Built by appends: GCC 12 at -O2 misreads `"[" + std::string&&` as an
                // overlapping copy (-Wrestrict) and the Release build stops.
                std::string where = "[";
                where += std::to_string(i);
                where += "]: ";
                // Puts the element's index in front of its error, as in "[1]: expected a number,
                // got ...". Lists within lists add one index per level, the outermost first.
                error = where + error;
                return false;
            }
            values.push_back(std::move(v));
        }
        out = std::move(values);
        return true;
    }
    static void Remap(std::vector<V>& values, const engine::CloneMap& map)
    {
        // Does nothing for elements that have no Remap, so callers may use it on any supported
        // vector. Nested vectors work too, since a vector's own Remap satisfies the test and
        // carries on down to the handles.
        if constexpr (requires(V& v) { TemplateValue<V>::Remap(v, map); }) {
            for (auto& v : values) {
                TemplateValue<V>::Remap(v, map);
            }
        }
    }
};

} // namespace fw
