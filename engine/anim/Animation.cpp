/*
 * Plays one clip at a time per component. Starting a clip samples its first frame and enters the
 * component in a per-runtime list; a frame hook then advances each listed player, which moves its
 * time on and samples again. Stopping only clears the playback state, and the hook drops stopped
 * or destroyed players at the start of its next run.
 */
#include "engine/anim/Animation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

#include <cmath>

namespace engine {
namespace {

// The playing animations of one runtime, advanced by one frame hook; a runtime service.
struct Players
{
    explicit Players(Runtime& runtime)
    {
        runtime.AddSystem(FrameSystem::AnimationPlayers, [this] {
            float scaled = Time::deltaTime();
            float unscaled = Time::unscaledDeltaTime();
            std::erase_if(list, [](const Handle<Animation>& h) { return !h || !h->isPlaying(); });
            // Copy: a clip's end may start or stop other players.
            auto current = list;
            for (auto& h : current) {
                // Checked again because a player earlier in this pass may have led to the
                // destruction of this one.
                if (h) {
                    h->Advance(scaled, unscaled);
                }
            }
        });
    }

    std::vector<Handle<Animation>> list;
};

Players& CurrentPlayers() { return Runtime::Current().Get<Players>(); }

} // namespace

// The playback fields are left at their defaults, so the copy starts out stopped and unlisted.
Animation::Animation(const Animation& other)
    : Cloneable<Animation, Behaviour>(other),
      clips_(other.clips_),
      clip_(other.clip_),
      playAutomatically_(other.playAutomatically_),
      wrapMode_(other.wrapMode_),
      unscaled_(other.unscaled_)
{
}

Animation::~Animation() = default;

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name)
{
    if (!clip) {
        return;
    }
    if (!clip_) {
        clip_ = clip;
    }
    for (auto& n : clips_) {
        if (n.name == name) {
            n.clip = std::move(clip);
            return;
        }
    }
    clips_.push_back({name, std::move(clip)});
}

void Animation::RemoveClip(const std::string& name)
{
    if (playingName_ == name) {
        Stop();
    }
    std::erase_if(clips_, [&](const Named& n) { return n.name == name; });
}

std::shared_ptr<const AnimationClip> Animation::GetClip(const std::string& name) const
{
    for (const auto& n : clips_) {
        if (n.name == name) {
            return n.clip;
        }
    }
    return nullptr;
}

bool Animation::Play()
{
    if (!clip_) {
        return false;
    }
    // The name under which the clip was added is preferred, so IsPlaying finds it. A default set
    // through SetClip need not be in the list, and then the clip's own name serves.
    std::string name = clip_->name();
    for (const auto& n : clips_) {
        if (n.clip == clip_) {
            name = n.name;
            break;
        }
    }
    return Start(clip_, name);
}

bool Animation::Play(const std::string& name)
{
    auto found = GetClip(name);
    return found ? Start(found, name) : false;
}

bool Animation::Start(const std::shared_ptr<const AnimationClip>& clip, const std::string& name)
{
    // A player on an inactive object does nothing, as it would not be updated.
    if (!IsActiveAndEnabled()) {
        return false;
    }
    playing_ = clip;
    playingName_ = name;
    time_ = 0;
    // Applies the values at time 0 at once instead of waiting for the next frame's advance.
    Sample();
    Register();
    return true;
}

void Animation::Register()
{
    // A player stopped and restarted before the next clean-up is still listed. A second entry
    // would advance it twice per frame.
    auto& list = CurrentPlayers().list;
    for (const auto& h : list) {
        if (h == this) {
            return;
        }
    }
    list.emplace_back(this);
}

void Animation::Stop()
{
    playing_.reset();
    playingName_.clear();
    time_ = 0;
}

bool Animation::IsPlaying(const std::string& name) const { return playing_ && playingName_ == name; }

void Animation::Sample()
{
    if (!playing_) {
        return;
    }
    WrapMode mode = wrapMode_.value_or(playing_->wrapMode());
    float length = playing_->length();
    float t = time_;
    // A clip of zero length skips the wrapping, since fmod by zero gives NaN.
    if (length > 0) {
        switch (mode) {
        case WrapMode::Loop:
            t = std::fmod(time_, length);
            break;
        case WrapMode::PingPong: {
            // One cycle runs forward and back. With length 2 and time 3, cycle is 3 and t is 4 - 3
            // = 1; at time 5 cycle is 1 again.
            float cycle = std::fmod(time_, 2 * length);
            t = cycle <= length ? cycle : 2 * length - cycle;
            break;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            t = std::min(time_, length);
            break;
        }
    }
    playing_->SampleAnimation(gameObject(), t);
    if (Runtime::Exists()) {
        Runtime::Current().RequestRedraw();
    }
}

void Animation::Advance(float scaledSeconds, float unscaledSeconds)
{
    if (!playing_ || !IsActiveAndEnabled()) {
        return;
    }
    time_ += unscaled_ ? unscaledSeconds : scaledSeconds;
    Sample();
    WrapMode mode = wrapMode_.value_or(playing_->wrapMode());
    // Tested after Sample, which has already clamped to the clip's end. ClampForever does not
    // stop, so isPlaying stays true while it holds the last frame.
    if (mode == WrapMode::Once && time_ >= playing_->length()) {
        Stop(); // the last frame's values stay
    }
}

void Animation::OnEnable()
{
    if (playAutomatically_ && clip_) {
        Play();
    }
}

void Animation::Start()
{
    // Catches clips added after OnEnable had run without one. The playing_ test keeps a clip that
    // is already running from restarting at 0.
    if (playAutomatically_ && clip_ && !playing_) {
        Play();
    }
}

void Animation::OnDisable() { Stop(); }

} // namespace engine
