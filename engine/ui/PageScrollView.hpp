#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/UiEvent.hpp"

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace engine {

class GameObject;
class RectTransform;

/// A horizontal pager: pages as wide and high as this object's rect (the viewport) side
/// by side; drag to scroll, released it snaps to the nearest page (or the next one after a
/// quick flick) with an out-cubic ease. The page in the middle is CurrentPage().
///
/// Recycling: only a few page views exist (by default 3, copies of a template); as the
/// pages move, views that left the window are bound to the pages coming in through
/// `onBindPage(view, index)`. The page range may be unbounded on either side (use
/// kNoLimit), so a calendar can move through any number of months.
/// Fixed pages (SetFixedPages) give each page its own view instead.
///
/// Put a RectMask2D on the same object to clip the pages to the viewport. Views live under
/// `content` (a child "Content" stretched over the viewport, made when missing).
class PageScrollView : public Cloneable<PageScrollView, Behaviour>,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler
{
public:
    static constexpr int kNoLimit = std::numeric_limits<int>::max();

    PageScrollView() = default;
    PageScrollView(const PageScrollView& other);
    PageScrollView& operator=(const PageScrollView&) = delete;

    /// Binds a view to a page: fill it with that page's data.
    std::function<void(GameObject& view, int index)> onBindPage;
    /// The scroll position (in pages: 2.5 is halfway between pages 2 and 3) after it moved.
    UiEvent<float> onScrollChanged;
    /// The page an animated scroll or a snap after a drag came to rest on.
    UiEvent<int> onSnapEnd;

    /// Pages `first` to `last` inclusive; kNoLimit (either sign) leaves that side open.
    /// An empty range (last < first) shows nothing.
    void SetPageRange(int first, int last);
    void SetPageCount(int count) { SetPageRange(0, count - 1); }
    [[nodiscard]] int firstPage() const { return first_; }
    [[nodiscard]] int lastPage() const { return last_; }
    [[nodiscard]] bool HasPages() const { return last_ >= first_; }

    /// Makes `viewCount` copies of `pageTemplate` under the content (the template is hidden).
    void SetPageTemplate(GameObject& pageTemplate, int viewCount = 3);
    /// Adds a view to recycle (an object already under the content, or moved there).
    void AddPageView(GameObject& view);
    /// One view per page, page i = pages[i]; the range becomes 0..n-1.
    void SetFixedPages(const std::vector<GameObject*>& pages);
    /// Binds every view again (the data changed).
    void RefreshPages();

    /// Moves to a page at once, without animation (no snap notification).
    void JumpToPage(int index);
    /// Scrolls smoothly to a page over `seconds` (below 0: snapDuration), then notifies onSnapEnd.
    void ScrollToPage(int index, float seconds = -1);
    /// The page in the middle of the viewport.
    [[nodiscard]] int CurrentPage() const;
    [[nodiscard]] float ScrollPosition() const { return static_cast<float>(position_); }
    [[nodiscard]] bool isDragging() const { return dragging_; }
    [[nodiscard]] bool isScrolling() const { return animating_; }

    /// The view showing page `index`, or null when that page has no view now.
    [[nodiscard]] GameObject* ViewForPage(int index) const;
    /// The page a view shows; nullopt when it shows none.
    [[nodiscard]] std::optional<int> PageOfView(const GameObject& view) const;
    [[nodiscard]] std::vector<GameObject*> Views() const;
    [[nodiscard]] RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }

    [[nodiscard]] float snapDuration() const { return snapDuration_; }
    void SetSnapDuration(float seconds) { snapDuration_ = seconds; }
    /// Release speed (pages per second) above which a drag moves on to the next page.
    [[nodiscard]] float flickSpeed() const { return flickSpeed_; }
    void SetFlickSpeed(float pagesPerSecond) { flickSpeed_ = pagesPerSecond; }
    /// Width of one page (the viewport's width), canvas units.
    [[nodiscard]] float PageWidth() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    struct View
    {
        Handle<GameObject> object;
        std::optional<int> page;      // bound page
        std::optional<int> fixedPage; // the only page this view can show
    };

    RectTransform& EnsureContent();
    void SetPosition(double position);
    [[nodiscard]] double Clamp(double position) const;
    void UpdateWindow(bool rebindAll = false);
    void Layout();
    void Bind(View& view, int page);
    [[nodiscard]] std::optional<float> LocalX(const PointerEventData& eventData) const;

    Handle<RectTransform> content_;
    std::vector<View> views_;
    int first_ = 0;
    int last_ = -1;
    double position_ = 0;

    float snapDuration_ = 0.25f;
    float flickSpeed_ = 1.5f;

    bool dragging_ = false;
    double dragStartPosition_ = 0;
    float dragStartLocal_ = 0;
    double lastFramePosition_ = 0;
    double velocity_ = 0; // pages per second

    bool animating_ = false;
    double animFrom_ = 0;
    int animTo_ = 0;
    double animTime_ = 0;
    double animDuration_ = 0;
};

} // namespace engine
