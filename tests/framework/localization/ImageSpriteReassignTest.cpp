/*
 * Runs ImageSpriteReassign against PNG and JSON files that each test writes itself, covering plain
 * sprites looked up by language and sprites cut from an atlas. The component picks its sprite when
 * its object wakes, so files, language and fields have to be ready before that; a later change of
 * fields takes effect through ReAssign. Results are read back from the Image beside it, and failed
 * lookups must leave no sprite and a log line.
 */
#include "framework/localization/ImageSpriteReassign.hpp"

#include "../resources/ResourceFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/sdl/SdlImageIo.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/localization/Localization.hpp"
#include "tests/support/ExpectLogError.hpp"

namespace {

class ImageSpriteReassignTest : public fwtest::ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
    }
    /// A w x h PNG whose first pixel's red channel is `mark` (tells folders apart).
    void Png(const std::string& relative, int w, int h, std::uint8_t mark)
    {
        // Four bytes a pixel, all 255, so the picture is opaque white apart from the mark.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 255);
        rgba[0] = mark;
        auto file = root_ / "resources" / relative;
        std::filesystem::create_directories(file.parent_path());
        // A failed assertion here leaves only this helper; the calling test is marked as failed
        // but goes on.
        ASSERT_TRUE(engine::render::sdl::SavePngRgba(file, w, h, rgba));
    }
    /// An awake object with an Image and a reassigner set up by `setup`.
    template <typename Fn>
    engine::GameObject& Make(Fn setup)
    {
        auto& object = engine::GameObject::Create("Icon");
        // Kept inactive while it is put together, so that the reassigner wakes at SetActive(true)
        // below, after `setup` has filled its fields.
        object.SetActive(false);
        // Differs from the size of every sprite used here, so a resize to the sprite's own size
        // can be seen.
        engine::RectTransform::Of(object).SetSizeDelta({10, 10});
        object.AddComponent<engine::Image>();
        setup(object.AddComponent<fw::ImageSpriteReassign>());
        object.SetActive(true);
        return object;
    }
    // Gives 0 for a missing sprite. No picture in these tests is marked 0, so a failed lookup
    // cannot match an expected mark.
    static std::uint8_t Mark(const std::shared_ptr<engine::Sprite>& sprite)
    {
        return sprite ? sprite->picture()->pixels()[0] : 0;
    }
};

TEST_F(ImageSpriteReassignTest, PlainSpriteComesFromTheLanguageFolderFirst)
{
    Png("UI/Flag.png", 4, 4, 1);
    Png("en/UI/Flag.png", 4, 4, 2);
    Png("fr/UI/Flag.png", 8, 6, 3);
    // French has its own picture. German has no folder here and falls back to "en", not to the
    // plain path, so it expects mark 2.
    const struct
    {
        fw::LanguageEnum language;
        std::uint8_t mark;
    } cases[] = {// No language: the plain path is the first folder tried.
                 {fw::LanguageEnum::fr, 3}, {fw::LanguageEnum::de, 2}, {fw::LanguageEnum::unkonwn, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fw::ToString(c.language));
        // Has to come before Make, since the folder is chosen when the object wakes.
        fw::Localization::SetLanguage(c.language);
        auto& object = Make([](fw::ImageSpriteReassign& r) {
            r.spriteName = "UI/Flag";
            r.autoResize = true;
        });
        auto* image = object.GetComponent<engine::Image>();
        EXPECT_EQ(Mark(image->sprite()), c.mark);
        const engine::Vector2 size = engine::RectTransform::Of(object).sizeDelta();
        EXPECT_EQ(size.x, c.mark == 3 ? 8 : 4); // autoResize: the sprite's own size
        engine::GameObject::DestroyImmediate(&object);
    }
}

TEST_F(ImageSpriteReassignTest, AtlasSpritesAreCutByName)
{
    tests::ExpectLogError claim1("sprite \"outside\" lies outside the picture");
    tests::ExpectLogError claim2("sprite \"bad\" needs [x, y, width, height]");
    Png("UI/Atlas/Hall.png", 64, 32, 7);
    // An entry is either [x, y, width, height] or an object with "rect" and "border". Two are
    // wrong on purpose: "outside" would run from x 40 to 72 in a picture 64 wide, and "bad" has
    // two numbers instead of four.
    Builtin("UI/Atlas/Hall.json",
            R"({"sprites":{"star":[0,0,32,32],"panel":{"rect":[32,0,32,16],"border":[4,4,4,4]},)"
            R"("outside":[40,0,32,32],"bad":[1,2]}})");
    auto& object = Make([](fw::ImageSpriteReassign& r) {
        r.atlasPath = "UI/Atlas/Hall";
        r.spriteName = "panel";
        r.autoResize = true;
    });
    auto* image = object.GetComponent<engine::Image>();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->name(), "panel");
    EXPECT_EQ(image->sprite()->rect().x, 32);
    EXPECT_EQ(image->sprite()->size().y, 16);
    EXPECT_EQ(image->sprite()->border().left, 4);
    EXPECT_EQ(engine::RectTransform::Of(object).sizeDelta().x, 32);

    // Every miss clears the image and says why; none crashes.
    auto* reassign = object.GetComponent<fw::ImageSpriteReassign>();
    for (const char* name : {"nope", "outside", "bad"}) {
        SCOPED_TRACE(name);
        // Puts a sprite in place first, so the null check below proves that ReAssign cleared it
        // and not that it was empty all along.
        image->SetSprite(engine::Sprite::Create(std::make_shared<engine::render::Picture>(1, 1)));
        engine::LogCapture log;
        reassign->spriteName = name;
        reassign->ReAssign();
        EXPECT_EQ(image->sprite(), nullptr);
        EXPECT_TRUE(log.Contains("ImageSpriteReassign")) << name;
    }
}

// Covers an index cut off in mid-array, a picture without an index, an index without a picture,
// and neither. Each has to end the same way: no sprite and a message.
TEST_F(ImageSpriteReassignTest, MissingOrDamagedAtlasGivesNoSprite)
{
    tests::ExpectLogError claim("sprite atlas \"UI/Atlas/Broken\"");
    Png("UI/Atlas/Broken.png", 4, 4, 1);
    Builtin("UI/Atlas/Broken.json", R"({"sprites": [1, 2)");
    Png("UI/Atlas/NoIndex.png", 4, 4, 1);
    Builtin("UI/Atlas/NoPicture.json", R"({"sprites":{"a":[0,0,1,1]}})");
    for (const char* atlas : {"UI/Atlas/Broken", "UI/Atlas/NoIndex", "UI/Atlas/NoPicture", "UI/Atlas/None"}) {
        SCOPED_TRACE(atlas);
        // Opened before Make, because the lookup and its message happen while the object wakes.
        engine::LogCapture log;
        auto& object = Make([atlas](fw::ImageSpriteReassign& r) {
            r.atlasPath = atlas;
            r.spriteName = "a";
        });
        EXPECT_EQ(object.GetComponent<engine::Image>()->sprite(), nullptr);
        EXPECT_TRUE(log.Contains("ImageSpriteReassign"));
        engine::GameObject::DestroyImmediate(&object);
    }
}

} // namespace
