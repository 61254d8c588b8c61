/*
 * Checks how pointer input finds its object and which events that object gets. Raycasts pick the
 * topmost graphic by sorting layer, sorting order and sibling order; the event then goes up the
 * parents to the nearest handler. The tests place boxes at known pixels, send Down, Move, Up or
 * Tap, and compare logs written by small recording components. Because these logs keep the order,
 * they also fix rules such as up before click and exit last when a touch is lifted.
 */
#include "engine/ui/EventSystem.hpp"

#include "WidgetTestScene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/PointerEventData.hpp"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PointerEventData;
using widgets_test::WidgetScene;

// Writes every event it gets into a shared log, as "name:event".
class Recorder : public engine::Behaviour,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler
{
public:
    // The log is held by reference, so events of several objects land in one list in the order
    // they arrive.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }

private:
    // The name is read when the event comes, so the object must still exist then.
    void Write(const char* what) { log_.push_back(gameObject().Name() + ":" + what); }
    std::vector<std::string>& log_;
};

// Takes down, drag and up like the number pad's drag strip, recording positions.
class DragStrip : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler
{
public:
    std::vector<std::string> log;
    std::vector<float> dragX;
    // The cast cuts off fractions, which keeps the logged text short and exact for whole pixels.
    void OnPointerDown(PointerEventData& e) override { log.push_back("down " + std::to_string(int(e.position.x))); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnBeginDrag(PointerEventData& e) override
    {
        // Logs where the press began and not where the drag was noticed: a press at 50 that first
        // moves far enough at 150 still gives "begin 50".
        log.push_back("begin " + std::to_string(int(e.pressPosition.x)));
    }
    void OnDrag(PointerEventData& e) override
    {
        log.push_back("drag");
        dragX.push_back(e.position.x);
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

class EventSystemTest : public WidgetScene
{
protected:
    // Gives an object a Recorder that writes to the fixture's log.
    Recorder& Record(GameObject& object) { return object.AddComponent<Recorder>(log); }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, TopMostHitFollowsSortingOrderThenSiblingOrder)
{
    GameObject& low = MakeCanvas("Low", 0);
    GameObject& high = MakeCanvas("High", 5);
    Record(Box("A", low, 0, 0, 200, 200));
    Record(Box("B", high, 100, 100, 200, 200));
    Record(Box("C", high, 150, 150, 50, 50)); // later sibling, drawn over B

    struct Probe
    {
        float x, y;
        const char* expected;
    };
    auto check = [&](const std::vector<Probe>& probes) {
        for (const Probe& p : probes) {
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
            engine::Graphic* hit = events.Raycast({p.x, p.y});
            EXPECT_EQ(hit ? hit->gameObject().Name() : std::string("none"), p.expected);
        }
    };
    // A covers 0 to 200, B 100 to 300 and C 150 to 200 on both axes. The point 150, 120 lies in A
    // and B but above C, so the canvas order decides for B; at 160, 160 all three overlap.
    check({{50, 50, "A"}, {150, 120, "B"}, {160, 160, "C"}, {250, 250, "B"}, {500, 500, "none"}});

    high.GetComponent<engine::Canvas>()->SetSortingOrder(-1);
    // High is now under Low, so A wins where they overlap. The point 250, 250 lies outside A and
    // still finds B.
    check({{150, 120, "A"}, {160, 160, "A"}, {250, 250, "B"}});

    // A nested canvas that overrides sorting rises above both roots.
    GameObject& popup = GameObject::Create("Popup", &low);
    Place(popup, 0, 0, 1080, 1920);
    auto& nested = popup.AddComponent<engine::Canvas>();
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(10);
    // D covers 240 to 280, so 290, 290 misses it and falls through to B.
    Record(Box("D", popup, 240, 240, 40, 40));
    check({{250, 250, "D"}, {290, 290, "B"}});

    // Higher sorting layers win whatever the order.
    low.GetComponent<engine::Canvas>()->SetSortingLayer(0);
    high.GetComponent<engine::Canvas>()->SetSortingLayer(1);
    // B now beats D although D's canvas has order 10 against -1, because the layer is compared
    // before the order.
    check({{250, 250, "B"}, {50, 50, "A"}});

    // The list runs from front to back. D does not cover this point, so three hits remain.
    auto all = events.RaycastAll({160, 160});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->gameObject().Name(), "C");
    EXPECT_EQ(all[2]->gameObject().Name(), "A");
}

TEST_F(EventSystemTest, PassThroughForNonTargetsGroupsAndInactiveObjects)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Record(Box("Under", canvas, 0, 0, 300, 300));
    GameObject& over = Box("Over", canvas, 0, 0, 300, 300);
    Record(over);
    EXPECT_EQ(events.Raycast({10, 10})->gameObject().Name(), "Over");

    over.GetComponent<engine::Image>()->SetRaycastTarget(false);
    EXPECT_EQ(events.Raycast({10, 10})->gameObject().Name(), "Under");
    // Each switch is turned back before the next one is tried, so that a later check cannot pass
    // because of an earlier setting.
    over.GetComponent<engine::Image>()->SetRaycastTarget(true);

    auto& group = over.AddComponent<engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(events.Raycast({10, 10})->gameObject().Name(), "Under");
    group.SetBlocksRaycasts(true);
    group.SetAlpha(0);
    EXPECT_EQ(events.Raycast({10, 10})->gameObject().Name(), "Over") << "an invisible group still blocks";

    over.SetActive(false);
    EXPECT_EQ(events.Raycast({10, 10})->gameObject().Name(), "Under");
    over.SetActive(true);
    over.GetComponent<engine::Image>()->SetEnabled(false);
    // Disabling the image is enough to let the ray through, even with the object itself active.
    EXPECT_EQ(events.Raycast({10, 10})->gameObject().Name(), "Under");
}

TEST_F(EventSystemTest, FullScreenBackdropBlocksEverythingBelow)
{
    GameObject& screen = MakeCanvas("Screen", 0);
    auto& button = Box("Button", screen, 100, 100, 200, 100).AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Tap(150, 150);
    EXPECT_EQ(clicks, 1);

    GameObject& dialog = MakeCanvas("Dialog", 10);
    GameObject& backdrop = Box("Backdrop", dialog, 0, 0, 1080, 1920);
    // Alpha plays no part in hit testing, so the invisible image still takes taps.
    backdrop.GetComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0)); // fully transparent
    auto& ok = Box("Ok", dialog, 400, 800, 200, 100).AddComponent<engine::Button>();
    int okClicks = 0;
    ok.onClick.AddListener([&] { ++okClicks; });

    Tap(150, 150);
    EXPECT_EQ(clicks, 1) << "the backdrop took the tap";
    Tap(450, 850);
    EXPECT_EQ(okClicks, 1);

    GameObject::Destroy(&dialog);
    // The dialog is still there until a frame has run, so the tap has to come after it.
    Frame();
    Tap(150, 150);
    EXPECT_EQ(clicks, 2) << "the dialog is gone";
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameObject)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Record(Box("A", canvas, 0, 0, 100, 100));
    Record(Box("B", canvas, 200, 0, 100, 100));

    Down(50, 50);
    Move(250, 50);
    Up(250, 50);
    Frame();
    // A gets the up although the pointer is over B, since the press belongs to A. B was entered
    // during the move, so lifting the touch makes it exit.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}))
        << "up goes to the pressed object; no click anywhere";

    log.clear();
    Down(50, 50);
    Frame();
    Move(60, 60); // a small move within the object keeps the click
    Up(60, 60);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));

    log.clear();
    Down(50, 50);
    Move(250, 50);
    Move(50, 50); // back over it before release
    Up(50, 50);
    Frame();
    EXPECT_EQ(log.back(), "A:exit");
    // What counts is where the pointer is at release, so leaving and coming back keeps the click.
    // Recorder handles no drags, so the long move does not take the press away.
    EXPECT_NE(std::find(log.begin(), log.end(), "A:click"), log.end()) << "released over the pressed object";
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndEnterExitStopAtTheCommonParent)
{
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& card = Box("Card", canvas, 0, 0, 400, 400);
    Record(card);
    GameObject& label = Box("Label", card, 10, 10, 100, 50); // no handler of its own
    (void)label;
    GameObject& icon = Box("Icon", card, 200, 200, 100, 100);
    Record(icon);

    Tap(20, 20); // on the label
    // The label is hit, but its events go up to the card as the nearest object with handlers.
    EXPECT_EQ(log, (std::vector<std::string>{"Card:enter", "Card:down", "Card:up", "Card:click", "Card:exit"}));

    log.clear();
    Move(20, 20);
    Move(250, 250); // into the icon: the card is not left
    Move(20, 20);
    Frame();
    // The icon is a child of the card, so going in and out of it gives the card neither an exit
    // nor a second enter.
    EXPECT_EQ(log, (std::vector<std::string>{"Card:enter", "Icon:enter", "Icon:exit"}));
}

TEST_F(EventSystemTest, DragAcrossAStripKeepsGoingToItOutsideAndEndsOnUp)
{
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& stripObject = Box("Strip", canvas, 0, 1500, 900, 100);
    auto& strip = stripObject.AddComponent<DragStrip>();

    Down(50, 1550);
    Frame();
    Move(55, 1550); // under the threshold: no drag yet
    Frame();
    EXPECT_EQ(strip.log, (std::vector<std::string>{"down 50"}));
    // The step to 150 passes the threshold and gives both begin and the first drag. With 250, 350,
    // 450 and the 500 below, that makes five drags.
    for (float x = 150; x <= 450; x += 100) {
        Move(x, 1550);
        Frame();
    }
    Move(500, 1300); // above the strip: still its drag
    Frame();
    Up(500, 1300);
    Frame();
    // On release the strip gets up before end.
    EXPECT_EQ(strip.log,
        (std::vector<std::string>{"down 50", "begin 50", "drag", "drag", "drag", "drag", "drag", "up", "end"}));
    EXPECT_EQ(strip.dragX, (std::vector<float>{150, 250, 350, 450, 500}));
}

TEST_F(EventSystemTest, ADragTakesThePressAwayFromAButtonInside)
{
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& stripObject = Box("Pager", canvas, 0, 0, 1000, 500);
    auto& strip = stripObject.AddComponent<DragStrip>();
    GameObject& cell = Box("Cell", stripObject, 100, 100, 200, 200);
    auto& button = cell.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // The button inside the cell is the nearest handler for the down, so the strip around it sees
    // no down, and later no up either.
    Down(150, 150);
    Frame();
    EXPECT_TRUE(button.isPointerDown());
    EXPECT_EQ(strip.log, std::vector<std::string>{}) << "the button took the down";
    // The move of 250 pixels starts a drag. The button does not take it, so it goes up to the
    // strip and the press is withdrawn.
    Move(400, 150);
    Frame();
    EXPECT_FALSE(button.isPointerDown()) << "released when the drag began";
    // Back over the button before release, where a press that was still held would have clicked.
    Move(150, 150);
    Up(150, 150);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(strip.log, (std::vector<std::string>{"begin 150", "drag", "drag", "end"}));

    Tap(150, 150);
    EXPECT_EQ(clicks, 1) << "a tap without a drag still clicks";
}

TEST_F(EventSystemTest, SurvivesObjectsDestroyedOrHiddenDuringAPress)
{
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& a = Box("A", canvas, 0, 0, 100, 100);
    Record(a);
    auto& strip = Box("Strip", canvas, 0, 200, 100, 100).AddComponent<DragStrip>();

    Down(50, 50);
    Frame();
    GameObject::Destroy(&a);
    // The pressed object is freed here, so the release below has no one to go to: neither up,
    // click nor exit is logged.
    Frame();
    Up(50, 50);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down"}));

    Down(50, 250);
    // Moving 40 pixels is enough to begin the drag, so the strip is hidden in the middle of one.
    Move(90, 250);
    Frame();
    // The object is only hidden and not destroyed, so its log can still be read afterwards. Hiding
    // drops the running drag without an up or an end.
    strip.gameObject().SetActive(false);
    Move(95, 260);
    Up(95, 260);
    Frame();
    EXPECT_EQ(strip.log, (std::vector<std::string>{"down 50", "begin 50", "drag"})) << "an inactive object gets nothing";
}

TEST_F(EventSystemTest, DisabledEventSystemIgnoresInput)
{
    GameObject& canvas = MakeCanvas("Canvas");
    Record(Box("A", canvas, 0, 0, 100, 100));
    events.SetEnabled(false);
    Tap(50, 50);
    EXPECT_TRUE(log.empty());
    events.SetEnabled(true);
    Tap(50, 50);
    // One tap gives enter, down, up, click and exit. Exactly five shows that the tap made while
    // disabled was not kept and replayed.
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(EventSystemTest, TwoQuickClicksCountAsADoubleClick)
{
    GameObject& canvas = MakeCanvas("Canvas");
    struct Counter : engine::Behaviour, engine::IPointerClickHandler
    {
        std::vector<int> counts;
        void OnPointerClick(PointerEventData& e) override { counts.push_back(e.clickCount()); }
    };
    auto& counter = Box("A", canvas, 0, 0, 100, 100).AddComponent<Counter>();
    Tap(50, 50);
    Tap(50, 50);
    // The 1 s pause is too long for a double click, so the third tap starts again at 1.
    Frame(1.0f);
    Tap(50, 50);
    EXPECT_EQ(counter.counts, (std::vector<int>{1, 2, 1}));
}

} // namespace
