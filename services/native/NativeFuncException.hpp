#pragma once

#include <stdexcept>
#include <string>

namespace game {

/// A bridge function that the game's table or the host does not know.
class NativeFuncException : public std::runtime_error
{
public:
    explicit NativeFuncException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace game
