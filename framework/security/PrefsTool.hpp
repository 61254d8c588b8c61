#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace fw {

/// The maintainer command over the preferences store, for support and debugging:
///
///   get [--data DIR] KEY          prints the decrypted value of KEY
///   set [--data DIR] KEY VALUE    writes VALUE under KEY, encrypted
///   list [--data DIR] [KEY...]    prints one line per entry: name, tab, kind
///
/// The store keeps encrypted entries under the digests of their keys only, so `list` cannot
/// show the keys themselves; it names an entry's key when the key is one of `knownKeys` or of
/// the KEYs given on the line (the digest of each is compared). A line reads
/// "<digest>\tencrypted[\t<key>]" or, for an entry the platform store holds in the clear,
/// "<name>\tplain <int|float|string>". Values are never listed; `get` shows one at a time.
///
/// Exit codes: 0 done; 1 a missing key (nothing printed), an undecryptable value or a missing
/// store or key record (message on `err`); 2 a usage error. Without --data the store in the
/// application's data folder is used. The command makes the store it uses the process-wide one
/// and closes it before returning.
class PrefsTool
{
public:
    [[nodiscard]] static int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
        const std::vector<std::string>& knownKeys = {});
};

} // namespace fw
