#pragma once

#include "engine/core/Handle.hpp"
#include "engine/ui/Canvas.hpp"
#include "framework/ui/stack/UIArgs.hpp"
#include "framework/ui/stack/UIGroup.hpp"
#include "framework/ui/stack/UIPage.hpp"
#include "framework/ui/stack/UIPool.hpp"
#include "framework/ui/templates/UITemplate.hpp"

#include <memory>
#include <vector>

namespace fw {

/// Pages of groups of screens. Overlay lays a group over the top page (the screens below stay
/// visible and are paused); Cover starts a new page (the old page is paused and hidden); Back
/// removes the top group; BackTo removes groups until a given one is on top. Every screen
/// instance gets its own canvas, sorted so later groups draw above earlier ones.
class UIStack : public UIPool
{
public:
    /// Give every group its own container object.
    bool CreateGroupObject = true;
    /// Give every screen instance its own canvas, and keep their draw order.
    bool CreateCanvasPerObject = true;
    /// Sort-order distance between consecutive visible screens.
    int CanvasSortOffset = 20;
    /// The stack's own canvas (from the stack's object, when the component wakes).
    engine::Handle<engine::Canvas> ThisCanvas;
    /// Last in, first out: back() is the top page.
    std::vector<std::shared_ptr<UIPage>> Pages;

    /// Lays a new group over the top page. Null when a template cannot be spawned (logged).
    UIGroup* Overlay(const std::vector<UITemplatePtr>& templates, const UIArgs& args = {});
    /// Starts a new page with a new group. `destroyBefore` changes nothing. Null when a
    /// template cannot be spawned (logged).
    UIGroup* Cover(const std::vector<UITemplatePtr>& templates, bool destroyBefore = false, const UIArgs& args = {});
    /// Removes the top group; `destroy` false parks its instances for reuse.
    void Back(bool destroy = true);
    /// Removes top groups until `group` is on top (a group not on the stack empties it).
    void BackTo(const UIGroup* group, bool destroy = true);

    /// The back key (Escape, the mouse's back button): the top group's screens are asked, the
    /// top one first; when none takes it, the top group goes, unless it is the last one on the
    /// stack (the root screen has nowhere to go back to). True when something happened.
    bool BackKey();
    /// Enter: the top group's screens are asked for their main button, the top one first.
    bool MainAction();
    /// Hears Escape and Enter through the event system while the stack lives: the scene's root
    /// stack does, so one place answers them whatever screen is up.
    void ListenToKeys();

    /// Recomputes the draw order of the top page.
    virtual void UpdateCanvasOrder();
    /// Called at the end of every group's construction.
    virtual void OnUIGroupCreated(UIGroup& group);

    /// Spawns an instance of `templ` under `parent`, gives it its canvas and builds the item.
    UIItem TemplateToUIItem(const UITemplatePtr& templ, engine::GameObject* parent);

    [[nodiscard]] UIPage* TopPage() const { return Pages.empty() ? nullptr : Pages.back().get(); }
    [[nodiscard]] UIGroup* TopGroup() const { return TopPage() ? TopPage()->LastGroup() : nullptr; }

    void Awake() override;
    void OnDestroy() override;

protected:
    UIStack() = default;
    UIStack(const UIStack& other);

private:
    std::shared_ptr<UIGroup> CreateGroup(const std::vector<UITemplatePtr>& templates);
    void DespawnGroup(UIGroup& group, bool destroy);
    template <typename Ask>
    bool AskTopGroup(Ask ask) const;

    int keyListener_ = 0;
};

} // namespace fw
