#include "screens/tutorial/TutorailScroller.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;
using engine::RectTransform;

class TutorailScrollerTest : public ::testing::Test
{
protected:
    TutorailScrollerTest()
    {
        canvas.AddComponent<engine::Canvas>();
        RectTransform::Of(canvas).SetSizeDelta({1080, 1920});
        auto& rt = RectTransform::Of(scrollerObject);
        rt.SetSizeDelta({1000, 1200});
    }

    // A page of the given size and scale with a child that names it, so a copy shows its origin.
    RectTransform& Page(const std::string& name, float w, float h, float scale = 1)
    {
        GameObject& page = GameObject::Create(name, &scrollerObject);
        auto& rt = RectTransform::Of(page);
        rt.SetSizeDelta({w, h});
        rt.SetLocalScale(scale);
        RectTransform::Of(GameObject::Create("Mark-" + name, &page));
        return rt;
    }

    static bool HoldsMark(const GameObject* view, const std::string& name)
    {
        return view && view->Find("Mark-" + name) != nullptr;
    }

    engine::Runtime runtime;
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& scrollerObject = GameObject::Create("Scroller", &canvas);
};

TEST_F(TutorailScrollerTest, EachPageIsItsOwnTemplateAndKeepsItsView)
{
    auto& scroller = scrollerObject.AddComponent<game::TutorailScroller>();
    RectTransform& first = Page("Rules", 900, 1100);
    RectTransform& second = Page("Area", 800, 1000, 0.5f);
    RectTransform& third = Page("Notes", 700, 900);
    scroller.Pages = {&first, &second, &third};
    scroller.InitManual();
    ASSERT_TRUE(scroller.IsInitialized());

    // The given pages are hidden templates, each sized for the layout by its own size and scale.
    for (auto* page : {&first, &second, &third}) {
        EXPECT_FALSE(page->gameObject().activeSelf()) << page->gameObject().Name();
    }
    const auto* layout = second.gameObject().GetComponent<engine::LayoutElement>();
    ASSERT_NE(layout, nullptr);
    EXPECT_FLOAT_EQ(layout->preferredWidth(), 400);
    EXPECT_FLOAT_EQ(layout->preferredHeight(), 500);

    // The containers are made where the scroller has none.
    GameObject* viewport = scrollerObject.Find("ViewPort");
    ASSERT_NE(viewport, nullptr);
    ASSERT_NE(viewport->Find("Content"), nullptr);
    auto* pager = scroller.ScrollView();
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->firstPage(), 0);
    EXPECT_EQ(pager->lastPage(), 2);

    // Page i shows a copy of Pages[i]; moving away and back finds the very same view.
    const std::string names[] = {"Rules", "Area", "Notes"};
    for (int i = 0; i < 3; ++i) {
        pager->JumpToPage(i);
        EXPECT_TRUE(HoldsMark(pager->ViewForPage(i), names[i])) << "page " << i;
    }
    pager->JumpToPage(0);
    GameObject* rules = pager->ViewForPage(0);
    pager->JumpToPage(2);
    pager->JumpToPage(0);
    EXPECT_EQ(pager->ViewForPage(0), rules);
    EXPECT_TRUE(HoldsMark(rules, "Rules"));

    // Built once: a second call makes nothing new.
    scroller.InitManual();
    EXPECT_EQ(pager->Views().size(), 3u);
}

TEST_F(TutorailScrollerTest, GivenContainersAreUsedAndSizingCanBeOff)
{
    auto& scroller = scrollerObject.AddComponent<game::TutorailScroller>();
    GameObject& view = GameObject::Create("MyView", &scrollerObject);
    GameObject& content = GameObject::Create("MyContent", &view);
    RectTransform& page = Page("Only", 300, 200, 2);
    scroller.viewport = &RectTransform::Of(view);
    scroller.content = &RectTransform::Of(content);
    scroller.AUTO_ITEM_SIZE = false;
    scroller.Pages = {&page};
    scroller.InitManual();

    EXPECT_EQ(scrollerObject.Find("ViewPort"), nullptr);
    EXPECT_NE(view.GetComponent<engine::PageScrollView>(), nullptr);
    ASSERT_NE(scroller.ScrollView()->ViewForPage(0), nullptr);
    EXPECT_EQ(scroller.ScrollView()->ViewForPage(0)->Parent(), &content);
    const auto* layout = page.gameObject().GetComponent<engine::LayoutElement>();
    ASSERT_NE(layout, nullptr); // added, but its preferred size is left to the layout
    EXPECT_LT(layout->preferredWidth(), 0);
}

} // namespace
