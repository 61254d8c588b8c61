/*
 * Holds a line of UTF-8 text and edits it at its end while the field has focus. Focus starts in
 * OnSelect, which remembers the text for Escape, and ends in DeactivateInputField, which reports
 * the final text. Edits that alter text_ end in Changed, which refreshes the label, restarts the
 * blink, moves the caret and then notifies listeners. Update only blinks the caret. Lengths and
 * limits count code points, while text_ itself is measured in bytes, so cutting goes through
 * Decode.
 */
#include "engine/ui/InputField.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr const char* kCaretName = "Caret";

struct CodePoint
{
    char32_t value;
    std::string bytes;
};

// Splits UTF-8 into code points; malformed bytes are dropped rather than shown as garbage.
std::vector<CodePoint> Decode(std::string_view s)
{
    // Bytes stay beside the decoded value so that callers can cut or append whole characters
    // without encoding them again. "né" is 3 bytes but gives 2 entries, of 1 and 2 bytes.
    std::vector<CodePoint> out;
    for (std::size_t i = 0; i < s.size();) {
        const Utf8::Step step = Utf8::Next(s, i);
        if (step.valid) {
            out.push_back({step.codePoint, std::string(s.substr(i, step.length))});
        }
        i += step.length;
    }
    return out;
}

std::size_t CountCodePoints(std::string_view s) { return Decode(s).size(); }

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

} // namespace

// Editing state is left out on purpose of the list: focused_, textBeforeEdit_ and blinkStart_ take
// their defaults, so a copy made during an edit is not itself being edited. The three events are
// default-constructed too.
InputField::InputField(const InputField& other)
    : Cloneable<InputField, Selectable>(other),
      text_(other.text_),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_),
      caret_(other.caret_),
      characterLimit_(other.characterLimit_),
      contentType_(other.contentType_),
      asteriskChar_(other.asteriskChar_),
      caretBlinkRate_(other.caretBlinkRate_),
      caretWidth_(other.caretWidth_),
      caretColor_(other.caretColor_)
{
}

// The copied handles still name the source's objects until this runs. Without the caret_ line a
// clone would blink and move the source's caret.
void InputField::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    textComponent_ = map.Map(textComponent_);
    placeholder_ = map.Map(placeholder_);
    caret_ = map.Map(caret_);
}

void InputField::Awake()
{
    Selectable::Awake();
    if (Text* t = textComponent_.Get()) {
        t->SetSupportRichText(false);
    }
    // A cloned caret image may have been copied while lit, and this field is not being edited yet.
    ShowCaret(false);
    UpdateLabel();
}

// Applies the character limit but not the content type, which filters typed characters only. The
// comparison comes after the cut, so a value that is cut back to the old text does not notify.
void InputField::SetText(std::string value)
{
    std::string before = text_;
    text_ = std::move(value);
    ApplyLimit();
    Changed(text_ != before);
}

void InputField::SetTextWithoutNotify(std::string value)
{
    text_ = std::move(value);
    ApplyLimit();
    Changed(false);
}

void InputField::ApplyLimit()
{
    if (characterLimit_ <= 0) {
        return;
    }
    auto points = Decode(text_);
    if (points.size() <= static_cast<std::size_t>(characterLimit_)) {
        return;
    }
    // Cuts by code point so that no multi-byte character is split. With a limit of 3, "héllo"
    // becomes "hél", which is 4 bytes.
    std::string cut;
    for (int i = 0; i < characterLimit_; ++i) {
        cut += points[static_cast<std::size_t>(i)].bytes;
    }
    text_ = std::move(cut);
}

void InputField::Changed(bool notify)
{
    UpdateLabel();
    // Restarting the phase keeps the caret lit just after a change. Text can also be set with no
    // Runtime, where the clock is not read.
    blinkStart_ = Runtime::Exists() ? Time::unscaledTime() : 0;
    if (focused_) {
        PlaceCaret();
        ShowCaret(true);
    }
    // Listeners run last, so they see the label and caret already matching text_, and may set the
    // text again.
    if (notify) {
        onValueChanged.Invoke(text_);
    }
}

bool InputField::Masked() const
{
    return contentType_ == ContentType::Password || contentType_ == ContentType::Pin;
}

std::string InputField::DisplayText() const
{
    if (!Masked()) {
        return text_;
    }
    // One mask character per code point, not per byte: "né" shows as two.
    return std::string(CountCodePoints(text_), asteriskChar_);
}

void InputField::SetTextComponent(Text* text)
{
    textComponent_ = text;
    if (text) {
        text->SetSupportRichText(false); // typed "<b>" is text, not markup
    }
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder)
{
    placeholder_ = placeholder;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit)
{
    characterLimit_ = limit > 0 ? limit : 0;
    std::string before = text_;
    ApplyLimit();
    Changed(text_ != before);
}

// Changes the masking and the filter for later typing; text already entered is kept as it is.
void InputField::SetContentType(ContentType type)
{
    contentType_ = type;
    UpdateLabel();
}

void InputField::SetAsteriskChar(char c)
{
    // Only a printable ASCII mask keeps the masked text one byte per character.
    asteriskChar_ = (c > 0x20 && c < 0x7F) ? c : '*';
    UpdateLabel();
}

void InputField::SetCaretColor(Color color)
{
    caretColor_ = color;
    if (Image* c = caret_.Get()) {
        c->SetColor(color);
    }
}

void InputField::UpdateLabel()
{
    if (Text* t = textComponent_.Get()) {
        std::string shown = DisplayText();
        if (t->text() != shown) {
            t->SetText(std::move(shown));
        }
    }
    if (Graphic* p = placeholder_.Get()) {
        // Goes by text_ and not by the label, so the placeholder depends on the real content even
        // when it is masked.
        bool show = text_.empty();
        if (p->enabled() != show) {
            p->SetEnabled(show);
        }
    }
}

bool InputField::Accepts(char32_t c, std::size_t position) const
{
    if (c < 0x20 || c == 0x7F) {
        return false; // control characters, line breaks included: one line only
    }
    switch (contentType_) {
    case ContentType::Standard:
    case ContentType::Password:
        return true;
    case ContentType::IntegerNumber:
        // A minus sign is taken only as the first character and only once: "-5" can be typed, "5-"
        // and "--" cannot.
        return IsDigit(c) || (c == U'-' && position == 0 && text_.find('-') == std::string::npos);
    case ContentType::Pin:
        return IsDigit(c);
    case ContentType::Alphanumeric:
        return IsDigit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    }
    return false;
}

void InputField::OnTextInput(std::string_view typed)
{
    if (!focused_ || !IsInteractable()) {
        return;
    }
    std::size_t count = CountCodePoints(text_);
    std::string before = text_;
    // Refused characters are skipped without using up the limit. For a Pin with a limit of 3,
    // typing "12a34" gives "123": the "a" is passed over and the "4" finds the count full.
    for (const CodePoint& cp : Decode(typed)) {
        if (characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_)) {
            break;
        }
        if (!Accepts(cp.value, count)) {
            continue;
        }
        text_ += cp.bytes;
        ++count;
    }
    if (text_ != before) {
        Changed(true);
    }
}

void InputField::OnKeyDown(Key key, unsigned /*modifiers*/)
{
    if (!focused_) {
        return;
    }
    switch (key) {
    case Key::Backspace:
        if (!text_.empty() && IsInteractable()) {
            auto points = Decode(text_);
            // Drops the bytes of the last code point: "aé" is 3 bytes, less 2 leaves "a". If
            // nothing in the text decodes, keep is 0 and the text is cleared.
            std::size_t keep = text_.size() - (points.empty() ? text_.size() : points.back().bytes.size());
            text_.resize(keep);
            Changed(true);
        }
        break;
    case Key::Return:
        // Must come before the deselection, which ends the edit and raises onEndEdit.
        onSubmit.Invoke(text_);
        EventSystem::Current().SetSelectedGameObject(nullptr);
        if (focused_) {
            DeactivateInputField(); // not selected through the event system
        }
        break;
    case Key::Escape:
        // The old text is put back before the edit ends, so onEndEdit receives the restored text
        // and not the abandoned one.
        if (text_ != textBeforeEdit_) {
            text_ = textBeforeEdit_;
            Changed(true);
        }
        EventSystem::Current().SetSelectedGameObject(nullptr);
        if (focused_) {
            DeactivateInputField();
        }
        break;
    default:
        break;
    }
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/)
{
    if (IsInteractable() && !focused_) {
        ActivateInputField();
    }
}

void InputField::OnSelect()
{
    Selectable::OnSelect();
    // The focus check keeps a repeated call from overwriting textBeforeEdit_ in the middle of an
    // edit, which would spoil Escape.
    if (IsInteractable() && !focused_) {
        focused_ = true;
        textBeforeEdit_ = text_;
        blinkStart_ = Time::unscaledTime();
        EnsureCaret();
        PlaceCaret();
        ShowCaret(true);
    }
}

void InputField::OnDeselect()
{
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::ActivateInputField()
{
    if (!IsInteractable()) {
        return;
    }
    EventSystem& events = EventSystem::Current();
    if (events.currentSelectedGameObject() != Owner()) {
        events.SetSelectedGameObject(&gameObject()); // OnSelect starts the edit
    } else if (!focused_) {
        // DeactivateInputField leaves the selection alone, so the field can be selected and yet
        // not editing; the edit is then started directly.
        OnSelect();
    }
}

void InputField::DeactivateInputField()
{
    if (!focused_) {
        return;
    }
    // Cleared before onEndEdit, so a listener that deselects or disables the field returns at the
    // check above and the event is raised once per edit.
    focused_ = false;
    ShowCaret(false);
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable()
{
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::EnsureCaret()
{
    Text* label = textComponent_.Get();
    // Made at the first edit and then reused. Without a text component there is no caret, but
    // typing still works.
    if (caret_ || !label) {
        return;
    }
    // The caret lives under the text so that it moves, scales and clips with it.
    GameObject& object = GameObject::Create(kCaretName, &label->gameObject());
    auto& rt = RectTransform::Of(object);
    // With both anchors at the parent's lower left and the pivot at the caret's top left,
    // anchoredPosition is the caret's top left corner measured up and right from the label's
    // corner. PlaceCaret relies on this.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 1});
    auto& image = object.AddComponent<Image>();
    image.SetColor(caretColor_);
    // Keeps the caret from catching clicks meant for the field.
    image.SetRaycastTarget(false);
    caret_ = &image;
}

void InputField::PlaceCaret()
{
    Text* label = textComponent_.Get();
    Image* image = caret_.Get();
    if (!label || !image) {
        return;
    }
    Rect area = label->rectTransform().rect();
    float lineHeight = static_cast<float>(label->fontSize()) * 1.2f;
    float x = 0;
    float top = area.height;
    auto runs = label->LayoutRuns();
    if (!runs.empty()) {
        // Runs are measured from the label's pivot; the caret is anchored at its lower left.
        const Text::Run& last = runs.back();
        // Subtracting the area's origin moves from pivot to corner coordinates. In a label 200
        // wide with a centred pivot, area.x is -100; a run at -100 that is 40 wide ends at 40 from
        // the left edge.
        x = last.x + last.width - area.x;
        top = last.top - area.y;
        lineHeight = last.height > 0 ? last.height : lineHeight;
    } else {
        // No text yet: where the first character would go under the alignment.
        int anchor = static_cast<int>(label->alignment());
        int column = anchor % 3;
        int row = anchor / 3;
        x = column == 0 ? 0 : (column == 1 ? area.width / 2 : area.width);
        top = row == 0 ? area.height : (row == 1 ? (area.height + lineHeight) / 2 : lineHeight);
    }
    auto& rt = image->rectTransform();
    Vector2 position{x, top};
    Vector2 size{caretWidth_, lineHeight};
    if (rt.anchoredPosition() != position) {
        rt.SetAnchoredPosition(position);
    }
    if (rt.sizeDelta() != size) {
        rt.SetSizeDelta(size);
    }
}

void InputField::ShowCaret(bool visible)
{
    if (Image* image = caret_.Get(); image && image->enabled() != visible) {
        image->SetEnabled(visible);
    }
}

bool InputField::caretVisible() const
{
    const Image* image = caret_.Get();
    return focused_ && image && image->enabled() && image->IsActiveAndEnabled();
}

void InputField::Update()
{
    Selectable::Update();
    if (!focused_) {
        return;
    }
    bool on = true;
    if (caretBlinkRate_ > 0) {
        // The phase runs from 0 to 1 in each blink and the first half is lit. At the default rate
        // of 0.85 a blink lasts about 1.18 s, with the caret on for about 0.59 s.
        double phase = std::fmod((Time::unscaledTime() - blinkStart_) * caretBlinkRate_, 1.0);
        on = phase < 0.5;
    }
    ShowCaret(on);
}

} // namespace engine
