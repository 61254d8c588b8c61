/*
 * Opens an SDL window, turns its events into engine input and puts finished frames on the screen.
 * Create picks between two ways of drawing: into a canvas texture that Present copies to the
 * window, or, with a software renderer, straight into the window's memory, where Present hands
 * over only the changed areas. PollEvents keeps the size, the normal place, the pause state and
 * the exposed_ flag current. TakeExposed passes that flag on, so that the caller learns when
 * pixels kept from earlier frames can no longer be relied on.
 */
#include "engine/render/sdl/SdlBackend.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/sdl/SdlImageIo.hpp"
#include "engine/render/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <string>
#include <string_view>

namespace engine::render::sdl {
namespace {

// A GL driver that rasterises on the CPU (Mesa's llvmpipe under Xvfb or in a machine without a
// GPU) turns every present into a copy of the whole window in software. SDL's own software
// renderer draws into the window's memory instead, which can then show only what changed.
std::string CpuGlRasteriser(const SDL_RendererInfo& info)
{
    // The name is null when SDL_GetRendererInfo failed, as Create passes a zeroed struct.
    const std::string_view name = info.name ? info.name : "";
    if (name != "opengl" && name != "opengles2") {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned);
    // glGetString answers only while a GL context is current, so this has to run after the
    // renderer is made and before it is destroyed.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* gl = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (gl == nullptr) {
        return {};
    }
    // A copy, because Create still logs this text after it has destroyed the renderer that owned
    // the string.
    const std::string glName(reinterpret_cast<const char*>(gl));
    // Searched for inside the text, since a driver usually adds details such as the vector width
    // to its name.
    for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR "}) {
        if (glName.find(cpu) != std::string::npos) {
            return glName;
        }
    }
    return {};
}

// Key::Unknown makes PollEvents drop the key. The two range checks need Key's letters and digits
// to be consecutive and in order: SDLK_c lies 2 after SDLK_a and so becomes Key::A + 2.
Key MapKey(SDL_Keycode code)
{
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    }
    switch (code) {
    case SDLK_ESCAPE: return Key::Escape;
    // The back key of a phone acts as Escape, like the mouse's back button in PollEvents.
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN: return Key::Return;
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_MENU: return Key::Menu;
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_KP_1: return Key::Keypad1;
    case SDLK_KP_2: return Key::Keypad2;
    case SDLK_KP_3: return Key::Keypad3;
    case SDLK_KP_4: return Key::Keypad4;
    case SDLK_KP_5: return Key::Keypad5;
    case SDLK_KP_6: return Key::Keypad6;
    case SDLK_KP_7: return Key::Keypad7;
    case SDLK_KP_8: return Key::Keypad8;
    case SDLK_KP_9: return Key::Keypad9;
    default: return Key::Unknown;
    }
}

// The KMOD masks cover the left and right key together, so either one or both set the same single
// bit. Other modifiers, such as Caps Lock, are dropped.
unsigned MapModifiers(Uint16 mod)
{
    unsigned m = ModNone;
    if (mod & KMOD_SHIFT) {
        m |= ModShift;
    }
    if (mod & KMOD_CTRL) {
        m |= ModCtrl;
    }
    if (mod & KMOD_ALT) {
        m |= ModAlt;
    }
    return m;
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const BackendOptions& options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it must be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Made only once the video subsystem has started, because the destructor shuts it down again.
    // The early returns below rely on that destructor to free whatever exists by then.
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    // Hidden until the renderer is made: a GL renderer replaces the window with one of its own,
    // which would flash a first window on the desktop and take it away again.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    int x = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int width = options.width;
    int height = options.height;
    if (options.fitToScreen) {
        std::vector<ScreenArea> screens;
        const int displays = SDL_GetNumVideoDisplays();
        for (int i = 0; i < displays; ++i) {
            SDL_Rect r{};
            // The full bounds serve when the usable area cannot be had; a display that gives
            // neither is left out. ChooseWindowPlace copes with an empty list.
            if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0) {
                screens.push_back({r.x, r.y, r.w, r.h});
            }
        }
        const WindowPlace place = ChooseWindowPlace(screens, options.keptPlace);
        x = place.x;
        y = place.y;
        width = place.width;
        height = place.height;
        if (place.maximised) {
            flags |= SDL_WINDOW_MAXIMIZED;
        }
        // A window that opens maximised gets no rectangle from NoteNormalPlace, so the one to come
        // back to is stored here. Its maximised flag stays false, as Place reads that from the
        // live window.
        backend->normalPlace_ = place;
        backend->normalPlace_.maximised = false;
    }
    backend->window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (!backend->window_) {
        Log::Error(std::string("Window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    // The index -1 takes the first driver that supports the requested flags.
    backend->sdlRenderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!backend->sdlRenderer_) {
        Log::Warning(std::string("Window: no accelerated renderer (") + SDL_GetError() + "), using software");
        backend->sdlRenderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!backend->sdlRenderer_) {
        Log::Error(std::string("Window: cannot make a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(backend->sdlRenderer_, &info);
    const bool sdlSoftware = info.name != nullptr && std::string_view(info.name) == "software";
    // SDL's software renderer has no GL context to ask, so the query is skipped for it.
    const std::string cpuGl = sdlSoftware ? std::string() : CpuGlRasteriser(info);
    if (sdlSoftware || !cpuGl.empty()) {
        // The window's memory must be plain memory, not a texture of yet another GL renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!sdlSoftware) {
            // A window can have only one renderer at a time, so the old one has to go before the
            // next is made.
            SDL_DestroyRenderer(backend->sdlRenderer_);
            backend->sdlRenderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
            if (!backend->sdlRenderer_) {
                Log::Error(std::string("Window: cannot make a software renderer: ") + SDL_GetError());
                return nullptr;
            }
        }
        // Must be set before UpdateScreenSize runs below, which would otherwise make a canvas.
        backend->drawsIntoWindow_ = true;
        Log::Info("Window: drawing in software (" + (sdlSoftware ? std::string("SDL's software renderer") : cpuGl) +
                  "), showing only what changed");
    }
    backend->renderer_ = std::make_unique<SdlRenderer>(backend->sdlRenderer_);
    // Gives UINT32_MAX when no event numbers are left; Wake tests for that.
    backend->wakeEvent_ = SDL_RegisterEvents(1);
    SDL_ShowWindow(backend->window_);
    // Read after showing, as the desktop may give the window another size than asked for. This
    // also makes the first canvas and publishes the first Screen size.
    backend->UpdateScreenSize();
    return backend;
}

// Runs on move and size events. A window of 800x600 at 100,80 that is then maximised keeps exactly
// these numbers, since the flags stop the update.
void SdlBackend::NoteNormalPlace()
{
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if ((flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) != 0) {
        return; // the rectangle to come back to stays the one from before
    }
    SDL_GetWindowPosition(window_, &normalPlace_.x, &normalPlace_.y);
    SDL_GetWindowSize(window_, &normalPlace_.width, &normalPlace_.height);
}

// A window in its normal state is asked directly, so a move whose event is still queued counts
// too. Otherwise the rectangle last noted is used.
std::optional<WindowPlace> SdlBackend::Place() const
{
    if (!window_) {
        return std::nullopt;
    }
    const Uint32 flags = SDL_GetWindowFlags(window_);
    WindowPlace place = normalPlace_;
    if ((flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) == 0) {
        SDL_GetWindowPosition(window_, &place.x, &place.y);
        SDL_GetWindowSize(window_, &place.width, &place.height);
    }
    place.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    // WindowPlace::FromText refuses such a size as well, so it would be useless as a kept place.
    if (place.width <= 0 || place.height <= 0) {
        return std::nullopt;
    }
    return place;
}

// Goes from user to owner: renderer_ and the canvas depend on the SDL renderer, which in turn
// depends on the window. The null checks serve a Create that stopped halfway.
SdlBackend::~SdlBackend()
{
    renderer_.reset();
    if (canvas_) {
        SDL_DestroyTexture(canvas_);
    }
    if (sdlRenderer_) {
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Renderer& SdlBackend::renderer() { return *renderer_; }

// Brings the canvas, the input scale and Screen in line with the window after its size changes. On
// the canvas path MakeCanvas sets the render target again, which is cleared here for measuring.
void SdlBackend::UpdateScreenSize()
{
    int pointsW = 0;
    int pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    int pixelsW = 0;
    int pixelsH = 0;
    // The window's own size: with the canvas as target the renderer would report the canvas.
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    SDL_GetRendererOutputSize(sdlRenderer_, &pixelsW, &pixelsH);
    if (drawsIntoWindow_) {
        exposed_ = true; // a resized window's memory is new
    } else {
        MakeCanvas(pixelsW, pixelsH);
    }
    // A window 800 points wide with 1600 pixels gives 2. A width of 0 falls back to 1 instead of
    // dividing by zero.
    pixelsPerPoint_ = pointsW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(pointsW) : 1.0f;
    Screen::SetSize(pixelsW, pixelsH, pixelsPerPoint_);
    // Create makes the first call, when a Runtime need not exist yet.
    if (Runtime::Exists()) {
        Runtime::Current().RequestRedraw();
    }
}

// Called from PollEvents, which has checked that a Runtime exists. Losing focus and then being
// minimised sets both reasons to pause; restoring clears one, and the pause ends only when focus
// returns too.
void SdlBackend::UpdateActivity(std::uint8_t windowEvent)
{
    switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
    default: return;
    }
    // Both together make one pause, and only both undone make the resume.
    Runtime::Current().SetApplicationPaused(!focused_ || minimised_);
}

void SdlBackend::MakeCanvas(int width, int height)
{
    // SDL can report one resize as both SIZE_CHANGED and RESIZED. The second finds the canvas
    // already fitting, keeps its pixels and only makes it the target again.
    if (canvas_ && canvasWidth_ == width && canvasHeight_ == height) {
        SDL_SetRenderTarget(sdlRenderer_, canvas_);
        return;
    }
    if (canvas_) {
        SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
    }
    exposed_ = true; // a new canvas holds nothing yet
    // With no area there is no canvas, and the window itself stays the target.
    if (width <= 0 || height <= 0) {
        return;
    }
    canvas_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!canvas_ || SDL_SetRenderTarget(sdlRenderer_, canvas_) != 0) {
        Log::Warning(std::string("Window: no texture to draw into (") + SDL_GetError() + "), drawing every frame whole");
        // A null canvas_ sends Present down its direct path and makes the next call try again,
        // whatever size was recorded before.
        if (canvas_) {
            SDL_DestroyTexture(canvas_);
            canvas_ = nullptr;
        }
        SDL_SetRenderTarget(sdlRenderer_, nullptr);
        return;
    }
    // The copy in Present must replace the window's pixels, not mix with them where the canvas is
    // translucent.
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    canvasWidth_ = width;
    canvasHeight_ = height;
}

void SdlBackend::PollEvents()
{
    if (!Runtime::Exists()) {
        // Events stay in SDL's queue until a Runtime is there to take them.
        return;
    }
    Input& input = Runtime::Current().InputState();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            Runtime::Current().SetApplicationPaused(true);
            Application::Quit();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            exposed_ = true; // the canvas lost its pixels
            break;
        case SDL_WINDOWEVENT:
            // Comes first for each window event; kinds that do not concern focus or visibility
            // return there without touching the pause state.
            UpdateActivity(e.window.event);
            if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED) {
                NoteNormalPlace();
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                UpdateScreenSize();
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                exposed_ = true;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                InputEvent ev;
                ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
                // SDL reports the mouse in window points, while drawing works in pixels. At 2
                // pixels per point a click at 100,50 arrives as 200,100.
                ev.x = static_cast<float>(e.button.x) * pixelsPerPoint_;
                ev.y = static_cast<float>(e.button.y) * pixelsPerPoint_;
                input.Push(std::move(ev));
            } else if (e.button.button == SDL_BUTTON_X1) {
                // The mouse's back button is the back key, as on a browser.
                InputEvent ev;
                ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                ev.key = Key::Escape;
                input.Push(std::move(ev));
            }
            break;
        case SDL_MOUSEMOTION: {
            InputEvent ev;
            ev.type = InputEvent::Type::PointerMove;
            ev.x = static_cast<float>(e.motion.x) * pixelsPerPoint_;
            ev.y = static_cast<float>(e.motion.y) * pixelsPerPoint_;
            input.Push(std::move(ev));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key = MapKey(e.key.keysym.sym);
            // Holding a key sends one KeyDown, except for the four editing keys, which repeat: a
            // held Backspace goes on deleting, a held Return fires once. Releases of known keys
            // pass through.
            if (key == Key::Unknown || (e.type == SDL_KEYDOWN && e.key.repeat && key != Key::Backspace &&
                                        key != Key::Delete && key != Key::Left && key != Key::Right)) {
                break;
            }
            InputEvent ev;
            ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            ev.key = key;
            ev.modifiers = MapModifiers(e.key.keysym.mod);
            input.Push(std::move(ev));
            break;
        }
        // Typed characters come as UTF-8 apart from the key events, so layouts and input methods
        // have been applied and one event can hold several characters.
        case SDL_TEXTINPUT: {
            InputEvent ev;
            ev.type = InputEvent::Type::Text;
            ev.text = e.text.text;
            input.Push(std::move(ev));
            break;
        }
        default:
            break;
        }
    }
}

void SdlBackend::WaitEvents(double seconds)
{
    // With no event argument the event stays queued for PollEvents. SDL sleeps in the X
    // connection's select() here, so an idle window costs no wake-ups of its own.
    int ms = static_cast<int>(seconds * 1000.0);
    // The cast cuts fractions off: 0.25 s waits up to 250 ms, while 0.0005 s becomes 0 and returns
    // at once, as do negative times.
    if (ms > 0) {
        SDL_WaitEventTimeout(nullptr, ms);
    }
}

void SdlBackend::Wake()
{
    // SDL's queue is safe from any thread; the event only ends the wait, PollEvents drops it.
    if (wakeEvent_ == UINT32_MAX) {
        return;
    }
    SDL_Event event{};
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
}

// Expects a finished frame, after the renderer's EndFrame. Takes one of three paths: window
// memory, straight to the window when there is no canvas, or a copy of the canvas.
void SdlBackend::Present()
{
    if (drawsIntoWindow_) {
        // The frame is already in the window's memory: hand the display the areas it changed.
        if (renderer_->LastFrameWhole()) {
            SDL_UpdateWindowSurface(window_);
            return;
        }
        std::vector<SDL_Rect> changed;
        for (const ClipRect& area : renderer_->LastFrameAreas()) {
            changed.push_back({area.x, area.y, area.width, area.height});
        }
        // A partial frame that changed nothing leaves the display alone.
        if (!changed.empty()) {
            SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
        }
        return;
    }
    // SDL does not promise to keep the back buffer after a present, so on this path the next frame
    // cannot build on this one's pixels.
    if (!canvas_) {
        SDL_RenderPresent(sdlRenderer_);
        return;
    }
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    // A clip left on the window would cut off part of the copy.
    SDL_RenderSetClipRect(sdlRenderer_, nullptr);
    SDL_RenderCopy(sdlRenderer_, canvas_, nullptr, nullptr);
    SDL_RenderPresent(sdlRenderer_);
    // The next frame draws on the canvas again, where the pixels of this one are still in place
    // for a partial frame.
    SDL_SetRenderTarget(sdlRenderer_, canvas_);
}

// Reading clears the flag, so an exposure is reported once. A caller that gets true has to see to
// the redraw, since the next call gives false until something sets the flag again.
bool SdlBackend::TakeExposed()
{
    bool was = exposed_;
    exposed_ = false;
    return was;
}

void SdlBackend::Raise()
{
    if (window_) {
        SDL_RestoreWindow(window_); // out of the task bar first, if minimised
        SDL_RaiseWindow(window_);
    }
}

bool SdlBackend::ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba)
{
    return renderer_->ReadPixels(width, height, rgba);
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& file)
{
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
    // When the pixels cannot be read, no file is written.
    if (!renderer_->ReadPixels(w, h, rgba)) {
        return false;
    }
    return SavePngRgba(file, w, h, rgba);
}

} // namespace engine::render::sdl
