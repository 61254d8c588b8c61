#pragma once

// Shared set-up of the widget tests: a runtime, a root canvas the size of the screen
// (scale 1, so canvas units are screen pixels) and helpers that feed pointer input.

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <string>

namespace widgets_test {

class WidgetScene : public ::testing::Test
{
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    /// A root canvas covering the screen.
    engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        engine::RectTransform::Of(object);
        object.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
        return object;
    }

    /// Places `object` at a screen rectangle (top-left x, y; y down), in a parent whose
    /// rect starts at the screen's top-left corner.
    static engine::RectTransform& Place(engine::GameObject& object, float x, float y, float w, float h)
    {
        auto& rt = engine::RectTransform::Of(object);
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({w, h});
        rt.SetAnchoredPosition({x, -y});
        return rt;
    }

    /// A raycast-target image at a screen rectangle under `parent`.
    engine::GameObject& Box(const std::string& name, engine::GameObject& parent, float x, float y, float w, float h)
    {
        engine::GameObject& object = engine::GameObject::Create(name, &parent);
        Place(object, x, y, w, h);
        object.AddComponent<engine::Image>();
        return object;
    }

    void Push(engine::InputEvent::Type type, float x, float y) { runtime.InputState().Push({.type = type, .x = x, .y = y}); }
    void Down(float x, float y) { Push(engine::InputEvent::Type::PointerDown, x, y); }
    void Move(float x, float y) { Push(engine::InputEvent::Type::PointerMove, x, y); }
    void Up(float x, float y) { Push(engine::InputEvent::Type::PointerUp, x, y); }
    void Key(engine::Key key) { runtime.InputState().Push({.type = engine::InputEvent::Type::KeyDown, .key = key}); }
    void Type(const std::string& text)
    {
        runtime.InputState().Push({.type = engine::InputEvent::Type::Text, .text = text});
    }
    void Frame(float seconds = kFrame) { runtime.Frame(seconds); }
    /// Down and up at one point, each in its own frame.
    void Tap(float x, float y)
    {
        Down(x, y);
        Frame();
        Up(x, y);
        Frame();
    }

    engine::Runtime runtime;
    engine::EventSystem& events = engine::EventSystem::Current();
};

} // namespace widgets_test
