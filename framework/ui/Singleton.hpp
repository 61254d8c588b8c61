#pragma once

#include "engine/core/Behaviour.hpp"

namespace fw {

/// Base of single-instance scene components: `Ins` is the instance created last (registered
/// when it wakes) and is cleared when that instance is destroyed. Nothing is created on demand.
///     class AudioManager : public engine::Cloneable<AudioManager, fw::Singleton<AudioManager>> {};
/// Types with creation work of their own override Awake and call Singleton<T>::Awake() in it.
template <typename T>
class Singleton : public engine::Behaviour
{
public:
    static inline T* Ins = nullptr;

    void Awake() override
    {
        Ins = static_cast<T*>(this);
        insBase_ = this;
    }
    void OnDestroy() override
    {
        if (Ins == static_cast<T*>(this)) {
            Ins = nullptr;
        }
    }
    ~Singleton() override
    {
        // Freed without OnDestroy (never woken, or runtime teardown): never leave it reachable.
        if (insBase_ == this) {
            Ins = nullptr;
            insBase_ = nullptr;
        }
    }

private:
    // The base part that registered, for the destructor (the derived part is gone by then).
    static inline const void* insBase_ = nullptr;

protected:
    Singleton() = default;
    Singleton(const Singleton&) = default;
};

} // namespace fw
