#pragma once

#include "engine/core/Behaviour.hpp"
#include "framework/ui/stack/IUIPoolBehaviour.hpp"
#include "framework/ui/stack/IUIStackBehaviour.hpp"

namespace fw {

/// Base of every screen and dialog. All notifications do nothing; override what you need.
/// Screens are copied from their template by Instantiate, so a concrete screen derives as
/// `class X : public engine::Cloneable<X, fw::UIBehaviour>`. Reference fields registered
/// with fw::ComponentTypes are re-pointed into the copy by RemapReferences below.
class UIBehaviour : public engine::Behaviour, public IUIStackBehaviour, public IUIPoolBehaviour
{
public:
    void OnUISpawned() override {}
    void OnUIDespawn() override {}
    void OnUIShow(const UIArgs& /*args*/) override {}
    void OnUIClose() override {}
    void OnUIPause(bool /*cover*/) override {}
    void OnUIResume(bool /*fromCover*/) override {}

    /// Re-points the fields registered for this type; overrides should call it.
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour&) = default;
};

} // namespace fw
