#pragma once

#include <cstdint>

namespace sudoku {

/// Small fixed random generator (xoshiro256**), seeded through splitmix64.
/// Ours rather than <random> so that a seed gives the same catalogue with any
/// standard library.
class Rng
{
public:
    explicit Rng(std::uint64_t seed)
    {
        for (auto& word : state_) {
            word = SplitMix(seed);
        }
    }

    /// Mixes several numbers into one seed; used to give each generation attempt its own stream.
    static std::uint64_t Mix(std::uint64_t a, std::uint64_t b, std::uint64_t c = 0)
    {
        std::uint64_t x = a;
        std::uint64_t h = SplitMix(x);
        x = h ^ b;
        h = SplitMix(x);
        x = h ^ c;
        return SplitMix(x);
    }

    std::uint64_t Next()
    {
        const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }

    /// Uniform in [0, bound) for small bounds (bias below 2^-50).
    std::uint32_t Below(std::uint32_t bound)
    {
        return static_cast<std::uint32_t>((Next() >> 11) % bound);
    }

    template <typename T, std::size_t N>
    void Shuffle(T (&items)[N], std::size_t count = N)
    {
        ShuffleRange(items, count);
    }

    template <typename T>
    void ShuffleRange(T* items, std::size_t count)
    {
        for (std::size_t i = count; i > 1; --i) {
            const std::size_t j = Below(static_cast<std::uint32_t>(i));
            const T tmp = items[i - 1];
            items[i - 1] = items[j];
            items[j] = tmp;
        }
    }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t SplitMix(std::uint64_t& x)
    {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint64_t state_[4];
};

} // namespace sudoku
