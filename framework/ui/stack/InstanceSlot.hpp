#pragma once

#include "engine/core/Runtime.hpp"

namespace fw {

/// The static `Ins` of a single-instance type T: the instance that claimed it last in the
/// current runtime. Released only by that instance, and cleared when it is freed without
/// releasing (never woken, runtime teardown), so `Ins` never points at a destroyed object.
/// The pointer lives in the runtime's slot, so a new runtime starts with none. Mixed into
/// Singleton, UIMod and SingleUiBehaviour, which decide when to claim and release.
template <typename T>
class InstanceSlot
{
    struct Slot
    {
        T* ins = nullptr;
        const void* owner = nullptr; // the slot part that claimed, for the destructor
    };

    [[nodiscard]] static Slot* Find()
    {
        return engine::Runtime::Exists() ? &engine::Runtime::Current().Get<Slot>() : nullptr;
    }

public:
    /// Reads like the plain pointer it stands for: `T::Ins->...`, `if (T::Ins)`, `T* t = T::Ins`.
    struct InsRef
    {
        [[nodiscard]] T* Get() const
        {
            Slot* slot = Find();
            return slot ? slot->ins : nullptr;
        }
        operator T*() const { return Get(); }
        T* operator->() const { return Get(); }
    };
    static constexpr InsRef Ins{};

protected:
    InstanceSlot() = default;
    InstanceSlot(const InstanceSlot&) = default;
    InstanceSlot& operator=(const InstanceSlot&) = default;
    ~InstanceSlot()
    {
        if (Slot* slot = Find(); slot && slot->owner == this) {
            slot->ins = nullptr;
            slot->owner = nullptr;
        }
    }

    void ClaimIns()
    {
        if (Slot* slot = Find()) {
            slot->ins = static_cast<T*>(this);
            slot->owner = this;
        }
    }
    void ReleaseIns()
    {
        if (Slot* slot = Find(); slot && slot->ins == static_cast<T*>(this)) {
            slot->ins = nullptr;
        }
    }
};

} // namespace fw
