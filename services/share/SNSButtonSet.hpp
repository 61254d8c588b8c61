#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class GameObject;
class Routine;
} // namespace engine

namespace game {

/// Shows its first child (the share button of the hall or the settlement screen) only while the
/// configuration's `SupportSNS` is on, looking once a second so that a changed configuration shows
/// within it.
class SNSButtonSet : public engine::Cloneable<SNSButtonSet, engine::Behaviour>
{
public:
    static constexpr double CheckSeconds = 1.0;

    engine::Handle<engine::GameObject> buttonEntity;
    bool isShow = false;

    SNSButtonSet() = default;
    SNSButtonSet(const SNSButtonSet&) = default;

    /// Makes "SNSButtonSet" known to the templates (again is harmless: the screens that hold a
    /// set each register it, so each stands on its own).
    static void Register();

    void Start() override;
    /// Copies `SupportSNS` into isShow and shows or hides the button.
    void Apply();

private:
    static engine::Routine Follow(engine::Handle<SNSButtonSet> self);
};

} // namespace game
