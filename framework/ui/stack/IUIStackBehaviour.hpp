#pragma once

#include "framework/ui/stack/UIArgs.hpp"

namespace fw {

/// What a screen hears from the stack it is on.
class IUIStackBehaviour
{
public:
    virtual ~IUIStackBehaviour() = default;
    virtual void OnUIShow(const UIArgs& args) = 0;
    virtual void OnUIClose() = 0;
    virtual void OnUIPause(bool cover) = 0;
    virtual void OnUIResume(bool fromCover) = 0;
};

} // namespace fw
