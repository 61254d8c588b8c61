/*
 * Loads the grey record from the project's real resources folder and checks that its weights array
 * holds three numbers that add up to 1.
 */
#include "framework/ui/effects/UGUIGrey.hpp"

#include "UiTestScene.hpp"
#include "engine/core/Resources.hpp"
#include "framework/json/Json.hpp"

namespace {

// The shipped grey record is read without the "missing" error and holds three weights.
TEST(UGUIGreyResourceTest, ShippedGreyRecordIsValid)
{
    // The path must be set before Load, which looks the record up in the configured folder;
    // default settings replace it at the end.
    engine::Application::Configure({.resourcesPath = SUDOKU_RESOURCES_DIR});
    auto asset = std::dynamic_pointer_cast<engine::TextAsset>(
        engine::Resources::Load("UI/Default-Grey", engine::AssetType::Text));
    ASSERT_NE(asset, nullptr);
    auto weights = fw::JObject::Parse(asset->text())->Item("weights")->GetArray();
    ASSERT_NE(weights, nullptr);
    ASSERT_EQ(weights->Count(), 3);
    float sum = 0;
    for (const auto& w : *weights) {
        sum += w->AsFloat();
    }
    EXPECT_NEAR(sum, 1.0f, 1e-3) << "a grey of white stays white";
    engine::Application::Configure({});
}

} // namespace
