#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

/// The broad steps of a frame. Several systems may run in one phase; the table orders them.
enum class FramePhase
{
    Poll,      // platform events into Input
    Input,     // pointer and key dispatch
    Update,    // Start, then Update on every active behaviour
    Routines,  // timed routines
    Animation, // tweens and animation players
    Network,   // HTTP, host answers, loads that finish on a later frame
    Destroy,   // deferred destroys and a requested scene load
    Layout,    // layout groups place their children
    Draw,      // rendering
};

/// Every system of the frame. The runtime runs them in the order of `kFrameTable`, which
/// lists each one once; engine parts hook in with `Runtime::AddSystem(FrameSystem, ...)`.
enum class FrameSystem
{
    PlatformEvents,
    ProcessSignals,
    PointerAndKeys,
    BehaviourUpdate,
    TimedRoutines,
    Tweens,
    AnimationPlayers,
    HttpTransfers,
    HostAnswers,
    LaterFrameSteps,
    StoreRetry,
    DeferredDestroys,
    SceneLoad,
    LayoutGroups,
    DrawChanged,
    Count,
};

struct FrameTableEntry
{
    FrameSystem system;
    FramePhase phase;
    int order;             // within the phase, lower first
    bool builtIn;          // run by the runtime itself rather than a hook
    std::string_view name; // for logs and tests
    std::string_view why;
};

// [SECTION] The frame, in order
inline constexpr std::array<FrameTableEntry, static_cast<std::size_t>(FrameSystem::Count)> kFrameTable{{
    {FrameSystem::PlatformEvents, FramePhase::Poll, 0, false, "PlatformEvents",
     "the backend turns window events into Input before anyone reads it"},
    {FrameSystem::ProcessSignals, FramePhase::Poll, 1, false, "ProcessSignals",
     "a quit or raise signal acts like the window event it stands for, before the frame's work"},
    {FrameSystem::PointerAndKeys, FramePhase::Input, 0, false, "PointerAndKeys",
     "clicks and keys reach handlers before Update, so a behaviour sees their effect this frame"},
    {FrameSystem::BehaviourUpdate, FramePhase::Update, 0, true, "BehaviourUpdate",
     "Start for new behaviours, then Update on every active one"},
    {FrameSystem::TimedRoutines, FramePhase::Routines, 0, true, "TimedRoutines",
     "routines resume after Update, as the engines we follow do"},
    {FrameSystem::Tweens, FramePhase::Animation, 0, false, "Tweens",
     "tweens move values after game logic has started or killed them"},
    {FrameSystem::AnimationPlayers, FramePhase::Animation, 1, false, "AnimationPlayers",
     "after tweens, so a playing clip wins over a tween on the same property"},
    {FrameSystem::HttpTransfers, FramePhase::Network, 0, false, "HttpTransfers",
     "transfers move on without blocking; their callbacks run on the main loop"},
    {FrameSystem::HostAnswers, FramePhase::Network, 1, false, "HostAnswers",
     "answers the host queued (from any thread) reach the game on its own thread"},
    {FrameSystem::LaterFrameSteps, FramePhase::Network, 2, false, "LaterFrameSteps",
     "asynchronous loads finish one frame after they were asked for"},
    {FrameSystem::StoreRetry, FramePhase::Network, 3, false, "StoreRetry",
     "values the store could not write go again (at most once a second) without waiting for a move"},
    {FrameSystem::DeferredDestroys, FramePhase::Destroy, 0, true, "DeferredDestroys",
     "objects destroyed during the frame go only now, so nothing above saw them vanish midway"},
    {FrameSystem::SceneLoad, FramePhase::Destroy, 1, true, "SceneLoad",
     "a requested scene load replaces the scene once the frame's work is done"},
    {FrameSystem::LayoutGroups, FramePhase::Layout, 0, false, "LayoutGroups",
     "after destroys and loads, so layouts place the children that will be drawn"},
    {FrameSystem::DrawChanged, FramePhase::Draw, 0, false, "DrawChanged",
     "last: draws only when something visible changed"},
}};

[[nodiscard]] constexpr const FrameTableEntry& FrameEntry(FrameSystem system)
{
    return kFrameTable[static_cast<std::size_t>(system)];
}

namespace detail {
constexpr bool FrameTableIsOrdered()
{
    for (std::size_t i = 0; i < kFrameTable.size(); ++i) {
        if (kFrameTable[i].system != static_cast<FrameSystem>(i)) {
            return false; // the table is indexed by system
        }
        if (i > 0) {
            const auto& a = kFrameTable[i - 1];
            const auto& b = kFrameTable[i];
            if (a.phase > b.phase || (a.phase == b.phase && a.order >= b.order)) {
                return false; // out of order, or two systems in one slot
            }
        }
    }
    return true;
}
} // namespace detail

static_assert(detail::FrameTableIsOrdered(), "kFrameTable: one row per system, in (phase, order) order");

} // namespace engine
