#include "engine/host/HostRegistry.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/host/HostException.hpp"

#include <exception>

namespace engine {

HostRegistry::HostRegistry(Runtime& runtime) : runtime_(&runtime)
{
    runtime.AddSystem(FrameSystem::HostAnswers, [this, &runtime] {
        // An answer may queue the next one: the next frame comes at once, not after an idle wait.
        if (Pump() > 0) {
            runtime.KeepAwake();
        }
    });
}

HostRegistry& HostRegistry::Current() { return Runtime::Current().Get<HostRegistry>(); }

HostClass& HostRegistry::Register(std::string name)
{
    if (classes_.contains(name)) {
        throw HostException("host class " + name + " is already registered");
    }
    auto created = std::make_unique<HostClass>(name);
    auto& slot = classes_[std::move(name)];
    slot = std::move(created);
    return *slot;
}

HostClass& HostRegistry::FindClass(std::string_view name) const
{
    HostClass* found = TryFindClass(name);
    if (found == nullptr) {
        throw HostException("host class " + std::string(name) + " not found");
    }
    return *found;
}

HostClass* HostRegistry::TryFindClass(std::string_view name) const
{
    auto found = classes_.find(name);
    return found == classes_.end() ? nullptr : found->second.get();
}

void HostRegistry::Clear()
{
    classes_.clear();
    std::lock_guard lock(queueMutex_);
    queue_.clear();
}

void HostRegistry::Post(std::function<void()> task)
{
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(task));
    }
    // Posted from another thread, or in a frame after the answers were pumped: the loop
    // must come round to it now, not when its idle wait runs out.
    if (runtime_ != nullptr) {
        runtime_->WakeFromAnyThread();
    }
}

int HostRegistry::Pump()
{
    std::deque<std::function<void()>> due;
    {
        std::lock_guard lock(queueMutex_);
        due.swap(queue_);
    }
    int ran = 0;
    for (auto& task : due) {
        ++ran;
        try {
            task();
        } catch (const std::exception& error) {
            Log::Error(std::string("Host answer failed: ") + error.what());
        }
    }
    return ran;
}

} // namespace engine
