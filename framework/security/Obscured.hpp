#pragma once

#include "engine/core/Log.hpp"

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>

namespace fw {

/// A number kept masked in memory and checked on every read, so that a memory
/// editor cannot find or change game counters. To the game it is a plain value.
/// A failed check (the memory was changed behind our back) is logged and reads as 0.
template <typename T>
    requires(sizeof(T) == 4)
class Obscured
{
public:
    Obscured(T value = T{}) { Store(value); }
    Obscured(const Obscured& other) : Obscured(other.Get()) {}
    Obscured& operator=(const Obscured& other)
    {
        Store(other.Get());
        return *this;
    }
    Obscured& operator=(T value)
    {
        Store(value);
        return *this;
    }

    operator T() const { return Get(); }
    [[nodiscard]] T Get() const
    {
        std::uint32_t bits = masked_ ^ key_;
        if (Check(bits) != check_) {
            engine::Log::Error("Obscured: a protected value was changed from outside the game");
            return T{};
        }
        return std::bit_cast<T>(bits);
    }

    Obscured& operator+=(T delta) { return *this = static_cast<T>(Get() + delta); }
    Obscured& operator-=(T delta) { return *this = static_cast<T>(Get() - delta); }
    Obscured& operator++() { return *this += T{1}; }

    /// For tests of the check: flips bits of the masked form as a memory editor would.
    void TamperForTest(std::uint32_t flip) { masked_ ^= flip; }

private:
    static std::uint32_t NewKey()
    {
        static std::minstd_rand rng{std::random_device{}()};
        return static_cast<std::uint32_t>(rng()) | 1u;
    }
    std::uint32_t Check(std::uint32_t bits) const { return std::rotl(bits, 11) * 2654435761u ^ key_ ^ 0x5bd1e995u; }
    void Store(T value)
    {
        key_ = NewKey();
        auto bits = std::bit_cast<std::uint32_t>(value);
        masked_ = bits ^ key_;
        check_ = Check(bits);
    }

    std::uint32_t key_ = 0;
    std::uint32_t masked_ = 0;
    std::uint32_t check_ = 0;
};

using ObscuredInt = Obscured<std::int32_t>;
using ObscuredFloat = Obscured<float>;

} // namespace fw
