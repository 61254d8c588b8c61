#pragma once

#include <stdexcept>
#include <string>

namespace fw {

/// Raised by the security helpers: missing or malformed key material, text that is not
/// valid cipher text, a cipher the crypto library cannot provide.
class SecurityException : public std::runtime_error
{
public:
    explicit SecurityException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace fw
