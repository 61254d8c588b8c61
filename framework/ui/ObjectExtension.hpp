#pragma once

#include "engine/core/GameObject.hpp"

namespace fw {

class ObjectExtension
{
public:
    /// The object's component of type T, added first when it has none.
    template <typename T>
    static T& GetOrAddComponent(engine::GameObject& object)
    {
        return object.GetOrAddComponent<T>();
    }
};

} // namespace fw
