#pragma once

#include <stdexcept>
#include <string>

namespace fw {

/// Base of every error of the JSON model, reader and writer.
class JsonException : public std::runtime_error
{
public:
    explicit JsonException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace fw
