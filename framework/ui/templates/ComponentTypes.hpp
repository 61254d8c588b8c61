#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiEvent.hpp"
#include "framework/json/Json.hpp"
#include "framework/ui/stack/ShowArgs.hpp"
#include "framework/ui/templates/TemplateContext.hpp"
#include "framework/ui/templates/TemplateValue.hpp"

#include <functional>
#include <tuple>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace fw {

/// The value an event passes or a binding fixes: nothing, a bool, an int, a float or a string.
using BindValue = std::variant<std::monostate, bool, int, float, std::string>;

/// Kinds of values of events and bound methods (the index in BindValue).
enum class BindKind
{
    None,
    Bool,
    Int,
    Float,
    String,
};

const char* BindKindName(BindKind kind);

/// What a template may do with one component type: add it, set its fields, bind its methods
/// to events and bind its events to methods.
class ComponentType
{
public:
    using Adder = std::function<engine::Component*(engine::GameObject&)>;
    using FieldReader =
        std::function<bool(engine::Component&, const JTokenPtr&, const TemplateContext&, std::string& error)>;
    using FieldRemapper = std::function<void(engine::Component&, const engine::CloneMap&)>;
    using Invoker = std::function<void(engine::Component&, const BindValue&)>;
    using Subscriber = std::function<void(engine::Component& source, const engine::Tracked& owner,
                                          std::function<void(const BindValue&)> listener)>;

    struct Field
    {
        FieldReader read;
        FieldRemapper remap; // empty for plain values
    };
    struct Method
    {
        BindKind kind = BindKind::None;
        Invoker invoke;
    };
    struct Event
    {
        BindKind kind = BindKind::None;
        Subscriber subscribe;
    };

    ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] std::type_index Type() const { return type_; }
    /// Adds the component to an object, or returns the one it has (RectTransform). Null for
    /// types that a template cannot add (abstract bases).
    engine::Component* AddTo(engine::GameObject& object) const { return adder_ ? adder_(object) : nullptr; }
    [[nodiscard]] bool CanAdd() const { return static_cast<bool>(adder_); }
    /// The component of this type on `object`, if any.
    [[nodiscard]] engine::Component* FindOn(const engine::GameObject& object) const;

    [[nodiscard]] const Field* FindField(const std::string& name) const;
    [[nodiscard]] const Method* FindMethod(const std::string& name) const;
    [[nodiscard]] const Event* FindEvent(const std::string& name) const;
    [[nodiscard]] const std::map<std::string, Field>& Fields() const { return fields_; }

    /// Re-points every registered reference field of `component` through `map`.
    void RemapFields(engine::Component& component, const engine::CloneMap& map) const;

private:
    template <typename T>
    friend class ComponentTypeBuilder;
    friend class ComponentTypes;
    std::string name_;
    std::type_index type_;
    Adder adder_;
    std::function<bool(const engine::Component&)> isInstance_;
    std::map<std::string, Field> fields_;
    std::map<std::string, Method> methods_;
    std::map<std::string, Event> events_;
};

namespace detail {

template <typename V>
struct BindKindOf;
template <>
struct BindKindOf<bool>
{
    static constexpr BindKind kind = BindKind::Bool;
};
template <>
struct BindKindOf<int>
{
    static constexpr BindKind kind = BindKind::Int;
};
template <>
struct BindKindOf<float>
{
    static constexpr BindKind kind = BindKind::Float;
};
template <>
struct BindKindOf<std::string>
{
    static constexpr BindKind kind = BindKind::String;
};

template <typename... Args>
struct EventKindOf
{
    static_assert(sizeof...(Args) <= 1, "template events carry at most one value");
};
template <>
struct EventKindOf<>
{
    static constexpr BindKind kind = BindKind::None;
};
template <typename A>
struct EventKindOf<A>
{
    static constexpr BindKind kind = BindKindOf<std::decay_t<A>>::kind;
};

template <typename T>
T* As(engine::Component& c)
{
    return dynamic_cast<T*>(&c);
}

} // namespace detail

/// Fluent registration of one component type (see fw::ComponentTypes::Register).
template <typename T>
class ComponentTypeBuilder
{
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    /// A data member the template sets directly (and, for references, Instantiate re-points
    /// through RemapFields).
    template <typename V>
    ComponentTypeBuilder& Field(const std::string& name, V T::*member)
    {
        static_assert(TemplateValue<V>::kSupported, "this field type cannot be read from a template");
        ComponentType::Field field;
        field.read = [member](engine::Component& c, const JTokenPtr& token, const TemplateContext& ctx,
                              std::string& error) {
            V value{};
            if (!TemplateValue<V>::Read(token, value, ctx, error)) {
                return false;
            }
            detail::As<T>(c)->*member = std::move(value);
            return true;
        };
        if constexpr (requires(V& v, const engine::CloneMap& m) { TemplateValue<V>::Remap(v, m); }) {
            field.remap = [member](engine::Component& c, const engine::CloneMap& map) {
                if (T* self = detail::As<T>(c)) {
                    TemplateValue<V>::Remap(self->*member, map);
                }
            };
        }
        type_.fields_[name] = std::move(field);
        return *this;
    }

    /// A value set through a setter (`SetFontSize(int)`, `SetText(std::string)`).
    template <typename R, typename P>
    ComponentTypeBuilder& Setter(const std::string& name, R (T::*setter)(P))
    {
        using V = std::decay_t<P>;
        static_assert(TemplateValue<V>::kSupported, "this setter's type cannot be read from a template");
        type_.fields_[name].read = [setter](engine::Component& c, const JTokenPtr& token, const TemplateContext& ctx,
                                            std::string& error) {
            V value{};
            if (!TemplateValue<V>::Read(token, value, ctx, error)) {
                return false;
            }
            (detail::As<T>(c)->*setter)(std::move(value));
            return true;
        };
        return *this;
    }

    /// A setter of a base type (`Graphic::SetColor`) used for this type.
    template <typename B, typename R, typename P>
        requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
    ComponentTypeBuilder& Setter(const std::string& name, R (B::*setter)(P))
    {
        using V = std::decay_t<P>;
        static_assert(TemplateValue<V>::kSupported, "this setter's type cannot be read from a template");
        type_.fields_[name].read = [setter](engine::Component& c, const JTokenPtr& token, const TemplateContext& ctx,
                                            std::string& error) {
            V value{};
            if (!TemplateValue<V>::Read(token, value, ctx, error)) {
                return false;
            }
            (static_cast<B*>(detail::As<T>(c))->*setter)(std::move(value));
            return true;
        };
        return *this;
    }

    /// A field read by your own code: `read(T&, token, ctx, error) -> bool`.
    template <typename Fn>
    ComponentTypeBuilder& Custom(const std::string& name, Fn read)
    {
        type_.fields_[name].read = [read](engine::Component& c, const JTokenPtr& token, const TemplateContext& ctx,
                                          std::string& error) { return read(*detail::As<T>(c), token, ctx, error); };
        return *this;
    }

    /// A method an event may call: void(), void(bool), void(int), void(float), void(std::string).
    template <typename B, typename R, typename... Ps>
        requires std::is_base_of_v<B, T>
    ComponentTypeBuilder& Method(const std::string& name, R (B::*method)(Ps...))
    {
        static_assert(sizeof...(Ps) <= 1, "a bound method takes at most one value");
        ComponentType::Method m;
        if constexpr (sizeof...(Ps) == 0) {
            m.kind = BindKind::None;
            m.invoke = [method](engine::Component& c, const BindValue&) { (static_cast<B*>(detail::As<T>(c))->*method)(); };
        } else {
            using P = std::decay_t<std::tuple_element_t<0, std::tuple<Ps...>>>;
            m.kind = detail::BindKindOf<P>::kind;
            m.invoke = [method](engine::Component& c, const BindValue& v) {
                if (const P* value = std::get_if<P>(&v)) {
                    (static_cast<B*>(detail::As<T>(c))->*method)(*value);
                }
            };
        }
        type_.methods_[name] = std::move(m);
        return *this;
    }
    template <typename B, typename R>
    ComponentTypeBuilder& MethodBool(const std::string& name, R (B::*method)(bool))
    {
        return Method(name, method);
    }
    template <typename B, typename R>
    ComponentTypeBuilder& MethodInt(const std::string& name, R (B::*method)(int))
    {
        return Method(name, method);
    }
    template <typename B, typename R>
    ComponentTypeBuilder& MethodFloat(const std::string& name, R (B::*method)(float))
    {
        return Method(name, method);
    }
    template <typename B, typename R, typename P>
    ComponentTypeBuilder& MethodString(const std::string& name, R (B::*method)(P))
    {
        static_assert(std::is_same_v<std::decay_t<P>, std::string>, "MethodString takes a std::string");
        return Method(name, method);
    }

    /// An event a template may bind: `accessor(T&)` returns the widget's engine::UiEvent<...>&.
    template <typename Accessor>
    ComponentTypeBuilder& Event(const std::string& name, Accessor accessor)
    {
        using EventRef = decltype(accessor(std::declval<T&>()));
        return AddEvent(name, accessor, static_cast<std::remove_reference_t<EventRef>*>(nullptr));
    }

    /// The typed OnUIShowArgs of a screen (see fw::ShowArgs).
    template <typename R, typename... Ps>
    ComponentTypeBuilder& ShowArgs(R (T::*handler)(Ps...))
    {
        fw::ShowArgs::Register<T>(handler);
        return *this;
    }

    /// Takes every field, method and event of an already registered base type.
    ComponentTypeBuilder& Inherit(const std::string& baseName);

private:
    template <typename Accessor, typename... Args>
    ComponentTypeBuilder& AddEvent(const std::string& name, Accessor accessor, engine::UiEvent<Args...>*)
    {
        ComponentType::Event e;
        e.kind = detail::EventKindOf<Args...>::kind;
        e.subscribe = [accessor](engine::Component& source, const engine::Tracked& owner,
                                 std::function<void(const BindValue&)> listener) {
            T* self = detail::As<T>(source);
            if (!self) {
                return;
            }
            accessor(*self).AddListener(owner, [listener](Args... args) {
                if constexpr (sizeof...(Args) == 0) {
                    listener(BindValue{});
                } else {
                    listener(BindValue(std::decay_t<Args>(args)...));
                }
            });
        };
        type_.events_[name] = std::move(e);
        return *this;
    }

    ComponentType& type_;
};

/// The registry of component types that templates know by name.
///
///     fw::ComponentTypes::Register<GameBoard>("GameBoard")
///         .Field("timeLable", &GameBoard::timeLable)
///         .Method("OnBackBtnClick", &GameBoard::OnBackBtnClick)
///         .MethodInt("SetNumber", &GameBoard::SetNumber);
///
/// Registering a name again replaces the type.
class ComponentTypes
{
public:
    template <typename T>
    static ComponentTypeBuilder<T> Register(const std::string& name)
    {
        auto type = std::make_shared<ComponentType>(name, std::type_index(typeid(T)));
        if constexpr (std::is_base_of_v<engine::Component, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>) {
            type->adder_ = [](engine::GameObject& o) -> engine::Component* { return &o.GetOrAddComponent<T>(); };
        }
        type->isInstance_ = [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        ComponentType& ref = *type;
        Add(std::move(type));
        return ComponentTypeBuilder<T>(ref);
    }

    [[nodiscard]] static const ComponentType* Find(const std::string& name);
    /// The type registered for exactly this C++ type.
    [[nodiscard]] static const ComponentType* Find(const std::type_info& type);
    /// Re-points the registered reference fields of `component` (by its exact type) through `map`.
    /// Components whose references are template fields call it from RemapReferences.
    static void RemapFields(engine::Component& component, const engine::CloneMap& map);

private:
    template <typename T>
    friend class ComponentTypeBuilder;
    static void Add(std::shared_ptr<ComponentType> type);
    static ComponentType* FindMutable(const std::string& name);
};

template <typename T>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Inherit(const std::string& baseName)
{
    if (const ComponentType* base = ComponentTypes::Find(baseName)) {
        for (const auto& [n, f] : base->fields_) {
            type_.fields_.try_emplace(n, f);
        }
        for (const auto& [n, m] : base->methods_) {
            type_.methods_.try_emplace(n, m);
        }
        for (const auto& [n, e] : base->events_) {
            type_.events_.try_emplace(n, e);
        }
    }
    return *this;
}

} // namespace fw
