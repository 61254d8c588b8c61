/*
 * Turns scripted actions into input events and frames on a running game. A path is resolved to an
 * object, its screen rectangle gives the pointer position, the events go into the runtime's input
 * state, and the next frame runs with them queued. Pointer, key, text and wait calls advance the
 * game through Frames, which holds the pacing and stops once a quit is requested; Idle hands over
 * to the engine's main loop instead. Objects are looked up afresh on each call, so no pointer is
 * kept between calls.
 */
#include "app/Driver.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MainLoop.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace app {
namespace {

using engine::GameObject;
using engine::InputEvent;

// Matches whole path segments: "Board" fits "Menu/Board" but not "Menu/HallBoard", where the
// character before the suffix is not a slash.
bool EndsWithPath(const std::string& full, std::string_view suffix)
{
    if (full.size() < suffix.size()) {
        return false;
    }
    if (full.compare(full.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    return full.size() == suffix.size() || full[full.size() - suffix.size() - 1] == '/';
}

GameObject* FindSuffix(GameObject& object, std::string_view suffix)
{
    // An inactive or dying object hides its whole subtree; the search goes on with its siblings.
    if (!object.activeInHierarchy() || object.IsDestroyPending()) {
        return nullptr;
    }
    if (EndsWithPath(object.Path(), suffix)) {
        return &object;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (GameObject* found = FindSuffix(object.Child(i), suffix)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Driver::Driver(engine::Runtime& runtime, float frameSeconds) : runtime_(runtime), frameSeconds_(frameSeconds) {}

void Driver::Frames(int count)
{
    // Deadlines add up from this start, not from the end of the last frame, so a slow frame is
    // made up by shorter sleeps after it. Each call starts a new count.
    auto due = std::chrono::steady_clock::now();
    const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(frameSeconds_));
    for (int i = 0; i < count && !Stopped(); ++i) {
        runtime_.Frame(frameSeconds_);
        if (realTime_) {
            due += step;
            std::this_thread::sleep_until(due);
        }
    }
}

bool Driver::Stopped() const { return engine::Application::IsQuitRequested(); }

void Driver::Wait(double seconds)
{
    // Rounds up to whole frames: at 1/60 s a frame, 0.05 s gives 3. The small subtraction keeps a
    // quotient just above a whole number from costing an extra frame.
    int frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-6));
    Frames(frames < 1 ? 1 : frames);
}

bool Driver::WaitUntil(const std::function<bool()>& done, double seconds)
{
    const int frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-6));
    // One check more than there are frames, so the state after the last frame still counts. With 0
    // seconds it checks once and runs none.
    for (int i = 0; i <= frames && !Stopped(); ++i) {
        if (done()) {
            return true;
        }
        if (i < frames) {
            Frames(1);
        }
    }
    return false;
}

void Driver::Idle(double seconds)
{
    engine::MainLoop loop(runtime_);
    engine::MainLoop::Options options;
    options.maxSeconds = seconds;
    loop.Run(options);
}

GameObject* Driver::Find(std::string_view path) const
{
    if (path.starts_with("*/")) {
        std::string_view suffix = path.substr(2);
        for (engine::Scene* scene : runtime_.Scenes().LoadedScenes()) {
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                if (GameObject* found = FindSuffix(scene->Root(i), suffix)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    return runtime_.Scenes().Find(path);
}

bool Driver::Click(std::string_view path, std::string* error)
{
    // Zero steps leave out the moves in between, so a click takes two frames: one for the press,
    // one for the release.
    return Drag(path, 0.5f, 0.5f, 0.5f, 0.5f, error, 0);
}

bool Driver::Drag(std::string_view path, float fromX, float fromY, float toX, float toY, std::string* error,
                  int steps)
{
    GameObject* object = Find(path);
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = std::string(path) + ": " + why;
        }
        return false;
    };
    if (!object) {
        return fail("no such object");
    }
    if (!object->activeInHierarchy()) {
        return fail("not active");
    }
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) {
        return fail("has no rectangle");
    }
    // Measured once, before the press: the pointer keeps to this rectangle even if the object
    // moves during the drag.
    engine::Rect bounds = rect->ScreenBounds();
    auto at = [&](float fx, float fy) {
        return std::pair{bounds.x + bounds.width * fx, bounds.y + bounds.height * fy};
    };
    auto& input = runtime_.InputState();
    auto [x0, y0] = at(fromX, fromY);
    input.Push({.type = InputEvent::Type::PointerMove, .x = x0, .y = y0});
    input.Push({.type = InputEvent::Type::PointerDown, .x = x0, .y = y0});
    Frames(1);
    // With 12 steps, step 3 has t = 0.25, so a drag from 0.2 to 0.6 is then at 0.3 of the width.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        auto [x, y] = at(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
        input.Push({.type = InputEvent::Type::PointerMove, .x = x, .y = y});
        Frames(1);
    }
    auto [x1, y1] = at(toX, toY);
    input.Push({.type = InputEvent::Type::PointerUp, .x = x1, .y = y1});
    Frames(1);
    return true;
}

void Driver::PressKey(engine::Key key, unsigned modifiers)
{
    auto& input = runtime_.InputState();
    // Down and up go into separate frames, so the game runs one frame with the key down before the
    // release arrives.
    input.Push({.type = InputEvent::Type::KeyDown, .key = key, .modifiers = modifiers});
    Frames(1);
    input.Push({.type = InputEvent::Type::KeyUp, .key = key, .modifiers = modifiers});
    Frames(1);
}

void Driver::Type(std::string_view utf8)
{
    runtime_.InputState().Push({.type = InputEvent::Type::Text, .text = std::string(utf8)});
    Frames(1);
}

std::optional<engine::Rect> Driver::BoundsOf(std::string_view path) const
{
    GameObject* object = Find(path);
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        return std::nullopt;
    }
    return rect->ScreenBounds();
}

bool Driver::ApplicationPaused() const { return runtime_.IsApplicationPaused(); }

std::optional<std::string> Driver::TextOf(std::string_view path) const
{
    GameObject* object = Find(path);
    if (!object) {
        return std::nullopt;
    }
    auto* text = object->GetComponent<engine::Text>();
    if (!text) {
        return std::nullopt;
    }
    return text->text();
}

} // namespace app
