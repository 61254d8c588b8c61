/*
 * Turns normalised time into eased progress and converts curves to and from their names. EaseValue
 * settles both ends first, then picks one formula per curve; the bounce curves share OutBounce,
 * which they mirror or halve. The name lookups scan one constant table, and no state is kept
 * between calls.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of the same steepness, each shifted so that neighbours meet at 1. The second dips
// to 0.75 at t = 1.5 / 2.75 and is back at 0.25 + 0.75 = 1 when t reaches 2 / 2.75.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct NamedEase
{
    Ease ease;
    const char* name;
};

// Both name lookups read this table, so a new curve needs a row here as well as a case in
// EaseValue.
constexpr NamedEase kNames[] = {
    {Ease::Linear, "Linear"},       {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InBack, "InBack"},       {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"}, {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::OutElastic, "OutElastic"},
};

} // namespace

float EaseValue(Ease ease, float t)
{
    // The ends are exact so that a finished tween lands on its end value bit for bit.
    if (!(t > 0)) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // Each half covers 0.5 of the progress: 0.25 gives 0.125 and 0.75 gives 0.875.
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) {
            return 4 * t * t * t;
        }
        float u = 1 - t;
        return 1 - 4 * u * u * u;
    }
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        float u = 1 - t;
        return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f) {
            return 8 * t * t * t * t;
        }
        float u = 1 - t;
        return 1 - 8 * u * u * u * u;
    }
    case Ease::InBack:
        // Negative until t is about 0.63; at 0.5 it is about -0.088, so the value first backs away
        // from its target.
        return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::InOutBack: {
        constexpr float s = kBackOvershoot * 1.525f;
        float u = t * 2;
        if (u < 1) {
            return u * u * ((s + 1) * u - s) / 2;
        }
        u -= 2;
        return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InBounce:
        // OutBounce played backwards and upside down.
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::OutElastic: {
        constexpr float c = 2 * kPi / 3;
        // Swings around 1 with a period of 0.3 while the power term shrinks it: about 1.35 at t =
        // 0.15. At t = 1 the formula would give about 1.0005, which the early return above avoids.
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
    }
    }
    return t;
}

const char* EaseName(Ease ease)
{
    for (const auto& n : kNames) {
        if (n.ease == ease) {
            return n.name;
        }
    }
    // Reached only by a value that has no row in the table.
    return "Linear";
}

// The match is case-sensitive, and `out` is left untouched on failure.
bool EaseFromName(const char* name, Ease& out)
{
    if (!name) {
        return false;
    }
    for (const auto& n : kNames) {
        if (std::strcmp(n.name, name) == 0) {
            out = n.ease;
            return true;
        }
    }
    return false;
}

} // namespace engine
