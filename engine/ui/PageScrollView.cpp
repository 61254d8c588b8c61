/*
 * Shows a row of pages through a small pool of views that are reused as the position moves. The
 * position is a fractional page index: 2.25 is a quarter of the way from page 2 to page 3. Drags,
 * jumps and animated scrolls all go through SetPosition, which clamps, lets UpdateWindow hand
 * views to the pages near the middle, and lets Layout place them. Ending a drag picks a page and
 * starts a scroll that Update carries to its end.
 */
#include "engine/ui/PageScrollView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace engine {
namespace {

constexpr const char* kContentName = "Content";

// Fast at first, then slowing: half the time covers 1 - 0.125 = 0.875 of the way. Clamping t keeps
// the result between 0 and 1.
double OutCubic(double t)
{
    double u = 1 - std::clamp(t, 0.0, 1.0);
    return 1 - u * u * u;
}

} // namespace

// A drag or scroll in progress is not copied. The views still name the source's objects until
// RemapReferences runs.
PageScrollView::PageScrollView(const PageScrollView& other)
    : Cloneable<PageScrollView, Behaviour>(other),
      onBindPage(other.onBindPage),
      content_(other.content_),
      views_(other.views_),
      first_(other.first_),
      last_(other.last_),
      position_(other.position_),
      snapDuration_(other.snapDuration_),
      flickSpeed_(other.flickSpeed_)
{
}

void PageScrollView::RemapReferences(const CloneMap& map)
{
    content_ = map.Map(content_);
    for (auto& v : views_) {
        v.object = map.Map(v.object);
    }
}

void PageScrollView::Awake()
{
    EnsureContent();
    if (Runtime::Exists()) {
        (void)EventSystem::Current(); // pages are dragged through it
    }
}

RectTransform& PageScrollView::EnsureContent()
{
    if (!content_) {
        // A child with this name that is already there is adopted with its own layout; only a
        // newly made one is stretched over the viewport.
        GameObject* existing = gameObject().Find(kContentName);
        GameObject& object = existing ? *existing : GameObject::Create(kContentName, &gameObject());
        auto& rt = RectTransform::Of(object);
        if (!existing) {
            rt.StretchToParent();
        }
        content_ = &rt;
    }
    return *content_;
}

// Gives 0 without a RectTransform, which the drag methods take as a reason to do nothing.
float PageScrollView::PageWidth() const
{
    const auto* rt = GetComponent<RectTransform>();
    return rt ? rt->size().x : 0;
}

void PageScrollView::SetPageRange(int first, int last)
{
    // The lowest int also means an open start. Both spellings are stored as -kNoLimit, the one
    // value that Clamp tests for.
    first_ = first == -kNoLimit || first == std::numeric_limits<int>::min() ? -kNoLimit : first;
    last_ = last;
    // A running scroll may be heading for a page outside the new range.
    animating_ = false;
    double clamped = Clamp(position_);
    if (clamped != position_) {
        SetPosition(clamped);
    } else {
        // SetPosition does these two steps itself. They are needed here because the range can
        // change which pages have views even when the position stays.
        UpdateWindow();
        Layout();
    }
}

// Adds at least one copy, and adds to the views already there instead of replacing them. The
// template itself is switched off and is not one of the views.
void PageScrollView::SetPageTemplate(GameObject& pageTemplate, int viewCount)
{
    RectTransform& content = EnsureContent();
    pageTemplate.SetActive(false);
    for (int i = 0; i < std::max(1, viewCount); ++i) {
        GameObject& copy = GameObject::Instantiate(pageTemplate, &content.gameObject());
        copy.SetName(pageTemplate.Name() + " " + std::to_string(i));
        views_.push_back({&copy, std::nullopt, std::nullopt});
    }
    UpdateWindow();
    Layout();
}

void PageScrollView::AddPageView(GameObject& view)
{
    RectTransform& content = EnsureContent();
    if (view.Parent() != &content.gameObject()) {
        view.SetParent(&content.gameObject(), false);
    }
    views_.push_back({&view, std::nullopt, std::nullopt});
    UpdateWindow();
    Layout();
}

void PageScrollView::SetFixedPages(const std::vector<GameObject*>& pages)
{
    RectTransform& content = EnsureContent();
    views_.clear();
    int index = 0;
    for (GameObject* page : pages) {
        if (!page) {
            Log::Warning("PageScrollView: a fixed page is missing; its place stays empty");
            // A missing page still uses up its index, so later pages keep their numbers: {A, null,
            // C} gives pages 0 to 2 with nothing shown at 1.
            ++index;
            continue;
        }
        if (page->Parent() != &content.gameObject()) {
            page->SetParent(&content.gameObject(), false);
        }
        page->SetActive(false);
        // The third value ties the view to this one page; UpdateWindow will not lend it to
        // another.
        views_.push_back({page, std::nullopt, index});
        ++index;
    }
    first_ = 0;
    last_ = index - 1;
    SetPosition(Clamp(position_));
    UpdateWindow();
    Layout();
}

void PageScrollView::RefreshPages()
{
    UpdateWindow(true);
    Layout();
}

double PageScrollView::Clamp(double position) const
{
    // std::clamp requires lo <= hi, so having no pages is dealt with first.
    if (!HasPages()) {
        return 0;
    }
    double lo = first_ == -kNoLimit ? -static_cast<double>(kNoLimit) : first_;
    double hi = last_ == kNoLimit ? static_cast<double>(kNoLimit) : last_;
    return std::clamp(position, lo, hi);
}

int PageScrollView::CurrentPage() const
{
    if (!HasPages()) {
        return first_;
    }
    // Halves round away from zero, so 2.5 counts as page 3.
    return static_cast<int>(std::lround(Clamp(position_)));
}

void PageScrollView::SetPosition(double position)
{
    position = Clamp(position);
    bool moved = position != position_;
    position_ = position;
    UpdateWindow();
    Layout();
    // Compared after clamping, so pushing against either end of the range raises no event. Views
    // and layout are already up to date when listeners run.
    if (moved) {
        onScrollChanged.Invoke(static_cast<float>(position_));
    }
}

// Stops a running scroll without raising onSnapEnd.
void PageScrollView::JumpToPage(int index)
{
    animating_ = false;
    SetPosition(index);
    UpdateWindow();
    Layout();
}

void PageScrollView::ScrollToPage(int index, float seconds)
{
    if (!HasPages()) {
        return;
    }
    int target = static_cast<int>(Clamp(index));
    // A negative time asks for the default snap duration; 0 lands at once.
    double duration = seconds < 0 ? snapDuration_ : seconds;
    // Without a Runtime the scroll is finished here rather than left waiting for Update calls.
    if (duration <= 0 || !Runtime::Exists()) {
        animating_ = false;
        SetPosition(target);
        onSnapEnd.Invoke(target);
        return;
    }
    animating_ = true;
    // Starts from wherever the pages are now, so a new call during a scroll takes over without a
    // jump.
    animFrom_ = position_;
    animTo_ = target;
    animTime_ = 0;
    animDuration_ = duration;
}

GameObject* PageScrollView::ViewForPage(int index) const
{
    for (const auto& v : views_) {
        if (v.object && v.page == index) {
            return v.object.Get();
        }
    }
    return nullptr;
}

// Empty both for an object that is not one of the views and for a view that has no page at the
// moment.
std::optional<int> PageScrollView::PageOfView(const GameObject& view) const
{
    for (const auto& v : views_) {
        if (v.object == &view) {
            return v.page;
        }
    }
    return std::nullopt;
}

std::vector<GameObject*> PageScrollView::Views() const
{
    std::vector<GameObject*> result;
    for (const auto& v : views_) {
        if (v.object) {
            result.push_back(v.object.Get());
        }
    }
    return result;
}

void PageScrollView::Bind(View& view, int page)
{
    // Set before the callback, so ViewForPage and PageOfView already give the right answer inside
    // it. The view keeps its page even if binding throws, so it is not bound again until the page
    // leaves the window or RefreshPages is called.
    view.page = page;
    GameObject* object = view.object.Get();
    if (!object->activeSelf()) {
        object->SetActive(true);
    }
    if (onBindPage) {
        try {
            onBindPage(*object, page);
        } catch (const std::exception& e) {
            Log::Error(std::string("PageScrollView: binding page ") + std::to_string(page) + " failed: " + e.what());
        }
    }
}

void PageScrollView::UpdateWindow(bool rebindAll)
{
    // Views whose objects are gone are dropped first, so that count is the number that can really
    // be used.
    std::erase_if(views_, [](const View& v) { return !v.object; });
    int count = static_cast<int>(views_.size());
    if (count == 0) {
        return;
    }
    // The window of pages that should have views: around the middle page, inside the range.
    long long lo = 0;
    long long hi = -1;
    if (HasPages()) {
        long long centre = CurrentPage();
        // Three views at page 5 cover 4 to 6; with four views the odd one goes after, 4 to 7. At
        // an end the window slides instead of shrinking: three views at page 0 of 0 to 9 go from
        // -1..1 to 0..2, and at page 9 to 7..9.
        lo = centre - (count - 1) / 2;
        hi = lo + count - 1;
        if (lo < first_) {
            hi += first_ - lo;
            lo = first_;
        }
        if (hi > last_) {
            lo -= hi - last_;
            hi = last_;
        }
        // Sliding back can pass the start when there are more views than pages. Three views for
        // pages 0 to 1 end as 0..1, leaving one view spare.
        lo = std::max<long long>(lo, first_);
    }
    auto wanted = [&](int page) { return page >= lo && page <= hi; };
    for (auto& v : views_) {
        // Pages that stay in the window keep their view. Moving from 5 to 6 with three views frees
        // only the view of page 4, which is then bound to 7. With rebindAll everything is
        // released, so the callback runs again for the whole window.
        if (v.page && (!wanted(*v.page) || rebindAll)) {
            v.page.reset();
        }
    }
    // Middle page first, so that it is ready before its neighbours.
    std::vector<long long> pages;
    for (long long p = lo; p <= hi; ++p) {
        pages.push_back(p);
    }
    long long middle = HasPages() ? CurrentPage() : 0;
    std::stable_sort(pages.begin(), pages.end(), [middle](long long a, long long b) {
        return std::llabs(a - middle) < std::llabs(b - middle);
    });
    for (long long p : pages) {
        int page = static_cast<int>(p);
        if (ViewForPage(page)) {
            continue;
        }
        for (auto& v : views_) {
            // A free view takes any page unless it is fixed to one. If no view fits, the page
            // stays empty.
            if (!v.page && (!v.fixedPage || *v.fixedPage == page)) {
                Bind(v, page);
                break;
            }
        }
    }
    // Done after binding, so a view that was just reused is not switched off and on again.
    for (auto& v : views_) {
        if (!v.page && v.object && v.object->activeSelf()) {
            v.object->SetActive(false);
        }
    }
}

void PageScrollView::Layout()
{
    const auto* viewport = GetComponent<RectTransform>();
    if (!viewport) {
        return;
    }
    Vector2 size = viewport->size();
    Vector2 centre{0.5f, 0.5f};
    for (auto& v : views_) {
        if (!v.object || !v.page) {
            continue;
        }
        auto& rt = RectTransform::Of(*v.object);
        if (rt.anchorMin() != centre || rt.anchorMax() != centre) {
            rt.SetAnchors(centre, centre);
        }
        if (rt.pivot() != centre) {
            rt.SetPivot(centre);
        }
        if (rt.sizeDelta() != size) {
            rt.SetSizeDelta(size);
        }
        // Offsets from the current position stay small, even far out in an open range.
        Vector2 at{static_cast<float>((*v.page - position_) * size.x), 0};
        if (rt.anchoredPosition() != at) {
            rt.SetAnchoredPosition(at);
        }
    }
}

std::optional<float> PageScrollView::LocalX(const PointerEventData& eventData) const
{
    const auto* viewport = GetComponent<RectTransform>();
    if (!viewport) {
        return std::nullopt;
    }
    auto local = viewport->ScreenPointToLocal(eventData.position);
    return local ? std::optional<float>(local->x) : std::nullopt;
}

void PageScrollView::OnBeginDrag(PointerEventData& eventData)
{
    // From where the finger went down, so the pages follow it exactly, threshold included.
    PointerEventData start = eventData;
    start.position = eventData.pressPosition;
    auto x = LocalX(start);
    if (!HasPages() || !x || PageWidth() <= 0) {
        return;
    }
    // Taking hold of the pages stops a running scroll where it is.
    animating_ = false;
    dragging_ = true;
    dragStartPosition_ = position_;
    dragStartLocal_ = *x;
    lastFramePosition_ = position_;
    velocity_ = 0;
}

void PageScrollView::OnDrag(PointerEventData& eventData)
{
    if (!dragging_) {
        return;
    }
    auto x = LocalX(eventData);
    float width = PageWidth();
    if (!x || width <= 0) {
        return;
    }
    // Measured from the start of the drag and not added up step by step, so rounding does not
    // build up. With a width of 400, moving 100 to the left raises the position by 0.25.
    SetPosition(dragStartPosition_ - static_cast<double>(*x - dragStartLocal_) / width);
}

void PageScrollView::OnEndDrag(PointerEventData& /*eventData*/)
{
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    int start = static_cast<int>(std::lround(dragStartPosition_));
    int target = CurrentPage();
    // A quick flick that did not reach half a page still turns it.
    if (target == start && std::abs(velocity_) >= flickSpeed_) {
        target = start + (velocity_ > 0 ? 1 : -1);
    }
    ScrollToPage(target);
}

void PageScrollView::Update()
{
    double dt = Time::unscaledDeltaTime();
    if (dragging_) {
        if (dt > 0) {
            double frameVelocity = (position_ - lastFramePosition_) / dt;
            // Smoothed, so one jerky frame at the end does not decide the flick.
            double blend = std::min(1.0, dt * 10);
            velocity_ += (frameVelocity - velocity_) * blend;
        }
        lastFramePosition_ = position_;
    }
    if (animating_) {
        animTime_ += dt;
        double t = animDuration_ > 0 ? animTime_ / animDuration_ : 1;
        if (t >= 1) {
            // Cleared before the callbacks, so a scroll started from inside onSnapEnd is not
            // cancelled here.
            animating_ = false;
            SetPosition(animTo_);
            onSnapEnd.Invoke(animTo_);
        } else {
            SetPosition(animFrom_ + (animTo_ - animFrom_) * OutCubic(t));
        }
    }
    // Keep pages matched to the viewport's size (a resized screen).
    Layout();
}

void PageScrollView::OnDisable()
{
    dragging_ = false;
    if (animating_) {
        // Land where the scroll was going, so the page shown matches what was asked for.
        animating_ = false;
        // Raises onScrollChanged if the position moves, but not onSnapEnd.
        SetPosition(animTo_);
    }
}

} // namespace engine
