#include "services/update/UpdateManager.hpp"

#include "engine/core/Runtime.hpp"
#include "framework/json/JObject.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

class CountingListener : public IUpdateListener
{
public:
    int calls = 0;
    void OnPassUpdate() override { ++calls; }
    void OnFindMainUpdate(const std::string&) override { ++calls; }
    void OnFindPatchUpdate(const std::string&, float) override { ++calls; }
    void OnPatchDownloadProgress(const std::string&, float, int, int) override { ++calls; }
    void OnPatchDownloadFail(const std::string&) override { ++calls; }
    void OnPatchDownloadFinish() override { ++calls; }
    void OnVerifyStart() override { ++calls; }
    void OnVerifyFail() override { ++calls; }
    void OnVerifySuccess() override { ++calls; }
    void OnError(const std::string&) override { ++calls; }
};

TEST(UpdateManagerTest, ASwitchedOffManagerIgnoresEverything)
{
    engine::Runtime runtime;
    auto& manager = UpdateManager::Ins();
    manager.Init(10203, false);
    EXPECT_FALSE(manager.IsEnable());
    EXPECT_EQ(manager.VersionCode(), 0) << "the version code is kept only when enabled";
    EXPECT_EQ(manager.PatchVersionCode(), -1);
    CountingListener listener;
    manager.CheckUpdate("https://u", fw::JObject::New(), &listener);
    manager.GoToMainUpdate();
    manager.GotoPatchUpdate();
    EXPECT_EQ(listener.calls, 0);
    EXPECT_EQ(manager.ChecksStarted(), 0);
}

} // namespace
} // namespace game
