/*
 * Turns an Escape release among the current input events into a quit request to the host, and does
 * nothing while the Android flag is off. The flag starts from the build platform and can be
 * overridden at run time.
 */
#include "services/native/NativeBackPress.hpp"

#include "engine/core/Runtime.hpp"
#include "services/native/NativeModule.hpp"
#include "shell/Client.hpp"

namespace game {
namespace {

#ifdef __ANDROID__
bool onAndroid = true;
#else
bool onAndroid = false;
#endif

} // namespace

bool NativeBackPress::RunsOnAndroid()
{
    return onAndroid;
}

void NativeBackPress::SetRunsOnAndroid(bool value)
{
    onAndroid = value;
}

void NativeBackPress::Update()
{
    if (!onAndroid) {
        return;
    }
    // Collects the releases first, so two of them in one update still give a single Quit call.
    bool released = false;
    for (const auto& event : engine::Runtime::Current().InputState().Events()) {
        released = released || (event.type == engine::InputEvent::Type::KeyUp && event.key == engine::Key::Escape);
    }
    Client* client = Client::Ins();
    if (released && client && client->Native) {
        client->Native->Quit();
    }
}

} // namespace game
