#pragma once

#include "framework/ui/stack/IUIStackBehaviour.hpp"
#include "framework/ui/stack/UIArgs.hpp"

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace fw {

/// Typed `OnUIShowArgs` handlers per screen class. A screen class registers its member
/// function once; after `OnUIShow(args)` the stack calls it with args' elements, which must
/// match its parameters in number and (decayed) type exactly.
class ShowArgs
{
public:
    /// Calls the handler with the args; returns false with `error` set on a mismatch.
    using Invoker = std::function<bool(IUIStackBehaviour& listener, const UIArgs& args, std::string& error)>;

    template <typename T, typename R, typename... Ps>
    static void Register(R (T::*handler)(Ps...))
    {
        Add(typeid(T), TypeDisplayName(typeid(T)),
            [handler](IUIStackBehaviour& listener, const UIArgs& args, std::string& error) {
                return Invoke<T>(handler, dynamic_cast<T&>(listener), args, error,
                                 std::index_sequence_for<Ps...>{});
            });
    }

    /// Whether the exact class of `listener` has a handler.
    static bool Has(const IUIStackBehaviour& listener);
    /// Runs the handler of the listener's exact class, if it has one. False and `error`
    /// ("GameBoard.OnUIShowArgs: expected 2 arguments (int, bool), got 1 (int)") on a mismatch.
    static bool Dispatch(IUIStackBehaviour& listener, const UIArgs& args, std::string& error);

private:
    static void Add(const std::type_info& type, std::string className, Invoker invoker);

    template <typename P>
    static std::string NameOf()
    {
        return TypeDisplayName(typeid(std::decay_t<P>));
    }

    static std::string Describe(const std::vector<std::string>& names);
    /// The class name without its namespaces ("GameBoard").
    static std::string ClassName(const std::type_info& type);
    static std::string DescribeArgs(const UIArgs& args);

    template <typename T, typename R, typename... Ps, std::size_t... I>
    static bool Invoke(R (T::*handler)(Ps...), T& self, const UIArgs& args, std::string& error,
                       std::index_sequence<I...>)
    {
        std::vector<std::string> expected{NameOf<Ps>()...};
        bool typesMatch = args.size() == sizeof...(Ps);
        if (typesMatch) {
            ((typesMatch = typesMatch && args[I].type() == typeid(std::decay_t<Ps>)), ...);
        }
        if (!typesMatch) {
            error = ClassName(typeid(T)) + ".OnUIShowArgs: expected " + std::to_string(sizeof...(Ps)) +
                    " argument" + (sizeof...(Ps) == 1 ? "" : "s") + " (" + Describe(expected) + "), got " +
                    std::to_string(args.size()) + " (" + DescribeArgs(args) + ")";
            return false;
        }
        (self.*handler)(*std::any_cast<std::decay_t<Ps>>(&args[I])...);
        return true;
    }
};

/// Shorthand: `fw::RegisterShowArgs<GameBoard>(&GameBoard::OnUIShowArgs)`.
template <typename T, typename R, typename... Ps>
void RegisterShowArgs(R (T::*handler)(Ps...))
{
    ShowArgs::Register<T>(handler);
}

} // namespace fw
