// The small visual effects: the curtain, fading screens, replayed tweens, shakes, the idle
// hint, the drifting decoration and the show-if-condition switch, at exact frames.

#include "tests/screens/DialogScene.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Toggle.hpp"
#include "screens/effects/Black.hpp"
#include "screens/effects/Finger.hpp"
#include "screens/dialogs/RedPoint.hpp"
#include "screens/effects/Shake.hpp"
#include "screens/effects/ShakeHintIamge.hpp"
#include "screens/effects/ShowByFunc.hpp"
#include "screens/endgame/Star.hpp"
#include "screens/endgame/StarGroup.hpp"
#include "screens/dialogs/TabBtn.hpp"
#include "screens/effects/TweenOnUIShow.hpp"
#include "screens/effects/TweenScript.hpp"
#include "screens/effects/UIFadeIn.hpp"
#include "screens/effects/UIRandomMove.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <cmath>

namespace dialogs_test {
namespace {

class EffectsTest : public DialogScene
{
protected:
    // The three helpers read the one shared curtain and dereference it unchecked, so it must exist
    // before they are used.
    game::Black& Curtain() { return *game::Black::Ins; }
    bool CurtainUp() { return Curtain().gameObject().activeSelf(); }
    float CurtainAlpha() { return Curtain().CanvasGroup->alpha(); }
};

// A fade of 1 s spends half its time darkening and half clearing. At 60 frames a second the first
// step is due at frame 30 and the second at frame 60, so the checks stand just before and after
// each: frames 29 and 31, then 59 and 61.
TEST_F(EffectsTest, CurtainFadeOutInRunsItsStepsAtTheHalves)
{
    ASSERT_NE(game::Black::Ins, nullptr);
    EXPECT_FALSE(CurtainUp()) << "the curtain hides itself when created";
    int outs = 0;
    int ins = 0;
    game::Black::FadeOutIn(1.0f, [&] { ++outs; }, [&] { ++ins; });
    EXPECT_TRUE(CurtainUp());
    EXPECT_EQ(CurtainAlpha(), 0);
    Frames(29); // 0.483 s
    EXPECT_EQ(outs, 0);
    EXPECT_GT(CurtainAlpha(), 0.9f);
    Frames(2); // 0.517 s
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(ins, 0);
    // The second half has begun, so the alpha is already falling from 1.
    EXPECT_LT(CurtainAlpha(), 1);
    Frames(28); // 0.983 s
    EXPECT_TRUE(CurtainUp());
    EXPECT_EQ(ins, 0);
    Frames(2); // 1.017 s
    EXPECT_EQ(ins, 1);
    EXPECT_FALSE(CurtainUp());
    EXPECT_EQ(outs, 1);
}

TEST_F(EffectsTest, ANewFadeReplacesTheRunningOne)
{
    int firstIns = 0;
    int secondIns = 0;
    // The first step may be null; only the closing step is counted here.
    game::Black::FadeOutIn(1.0f, nullptr, [&] { ++firstIns; });
    Frames(20);
    // Comes 20 frames into the first fade. A fade in starts from full black whatever alpha the
    // replaced fade had reached.
    game::Black::FadeIn(0.5f, [&] { ++secondIns; });
    EXPECT_EQ(CurtainAlpha(), 1);
    Frames(29); // 0.483 s of the second
    EXPECT_TRUE(CurtainUp());
    Frames(2);
    EXPECT_FALSE(CurtainUp());
    // The first fade was due to end 60 frames after its start. By now 111 frames have passed, so a
    // fade that was still alive would have reported its end.
    Frames(60);
    EXPECT_EQ(firstIns, 0) << "the killed fade never finishes";
    EXPECT_EQ(secondIns, 1);
}

// A screen carrying UIFadeIn and a tween replayed on every showing.
fw::UITemplatePtr FadingScreen(bool onlyOnResume)
{
    auto& root = engine::GameObject::Create("Fading");
    engine::RectTransform::Of(root).StretchToParent();
    root.AddComponent<game::UIFadeIn>().onlyOnResume = onlyOnResume;
    root.AddComponent<game::TweenOnUIShow>();
    auto& tween = root.AddComponent<game::TweenScript>();
    tween.property = game::TweenScript::Property::Scale;
    tween.from = {0.5f, 0.5f};
    tween.to = {1, 1};
    tween.duration = 0.25f;
    tween.ease = engine::Ease::Linear;
    return fw::UITemplate::FromObject("UI/Fading", root);
}

fw::UITemplatePtr PlainScreen()
{
    // Has no fade of its own, so a curtain seen while it covers the other screen would have to
    // come from the covering.
    auto& root = engine::GameObject::Create("Plain");
    engine::RectTransform::Of(root).StretchToParent();
    return fw::UITemplate::FromObject("UI/Plain", root);
}

TEST_F(EffectsTest, FadingScreensFadeInWhenShownAndWhenUncovered)
{
    for (bool onlyOnResume : {false, true}) {
        SCOPED_TRACE(onlyOnResume ? "only on resume" : "on show and resume");
        auto fading = FadingScreen(onlyOnResume);
        auto plain = PlainScreen();
        fw::UIGroup* group = menu->Cover(std::vector<fw::UITemplatePtr>{fading});
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(CurtainUp(), !onlyOnResume);
        // The scale is read from the instance the group made, not from the object the template was
        // built from.
        auto& rt = engine::RectTransform::Of(*group->Items[0].Instance);
        EXPECT_FLOAT_EQ(rt.localScale().x, 0.5f) << "the tween starts over when shown";
        Frames(9); // 0.15 s, linear
        // 0.15 s of 0.25 s is 0.6 of the way, and 0.5 + 0.6 * 0.5 = 0.8.
        EXPECT_NEAR(rt.localScale().x, 0.8f, 0.01f);
        Frames(21); // 0.5 s
        EXPECT_FLOAT_EQ(rt.localScale().x, 1);
        // 32 frames after the showing, about 0.53 s, the curtain must be down again.
        Frames(2);
        EXPECT_FALSE(CurtainUp());

        menu->Cover(std::vector<fw::UITemplatePtr>{plain});
        EXPECT_FALSE(CurtainUp()) << "covering fades nothing";
        menu->Back(true);
        // Coming back fades for both values of the flag, unlike the first showing.
        EXPECT_TRUE(CurtainUp()) << "back from under a cover";
        EXPECT_EQ(CurtainAlpha(), 1);
        Frames(32);
        EXPECT_FALSE(CurtainUp());
        menu->BackTo(nullptr, true);
        Frames(2);
    }
}

TEST_F(EffectsTest, ShakePlaysAfterItsStartTimeAndThenEveryInterval)
{
    auto& object = engine::GameObject::Create("Bell", &menu->gameObject());
    engine::RectTransform::Of(object).SetLocalRotation(30);
    // The object is off while the component gets its times, so that it starts with these values
    // when switched on.
    object.SetActive(false);
    auto& shake = object.AddComponent<game::Shake>();
    shake.startTime = 0.5f;
    shake.durationTime = 1.0f;
    object.SetActive(true);
    EXPECT_EQ(engine::RectTransform::Of(object).localRotation(), 0) << "switching on resets the rotation";
    // The test sets no animation; the component has to provide its own player.
    ASSERT_NE(shake.animation.Get(), nullptr);
    engine::Animation& player = *shake.animation;
    // Frame by frame, when the wobble (0.5 s long) plays.
    std::vector<int> startFrames;
    bool was = false;
    for (int frame = 1; frame <= 200; ++frame) {
        Frames(1);
        const bool now = player.isPlaying();
        // Only the change from still to playing is noted, so a wobble that lasts many frames
        // counts as one start.
        if (now && !was) {
            startFrames.push_back(frame);
        }
        was = now;
    }
    // Starts at 0.5 s, 1.5 s, 2.5 s (the frame the wait ends, within one frame of rounding).
    ASSERT_EQ(startFrames.size(), 3u);
    EXPECT_NEAR(startFrames[0], 30, 1);
    EXPECT_NEAR(startFrames[1], 90, 1);
    EXPECT_NEAR(startFrames[2], 150, 1);
    // Switched off, nothing plays; switched on, the loop starts over.
    object.SetActive(false);
    // Two seconds is twice the interval, so a loop still running would have had time to start
    // again.
    Frames(120);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(EffectsTest, IdleHintPlaysAfterTenSecondsWithoutInput)
{
    auto& object = engine::GameObject::Create("Hint", &menu->gameObject());
    auto& hint = object.AddComponent<game::ShakeHintIamge>();
    // Sets the start of the idle time to now, so the ten seconds don't depend on what ran before.
    hint.lastTime = engine::Time::time();
    Frames(1);
    ASSERT_NE(hint.animation.Get(), nullptr);
    engine::Animation& player = *hint.animation;
    // With the single frame above this makes 591 frames, 9.85 s; the 12 frames that follow bring
    // it to 603, or 10.05 s.
    Frames(590); // about 9.85 s
    EXPECT_FALSE(player.isPlaying());
    Frames(12); // past 10 s
    EXPECT_TRUE(player.isPlaying());
    Frames(60);
    // A held touch keeps it quiet: press now and hold for 5 s.
    auto& input = runtime->InputState();
    input.Push({.type = engine::InputEvent::Type::PointerDown, .x = 5, .y = 5});
    Frames(300);
    input.Push({.type = engine::InputEvent::Type::PointerUp, .x = 5, .y = 5});
    // It is 14 s since the press but only 9 s since the release. Silence here shows that the wait
    // is counted from the end of the touch; the next 66 frames bring it to 10.1 s.
    Frames(540); // 9 s after the release
    EXPECT_FALSE(player.isPlaying());
    Frames(66);
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(EffectsTest, RandomMoveStaysNearItsOriginAndWithinItsScaleRange)
{
    auto& object = engine::GameObject::Create("Cloud", &menu->gameObject());
    auto& rt = engine::RectTransform::Of(object);
    rt.SetAnchoredPosition({100, 200});
    auto& move = object.AddComponent<game::UIRandomMove>();
    move.Radius = 40;
    move.Speed = 80;
    // Read after the object was placed, so the distances are measured from where the drift begins.
    const engine::Vector2 origin = rt.localPosition();
    float farthest = 0;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        const engine::Vector2 p = rt.localPosition();
        // Checked before the maximum is taken: std::max(farthest, NaN) returns the old value, and
        // farthest would hide the broken position.
        ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y));
        farthest = std::max(farthest, std::hypot(p.x - origin.x, p.y - origin.y));
        // The radius is 40; the half unit on top leaves room for rounding.
        ASSERT_LE(std::hypot(p.x - origin.x, p.y - origin.y), 40.5f);
        ASSERT_GE(rt.localScale().x, 0.8f - 1e-4f);
        ASSERT_LE(rt.localScale().x, 1.2f + 1e-4f);
    }
    // An object that stood still would pass all the limits above, so some movement is required as
    // well.
    EXPECT_GT(farthest, 5) << "it drifts";
}

class Probe : public engine::Cloneable<Probe, engine::Behaviour>
{
public:
    bool answer = true;
    bool IsOn() const { return answer; }
    // Returns an int on purpose: it can be registered like a condition but must be refused when it
    // is asked.
    int Count() const { return 3; }
};

TEST_F(EffectsTest, ShowByFuncAsksItsConditionOnce)
{
    // The last two rows of the table cause these errors deliberately, so they are announced before
    // anything runs.
    tests::ExpectLogError claim1("ShowByFunc: Probe.Nope not found!");
    tests::ExpectLogError claim2("ShowByFunc: Probe.Count should return bool!");
    // The registered functions outlast the objects of a row, so one registration serves the whole
    // table and ClearFuncs removes them at the end.
    game::ShowByFunc::RegisterFunc<Probe>("Probe", "IsOn", &Probe::IsOn);
    game::ShowByFunc::RegisterFunc<Probe>("Probe", "Count", &Probe::Count);
    struct Case
    {
        const char* name;
        const char* func;
        bool answer, show, withTargets;
        bool visible;
        const char* error;
    };
    // The object is visible when the answer equals show, so false with hide gives visible. The two
    // error rows use hide with a true answer, which would switch the target off if it were
    // applied; it staying visible shows that a failed lookup changes nothing.
    const Case cases[] = {
        {"true, show", "IsOn", true, true, true, true, nullptr},
        {"true, hide", "IsOn", true, false, true, false, nullptr},
        {"false, show", "IsOn", false, true, true, false, nullptr},
        {"false, hide", "IsOn", false, false, true, true, nullptr},
        {"own object", "IsOn", false, true, false, false, nullptr},
        {"missing", "Nope", true, false, true, true, "ShowByFunc: Probe.Nope not found!"},
        {"not a bool", "Count", true, false, true, true, "ShowByFunc: Probe.Count should return bool!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row, so an error from an earlier row can't satisfy this one.
        engine::LogCapture log;
        // Inside this loop host is the probe's object and hides the fixture's member of the same
        // name.
        auto& host = engine::GameObject::Create("Probe");
        auto& probe = host.AddComponent<Probe>();
        probe.answer = c.answer;
        auto& target = engine::GameObject::Create("Target");
        auto& self = engine::GameObject::Create("Switch");
        // Switched off until all fields are set, because the condition is asked when the switch is
        // turned on.
        self.SetActive(false);
        auto& sw = self.AddComponent<game::ShowByFunc>();
        sw.InvokeTarget = &probe;
        sw.FuncName = c.func;
        sw.Show = c.show;
        if (c.withTargets) {
            sw.Targets.emplace_back(&target);
        }
        self.SetActive(true);
        // Without targets the switch acts on its own object, so that is the one to look at.
        engine::GameObject& shown = c.withTargets ? target : self;
        EXPECT_EQ(shown.activeSelf(), c.visible);
        if (c.error) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        }
        engine::GameObject::Destroy(&host);
        engine::GameObject::Destroy(&target);
        engine::GameObject::Destroy(&self);
        Frames(1);
    }
    game::ShowByFunc::ClearFuncs();
}

TEST_F(EffectsTest, StarGroupLightsTheFirstStarsAndReportsEverySet)
{
    auto& row = engine::GameObject::Create("Row");
    auto& group = row.AddComponent<game::StarGroup>();
    for (int i = 0; i < 5; ++i) {
        auto& star = engine::GameObject::Create("Star", &row);
        auto& on = engine::GameObject::Create("On", &star);
        auto& off = engine::GameObject::Create("Off", &star);
        // The star is off until both of its pictures are assigned, and the first activation then
        // puts it in the unlit state.
        star.SetActive(false);
        auto& s = star.AddComponent<game::Star>();
        s.active = &on;
        s.unactive = &off;
        star.SetActive(true);
        EXPECT_FALSE(s.IsLit()) << "a star starts unlit";
        group.stars.emplace_back(&s);
    }
    std::vector<std::pair<int, int>> changes;
    group.valueChange.AddListener([&](int o, int n) { changes.emplace_back(o, n); });
    group.OnStarClick(2);
    group.SetValue(3);
    group.SetValue(0);
    // Clicking index 2 sets the value to 3. Setting 3 again is still reported, as 3 to 3, so
    // listeners can't take a call as proof of a change.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 3}, {3, 3}, {3, 0}}));
    group.SetValue(4);
    for (int i = 0; i < 5; ++i) {
        // A value of 4 lights indexes 0 to 3 and leaves index 4 dark.
        EXPECT_EQ(group.stars[static_cast<size_t>(i)]->IsLit(), i < 4);
    }
}

TEST_F(EffectsTest, TabsTurnTheirSiblingsOffAndShowTheirContents)
{
    auto& row = engine::GameObject::Create("Tabs");
    std::vector<game::TabBtn*> tabs;
    std::vector<engine::GameObject*> pages;
    std::vector<std::pair<bool, std::string>> raised;
    for (int i = 0; i < 3; ++i) {
        auto& tab = engine::GameObject::Create("Tab" + std::to_string(i), &row);
        auto& toggle = tab.AddComponent<engine::Toggle>();
        auto& btn = tab.AddComponent<game::TabBtn>();
        btn.activeNode = &engine::GameObject::Create("On", &tab);
        btn.disactiveNode = &engine::GameObject::Create("Off", &tab);
        auto& page = engine::GameObject::Create("Page" + std::to_string(i));
        btn.contents.emplace_back(&page);
        btn.customArg = "tab" + std::to_string(i);
        // btn refers to the component itself, not to a copy in this loop, so the listener stays
        // valid after the round ends for as long as the tab exists.
        toggle.onValueChanged.AddListener([&btn](bool on) { btn.OnToggleOn(on); });
        btn.onActiveChange.AddListener([&raised](bool a, std::string arg) { raised.emplace_back(a, arg); });
        EXPECT_EQ(btn._toggle.Get(), &toggle) << "the tab takes its toggle when created";
        tabs.push_back(&btn);
        pages.push_back(&page);
    }
    // Only this tab is told to change; the states of the other tabs and pages checked below have
    // to follow from it.
    tabs[1]->SetActive(true);
    EXPECT_TRUE(tabs[1]->isActived);
    EXPECT_TRUE(tabs[1]->activeNode->activeSelf());
    EXPECT_FALSE(tabs[1]->disactiveNode->activeSelf());
    EXPECT_FALSE(tabs[0]->activeNode->activeSelf());
    EXPECT_TRUE(pages[1]->activeSelf());
    EXPECT_FALSE(pages[0]->activeSelf());
    EXPECT_FALSE(pages[2]->activeSelf());
    // Looks at the last event alone, so earlier ones from the siblings don't matter.
    EXPECT_EQ(raised.back(), (std::pair<bool, std::string>{true, "tab1"}));
    const auto count = raised.size();
    tabs[1]->OnToggleOn(true); // already active: nothing again
    EXPECT_EQ(raised.size(), count);
    tabs[2]->SetActive(false); // false does nothing
    EXPECT_FALSE(tabs[2]->isActived);
}

TEST_F(EffectsTest, RedPointAndFinger)
{
    auto& badge = engine::GameObject::Create("Badge");
    auto& label = engine::GameObject::Create("Text", &badge);
    label.AddComponent<engine::Text>();
    auto& point = badge.AddComponent<game::RedPoint>();
    point.text = label.GetComponent<engine::Text>();
    // Starts hidden, so the next call has to switch on the badge as well as fill the label.
    badge.SetActive(false);
    point.SetText("3");
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_TRUE(label.activeSelf());
    EXPECT_EQ(label.GetComponent<engine::Text>()->PlainText(), "3");
    // An empty text takes away only the label; the badge stays up as a plain dot.
    point.SetText("");
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_FALSE(label.activeSelf());

    auto& pointer = engine::GameObject::Create("Finger", &menu->gameObject());
    auto& image = engine::GameObject::Create("Image", &pointer);
    auto& finger = pointer.AddComponent<game::Finger>();
    finger.fingerImage = &image;
    finger.SetBlockSize({108, 108});
    EXPECT_EQ(engine::RectTransform::Of(image).sizeDelta().x, 108);
    finger.FullScreen();
    // In full-screen mode the picture is hidden, yet its rectangle still takes the large size.
    EXPECT_FALSE(image.activeSelf());
    EXPECT_EQ(engine::RectTransform::Of(image).sizeDelta().x, game::Finger::FullScreenSize);
    finger.UnFullScreen();
    EXPECT_TRUE(image.activeSelf());
    // The block size set earlier comes back without being passed again, so the component has to
    // remember it through the full-screen mode.
    EXPECT_EQ(engine::RectTransform::Of(image).sizeDelta().y, 108);
    finger.MoveTo({300, 400});
    EXPECT_NEAR(engine::RectTransform::Of(pointer).position().x, 300, 0.01f);
    EXPECT_NEAR(engine::RectTransform::Of(pointer).position().y, 400, 0.01f);
}

} // namespace
} // namespace dialogs_test
