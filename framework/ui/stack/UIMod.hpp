#pragma once

#include "framework/ui/stack/InstanceSlot.hpp"
#include "framework/ui/stack/UIModBase.hpp"

namespace fw {

/// A single-instance screen module: `Ins` is the module component of type T, set when it
/// wakes (after the stack's own steps) and cleared when it is destroyed.
///     class ModMenu : public engine::Cloneable<ModMenu, fw::UIMod<ModMenu>> {};
template <typename T>
class UIMod : public UIModBase, public InstanceSlot<T>
{
public:
    void Awake() override
    {
        UIModBase::Awake();
        this->ClaimIns();
    }
    void OnDestroy() override
    {
        UIModBase::OnDestroy();
        this->ReleaseIns();
    }

protected:
    UIMod() = default;
    UIMod(const UIMod&) = default;
};

} // namespace fw
