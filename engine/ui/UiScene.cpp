#include "engine/ui/UiScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiDrawContext.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A canvas that sorts on its own (a root or an overriding one) and what draws with it.
struct SortGroup
{
    Canvas* canvas = nullptr;
    int layer = 0;
    int order = 0;
    std::vector<UiElement> elements;
};

struct VisitState
{
    int group = -1;
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    std::optional<Rect> clip;
};

Rect Intersect(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(GameObject& object, VisitState state, std::vector<SortGroup>& groups)
{
    if (!object.activeSelf() || object.IsDestroyPending()) {
        return;
    }
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        if (state.group < 0 || canvas->overrideSorting()) {
            groups.push_back({canvas, canvas->sortingLayer(), canvas->sortingOrder(), {}});
            state.group = static_cast<int>(groups.size()) - 1;
        }
    }
    auto canvasGroups = object.GetComponents<CanvasGroup>();
    if (!canvasGroups.empty()) {
        bool reset = std::any_of(canvasGroups.begin(), canvasGroups.end(),
                                 [](CanvasGroup* g) { return g->enabled() && g->ignoreParentGroups(); });
        if (reset) {
            state.alpha = 1;
            state.blocks = true;
            state.interactable = true;
        }
        for (CanvasGroup* g : canvasGroups) {
            if (g->enabled()) {
                state.alpha *= g->alpha();
                state.blocks = state.blocks && g->blocksRaycasts();
                state.interactable = state.interactable && g->interactable();
            }
        }
    }
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rt = object.GetComponent<RectTransform>()) {
            Rect bounds = rt->ScreenBounds();
            state.clip = state.clip ? Intersect(*state.clip, bounds) : bounds;
        }
    }
    if (state.group >= 0) {
        for (Graphic* g : object.GetComponents<Graphic>()) {
            if (g->enabled()) {
                auto& group = groups[static_cast<std::size_t>(state.group)];
                group.elements.push_back({g, group.canvas, state.alpha, state.blocks, state.interactable, state.clip});
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.Child(i), state, groups);
    }
}

render::ClipRect ToClip(const Rect& r)
{
    int x0 = static_cast<int>(std::floor(r.x));
    int y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.width));
    int y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

std::vector<UiElement> UiScene::Collect()
{
    std::vector<SortGroup> groups;
    if (!Runtime::Exists()) {
        return {};
    }
    for (Scene* scene : Runtime::Current().Scenes().LoadedScenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            Visit(scene->Root(i), {}, groups);
        }
    }
    // Stable: equal sorting keeps hierarchy order.
    std::stable_sort(groups.begin(), groups.end(), [](const SortGroup& a, const SortGroup& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    std::vector<UiElement> out;
    for (auto& group : groups) {
        out.insert(out.end(), group.elements.begin(), group.elements.end());
    }
    return out;
}

std::vector<Graphic*> UiScene::CollectGraphicsInDrawOrder()
{
    std::vector<Graphic*> out;
    for (const UiElement& e : Collect()) {
        out.push_back(e.graphic);
    }
    return out;
}

void UiScene::Draw(render::Renderer& renderer)
{
    UiDrawContext ctx(renderer, static_cast<float>(Screen::height()));
    std::optional<Rect> currentClip;
    for (const UiElement& e : Collect()) {
        if (e.alpha <= 0.0f) {
            continue;
        }
        if (e.clip != currentClip) {
            currentClip = e.clip;
            renderer.SetClip(currentClip ? std::optional(ToClip(*currentClip)) : std::nullopt);
        }
        ctx.Begin(e.graphic->rectTransform().LocalToWorld(), e.alpha, e.canvas->scaleFactor(), e.graphic->tintColor());
        e.graphic->Draw(ctx);
    }
    if (currentClip) {
        renderer.SetClip(std::nullopt);
    }
}

} // namespace engine
