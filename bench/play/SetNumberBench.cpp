// The view side of a digit entry on a headless game screen: the whole action (the model's
// rule, undo step, store write (encrypted, SQLite in a temporary folder), redraw), the redraw
// alone, and the clock's once-a-second save. The rule alone is measured in bench/sudoku.

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/prefs/Prefs.hpp"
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

namespace {

class BenchMod : public engine::Cloneable<BenchMod, fw::UIMod<BenchMod>>
{
};

struct Scene
{
    engine::Runtime runtime;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "play-bench";
    BenchMod* mod = nullptr;

    Scene()
    {
        engine::Log::SetStderrEnabled(false);
        std::filesystem::remove_all(dir);
        engine::Application::Settings s;
        s.dataPath = dir / "data";
        s.resourcesPath = SUDOKU_RESOURCES_DIR;
        engine::Application::Configure(s);
        engine::Prefs::Open(dir / "data" / "prefs.db");
        engine::Screen::SetSize(1080, 1920);
        game::PlayHooks::Reset();
        game::PlayHooks::Stack = [this]() -> fw::UIModBase* { return mod; };
        game::PlayHooks::PlaySound = [](const std::string&) {};
        game::PlayHooks::ShowTip = [](const std::string&) {};
        game::PlayHooks::ReportEvent = [](const std::string&, const fw::JObjectPtr&) {};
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
        game::PlayHooks::Reset();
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

} // namespace
