#pragma once

#include "engine/host/HostClass.hpp"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

/// The host's classes by fully qualified name, and the queue through which the host answers on
/// the main loop. The registry owns its classes: a reference from `FindClass` stays valid until
/// `Clear`, and a name cannot be registered twice.
class HostRegistry
{
public:
    /// A registry nobody pumps but its owner.
    HostRegistry() = default;
    /// The runtime's own registry: its queued answers run once a frame, with the host answers.
    explicit HostRegistry(Runtime& runtime);
    HostRegistry(const HostRegistry&) = delete; // owns the classes it hands out references to
    HostRegistry& operator=(const HostRegistry&) = delete;

    /// The current runtime's registry, which the desktop host fills and the game's bridge reads.
    [[nodiscard]] static HostRegistry& Current();

    /// Creates the class `name` for the host to fill in; throws `HostException` when it exists.
    HostClass& Register(std::string name);
    /// Throws `HostException` ("host class <name> not found") when there is no such class.
    [[nodiscard]] HostClass& FindClass(std::string_view name) const;
    /// Null when there is no such class.
    [[nodiscard]] HostClass* TryFindClass(std::string_view name) const;
    /// Drops every class and queued answer; references from `FindClass` die with them. For tests.
    void Clear();

    /// Queues `task` to run on the main loop at the next `Pump`. Safe from any thread: host
    /// answers that arrive elsewhere reach the game on its own thread.
    void Post(std::function<void()> task);
    /// Runs the tasks queued before this call, in order; tasks they post wait for the next pump.
    /// An exception from a task is logged and the rest still run. Returns how many ran.
    int Pump();

private:
    std::map<std::string, std::unique_ptr<HostClass>, std::less<>> classes_;
    std::mutex queueMutex_;
    std::deque<std::function<void()>> queue_;
    Runtime* runtime_ = nullptr; // the runtime that pumps this registry, woken by each Post
};

} // namespace engine
