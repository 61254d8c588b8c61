/*
 * Taps toggles on a canvas and checks their on state, their check marks and the order of their
 * change calls. MakeToggle builds each toggle with a listener that writes to a shared log, and the
 * tests compare that log with the expected calls. The group tests cover how one toggle turning on
 * switches the others off, and when those rules do not apply.
 */
#include "engine/ui/Toggle.hpp"

#include "WidgetTestScene.hpp"
#include "engine/ui/ToggleGroup.hpp"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Toggle;
using engine::ToggleGroup;
using widgets_test::WidgetScene;

class ToggleTest : public WidgetScene
{
protected:
    Toggle& MakeToggle(const std::string& name, float x, ToggleGroup* group = nullptr)
    {
        GameObject& object = Box(name, canvas, x, 0, 100, 100);
        auto& toggle = object.AddComponent<Toggle>();
        GameObject& check = Box("Check", object, 10, 10, 80, 80);
        // The check mark lies on top of the toggle's box, so it is taken out of hit testing and
        // taps land on the box itself.
        check.GetComponent<engine::Image>()->SetRaycastTarget(false);
        toggle.SetGraphic(check.GetComponent<engine::Image>());
        toggle.SetGroup(group);
        // Added last, so changes made while the toggle is being built are not logged. The name is
        // copied into the listener because the parameter is gone by the time it is called.
        toggle.onValueChanged.AddListener([this, name](bool on) { log.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }

    GameObject& canvas = MakeCanvas("Canvas");
    std::vector<std::string> log;
};

TEST_F(ToggleTest, ClickFlipsAndShowsTheCheckMark)
{
    Toggle& t = MakeToggle("T", 0);
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(t.graphic()->enabled());
    Tap(50, 50);
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.graphic()->enabled());
    Tap(50, 50);
    EXPECT_FALSE(t.isOn());
    // Turns the toggle on without a call, so the SetIsOn that follows finds nothing to change and
    // the log keeps just the two taps.
    t.SetIsOnWithoutNotify(true);
    t.SetIsOn(true); // no change, no call
    EXPECT_EQ(log, (std::vector<std::string>{"T on", "T off"}));
    t.SetInteractable(false);
    Tap(50, 50);
    EXPECT_TRUE(t.isOn());
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn)
{
    auto& group = canvas.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("A", 0, &group);
    Toggle& b = MakeToggle("B", 200, &group);
    Toggle& c = MakeToggle("C", 400, &group);
    Frame(); // the group's Start turns the first on
    EXPECT_TRUE(a.isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"A on"}));

    log.clear();
    // B covers x 200 to 300, so this tap turns it on and the group turns A off.
    Tap(250, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"A off", "B on"})) << "the others go off first";
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(a.graphic()->enabled());

    log.clear();
    Tap(250, 50); // the one that is on cannot be switched off
    EXPECT_TRUE(b.isOn());
    EXPECT_TRUE(log.empty());

    c.SetIsOn(true);
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&c}));

    // With switching off allowed, the same kind of tap that had no effect on B now turns C off and
    // leaves the group with none on.
    group.SetAllowSwitchOff(true);
    log.clear();
    Tap(450, 50);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"C off"}));
}

TEST_F(ToggleTest, LeavingTheGroupAndHiddenTogglesDoNotCount)
{
    auto& group = canvas.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("A", 0, &group);
    Toggle& b = MakeToggle("B", 200, &group);
    a.SetIsOn(true);
    b.gameObject().SetActive(false);
    b.SetIsOn(true); // while hidden: no group rules
    EXPECT_TRUE(a.isOn());
    b.gameObject().SetActive(true); // coming back on turns the other off
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());

    b.SetGroup(nullptr);
    a.SetIsOn(true);
    EXPECT_TRUE(b.isOn()) << "no longer in the group";
    // Leaving the group also takes B off its list, which is why turning A on did not reach it.
    EXPECT_EQ(group.Toggles(), (std::vector<Toggle*>{&a}));
}

TEST_F(ToggleTest, SetAllTogglesOffIgnoresTheSwitchOffRule)
{
    auto& group = canvas.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("A", 0, &group);
    MakeToggle("B", 200, &group);
    a.SetIsOn(true);
    // Passing false turns the toggles off without calling their listeners, so the log still holds
    // only the first change.
    group.SetAllTogglesOff(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"A on"}));
}

} // namespace
