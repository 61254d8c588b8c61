#pragma once

#include "framework/json/fwd.hpp"
#include "services/update/IUpdateListener.hpp"

#include <string>

namespace game {

/// The application and content-patch update manager, one per runtime (`Ins` reaches its slot).
///
/// The start-up runs it switched off, and only that form is built: while disabled, every
/// operation returns at once without calling the listener, and there is no local patch index.
/// FIXME: the enabled form (check request, patch download and verification) is not built.
class UpdateManager
{
public:
    [[nodiscard]] static UpdateManager& Ins();

    /// Stores `enable`; when enabled also the version code.
    void Init(int versionCode, bool enable);
    /// Disabled: returns at once and calls nothing.
    void CheckUpdate(const std::string& url, const fw::JObjectPtr& customData, IUpdateListener* listener);
    void GoToMainUpdate();
    void GotoPatchUpdate();

    [[nodiscard]] bool IsEnable() const { return isEnable; }
    [[nodiscard]] int VersionCode() const { return versionCode; }
    /// The installed patch version; -1 without a local patch index.
    [[nodiscard]] int PatchVersionCode() const { return -1; }
    /// How many checks reached an enabled manager (for tests: a disabled one counts none).
    [[nodiscard]] int ChecksStarted() const { return checksStarted; }

private:
    bool isEnable = false;
    int versionCode = 0;
    int checksStarted = 0;
};

} // namespace game
