/*
 * Hooks the client's Pump into the runtime's frame systems; the destructor unhooks it before
 * client is destroyed.
 */
#include "engine/net/RuntimeHttp.hpp"

#include "engine/core/Runtime.hpp"

namespace engine {

RuntimeHttp::RuntimeHttp(Runtime& runtime) : runtime_(runtime)
{
    pump_ = runtime.AddSystem(FrameSystem::HttpTransfers, [this] { client.Pump(); });
}

RuntimeHttp::~RuntimeHttp() { runtime_.RemoveSystem(pump_); }

} // namespace engine
