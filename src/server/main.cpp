// vandrell-server: rooms and accounts for any number of games.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/base/log.h"
#include "server/server.h"

namespace {

using namespace vandrell;

// An empty XDG_DATA_HOME counts as unset. Without HOME either, the folder is relative to the
// working directory: ./.local/share/vandrell-server.
std::string DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        return std::string(data) + "/vandrell-server";
    }
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/vandrell-server";
}

void ServeUntilSignalled(const ServerOptions& options) {
    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t endings;
    sigemptyset(&endings);
    for (const int ending : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&endings, ending);
    // Threads inherit the mask of the thread that starts them, so this must come before the Server
    // is built. A signal that arrives during start-up stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    const Server server(options);
    if (!server.OffersAccounts()) log::Warning("Accounts are off: they need --cert and --key here");
    // The port is asked of the server, since the options may hold 0, which lets the system pick
    // one.
    fmt::print("Listening on {}:{}\n", options.listen.host, server.Port());
    // Into a pipe or a file stdout is fully buffered, and the line would otherwise stay unseen
    // while the thread waits below.
    std::fflush(stdout);

    int received = 0;
    sigwait(&endings, &received);
    log::Info("Stopping");
}

int Run(int argc, char** argv) {
    ServerOptions options{.dataFolder = DefaultDataFolder()};
    std::string listen = options.listen.ToString();
    bool verbose = false;

    CLI::App app("The room and account server of Vandrell");
    // New options copy these defaults as they are added, so this has to precede them for the help
    // to show their values.
    app.option_defaults()->always_capture_default();
    app.add_option("--listen", listen, "Where to serve, over UDP and TCP; port 0 takes any")
        ->type_name("HOST:PORT")
        ->check(
            [](const std::string& text) { return Endpoint::Parse(text) ? "" : "not an address"; });
    app.add_option("--data-dir", options.dataFolder, "Where accounts are kept")->type_name("DIR");
    auto* certificate =
        app.add_option("--cert", options.certificate, "TLS certificate chain (PEM)");
    auto* key = app.add_option("--key", options.key, "Its private key (PEM)");
    // Each needs the other, so that giving just one of the two is a usage error.
    certificate->check(CLI::ExistingFile)->needs(key);
    key->check(CLI::ExistingFile)->needs(certificate);
    app.add_option("--account-connections", options.accountConnections,
                   "Account connections held at once, each an open file; more are answered 503")
        ->check(CLI::Range(1, 1 << 16));
    app.add_option("--account-hashes", options.accountHashes,
                   "Password hashes worked out at once, 64 MB each")
        ->check(CLI::Range(1, 64));
    app.add_flag("--verbose", verbose, "Also log who comes and goes");
    app.set_version_flag("--version", "vandrell-server " VANDRELL_VERSION);
    // Returns from Run on a bad argument, and also after --help or --version, so nothing below
    // runs then.
    CLI11_PARSE(app, argc, argv);

    if (verbose) log::PrintFrom(log::Level::Debug);
    // Text given to --listen has already passed this same parse in its check.
    options.listen = *Endpoint::Parse(listen);
    ServeUntilSignalled(options);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        log::Error("Cannot start: {}", error.what());
        return EXIT_FAILURE;
    }
}
