/*
 * Drives a Button with simulated pointer input and checks the state it reports and the tint it
 * puts on its Image. The fixture places one button on a canvas, and each test sets a colour block
 * and a transition, acts, runs frames and compares. The image has its own colour, kept apart from
 * the tint, so a test can tell whether the button changed one or the other. Most tests use a fade
 * of zero, so that a new state shows its full tint without waiting.
 */
#include "engine/ui/Selectable.hpp"

#include "WidgetTestScene.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Selectable;
using widgets_test::WidgetScene;

void ExpectColor(Color actual, Color expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class SelectableTest : public WidgetScene
{
protected:
    // These initialisers run in declaration order, after the base class is constructed: the box
    // needs the canvas, and the image and button need the box. Reordering them would use
    // references before they are bound.
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& object = Box("Button", canvas, 100, 100, 200, 100);
    engine::Image& image = *object.GetComponent<engine::Image>();
    Button& button = object.AddComponent<Button>();
    const Color cellColour = Color::FromHex("#C7DBFF");
    Selectable::ColorBlock colors;

    void SetUp() override
    {
        // The base scene is set up first, then the image colour and the colour block are filled
        // in. The block reaches the button only when a test calls SetColors.
        WidgetScene::SetUp();
        image.SetColor(cellColour);
        colors.normalColor = {1, 1, 1, 1};
        colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
        colors.pressedColor = {0.5f, 0.6f, 0.7f, 1};
        colors.selectedColor = {0.8f, 0.8f, 0.8f, 1};
        colors.disabledColor = {0.7f, 0.7f, 0.7f, 0.5f};
        // Zero means no fade, so the tints can be compared exactly after a single frame, or at
        // once where no frame is run.
        colors.fadeDuration = 0;
    }
};

TEST_F(SelectableTest, NoTransitionLeavesTheTintWhite)
{
    EXPECT_EQ(button.transition(), Selectable::Transition::None);
    // The box covers x 100 to 300 and y 100 to 200, so (150, 150) hits the button. The state must
    // be tracked even though no transition shows it.
    Down(150, 150);
    Frame();
    EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
    ExpectColor(image.tintColor(), Color::white());
    button.SetInteractable(false);
    Frame();
    ExpectColor(image.tintColor(), Color::white());
}

TEST_F(SelectableTest, ColorTintFollowsEveryStateAndNeverTouchesTheColour)
{
    colors.colorMultiplier = 1;
    button.SetColors(colors);
    button.SetTransition(Selectable::Transition::ColorTint);
    // No frame has run yet: choosing ColorTint shows the current state at once.
    ExpectColor(image.tintColor(), colors.normalColor);

    struct Step
    {
        const char* what;
        std::function<void()> act;
        Selectable::State state;
        Color tint;
    };
    // The steps build on each other, so their order matters. The release leaves the button
    // selected, and the selection outlasts being disabled, which is why it returns to Selected
    // rather than Normal. Only clearing the selection brings back Normal.
    const Step steps[] = {
        {"pointer enters", [&] { Move(150, 150); }, Selectable::State::Highlighted, colors.highlightedColor},
        {"pointer goes down", [&] { Down(150, 150); }, Selectable::State::Pressed, colors.pressedColor},
        {"pointer goes up (selected)", [&] { Up(150, 150); }, Selectable::State::Selected, colors.selectedColor},
        {"made not interactable", [&] { button.SetInteractable(false); }, Selectable::State::Disabled,
         colors.disabledColor},
        {"interactable again", [&] { button.SetInteractable(true); }, Selectable::State::Selected,
         colors.selectedColor},
        {"deselected", [&] { events.SetSelectedGameObject(nullptr); }, Selectable::State::Normal, colors.normalColor},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        Frame();
        EXPECT_EQ(button.currentState(), step.state);
        ExpectColor(image.tintColor(), step.tint);
        EXPECT_EQ(image.color(), cellColour) << "the game's colour stays as set";
    }
}

TEST_F(SelectableTest, MultiplierScalesTheStateColour)
{
    colors.colorMultiplier = 2;
    button.SetColors(colors);
    button.SetTransition(Selectable::Transition::ColorTint);
    Down(150, 150);
    Frame();
    // Each channel of pressedColor is doubled, alpha included, and nothing is clamped to 1: 0.7
    // becomes 1.4 and alpha 1 becomes 2.
    ExpectColor(image.tintColor(), {1.0f, 1.2f, 1.4f, 2.0f});
}

TEST_F(SelectableTest, TintFadesOverTheDurationInUnscaledTime)
{
    colors.fadeDuration = 0.2f;
    button.SetColors(colors);
    button.SetTransition(Selectable::Transition::ColorTint);
    ExpectColor(image.tintColor(), Color::white()); // the first state is shown at once
    engine::Time::SetTimeScale(0); // a paused game still fades its buttons
    Down(150, 150);
    // Six frames of 0.1 / 6 seconds add up to 0.1, half of the 0.2 second fade, so the tint must
    // be midway.
    for (int i = 0; i < 6; ++i) {
        Frame(0.1f / 6);
    }
    ExpectColor(image.tintColor(), Color::Lerp(Color::white(), colors.pressedColor, 0.5f));
    // Going back mid-way starts from where the tint is now.
    Up(150, 150);
    // The release selects the button, so the selection is cleared before the next frame to make
    // the normal colour the target.
    events.SetSelectedGameObject(nullptr);
    Frame(0.05f);
    Color halfway = Color::Lerp(Color::white(), colors.pressedColor, 0.5f);
    // A new fade of full length starts from the midway tint, and 0.05 of 0.2 seconds is a quarter
    // of it. Red goes from 0.75 to 0.8125.
    ExpectColor(image.tintColor(), Color::Lerp(halfway, colors.normalColor, 0.25f));
    // One second in all, well past the fade, to show that the tint stops at its target and does
    // not overshoot.
    for (int i = 0; i < 20; ++i) {
        Frame(0.05f);
    }
    ExpectColor(image.tintColor(), colors.normalColor);
    // The scale was changed through a static call, not on an object of this test, so it is put
    // back by hand.
    engine::Time::SetTimeScale(1);
}

TEST_F(SelectableTest, CanvasGroupAboveTurnsItDisabledOnTheNextFrame)
{
    button.SetColors(colors);
    button.SetTransition(Selectable::Transition::ColorTint);
    auto& group = canvas.AddComponent<engine::CanvasGroup>();
    group.SetInteractable(false);
    // The button picks up a change in a group above it during the frame, so the checks have to
    // come after it.
    Frame();
    EXPECT_EQ(button.currentState(), Selectable::State::Disabled);
    ExpectColor(image.tintColor(), colors.disabledColor);
    group.SetInteractable(true);
    Frame();
    ExpectColor(image.tintColor(), colors.normalColor);
}

TEST_F(SelectableTest, ATintNoLongerOwnedGoesBackToWhite)
{
    button.SetColors(colors);
    button.SetTransition(Selectable::Transition::ColorTint);
    button.SetInteractable(false);
    ExpectColor(image.tintColor(), colors.disabledColor);

    // A new target: the old graphic is released, the new one tinted.
    GameObject& other = Box("Other", canvas, 400, 100, 50, 50);
    auto& otherImage = *other.GetComponent<engine::Image>();
    // Both images are checked without a frame in between, so the release of the old one and the
    // tint of the new one must happen inside this call.
    button.SetTargetGraphic(&otherImage);
    ExpectColor(image.tintColor(), Color::white());
    ExpectColor(otherImage.tintColor(), colors.disabledColor);

    button.SetTransition(Selectable::Transition::None);
    ExpectColor(otherImage.tintColor(), Color::white());

    // Deactivated: nothing tinted lingers; active again: the state shows at once.
    button.SetTransition(Selectable::Transition::ColorTint);
    object.SetActive(false);
    ExpectColor(otherImage.tintColor(), Color::white());
    object.SetActive(true);
    ExpectColor(otherImage.tintColor(), colors.disabledColor);
}

TEST_F(SelectableTest, ClonesKeepTheTransition)
{
    button.SetColors(colors);
    button.SetTransition(Selectable::Transition::ColorTint);
    button.SetInteractable(false);
    GameObject& copy = GameObject::Instantiate(object, &canvas);
    auto* copied = copy.GetComponent<Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->transition(), Selectable::Transition::ColorTint);
    // The copy must point to its own Image. If it kept the original's, both buttons would tint the
    // same graphic.
    EXPECT_EQ(copied->targetGraphic(), copy.GetComponent<engine::Image>());
    ExpectColor(copy.GetComponent<engine::Image>()->tintColor(), colors.disabledColor);
    ExpectColor(image.tintColor(), colors.disabledColor);
}

} // namespace
