#pragma once

#include "engine/core/Handle.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "framework/ui/stack/Singleton.hpp"

#include <cstdint>

namespace game {

/// The waiting indicator. It lives in the scene from the start, hidden; Show makes it visible
/// only after a second of real time, so a short wait shows nothing. It blocks touches while
/// it is on.
class WaitTip : public engine::Cloneable<WaitTip, fw::Singleton<WaitTip>>
{
public:
    static constexpr const char* TemplateName = "UI/WaitTip";
    static constexpr float RevealDelaySeconds = 1.0f;
    static constexpr float FadeSeconds = 0.1f;

    engine::Handle<engine::CanvasGroup> CanvasGroup;

    WaitTip() = default;
    WaitTip(const WaitTip&) = default;

    static void Show();
    static void Hide();

    void Awake() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Begin();
    void End();
    void StopReveal();
    std::uint64_t reveal_ = 0;
};

} // namespace game
