/*
 * Exercises a pager that shows a long run of pages through a few views placed side by side, one
 * viewport apart. Tests give it a template or fixed pages, then a range, then a starting page, and
 * move it by jumps, timed scrolls or simulated drags. The fixture logs binds, scroll positions and
 * snaps, so a test can see which view was reused and where the motion ended. Positions are in
 * pages: 5.25 means page 5 has moved a quarter of the 1000-unit width to the left.
 */
#include "engine/ui/PageScrollView.hpp"

#include "WidgetTestScene.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PageScrollView;
using engine::RectTransform;
using widgets_test::WidgetScene;

class PageScrollViewTest : public WidgetScene
{
protected:
    void SetUp() override
    {
        WidgetScene::SetUp();
        // Set before a test hands over its pages, so the first binds are recorded too. The list
        // keeps their order, the map only the latest page of each view.
        pager.onBindPage = [this](GameObject& view, int index) {
            binds.push_back({view.Name(), index});
            boundTo[view.Name()] = index;
        };
        pager.onScrollChanged.AddListener([this](float p) { scrolls.push_back(p); });
        pager.onSnapEnd.AddListener([this](int page) { snaps.push_back(page); });
    }

    // The page template: a full-size image (so drags hit it) with a button in it.
    GameObject& MakeTemplate()
    {
        GameObject& page = Box("Month", canvas, 0, 0, 1000, 600);
        GameObject& day = Box("Day", page, 100, 100, 100, 100);
        day.AddComponent<engine::Button>();
        return page;
    }

    float X(int page) const
    {
        GameObject* view = pager.ViewForPage(page);
        // A page without a view gives a value far from any real position, so a comparison fails
        // instead of crashing.
        return view ? RectTransform::Of(*view).anchoredPosition().x : -1e9f;
    }

    void Drag(float fromX, float toX, float step, float y = 300)
    {
        // One frame follows each move, so step is the finger's speed in pixels per frame. The sign
        // of dir lets one loop serve both directions; it reaches toX itself when the distance is a
        // multiple of step.
        Down(fromX, y);
        Frame();
        float dir = toX > fromX ? 1.0f : -1.0f;
        for (float x = fromX + dir * step; dir * (toX - x) >= 0; x += dir * step) {
            Move(x, y);
            Frame();
        }
        Up(toX, y);
        Frame();
    }

    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& pagerObject = Box("Pager", canvas, 0, 0, 1000, 600);
    PageScrollView& pager = pagerObject.AddComponent<PageScrollView>();
    std::vector<std::pair<std::string, int>> binds;
    std::map<std::string, int> boundTo;
    std::vector<float> scrolls;
    std::vector<int> snaps;
};

TEST_F(PageScrollViewTest, ThreeViewsRecycleThroughAnOpenRange)
{
    pager.SetPageTemplate(MakeTemplate(), 3);
    pager.SetPageRange(-PageScrollView::kNoLimit, PageScrollView::kNoLimit);
    pager.JumpToPage(24300); // months since year 0
    EXPECT_EQ(pager.CurrentPage(), 24300);
    ASSERT_NE(pager.ViewForPage(24299), nullptr);
    ASSERT_NE(pager.ViewForPage(24301), nullptr);
    EXPECT_EQ(X(24300), 0);
    EXPECT_EQ(X(24301), 1000) << "pages are one viewport wide";
    EXPECT_EQ(X(24299), -1000);
    EXPECT_EQ(RectTransform::Of(*pager.ViewForPage(24300)).sizeDelta(), (engine::Vector2{1000, 600}));
    EXPECT_TRUE(snaps.empty()) << "a jump is not a snap";
    EXPECT_EQ(pager.Views().size(), 3u);

    // Moving right shifts the window from 24299-24301 to 24300-24302, so the view on 24299 is the
    // one to be reused. The log is cleared to leave just that bind.
    std::string leaving = pager.ViewForPage(24299)->Name();
    binds.clear();
    pager.ScrollToPage(24301, 0.2f);
    // Half of the 0.2 s: an out-cubic curve has covered 1 - 0.5^3 = 0.875 of the way.
    Frame(0.1f);
    EXPECT_GT(pager.ScrollPosition(), 24300.5f) << "out-cubic: past halfway at half time";
    EXPECT_LT(pager.ScrollPosition(), 24301.0f);
    Frame(0.1f);
    Frame();
    EXPECT_EQ(pager.CurrentPage(), 24301);
    EXPECT_EQ(snaps, (std::vector<int>{24301}));
    EXPECT_EQ(binds, (std::vector<std::pair<std::string, int>>{{leaving, 24302}}))
        << "only the view that left was bound again";
    // The position never runs backwards, and it ends exactly on the page, not merely close to it.
    EXPECT_TRUE(std::is_sorted(scrolls.begin(), scrolls.end()));
    EXPECT_EQ(scrolls.back(), 24301.0f);
}

TEST_F(PageScrollViewTest, DragSnapsToTheNearestPageAndAQuickFlickTurnsIt)
{
    pager.SetPageTemplate(MakeTemplate(), 3);
    pager.SetPageCount(12);
    pager.JumpToPage(5);

    // 300 of 1000 pixels takes the position to 5.3, and at 10 pixels a frame the speed does not
    // count as a flick, so it returns to 5.
    Drag(800, 500, 10); // 0.3 of a page, slowly
    EXPECT_TRUE(pager.isScrolling());
    Frame(0.3f);
    EXPECT_EQ(pager.CurrentPage(), 5);
    EXPECT_EQ(pager.ScrollPosition(), 5.0f);
    EXPECT_EQ(snaps, (std::vector<int>{5}));

    // The release at 5.6 is nearer to 6.
    Drag(800, 200, 10); // 0.6 of a page
    Frame(0.3f);
    EXPECT_EQ(pager.ScrollPosition(), 6.0f);
    EXPECT_EQ(snaps.back(), 6);

    // Only 0.2 of a page, so the nearest page from 5.8 would still be 6; the speed of 100 pixels a
    // frame turns it.
    Drag(200, 400, 100); // a short, quick flick back
    Frame(0.3f);
    EXPECT_EQ(pager.ScrollPosition(), 5.0f);
    EXPECT_EQ(snaps.back(), 5);
}

TEST_F(PageScrollViewTest, FollowsTheFingerWhileDragging)
{
    pager.SetPageTemplate(MakeTemplate(), 3);
    pager.SetPageCount(12);
    pager.JumpToPage(5);
    Down(800, 300);
    Frame();
    Move(700, 300);
    Frame();
    Move(550, 300);
    Frame();
    EXPECT_TRUE(pager.isDragging());
    // The shift is measured from the press point: (800 - 550) / 1000 = 0.25, with nothing taken
    // off for starting the drag.
    EXPECT_FLOAT_EQ(pager.ScrollPosition(), 5.25f);
    EXPECT_FLOAT_EQ(X(5), -250);
    EXPECT_FLOAT_EQ(X(6), 750);
    // The pager is 600 high, so y = 1500 lies outside it. Horizontal movement still counts: 800 -
    // 450 gives 0.35.
    Move(550, 1500); // the finger leaves the pager: still its drag
    Move(450, 1500);
    Frame();
    EXPECT_FLOAT_EQ(pager.ScrollPosition(), 5.35f);
    Up(450, 1500);
    Frame(0.5f);
    EXPECT_FALSE(pager.isDragging());
}

TEST_F(PageScrollViewTest, StopsAtTheEndsOfTheRange)
{
    pager.SetPageTemplate(MakeTemplate(), 3);
    pager.SetPageRange(0, 1);
    pager.JumpToPage(0);
    int active = 0;
    for (GameObject* v : pager.Views()) {
        active += v->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(active, 2) << "two pages: the third view is hidden";
    // The finger moves right, which would reveal the page before 0; the position must come back to
    // 0.
    Drag(200, 800, 50); // towards page -1
    Frame(0.5f);
    EXPECT_EQ(pager.ScrollPosition(), 0.0f);
    // With zero duration the scroll lands at once and still reports a snap, so no frame is needed
    // before the checks.
    pager.ScrollToPage(7, 0);
    EXPECT_EQ(pager.CurrentPage(), 1) << "clamped";
    EXPECT_EQ(snaps.back(), 1);
    pager.JumpToPage(-3);
    EXPECT_EQ(pager.CurrentPage(), 0);

    // A last page below the first means an empty range, and each view is then hidden.
    pager.SetPageRange(0, -1); // no pages
    EXPECT_FALSE(pager.HasPages());
    for (GameObject* v : pager.Views()) {
        EXPECT_FALSE(v->activeSelf());
    }
}

TEST_F(PageScrollViewTest, TapsReachButtonsOnThePageButDragsDoNot)
{
    pager.SetPageTemplate(MakeTemplate(), 3);
    pager.SetPageCount(3);
    pager.JumpToPage(1);
    // The button belongs to the view now bound to page 1, and the tap point lies within its 100 to
    // 200 square.
    auto* day = pager.ViewForPage(1)->Find("Day")->GetComponent<engine::Button>();
    ASSERT_NE(day, nullptr);
    int clicks = 0;
    day->onClick.AddListener([&] { ++clicks; });
    Tap(150, 150);
    EXPECT_EQ(clicks, 1);
    // Pressed on the same button but dragged 450 pixels. That is short of half a page, so it is
    // the speed, 30 pixels a frame, that turns to page 0.
    Drag(150, 600, 30, 150);
    EXPECT_EQ(clicks, 1);
    Frame(0.5f);
    EXPECT_EQ(pager.CurrentPage(), 0);
}

TEST_F(PageScrollViewTest, FixedPagesShowOnlyTheirOwnPage)
{
    std::vector<GameObject*> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(&Box("Page" + std::to_string(i), canvas, 0, 0, 1000, 600));
    }
    // Here the given objects serve as the views, each tied to its own index, and the range becomes
    // 0 to 2.
    pager.SetFixedPages(pages);
    EXPECT_EQ(pager.lastPage(), 2);
    pager.JumpToPage(0);
    EXPECT_EQ(pager.ViewForPage(0), pages[0]);
    EXPECT_EQ(pager.ViewForPage(1), pages[1]);
    pager.JumpToPage(2);
    EXPECT_EQ(pager.ViewForPage(2), pages[2]);
    EXPECT_EQ(pager.ViewForPage(1), pages[1]);
    EXPECT_EQ(pager.PageOfView(*pages[0]), 0) << "with three views and three pages, all stay bound";
    // Holds for the whole log: no page object was ever bound to another page's index.
    for (const auto& [name, index] : binds) {
        EXPECT_EQ(name, "Page" + std::to_string(index));
    }
    pager.RefreshPages();
    EXPECT_EQ(boundTo["Page2"], 2);
}

TEST_F(PageScrollViewTest, DisablingDuringAScrollLandsOnItsTarget)
{
    pager.SetPageTemplate(MakeTemplate(), 3);
    pager.SetPageCount(12);
    pager.JumpToPage(3);
    pager.ScrollToPage(4, 0.2f);
    // A quarter of the scroll time has passed, so the position is still between the pages when the
    // object is switched off.
    Frame(0.05f);
    pagerObject.SetActive(false);
    EXPECT_EQ(pager.ScrollPosition(), 4.0f);
    EXPECT_FALSE(pager.isScrolling());
}

} // namespace
