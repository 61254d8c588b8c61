/*
 * Drives the SDL backend through real windows: drawing and screenshots, pausing and quitting, key
 * mapping, window placement, waking and partial redraws. Each test skips without a display, then
 * creates a Runtime before the backend and, where it draws, a RenderSystem on top. Synthetic
 * events are pushed into SDL's queue and take effect only when the next runtime.Frame polls them,
 * so each push is followed by a frame before anything is checked. Two probe behaviours record what
 * reaches game objects.
 */
#include "engine/render/sdl/SdlBackend.hpp"

#include "DemoScene.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Picture.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/sdl/SdlRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiScene.hpp"

#include <SDL.h>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Leak checks are off for this test in its CMakeLists: the X drivers SDL unloads at exit
// leave allocations that a suppression cannot name.

namespace {

// Writes each pause change as a word into a list owned by the test, so both the order and the
// number of calls can be compared. The pointer must be set before the first callback, which uses
// it unchecked.
class PauseProbe : public engine::Behaviour
{
public:
    std::vector<std::string>* seen = nullptr;
    void OnApplicationPause(bool paused) override { seen->push_back(paused ? "pause" : "resume"); }
};

// Gathers the input events of each frame as a game object sees them in Update. They are copied and
// pile up over frames, so a test clears the list before the frame it wants to look at.
class InputProbe : public engine::Behaviour
{
public:
    std::vector<engine::InputEvent> seen;
    void Update() override
    {
        const auto& events = engine::Runtime::Current().InputState().Events();
        seen.insert(seen.end(), events.begin(), events.end());
    }
};

// Runs under Xvfb (CTest label "window").
TEST(SdlBackendTest, OpensAWindowDrawsAndTakesAScreenshot)
{
    // Either variable is enough, X11 or Wayland. The test leaves here before SDL is asked for a
    // window, so a machine without a display reports a skip and not a failure.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    // Xvfb has no GPU: the software renderer keeps the test free of the GL driver's own leaks.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    engine::Runtime runtime;
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Sdl, {540, 960, "render test"});
    ASSERT_NE(backend, nullptr);
    EXPECT_GT(engine::Screen::width(), 0);
    EXPECT_GT(engine::Screen::height(), 0);
    engine::render::RenderSystem system(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    auto layout = demo::BuildDemoScene();
    for (int i = 0; i < 3; ++i) {
        runtime.Frame(1.0f / 60);
    }
    EXPECT_GE(system.FramesDrawn(), 1u);
    // The count is taken after three frames, once the scene has been drawn and settled.
    auto drawn = system.FramesDrawn();
    for (int i = 0; i < 10; ++i) {
        runtime.Frame(1.0f / 60);
    }
    // One late draw is tolerated; a system that drew on each of the ten idle frames would reach
    // drawn + 10.
    EXPECT_LE(system.FramesDrawn(), drawn + 1) << "an idle window keeps drawing";

    std::filesystem::path file = std::filesystem::path(RENDER_TEST_OUTPUT_DIR) / "window.png";
    ASSERT_TRUE(engine::render::SaveScreenshot(file));
    // Reading the file back tests the whole way: pixels out of the window, written as PNG, decoded
    // again.
    auto shot = engine::render::Picture::Load(file);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), engine::Screen::width());
    // The page colour fills the corner.
    const auto& px = shot->pixels();
    // Two steps of tolerance per channel: 0xF4 is 244, so 242 to 246 pass.
    EXPECT_NEAR(px[0], 0xF4, 2);
    EXPECT_NEAR(px[1], 0xF6, 2);
    EXPECT_NEAR(px[2], 0xFA, 2);

    // The widgets are drawn too, at the window's scale: the check mark of the toggle that is
    // on, and the middle page of the pager.
    if (shot->width() * 1920 != shot->height() * 1080) {
        // The products match only for an exact 9:16 shape: 540 * 1920 and 960 * 1080 are both
        // 1036800. With another shape the single scale factor below would point at the wrong
        // pixels. The checks above have already run by now.
        GTEST_SKIP() << "the window was not given the portrait size asked for";
    }
    // Layout positions are in units of a 1080 wide page; a 540 wide window gives 0.5.
    float scale = static_cast<float>(shot->width()) / 1080;
    auto expectColour = [&](float x, float y, engine::Color colour) {
        // Each coordinate is scaled and cut to a whole pixel before the row is multiplied out;
        // multiplying first would land between rows. With scale 0.5 and width 540, the point (40,
        // 100) becomes pixel (20, 50) and byte (50 * 540 + 20) * 4 = 108080.
        auto i = (static_cast<std::size_t>(y * scale) * static_cast<std::size_t>(shot->width()) +
                  static_cast<std::size_t>(x * scale)) * 4;
        EXPECT_NEAR(px[i], colour.r * 255, 3) << "at " << x << "," << y;
        EXPECT_NEAR(px[i + 1], colour.g * 255, 3) << "at " << x << "," << y;
        EXPECT_NEAR(px[i + 2], colour.b * 255, 3) << "at " << x << "," << y;
    };
    const auto& box = layout.toggleOnBox;
    // Eight units in from the left edge, at half height, so the sample lies inside the box but
    // close to its side.
    expectColour(box.x + 8, box.y + box.height / 2, engine::Color::FromHex("#2F6FDE"));
    const auto& view = layout.pagerViewport;
    expectColour(view.x + 40, view.y + 40, layout.pageColours[1]);
}

// Window events pushed into SDL's own queue go through the same polling as the X server's.
TEST(SdlBackendTest, FocusAndMinimisingPauseOnceAndClosingPausesBeforeQuitting)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    // The last argument 0 keeps a driver that is already set in the environment, so a run can
    // choose another one from outside.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    engine::Runtime runtime;
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Sdl, {540, 960, "focus test"});
    ASSERT_NE(backend, nullptr);
    engine::render::RenderSystem system(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    std::vector<std::string> seen;
    engine::GameObject::Create("probe").AddComponent<PauseProbe>().seen = &seen;
    // Queues a window event with only its type and id filled in; the rest stays zero. The ASSERT
    // inside returns from this lambda alone, not from the test.
    const auto window = [](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    // The X server's own opening events (mapping, a focus change) come when they come; let them
    // pass, then start from a known, active window.
    for (int i = 0; i < 30; ++i) {
        runtime.Frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    runtime.Frame(1.0f / 60);
    ASSERT_FALSE(runtime.IsApplicationPaused());
    // Whatever the opening events caused is dropped, so the list compared later starts from an
    // active window.
    seen.clear();
    // Two reasons to pause arrive in the same frame, yet they must give a single "pause".
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    runtime.Frame(1.0f / 60);
    EXPECT_TRUE(runtime.IsApplicationPaused());
    // Being shown and having the focus count separately: restoring the window removes one reason,
    // and the pause lasts until the focus is back as well.
    window(SDL_WINDOWEVENT_RESTORED);
    runtime.Frame(1.0f / 60);
    EXPECT_TRUE(runtime.IsApplicationPaused()) << "shown again but another window has the keys";
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    runtime.Frame(1.0f / 60);
    EXPECT_FALSE(runtime.IsApplicationPaused());
    // This time the focus is never reported lost, so minimising alone must pause and restoring
    // alone must resume. That is the second pair in the expected list.
    window(SDL_WINDOWEVENT_MINIMIZED);
    runtime.Frame(1.0f / 60);
    window(SDL_WINDOWEVENT_RESTORED);
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));

    seen.clear();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // The window is active at this point, so the one "pause" expected below can only come from
    // closing.
    runtime.Frame(1.0f / 60);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(seen, (std::vector<std::string>{"pause"})) << "closing lets everyone save as going to the background does";
    // The quit request is read and cleared through static calls, so it is taken back here and not
    // left standing for a later test.
    engine::Application::ResetQuit();
}

// The mouse's back button and the keypad's Enter arrive as the keys the screens answer.
TEST(SdlBackendTest, MouseBackButtonIsEscapeAndKeypadEnterIsReturn)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    setenv("SDL_RENDER_DRIVER", "software", 0);
    engine::Runtime runtime;
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Sdl, {540, 960, "keys test"});
    ASSERT_NE(backend, nullptr);
    engine::render::RenderSystem system(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    auto& probe = engine::GameObject::Create("probe").AddComponent<InputProbe>();
    // One frame lets the window's opening events pass before the cases begin.
    runtime.Frame(1.0f / 60);

    struct Case
    {
        const char* name;
        SDL_Event event;
        engine::InputEvent::Type type;
        engine::Key key;
    };
    // The state is set to agree with the event type, as SDL does for real button events.
    const auto button = [](Uint32 type, Uint8 which) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    };
    const auto key = [](Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    };
    const Case cases[] = {
        {"back button down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1), engine::InputEvent::Type::KeyDown, engine::Key::Escape},
        {"back button up", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1), engine::InputEvent::Type::KeyUp, engine::Key::Escape},
        {"keypad enter", key(SDL_KEYDOWN, SDLK_KP_ENTER), engine::InputEvent::Type::KeyDown, engine::Key::Return},
        {"escape", key(SDL_KEYDOWN, SDLK_ESCAPE), engine::InputEvent::Type::KeyDown, engine::Key::Escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SDL_PushEvent wants a pointer to a non-const event and the table is const, hence the
        // copy. SDL copies the event into its queue, so the local may go away afterwards.
        SDL_Event e = c.event;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        // Cleared just before the frame, so an event from an earlier case cannot satisfy this one.
        probe.seen.clear();
        runtime.Frame(1.0f / 60);
        bool found = false;
        for (const engine::InputEvent& got : probe.seen) {
            // One match among the frame's events is enough, since the display server may add its
            // own. Type and key must agree in the same event.
            found = found || (got.type == c.type && got.key == c.key);
            EXPECT_NE(got.type, engine::InputEvent::Type::PointerDown) << "the back button is no click";
        }
        EXPECT_TRUE(found);
    }
    // The forward button means nothing to the game.
    SDL_Event forward = button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2);
    ASSERT_EQ(SDL_PushEvent(&forward), 1);
    probe.seen.clear();
    runtime.Frame(1.0f / 60);
    // Only key presses are ruled out; other events in this frame are no failure.
    for (const engine::InputEvent& got : probe.seen) {
        EXPECT_NE(got.type, engine::InputEvent::Type::KeyDown);
    }
}

// A window fitted to the display it opens on, and one put back where it was kept.
TEST(SdlBackendTest, WindowOpensFittedToTheScreenOrWhereItWasKept)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    setenv("SDL_RENDER_DRIVER", "software", 0);
    engine::Runtime runtime;
    {
        // No size is given, so the backend has to work it out from the display. The block closes
        // this window before the next one opens.
        engine::render::BackendOptions options{.title = "fitted window", .fitToScreen = true};
        auto backend = engine::render::CreateBackend(engine::render::BackendKind::Sdl, options);
        ASSERT_NE(backend, nullptr);
        SDL_Rect usable{};
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
        // Expected values come from the same placement function, fed with the usable area SDL
        // reports and no kept place. Only the size is compared, not the position.
        const auto expected = engine::render::ChooseWindowPlace({{usable.x, usable.y, usable.w, usable.h}}, std::nullopt);
        const auto place = backend->Place();
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(place->width, expected.width);
        EXPECT_EQ(place->height, expected.height);
        // About 90% of the screen's height, never the old half-size window.
        EXPECT_GE(place->height, usable.h * 85 / 100);
        EXPECT_LE(place->height, usable.h);
    }
    {
        // Both options are set, and the kept place wins: the window is 600 by 700 and not the
        // fitted size. The position is again left unchecked.
        engine::render::BackendOptions options{.title = "kept window", .fitToScreen = true,
                                               .keptPlace = engine::render::WindowPlace{20, 30, 600, 700, false}};
        auto backend = engine::render::CreateBackend(engine::render::BackendKind::Sdl, options);
        ASSERT_NE(backend, nullptr);
        const auto place = backend->Place();
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(place->width, 600);
        EXPECT_EQ(place->height, 700);
        EXPECT_FALSE(place->maximised);
    }
}

// A wake from another thread (a host's answer was queued) ends the window's event wait.
TEST(SdlBackendTest, AWakeFromAnotherThreadEndsTheEventWait)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    setenv("SDL_RENDER_DRIVER", "software", 0);
    engine::Runtime runtime;
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Sdl, {320, 480, "wake test"});
    ASSERT_NE(backend, nullptr);
    // Events still queued here could end the wait below at once, and the test would pass without
    // any wake.
    backend->PollEvents(); // the window's own opening events
    auto start = std::chrono::steady_clock::now();
    std::thread other([&] {
        // The pause gives the main thread time to enter WaitEvents, so the wake meets a wait in
        // progress.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        backend->Wake();
    });
    backend->WaitEvents(30);
    // The thread uses the backend by reference, so it must finish before the backend goes;
    // destroying a std::thread that was not joined would also end the program.
    other.join();
    // The limit is far above the 50 ms delay, so a slow machine passes while a wait that missed
    // the wake does not.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// In software the frame is drawn into the window's own memory, and a frame that changed one
// text hands the display only the areas it repainted; those pixels equal a whole redraw's.
TEST(SdlBackendTest, ASoftwareWindowPresentsOnlyWhatChangedAndMatchesAWholeFrame)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    setenv("SDL_RENDER_DRIVER", "software", 0);
    engine::Runtime runtime;
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Sdl, {540, 960, "partial window"});
    ASSERT_NE(backend, nullptr);
    // Painting only the changed areas relies on the rest of the last picture still being there.
    ASSERT_TRUE(backend->KeepsPicture());
    engine::render::RenderSystem system(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    // Of the systems in these tests, this is the only one given a change drawer; the others have
    // just the callback for a whole scene.
    system.SetChangeDrawer(engine::UiScene::MakeChangeDrawer());
    auto layout = demo::BuildDemoScene();
    for (int i = 0; i < 3; ++i) {
        runtime.Frame(1.0f / 60);
    }
    // A cast to a reference throws std::bad_cast if the renderer is of another type, so the test
    // fails here and not on a null pointer later.
    auto& sdl = dynamic_cast<engine::render::sdl::SdlRenderer&>(backend->renderer());
    auto drawn = system.FramesDrawn();
    layout.english->SetText("Changed in one place only");
    runtime.Frame(1.0f / 60);
    // Exactly one frame must have been drawn, because the LastFrame calls below describe only the
    // latest one.
    ASSERT_EQ(system.FramesDrawn(), drawn + 1);
    EXPECT_FALSE(sdl.LastFrameWhole());
    ASSERT_FALSE(sdl.LastFrameAreas().empty());
    long long area = 0;
    for (const auto& a : sdl.LastFrameAreas()) {
        area += static_cast<long long>(a.width) * a.height;
    }
    // The repainted areas together must stay under half the window: at 540 by 960 that is less
    // than 259200 of 518400 pixels.
    EXPECT_LT(area * 2, static_cast<long long>(engine::Screen::width()) * engine::Screen::height());

    int w = 0, h = 0, w2 = 0, h2 = 0;
    std::vector<std::uint8_t> partial, whole;
    // The partly painted picture must be read before DrawNow, which paints the whole scene over
    // it.
    ASSERT_TRUE(backend->ReadPixels(w, h, partial));
    system.DrawNow();
    EXPECT_TRUE(sdl.LastFrameWhole());
    ASSERT_TRUE(backend->ReadPixels(w2, h2, whole));
    // Equal sizes are required first, because the loop below uses the length of one buffer to
    // index both.
    ASSERT_EQ(w, w2);
    ASSERT_EQ(h, h2);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < partial.size(); ++i) {
        // Subtracts the smaller byte from the larger and counts differences above 6: 250 against
        // 244 passes, 250 against 243 counts.
        differing += (partial[i] > whole[i] ? partial[i] - whole[i] : whole[i] - partial[i]) > 6 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
}

} // namespace
