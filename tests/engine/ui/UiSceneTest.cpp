/*
 * Checks what UiScene gathers from a live object tree: which graphics it lists, in what draw
 * order, and with what alpha, raycast blocking, interactability and clip rectangle. The tests
 * build canvases and images through the fixture's helpers, then read the result through Names()
 * when only the order matters, or through Collect() when the per-element values do. Several tests
 * change the tree and read again, so a collection has to follow the current state of the objects.
 * The objects are made through static calls while the fixture's Runtime member is alive.
 */
#include "engine/ui/UiScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Image;

class UiSceneTest : public ::testing::Test
{
protected:
    // The clip test's expected coordinates are worked out from this screen size, so changing it
    // changes those numbers too.
    void SetUp() override { engine::Screen::SetSize(1080, 1920); }

    // With a null parent the canvas is a root; with a parent it is nested, and then the order
    // given here has no effect until SetOverrideSorting(true).
    static Canvas& MakeCanvas(const char* name, int order, GameObject* parent = nullptr)
    {
        auto& object = GameObject::Create(name, parent);
        auto& canvas = object.AddComponent<Canvas>();
        canvas.SetSortingOrder(order);
        return canvas;
    }
    static Image& MakeImage(const char* name, GameObject& parent)
    {
        return GameObject::Create(name, &parent).AddComponent<Image>();
    }
    // Reduces the collected graphics to their object names, so that one vector comparison checks
    // both which graphics are present and their order.
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (auto* g : engine::UiScene::CollectGraphicsInDrawOrder()) {
            names.push_back(g->gameObject().Name());
        }
        return names;
    }

    // gtest builds a new fixture object for each test, so this Runtime is constructed before SetUp
    // runs and is destroyed with the test.
    engine::Runtime runtime;
};

TEST_F(UiSceneTest, CanvasesDrawBySortOrderThenHierarchy)
{
    // Top is created first but expected last, so creation order alone cannot give the right
    // answer.
    auto& top = MakeCanvas("Top", 10);
    auto& bottom = MakeCanvas("Bottom", -5);
    auto& sameA = MakeCanvas("SameA", 0);
    auto& sameB = MakeCanvas("SameB", 0);
    MakeImage("top1", top.gameObject());
    auto& bottom1 = MakeImage("bottom1", bottom.gameObject());
    MakeImage("bottom2", bottom1.gameObject()); // child after parent
    MakeImage("a", sameA.gameObject());
    MakeImage("b", sameB.gameObject());
    EXPECT_EQ(Names(), (std::vector<std::string>{"bottom1", "bottom2", "a", "b", "top1"}));

    // SameA and SameB tie at order 0, so their place among siblings decides; moving SameA to the
    // end puts b before a.
    sameA.gameObject().SetAsLastSibling();
    EXPECT_EQ(Names(), (std::vector<std::string>{"bottom1", "bottom2", "b", "a", "top1"}));

    bottom.SetSortingLayer(1); // a higher layer wins over any order
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a", "top1", "bottom1", "bottom2"}));
}

TEST_F(UiSceneTest, NestedCanvasSortsOnlyWhenOverriding)
{
    auto& root = MakeCanvas("Root", 0);
    auto& other = MakeCanvas("Other", 5);
    MakeImage("otherImage", other.gameObject());
    MakeImage("first", root.gameObject());
    auto& nested = MakeCanvas("Nested", 100, &root.gameObject());
    MakeImage("nestedImage", nested.gameObject());
    MakeImage("last", root.gameObject());

    // Without override the nested canvas's order is ignored: it draws in the hierarchy.
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "nestedImage", "last", "otherImage"}));
    EXPECT_EQ(nested.EffectiveSortingOrder(), 0);

    // The nested canvas now sorts by its own 100 against Other's 5, so nestedImage leaves its
    // place between first and last and draws after otherImage.
    nested.SetOverrideSorting(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "last", "otherImage", "nestedImage"}));
    EXPECT_EQ(nested.EffectiveSortingOrder(), 100);
    auto elements = engine::UiScene::Collect();
    EXPECT_EQ(elements.back().canvas, &nested);
    EXPECT_EQ(elements.front().canvas, &root);
}

TEST_F(UiSceneTest, InactiveDisabledAndCanvaslessGraphicsAreLeftOut)
{
    auto& root = MakeCanvas("Root", 0);
    MakeImage("shown", root.gameObject());
    // Three different reasons to be left out: an inactive object, a disabled component on an
    // active object, and an image with no canvas above it.
    MakeImage("hiddenObject", root.gameObject()).gameObject().SetActive(false);
    MakeImage("disabled", root.gameObject()).SetEnabled(false);
    auto& loose = GameObject::Create("Loose");
    loose.AddComponent<Image>();
    EXPECT_EQ(Names(), (std::vector<std::string>{"shown"}));

    root.SetEnabled(false);
    EXPECT_TRUE(Names().empty());
}

TEST_F(UiSceneTest, CanvasGroupsMultiplyAlphaAndCombineBlocking)
{
    auto& root = MakeCanvas("Root", 0);
    auto& outer = GameObject::Create("Outer", &root.gameObject());
    auto& outerGroup = outer.AddComponent<engine::CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    auto& inner = GameObject::Create("Inner", &outer);
    auto& innerGroup = inner.AddComponent<engine::CanvasGroup>();
    innerGroup.SetAlpha(0.4f);
    innerGroup.SetBlocksRaycasts(false);
    MakeImage("leaf", inner);
    MakeImage("sibling", outer);

    auto elements = engine::UiScene::Collect();
    ASSERT_EQ(elements.size(), 2u);
    // Inner was created before sibling under Outer, so leaf comes first. Its alpha is 0.5 * 0.4 =
    // 0.2, and one non-blocking group in the chain is enough to stop blocking; sibling sees only
    // the outer group.
    EXPECT_EQ(elements[0].graphic->gameObject().Name(), "leaf");
    EXPECT_NEAR(elements[0].alpha, 0.2f, 1e-6);
    EXPECT_FALSE(elements[0].blocksRaycasts);
    EXPECT_NEAR(elements[1].alpha, 0.5f, 1e-6);
    EXPECT_TRUE(elements[1].blocksRaycasts);

    outerGroup.SetInteractable(false);
    // Ignoring parent groups cuts leaf off from Outer: its alpha is 0.4 instead of 0.2, and it
    // stays interactable while sibling does not.
    innerGroup.SetIgnoreParentGroups(true);
    elements = engine::UiScene::Collect();
    EXPECT_NEAR(elements[0].alpha, 0.4f, 1e-6);
    EXPECT_TRUE(elements[0].interactable);
    EXPECT_FALSE(elements[1].interactable);

    auto effect = engine::CanvasGroup::EffectAt(elements[0].graphic->gameObject());
    EXPECT_NEAR(effect.alpha, 0.4f, 1e-6);

    // The ignore-parents flag goes out of force along with the group's alpha, so leaf falls back
    // to Outer's 0.5.
    innerGroup.SetEnabled(false); // a disabled group does nothing
    elements = engine::UiScene::Collect();
    EXPECT_NEAR(elements[0].alpha, 0.5f, 1e-6);
}

TEST_F(UiSceneTest, RectMaskClipsDescendantsToItsScreenBounds)
{
    auto& root = MakeCanvas("Root", 0);
    auto& viewport = GameObject::Create("Viewport", &root.gameObject());
    viewport.AddComponent<engine::RectMask2D>();
    auto& rt = engine::RectTransform::Of(viewport);
    rt.SetSizeDelta({200, 100});
    MakeImage("clipped", viewport);
    MakeImage("free", root.gameObject());
    auto elements = engine::UiScene::Collect();
    ASSERT_EQ(elements.size(), 2u);
    ASSERT_TRUE(elements[0].clip.has_value());
    // The 200 x 100 viewport sits in the middle of the 1080 x 1920 screen: x = (1080 - 200) / 2 =
    // 440 and y = (1920 - 100) / 2 = 910.
    EXPECT_FLOAT_EQ(elements[0].clip->x, 440);
    EXPECT_FLOAT_EQ(elements[0].clip->y, 910);
    EXPECT_FLOAT_EQ(elements[0].clip->width, 200);
    EXPECT_FALSE(elements[1].clip.has_value());
}

} // namespace
