/*
 * Puts screens up and takes them down as a stack of pages, each holding groups. Overlay and Cover
 * both build a group through CreateGroup, place it on a page, sort the canvases and then announce
 * its entry. Back and BackTo announce the leave first, return the instances to the pool, and
 * resume whatever is now on top. Keys reach only the top group. Local shared pointers keep pages
 * and groups alive while screen callbacks run, since those may change the stack.
 */
#include "framework/ui/stack/UIStack.hpp"

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/ui/stack/IUIStackBehaviour.hpp"

namespace fw {

// Only the settings are copied. Pages, ThisCanvas and the key listener start empty, so a clone
// never shares screens or a listener id with its source.
UIStack::UIStack(const UIStack& other)
    : UIPool(other)
    , CreateGroupObject(other.CreateGroupObject)
    , CreateCanvasPerObject(other.CreateCanvasPerObject)
    , CanvasSortOffset(other.CanvasSortOffset)
{
}

void UIStack::Awake()
{
    ThisCanvas = gameObject().GetComponent<engine::Canvas>();
}

void UIStack::OnDestroy()
{
    // At shutdown the runtime or its event system may already be gone, and then there is nothing
    // to unregister from.
    if (keyListener_ != 0 && engine::Runtime::Exists()) {
        if (auto* events = engine::Runtime::Current().Find<engine::EventSystem>()) {
            events->RemoveKeyListener(keyListener_);
        }
    }
    keyListener_ = 0;
}

void UIStack::ListenToKeys()
{
    // A non-zero id means the listener is already registered, so repeated calls add no second one.
    if (keyListener_ != 0) {
        return;
    }
    // The lambda holds a handle instead of `this`, so a key arriving after the stack is destroyed
    // is simply reported as not taken.
    engine::Handle<UIStack> self(this);
    keyListener_ = engine::EventSystem::Current().AddKeyListener([self](engine::Key key, unsigned /*modifiers*/) {
        UIStack* stack = self.Get();
        if (!stack || !stack->gameObject().activeInHierarchy()) {
            return false;
        }
        switch (key) {
        case engine::Key::Escape: return stack->BackKey();
        case engine::Key::Return: return stack->MainAction();
        default: return false;
        }
    });
}

template <typename Ask>
bool UIStack::AskTopGroup(Ask ask) const
{
    // Keep the group alive: a screen that takes the key usually closes it.
    std::shared_ptr<UIGroup> group = TopPage() && !TopPage()->Groups.empty() ? TopPage()->Groups.back() : nullptr;
    if (!group) {
        return false;
    }
    // Reverse order asks the screen drawn last first. The first listener that returns true ends
    // the search, and hidden screens are skipped.
    for (auto item = group->Items.rbegin(); item != group->Items.rend(); ++item) {
        if (!item->Instance || !item->Instance->activeInHierarchy()) {
            continue;
        }
        for (IUIStackBehaviour* listener : item->Listeners()) {
            if (ask(*listener)) {
                return true;
            }
        }
    }
    return false;
}

bool UIStack::BackKey()
{
    if (AskTopGroup([](IUIStackBehaviour& screen) { return screen.OnUIBack(); })) {
        return true;
    }
    // Groups are counted over all pages: two pages with one group each give 2, so Back runs; one
    // page with one group gives 1 and the key is left untaken.
    std::size_t groups = 0;
    for (const auto& page : Pages) {
        groups += page->Groups.size();
    }
    if (groups < 2) {
        return false;
    }
    Back(true);
    return true;
}

bool UIStack::MainAction()
{
    return AskTopGroup([](IUIStackBehaviour& screen) { return screen.OnUIMainAction(); });
}

UIItem UIStack::TemplateToUIItem(const UITemplatePtr& templ, engine::GameObject* parent)
{
    engine::GameObject* instance = Spawn(templ);
    if (!instance) {
        return {};
    }
    if (parent) {
        instance->SetParent(parent, true);
    }
    engine::Canvas* canvas = nullptr;
    if (CreateCanvasPerObject) {
        canvas = &instance->GetOrAddComponent<engine::Canvas>();
    }
    // The canvas is null when CreateCanvasPerObject is off; UpdateCanvasOrder returns early in
    // that case.
    return UIItem(templ, instance, canvas);
}

std::shared_ptr<UIGroup> UIStack::CreateGroup(const std::vector<UITemplatePtr>& templates)
{
    auto group = std::make_shared<UIGroup>();
    group->Stack = this;
    engine::GameObject* container = Owner();
    if (CreateGroupObject) {
        engine::GameObject& obj = engine::GameObject::Create("Group", Owner());
        auto& rt = engine::RectTransform::Of(obj);
        // Corner anchors with zero offsets stretch the container over its whole parent.
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetOffsetMin({0, 0});
        rt.SetOffsetMax({0, 0});
        group->GroupObject = &obj;
        container = &obj;
    }
    for (const auto& templ : templates) {
        UIItem item = TemplateToUIItem(templ, container);
        if (!item.Instance) {
            // Cannot pool this screen: the call fails; what was already made goes away.
            engine::Log::Error("UIStack: cannot put up \"" + (templ ? templ->Path() : std::string("(none)")) +
                               "\": no such template");
            // Screens already spawned for this group are destroyed, not parked, together with the
            // container.
            DespawnGroup(*group, true);
            return nullptr;
        }
        group->Items.push_back(std::move(item));
    }
    OnUIGroupCreated(*group);
    return group;
}

void UIStack::DespawnGroup(UIGroup& group, bool destroy)
{
    // Instances go first: parked ones are moved back under the pool's owner, so destroying the
    // container afterwards does not take them along.
    for (const UIItem& item : group.Items) {
        Despawn(item.Instance.Get(), destroy);
    }
    if (auto* obj = group.GroupObject.Get()) {
        engine::GameObject::Destroy(obj);
    }
}

// Hook for derived stacks. It runs when the items are built but the group is not yet on a page and
// has not been told it entered.
void UIStack::OnUIGroupCreated(UIGroup& /*group*/) {}

UIGroup* UIStack::Overlay(const std::vector<UITemplatePtr>& templates, const UIArgs& args)
{
    if (Pages.empty()) {
        Pages.push_back(std::make_shared<UIPage>());
    }
    auto page = Pages.back();
    if (auto last = page->Groups.empty() ? nullptr : page->Groups.back()) {
        last->SendBeenOverlay();
    }
    auto group = CreateGroup(templates);
    if (!group) {
        return nullptr;
    }
    // The group is on the page and sorted before its screens hear of the entry, so a callback that
    // looks at the stack finds it on top.
    page->Groups.push_back(group);
    UpdateCanvasOrder();
    group->SendEnterStack(args);
    return group.get();
}

UIGroup* UIStack::Cover(const std::vector<UITemplatePtr>& templates, bool /*destroyBefore*/, const UIArgs& args)
{
    if (!Pages.empty()) {
        auto old = Pages.back();
        // Screens hear they are covered while still active, and are hidden afterwards; Back
        // reverses this by activating first.
        old->SendBeenCover();
        old->SetInstancesActive(false);
    }
    auto page = std::make_shared<UIPage>();
    Pages.push_back(page);
    auto group = CreateGroup(templates);
    if (!group) {
        // Keep the stack whole: no empty page stays behind.
        std::erase(Pages, page);
        return nullptr;
    }
    page->Groups.push_back(group);
    UpdateCanvasOrder();
    group->SendEnterStack(args);
    return group.get();
}

void UIStack::Back(bool destroy)
{
    if (Pages.empty()) {
        engine::Log::Error("没有任何界面可以回退");
        return;
    }
    auto page = Pages.back();
    if (auto last = page->Groups.empty() ? nullptr : page->Groups.back()) {
        // The leave callback comes while the instances are still in use and the group is still
        // listed.
        last->SendLeaveStack();
        DespawnGroup(*last, destroy);
        page->Remove(last.get());
    }
    // Losing its last group removes the page and uncovers the one below; otherwise only the group
    // now on top is told its overlay is gone.
    if (page->Groups.empty()) {
        std::erase(Pages, page);
        if (Pages.empty()) {
            return;
        }
        auto top = Pages.back();
        top->SetInstancesActive(true);
        top->SendDeCover();
    } else if (auto last = page->Groups.back()) {
        last->SendDeOverlay();
    }
    UpdateCanvasOrder();
}

// Resuming waits until the loop ends, so pages passed on the way are never shown. With pages [A,
// B] and [C], BackTo(A) drops C and its page, then B; A's page is activated and uncovered once,
// and A is also told its overlay is gone.
void UIStack::BackTo(const UIGroup* group, bool destroy)
{
    if (Pages.empty()) {
        engine::Log::Error("fail");
        return;
    }
    bool popped = false;
    bool leftNonEmpty = false;
    while (!Pages.empty()) {
        auto page = Pages.back();
        auto last = page->Groups.empty() ? nullptr : page->Groups.back();
        if (last && last.get() == group) {
            break;
        }
        if (last) {
            last->SendLeaveStack();
            DespawnGroup(*last, destroy);
            page->Remove(last.get());
        }
        if (page->Groups.empty()) {
            std::erase(Pages, page);
            popped = true;
            // Overlays removed from a dropped page don't concern the page below. With [A] and [B,
            // C], removing C sets the flag and removing B clears it, so A is only uncovered.
            leftNonEmpty = false;
            if (Pages.empty()) {
                return;
            }
        } else {
            leftNonEmpty = true;
        }
    }
    if (popped) {
        auto top = Pages.back();
        top->SetInstancesActive(true);
        top->SendDeCover();
    }
    if (leftNonEmpty) {
        if (auto top = Pages.back(); auto g = top->LastGroup()) {
            g->SendDeOverlay();
        }
    }
    UpdateCanvasOrder();
}

void UIStack::UpdateCanvasOrder()
{
    if (!CreateCanvasPerObject || Pages.empty()) {
        return;
    }
    const int baseOrder = ThisCanvas ? ThisCanvas->sortingOrder() : 0;
    const int layer = ThisCanvas ? ThisCanvas->sortingLayer() : 0;
    // Counts only visible screens, so hidden ones leave no gap: with base order 100 and offset 20,
    // three visible screens get 100, 120 and 140.
    int k = 0;
    for (const auto& g : Pages.back()->Groups) {
        for (const UIItem& item : g->Items) {
            engine::GameObject* obj = item.Instance.Get();
            engine::Canvas* canvas = item.InstanceCanvas.Get();
            if (!obj || !obj->activeSelf() || !canvas) {
                continue;
            }
            canvas->SetOverrideSorting(true);
            canvas->SetSortingLayer(layer);
            canvas->SetSortingOrder(baseOrder + CanvasSortOffset * k);
            ++k;
        }
    }
}

} // namespace fw
