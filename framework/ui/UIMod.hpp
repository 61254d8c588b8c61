#pragma once

#include "framework/ui/UIModBase.hpp"

namespace fw {

/// A single-instance screen module: `Ins` is the module component of type T, set when it
/// wakes (after the stack's own steps) and cleared when it is destroyed.
///     class ModMenu : public engine::Cloneable<ModMenu, fw::UIMod<ModMenu>> {};
template <typename T>
class UIMod : public UIModBase
{
public:
    static inline T* Ins = nullptr;

    void Awake() override
    {
        UIModBase::Awake();
        Ins = static_cast<T*>(this);
        insBase_ = this;
    }
    void OnDestroy() override
    {
        if (Ins == static_cast<T*>(this)) {
            Ins = nullptr;
        }
    }
    ~UIMod() override
    {
        if (insBase_ == this) {
            Ins = nullptr;
            insBase_ = nullptr;
        }
    }

private:
    // The base part that registered, for the destructor (the derived part is gone by then).
    static inline const void* insBase_ = nullptr;

protected:
    UIMod() = default;
    UIMod(const UIMod&) = default;
};

} // namespace fw
