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
    /// The back key while this screen's group is on top; true when the screen took it (closed
    /// itself its own way). A screen that leaves it makes its group go.
    virtual bool OnUIBack() { return false; }
    /// Enter while this screen's group is on top; true when the screen ran its main button.
    virtual bool OnUIMainAction() { return false; }
};

} // namespace fw
