/*
 * Flattens the loaded scenes into a list of graphics in drawing order and draws that list, either
 * whole or just where it changed. Visit walks the objects and gathers graphics by sorting canvas,
 * with inherited alpha, input flags and mask; Elements sorts and caches the result and
 * ResolveClips fills in the mask rectangles. ChangeDrawer compares each element with what it drew
 * last time, gathers the differing screen areas as damage and repaints those, or the full screen
 * when that is simpler or cheaper.
 */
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
#include <memory>
#include <unordered_map>

namespace engine {
namespace {

// A canvas that sorts on its own (a root or an overriding one) and what draws with it.
struct Pending
{
    UiElement element;
    // Index into the list of clip sources, -1 for no mask. Elements moves it to Collected::clipOf
    // once the groups are sorted.
    int clip = -1;
};

struct SortGroup
{
    Canvas* canvas = nullptr;
    int layer = 0;
    int order = 0;
    // In hierarchy order, parents before children, which is also their drawing order.
    std::vector<Pending> elements;
};

// A RectMask2D's rectangle, within the masks above it; elements refer to these by index so
// that a moving mask (a scrolling pager) needs no new walk of the tree.
struct ClipSource
{
    const RectTransform* mask = nullptr;
    // The enclosing mask's index, smaller than this one's own because Visit adds a parent's mask
    // before it reaches the children.
    int parent = -1;
    // Empty until ResolveClips runs.
    std::optional<Rect> rect;
};

// What an object inherits from those above it. It is passed by value, so a change reaches the
// object's children but not its siblings.
struct VisitState
{
    // Index into the sort groups; -1 means no enabled canvas so far, and graphics found there are
    // not collected.
    int group = -1;
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    int clip = -1;
};

// The list as last collected, with what it was collected from.
struct Collected
{
    std::uint64_t sceneVersion = 0;
    std::uint64_t transformCount = 0;
    std::vector<UiElement> elements;
    // Must stay the same length and order as elements.
    std::vector<int> clipOf; // per element, an index into clips or -1
    std::vector<ClipSource> clips;
};

Collected& Cache()
{
    static Collected cache;
    return cache;
}

Rect Intersect(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give zero size instead of a negative one: x from 0 to 10 against
    // 20 to 30 has x0 = 20 and x1 = 10, so the width becomes 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(GameObject& object, VisitState state, std::vector<SortGroup>& groups, std::vector<ClipSource>& clips)
{
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.activeSelf() || object.IsDestroyPending()) {
        return;
    }
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        // A nested canvas without overrideSorting keeps drawing in the group of the canvas above
        // it.
        if (state.group < 0 || canvas->overrideSorting()) {
            groups.push_back({canvas, canvas->sortingLayer(), canvas->sortingOrder(), {}});
            state.group = static_cast<int>(groups.size()) - 1;
        }
    }
    auto canvasGroups = object.GetComponents<CanvasGroup>();
    if (!canvasGroups.empty()) {
        // One enabled group that ignores its parents is enough to drop everything inherited. The
        // reset comes before the loop, so the groups on this object still apply.
        bool reset = std::any_of(canvasGroups.begin(), canvasGroups.end(),
                                 [](CanvasGroup* g) { return g->enabled() && g->ignoreParentGroups(); });
        if (reset) {
            state.alpha = 1;
            state.blocks = true;
            state.interactable = true;
        }
        for (CanvasGroup* g : canvasGroups) {
            if (g->enabled()) {
                // Alpha multiplies down the tree: 0.5 inside 0.5 leaves 0.25. The two flags stay
                // true just while every enabled group agrees.
                state.alpha *= g->alpha();
                state.blocks = state.blocks && g->blocksRaycasts();
                state.interactable = state.interactable && g->interactable();
            }
        }
    }
    // Handled before the graphics below, so a mask also clips the graphics on its own object.
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rt = object.GetComponent<RectTransform>()) {
            clips.push_back({rt, state.clip, std::nullopt});
            state.clip = static_cast<int>(clips.size()) - 1;
        }
    }
    if (state.group >= 0) {
        for (Graphic* g : object.GetComponents<Graphic>()) {
            if (g->enabled()) {
                // Looked up by index each time, because a nested canvas may grow the vector and
                // move its groups.
                auto& group = groups[static_cast<std::size_t>(state.group)];
                // The element's clip rectangle stays empty here; the index beside it lets
                // ResolveClips fill it in.
                group.elements.push_back({{g, group.canvas, state.alpha, state.blocks, state.interactable, {}}, state.clip});
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.Child(i), state, groups, clips);
    }
}

// Masks come before the masks inside them, so one pass resolves the nesting.
void ResolveClips(Collected& c)
{
    for (ClipSource& clip : c.clips) {
        Rect bounds = clip.mask->ScreenBounds();
        const auto& above = clip.parent >= 0 ? c.clips[static_cast<std::size_t>(clip.parent)].rect : std::nullopt;
        // The parent's rect is already cut by its own parents, so one intersection covers the
        // whole chain.
        clip.rect = above ? Intersect(*above, bounds) : bounds;
    }
    for (std::size_t i = 0; i < c.elements.size(); ++i) {
        int index = c.clipOf[i];
        // Rewritten on each run, so elements follow a mask that moved without being collected
        // again.
        c.elements[i].clip = index >= 0 ? c.clips[static_cast<std::size_t>(index)].rect : std::nullopt;
    }
}

render::ClipRect ToClip(const Rect& r)
{
    // Rounds outward so that partly covered pixels stay inside: x 10.4 with width 5.2 ends at 15.6
    // and becomes 10 to 16, a width of 6.
    int x0 = static_cast<int>(std::floor(r.x));
    int y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.width));
    int y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

// [SECTION] Redrawing what changed

using render::ClipRect;

bool SameTransform(const Affine2D& x, const Affine2D& y)
{
    // Exact comparison on purpose of detection: any difference at all, however small, counts as a
    // move and causes a redraw.
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool Empty(const ClipRect& r) { return r.width <= 0 || r.height <= 0; }

ClipRect IntersectClip(const ClipRect& a, const ClipRect& b)
{
    int x0 = std::max(a.x, b.x);
    int y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width);
    int y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The box around both, including the gap between them. An empty input would still stretch it, so
// AddDamage filters those out first.
ClipRect UnionClip(const ClipRect& a, const ClipRect& b)
{
    int x0 = std::min(a.x, b.x);
    int y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.width, b.x + b.width);
    int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Widened before multiplying, so a large rectangle cannot overflow int.
long long Area(const ClipRect& r) { return Empty(r) ? 0 : static_cast<long long>(r.width) * r.height; }

// Passes every call on and keeps the screen box of everything drawn (or, with no target,
// only measures: what a graphic would cover if it were drawn now).
class BoundsTracker final : public render::Renderer
{
public:
    explicit BoundsTracker(render::Renderer* target, int width, int height)
        : target_(target)
        , width_(width)
        , height_(height)
    {
    }

    // An inside-out box: the first point added replaces all four limits. If no point comes, Box
    // sees the limits still reversed and returns an empty rectangle.
    void Reset() { x0_ = y0_ = 1e30f, x1_ = y1_ = -1e30f; }
    // Whole pixels touched, one more on each side for antialiased and filtered edges.
    [[nodiscard]] ClipRect Box() const
    {
        if (x1_ < x0_ || y1_ < y0_) {
            return {};
        }
        // For example, drawing from 10.2 to 19.5 touches pixels 10 to 20, and the margin makes
        // that 9 to 21.
        int x0 = static_cast<int>(std::floor(x0_)) - 1;
        int y0 = static_cast<int>(std::floor(y0_)) - 1;
        int x1 = static_cast<int>(std::ceil(x1_)) + 1;
        int y1 = static_cast<int>(std::ceil(y1_)) + 1;
        return {x0, y0, x1 - x0, y1 - y0};
    }

    void BeginFrame(render::Rgba clear) override { Pass([&](Renderer& r) { r.BeginFrame(clear); }); }
    void BeginPartialFrame() override { Pass([](Renderer& r) { r.BeginPartialFrame(); }); }
    void ClearRect(const ClipRect& area, render::Rgba color) override
    {
        Pass([&](Renderer& r) { r.ClearRect(area, color); });
    }
    void DrawTriangles(std::span<const render::Vertex> vertices, std::span<const int> indices,
                       const render::Picture* texture, render::Filter filter) override
    {
        // Counts every vertex passed in, whether or not an index uses it.
        for (const render::Vertex& v : vertices) {
            Add(v.x, v.y);
        }
        Pass([&](Renderer& r) { r.DrawTriangles(vertices, indices, texture, filter); });
    }
    void DrawPicture(const render::Picture& picture, const render::Quad& corners, std::array<float, 4> uv,
                     render::Rgba tint, render::Filter filter) override
    {
        AddQuad(corners);
        Pass([&](Renderer& r) { r.DrawPicture(picture, corners, uv, tint, filter); });
    }
    void FillQuad(const render::Quad& corners, render::Rgba color) override
    {
        AddQuad(corners);
        Pass([&](Renderer& r) { r.FillQuad(corners, color); });
    }
    bool DrawRoundedRect(const render::RoundedRect& shape, render::Rgba color) override
    {
        Add(shape.x, shape.y);
        Add(shape.x + shape.width, shape.y + shape.height);
        // Measuring alone: say it was drawn, the triangles would cover the same box.
        return target_ ? target_->DrawRoundedRect(shape, color) : true;
    }
    void DrawText(const render::TextKey& key, const render::Quad& corners, render::Rgba color) override
    {
        AddQuad(corners);
        Pass([&](Renderer& r) { r.DrawText(key, corners, color); });
    }
    // The clip does not limit the tracked box; ChangeDrawer::Visible cuts it afterwards.
    void SetClip(std::optional<ClipRect> clip) override { Pass([&](Renderer& r) { r.SetClip(clip); }); }
    void EndFrame() override { Pass([](Renderer& r) { r.EndFrame(); }); }
    [[nodiscard]] int width() const override { return width_; }
    [[nodiscard]] int height() const override { return height_; }
    [[nodiscard]] render::RenderStats Stats() const override { return target_ ? target_->Stats() : render::RenderStats{}; }

private:
    template <typename Fn>
    void Pass(Fn&& fn)
    {
        if (target_) {
            fn(*target_);
        }
    }
    void Add(float x, float y)
    {
        x0_ = std::min(x0_, x);
        y0_ = std::min(y0_, y);
        x1_ = std::max(x1_, x);
        y1_ = std::max(y1_, y);
    }
    void AddQuad(const render::Quad& q)
    {
        for (const auto& p : q) {
            Add(p[0], p[1]);
        }
    }

    // Not owned; null when only measuring.
    render::Renderer* target_;
    int width_;
    int height_;
    float x0_ = 1e30f, y0_ = 1e30f, x1_ = -1e30f, y1_ = -1e30f;
};

// What an element was drawn with, and where its pixels are.
struct DrawnEntry
{
    // Serves as the key that matches an element to its entry from the last draw.
    const Graphic* graphic = nullptr;
    Affine2D world;
    Rect rect;
    float alpha = 1;
    float scale = 1;
    Color tint;
    std::optional<Rect> clip;
    ClipRect bounds; // on screen, within its clip; empty when it draws nothing
};

// Compares what a graphic is drawn with from outside. Changes inside the graphic show up through
// contentChanged, and bounds are a result, so neither is compared here.
bool SameInputs(const DrawnEntry& a, const DrawnEntry& b)
{
    return SameTransform(a.world, b.world) && a.rect == b.rect && a.alpha == b.alpha && a.scale == b.scale &&
           a.tint == b.tint && a.clip == b.clip;
}

// Damage as a few rectangles: overlapping or close ones merge (one pass over a larger
// rectangle is cheaper than many small passes over the same elements).
void AddDamage(std::vector<ClipRect>& damage, ClipRect r)
{
    if (Empty(r)) {
        return;
    }
    // Each merge enlarges r, which may now reach rectangles already passed over, so the search
    // starts again. It ends because every merge removes one entry.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < damage.size(); ++i) {
            ClipRect u = UnionClip(damage[i], r);
            // Merges when the joint box is at most a quarter larger than the two areas together.
            // Two 10 by 10 squares side by side with a gap of 5 give 250 against a limit of 250
            // and merge; with a gap of 6 they give 260 and stay apart.
            if (Area(u) <= (Area(damage[i]) + Area(r)) * 5 / 4) {
                r = u;
                damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    damage.push_back(r);
    constexpr std::size_t kMaxRects = 12;
    // Beyond the limit, everything collapses into one enclosing box. This may repaint unchanged
    // pixels but loses no damage.
    if (damage.size() > kMaxRects) {
        ClipRect all = damage.front();
        for (const ClipRect& d : damage) {
            all = UnionClip(all, d);
        }
        damage = {all};
    }
}

// Remembers the last drawn frame and repaints just what differs from it. A partial frame relies on
// the target still holding the pixels of that last frame, since areas outside the damage are not
// drawn again.
class ChangeDrawer
{
public:
    // `full` asks for a complete redraw. Returns false when nothing changed and no frame was
    // begun.
    bool Draw(render::Renderer& renderer, render::Rgba clear, bool full);

private:
    DrawnEntry Entry(const UiElement& e);
    // Each canvas's scale is looked up once a frame: it walks up to the root canvas.
    float ScaleOf(const Canvas* canvas);
    // Cuts a drawn box to the screen and to the element's own clip.
    ClipRect Visible(const DrawnEntry& entry, ClipRect box) const;
    ClipRect Measure(const UiElement& e, const DrawnEntry& entry) const;
    void DrawElement(UiDrawContext& ctx, const UiElement& e, const DrawnEntry& entry) const;

    std::vector<DrawnEntry> drawn_;
    // Each graphic's position in drawn_, rebuilt after every Draw.
    std::unordered_map<const Graphic*, std::size_t> index_;
    std::vector<std::pair<const Canvas*, float>> scales_;
    std::uint64_t sceneVersion_ = 0;
    unsigned screenVersion_ = 0;
    // False until the first Draw, which therefore paints everything.
    bool valid_ = false;
};

float ChangeDrawer::ScaleOf(const Canvas* canvas)
{
    for (const auto& [c, scale] : scales_) {
        if (c == canvas) {
            return scale;
        }
    }
    // Entries last until Draw clears the list, so a scale changed between frames is picked up on
    // the next one.
    scales_.emplace_back(canvas, canvas->scaleFactor());
    return scales_.back().second;
}

DrawnEntry ChangeDrawer::Entry(const UiElement& e)
{
    const RectTransform& rt = e.graphic->rectTransform();
    // Bounds stay empty here; the caller measures them or carries over the old ones.
    return {e.graphic, rt.LocalToWorld(), rt.rect(), e.alpha, ScaleOf(e.canvas), e.graphic->tintColor(), e.clip, {}};
}

ClipRect ChangeDrawer::Visible(const DrawnEntry& entry, ClipRect box) const
{
    box = IntersectClip(box, {0, 0, Screen::width(), Screen::height()});
    if (entry.clip) {
        box = IntersectClip(box, ToClip(*entry.clip));
    }
    return box;
}

ClipRect ChangeDrawer::Measure(const UiElement& e, const DrawnEntry& entry) const
{
    // A fully transparent element covers nothing, so one that fades out damages just the area it
    // covered before.
    if (e.alpha <= 0.0f) {
        return {};
    }
    BoundsTracker tracker(nullptr, Screen::width(), Screen::height());
    UiDrawContext ctx(tracker, static_cast<float>(Screen::height()));
    ctx.Begin(entry.world, entry.alpha, entry.scale, entry.tint);
    // Runs the graphic's real drawing code against a tracker without a target, so the box comes
    // from the same geometry that will later be painted.
    e.graphic->Draw(ctx);
    return Visible(entry, tracker.Box());
}

bool ChangeDrawer::Draw(render::Renderer& renderer, render::Rgba clear, bool full)
{
    const std::vector<UiElement>& elements = UiScene::Elements();
    scales_.clear();
    // A new screen version makes the remembered bounds useless for comparison.
    if (!valid_ || screenVersion_ != Screen::Version()) {
        full = true;
    }
    std::vector<DrawnEntry> now;
    now.reserve(elements.size());
    std::vector<ClipRect> damage;
    if (!full) {
        std::vector<bool> seen(drawn_.size(), false);
        // Known graphics must keep rising old indices. From the old order A, B, C, a new order A,
        // C passes and leaves B unseen, while B, A fails because A's index 0 lies below 2. New
        // graphics have no old index and may appear anywhere.
        std::size_t next = 0; // the old index the next unchanged order expects at least
        for (const UiElement& e : elements) {
            DrawnEntry entry = Entry(e);
            auto it = index_.find(e.graphic);
            const DrawnEntry* old = nullptr;
            if (it != index_.end()) {
                if (it->second < next) {
                    full = true; // the drawing order changed: too much to reason about
                    break;
                }
                next = it->second + 1;
                seen[it->second] = true;
                old = &drawn_[it->second];
            }
            if (!old || e.graphic->contentChanged() || !SameInputs(*old, entry)) {
                if (old) {
                    // The place it leaves needs repainting too, to bring back whatever lay behind
                    // it.
                    AddDamage(damage, old->bounds);
                }
                entry.bounds = Measure(e, entry);
                AddDamage(damage, entry.bounds);
            } else {
                // An unchanged element keeps its old box, which the repaint needs when nearby
                // damage crosses it.
                entry.bounds = old->bounds;
            }
            now.push_back(entry);
        }
        // Graphics that were drawn last time but are gone now. After an early break `seen` is
        // incomplete, so this is skipped when a full redraw is already due.
        for (std::size_t i = 0; i < seen.size() && !full; ++i) {
            if (!seen[i]) {
                AddDamage(damage, drawn_[i].bounds);
            }
        }
        // Overlapping damage counts twice, which can only favour the full redraw. On a 1000 by
        // 1000 screen that takes over above 700000 pixels.
        long long area = 0;
        for (const ClipRect& d : damage) {
            area += Area(IntersectClip(d, {0, 0, Screen::width(), Screen::height()}));
        }
        // Most of the screen: one plain pass is cheaper than clipped ones.
        if (area * 10 > static_cast<long long>(Screen::width()) * Screen::height() * 7) {
            full = true;
        }
    }

    UiDrawContext ctx(renderer, static_cast<float>(Screen::height()));
    bool drew = true;
    if (full) {
        // The comparison may have filled part or all of this before choosing a full redraw.
        now.clear();
        BoundsTracker tracker(&renderer, renderer.width(), renderer.height());
        UiDrawContext trackedCtx(tracker, static_cast<float>(Screen::height()));
        renderer.BeginFrame(clear);
        std::optional<Rect> currentClip;
        for (const UiElement& e : elements) {
            DrawnEntry entry = Entry(e);
            if (e.alpha > 0.0f) {
                // The clip is set just when it differs from the previous element's, since
                // neighbours often share a mask.
                if (e.clip != currentClip) {
                    currentClip = e.clip;
                    renderer.SetClip(currentClip ? std::optional(ToClip(*currentClip)) : std::nullopt);
                }
                // Starts a fresh box, so the bounds belong to this element alone.
                tracker.Reset();
                trackedCtx.Begin(entry.world, entry.alpha, entry.scale, entry.tint);
                e.graphic->Draw(trackedCtx);
                entry.bounds = Visible(entry, tracker.Box());
            }
            // Invisible elements are recorded as well, with empty bounds, so the next frame knows
            // them and their place in the order.
            now.push_back(entry);
        }
        if (currentClip) {
            renderer.SetClip(std::nullopt);
        }
        renderer.EndFrame();
    } else if (damage.empty()) {
        // No frame is begun, and the target keeps what it shows.
        drew = false;
    } else {
        renderer.BeginPartialFrame();
        for (const ClipRect& area : damage) {
            ClipRect region = IntersectClip(area, {0, 0, Screen::width(), Screen::height()});
            if (Empty(region)) {
                continue;
            }
            // The clear must stay inside this region, as nothing outside it gets repainted.
            renderer.SetClip(region);
            renderer.ClearRect(region, clear);
            // Unchanged elements that cross the region are drawn again too, in order, because the
            // clear erased them and blending needs what lies beneath. Regions that overlap each
            // other do no harm, as each is rebuilt from the clear colour up.
            for (std::size_t i = 0; i < elements.size(); ++i) {
                // Without a full redraw the comparison loop added one entry per element, so both
                // lists share the same indices.
                const DrawnEntry& entry = now[i];
                if (elements[i].alpha <= 0.0f || Empty(IntersectClip(entry.bounds, region))) {
                    continue;
                }
                renderer.SetClip(entry.clip ? IntersectClip(region, ToClip(*entry.clip)) : region);
                ctx.Begin(entry.world, entry.alpha, entry.scale, entry.tint);
                elements[i].graphic->Draw(ctx);
            }
        }
        renderer.SetClip(std::nullopt);
        renderer.EndFrame();
    }

    // Cleared after the comparison has read the flags. Left set, they would make the same graphics
    // count as damage again next time.
    for (const UiElement& e : elements) {
        e.graphic->ClearContentChanged();
    }
    drawn_ = std::move(now);
    index_.clear();
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        index_[drawn_[i].graphic] = i;
    }
    screenVersion_ = Screen::Version();
    valid_ = true;
    return drew;
}

} // namespace

const std::vector<UiElement>& UiScene::Elements()
{
    Collected& c = Cache();
    if (!Runtime::Exists()) {
        // Drops the cached pointers along with the runtime they came from.
        c = {};
        return c.elements;
    }
    Runtime& runtime = Runtime::Current();
    // Read before any bounds are resolved, so a transform change counted during that work triggers
    // another resolve on the next call.
    std::uint64_t transforms = RectTransform::ChangeCount();
    if (c.sceneVersion == runtime.SceneVersion()) {
        if (c.transformCount != transforms) {
            // The set of elements still holds; transforms moved, so just the clip rectangles need
            // refreshing.
            ResolveClips(c);
            c.transformCount = transforms;
        }
        return c.elements;
    }
    std::vector<SortGroup> groups;
    c.clips.clear();
    for (Scene* scene : runtime.Scenes().LoadedScenes()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            // Each root starts with a default state: no canvas, full alpha, no mask.
            Visit(scene->Root(i), {}, groups, c.clips);
        }
    }
    // Stable: equal sorting keeps hierarchy order.
    std::stable_sort(groups.begin(), groups.end(), [](const SortGroup& a, const SortGroup& b) {
        // The layer decides first: layer 0 with order 5 draws before layer 1 with order 0.
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    c.elements.clear();
    c.clipOf.clear();
    for (auto& group : groups) {
        for (const Pending& p : group.elements) {
            c.elements.push_back(p.element);
            c.clipOf.push_back(p.clip);
        }
    }
    ResolveClips(c);
    c.sceneVersion = runtime.SceneVersion();
    c.transformCount = transforms;
    return c.elements;
}

// Returns a copy, which stays as it is when a later Elements call rebuilds the shared list.
std::vector<UiElement> UiScene::Collect() { return Elements(); }

std::vector<Graphic*> UiScene::CollectGraphicsInDrawOrder()
{
    std::vector<Graphic*> out;
    for (const UiElement& e : Elements()) {
        out.push_back(e.graphic);
    }
    return out;
}

UiScene::ChangeDrawerFn UiScene::MakeChangeDrawer()
{
    // Copies of the returned function share this one drawer and so its memory of the last frame.
    // Separate calls to MakeChangeDrawer each get their own.
    auto drawer = std::make_shared<ChangeDrawer>();
    return [drawer](render::Renderer& renderer, render::Rgba clear, bool full) {
        return drawer->Draw(renderer, clear, full);
    };
}

// Draws every visible element without comparing. It neither begins nor ends a frame, and it leaves
// the contentChanged flags alone.
void UiScene::Draw(render::Renderer& renderer)
{
    UiDrawContext ctx(renderer, static_cast<float>(Screen::height()));
    std::optional<Rect> currentClip;
    for (const UiElement& e : Elements()) {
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
    // Leaves no mask set for whatever is drawn next.
    if (currentClip) {
        renderer.SetClip(std::nullopt);
    }
}

} // namespace engine
