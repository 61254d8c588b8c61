/*
 * Ties the visibility of one child object to a configuration switch by polling it. Start picks the
 * child and launches Follow, which runs Apply at once and then after each wait.
 */
#include "services/share/SNSButtonSet.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "shell/Client.hpp"

namespace game {

void SNSButtonSet::Register()
{
    fw::ComponentTypes::Register<SNSButtonSet>("SNSButtonSet").Field("buttonEntity", &SNSButtonSet::buttonEntity);
}

void SNSButtonSet::Start()
{
    engine::GameObject& object = gameObject();
    buttonEntity = object.ChildCount() > 0 ? &object.Child(0) : nullptr;
    StartRoutine(Follow(this));
}

void SNSButtonSet::Apply()
{
    Client* client = Client::Ins();
    // A missing client or configuration counts as off, so the button stays hidden until both
    // exist.
    isShow = client && client->Config && client->Config->SupportSNS;
    if (buttonEntity) {
        buttonEntity->SetActive(isShow);
    }
}

engine::Routine SNSButtonSet::Follow(engine::Handle<SNSButtonSet> self)
{
    // Stops with the component: the runner ends a behaviour's routines when it is destroyed.
    while (self) {
        // Applied before the first wait, so the button does not show a wrong state for a second.
        self->Apply();
        co_await engine::WaitRealSeconds(CheckSeconds);
    }
}

} // namespace game
