/*
 * Builds one fixed UI screen out of game objects and reports where the checkable parts ended up.
 * Small helpers create an object under a parent, place it with y going down, and hand back its
 * component for further styling. BuildDemoScene calls them from top to bottom, gives coordinates
 * relative to each parent, and copies widget pointers and canvas rects into the returned
 * DemoLayout. Those rects are written out by hand beside the placements, so moving a widget means
 * changing both. Overlapping siblings are created back to front. Callbacks that outlive the build
 * hold handles or copies instead of references to locals.
 */
#include "DemoScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/render/Fonts.hpp"
#include "engine/render/Picture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace demo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Hex strings rather than Color values: each use converts them with Color::FromHex, and some add
// their own alpha.
constexpr const char* kPage = "#F4F6FA";
constexpr const char* kCell = "#FFFFFF";
constexpr const char* kLine = "#C9D1DE";
constexpr const char* kInk = "#1B2232";
constexpr const char* kAccent = "#2F6FDE";
constexpr const char* kHighlight = "#E8EEF8";
constexpr const char* kHint = "#5F6B80"; // placeholder grey, 5:1 on white
// The text component that shows this must use the icon font family, which AddToggle sets on its
// tick.
constexpr const char* kCheckGlyph = "\xEF\x80\x8C"; // Font Awesome "check"

// Places a child by its top-left corner from the parent's top-left, y going down (easier to read).
RectTransform& Place(GameObject& object, Vector2 topLeft, Vector2 size)
{
    auto& rt = RectTransform::Of(object);
    // With both anchors on the same point the size delta is the size itself, and the anchored
    // position is the offset from the parent's top-left corner.
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta(size);
    // Anchored y grows upwards, so a distance down is negated: {48, 160} becomes (48, -160).
    rt.SetAnchoredPosition({topLeft.x, -topLeft.y});
    return rt;
}

// Places a child by its centre from the parent's top-left, y going down.
RectTransform& PlaceCentre(GameObject& object, Vector2 centre, Vector2 size)
{
    // Sets anchors, pivot, size and position, so it can also move an object that Place has already
    // positioned. The centre pivot makes later rotation and scaling happen about the given point.
    auto& rt = RectTransform::Of(object);
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition({centre.x, -centre.y});
    return rt;
}

// The position is relative to the parent object, not the canvas. The image comes back by reference
// so that callers can round it, give it a sprite or stop it taking clicks.
engine::Image& Box(const char* name, GameObject& parent, Vector2 topLeft, Vector2 size, const char* hex)
{
    auto& object = GameObject::Create(name, &parent);
    Place(object, topLeft, size);
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(Color::FromHex(hex));
    return image;
}

// The anchor aligns the text inside the given box, so a caption is centred on a button by giving
// it the button's full size.
engine::Text& Label(const char* name, GameObject& parent, Vector2 topLeft, Vector2 size, const char* text, int fontSize,
                    const char* hex, engine::TextAnchor anchor = engine::TextAnchor::UpperLeft)
{
    auto& object = GameObject::Create(name, &parent);
    Place(object, topLeft, size);
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(Color::FromHex(hex));
    label.SetAlignment(anchor);
    return label;
}

std::shared_ptr<engine::render::Picture> Checkerboard()
{
    auto picture = std::make_shared<engine::render::Picture>(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Integer division gives the square's column and row, 16 pixels a side, four by four.
            // Pixel (20, 5) is in column 1, row 0; the sum is odd, so it is light, while (0, 0) is
            // dark.
            bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            picture->SetPixel(x, y, dark ? 0x2F : 0xFF, dark ? 0x6F : 0xB3, dark ? 0xDE : 0x47);
        }
    }
    return picture;
}

// A white ring with soft edges, drawn bigger than shown so that it stays smooth when scaled down.
std::shared_ptr<engine::render::Picture> Ring(int size, float thickness)
{
    // The pixels are white so that the image colour alone decides the tint, which lets one picture
    // serve both the track and the progress ring.
    auto picture = std::make_shared<engine::render::Picture>(size, size);
    float outer = static_cast<float>(size) / 2;
    float inner = outer - thickness;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from the pixel's centre, so the ring is symmetric in the
            // picture.
            float d = std::hypot(static_cast<float>(x) + 0.5f - outer, static_cast<float>(y) + 0.5f - outer);
            // Each factor ramps from 0 to 1 over one pixel, the first at the outer rim and the
            // second at the inner. For size 200 and thickness 24 the radii are 100 and 76: a
            // distance of 99.5 gives 0.5 and alpha 128, and anything from 77 to 99 is fully
            // opaque.
            float coverage = std::clamp(outer - d, 0.0f, 1.0f) * std::clamp(d - inner, 0.0f, 1.0f);
            picture->SetPixel(x, y, 255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255)));
        }
    }
    return picture;
}

// A QR-like pattern: three finder squares and a fixed scatter, 21 x 21 modules.
std::vector<std::uint8_t> QrLikeModules()
{
    // Starts as opaque white; set() clears just the three colour bytes, so dark modules keep alpha
    // 255.
    std::vector<std::uint8_t> rgba(21 * 21 * 4, 255);
    auto set = [&](int x, int y) {
        auto i = static_cast<std::size_t>((y * 21 + x) * 4);
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
    };
    auto finder = [&](int ox, int oy) {
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                // A one-module border and a 3 x 3 core leave a white ring between them. Module (0,
                // 0) is black and (1, 1) is white, and the render test samples both.
                bool ring = x == 0 || y == 0 || x == 6 || y == 6;
                bool core = x >= 2 && x <= 4 && y >= 2 && y <= 4;
                if (ring || core) {
                    set(ox + x, oy + y);
                }
            }
        }
    };
    finder(0, 0);
    // 14 is 21 - 7, so the square ends exactly at the far edge.
    finder(14, 0);
    finder(0, 14);
    // Starting at 8 in both directions keeps the scatter off the finder squares and leaves a white
    // module beside them.
    for (int y = 8; y < 21; ++y) {
        for (int x = 8; x < 21; ++x) {
            // Arithmetic instead of random numbers gives the same picture on each run. (8, 8)
            // gives 160 % 5 = 0 and is black; (9, 8) gives 167 % 5 = 2 and stays white.
            if ((x * 7 + y * 13) % 5 < 2) {
                set(x, y);
            }
        }
    }
    return rgba;
}

// A labelled check box: a rounded box whose check mark (the toggle's graphic) is an accent
// square with a white tick. Returns the box's rect on the reference canvas.
engine::Rect AddToggle(GameObject& parent, const char* name, Vector2 topLeft, const char* text,
                       engine::ToggleGroup& group, bool on, engine::Toggle*& made)
{
    const float rowHeight = 80;
    const float box = 64;
    auto& row = GameObject::Create(name, &parent);
    Place(row, topLeft, {356, rowHeight});
    auto& hit = row.AddComponent<engine::Image>(); // the whole row takes the click
    // Alpha 0 hides the image but leaves it as the row's click target. The parts above it turn
    // their raycast target off so that they don't take the click instead.
    hit.SetColor(Color::FromHex(kPage).WithAlpha(0));

    // Centres the box in the row's height: (80 - 64) / 2 = 8 units from the top.
    Vector2 boxAt{0, (rowHeight - box) / 2};
    auto& background = Box("Box", row, boxAt, {box, box}, kCell);
    background.SetRounded(14);
    background.SetRaycastTarget(false);
    auto& border = Box("Border", row, boxAt, {box, box}, kLine);
    border.SetRounded(14, 3);
    border.SetRaycastTarget(false);
    auto& check = Box("Checkmark", row, boxAt, {box, box}, kAccent);
    check.SetRounded(14);
    check.SetRaycastTarget(false);
    auto& tick = Label("Tick", check.gameObject(), {0, 0}, {box, box}, kCheckGlyph, 36, kCell,
                       engine::TextAnchor::MiddleCenter);
    tick.SetFont(engine::render::Fonts::kIconFamily);
    tick.SetRaycastTarget(false);
    // The text starts 24 units right of the box, at x = 88, and takes the remaining 268 units of
    // the row.
    Label("Label", row, {box + 24, 0}, {356 - box - 24, rowHeight}, text, 40, kInk, engine::TextAnchor::MiddleLeft)
        .SetRaycastTarget(false);

    auto& toggle = row.AddComponent<engine::Toggle>();
    toggle.SetGraphic(&check);
    // The tick is a child of the check mark's object, not the graphic itself: it follows the value.
    engine::Handle<engine::Text> tickHandle(&tick);
    // The lambda holds a handle rather than a reference, and does nothing once the handle no
    // longer yields the tick.
    toggle.onValueChanged.AddListener(tick, [tickHandle](bool value) {
        if (engine::Text* t = tickHandle.Get()) {
            t->SetEnabled(value);
        }
    });
    toggle.SetGroup(&group);
    toggle.SetIsOn(on);
    // Reads the toggle's actual state rather than `on`, so the tick starts out right whether or
    // not SetIsOn raised the event.
    tick.SetEnabled(toggle.isOn());
    made = &toggle;
    // The offset is relative to `parent`; BuildDemoScene adds the group's own position to get
    // canvas coordinates.
    return {topLeft.x + boxAt.x, topLeft.y + boxAt.y, box, box};
}

// The widget together with the rect of its text, so that the caller can store both in the layout.
// The rect uses the coordinates of the parent the field was added to.
struct Field
{
    engine::InputField* field;
    engine::Rect textArea;
};

Field AddInputField(GameObject& parent, const char* name, Vector2 topLeft, const char* placeholder)
{
    const Vector2 size{580, 100};
    const float inset = 28;
    auto& background = Box(name, parent, topLeft, size, kCell);
    background.SetRounded(24);
    // Border, placeholder and text are children of the background's object, which also carries the
    // InputField. Only the background keeps its raycast target, so clicks anywhere on the field
    // land there.
    GameObject& object = background.gameObject();
    auto& border = Box("Border", object, {0, 0}, size, kLine);
    border.SetRounded(24, 2);
    border.SetRaycastTarget(false);
    auto& hint = Label("Placeholder", object, {inset, 0}, {size.x - 2 * inset, size.y}, placeholder, 40, kHint,
                       engine::TextAnchor::MiddleLeft);
    hint.SetFontStyle(engine::Text::FontStyle::Italic);
    hint.SetRaycastTarget(false);
    auto& text = Label("Text", object, {inset, 0}, {size.x - 2 * inset, size.y}, "", 40, kInk,
                       engine::TextAnchor::MiddleLeft);
    // Pivot at the lower left, where the field anchors its caret.
    text.rectTransform().SetPivot({0, 0});
    // Label placed the text by its top-left corner. With the pivot now at the bottom, the position
    // has to move down by the full height, 100, to keep the same box.
    text.rectTransform().SetAnchoredPosition({inset, -size.y});
    text.SetRaycastTarget(false);
    auto& field = object.AddComponent<engine::InputField>();
    field.SetTextComponent(&text);
    field.SetPlaceholder(&hint);
    field.SetCaretColor(Color::FromHex(kAccent));
    // A steady caret: a blinking one would keep an idle window redrawing.
    field.SetCaretBlinkRate(0);
    // For a field at {48, 756} this is {76, 756, 524, 100}: inset by 28 on both sides, full
    // height.
    return {&field, {topLeft.x + inset, topLeft.y, size.x - 2 * inset, size.y}};
}

} // namespace

DemoLayout BuildDemoScene()
{
    DemoLayout layout;
    auto& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::CanvasScaler>();

    // Created first under the canvas so that everything else is drawn over it.
    auto& page = GameObject::Create("Page", &canvasObject);
    RectTransform::Of(page).StretchToParent();
    page.AddComponent<engine::Image>().SetColor(Color::FromHex(kPage));

    Label("Title", canvasObject, {48, 40}, {984, 90}, "<b>Sudoku</b> 数独 數獨", 60, kInk,
          engine::TextAnchor::MiddleCenter);

    // A card with three paragraphs.
    auto& card = Box("Card", canvasObject, {48, 160}, {984, 412}, kCell);
    card.SetRounded(32);
    Box("CardBorder", canvasObject, {48, 160}, {984, 412}, kLine).SetRounded(32, 2);
    layout.english = &Label("English", card.gameObject(), {40, 32}, {904, 100},
                            "The quick brown fox jumps over the lazy dog. Fill every row, column and box with 1 to 9.",
                            40, kInk);
    Label("Chinese", card.gameObject(), {40, 156}, {904, 100}, "简体中文：每一行、每一列和每一个九宫格都填入数字一到九。",
          40, kInk);
    Label("Traditional", card.gameObject(), {40, 280}, {904, 100},
          "繁體中文：每一行、每一列與每一個九宮格都填入數字一到九。", 40, "#2B3445");
    // The card's position plus the paragraph's offset inside it, giving (88, 192).
    layout.englishText = {48 + 40, 160 + 32, 904, 100};
    layout.chineseText = {48 + 40, 160 + 156, 904, 100};

    // Buttons: a filled main action and an outlined one.
    auto& play = Box("PlayButton", canvasObject, {48, 604}, {468, 120}, kAccent);
    play.SetRounded(28);
    Label("Label", play.gameObject(), {0, 0}, {468, 120}, "Play 开始", 44, kCell, engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::Text::FontStyle::Bold);
    auto& settings = Box("SettingsButton", canvasObject, {564, 604}, {468, 120}, kAccent);
    // A non-zero second argument draws just an outline of that width, so the accent colour becomes
    // the button's border and the page shows through.
    settings.SetRounded(28, 4);
    Label("Label", settings.gameObject(), {0, 0}, {468, 120}, "Settings 設定", 44, kAccent,
          engine::TextAnchor::MiddleCenter);

    // Input fields on the left: typed text (still being edited, with its caret), an empty one
    // showing its placeholder, and a masked password.
    Field name = AddInputField(canvasObject, "NameField", {48, 756}, "Your name 你的名字");
    Field empty = AddInputField(canvasObject, "CityField", {48, 880}, "City 城市");
    Field password = AddInputField(canvasObject, "PasswordField", {48, 1004}, "Password 密碼");
    password.field->SetContentType(engine::InputField::ContentType::Password);
    password.field->SetText("sudoku99");
    // The name goes in through the typing path instead of SetText, which leaves this field in edit
    // with its caret showing. The render test expects a caret here and none in the password field.
    name.field->ActivateInputField();
    name.field->OnTextInput("Ada 数独");
    layout.nameField = name.field;
    layout.emptyField = empty.field;
    layout.passwordField = password.field;
    layout.nameText = name.textArea;
    layout.emptyText = empty.textArea;
    layout.passwordText = password.textArea;

    // A toggle group on the right: one on, one off.
    auto& groupObject = GameObject::Create("Difficulty", &canvasObject);
    Place(groupObject, {676, 756}, {356, 224});
    auto& group = groupObject.AddComponent<engine::ToggleGroup>();
    engine::Rect onBox = AddToggle(groupObject, "Easy", {0, 10}, "Easy 简单", group, true, layout.toggleOn);
    engine::Rect offBox = AddToggle(groupObject, "Hard", {0, 134}, "Hard 困難", group, false, layout.toggleOff);
    // The first box sits 10 + 8 = 18 units down in the group, so its canvas y is 756 + 18 = 774;
    // the second one's is 756 + 142 = 898.
    layout.toggleOnBox = {676 + onBox.x, 756 + onBox.y, onBox.width, onBox.height};
    layout.toggleOffBox = {676 + offBox.x, 756 + offBox.y, offBox.width, offBox.height};

    // Progress: a ring filled to 70 % over its track.
    auto ring = engine::Sprite::Create(Ring(200, 24));
    auto& track = Box("RingTrack", canvasObject, {676, 1004}, {100, 100}, kHighlight);
    track.SetSprite(ring);
    auto& progress = Box("Ring", canvasObject, {676, 1004}, {100, 100}, kAccent);
    progress.SetSprite(ring);
    progress.SetType(engine::Image::Type::Filled);
    progress.SetFillMethod(engine::Image::FillMethod::Radial360);
    progress.SetFillOrigin(2);
    progress.SetFillAmount(0.7f);
    Label("RingLabel", canvasObject, {800, 1004}, {232, 100}, "70% 完成", 40, kInk, engine::TextAnchor::MiddleLeft);

    // The pager: pages one viewport wide, the viewport narrower than the mask around it so that
    // the neighbours of the middle page peek in at the sides.
    const Vector2 maskSize{984, 300};
    const float pageWidth = 600;
    const float cardInset = 16;
    auto& maskObject = GameObject::Create("Pager", &canvasObject);
    Place(maskObject, {48, 1136}, maskSize);
    maskObject.AddComponent<engine::RectMask2D>();
    auto& viewport = GameObject::Create("Viewport", &maskObject);
    // Leaves (984 - 600) / 2 = 192 units on each side. A neighbour's card is inset by 16, so 176
    // units of it show.
    PlaceCentre(viewport, {maskSize.x / 2, maskSize.y / 2}, {pageWidth, maskSize.y});
    viewport.AddComponent<engine::Image>().SetColor(Color::FromHex(kPage).WithAlpha(0)); // takes the drags
    auto& pager = viewport.AddComponent<engine::PageScrollView>();
    auto& pageTemplate = GameObject::Create("PageView", &viewport);
    RectTransform::Of(pageTemplate);
    // The names "Card" and "Number" and their nesting are what onBindPage looks up, so renaming or
    // moving these objects means changing the paths there.
    auto& pageCard = GameObject::Create("Card", &pageTemplate);
    RectTransform::Of(pageCard).StretchToParent({cardInset, 0}, {cardInset, 0});
    pageCard.AddComponent<engine::Image>().SetRounded(32);
    // Card and number let drags through to the viewport's transparent image.
    pageCard.GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto& number = GameObject::Create("Number", &pageCard);
    RectTransform::Of(number).StretchToParent();
    auto& numberText = number.AddComponent<engine::Text>();
    numberText.SetFontSize(96);
    numberText.SetFontStyle(engine::Text::FontStyle::Bold);
    numberText.SetAlignment(engine::TextAnchor::MiddleCenter);
    numberText.SetColor(Color::FromHex(kCell));
    numberText.SetRaycastTarget(false);
    layout.pageColours = {Color::FromHex("#2F6FDE"), Color::FromHex("#B4611E"), Color::FromHex("#2E8B6A"),
                          Color::FromHex("#7A5AC8"), Color::FromHex("#D93A3F")};
    // Captures its own copy of the colours, because `layout` is a local that is returned. It is
    // assigned before the page count and template are set, so that pages bound from then on get
    // their content.
    pager.onBindPage = [colours = layout.pageColours](GameObject& view, int index) {
        GameObject* cardObject = view.Find("Card");
        GameObject* numberObject = view.Find("Card/Number");
        // A view without the expected children, or an index outside the colours, is left as it is.
        // Index 1 gets the second colour and the text "2".
        if (!cardObject || !numberObject || index < 0 || index >= static_cast<int>(colours.size())) {
            return;
        }
        cardObject->GetComponent<engine::Image>()->SetColor(colours[static_cast<std::size_t>(index)]);
        numberObject->GetComponent<engine::Text>()->SetText(std::to_string(index + 1));
    };
    pager.SetPageCount(static_cast<int>(layout.pageColours.size()));
    pager.SetPageTemplate(pageTemplate, 3);

    // Page dots under the pager, the current page's in the accent colour.
    std::vector<engine::Handle<engine::Image>> dots;
    // The count has to match the five page colours, since each dot stands for one page.
    for (int i = 0; i < 5; ++i) {
        auto& dot = GameObject::Create("Dot" + std::to_string(i), &canvasObject);
        // Dots are 32 units apart around the canvas centre: i = 0 is at x = 476, i = 2 at 540 and
        // i = 4 at 604.
        PlaceCentre(dot, {540 + 32.0f * static_cast<float>(i - 2), 1468}, {16, 16});
        auto& image = dot.AddComponent<engine::Image>();
        image.SetRounded(8);
        image.SetColor(Color::FromHex(kLine));
        dots.emplace_back(&image);
    }
    engine::Handle<engine::PageScrollView> pagerHandle(&pager);
    // The lambda owns a copy of the handle list, since `dots` goes away when the function returns.
    // It recolours the whole row each time, so the previous page's dot goes back to grey.
    pager.onScrollChanged.AddListener(pager, [dots, pagerHandle](float /*position*/) {
        int current = pagerHandle ? pagerHandle->CurrentPage() : 0;
        for (int i = 0; i < static_cast<int>(dots.size()); ++i) {
            if (engine::Image* d = dots[static_cast<std::size_t>(i)].Get()) {
                d->SetColor(Color::FromHex(i == current ? kAccent : kLine));
            }
        }
    });
    // Comes after the listener is attached: the dots are created grey, and that listener is the
    // only code that gives one the accent colour.
    pager.JumpToPage(1);
    layout.pagerView = &pager;
    layout.pager = {48, 1136, maskSize.x, maskSize.y};
    layout.pagerViewport = {48 + (maskSize.x - pageWidth) / 2, 1136, pageWidth, maskSize.y};

    // Rotated and scaled images.
    auto& tilted = Box("Tilted", canvasObject, {0, 0}, {150, 150}, "#B4611E");
    // Replaces the placeholder position given to Box and moves the pivot to the centre, so that
    // the rotation and scale below leave the centre at (160, 1618).
    PlaceCentre(tilted.gameObject(), {160, 1618}, {150, 150});
    tilted.rectTransform().SetLocalRotation(30);
    tilted.rectTransform().SetLocalScale({1.2f, 0.8f});
    auto& checker = Box("Checker", canvasObject, {0, 0}, {140, 140}, kCell);
    checker.SetSprite(engine::Sprite::Create(Checkerboard()));
    PlaceCentre(checker.gameObject(), {390, 1618}, {140, 140});
    checker.rectTransform().SetLocalRotation(-20);
    checker.rectTransform().SetLocalScale(1.2f);
    auto& roundTilted = Box("RoundTilted", canvasObject, {0, 0}, {190, 110}, "#D93A3F");
    roundTilted.SetRounded(40);
    PlaceCentre(roundTilted.gameObject(), {620, 1618}, {190, 110});
    roundTilted.rectTransform().SetLocalRotation(15);

    // The RawImage: hard-edged modules.
    auto& qr = GameObject::Create("Qr", &canvasObject);
    Place(qr, {822, 1513}, {210, 210});
    auto& raw = qr.AddComponent<engine::RawImage>();
    // 21 modules over 210 units make each one 10 units wide, so module edges fall on whole canvas
    // units.
    raw.SetPixels(21, 21, QrLikeModules());
    raw.SetNearestFilter(true);
    layout.qrCode = {822, 1513, 210, 210};

    // Bottom row: icons from the icon font, a faded label over a progress bar, a plain swatch.
    auto& icons = Label("Icons", canvasObject, {48, 1764}, {440, 104}, "\xEF\x82\x91  \xEF\x80\x93  \xEF\x83\xA2  \xEF\x80\x95",
                        72, "#2B3445", engine::TextAnchor::MiddleLeft);
    icons.SetFont(engine::render::Fonts::kIconFamily);
    auto& fadedGroup = GameObject::Create("Faded", &canvasObject);
    // Filling the whole canvas keeps the group's top-left at the origin, so its child can use
    // canvas coordinates.
    RectTransform::Of(fadedGroup).StretchToParent();
    fadedGroup.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    Label("FadedLabel", fadedGroup, {520, 1764}, {280, 48}, "Half alpha 半透明", 32, kInk);
    // The bar's parts are children of the canvas, not of the faded group, so the half alpha
    // applies to the label alone.
    Box("BarBack", canvasObject, {520, 1828}, {280, 32}, kHighlight).SetRounded(16);
    // 112 of 280 units, a bar at 40 %.
    Box("Bar", canvasObject, {520, 1828}, {112, 32}, kAccent).SetRounded(16);
    // Left square and opaque: the render test expects the exact colour two pixels in from its
    // corner as well as in the middle.
    Box("ErrorSwatch", canvasObject, {832, 1760}, {200, 112}, "#D93A3F");
    layout.errorSwatch = {832, 1760, 200, 112};
    return layout;
}

} // namespace demo
