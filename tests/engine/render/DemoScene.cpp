#include "DemoScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Fonts.hpp"
#include "engine/render/Picture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"

#include <memory>

namespace demo {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Places a child by its top-left corner from the parent's top-left, y going down (easier to read).
RectTransform& Place(GameObject& object, Vector2 topLeft, Vector2 size)
{
    auto& rt = RectTransform::Of(object);
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition({topLeft.x, -topLeft.y});
    return rt;
}

engine::Image& Box(const char* name, GameObject& parent, Vector2 topLeft, Vector2 size, const char* hex)
{
    auto& object = GameObject::Create(name, &parent);
    Place(object, topLeft, size);
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(Color::FromHex(hex));
    return image;
}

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
            bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            picture->SetPixel(x, y, dark ? 0x2F : 0xFF, dark ? 0x6F : 0xB3, dark ? 0xDE : 0x47);
        }
    }
    return picture;
}

// A QR-like pattern: three finder squares and a fixed scatter, 21 x 21 modules.
std::vector<std::uint8_t> QrLikeModules()
{
    std::vector<std::uint8_t> rgba(21 * 21 * 4, 255);
    auto set = [&](int x, int y) {
        auto i = static_cast<std::size_t>((y * 21 + x) * 4);
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
    };
    auto finder = [&](int ox, int oy) {
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                bool ring = x == 0 || y == 0 || x == 6 || y == 6;
                bool core = x >= 2 && x <= 4 && y >= 2 && y <= 4;
                if (ring || core) {
                    set(ox + x, oy + y);
                }
            }
        }
    };
    finder(0, 0);
    finder(14, 0);
    finder(0, 14);
    for (int y = 8; y < 21; ++y) {
        for (int x = 8; x < 21; ++x) {
            if ((x * 7 + y * 13) % 5 < 2) {
                set(x, y);
            }
        }
    }
    return rgba;
}

} // namespace

DemoLayout BuildDemoScene()
{
    DemoLayout layout;
    auto& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::CanvasScaler>();

    auto& page = GameObject::Create("Page", &canvasObject);
    RectTransform::Of(page).StretchToParent();
    page.AddComponent<engine::Image>().SetColor(Color::FromHex("#F4F6FA"));

    Label("Title", canvasObject, {48, 60}, {984, 90}, "<b>Sudoku</b> 数独 數獨", 60, "#1B2232",
          engine::TextAnchor::MiddleCenter);

    // A card with three paragraphs.
    auto& card = Box("Card", canvasObject, {48, 180}, {984, 620}, "#FFFFFF");
    card.SetRounded(32);
    auto& cardBorder = Box("CardBorder", canvasObject, {48, 180}, {984, 620}, "#C9D1DE");
    cardBorder.SetRounded(32, 2);
    layout.english = &Label("English", card.gameObject(), {40, 36}, {904, 150},
                            "The quick brown fox jumps over the lazy dog. Fill every row, column and box with 1 to 9.",
                            40, "#1B2232");
    Label("Chinese", card.gameObject(), {40, 230}, {904, 150}, "简体中文：每一行、每一列和每一个九宫格都填入数字一到九。",
          40, "#1B2232");
    Label("Traditional", card.gameObject(), {40, 420}, {904, 150},
          "繁體中文：每一行、每一列與每一個九宮格都填入數字一到九。", 40, "#2B3445");
    layout.englishText = {48 + 40, 180 + 36, 904, 100};
    layout.chineseText = {48 + 40, 180 + 230, 904, 100};

    // Buttons: a filled main action and an outlined one.
    auto& play = Box("PlayButton", canvasObject, {48, 840}, {470, 130}, "#2F6FDE");
    play.SetRounded(28);
    auto& playLabel = Label("Label", play.gameObject(), {0, 0}, {470, 130}, "Play 开始", 44, "#FFFFFF",
                            engine::TextAnchor::MiddleCenter);
    playLabel.SetFontStyle(engine::Text::FontStyle::Bold);
    auto& settings = Box("SettingsButton", canvasObject, {562, 840}, {470, 130}, "#2F6FDE");
    settings.SetRounded(28, 4);
    Label("Label", settings.gameObject(), {0, 0}, {470, 130}, "Settings 設定", 44, "#2F6FDE",
          engine::TextAnchor::MiddleCenter);

    // Rotated and scaled images.
    auto& tilted = Box("Tilted", canvasObject, {110, 1050}, {180, 180}, "#B4611E");
    tilted.rectTransform().SetPivot({0.5f, 0.5f});
    tilted.rectTransform().SetAnchoredPosition({200, -1140});
    tilted.rectTransform().SetLocalRotation(30);
    tilted.rectTransform().SetLocalScale({1.2f, 0.8f});
    auto& checker = Box("Checker", canvasObject, {0, 0}, {160, 160}, "#FFFFFF");
    checker.SetSprite(engine::Sprite::Create(Checkerboard()));
    checker.rectTransform().SetPivot({0.5f, 0.5f});
    checker.rectTransform().SetAnchoredPosition({480, -1140});
    checker.rectTransform().SetLocalRotation(-20);
    checker.rectTransform().SetLocalScale(1.3f);
    auto& roundTilted = Box("RoundTilted", canvasObject, {0, 0}, {200, 120}, "#D93A3F");
    roundTilted.SetRounded(40);
    roundTilted.rectTransform().SetPivot({0.5f, 0.5f});
    roundTilted.rectTransform().SetAnchoredPosition({800, -1140});
    roundTilted.rectTransform().SetLocalRotation(15);
    auto fadedGroup = &GameObject::Create("Faded", &canvasObject);
    RectTransform::Of(*fadedGroup).StretchToParent();
    fadedGroup->AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    Label("FadedLabel", *fadedGroup, {620, 1230}, {420, 60}, "Half alpha 半透明", 32, "#1B2232");

    // Fills: a radial timer and a progress bar.
    auto& radial = Box("Radial", canvasObject, {60, 1330}, {200, 200}, "#2F6FDE");
    radial.SetType(engine::Image::Type::Filled);
    radial.SetFillMethod(engine::Image::FillMethod::Radial360);
    radial.SetFillOrigin(2);
    radial.SetFillAmount(0.65f);
    Box("BarBack", canvasObject, {300, 1400}, {420, 40}, "#E8EEF8").SetRounded(20);
    auto& bar = Box("Bar", canvasObject, {300, 1400}, {420, 40}, "#2F6FDE");
    bar.SetType(engine::Image::Type::Filled);
    bar.SetFillAmount(0.4f);

    // The RawImage: hard-edged modules.
    auto& qr = GameObject::Create("Qr", &canvasObject);
    Place(qr, {780, 1310}, {252, 252});
    auto& raw = qr.AddComponent<engine::RawImage>();
    raw.SetPixels(21, 21, QrLikeModules());
    raw.SetNearestFilter(true);
    layout.qrCode = {780, 1310, 252, 252};

    // Icons from the icon font and a plain swatch for pixel checks.
    auto& icons = Label("Icons", canvasObject, {60, 1600}, {600, 100}, "\xEF\x82\x91  \xEF\x80\x93  \xEF\x83\xA2  \xEF\x80\x95",
                        72, "#2B3445");
    icons.SetFont(engine::render::Fonts::kIconFamily);
    Box("ErrorSwatch", canvasObject, {780, 1620}, {252, 120}, "#D93A3F");
    layout.errorSwatch = {780, 1620, 252, 120};
    return layout;
}

} // namespace demo
