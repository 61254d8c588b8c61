#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace game {

/// A badge: a dot, with a short text when there is one.
class RedPoint : public engine::Cloneable<RedPoint, engine::Behaviour>
{
public:
    engine::Handle<engine::Text> text;

    void SetText(const std::string& value);

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
