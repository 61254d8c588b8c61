#pragma once

namespace fw {

/// The static `Ins` of a single-instance type T: the instance that claimed it last. Released
/// only by that instance, and cleared when it is freed without releasing (never woken, runtime
/// teardown), so `Ins` never points at a destroyed object. Mixed into Singleton, UIMod and
/// SingleUiBehaviour, which decide when to claim and release.
template <typename T>
class InstanceSlot
{
public:
    static inline T* Ins = nullptr;

protected:
    InstanceSlot() = default;
    InstanceSlot(const InstanceSlot&) = default;
    InstanceSlot& operator=(const InstanceSlot&) = default;
    ~InstanceSlot()
    {
        if (owner_ == this) {
            Ins = nullptr;
            owner_ = nullptr;
        }
    }

    void ClaimIns()
    {
        Ins = static_cast<T*>(this);
        owner_ = this;
    }
    void ReleaseIns()
    {
        if (Ins == static_cast<T*>(this)) {
            Ins = nullptr;
        }
    }

private:
    // The slot part that claimed, for the destructor (the T part is gone by then).
    static inline const void* owner_ = nullptr;
};

} // namespace fw
