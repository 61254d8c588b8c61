/*
 * Checks a button from pointer input to click listeners: when a tap counts, which state the button
 * shows, and how long listeners live. The fixture places one button at 100 to 300 by 100 to 200
 * and counts its clicks, so a tap at 150, 150 hits it. Destroyed objects and their listeners are
 * gone after the next Frame.
 */
#include "engine/ui/Button.hpp"

#include "WidgetTestScene.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace {

using engine::Button;
using engine::GameObject;
using widgets_test::WidgetScene;

class ButtonTest : public WidgetScene
{
protected:
    // Declaration order matters: the box needs its canvas, and the button needs the box.
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& object = Box("Button", canvas, 100, 100, 200, 100);
    Button& button = object.AddComponent<Button>();
    int clicks = 0;
    void SetUp() override
    {
        // The base set-up has to run as well, since this override replaces it.
        WidgetScene::SetUp();
        button.onClick.AddListener([this] { ++clicks; });
    }
};

TEST_F(ButtonTest, ClickRunsListenersOnlyWhileInteractable)
{
    Tap(150, 150);
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    Tap(150, 150);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.currentState(), engine::Selectable::State::Disabled);
    button.SetInteractable(true);

    auto& group = canvas.AddComponent<engine::CanvasGroup>();
    // The group sits on the parent, so the button's own flag stays true while the button still
    // counts as not interactable.
    group.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable()) << "a canvas group above turns it off";
    Tap(150, 150);
    EXPECT_EQ(clicks, 1);
    group.SetInteractable(true);

    button.SetEnabled(false);
    Tap(150, 150);
    EXPECT_EQ(clicks, 1) << "a disabled button takes no events";
    button.SetEnabled(true);
    Tap(150, 150);
    EXPECT_EQ(clicks, 2);
    // Press clicks without any pointer event.
    button.Press();
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, PointerStatesFollowTheEvents)
{
    Move(150, 150);
    Frame();
    EXPECT_TRUE(button.isPointerInside());
    EXPECT_EQ(button.currentState(), engine::Selectable::State::Highlighted);
    Down(150, 150);
    Frame();
    EXPECT_EQ(button.currentState(), engine::Selectable::State::Pressed);
    Up(150, 150);
    Frame();
    EXPECT_FALSE(button.isPointerDown());
    EXPECT_FALSE(button.isPointerInside()) << "a lifted touch leaves";
    EXPECT_EQ(events.currentSelectedGameObject(), &object) << "pressing selects";
}

TEST_F(ButtonTest, ListenersTiedToAnOwnerStopWithIt)
{
    GameObject& screen = GameObject::Create("Screen");
    auto& owner = screen.AddComponent<engine::Behaviour>();
    int screenClicks = 0;
    int id = button.onClick.AddListener(owner, [&] { ++screenClicks; });
    // One listener is the fixture's own and the other is tied to the screen's behaviour.
    EXPECT_EQ(button.onClick.ListenerCount(), 2);
    Tap(150, 150);
    EXPECT_EQ(screenClicks, 1);
    GameObject::Destroy(&screen);
    Frame();
    EXPECT_EQ(button.onClick.ListenerCount(), 1);
    Tap(150, 150);
    EXPECT_EQ(screenClicks, 1);
    // Both taps reached the fixture's listener, so removing the owned one left it in place.
    EXPECT_EQ(clicks, 2);
    button.onClick.RemoveListener(id); // already gone: harmless
    button.onClick.RemoveAllListeners();
    Tap(150, 150);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AListenerMayDestroyTheButton)
{
    // The button is destroyed while its click is still being handed out. The second tap finds
    // nothing there, so the count stays at 1.
    button.onClick.AddListener([&] { GameObject::Destroy(&object); });
    Tap(150, 150);
    Frame();
    EXPECT_EQ(canvas.ChildCount(), 0u);
    Tap(150, 150);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, InstantiatedCopyHasNoListenersButWorks)
{
    GameObject& copy = GameObject::Instantiate(object, &canvas);
    // Moved clear of the original, which ends at x = 300, so that the tap at 550 can hit only the
    // copy.
    Place(copy, 500, 100, 200, 100);
    auto* copied = copy.GetComponent<Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->onClick.ListenerCount(), 0);
    int copyClicks = 0;
    copied->onClick.AddListener([&] { ++copyClicks; });
    Tap(550, 150);
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(clicks, 0);
}

} // namespace
