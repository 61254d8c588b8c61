#pragma once

#include "framework/ui/stack/InstanceSlot.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"

namespace fw {

/// A screen of which at most one is shown; `Ins` is the shown one (a destroyed screen never
/// stays reachable).
template <typename T>
class SingleUiBehaviour : public UIBehaviour, public InstanceSlot<T>
{
public:
    void OnUIShow(const UIArgs& args) override
    {
        this->ClaimIns();
        UIBehaviour::OnUIShow(args);
    }
    void OnUIClose() override
    {
        UIBehaviour::OnUIClose();
        this->ReleaseIns();
    }

protected:
    SingleUiBehaviour() = default;
    SingleUiBehaviour(const SingleUiBehaviour&) = default;
};

} // namespace fw
