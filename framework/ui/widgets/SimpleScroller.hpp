#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/ui/widgets/SimpleViewHolder.hpp"

#include <any>
#include <memory>
#include <vector>

namespace fw {

/// Pager set-up shared by the scrollers: hides an item template and gives it a layout size
/// (its size times its scale when `autoItemSize`).
void PrepareItemTemplate(engine::RectTransform& item, bool autoItemSize);
/// Makes "ViewPort" under `owner` and "Content" under it when not given, and the pager over them.
engine::PageScrollView& MakePager(engine::GameObject& owner, engine::Handle<engine::RectTransform>& viewport,
                                  engine::Handle<engine::RectTransform>& content);

/// A list over the engine's recycling pager (one item per page; only the visible cells exist
/// and are reused). Cells show items through the ISimpleCellView on the cell's root object.
class SimpleScroller : public engine::Cloneable<SimpleScroller, engine::Behaviour>
{
public:
    using List = std::vector<std::any>;

    /// The shown items; shared with the caller, so ClearActive empties the caller's list too.
    std::shared_ptr<List> Data;
    bool AUTO_ITEM_SIZE = true;
    /// The grid view's parameters: the cell template, the viewport and the content.
    engine::Handle<engine::RectTransform> cellTemplate;
    engine::Handle<engine::RectTransform> viewport;
    engine::Handle<engine::RectTransform> content;
    /// How many cell views the pager keeps for recycling.
    int viewCount = 3;

    void SetDatas(std::shared_ptr<List> list);
    void ClearActive();
    /// Builds the view once (viewport, content, the pager); nothing when already built.
    void InitManual();
    /// Shows the item of the holder's index on its cell.
    void UpdateCellViewsHolder(SimpleViewHolder& holder);

    [[nodiscard]] engine::PageScrollView* ScrollView() const { return view_.Get(); }
    [[nodiscard]] bool IsInitialized() const { return static_cast<bool>(view_); }

    void Awake() override;
    void Start() override {}
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Reset(int count);
    engine::Handle<engine::PageScrollView> view_;
};

} // namespace fw
