#include "screens/tutorial/TutorailScroller.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "framework/ui/widgets/SimpleScroller.hpp"

namespace game {

void TutorailScroller::Awake()
{
    InitManual();
}

void TutorailScroller::RemapReferences(const engine::CloneMap& map)
{
    for (auto& page : Pages) {
        page = map.Map(page);
    }
    viewport = map.Map(viewport);
    content = map.Map(content);
    view_ = map.Map(view_);
}

void TutorailScroller::InitManual()
{
    if (view_) {
        return;
    }
    if (Pages.empty()) {
        // Pages set from code come after Awake; InitManual then builds the pager.
        return;
    }
    for (auto& page : Pages) {
        if (page) {
            fw::PrepareItemTemplate(*page, AUTO_ITEM_SIZE);
        }
    }
    auto& pager = fw::MakePager(gameObject(), viewport, content);
    // One view per page, made from that page: a view is never rebound to another page.
    std::vector<engine::GameObject*> views;
    for (std::size_t i = 0; i < Pages.size(); ++i) {
        engine::RectTransform* page = Pages[i].Get();
        if (!page) {
            engine::Log::Warning("TutorailScroller on " + gameObject().Path() + ": page " + std::to_string(i) +
                                 " is missing");
            views.push_back(nullptr);
            continue;
        }
        engine::GameObject& copy = engine::GameObject::Instantiate(page->gameObject(), &content->gameObject());
        copy.SetName(page->gameObject().Name() + " " + std::to_string(i));
        views.push_back(&copy);
    }
    pager.SetFixedPages(views);
    view_ = &pager;
}

} // namespace game
