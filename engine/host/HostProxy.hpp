#pragma once

#include "engine/host/HostObject.hpp"

#include <functional>
#include <map>
#include <string>
#include <type_traits>

namespace engine {

/// A listener the game implements and hands to the host, which calls it by method name.
/// Methods are registered as handlers; a call to any other name throws `HostException`.
class HostProxy : public HostObject
{
public:
    using Handler = std::function<HostValue(const HostArgs&)>;

    /// `interfaceName` is the host interface this proxy implements.
    explicit HostProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}

    /// Adds (or replaces) the handler of `method`. A handler returning void answers null.
    template <typename F>
    HostProxy& On(std::string method, F handler)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, const HostArgs&>>) {
            handlers_[std::move(method)] = [handler = std::move(handler)](const HostArgs& args) mutable {
                handler(args);
                return HostValue();
            };
        } else {
            handlers_[std::move(method)] = Handler(std::move(handler));
        }
        return *this;
    }

    [[nodiscard]] bool Implements(std::string_view method) const;

    [[nodiscard]] std::string ClassName() const override { return interfaceName_; }
    HostValue Call(std::string_view method, const HostArgs& args = {}) override;
    /// Proxies have methods only.
    [[nodiscard]] HostValue Get(std::string_view field) const override;

private:
    std::string interfaceName_;
    std::map<std::string, Handler, std::less<>> handlers_;
};

} // namespace engine
