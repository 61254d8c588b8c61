/*
 * Matches host answers to waiting one-shot handlers by number, and hands host events to
 * subscribers by name. WrapCallback stores a handler and gives out the number that the host sends
 * back; OnCallback takes the handler out again and schedules it for the next frame, while OnEvent
 * runs its subscribers before it returns.
 */
#include "services/native/NativeDelegate.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Routine.hpp"
#include "framework/json/JObject.hpp"
#include "shell/Client.hpp"

#include <algorithm>

namespace game {
namespace {

// Takes both parameters by value because the coroutine goes on after its caller has returned;
// references would dangle after the co_await.
engine::Routine DeliverNextFrame(JsonHandler handler, std::string content)
{
    co_await engine::NextFrame();
    handler(NativeDelegate::ParseAnswer(content));
}

} // namespace

NativeEventHandler MakeNativeEventHandler(JsonHandler handler)
{
    return std::make_shared<const JsonHandler>(std::move(handler));
}

fw::JObjectPtr NativeDelegate::ParseAnswer(std::string_view content)
{
    if (content.empty()) {
        return nullptr;
    }
    return fw::JObject::OptParse(content, nullptr);
}

void NativeDelegate::RegisterEvent(const std::string& evt, NativeEventHandler cb)
{
    evtList[evt].push_back(std::move(cb));
}

void NativeDelegate::RemoveEvent(const std::string& evt, const NativeEventHandler& cb)
{
    auto it = evtList.find(evt);
    if (it == evtList.end()) {
        return;
    }
    auto& handlers = it->second;
    // Compares pointers and erases the first match only, so a handler registered twice stays
    // subscribed once.
    if (auto at = std::find(handlers.begin(), handlers.end(), cb); at != handlers.end()) {
        handlers.erase(at);
    }
}

int NativeDelegate::WrapCallback(JsonHandler cb)
{
    if (!cb) {
        return -1;
    }
    // Counts up before use: the first id is 1, so no stored handler gets the -1 that stands for no
    // handler.
    ++cbID;
    cbList.emplace(cbID, std::move(cb));
    return cbID;
}

void NativeDelegate::OnCallback(std::int32_t id, const std::string& content)
{
    auto it = cbList.find(id);
    if (it == cbList.end()) {
        return;
    }
    // Taken out before anything else happens, so a second answer with the same id finds nothing.
    // The handler is also gone when no client exists to run it.
    JsonHandler handler = std::move(it->second);
    cbList.erase(it);
    if (!handler) {
        return;
    }
    Client* client = Client::Ins();
    if (!client) {
        engine::Log::Warning("NativeDelegate: answer " + std::to_string(id) + " arrived with no client to run it");
        return;
    }
    client->StartRoutine(DeliverNextFrame(std::move(handler), content));
}

void NativeDelegate::OnEvent(const std::string& evt, const std::string& content)
{
    auto it = evtList.find(evt);
    if (it == evtList.end() || it->second.empty()) {
        return;
    }
    // A copy: a handler may subscribe or unsubscribe while the event is delivered.
    const auto handlers = it->second;
    // Parsed once; the subscribers all receive the same object, or null.
    const auto json = ParseAnswer(content);
    for (const auto& handler : handlers) {
        if (handler && *handler) {
            (*handler)(json);
        }
    }
}

} // namespace game
