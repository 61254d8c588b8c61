#pragma once

#include <functional>

namespace game {

/// A client module: started in turn by the client, told when all are up, torn down with it.
class BaseModule
{
public:
    using Callback = std::function<void()>;

    virtual ~BaseModule() = default;

    /// Starts the module; `cb` lets the next module start, now or from a later answer.
    virtual void Init(Callback cb) = 0;
    /// Called once on every module after every module has finished `Init`.
    virtual void Ready() = 0;
    /// Called once when the client is torn down.
    virtual void Destroy() = 0;

protected:
    BaseModule() = default;
    BaseModule(const BaseModule&) = default;
    BaseModule& operator=(const BaseModule&) = default;
};

} // namespace game
