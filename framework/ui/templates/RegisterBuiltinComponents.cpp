/*
 * Fills the template registry with the engine's UI components, tying string keys to setters,
 * custom readers and events. RegisterBuiltinComponents loads the enum names first, then registers
 * the component types one after another, and ends by handing over to RegisterFrameworkComponents.
 * Graphics and selectables get their shared keys from two helper templates and then add their own.
 * Custom readers cover values that take more than one form or need a check; they return false with
 * the error text set when the token does not fit.
 */
#include "framework/ui/templates/RegisterBuiltinComponents.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "framework/ui/templates/RegisterFrameworkComponents.hpp"

namespace fw {

namespace {

// Templates write these values as text, so the strings are part of the template format and can't
// be renamed without breaking existing templates. Matching is exact: "UpperLeft" is found,
// "upperLeft" is not. A new enumerator can't be used by name until it is listed here.
void RegisterEnums()
{
    using engine::TextAnchor;
    TemplateEnums::Register<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                         {"UpperCenter", TextAnchor::UpperCenter},
                                         {"UpperRight", TextAnchor::UpperRight},
                                         {"MiddleLeft", TextAnchor::MiddleLeft},
                                         {"MiddleCenter", TextAnchor::MiddleCenter},
                                         {"MiddleRight", TextAnchor::MiddleRight},
                                         {"LowerLeft", TextAnchor::LowerLeft},
                                         {"LowerCenter", TextAnchor::LowerCenter},
                                         {"LowerRight", TextAnchor::LowerRight}});
    using engine::Text;
    TemplateEnums::Register<Text::FontStyle>({{"Normal", Text::FontStyle::Normal},
                                              {"Bold", Text::FontStyle::Bold},
                                              {"Italic", Text::FontStyle::Italic},
                                              {"BoldAndItalic", Text::FontStyle::BoldAndItalic}});
    // Names are kept per enum type, so "Overflow" can appear in both wrap modes without a clash.
    TemplateEnums::Register<Text::HorizontalWrapMode>(
        {{"Wrap", Text::HorizontalWrapMode::Wrap}, {"Overflow", Text::HorizontalWrapMode::Overflow}});
    TemplateEnums::Register<Text::VerticalWrapMode>(
        {{"Truncate", Text::VerticalWrapMode::Truncate}, {"Overflow", Text::VerticalWrapMode::Overflow}});
    using engine::Image;
    TemplateEnums::Register<Image::Type>({{"Simple", Image::Type::Simple},
                                          {"Sliced", Image::Type::Sliced},
                                          {"Filled", Image::Type::Filled},
                                          {"Rounded", Image::Type::Rounded}});
    TemplateEnums::Register<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                                {"Vertical", Image::FillMethod::Vertical},
                                                {"Radial360", Image::FillMethod::Radial360}});
    using engine::Selectable;
    TemplateEnums::Register<Selectable::Transition>(
        {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}});
    using engine::InputField;
    TemplateEnums::Register<InputField::ContentType>({{"Standard", InputField::ContentType::Standard},
                                                      {"Password", InputField::ContentType::Password},
                                                      {"IntegerNumber", InputField::ContentType::IntegerNumber},
                                                      {"Alphanumeric", InputField::ContentType::Alphanumeric},
                                                      {"Pin", InputField::ContentType::Pin}});
    using engine::GridLayoutGroup;
    // "UpperLeft" here is a Corner, separate from the TextAnchor of the same name. This list has
    // the four corners only, so a name such as "MiddleCenter" is unknown for it.
    TemplateEnums::Register<GridLayoutGroup::Corner>({{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                                      {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                                      {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                                      {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
    TemplateEnums::Register<GridLayoutGroup::StartAxis>(
        {{"Horizontal", GridLayoutGroup::StartAxis::Horizontal}, {"Vertical", GridLayoutGroup::StartAxis::Vertical}});
    TemplateEnums::Register<GridLayoutGroup::Constraint>(
        {{"Flexible", GridLayoutGroup::Constraint::Flexible},
         {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
         {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
}

// Keys shared by the components that draw something. The setters belong to Graphic and Behaviour,
// so T has to derive from both for the member pointers to apply. A key added here appears on
// Image, RawImage and Text at once, and must not collide with the ones they add themselves.
template <typename T>
void GraphicFields(ComponentTypeBuilder<T>& b)
{
    b.Setter("color", &engine::Graphic::SetColor)
        .Setter("alpha", &engine::Graphic::SetAlpha)
        .Setter("raycastTarget", &engine::Graphic::SetRaycastTarget)
        .Setter("enabled", &engine::Behaviour::SetEnabled);
}

// The counterpart for Button, Toggle and InputField. "enabled" is repeated here because these
// types don't go through GraphicFields; calling both helpers on one builder would register that
// key twice.
template <typename T>
void SelectableFields(ComponentTypeBuilder<T>& b)
{
    b.Setter("interactable", &engine::Selectable::SetInteractable)
        .Setter("transition", &engine::Selectable::SetTransition)
        .Setter("targetGraphic", &engine::Selectable::SetTargetGraphic)
        .Setter("enabled", &engine::Behaviour::SetEnabled);
}

} // namespace

void RegisterBuiltinComponents()
{
    // Enum names go in before any component, so the table is already filled when setters with enum
    // parameters are registered.
    RegisterEnums();
    using namespace engine;

    ComponentTypes::Register<RectTransform>("RectTransform")
        .Setter("anchorMin", &RectTransform::SetAnchorMin)
        .Setter("anchorMax", &RectTransform::SetAnchorMax)
        .Setter("pivot", &RectTransform::SetPivot)
        .Setter("sizeDelta", &RectTransform::SetSizeDelta)
        .Setter("anchoredPosition", &RectTransform::SetAnchoredPosition)
        .Setter("offsetMin", &RectTransform::SetOffsetMin)
        .Setter("offsetMax", &RectTransform::SetOffsetMax)
        .Setter("localRotation", &RectTransform::SetLocalRotation)
        .Custom("localScale",
                [](RectTransform& rt, const JTokenPtr& token, const TemplateContext& ctx, std::string& error) {
                    // Scale has two forms: 2 goes to the overload taking a single float, while [2,
                    // 3] is read below as a Vector2. The number has to be tested first, and the
                    // null test in front of it lets a missing token fall through to the vector
                    // reader.
                    if (token && token->IsNumber()) {
                        rt.SetLocalScale(token->AsFloat());
                        return true;
                    }
                    Vector2 v;
                    if (!TemplateValue<Vector2>::Read(token, v, ctx, error)) {
                        // Replaces the message left by the vector reader, which knows nothing of
                        // the plain number form, with one that names both.
                        error = "expected a number or [x, y], got " + detail::Shown(token);
                        return false;
                    }
                    rt.SetLocalScale(v);
                    return true;
                })
        .Custom("stretch", [](RectTransform& rt, const JTokenPtr& token, const TemplateContext&, std::string& error) {
            // Only a real boolean is accepted; 1 or "true" is an error, as is a missing token.
            if (!token || !token->IsBool()) {
                error = "expected true or false, got " + detail::Shown(token);
                return false;
            }
            // This is an action rather than a stored state: true calls StretchToParent once, while
            // false is valid but changes nothing and does not undo an earlier stretch.
            if (token->AsBool()) {
                rt.StretchToParent();
            }
            return true;
        });

    ComponentTypes::Register<Canvas>("Canvas")
        .Setter("sortingOrder", &Canvas::SetSortingOrder)
        .Setter("sortingLayer", &Canvas::SetSortingLayer)
        .Setter("overrideSorting", &Canvas::SetOverrideSorting)
        .Setter("scaleFactor", &Canvas::SetScaleFactor);
    // Registered without any keys of its own, like RectMask2D below. The entry still matters,
    // because it ties the name to the type.
    ComponentTypes::Register<CanvasScaler>("CanvasScaler");
    ComponentTypes::Register<CanvasGroup>("CanvasGroup")
        .Setter("alpha", &CanvasGroup::SetAlpha)
        .Setter("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts)
        .Setter("interactable", &CanvasGroup::SetInteractable)
        .Setter("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups);
    ComponentTypes::Register<RectMask2D>("RectMask2D");

    // The builder is kept in a variable because GraphicFields takes it by non-const reference,
    // which can't bind to a temporary. The other types that use a helper follow the same pattern.
    auto image = ComponentTypes::Register<Image>("Image");
    GraphicFields(image);
    image.Setter("sprite", &Image::SetSprite)
        // "type" names the component in a template, so the image type has its own key.
        .Setter("imageType", &Image::SetType)
        .Setter("preserveAspect", &Image::SetPreserveAspect)
        .Setter("fillMethod", &Image::SetFillMethod)
        .Setter("fillAmount", &Image::SetFillAmount)
        .Setter("fillOrigin", &Image::SetFillOrigin)
        .Setter("fillClockwise", &Image::SetFillClockwise)
        // A plain image with a corner radius is a rounded rectangle: the common case needs one key.
        .Custom("cornerRadius",
                [](Image& img, const JTokenPtr& token, const TemplateContext& ctx, std::string& error) {
                    float radius = 0;
                    // The reader has already set the error text, so it is passed on unchanged.
                    // Returning here also keeps the image's radius and type as they were.
                    if (!TemplateValue<float>::Read(token, radius, ctx, error)) {
                        return false;
                    }
                    img.SetCornerRadius(radius);
                    // Switches to Rounded only if nothing else was chosen: a radius of 8 on a
                    // Simple image without a sprite makes it Rounded, while a Sliced image, or one
                    // with a sprite, keeps its type and just stores the radius. A radius of 0
                    // never switches. The test sees the image as it is at this moment, so a sprite
                    // or imageType applied later has no part in it.
                    if (radius > 0 && img.type() == Image::Type::Simple && !img.sprite()) {
                        img.SetType(Image::Type::Rounded);
                    }
                    return true;
                })
        .Setter("outlineWidth", &Image::SetOutlineWidth);

    auto raw = ComponentTypes::Register<RawImage>("RawImage");
    GraphicFields(raw);
    raw.Setter("nearestFilter", &RawImage::SetNearestFilter);

    auto text = ComponentTypes::Register<Text>("Text");
    GraphicFields(text);
    // These keys come on top of the graphic ones, so a text also takes color, alpha, raycastTarget
    // and enabled.
    text.Setter("text", &Text::SetText)
        .Setter("font", &Text::SetFont)
        .Setter("fontSize", &Text::SetFontSize)
        .Setter("fontStyle", &Text::SetFontStyle)
        .Setter("alignment", &Text::SetAlignment)
        .Setter("horizontalOverflow", &Text::SetHorizontalOverflow)
        .Setter("verticalOverflow", &Text::SetVerticalOverflow)
        .Setter("lineSpacing", &Text::SetLineSpacing)
        .Setter("supportRichText", &Text::SetSupportRichText)
        .Setter("resizeTextForBestFit", &Text::SetResizeTextForBestFit)
        .Setter("resizeTextMinSize", &Text::SetResizeTextMinSize)
        .Setter("balanceLines", &Text::SetBalanceLines);

    auto button = ComponentTypes::Register<Button>("Button");
    SelectableFields(button);
    // The accessor returns a reference to the button's own event; a copy would collect subscribers
    // that the button never calls. UiEvent<> carries no value, so a bound method that needs one
    // must get it from the binding's "arg".
    button.Event("onClick", [](Button& b) -> UiEvent<>& { return b.onClick; });

    auto toggle = ComponentTypes::Register<Toggle>("Toggle");
    SelectableFields(toggle);
    // Bound to the WithoutNotify variant, so that loading the initial state is kept apart from a
    // change reported through onValueChanged. Keep that in mind before swapping in another setter.
    toggle.Setter("isOn", &Toggle::SetIsOnWithoutNotify)
        .Setter("group", &Toggle::SetGroup)
        .Setter("graphic", &Toggle::SetGraphic)
        .Event("onValueChanged", [](Toggle& t) -> UiEvent<bool>& { return t.onValueChanged; });

    ComponentTypes::Register<ToggleGroup>("ToggleGroup").Setter("allowSwitchOff", &ToggleGroup::SetAllowSwitchOff);

    auto input = ComponentTypes::Register<InputField>("InputField");
    SelectableFields(input);
    // As with the toggle, the initial text uses the WithoutNotify setter. The three events below
    // carry the string by const reference, so a subscriber that needs it later has to copy it.
    input.Setter("text", &InputField::SetTextWithoutNotify)
        .Setter("textComponent", &InputField::SetTextComponent)
        .Setter("placeholder", &InputField::SetPlaceholder)
        .Setter("characterLimit", &InputField::SetCharacterLimit)
        .Setter("contentType", &InputField::SetContentType)
        .Setter("caretColor", &InputField::SetCaretColor)
        .Event("onValueChanged", [](InputField& f) -> UiEvent<const std::string&>& { return f.onValueChanged; })
        .Event("onEndEdit", [](InputField& f) -> UiEvent<const std::string&>& { return f.onEndEdit; })
        .Event("onSubmit", [](InputField& f) -> UiEvent<const std::string&>& { return f.onSubmit; });

    ComponentTypes::Register<LayoutElement>("LayoutElement")
        .Setter("ignoreLayout", &LayoutElement::SetIgnoreLayout)
        .Setter("minWidth", &LayoutElement::SetMinWidth)
        .Setter("minHeight", &LayoutElement::SetMinHeight)
        .Setter("preferredWidth", &LayoutElement::SetPreferredWidth)
        .Setter("preferredHeight", &LayoutElement::SetPreferredHeight)
        .Setter("flexibleWidth", &LayoutElement::SetFlexibleWidth)
        .Setter("flexibleHeight", &LayoutElement::SetFlexibleHeight);

    ComponentTypes::Register<GridLayoutGroup>("GridLayoutGroup")
        .Setter("cellSize", &GridLayoutGroup::SetCellSize)
        .Setter("spacing", &GridLayoutGroup::SetSpacing)
        .Setter("startCorner", &GridLayoutGroup::SetStartCorner)
        .Setter("startAxis", &GridLayoutGroup::SetStartAxis)
        .Setter("childAlignment", &GridLayoutGroup::SetChildAlignment)
        .Setter("constraint", &GridLayoutGroup::SetConstraint)
        .Setter("constraintCount", &GridLayoutGroup::SetConstraintCount)
        .Custom("padding",
                [](GridLayoutGroup& g, const JTokenPtr& token, const TemplateContext&, std::string& error) {
                    // [left, right, top, bottom]
                    float v[4] = {};
                    // The token may be null, hence the guard; a missing token and one that isn't
                    // an array both end in the same error. The count must be exactly 4, so a
                    // shorthand such as [8] or [8, 4] is rejected.
                    auto a = token ? token->GetArray() : nullptr;
                    if (!a || a->Count() != 4) {
                        error = "expected [left, right, top, bottom], got " + detail::Shown(token);
                        return false;
                    }
                    // Values are collected in v and applied together after the loop. If the third
                    // element of [8, 8, "x", 4] fails, the padding keeps its former value instead
                    // of being half updated.
                    for (int i = 0; i < 4; ++i) {
                        double d = 0;
                        // ReadNumber works in double, so each value is narrowed to float
                        // afterwards. Its error text is passed on as it is.
                        if (!detail::ReadNumber((*a)[i], d, error)) {
                            return false;
                        }
                        v[i] = static_cast<float>(d);
                    }
                    g.SetPadding({v[0], v[1], v[2], v[3]});
                    return true;
                });

    // The two events carry different types, int for onSnapEnd and float for onScrollChanged. The
    // accessor's return type has to repeat the event's exact type, since a reference to
    // UiEvent<int> can't bind to a UiEvent<float>.
    ComponentTypes::Register<PageScrollView>("PageScrollView")
        .Setter("snapDuration", &PageScrollView::SetSnapDuration)
        .Setter("flickSpeed", &PageScrollView::SetFlickSpeed)
        .Setter("content", &PageScrollView::SetContent)
        .Event("onSnapEnd", [](PageScrollView& p) -> UiEvent<int>& { return p.onSnapEnd; })
        .Event("onScrollChanged", [](PageScrollView& p) -> UiEvent<float>& { return p.onScrollChanged; });

    // Called from here so that a single call to this function registers both sets.
    RegisterFrameworkComponents();
}

} // namespace fw
