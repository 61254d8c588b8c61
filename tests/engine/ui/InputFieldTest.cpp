/*
 * Drives an input field with simulated taps, typing and keys, then checks its text, label, caret
 * and events. A tap gives focus, typed text passes through the content filter and character limit,
 * and the label shows the result, masked for passwords. Return, Escape, a tap elsewhere or hiding
 * the field ends the edit. The fixture records change and end events in order. Tests run a frame
 * before reading what the typing or keys did.
 */
#include "engine/ui/InputField.hpp"

#include "WidgetTestScene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::InputField;
using engine::Key;
using widgets_test::WidgetScene;

class InputFieldTest : public WidgetScene
{
protected:
    void SetUp() override
    {
        // The base scene is set up before any child is built on it.
        WidgetScene::SetUp();
        GameObject& label = Box("Text", fieldObject, 10, 10, 380, 80);
        // Box gives its object an Image. It is switched off here, leaving the text as the label's
        // visible part.
        label.GetComponent<engine::Image>()->SetEnabled(false);
        text = &label.AddComponent<engine::Text>();
        // Label and hint cover most of the field, so both give up pointer hits and a tap at (150,
        // 150) reaches the field itself.
        text->SetRaycastTarget(false);
        GameObject& hint = GameObject::Create("Placeholder", &fieldObject);
        Place(hint, 10, 10, 380, 80);
        placeholder = &hint.AddComponent<engine::Text>();
        placeholder->SetText("Account");
        placeholder->SetRaycastTarget(false);
        field.SetTextComponent(text);
        field.SetPlaceholder(placeholder);
        field.onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
        field.onEndEdit.AddListener([this](const std::string& v) { ends.push_back(v); });
    }

    void TearDown() override
    {
        // Tear the field down while the recording vectors still exist: hiding it ends the edit.
        GameObject::DestroyImmediate(&canvas);
        WidgetScene::TearDown();
    }

    // The initialisers build on one another from top to bottom, so this order must stay: canvas,
    // then field object, then component.
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& fieldObject = Box("Field", canvas, 100, 100, 400, 100);
    InputField& field = fieldObject.AddComponent<InputField>();
    engine::Text* text = nullptr;
    engine::Text* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, ClickFocusesTypingEditsReturnEnds)
{
    Type("ignored");
    Frame();
    EXPECT_EQ(field.text(), "") << "not focused yet";
    EXPECT_TRUE(placeholder->enabled());

    // The field spans x 100 to 500 and y 100 to 200, so this point is inside it.
    Tap(150, 150);
    EXPECT_TRUE(field.isFocused());
    // Two text events arrive before one frame. They still give two change events, "ab" and "abc",
    // which shows that changes are not merged per frame.
    Type("ab");
    Type("c");
    Frame();
    EXPECT_EQ(field.text(), "abc");
    EXPECT_EQ(text->text(), "abc");
    EXPECT_FALSE(placeholder->enabled());
    Key(Key::Backspace);
    Frame();
    EXPECT_EQ(field.text(), "ab");
    Key(Key::Return);
    Frame();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc", "ab"})) << "once per text event";
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    Type("zz");
    Frame();
    EXPECT_EQ(field.text(), "ab") << "typing after the edit ended goes nowhere";
}

TEST_F(InputFieldTest, PasswordMaskingCharacterLimitAndUnicode)
{
    field.SetContentType(InputField::ContentType::Password);
    // The limit counts characters, not bytes: the two Chinese characters take six bytes in UTF-8
    // but use two of the four places. Then x and y fill the rest and z is refused.
    field.SetCharacterLimit(4);
    Tap(150, 150);
    Type("密码");
    Type("x\n\tyz"); // control characters are dropped; the limit stops at four
    Frame();
    EXPECT_EQ(field.text(), "密码xy");
    EXPECT_EQ(field.DisplayText(), "****");
    EXPECT_EQ(text->text(), "****");
    // Three presses remove y, x and the second Chinese character, leaving one.
    Key(Key::Backspace);
    Key(Key::Backspace);
    Key(Key::Backspace);
    Frame();
    EXPECT_EQ(field.text(), "密") << "backspace removes whole characters";
    EXPECT_EQ(text->text(), "*");

    field.SetText("abcdefgh");
    EXPECT_EQ(field.text(), "abcd") << "SetText is cut to the limit too";
    field.SetTextWithoutNotify("\xff\xfe" "ok"); // malformed bytes are not characters
    EXPECT_EQ(field.DisplayText(), "**");
}

TEST_F(InputFieldTest, ContentTypesFilterCharacters)
{
    struct Case
    {
        InputField::ContentType type;
        const char* typed;
        const char* expected;
    };
    // A minus is kept only at the front of an integer, and a pin refuses it even there.
    // Alphanumeric drops the underscore, space and exclamation mark, while Standard keeps markup
    // as typed.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12-3a4", "-1234"},
        {InputField::ContentType::Pin, "-12a3", "123"},
        {InputField::ContentType::Alphanumeric, "ab_C 9!", "abC9"},
        {InputField::ContentType::Standard, "a b<b>", "a b<b>"},
    };
    // One tap is enough, since the field keeps focus through the whole loop.
    Tap(150, 150);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied first, so that text left by the previous case cannot mix with this one.
        field.SetTextWithoutNotify("");
        field.SetContentType(c.type);
        Type(c.typed);
        Frame();
        EXPECT_EQ(field.text(), c.expected);
    }
    EXPECT_FALSE(text->supportRichText()) << "typed markup stays text";
}

TEST_F(InputFieldTest, CaretShowsWhileEditingAndBlinks)
{
    // No caret object exists until the field is first focused.
    EXPECT_EQ(field.caret(), nullptr);
    Tap(150, 150);
    ASSERT_NE(field.caret(), nullptr);
    EXPECT_TRUE(field.caretVisible());
    field.SetCaretBlinkRate(1); // on for 0.5 s, off for 0.5 s
    Type("a");
    Frame();
    EXPECT_TRUE(field.caretVisible());
    // Counting from the frame after typing, the checks fall near 0.3 s (on), 0.7 s (off) and 1.1 s
    // (on again, in the second period).
    Frame(0.3f);
    EXPECT_TRUE(field.caretVisible());
    Frame(0.4f);
    EXPECT_FALSE(field.caretVisible());
    Frame(0.4f);
    EXPECT_TRUE(field.caretVisible());

    // The caret sits after the text and moves as it grows.
    auto& caretRect = field.caret()->rectTransform();
    float before = caretRect.anchoredPosition().x;
    Type("bcd");
    Frame();
    EXPECT_GT(caretRect.anchoredPosition().x, before);
    EXPECT_GT(caretRect.sizeDelta().y, 0);
    // Otherwise the caret could take pointer hits meant for the field.
    EXPECT_FALSE(field.caret()->raycastTarget());

    Tap(900, 1500); // elsewhere: focus lost
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(field.caretVisible());
    EXPECT_EQ(ends, (std::vector<std::string>{"abcd"}));
}

// The caret stands at the end of the typed text whatever the label's pivot is.
TEST_F(InputFieldTest, CaretFollowsTheTextForAnyPivot)
{
    Tap(150, 150);
    Type("abcd");
    Frame();
    for (engine::Vector2 pivot : {engine::Vector2{0, 0}, engine::Vector2{0.5f, 0.5f}, engine::Vector2{0, 1}}) {
        // Gives each pivot its own trace number: 0, 5.5 and 1.
        SCOPED_TRACE(pivot.x * 10 + pivot.y);
        text->rectTransform().SetPivot(pivot);
        // The extra character makes the caret get placed anew after the pivot has changed.
        Type("e");
        Frame();
        engine::Rect label = text->rectTransform().ScreenBounds();
        engine::Rect caret = field.caret()->rectTransform().ScreenBounds();
        // The text starts at the label's left edge, so its end is that edge plus the preferred
        // width; six pixels of slack allow for the gap before the caret.
        float textRight = label.x + text->preferredWidth();
        EXPECT_NEAR(caret.x, textRight, 6.0f);
        EXPECT_GE(caret.y, label.y - 1);
        EXPECT_LE(caret.y + caret.height, label.y + label.height + 1);
    }
}

TEST_F(InputFieldTest, EscapeRestoresTheTextAndAButtonPressEndsTheEdit)
{
    field.SetText("keep");
    changes.clear();
    Tap(150, 150);
    Type("XY");
    Key(Key::Escape);
    Frame();
    EXPECT_EQ(field.text(), "keep");
    EXPECT_FALSE(field.isFocused());
    // The end event carries the restored text, not "keepXY".
    EXPECT_EQ(ends, (std::vector<std::string>{"keep"}));

    auto& ok = Box("Ok", canvas, 100, 300, 200, 100).AddComponent<engine::Button>();
    std::string seenOnClick;
    // Reads the focus at the moment of the click, so the result tells which came first, the end of
    // the edit or the click.
    ok.onClick.AddListener([&] { seenOnClick = field.isFocused() ? "editing" : field.text(); });
    Tap(150, 150);
    Type("!");
    Frame();
    Tap(150, 350);
    EXPECT_EQ(seenOnClick, "keep!") << "the edit ended before the click";
}

TEST_F(InputFieldTest, NotInteractableOrHiddenFieldsDoNotEdit)
{
    field.SetInteractable(false);
    Tap(150, 150);
    EXPECT_FALSE(field.isFocused());
    field.SetInteractable(true);
    Tap(150, 150);
    ASSERT_TRUE(field.isFocused());
    fieldObject.SetActive(false);
    EXPECT_FALSE(field.isFocused());
    // One end event in total: the tap on the disabled field started no edit, and hiding the
    // focused field ended the only one.
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

} // namespace
