#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace game {

/// Walks a list one element at a time where each step may finish later.
class AsyncExt
{
public:
    using Next = std::function<void()>;

    /// Calls `block(element, next)` for the first element; each call of `next` moves one element
    /// on, and when the list is used up `cb` runs. One enumerator serves the whole walk, so a
    /// step that calls `next` twice advances the walk twice. A step that calls `next` at once
    /// continues on the same call stack; nothing waits, times out or catches.
    template <typename T>
    static void ForEachAsync(std::vector<T> list, std::function<void(const T&, Next)> block, std::function<void()> cb)
    {
        auto walk = std::make_shared<Walk<T>>();
        walk->list = std::move(list);
        walk->block = std::move(block);
        walk->cb = std::move(cb);
        Step(walk);
    }

private:
    template <typename T>
    struct Walk
    {
        std::vector<T> list;
        std::size_t next = 0;
        std::function<void(const T&, Next)> block;
        std::function<void()> cb;
    };

    template <typename T>
    static void Step(const std::shared_ptr<Walk<T>>& walk)
    {
        if (walk->next >= walk->list.size()) {
            if (walk->cb) {
                walk->cb();
            }
            return;
        }
        const T& current = walk->list[walk->next++];
        walk->block(current, [walk] { Step(walk); });
    }
};

} // namespace game
