#include "engine/host/HostProxy.hpp"

#include "engine/host/HostException.hpp"

namespace engine {

bool HostProxy::Implements(std::string_view method) const
{
    return handlers_.find(method) != handlers_.end();
}

HostValue HostProxy::Call(std::string_view method, const HostArgs& args)
{
    auto found = handlers_.find(method);
    if (found == handlers_.end()) {
        throw HostException("listener " + interfaceName_ + " has no method " + std::string(method));
    }
    // Copy, so a handler that replaces itself does not destroy the function while it runs.
    Handler handler = found->second;
    return handler(args);
}

HostValue HostProxy::Get(std::string_view field) const
{
    throw HostException("listener " + interfaceName_ + " has no field " + std::string(field));
}

} // namespace engine
