/*
 * Gives each test its own engine runtime, a temporary folder for data and resources, and a 1080 by
 * 1920 screen. The pointer helpers only queue events on the runtime's input, so a press or release
 * has to be followed by Frame before its effect can be checked.
 */
#pragma once

// Shared set-up of the framework UI tests: a runtime, a temporary resource folder for
// templates, a root canvas with a stack, and pointer helpers.

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fwui_test {

class UiScene : public ::testing::Test
{
protected:
    static constexpr float kFrame = 1.0f / 60;

    UiScene()
    {
        engine::Log::SetStderrEnabled(false);
        dir = std::filesystem::temp_directory_path() /
              ("fwui-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder name is built from the run's seed and the test's name and can come up again,
        // so leftovers are deleted before the folders are made.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "resources" / "UI");
        engine::Application::Settings s;
        s.dataPath = dir / "data";
        s.resourcesPath = dir / "resources";
        engine::Application::Configure(s);
        engine::Screen::SetSize(1080, 1920);
    }
    ~UiScene() override
    {
        engine::Log::SetStderrEnabled(true);
        std::error_code ec;
        // The error_code overload does not throw when the folder cannot be deleted, which matters
        // inside a destructor.
        std::filesystem::remove_all(dir, ec);
    }

    void WriteResource(const std::string& path, const std::string& text)
    {
        // The path comes without its extension and may contain folders: "UI/A" is written to
        // resources/UI/A.json.
        auto file = dir / "resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        engine::RectTransform::Of(object);
        object.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
        return object;
    }

    void Push(engine::InputEvent::Type type, float x, float y) { runtime.InputState().Push({.type = type, .x = x, .y = y}); }
    void Down(float x, float y) { Push(engine::InputEvent::Type::PointerDown, x, y); }
    void Up(float x, float y) { Push(engine::InputEvent::Type::PointerUp, x, y); }
    void MoveTo(float x, float y) { Push(engine::InputEvent::Type::PointerMove, x, y); }
    void Frame(float seconds = kFrame) { runtime.Frame(seconds); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    /// Taps the centre of an object's rect on screen.
    void TapCentre(const engine::GameObject& object)
    {
        // The const_cast is there because Of takes a mutable object; only the bounds are read.
        auto b = engine::RectTransform::Of(const_cast<engine::GameObject&>(object)).ScreenBounds();
        const float x = b.x + b.width / 2;
        const float y = b.y + b.height / 2;
        Down(x, y);
        Frame();
        Up(x, y);
        Frame();
    }

    std::filesystem::path dir;
    // Declared before events, which asks for the current event system. Both exist before the
    // constructor's body runs, and before a derived fixture's members create objects.
    engine::Runtime runtime;
    engine::EventSystem& events = engine::EventSystem::Current();
};

} // namespace fwui_test
