#pragma once

#include "framework/json/fwd.hpp"

namespace game {

/// A configuration that takes its base values from a decoded build configuration file.
class IBuildConfig
{
public:
    virtual ~IBuildConfig() = default;
    virtual void Set(const fw::JObjectPtr& data) = 0;

protected:
    IBuildConfig() = default;
    IBuildConfig(const IBuildConfig&) = default;
    IBuildConfig& operator=(const IBuildConfig&) = default;
};

} // namespace game
