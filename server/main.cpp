// sudoku-server: the game's reference back-end (analytics, accounts, house adverts,
// update check), or one of its admin commands on a data folder.
#include "server/Admin.hpp"
#include "server/Log.hpp"
#include "server/Server.hpp"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* Usage =
    "usage: sudoku-server [--listen HOST:PORT] [--data DIR] [--cert FILE --key FILE]\n"
    "                     [--public-url URL] [--hash-cost interactive|min] [--port-file FILE]\n"
    "       sudoku-server adverts add|list | events count | accounts list | releases add |\n"
    "                     patches publish|list | feedback list|reply | config set-client|heartbeat  --data DIR ...\n";

// Splits at the last colon, so a bracketed IPv6 address keeps its own: "[::1]:8080" gives host
// "::1" and port 8080. A missing colon or an empty host returns false. `host` is already
// overwritten when a bad port is found, so use neither output after false.
bool SplitListen(const std::string& text, std::string& host, int& port)
{
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    try {
        std::size_t used = 0;
        // std::stoi stops at the first non-digit, hence the length check: for "80x" `used` is 2
        // while three characters follow the colon, so it is refused. No digits or an overflow
        // throws and ends as false too. Port 0 is accepted.
        port = std::stoi(text.substr(colon + 1), &used);
        return used == text.size() - colon - 1 && port >= 0 && port <= 65535;
    } catch (const std::exception&) {
        return false;
    }
}

std::string DefaultData()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_DATA_HOME counts as unset. Without HOME as well, the folder is relative to the
    // working directory: "./.local/share/sudoku-server".
    std::string base = xdg && *xdg ? xdg : std::string(home ? home : ".") + "/.local/share";
    return base + "/sudoku-server";
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // Only the first argument can select an admin command, so it must come before any option.
    if (!args.empty() && server::IsAdminCommand(args[0])) {
        try {
            return server::RunAdmin(args, std::cout, std::cerr);
        } catch (const std::exception& e) {
            std::cerr << "sudoku-server: " << e.what() << "\n";
            return 1;
        }
    }
    server::ServerOptions options;
    options.data = DefaultData();
    std::string portFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Consumes the next argument by advancing `i`, so the loop goes on after it. The text
        // isn't checked for being an option itself: "--data --cert" takes "--cert" as the folder.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                std::cerr << "sudoku-server: " << arg << " needs a value\n" << Usage;
                std::exit(2);
            }
            return args[++i];
        };
        if (arg == "--listen") {
            if (!SplitListen(value(), options.host, options.port)) {
                std::cerr << "sudoku-server: --listen takes HOST:PORT\n";
                return 2;
            }
        } else if (arg == "--data") {
            options.data = value();
        } else if (arg == "--cert") {
            options.cert = value();
        } else if (arg == "--key") {
            options.key = value();
        } else if (arg == "--public-url") {
            options.publicBase = value();
        } else if (arg == "--port-file") {
            portFile = value();
        } else if (arg == "--hash-cost") {
            std::string cost = value();
            if (cost != "min" && cost != "interactive") {
                std::cerr << "sudoku-server: --hash-cost is interactive or min\n";
                return 2;
            }
            options.hashCost = cost == "min" ? server::HashCost::Minimum : server::HashCost::Interactive;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return 0;
        } else {
            std::cerr << "sudoku-server: unknown option " << arg << "\n" << Usage;
            return 2;
        }
    }

    // Signals wait on a thread of their own, so stopping the listener is an ordinary call.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so it must be set before the backend or the waiter can start
    // any. An unblocked thread could otherwise take the signal's default action and end the
    // process without Stop. sigwait also needs the signals blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        server::Server backend(options);
        if (backend.Bind() < 0) {
            std::cerr << "sudoku-server: cannot listen on " << options.host << ":" << options.port << "\n";
            return 1;
        }
        if (!portFile.empty()) {
            // Written only after Bind has succeeded, with the port the backend reports rather than
            // the one requested. The temporary stream closes at the end of the statement, so the
            // file is complete before Run starts.
            std::ofstream(portFile) << backend.Port() << "\n";
        }
        std::thread waiter([&backend, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server::LogLine("info", "stopping", {{"signal", std::to_string(signal)}});
            backend.Stop();
        });
        bool ok = backend.Run();
        // The listener may also end by itself; wake the waiter so it can be joined.
        pthread_kill(waiter.native_handle(), SIGTERM);
        // The waiter holds a reference to `backend`, so it must be joined before that goes out of
        // scope. When the listener ended by itself, the waiter wakes on the SIGTERM just sent and
        // calls Stop after Run has returned.
        waiter.join();
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "sudoku-server: " << e.what() << "\n";
        return 1;
    }
}
