#pragma once

#include "framework/json/fwd.hpp"

#include <string>

namespace game {

/// The reporter's view of the application, supplied by the analytics module.
class KelGameConfig
{
public:
    virtual ~KelGameConfig() = default;

    [[nodiscard]] virtual std::string AppID() const = 0;
    [[nodiscard]] virtual std::string UDID() const = 0;
    [[nodiscard]] virtual std::string PkgType() const = 0;
    [[nodiscard]] virtual std::string PkgVersion() const = 0;
    [[nodiscard]] virtual fw::JObjectPtr DeviceInfo() const = 0;

protected:
    KelGameConfig() = default;
    KelGameConfig(const KelGameConfig&) = default;
    KelGameConfig& operator=(const KelGameConfig&) = default;
};

} // namespace game
