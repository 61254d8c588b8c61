/*
 * Hooks the host registry's Pump into the runtime's frames and returns the system's id.
 */
#include "engine/host/HostPump.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/host/HostRegistry.hpp"

namespace engine {

int HostPump::Install(Runtime& runtime)
{
    return runtime.AddSystem(FramePhase::Network, 0, [] { HostRegistry::Global().Pump(); });
}

} // namespace engine
