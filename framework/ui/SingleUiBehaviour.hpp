#pragma once

#include "framework/ui/UIBehaviour.hpp"

namespace fw {

/// A screen of which at most one is shown; `Ins` is the shown one.
template <typename T>
class SingleUiBehaviour : public UIBehaviour
{
public:
    static inline T* Ins = nullptr;

    void OnUIShow(const UIArgs& args) override
    {
        Ins = static_cast<T*>(this);
        insBase_ = this;
        UIBehaviour::OnUIShow(args);
    }
    void OnUIClose() override
    {
        UIBehaviour::OnUIClose();
        if (Ins == static_cast<T*>(this)) {
            Ins = nullptr;
        }
    }

    ~SingleUiBehaviour() override
    {
        // A destroyed screen must not stay reachable.
        if (insBase_ == this) {
            Ins = nullptr;
            insBase_ = nullptr;
        }
    }

private:
    // The base part that registered, for the destructor (the derived part is gone by then).
    static inline const void* insBase_ = nullptr;

protected:
    SingleUiBehaviour() = default;
    SingleUiBehaviour(const SingleUiBehaviour&) = default;
};

} // namespace fw
