// A full 1080 x 1920 UI frame in the offscreen software backend: about 120 images and
// 120 labels, the labels' textures cached after the first frame.

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Backend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiScene.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Lays out one stretched page and 120 cells in 10 columns by 12 rows, each cell with a label child
// stretched over it. With the page that makes 121 images and 120 labels. Both benchmarks construct
// the Runtime before calling this.
void BuildBoardLikeScreen()
{
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    auto& page = engine::GameObject::Create("Page", &canvas);
    engine::RectTransform::Of(page).StretchToParent();
    page.AddComponent<engine::Image>().SetColor(engine::Color::FromHex("#F4F6FA"));
    const char* words[] = {"Play", "数独", "數獨", "Settings", "Daily", "每日挑战", "12:34", "Hard"};
    for (int i = 0; i < 120; ++i) {
        // Ten cells to a row: i = 57 is column 7, row 5, so its position below is x = 40 + 700 =
        // 740 and y = -60 - 750 = -810.
        int col = i % 10;
        int row = i / 10;
        auto& cell = engine::GameObject::Create("Cell" + std::to_string(i), &canvas);
        auto& rt = engine::RectTransform::Of(cell);
        // Anchor and pivot are the same point, the parent's top left corner, so positions run
        // right with x and down with negative y. The last cell, i = 119, starts at (940, -1710)
        // and ends at (1038, -1850), inside a 1080 x 1920 canvas.
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({98, 140});
        rt.SetAnchoredPosition({40.0f + static_cast<float>(col) * 100, -60.0f - static_cast<float>(row) * 150});
        auto& image = cell.AddComponent<engine::Image>();
        image.SetColor(engine::Color::FromHex(i % 3 == 0 ? "#C7DBFF" : "#FFFFFF"));
        // Rounding goes by twos and the tint by threes, so both plain and rounded cells occur in
        // either colour.
        if (i % 2 == 0) {
            image.SetRounded(16);
        }
        auto& labelObject = engine::GameObject::Create("Label", &cell);
        engine::RectTransform::Of(labelObject).StretchToParent();
        auto& label = labelObject.AddComponent<engine::Text>();
        // The index makes all 120 strings different although there are only eight words: i = 57
        // picks words[1] and gives "数独57". No label can reuse another's text.
        label.SetText(std::string(words[i % 8]) + std::to_string(i));
        label.SetFontSize(i % 2 == 0 ? 32 : 26);
        label.SetColor(engine::Color::FromHex("#1B2232"));
        label.SetAlignment(engine::TextAnchor::MiddleCenter);
    }
}

void BM_UiFrameOffscreen(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {1080, 1920});
    if (!backend) {
        state.SkipWithError("no offscreen backend");
        return;
    }
    // The system holds on to the backend, so it is declared after it and destroyed first.
    engine::render::RenderSystem system(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    BuildBoardLikeScreen();
    system.DrawNow(); // rasterises every label once
    // The baseline is read after the warm-up draw, so the counters below leave out the first
    // rasterising of the labels.
    auto warm = backend->renderer().Stats();
    for (auto _ : state) {
        system.DrawNow(); // EndFrame flushes SDL's batch, so the cost is all inside
    }
    auto end = backend->renderer().Stats();
    // The growth since the baseline, divided by the frames timed: 0 means that no label was
    // rasterised again, 120 would mean that each one was.
    state.counters["labels_rasterised_per_frame"] =
        static_cast<double>(end.textRasterised - warm.textRasterised) / static_cast<double>(state.iterations());
    state.counters["text_drawn_per_frame"] =
        static_cast<double>(end.textDrawn - warm.textDrawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiFrameOffscreen)->Unit(benchmark::kMillisecond);

// The same frame when every label changes every frame (nothing cached): the worst case.
void BM_UiFrameOffscreenUncachedText(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {1080, 1920});
    if (!backend) {
        state.SkipWithError("no offscreen backend");
        return;
    }
    engine::render::RenderSystem system(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    BuildBoardLikeScreen();
    // Collected once, outside the timing. The raw pointers stay good because the loop changes
    // texts but creates and destroys no objects.
    auto texts = engine::UiScene::CollectGraphicsInDrawOrder();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (auto* g : texts) {
            // The list holds the images too; the cast picks out the labels.
            if (auto* t = dynamic_cast<engine::Text*>(g)) {
                // The frame number changes each round and the parent's name differs for each
                // label, as in "3 Cell57", so no string ever comes back and a cached texture has
                // no use.
                t->SetText(std::to_string(frame) + " " + t->gameObject().Parent()->Name());
            }
        }
        system.DrawNow();
    }
}
BENCHMARK(BM_UiFrameOffscreenUncachedText)->Unit(benchmark::kMillisecond);

} // namespace
