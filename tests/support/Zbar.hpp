#pragma once

#include <filesystem>
#include <string>

namespace tests {

/// Whether zbarimg (Debian's zbar-tools) is on the PATH.
[[nodiscard]] bool HasZbar();
/// The text of the one barcode zbarimg finds in a picture file, without the final line break;
/// empty when it finds none.
[[nodiscard]] std::string ReadBarcode(const std::filesystem::path& file);

} // namespace tests
