/*
 * Exercises the screen stack: the order of its notifications, hiding and showing again, canvas
 * draw order, reuse of parked instances and typed show arguments. Screens come from templates
 * built in memory, whose Recorder component writes notifications to a journal reached through a
 * global pointer. The tests compare that journal, or the instances themselves, with what is
 * expected. The parameterised cases run a setup, empty the journal and then record only the steps
 * under test.
 */
#include "framework/ui/stack/UIStack.hpp"

#include "UiTestScene.hpp"
#include "framework/ui/stack/ShowArgs.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <functional>
#include <map>

namespace {

using engine::GameObject;
using fw::UIArgs;
using fw::UITemplatePtr;

// The stack spawns the recorders from templates, so a test cannot hand them its journal directly;
// they find it here. The pointer is set only while a StackTest exists, and Note drops its entry
// when it is null.
std::vector<std::string>* gJournal = nullptr;

/// Writes every notification as "Name:Event" into the journal.
class Recorder : public engine::Cloneable<Recorder, fw::UIBehaviour>
{
public:
    // Set on the template's prototype. The expected journals depend on spawned instances carrying
    // the same label.
    std::string label;
    void Note(const std::string& what)
    {
        if (gJournal) {
            gJournal->push_back(label + ":" + what);
        }
    }
    void OnUISpawned() override { Note("Spawned"); }
    void OnUIDespawn() override { Note("Despawn"); }
    void OnUIShow(const UIArgs&) override { Note("Show"); }
    void OnUIClose() override { Note("Close"); }
    // The flag separates a screen hidden by a cover from one that merely has an overlay above it,
    // so the two cases leave different entries.
    void OnUIPause(bool cover) override { Note(cover ? "Pause(cover)" : "Pause"); }
    void OnUIResume(bool fromCover) override { Note(fromCover ? "Resume(cover)" : "Resume"); }
};

class TestStack : public engine::Cloneable<TestStack, fw::UIStack>
{
};

// Takes four strings and two callbacks. It keeps the strings in order and calls both callbacks at
// once, so a test can see that every argument arrived usable.
class SixArgs : public engine::Cloneable<SixArgs, fw::UIBehaviour>
{
public:
    std::vector<std::string> got;
    int calls = 0;
    void OnUIShowArgs(std::string a, std::string b, std::string c, std::string d, std::function<void()> ok,
                      std::function<void()> cancel)
    {
        got = {a, b, c, d};
        ++calls;
        ok();
        cancel();
    }
};

class StackTest : public fwui_test::UiScene
{
protected:
    GameObject& root = MakeCanvas("Root", 5);
    TestStack& stack = root.AddComponent<TestStack>();
    std::vector<std::string> journal;
    std::map<std::string, UITemplatePtr> templates;

    StackTest() { gJournal = &journal; }
    // The journal is destroyed before the base class's runtime, so the pointer is cleared first; a
    // recorder notified during the teardown then writes nothing.
    ~StackTest() override { gJournal = nullptr; }

    // Builds the template on first use and returns the same one for that name afterwards. The
    // reuse tests need this: showing "A" twice has to ask for one and the same template.
    UITemplatePtr T(const std::string& name)
    {
        auto& t = templates[name];
        if (!t) {
            GameObject& proto = GameObject::Create(name);
            engine::RectTransform::Of(proto);
            proto.AddComponent<Recorder>().label = name;
            t = fw::UITemplate::FromObject("UI/" + name, proto);
        }
        return t;
    }
    // Uses at(), so a wrong index throws instead of reading past the end of the group's items.
    GameObject* InstanceOf(const fw::UIGroup* g, std::size_t i = 0) { return g->Items.at(i).Instance.Get(); }
};

struct Step
{
    enum Op { Overlay, Cover, Back, BackToFirst } op;
    std::string name;
};
struct OrderCase
{
    std::string title;
    std::vector<Step> setup;
    std::vector<Step> steps;
    std::vector<std::string> expected;
};

class NotificationOrder : public StackTest, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(NotificationOrder, FollowsTheFixedSequence)
{
    const OrderCase& c = GetParam();
    // Target of BackToFirst: the first group opened in either setup or steps. Later groups leave
    // it unchanged.
    const fw::UIGroup* first = nullptr;
    auto run = [&](const Step& s) {
        switch (s.op) {
        case Step::Overlay: {
            auto* g = stack.Overlay({T(s.name)});
            first = first ? first : g;
            break;
        }
        case Step::Cover: {
            auto* g = stack.Cover({T(s.name)});
            first = first ? first : g;
            break;
        }
        case Step::Back:
            stack.Back(true);
            break;
        case Step::BackToFirst:
            stack.BackTo(first, true);
            break;
        }
    };
    for (const auto& s : c.setup) {
        run(s);
    }
    // Drops the spawn and show entries of the setup, so that expected lists only what the steps
    // cause.
    journal.clear();
    for (const auto& s : c.steps) {
        run(s);
    }
    EXPECT_EQ(journal, c.expected);
}

// The screen below is paused before the new one is spawned. In BackToAfterCoverAndOverlays the
// stack is A, O, B, C from the bottom up. Going back to A closes from the top down: C, B, O. A
// then hears two resumes, first for the lifted cover B and then for the overlay O that had paused
// it. Going back to the group already on top notifies nobody.
INSTANTIATE_TEST_SUITE_P(
    Stack, NotificationOrder,
    ::testing::Values(
        OrderCase{"OverlayOnEmpty", {}, {{Step::Overlay, "A"}}, {"A:Spawned", "A:Show"}},
        OrderCase{"CoverOnEmpty", {}, {{Step::Cover, "A"}}, {"A:Spawned", "A:Show"}},
        OrderCase{"OverlayOverlayBack",
                  {{Step::Overlay, "A"}, {Step::Overlay, "B"}},
                  {{Step::Back, ""}},
                  {"B:Close", "B:Despawn", "A:Resume"}},
        OrderCase{"OverlayPausesBelow",
                  {{Step::Overlay, "A"}},
                  {{Step::Overlay, "B"}},
                  {"A:Pause", "B:Spawned", "B:Show"}},
        OrderCase{"CoverCoverBack",
                  {{Step::Cover, "A"}},
                  {{Step::Cover, "B"}, {Step::Back, ""}},
                  {"A:Pause(cover)", "B:Spawned", "B:Show", "B:Close", "B:Despawn", "A:Resume(cover)"}},
        OrderCase{"BackToAfterCoverAndOverlays",
                  {{Step::Cover, "A"}, {Step::Overlay, "O"}, {Step::Cover, "B"}, {Step::Overlay, "C"}},
                  {{Step::BackToFirst, ""}},
                  {"C:Close", "C:Despawn", "B:Close", "B:Despawn", "O:Close", "O:Despawn", "A:Resume(cover)",
                   "A:Resume"}},
        OrderCase{"BackToOnTopOnlyReorders", {{Step::Cover, "A"}}, {{Step::BackToFirst, ""}}, {}}),
    [](const ::testing::TestParamInfo<OrderCase>& p) { return p.param.title; });

TEST_F(StackTest, CoverHidesAndBackShowsAgain)
{
    auto* a = stack.Cover({T("A")});
    GameObject* ia = InstanceOf(a);
    stack.Cover({T("B")});
    EXPECT_FALSE(ia->activeSelf());
    stack.Back(true);
    EXPECT_TRUE(ia->activeSelf());
    ASSERT_EQ(stack.Pages.size(), 1u);
}

TEST_F(StackTest, EmptyStackBackAndBackToLogAndChangeNothing)
{
    tests::ExpectLogError claimNothing("没有任何界面可以回退");
    tests::ExpectLogError claimFail("fail");
    engine::LogCapture log;
    stack.Back(true);
    stack.BackTo(nullptr, true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有任何界面可以回退"));
    // Compares the whole text, since Contains also accepts a longer line that merely includes the
    // word.
    bool sawFail = false;
    for (const auto& l : log.Lines()) {
        sawFail = sawFail || (l.level == engine::LogLevel::Error && l.text == "fail");
    }
    EXPECT_TRUE(sawFail);
    EXPECT_TRUE(stack.Pages.empty());
}

TEST_F(StackTest, BackThatEmptiesTheStackLeavesDrawOrderAlone)
{
    auto* g = stack.Overlay({T("A")});
    engine::Canvas* canvas = g->Items[0].InstanceCanvas.Get();
    ASSERT_NE(canvas, nullptr);
    stack.Back(false); // parked, so the canvas lives on
    EXPECT_TRUE(stack.Pages.empty());
    // The first group took the root's sorting order, 5, when it opened, and emptying the stack
    // must not renumber its parked canvas.
    EXPECT_EQ(canvas->sortingOrder(), 5);
}

TEST_F(StackTest, DrawOrderSkipsHiddenScreens)
{
    auto* g1 = stack.Overlay({T("A")});
    auto* g2 = stack.Overlay({T("B"), T("C")});
    auto* g3 = stack.Overlay({T("D")});
    // Numbering starts at the root's order 5 and rises by 20 for each visible screen, also within
    // a group: A 5, B 25, C 45, D 65.
    EXPECT_EQ(g1->Items[0].InstanceCanvas->sortingOrder(), 5);
    EXPECT_EQ(g2->Items[0].InstanceCanvas->sortingOrder(), 25);
    EXPECT_EQ(g2->Items[1].InstanceCanvas->sortingOrder(), 45);
    EXPECT_EQ(g3->Items[0].InstanceCanvas->sortingOrder(), 65);
    EXPECT_TRUE(g3->Items[0].InstanceCanvas->overrideSorting());

    // A hidden screen takes no number. With B inactive, C drops from 45 to 25 and D from 65 to 45.
    InstanceOf(g2, 0)->SetActive(false);
    stack.UpdateCanvasOrder();
    EXPECT_EQ(g1->Items[0].InstanceCanvas->sortingOrder(), 5);
    EXPECT_EQ(g2->Items[1].InstanceCanvas->sortingOrder(), 25);
    EXPECT_EQ(g3->Items[0].InstanceCanvas->sortingOrder(), 45);
}

TEST_F(StackTest, GroupObjectIsStretchedAndGoesWithTheGroup)
{
    auto* g = stack.Overlay({T("A")});
    GameObject* container = g->GroupObject.Get();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Name(), "Group");
    EXPECT_EQ(InstanceOf(g)->Parent(), container);
    auto& rt = engine::RectTransform::Of(*container);
    EXPECT_EQ(rt.anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rt.anchorMax(), engine::Vector2(1, 1));
    // A handle can still be tested after its object is gone, which the raw pointer cannot. The
    // frame after Back gives a deferred destruction time to happen.
    engine::Handle<GameObject> alive(container);
    stack.Back(true);
    Frame();
    EXPECT_FALSE(alive);
}

TEST_F(StackTest, PoolReusesTheOldestParkedInstance)
{
    auto* g = stack.Overlay({T("A")});
    GameObject* first = InstanceOf(g);
    stack.Back(false);
    EXPECT_FALSE(first->activeSelf());
    // A parked instance hangs directly under the stack's root and not in its group object, so it
    // outlives the group it was shown in.
    EXPECT_EQ(first->Parent(), &root);
    auto* again = stack.Overlay({T("A")});
    EXPECT_EQ(InstanceOf(again), first);
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(StackTest, ExternallyDestroyedParkedInstanceIsLoggedAndSkipped)
{
    tests::ExpectLogError claim("回收池中的一个实例为空");
    auto* g1 = stack.Overlay({T("A")});
    auto* g2 = stack.Overlay({T("A")});
    GameObject* i1 = InstanceOf(g1);
    GameObject* i2 = InstanceOf(g2);
    stack.Back(false);
    stack.Back(false);
    // Parked in order i2, i1; destroy the oldest behind the pool's back.
    GameObject::Destroy(i2);
    // Destroy needs this frame to take effect; after it the pool still lists i2 but finds it gone.
    Frame();
    engine::LogCapture log;
    auto* g = stack.Overlay({T("A")});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "生成物体:A时出错，回收池中的一个实例为空，你是否手动的销毁了该物体"));
    // The dead entry does not make the spawn fail: the pool goes on to the next parked instance,
    // i1.
    EXPECT_EQ(InstanceOf(g), i1);
}

TEST_F(StackTest, MissingTemplateFailsAfterPausingBelow)
{
    tests::ExpectLogError claim1("UIPool.Spawn: no template");
    tests::ExpectLogError claim2("no such template");
    stack.Overlay({T("A")});
    journal.clear();
    engine::LogCapture log;
    EXPECT_EQ(stack.Overlay({nullptr}), nullptr);
    // A was told to pause before the spawn was tried, and the failed Overlay sends it no resume.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:Pause"}));
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(stack.Cover({nullptr}), nullptr);
    EXPECT_EQ(stack.Pages.size(), 1u) << "no empty page stays behind";
}

TEST_F(StackTest, SixShowArgumentsReachTheTypedHandler)
{
    tests::ExpectLogError claim("SixArgs.OnUIShowArgs: expected 6 arguments");
    fw::RegisterShowArgs<SixArgs>(&SixArgs::OnUIShowArgs);
    GameObject& proto = GameObject::Create("Dialog");
    proto.AddComponent<SixArgs>();
    auto templ = fw::UITemplate::FromObject("UI/Dialog", proto);
    int ok = 0;
    int cancel = 0;
    // The std::function wrappers give the callbacks the handler's own parameter type, as a bare
    // lambda has a type of its own. String literals count as std::string, which the "got 2
    // (std::string, int)" message further down also shows.
    auto* g = stack.Overlay({templ}, fw::MakeArgs("t", "m", "y", "n", std::function<void()>([&] { ++ok; }),
                                                  std::function<void()>([&] { ++cancel; })));
    auto* screen = InstanceOf(g)->GetComponent<SixArgs>();
    EXPECT_EQ(screen->calls, 1);
    EXPECT_EQ(screen->got, (std::vector<std::string>{"t", "m", "y", "n"}));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1);

    engine::LogCapture log;
    // Two arguments where six are expected: the handler is not called and the error names the
    // template, the handler and the types received, yet the screen is still shown and its group
    // stays on top.
    auto* bad = stack.Overlay({templ}, fw::MakeArgs("t", 5));
    ASSERT_NE(bad, nullptr) << "the group is on the stack";
    EXPECT_EQ(stack.TopGroup(), bad);
    EXPECT_EQ(InstanceOf(bad)->GetComponent<SixArgs>()->calls, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UI/Dialog: SixArgs.OnUIShowArgs: expected 6 arguments"));
    EXPECT_TRUE(log.Contains("got 2 (std::string, int)"));
}

} // namespace
