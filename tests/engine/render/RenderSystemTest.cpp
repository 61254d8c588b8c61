/*
 * Counts the frames a RenderSystem really draws while the runtime ticks, and checks when a
 * screenshot is refused and how backend names are parsed. The None backend stands under the first
 * two tests, so they need no display. The system is built on the backend and draws through the
 * callback it was given, as runtime.Frame drives it.
 */
#include "engine/render/RenderSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiScene.hpp"

#include <gtest/gtest.h>

namespace {

TEST(RenderSystemTest, DrawsOnlyWhenSomethingVisibleChanged)
{
    engine::Runtime runtime;
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::None, {1080, 1920});
    ASSERT_NE(backend, nullptr);
    engine::render::RenderSystem system(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& image = engine::GameObject::Create("Image", &canvas).AddComponent<engine::Image>();

    runtime.Frame(1.0f / 60);
    EXPECT_EQ(system.FramesDrawn(), 1u);
    // The draw count alone would also rise for an empty picture; the statistics show that the
    // image reached the renderer.
    EXPECT_GT(backend->renderer().Stats().trianglesDrawn + backend->renderer().Stats().quadsDrawn, 0u);
    for (int i = 0; i < 5; ++i) {
        runtime.Frame(1.0f / 60);
    }
    EXPECT_EQ(system.FramesDrawn(), 1u) << "an idle frame must not draw";

    image.SetColor(engine::Color::FromHex("#2F6FDE"));
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(system.FramesDrawn(), 2u);
    image.SetColor(engine::Color::FromHex("#2F6FDE")); // same value: nothing changed
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(system.FramesDrawn(), 2u);
}

TEST(RenderSystemTest, ScreenshotNeedsARenderer)
{
    engine::Runtime runtime;
    engine::LogCapture capture;
    // Refused here because no backend exists yet; the second call below is refused although one
    // does, and its warning names the none backend.
    EXPECT_FALSE(engine::render::SaveScreenshot("/tmp/never-written.png"));
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::None, {100, 100});
    engine::render::RenderSystem system(*backend, nullptr);
    EXPECT_FALSE(engine::render::SaveScreenshot("/tmp/never-written.png"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "none backend"));
}

TEST(RenderSystemTest, BackendNamesRoundTrip)
{
    using engine::render::BackendKind;
    for (BackendKind kind : {BackendKind::Sdl, BackendKind::Offscreen, BackendKind::None}) {
        BackendKind parsed = BackendKind::None;
        // The result matters as much as the value: parsed already starts as None, so for that kind
        // the comparison alone would pass even if parsing failed.
        ASSERT_TRUE(engine::render::BackendFromName(engine::render::BackendName(kind), parsed));
        EXPECT_EQ(parsed, kind);
    }
    // Starts from a value other than None, so a failed parse that reset its output would show.
    BackendKind unchanged = BackendKind::Offscreen;
    EXPECT_FALSE(engine::render::BackendFromName("vulkan", unchanged));
    EXPECT_EQ(unchanged, BackendKind::Offscreen);
}

} // namespace
