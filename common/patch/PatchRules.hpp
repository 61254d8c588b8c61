#pragma once

#include <string>
#include <string_view>

namespace patch {

/// A plain file name of letters, digits and _ ! . - of at most 200 characters that is not hidden
/// (so not "." or ".." either): it names a file inside the patch folder and nothing else.
[[nodiscard]] bool IsSafeName(std::string_view name);

/// 32 lowercase hexadecimal digits, as a patch index gives a file's digest.
[[nodiscard]] bool IsDigest(std::string_view text);

/// The MD5 digest of `bytes` as 32 lowercase hexadecimal digits, the digest a patch index lists.
[[nodiscard]] std::string Digest(std::string_view bytes);

} // namespace patch
