#pragma once

#include "engine/core/Handle.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "framework/ui/stack/Singleton.hpp"

#include <functional>

namespace game {

/// The full-screen curtain: fades the screen to black and back, or in from black.
class Black : public engine::Cloneable<Black, fw::Singleton<Black>>
{
public:
    using Callback = std::function<void()>;

    engine::Handle<engine::CanvasGroup> CanvasGroup;
    /// The running fade.
    engine::Handle<engine::Tween> s;

    Black() = default;
    Black(const Black&) = default;

    /// To black over half of `duration`, `onFadeOut`, back over the other half, `onFadeIn`.
    static void FadeOutIn(float duration, Callback onFadeOut, Callback onFadeIn);
    /// From black over `duration`, then `onFadeIn`.
    static void FadeIn(float duration, Callback onFadeIn);

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Begin(float alpha);
    void Finish(const Callback& onFadeIn);
};

} // namespace game
