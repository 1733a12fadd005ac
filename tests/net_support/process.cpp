/*
 * Starts a program with its standard input and output on one end of a socket pair, and talks to it
 * over the other. The constructor forks and executes, lines then go both ways, and Stop signals
 * the child and reaps it, which the destructor does with SIGKILL if nobody has. An id_ of 0 means
 * that the child has been reaped.
 */
#include "net_support/process.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace vandrell {

Process::Process(const std::string& program, std::vector<std::string> arguments, rlim_t openFiles) {
    arguments.insert(arguments.begin(), VANDRELL_PROGRAM_FOLDER "/" + program);
    std::vector<char*> argv;
    // These pointers lead into the strings of `arguments`, so that vector must not change before
    // execv.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || (id_ = fork()) < 0) {
        throw std::runtime_error("cannot start " + program);
    }
    if (id_ == 0) {
        // Tied to the thread that forked, not to the whole process: the child is killed when that
        // thread ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (rlimit files{}; openFiles != 0 && getrlimit(RLIMIT_NOFILE, &files) == 0) {
            files.rlim_cur = std::min(openFiles, files.rlim_max);
            setrlimit(RLIMIT_NOFILE, &files);
        }
        // The copies lack close-on-exec, so they outlast execv, while both original ends close.
        dup2(ends[1], STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // If the parent kept this end, a dead child would never read as end of file, and ReadLine
    // would wait out its minute.
    close(ends[1]);
    socket_ = ends[0];
}

Process::~Process() {
    if (id_ != 0) Stop(SIGKILL);
    close(socket_);
}

void Process::WriteLine(const std::string& line) {
    const std::string whole = line + "\n";
    send(socket_, whole.data(), whole.size(), MSG_NOSIGNAL);
}

std::string Process::ReadLine() {
    constexpr int kPatienceMs = 60'000;
    while (unread_.find('\n') == std::string::npos) {
        pollfd wanted{socket_, POLLIN};
        char bytes[16384];
        const ssize_t length =
            poll(&wanted, 1, kPatienceMs) > 0 ? read(socket_, bytes, sizeof bytes) : 0;
        if (length <= 0) throw std::runtime_error("the program did not answer");
        unread_.append(bytes, length);
    }
    const std::string line = unread_.substr(0, unread_.find('\n'));
    // One read can bring two lines: the second stays in unread_ for the next call.
    unread_.erase(0, line.size() + 1);
    return line;
}

int Process::Stop(int signal) {
    if (id_ == 0) throw std::logic_error("the program has been stopped already");
    kill(id_, signal);
    int status = 0;
    waitpid(std::exchange(id_, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Process::Threads() const {
    std::ifstream status("/proc/" + std::to_string(id_) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Threads:")) return std::stoi(line.substr(line.find(':') + 1));
    }
    return 0;
}

namespace {

/// What a desktop allows a program that it starts.
constexpr rlim_t kDesktopOpenFiles = 1024;

std::vector<std::string> Joined(std::vector<std::string> first, std::vector<std::string> then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

}  // namespace

ServerProcess::ServerProcess(const TempFolder& data, std::vector<std::string> more,
                             const std::string& listen)
    : Process("vandrell-server",
              Joined({"--listen", listen, "--data-dir", data.Path()}, std::move(more)),
              kDesktopOpenFiles) {
    const std::string listening = ReadLine();
    // The address follows the last space; with no space, npos + 1 wraps to 0 and the whole line is
    // taken.
    address_ = listening.substr(listening.rfind(' ') + 1);
}

}  // namespace vandrell
