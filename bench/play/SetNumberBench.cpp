// The view side of a digit entry on the game screen: the whole action (the model's rule, undo
// step, store write (encrypted, SQLite in a temporary folder), redraw), the redraw alone, and
// the clock's once-a-second save; with the offscreen 1080 x 1920 renderer, a right digit with
// the frames that show it, a full redraw of the game screen against the same draw calls
// replayed straight to the renderer, a hit test, and a click to the frame that shows it. The
// rule alone is measured in bench/sudoku.

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/Backend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiScene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/ui/templates/TemplateReader.hpp"
#include "framework/ui/stack/UIMod.hpp"
#include "play/GameBoard.hpp"
#include "play/PlayHooks.hpp"
#include "play/RegisterPlayComponents.hpp"
#include "play/SudokuManager.hpp"
#include "play/ThemeManager.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

class BenchMod : public engine::Cloneable<BenchMod, fw::UIMod<BenchMod>>
{
};

struct Scene
{
    engine::Runtime runtime;
    std::unique_ptr<engine::render::Backend> backend;
    std::unique_ptr<engine::render::RenderSystem> render;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "play-bench";
    BenchMod* mod = nullptr;

    // The bench's stack; sounds, tips and events go nowhere, so only the board is measured.
    class QuietHooks : public game::PlayHooks
    {
    public:
        explicit QuietHooks(Scene& scene) : s_(scene) {}
        fw::UIModBase* Stack() override { return s_.mod; }
        void PlaySound(const std::string&) override {}
        void ShowTip(const std::string&) override {}
        void ReportEvent(const std::string&, const fw::JObjectPtr&) override {}

    private:
        Scene& s_;
    };

    Scene()
    {
        engine::Log::SetStderrEnabled(false);
        std::filesystem::remove_all(dir);
        engine::Application::Settings s;
        s.dataPath = dir / "data";
        s.resourcesPath = SUDOKU_RESOURCES_DIR;
        engine::Application::Configure(s);
        engine::Prefs::Open(dir / "data" / "prefs.db");
        backend = engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {1080, 1920});
        if (backend) {
            render = std::make_unique<engine::render::RenderSystem>(
                *backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
            render->SetChangeDrawer(engine::UiScene::MakeChangeDrawer());
        }
        engine::Screen::SetSize(1080, 1920);
        game::PlayHooks::Install(std::make_unique<QuietHooks>(*this));
        fw::TemplateReader::EnsureRegistered();
        game::RegisterPlayComponents();
        engine::GameObject::Create("ThemeManager").AddComponent<game::ThemeManager>();
        auto& root = engine::GameObject::Create("UIRoot");
        engine::RectTransform::Of(root);
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        mod = &root.AddComponent<BenchMod>();
        runtime.Frame(1.0f / 60);
        game::GameBoard::Show(std::make_shared<game::DataGame>(game::DataGame::FromSimpleLv(
            {"53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79",
             "534678912672195348198342567859761423426853791713924856961537284287419635345286179"})));
        for (int i = 0; i < 90; ++i) {
            runtime.Frame(1.0f / 60);
        }
    }
    ~Scene()
    {
        render.reset();
        engine::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// One scene for the whole run: a second runtime in the same process would meet templates
// cached by the first.
Scene& Shared()
{
    static Scene* scene = new Scene; // still reachable at exit, so not a leak
    return *scene;
}

void BM_SetNumber(benchmark::State& state)
{
    Shared();
    game::SudokuManager* board = game::SudokuManager::Ins();
    if (!board) {
        state.SkipWithError("no board");
        return;
    }
    board->OnBlockClick(board->blocks[2].Get());
    int digit = 1;
    for (auto _ : state) {
        // Alternate two right-or-wrong digits that are never the shown one, so each call is a
        // real change; keep mistakes below the limit so the board never locks.
        digit = digit == 4 ? 1 : 4;
        board->game->mistakeSpend = 0;
        board->SetNumber(digit);
    }
    state.counters["undoSteps"] = static_cast<double>(board->_batchModifies.size());
}
BENCHMARK(BM_SetNumber)->Unit(benchmark::kMicrosecond);

void BM_SetNumberRedraw(benchmark::State& state)
{
    Shared();
    game::SudokuManager* board = game::SudokuManager::Ins();
    if (!board) {
        state.SkipWithError("no board");
        return;
    }
    for (auto _ : state) {
        board->UpdateAllBlockUI(true);
    }
}
BENCHMARK(BM_SetNumberRedraw)->Unit(benchmark::kMicrosecond);

void BM_ClockSave(benchmark::State& state)
{
    Shared();
    game::SudokuManager* board = game::SudokuManager::Ins();
    if (!board) {
        state.SkipWithError("no board");
        return;
    }
    for (auto _ : state) {
        board->SaveGame();
    }
}
BENCHMARK(BM_ClockSave)->Unit(benchmark::kMicrosecond);

// Runs frames until one draws nothing (animations settled); returns the frames run.
int Settle(Scene& scene)
{
    int frames = 0;
    for (; frames < 120; ++frames) {
        std::uint64_t before = scene.render->FramesDrawn();
        scene.runtime.Frame(1.0f / 60);
        if (scene.render->FramesDrawn() == before) {
            break;
        }
    }
    return frames;
}

// One right digit, with every frame it takes to show (draw included), in CPU time.
void BM_RightDigitWithFrames(benchmark::State& state)
{
    Scene& scene = Shared();
    game::SudokuManager* board = game::SudokuManager::Ins();
    if (!board || !scene.render) {
        state.SkipWithError("no board or no renderer");
        return;
    }
    // Cell 2 of the first row is empty and its answer is 4.
    board->OnBlockClick(board->blocks[2].Get());
    Settle(scene);
    std::uint64_t drawn = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        std::uint64_t before = scene.render->FramesDrawn();
        board->SetNumber(4);
        frames += Settle(scene);
        drawn += scene.render->FramesDrawn() - before;
        state.PauseTiming();
        board->OnUndoAction();
        Settle(scene);
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["draws_per_digit"] = static_cast<double>(drawn) / n;
    state.counters["frames_per_digit"] = static_cast<double>(frames) / n;
}
BENCHMARK(BM_RightDigitWithFrames)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A renderer that keeps every call of a frame, to replay them straight to another renderer.
class Recorder final : public engine::render::Renderer
{
public:
    explicit Recorder(engine::render::Renderer& target) : target_(target) {}
    std::vector<std::function<void(engine::render::Renderer&)>> calls;

    void BeginFrame(engine::render::Rgba clear) override
    {
        calls.clear();
        calls.emplace_back([clear](Renderer& r) { r.BeginFrame(clear); });
    }
    void DrawTriangles(std::span<const engine::render::Vertex> vertices, std::span<const int> indices,
                       const engine::render::Picture* texture, engine::render::Filter filter) override
    {
        calls.emplace_back([v = std::vector(vertices.begin(), vertices.end()),
                            i = std::vector(indices.begin(), indices.end()), texture,
                            filter](Renderer& r) { r.DrawTriangles(v, i, texture, filter); });
    }
    void DrawPicture(const engine::render::Picture& picture, const engine::render::Quad& corners,
                     std::array<float, 4> uv, engine::render::Rgba tint, engine::render::Filter filter) override
    {
        calls.emplace_back([&picture, corners, uv, tint, filter](Renderer& r) {
            r.DrawPicture(picture, corners, uv, tint, filter);
        });
    }
    void FillQuad(const engine::render::Quad& corners, engine::render::Rgba color) override
    {
        calls.emplace_back([corners, color](Renderer& r) { r.FillQuad(corners, color); });
    }
    bool DrawRoundedRect(const engine::render::RoundedRect& shape, engine::render::Rgba color) override
    {
        bool done = target_.DrawRoundedRect(shape, color); // the answer decides what the UI does next
        if (done) {
            calls.emplace_back([shape, color](Renderer& r) { r.DrawRoundedRect(shape, color); });
        }
        return done;
    }
    void DrawText(const engine::render::TextKey& key, const engine::render::Quad& corners,
                  engine::render::Rgba color) override
    {
        calls.emplace_back([key, corners, color](Renderer& r) { r.DrawText(key, corners, color); });
    }
    void SetClip(std::optional<engine::render::ClipRect> clip) override
    {
        calls.emplace_back([clip](Renderer& r) { r.SetClip(clip); });
    }
    void EndFrame() override
    {
        calls.emplace_back([](Renderer& r) { r.EndFrame(); });
    }
    [[nodiscard]] int width() const override { return target_.width(); }
    [[nodiscard]] int height() const override { return target_.height(); }
    [[nodiscard]] engine::render::RenderStats Stats() const override { return target_.Stats(); }

private:
    engine::render::Renderer& target_;
};

// A full redraw of the settled game screen through the UI.
void BM_GameScreenFullRedraw(benchmark::State& state)
{
    Scene& scene = Shared();
    if (!scene.render) {
        state.SkipWithError("no renderer");
        return;
    }
    Settle(scene);
    for (auto _ : state) {
        scene.render->DrawNow();
    }
}
BENCHMARK(BM_GameScreenFullRedraw)->Unit(benchmark::kMillisecond);

// The same frame's draw calls, recorded once, issued straight to the renderer: what the
// pixels alone cost, without the UI walking its tree.
void BM_GameScreenDirectDrawCalls(benchmark::State& state)
{
    Scene& scene = Shared();
    if (!scene.render) {
        state.SkipWithError("no renderer");
        return;
    }
    Settle(scene);
    engine::render::Renderer& target = scene.backend->renderer();
    Recorder recorder(target);
    target.BeginFrame({1, 1, 1, 1}); // DrawRoundedRect's answers come from a real frame
    recorder.BeginFrame({0.957f, 0.965f, 0.98f, 1});
    engine::UiScene::Draw(recorder);
    recorder.EndFrame();
    target.EndFrame();
    for (auto _ : state) {
        for (auto& call : recorder.calls) {
            call(target);
        }
    }
    state.counters["calls"] = static_cast<double>(recorder.calls.size());
}
BENCHMARK(BM_GameScreenDirectDrawCalls)->Unit(benchmark::kMillisecond);

// The top-most graphic under a point of the board, as every pointer event asks.
void BM_GameScreenHitTest(benchmark::State& state)
{
    Scene& scene = Shared();
    Settle(scene);
    engine::EventSystem& events = engine::EventSystem::Current();
    int i = 0;
    for (auto _ : state) {
        // Points across the board and the pad, so no answer is reused.
        engine::Vector2 p{100.0f + static_cast<float>(i % 9) * 100, 600.0f + static_cast<float>(i % 13) * 90};
        benchmark::DoNotOptimize(events.Raycast(p));
        ++i;
    }
}
BENCHMARK(BM_GameScreenHitTest)->Unit(benchmark::kMicrosecond);

// A click on a board cell to the frame that shows it: input is read at the top of a frame
// and the selection drawn and presented at its end, so this should be one frame.
void BM_ClickToPresentedFrame(benchmark::State& state)
{
    Scene& scene = Shared();
    game::SudokuManager* board = game::SudokuManager::Ins();
    if (!board || !scene.render) {
        state.SkipWithError("no board or no renderer");
        return;
    }
    Settle(scene);
    std::int64_t frames = 0;
    int i = 0;
    for (auto _ : state) {
        // Alternate two cells so every click changes the selection.
        engine::Rect r = engine::RectTransform::Of(board->blocks[(i++ % 2) ? 40 : 41]->gameObject()).ScreenBounds();
        float x = r.x + r.width / 2;
        float y = r.y + r.height / 2;
        auto& input = scene.runtime.InputState();
        input.Push({.type = engine::InputEvent::Type::PointerDown, .x = x, .y = y});
        input.Push({.type = engine::InputEvent::Type::PointerUp, .x = x, .y = y});
        std::uint64_t before = scene.render->FramesDrawn();
        do {
            scene.runtime.Frame(1.0f / 60);
            ++frames;
        } while (scene.render->FramesDrawn() == before && frames < 1000000);
        state.PauseTiming();
        Settle(scene);
        state.ResumeTiming();
    }
    state.counters["frames_to_show"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClickToPresentedFrame)->Unit(benchmark::kMillisecond);

} // namespace
