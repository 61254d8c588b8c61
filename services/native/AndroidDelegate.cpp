/*
 * Passes two host callbacks, numbered answers and named events, on to the native bridge's
 * delegate. Argument types are checked before the values are read, and the delegate is then looked
 * up at the moment of the call rather than stored.
 */
#include "services/native/AndroidDelegate.hpp"

#include "engine/core/Log.hpp"
#include "engine/host/HostException.hpp"
#include "services/native/NativeDelegate.hpp"
#include "services/native/NativeModule.hpp"
#include "shell/Client.hpp"

namespace game {
namespace {

// Null when there is no client, bridge or delegate; callers then drop the call. Looking it up each
// time means that calls reach the new delegate after NativeModule::Init has replaced the old one.
NativeDelegate* CurrentDelegate()
{
    Client* client = Client::Ins();
    return client && client->Native ? client->Native->Delegate() : nullptr;
}

// The host's null string arrives as an empty answer.
std::string Text(const engine::HostValue& value)
{
    return value.IsNull() ? std::string() : value.AsString();
}

} // namespace

AndroidDelegate::AndroidDelegate(std::string interfaceName) : HostProxy(std::move(interfaceName))
{
    On("onCallback", [this](const engine::HostArgs& args) {
        engine::CheckHostArgs(ClassName() + ".onCallback", args, {engine::HostType::Int, engine::HostType::String});
        if (auto* delegate = CurrentDelegate()) {
            delegate->OnCallback(args[0].AsInt(), Text(args[1]));
        }
    });
    On("onEvent", [this](const engine::HostArgs& args) {
        engine::CheckHostArgs(ClassName() + ".onEvent", args, {engine::HostType::String, engine::HostType::String});
        if (auto* delegate = CurrentDelegate()) {
            delegate->OnEvent(Text(args[0]), Text(args[1]));
        }
    });
}

} // namespace game
