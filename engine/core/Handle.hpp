#pragma once

#include <memory>

namespace engine {

/// Base of everything a handle can point at: carries a token that expires when
/// the object is really freed, so handles read as gone and never dangle.
class Tracked
{
public:
    Tracked() : alive_(std::make_shared<char>(0)) {}
    // A copy is a new object with its own life.
    Tracked(const Tracked&) : alive_(std::make_shared<char>(0)) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;

    [[nodiscard]] std::weak_ptr<char> AliveToken() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

/// A non-owning reference to a game object or component.
template <typename T>
class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target)
        : target_(target)
    {
        if (target) {
            alive_ = static_cast<const Tracked*>(target)->AliveToken();
        }
    }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other)
        : Handle(static_cast<T*>(other.Get()))
    {
    }

    [[nodiscard]] T* Get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() { *this = Handle(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> alive_;
};

} // namespace engine
