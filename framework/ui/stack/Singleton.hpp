#pragma once

#include "engine/core/Behaviour.hpp"
#include "framework/ui/stack/InstanceSlot.hpp"

namespace fw {

/// Base of single-instance scene components: `Ins` is the instance created last (registered
/// when it wakes) and is cleared when that instance is destroyed. Nothing is created on demand.
///     class AudioManager : public engine::Cloneable<AudioManager, fw::Singleton<AudioManager>> {};
/// Types with creation work of their own override Awake and call Singleton<T>::Awake() in it.
template <typename T>
class Singleton : public engine::Behaviour, public InstanceSlot<T>
{
public:
    void Awake() override { this->ClaimIns(); }
    void OnDestroy() override { this->ReleaseIns(); }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = default;
};

} // namespace fw
