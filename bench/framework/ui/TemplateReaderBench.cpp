/*
 * Times turning a JSON screen description into a template, and spawning copies of that template
 * from a pool. MediumTemplate generates the text, and World provides the runtime, screen size and
 * canvas that must exist before a template is read. Destroyed objects go away only when a frame
 * runs, so each round ends with one; without it they would pile up and change the later rounds.
 */
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/ui/templates/TemplateReader.hpp"
#include "framework/ui/stack/UIPool.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class BenchPool : public engine::Cloneable<BenchPool, fw::UIPool>
{
};

// A screen of about 200 objects: 9 rows of 9 cells (a board), each cell an image, a button
// and a label, plus a header.
std::string MediumTemplate()
{
    // The exact count is 175 objects: 81 cells with a label each, 9 rows, and the root, Top, Title
    // and Board.
    std::string rows;
    for (int r = 0; r < 9; ++r) {
        std::string cells;
        for (int c = 0; c < 9; ++c) {
            // The raw strings are cut where a number goes in: c = 3 gives the name "C3" and x =
            // 330. Cells are 100 wide at a step of 110, which leaves a gap of 10.
            cells += std::string(c ? "," : "") + R"({"name": "C)" + std::to_string(c) +
                     R"(", "rect": {"anchoredPosition": [)" + std::to_string(c * 110) +
                     R"(, 0], "sizeDelta": [100, 100]}, "components": [{"type": "Image", "color": "#FFFFFF"},
                     {"type": "Button"}], "children": [{"name": "Label", "rect": {"stretch": true},
                     "components": [{"type": "Text", "text": "5", "fontSize": 48, "alignment": "MiddleCenter"}]}]})";
        }
        rows += std::string(r ? "," : "") + R"({"name": "R)" + std::to_string(r) + R"(", "children": [)" + cells + "]}";
    }
    return R"({"name": "Medium", "rect": {"stretch": true}, "components": [{"type": "Image", "color": "#F0F0F0"}],
      "children": [{"name": "Top", "children": [{"name": "Title", "components": [{"type": "Text", "text": "Sudoku"}]}]},
                   {"name": "Board", "children": [)" +
           rows + "]}]}";
}

// The runtime is a member, so it is already running when the constructor body creates the canvas.
// The canvas pointer is only borrowed; World never deletes it.
struct World
{
    World()
    {
        engine::Log::SetStderrEnabled(false);
        engine::Screen::SetSize(1080, 1920);
        canvas = &engine::GameObject::Create("Canvas");
        engine::RectTransform::Of(*canvas);
        canvas->AddComponent<engine::Canvas>();
    }
    engine::Runtime runtime;
    engine::GameObject* canvas = nullptr;
};

void BM_TemplateRead(benchmark::State& state)
{
    World world;
    const std::string text = MediumTemplate();
    for (auto _ : state) {
        auto templ = fw::TemplateReader::Read("UI/Medium", text);
        benchmark::DoNotOptimize(templ);
        if (!templ) {
            state.SkipWithError("template did not load");
            break;
        }
        // Dropping the template and the frame after it are inside the timing, so the result is the
        // cost of a read plus its cleanup.
        templ.reset();
        world.runtime.Frame(1.0f / 60); // deferred destroys
    }
}
BENCHMARK(BM_TemplateRead)->Unit(benchmark::kMillisecond);

// A fresh copy each time (Despawn destroys it): the cost of putting a screen up the first time.
void BM_PoolSpawnMedium(benchmark::State& state)
{
    World world;
    auto templ = fw::TemplateReader::Read("UI/Medium", MediumTemplate());
    if (!templ) {
        state.SkipWithError("template did not load");
        return;
    }
    auto& pool = world.canvas->AddComponent<BenchPool>();
    for (auto _ : state) {
        engine::GameObject* copy = pool.Spawn(templ);
        benchmark::DoNotOptimize(copy);
        // Only Spawn is timed. The pause covers the despawn and the frame that carries out the
        // destroy.
        state.PauseTiming();
        pool.Despawn(copy, true);
        world.runtime.Frame(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PoolSpawnMedium)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, which runs the benchmarks registered in the program, so it may appear only once
// per executable.
BENCHMARK_MAIN();
