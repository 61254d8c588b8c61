#include "screens/dialogs/CommonTip.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "shell/ModTip.hpp"

#include <algorithm>

namespace game {

void CommonTip::Show(const std::string& text)
{
    if (!Ins) {
        ModTip* tip = ModTip::Ins();
        if (!tip) {
            engine::Log::Warning("CommonTip: no tip module; tip: " + text);
            return;
        }
        tip->Spawn(TemplateName);
        if (!Ins) {
            engine::Log::Error(std::string("CommonTip: \"") + TemplateName + "\" has no CommonTip; tip: " + text);
            return;
        }
    }
    Ins->Play(text);
}

void CommonTip::Play(const std::string& text)
{
    engine::GameObject& object = gameObject();
    object.SetActive(true);
    if (Content) {
        Content->SetText(text);
        if (Background) {
            const float width = std::min(Content->preferredWidth() + 2 * PillPadding, MaxPillWidth);
            Background->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
            // A text that wraps (a long file path, larger text) makes the pill taller, upwards.
            const float lines = Content->Measure(width - 2 * PillPadding).y;
            Background->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                  std::max(MinPillHeight, lines + PillPadding));
        }
    }
    if (se) {
        se->Kill();
    }
    engine::CanvasGroup* group = CanvasGroup.Get();
    if (!group) {
        engine::Log::Error("CommonTip: no fade group");
        return;
    }
    group->SetAlpha(0);
    engine::Handle<engine::GameObject> self(&object);
    auto& sequence = engine::Sequence::Create();
    sequence.Append(engine::DOFade(*group, 1, FadeInSeconds))
        .AppendInterval(HoldSeconds)
        .Append(engine::DOFade(*group, 0, FadeOutSeconds))
        .AppendCallback([self] {
            if (engine::GameObject* tip = self.Get()) {
                tip->SetActive(false);
            }
        })
        .SetTarget(*group);
    se = &sequence;
}

void CommonTip::RemapReferences(const engine::CloneMap& map)
{
    fw::ComponentTypes::RemapFields(*this, map);
    se = nullptr; // a copy has no fade of its own yet
}

} // namespace game
