#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class GameObject;
class Routine;
} // namespace engine

namespace game {

/// Shows its first child (the social-network button) only while the configuration's
/// `SupportSNS` is on, looking once a second so that a changed configuration shows within it.
class SNSButtonSet : public engine::Cloneable<SNSButtonSet, engine::Behaviour>
{
public:
    static constexpr double CheckSeconds = 1.0;

    engine::Handle<engine::GameObject> buttonEntity;
    bool isShow = false;

    SNSButtonSet() = default;
    SNSButtonSet(const SNSButtonSet&) = default;

    void Start() override;
    /// Copies `SupportSNS` into isShow and shows or hides the button.
    void Apply();

private:
    static engine::Routine Follow(engine::Handle<SNSButtonSet> self);
};

} // namespace game
