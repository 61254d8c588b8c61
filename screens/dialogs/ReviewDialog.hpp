#pragma once

#include "framework/ui/stack/UIBehaviour.hpp"
#include "engine/core/Handle.hpp"
#include "screens/endgame/StarGroup.hpp"

namespace fw {
class UIGroup;
}

namespace game {

/// The rating prompt: more than three stars go to the store's rating flow and end the asking;
/// fewer, or closing it, count as a refusal and push the next question further out.
class ReviewDialog : public engine::Cloneable<ReviewDialog, fw::UIBehaviour>
{
public:
    static constexpr const char* TemplateName = "UI/ReviewDialog";

    engine::Handle<game::StarGroup> StarGroup;

    static fw::UIGroup* Show();

    void Start() override;
    void OnBackClick();
    bool OnUIBack() override;
    bool OnUIMainAction() override;
    void OnCommentBtnClick();

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
