/*
 * Turns process signals into game actions in two steps. The handlers store a value in an atomic
 * and do nothing else; the frame system reads it later, so logging, quitting and raising the
 * window happen outside the handler.
 */
#include "app/Signals.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Backend.hpp"

#include <atomic>
#include <csignal>
#include <string>

namespace app {
namespace {

// Written by the handlers, read by the frame system; lock-free atomics are safe in a handler.
std::atomic<int> quitSignal{0};
std::atomic<bool> raiseAsked{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

void OnQuitSignal(int signal) { quitSignal.store(signal); }
void OnRaiseSignal(int) { raiseAsked.store(true); }

void Handle(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume where the system allows it, instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

void Signals::Install()
{
    Handle(SIGTERM, OnQuitSignal);
    Handle(SIGINT, OnQuitSignal);
    Handle(SIGUSR1, OnRaiseSignal);
}

int Signals::QuitSignal() { return quitSignal.load(); }

int Signals::InstallFrameSystem(engine::Runtime& runtime, engine::render::Backend* backend)
{
    return runtime.AddSystem(engine::FrameSystem::ProcessSignals, [backend] {
        // quitSignal is never cleared, so without the second test each later frame would log and
        // quit again.
        if (int signal = quitSignal.load(); signal != 0 && !engine::Application::IsQuitRequested()) {
            engine::Log::Info(std::string("Quitting on ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT"));
            engine::Application::Quit();
        }
        // exchange clears the request, so several signals between two frames raise the window
        // once.
        if (raiseAsked.exchange(false) && backend) {
            backend->Raise();
        }
    });
}

} // namespace app
