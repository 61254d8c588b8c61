#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/RectTransform.hpp"

#include <vector>

namespace game {

/// A pager over given page objects: page i is a copy of Pages[i] (its own template), and the
/// view made for a page only ever shows that page. The page objects themselves stay hidden.
class TutorailScroller : public engine::Cloneable<TutorailScroller, engine::Behaviour>
{
public:
    std::vector<engine::Handle<engine::RectTransform>> Pages;
    bool AUTO_ITEM_SIZE = true;
    engine::Handle<engine::RectTransform> viewport;
    engine::Handle<engine::RectTransform> content;

    /// Builds the pager once (layout elements, viewport, content, one view per page); nothing when
    /// already built.
    void InitManual();

    [[nodiscard]] engine::PageScrollView* ScrollView() const { return view_.Get(); }
    [[nodiscard]] bool IsInitialized() const { return static_cast<bool>(view_); }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Handle<engine::PageScrollView> view_;
};

} // namespace game
