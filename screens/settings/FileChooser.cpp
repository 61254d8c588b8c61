/*
 * Looks the chooser up in the current runtime and gives null when no runtime exists.
 */
#include "screens/settings/FileChooser.hpp"

#include "engine/core/Runtime.hpp"

namespace game {

FileChooser* FileChooser::Current()
{
    return engine::Runtime::Exists() ? engine::Runtime::Current().Find<FileChooser>() : nullptr;
}

} // namespace game
