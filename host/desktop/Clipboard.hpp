#pragma once

#include <string>

namespace desktop {

/// The desktop clipboard, through xclip (started directly with an argument vector, fed on
/// its standard input; never through a shell).
class Clipboard
{
public:
    /// True when xclip took the text.
    static bool Copy(const std::string& text);
};

} // namespace desktop
