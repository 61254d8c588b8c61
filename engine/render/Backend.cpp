/*
 * Picks a drawing surface by kind, maps kinds to names and back, and supplies the default idle
 * wait, which sleeps on the object's own wakeup until the time passes or Wake ends it.
 */
#include "engine/render/Backend.hpp"

#include "engine/render/none/NoneBackend.hpp"
#include "engine/render/offscreen/OffscreenBackend.hpp"
#include "engine/render/sdl/SdlBackend.hpp"

namespace engine::render {

void Backend::WaitEvents(double seconds)
{
    // Backends without platform events wake only when told to.
    wakeup_.SleepFor(seconds);
    wakeup_.Take();
}

void Backend::Wake() { wakeup_.Wake(); }

std::unique_ptr<Backend> CreateBackend(BackendKind kind, const BackendOptions& options)
{
    switch (kind) {
    case BackendKind::Sdl:
        return sdl::SdlBackend::Create(options);
    case BackendKind::Offscreen:
        return OffscreenBackend::Create(options.width, options.height);
    case BackendKind::None:
        return std::make_unique<NoneBackend>(options.width, options.height);
    }
    return nullptr;
}

const char* BackendName(BackendKind kind)
{
    switch (kind) {
    case BackendKind::Sdl: return "sdl";
    case BackendKind::Offscreen: return "offscreen";
    case BackendKind::None: return "none";
    }
    return "none";
}

bool BackendFromName(std::string_view name, BackendKind& kind)
{
    // Comparing with BackendName keeps the spelling in one place, but a new kind must join this
    // list to be found. The match is exact, so "SDL" fails, and a failure leaves `kind` as the
    // caller set it.
    for (BackendKind k : {BackendKind::Sdl, BackendKind::Offscreen, BackendKind::None}) {
        if (name == BackendName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

} // namespace engine::render
