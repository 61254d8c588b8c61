/*
 * Shows a list of items through a recycling pager, one item to a page. InitManual builds the view,
 * from Awake or from the first Reset, whichever comes sooner. After that the pager asks for a page
 * by cell and index, and UpdateCellViewsHolder passes the matching entry of Data to the cell. Data
 * must therefore be in place before Reset refreshes the pages, as SetDatas does it.
 */
#include "framework/ui/widgets/SimpleScroller.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "framework/ui/widgets/ISimpleCellView.hpp"

namespace fw {

void PrepareItemTemplate(engine::RectTransform& item, bool autoItemSize)
{
    engine::GameObject& object = item.gameObject();
    object.SetActive(false);
    auto& layout = object.GetOrAddComponent<engine::LayoutElement>();
    // A template of 200 x 100 at scale 0.5 gets a preferred size of 100 x 50.
    if (autoItemSize) {
        const engine::Vector2 size = item.size();
        const engine::Vector2 scale = item.localScale();
        layout.SetPreferredWidth(size.x * scale.x);
        layout.SetPreferredHeight(size.y * scale.y);
    }
}

engine::PageScrollView& MakePager(engine::GameObject& owner, engine::Handle<engine::RectTransform>& viewport,
                                  engine::Handle<engine::RectTransform>& content)
{
    if (!viewport) {
        engine::GameObject& v = engine::GameObject::Create("ViewPort", &owner);
        auto& rt = engine::RectTransform::Of(v);
        rt.StretchToParent();
        viewport = &rt;
    }
    if (!content) {
        engine::GameObject& c = engine::GameObject::Create("Content", &viewport->gameObject());
        auto& rt = engine::RectTransform::Of(c);
        rt.StretchToParent();
        content = &rt;
    }
    auto& pager = viewport->gameObject().GetOrAddComponent<engine::PageScrollView>();
    pager.SetContent(content.Get());
    return pager;
}

void SimpleScroller::Awake()
{
    InitManual();
}

void SimpleScroller::RemapReferences(const engine::CloneMap& map)
{
    cellTemplate = map.Map(cellTemplate);
    viewport = map.Map(viewport);
    content = map.Map(content);
    view_ = map.Map(view_);
}

void SimpleScroller::InitManual()
{
    // Set only at the end of a full build, so a run that stopped for want of a template can be
    // tried again by a later Reset.
    if (view_) {
        return;
    }
    if (!cellTemplate) {
        engine::Log::Error("SimpleScroller on " + gameObject().Path() + ": no cell template");
        return;
    }
    PrepareItemTemplate(*cellTemplate, AUTO_ITEM_SIZE);
    auto& pager = MakePager(gameObject(), viewport, content);
    // The callback holds a handle and not `this`, and does nothing once the handle is empty.
    engine::Handle<SimpleScroller> self(this);
    pager.onBindPage = [self](engine::GameObject& view, int index) {
        if (SimpleScroller* s = self.Get()) {
            SimpleViewHolder holder{&view, index};
            s->UpdateCellViewsHolder(holder);
        }
    };
    pager.SetPageTemplate(cellTemplate->gameObject(), viewCount);
    pager.SetPageCount(0);
    view_ = &pager;
}

void SimpleScroller::Reset(int count)
{
    InitManual();
    if (engine::PageScrollView* pager = view_.Get()) {
        pager->SetPageCount(count);
        pager->RefreshPages();
    }
}

void SimpleScroller::SetDatas(std::shared_ptr<List> list)
{
    Data = std::move(list);
    Reset(Data ? static_cast<int>(Data->size()) : 0);
}

void SimpleScroller::ClearActive()
{
    if (Data) {
        Data->clear();
    }
    Reset(0);
}

void SimpleScroller::UpdateCellViewsHolder(SimpleViewHolder& holder)
{
    engine::GameObject* root = holder.root.Get();
    // The caller shares the list and may shorten it after the page count was set, so the index is
    // checked on every bind.
    if (!root || !Data || holder.ItemIndex < 0 || holder.ItemIndex >= static_cast<int>(Data->size())) {
        return;
    }
    for (const auto& c : root->Components()) {
        if (auto* view = dynamic_cast<ISimpleCellView*>(c.get())) {
            view->UpdateCell(holder, (*Data)[static_cast<std::size_t>(holder.ItemIndex)]);
            // Only the first cell view found on the root gets the item.
            return;
        }
    }
}

} // namespace fw
