#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace server {

/// The maker's commands on a data folder, run by the same executable:
///   adverts add --type install|view --url URL --image FILE [--app APPID] | adverts list
///   events count | accounts list | releases add --app ID --version N --url URL [--info TEXT]
///   patches publish --app ID --version N --patch N [--notice TEXT] FILE... | patches list
///   feedback list | feedback reply ID TEXT | config set-client FILE | config heartbeat SECONDS
/// `args` starts at the command word; --data DIR is among them. Returns the exit code.
int RunAdmin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// True when `word` names an admin command.
bool IsAdminCommand(const std::string& word);

} // namespace server
