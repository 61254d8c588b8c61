/*
 * Loads UI templates from JSON and checks the objects, references and event bindings made from
 * them, as well as the errors for bad input. The fixture registers a test component under the
 * names the JSON uses and writes two templates as resources, one including the other. GetTemplate
 * builds an inactive prototype, and the UI stack then makes copies whose references and callbacks
 * must stay within the copy. Failed loads return null and log an error that names the template
 * and, where known, the object path. Claims for expected errors are made before the load that logs
 * them.
 */
#include "framework/ui/templates/TemplateReader.hpp"

#include "UiTestScene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/resources/LResources.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"
#include "framework/ui/stack/UIModBase.hpp"
#include "tests/support/ExpectLogError.hpp"

namespace {

using engine::GameObject;

// The target for the bindings under test. Its fields are filled from JSON paths, and its methods
// only record their calls, so a test can check which ran, in what order and with what argument.
class Board : public engine::Cloneable<Board, fw::UIBehaviour>
{
public:
    engine::Handle<engine::Text> timeLable;
    std::vector<engine::Handle<engine::Text>> numbers;
    engine::Handle<GameObject> panel;
    int backClicks = 0;
    std::vector<int> numbersSet;
    std::vector<bool> sounds;
    void OnBackBtnClick() { ++backClicks; }
    void SetNumber(int n) { numbersSet.push_back(n); }
    void OnSoundToggle(bool on) { sounds.push_back(on); }
};

// Adds nothing to UIStack; it is the concrete component the tests put on the canvas to show
// copies.
class PadStack : public engine::Cloneable<PadStack, fw::UIStack>
{
};

// The strings are the names used in the JSON and need not match the C++ ones. This runs in the
// fixture constructor, so registering the same type again for each test has to work.
void RegisterBoard()
{
    // The kind of registration fixes what a method takes: Method nothing, MethodInt a whole
    // number, MethodBool a flag. The loader uses this to reject a binding whose argument does not
    // fit.
    fw::ComponentTypes::Register<Board>("Board")
        .Inherit("UIBehaviour")
        .Field("timeLable", &Board::timeLable)
        .Field("numbers", &Board::numbers)
        .Field("panel", &Board::panel)
        .Method("OnBackBtnClick", &Board::OnBackBtnClick)
        .MethodInt("SetNumber", &Board::SetNumber)
        .MethodBool("OnSoundToggle", &Board::OnSoundToggle);
}

// A full-screen board: a back button at the top, a pad of two digit buttons and a toggle.
const char* kBoard = R"({
  "name": "Board",
  "rect": {"stretch": true},
  "components": [{"type": "Board", "timeLable": "Top/Clock", "numbers": ["Pad/1/Label", "Pad/2/Label"], "panel": "Pad"}],
  "children": [
    {"name": "Top", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 200]},
     "children": [
       {"name": "Clock", "components": [{"type": "Text", "text": "00:00", "color": "#336699", "alignment": "MiddleCenter"}]},
       {"name": "Back", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [200, 0]},
        "components": [{"type": "Image", "color": "#FFFFFF00"},
                       {"type": "Button", "onClick": [{"method": "OnBackBtnClick"}]}]}
     ]},
    {"name": "Pad", "rect": {"anchoredPosition": [0, -300], "sizeDelta": [600, 200]},
     "children": [
       {"template": "UI/Key", "name": "1", "rect": {"anchoredPosition": [-150, 0]},
        "components": [{"type": "Button", "onClick": {"target": "", "component": "Board", "method": "SetNumber", "arg": 1}}]},
       {"template": "UI/Key", "name": "2", "rect": {"anchoredPosition": [150, 0]},
        "components": [{"type": "Button", "onClick": [{"component": "Board", "method": "SetNumber", "arg": 2}]}]}
     ]},
    {"name": "Sound", "rect": {"anchoredPosition": [0, 300], "sizeDelta": [200, 200]},
     "components": [{"type": "Image"}, {"type": "Toggle", "isOn": false,
                     "onValueChanged": [{"component": "Board", "method": "OnSoundToggle"},
                                        {"component": "Board", "method": "SetNumber", "arg": 7}]}]}
  ]
})";

// Included twice by the board, which gives each use its own name and position. The including entry
// lists Button again only to add onClick, while the Image and the Label child come from here. That
// is why "Pad/1/Label" can be referenced from the board.
const char* kKey = R"({
  "name": "Key",
  "rect": {"sizeDelta": [200, 200]},
  "components": [{"type": "Image", "color": "#EEEEEE"}, {"type": "Button"}],
  "children": [{"name": "Label", "rect": {"stretch": true}, "components": [{"type": "Text", "text": "?"}]}]
})";

class TemplateTest : public fwui_test::UiScene
{
protected:
    // Members are initialised before this body runs, so the canvas and the stack already exist.
    // The templates are only written here; a test loads them when it calls GetTemplate.
    TemplateTest()
    {
        RegisterBoard();
        WriteResource("UI/Key", kKey);
        WriteResource("UI/Board", kBoard);
    }
    GameObject& canvas = MakeCanvas("Canvas");
    PadStack& stack = canvas.AddComponent<PadStack>();
};

TEST_F(TemplateTest, BoundButtonsAndToggleWorkThroughTheEventSystem)
{
    auto templ = fw::UIModBase::GetTemplate("UI/Board");
    ASSERT_NE(templ, nullptr);
    // The prototype stays inactive because it serves only as the source for copies.
    EXPECT_FALSE(templ->Prototype()->activeSelf());
    // The same pointer comes back because templ still holds the template.
    EXPECT_EQ(fw::UIModBase::GetTemplate("UI/Board"), templ) << "one template per path while held";

    auto* group = stack.Cover({templ});
    ASSERT_NE(group, nullptr);
    // The group's item holds the live copy. Everything below works on that copy and not on the
    // prototype.
    GameObject* screen = group->Items[0].Instance.Get();
    Board* board = screen->GetComponent<Board>();
    ASSERT_NE(board, nullptr);

    // References point into the copy, not the prototype.
    ASSERT_TRUE(board->timeLable);
    // Addresses are compared, not names: the prototype has a Top/Clock too, and a reference left
    // pointing there would have the same name and text.
    EXPECT_EQ(&board->timeLable->gameObject(), screen->Find("Top/Clock"));
    EXPECT_EQ(board->timeLable->text(), "00:00");
    ASSERT_EQ(board->numbers.size(), 2u);
    EXPECT_EQ(&board->numbers[1]->gameObject(), screen->Find("Pad/2/Label"));
    EXPECT_EQ(board->panel.Get(), screen->Find("Pad"));

    Frame();
    // This binding names only a method, with no target or component, and still has to reach the
    // Board on the root object.
    TapCentre(*screen->Find("Top/Back"));
    EXPECT_EQ(board->backClicks, 1);
    TapCentre(*screen->Find("Pad/2"));
    TapCentre(*screen->Find("Pad/1"));
    // The taps go to 2 first and then 1, so the recorded order shows that each button passes its
    // own argument.
    EXPECT_EQ(board->numbersSet, (std::vector<int>{2, 1}));

    // The toggle starts off, so one tap turns it on and calls both listeners. OnSoundToggle
    // receives the new state, true, while SetNumber takes an int and receives the fixed 7 from the
    // JSON.
    TapCentre(*screen->Find("Sound"));
    EXPECT_EQ(board->sounds, (std::vector<bool>{true}));
    EXPECT_EQ(board->numbersSet, (std::vector<int>{2, 1, 7}));
    // The taps must not have reached the prototype's own Board.
    EXPECT_EQ(templ->Prototype()->GetComponent<Board>()->backClicks, 0);

    // A second copy calls only its own methods.
    auto* second = stack.Overlay({templ});
    Board* other = second->Items[0].Instance->GetComponent<Board>();
    Frame();
    // The first copy has a Back button at the same place. The tap must count on the second copy,
    // which lies on top, and leave the first at 1.
    TapCentre(*second->Items[0].Instance->Find("Top/Back"));
    EXPECT_EQ(other->backClicks, 1);
    EXPECT_EQ(board->backClicks, 1);
}

// The title becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The expected text is a fragment of the logged error.
struct BadCase
{
    std::string title;
    std::string json;
    std::string expected;
};

// Inherits the fixture so that Board and UI/Key are available to the bad templates as well.
class TemplateErrors : public TemplateTest, public ::testing::WithParamInterface<BadCase>
{
};

TEST_P(TemplateErrors, FailTheLoadWithTheTemplateAndPath)
{
    // Every case is written to the same path, which is why the expected messages start with or
    // mention UI/Bad.
    WriteResource("UI/Bad", GetParam().json);
    // Any other error line shows in the failure as an unexpected one.
    tests::ExpectLogError claim(GetParam().expected);
    EXPECT_EQ(fw::UIModBase::GetTemplate("UI/Bad"), nullptr);
}

// Messages give the template, then the object path, then the problem, as in "UI/Bad: Top/Clock:
// unknown field". A root without a name takes the last part of the template path, hence "UI/Bad:
// Bad:". The binding cases declare a Board beside the Button, so the method lookup is what fails:
// Nope is not registered, "x" is no whole number, and a click supplies no value for an int method.
INSTANTIATE_TEST_SUITE_P(
    Template, TemplateErrors,
    ::testing::Values(
        BadCase{"UnknownField",
                R"({"children": [{"name": "Top", "children": [{"name": "Clock", "components": [{"type": "Text", "colour": "#FFF"}]}]}]})",
                "UI/Bad: Top/Clock: unknown field 'colour' on Text"},
        BadCase{"UnknownType", R"({"children": [{"name": "A", "components": [{"type": "Txet"}]}]})",
                "UI/Bad: A: unknown component type 'Txet'"},
        BadCase{"UnresolvedReference", R"({"components": [{"type": "Board", "timeLable": "Top/Nope"}]})",
                "UI/Bad: Bad: field 'timeLable' of Board: no object 'Top/Nope'"},
        BadCase{"WrongComponent", R"({"components": [{"type": "Board", "timeLable": ""}]})",
                "field 'timeLable' of Board: no Text on '.'"},
        BadCase{"BadColour", R"({"components": [{"type": "Text", "color": "blue"}]})",
                "field 'color' of Text: expected a colour"},
        BadCase{"BadEnum", R"({"components": [{"type": "Text", "alignment": "Middle"}]})",
                "expected one of UpperLeft"},
        BadCase{"UnknownMethod",
                R"({"components": [{"type": "Board"}, {"type": "Button", "onClick": [{"component": "Board", "method": "Nope"}]}]})",
                "unknown method 'Nope' on Board"},
        BadCase{"ArgKind",
                R"({"components": [{"type": "Board"}, {"type": "Button", "onClick": [{"component": "Board", "method": "SetNumber", "arg": "x"}]}]})",
                "\"arg\" must be a whole number"},
        BadCase{"MissingValueForMethod",
                R"({"components": [{"type": "Board"}, {"type": "Button", "onClick": [{"component": "Board", "method": "SetNumber"}]}]})",
                "takes int but onClick gives nothing"},
        BadCase{"IncludeCycle", R"({"children": [{"template": "UI/Bad"}]})", "include cycle: UI/Bad -> UI/Bad"},
        BadCase{"MissingInclude", R"({"children": [{"name": "X", "template": "UI/None"}]})",
                "UI/Bad: X: cannot include 'UI/None'"},
        BadCase{"NotJson", R"({"children": [)", "UI/Bad: bad JSON"},
        BadCase{"UnknownKey", R"({"childs": []})", "unknown key 'childs'"}),
    [](const ::testing::TestParamInfo<BadCase>& p) { return p.param.title; });

TEST_F(TemplateTest, ByNameTheLanguageFolderComesFirstAndNamesTheTemplate)
{
    tests::ExpectLogError claim1("fr/UI/Bad: A: unknown component type 'Txet'");
    tests::ExpectLogError claim2("include cycle: fr/UI/Loop");
    WriteResource("fr/UI/Key", R"({"children": [{"name": "Label", "components": [{"type": "Text", "text": "FR"}]}]})");
    WriteResource("fr/UI/Bad", R"({"children": [{"name": "A", "components": [{"type": "Txet"}]}]})");
    // The only Loop file is the one in the language folder. Its child asks for plain "UI/Loop",
    // which the prefix leads back to this same file.
    WriteResource("fr/UI/Loop", R"({"children": [{"name": "A", "template": "UI/Loop"}]})");
    // The path prefix is global. Resetting it in a destructor also covers the early return of a
    // failed ASSERT, so later tests do not look in the fr folder.
    struct ResetPrefix
    {
        ~ResetPrefix() { fw::LResources::SetCurrentPath(""); }
    } reset;
    fw::LResources::SetCurrentPath("fr/");
    auto fr = fw::UIModBase::GetTemplate("UI/Key");
    ASSERT_NE(fr, nullptr);
    // Asked for as "UI/Key", the template reports the path it was actually loaded from.
    EXPECT_EQ(fr->Path(), "fr/UI/Key");
    EXPECT_EQ(fr->Prototype()->Name(), "Key"); // named by the file, not its folder
    EXPECT_EQ(fr->Prototype()->Find("Label")->GetComponent<engine::Text>()->text(), "FR");
    {
        engine::LogCapture log;
        EXPECT_EQ(fw::UIModBase::GetTemplate("UI/Bad"), nullptr);
        // The message names the file that was read, including the language folder, and not the
        // name that was asked for.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "fr/UI/Bad: A: unknown component type 'Txet'"));
        // Asked as "UI/Loop", built as "fr/UI/Loop": still a cycle, not endless recursion.
        EXPECT_EQ(fw::UIModBase::GetTemplate("UI/Loop"), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "include cycle: fr/UI/Loop -> UI/Loop"));
    }
    // Without a language the plain template, and a template of its own (the cache knows languages).
    fw::LResources::SetCurrentPath("");
    auto plain = fw::UIModBase::GetTemplate("UI/Key");
    ASSERT_NE(plain, nullptr);
    // The French template is still held here, so a cache keyed by the requested name alone would
    // hand it back.
    EXPECT_NE(plain, fr);
    EXPECT_EQ(plain->Path(), "UI/Key");
    EXPECT_EQ(plain->Prototype()->Find("Label")->GetComponent<engine::Text>()->text(), "?");
}

TEST_F(TemplateTest, AFailedLoadLeavesNoObjectsBehind)
{
    tests::ExpectLogError claim("unknown component type 'Nope'");
    // The fault is in a child, so the load fails after the root's own description has been
    // accepted.
    WriteResource("UI/Broken", R"({"name": "Broken", "children": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    engine::LogCapture log;
    EXPECT_EQ(fw::UIModBase::GetTemplate("UI/Broken"), nullptr);
    // The frame gives objects queued for destruction time to go before the scene is searched.
    Frame();
    // The root is searched by its name, so a leftover from the half-built tree would be found
    // here.
    EXPECT_EQ(runtime.Scenes().Find("Broken"), nullptr);
}

} // namespace
