#pragma once

#include "engine/core/Handle.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

#include <string>

namespace engine {

class GameObject;
class Graphic;
class Image;
class Text;

/// A one-line text entry. Pressing it selects it and starts editing; typed text goes to
/// the end of the text (up to characterLimit characters), Backspace removes the last
/// character, Return (or pressing elsewhere) ends editing, Escape ends it and restores
/// the text it had when editing began. A blinking caret (a thin image made as a child of
/// the text component) marks the end of the text while editing. The placeholder shows
/// while the text is empty; Password shows one asterisk per character.
class InputField : public Cloneable<InputField, Selectable>, public IPointerClickHandler, public IKeyboardHandler
{
public:
    enum class ContentType
    {
        Standard,
        Password,      // any text, shown masked
        IntegerNumber, // digits with an optional leading '-'
        Alphanumeric,  // ASCII letters and digits
        Pin,           // digits, shown masked
    };

    InputField() = default;
    InputField(const InputField& other);
    InputField& operator=(const InputField&) = delete;

    /// Called with the whole text after every change while editing, and by SetText.
    UiEvent<const std::string&> onValueChanged;
    /// Called with the text when editing ends (Return, Escape, focus lost, disabled).
    UiEvent<const std::string&> onEndEdit;
    /// Called with the text when Return ends the edit (before onEndEdit).
    UiEvent<const std::string&> onSubmit;

    [[nodiscard]] const std::string& text() const { return text_; }
    /// Replaces the text (cut to the character limit) and notifies onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    /// What the text component shows: the text, or asterisks for masked types.
    [[nodiscard]] std::string DisplayText() const;

    [[nodiscard]] Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    [[nodiscard]] Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    /// Most characters (Unicode code points) the text may hold; 0 for no limit.
    [[nodiscard]] int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    [[nodiscard]] ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type);
    [[nodiscard]] char asteriskChar() const { return asteriskChar_; }
    void SetAsteriskChar(char c);

    /// Blinks per second (0: always on while editing).
    [[nodiscard]] float caretBlinkRate() const { return caretBlinkRate_; }
    void SetCaretBlinkRate(float rate) { caretBlinkRate_ = rate; }
    [[nodiscard]] float caretWidth() const { return caretWidth_; }
    void SetCaretWidth(float width) { caretWidth_ = width; }
    [[nodiscard]] Color caretColor() const { return caretColor_; }
    void SetCaretColor(Color color);

    [[nodiscard]] bool isFocused() const { return focused_; }
    /// Starts editing (and selects the field in the event system).
    void ActivateInputField();
    /// Ends editing: hides the caret and calls onEndEdit.
    void DeactivateInputField();
    /// The caret image while editing, or null; visible only in the "on" half of a blink.
    [[nodiscard]] Image* caret() const { return caret_.Get(); }
    [[nodiscard]] bool caretVisible() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view text) override;
    void OnKeyDown(Key key, unsigned modifiers) override;

private:
    [[nodiscard]] bool Accepts(char32_t c, std::size_t position) const;
    [[nodiscard]] bool Masked() const;
    void ApplyLimit();
    void Changed(bool notify);
    void UpdateLabel();
    void EnsureCaret();
    void PlaceCaret();
    void ShowCaret(bool visible);

    std::string text_;
    std::string textBeforeEdit_;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    Handle<Image> caret_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    char asteriskChar_ = '*';
    float caretBlinkRate_ = 0.85f;
    float caretWidth_ = 3;
    Color caretColor_{0.196f, 0.196f, 0.196f, 1};
    bool focused_ = false;
    double blinkStart_ = 0;
};

} // namespace engine
