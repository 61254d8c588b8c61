/*
 * Checks how layout sizes are looked up for a rect through the static queries of LayoutElement. An
 * enabled element's own values come first, then a text's preferred width, then the rect's size.
 * The same tests cover the minimum as a lower bound and the skipping of hidden objects.
 */
#include "engine/ui/LayoutElement.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::RectTransform;

TEST(LayoutElementTest, PreferredSizesFallBackToTextThenRect)
{
    engine::Runtime runtime;
    GameObject& a = GameObject::Create("A");
    auto& rt = RectTransform::Of(a);
    rt.SetSizeDelta({120, 40});
    using Axis = engine::LayoutElement::Axis;
    EXPECT_EQ(engine::LayoutElement::GetPreferredSize(rt, Axis::Horizontal), 120);
    // Unlike the preferred size, the minimum does not fall back to the rect, whose height is 40.
    EXPECT_EQ(engine::LayoutElement::GetMinSize(rt, Axis::Vertical), 0);
    auto& e = a.AddComponent<engine::LayoutElement>();
    e.SetPreferredWidth(300);
    e.SetMinHeight(60);
    e.SetFlexibleWidth(1);
    EXPECT_EQ(engine::LayoutElement::GetPreferredSize(rt, Axis::Horizontal), 300);
    // No preferred height was set, so the rect's 40 would apply, but the minimum of 60 lifts it.
    EXPECT_EQ(engine::LayoutElement::GetPreferredSize(rt, Axis::Vertical), 60) << "never below the minimum";
    EXPECT_EQ(engine::LayoutElement::GetFlexibleSize(rt, Axis::Horizontal), 1);
    e.SetEnabled(false);
    EXPECT_EQ(engine::LayoutElement::GetPreferredSize(rt, Axis::Horizontal), 120) << "a disabled element is not read";
}

TEST(LayoutElementTest, TextGivesItsPreferredWidthAndHiddenObjectsAreIgnored)
{
    engine::Runtime runtime;
    GameObject& label = GameObject::Create("Label");
    auto& rt = RectTransform::Of(label);
    // Deliberately narrower than the text, so that a fallback to the rect could not pass for the
    // text's width.
    rt.SetSizeDelta({10, 10});
    auto& text = label.AddComponent<engine::Text>();
    text.SetText("Daily challenge");
    using Axis = engine::LayoutElement::Axis;
    EXPECT_FLOAT_EQ(engine::LayoutElement::GetPreferredSize(rt, Axis::Horizontal), text.preferredWidth());
    EXPECT_GT(text.preferredWidth(), 10);
    EXPECT_FALSE(engine::LayoutElement::IsIgnored(rt));
    label.SetActive(false);
    EXPECT_TRUE(engine::LayoutElement::IsIgnored(rt));
}

} // namespace
