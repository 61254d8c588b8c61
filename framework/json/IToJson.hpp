#pragma once

#include "framework/json/fwd.hpp"

namespace fw {

/// A record that knows its own JSON object form; JToken::Create and JArray::From use it.
class IToJson
{
public:
    virtual ~IToJson() = default;
    [[nodiscard]] virtual JObjectPtr ToJson() const = 0;

protected:
    IToJson() = default;
    IToJson(const IToJson&) = default;
    IToJson& operator=(const IToJson&) = default;
};

} // namespace fw
