#pragma once

#include "framework/json/fwd.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One content patch: a file of the patch folder, its digest and size, and where it is fetched.
struct PatchEntry
{
    std::string Name; // file name in the patch folder ("UI_!_HallBoard")
    std::string MD5;  // 32 lowercase hexadecimal digits
    std::int64_t Size = 0;
    std::string URL;
};

/// The patches of one patch version, as the update check's answer and the installed index give it:
/// {"PatchVersion": 3, "Notice": "...", "Patches": [{"Name", "MD5", "Size", "URL"}]}.
struct PatchIndex
{
    int PatchVersion = 0;
    std::string Notice;
    std::vector<PatchEntry> Patches;

    /// None (with `error`) when a member has the wrong kind, a digest is not 32 hexadecimal
    /// digits, a size is negative or a name could leave the patch folder.
    [[nodiscard]] static std::optional<PatchIndex> FromJson(const fw::JObjectPtr& json, std::string& error);
    [[nodiscard]] fw::JObjectPtr ToJson() const;
    [[nodiscard]] std::int64_t TotalSize() const;
    [[nodiscard]] const PatchEntry* Find(std::string_view name) const;

    /// The shared patch-name rule (`patch::IsSafeName`): a name inside the patch folder only.
    [[nodiscard]] static bool IsSafeName(std::string_view name);
};

} // namespace game
