#pragma once

namespace fw {

/// What a pooled instance hears when the pool hands it out or takes it back.
class IUIPoolBehaviour
{
public:
    virtual ~IUIPoolBehaviour() = default;
    virtual void OnUISpawned() = 0;
    virtual void OnUIDespawn() = 0;
};

} // namespace fw
