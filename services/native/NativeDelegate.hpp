#pragma once

#include "common/JsonHandler.hpp"
#include "framework/json/fwd.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// An event handler; compared by identity so that it can be removed again.
using NativeEventHandler = std::shared_ptr<const JsonHandler>;

[[nodiscard]] NativeEventHandler MakeNativeEventHandler(JsonHandler handler);

/// Keeps the pending one-shot callbacks and the event subscriptions of the native bridge.
class NativeDelegate
{
public:
    void RegisterEvent(const std::string& evt, NativeEventHandler cb);
    void RemoveEvent(const std::string& evt, const NativeEventHandler& cb);

    /// -1 for an empty handler (no answer wanted); otherwise a new id, never reused.
    int WrapCallback(JsonHandler cb);

    /// A host answer: the pending handler runs once, one frame later, on the client object.
    void OnCallback(std::int32_t id, const std::string& content);
    /// A host event: every subscribed handler runs at once, in subscription order.
    void OnEvent(const std::string& evt, const std::string& content);

    [[nodiscard]] int LastCallbackId() const { return cbID; }
    [[nodiscard]] bool IsPending(int id) const { return cbList.contains(id); }

    /// Answer text as a JSON object; null when empty or not an object.
    [[nodiscard]] static fw::JObjectPtr ParseAnswer(std::string_view content);

private:
    std::map<std::string, std::vector<NativeEventHandler>, std::less<>> evtList;
    std::map<int, JsonHandler> cbList;
    int cbID = 0;
};

} // namespace game
