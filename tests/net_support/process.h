#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "support/test_game.h"

namespace vandrell {

/// One of our programs, talked to line by line. It never outlives the test.
class Process {
public:
    /// `program` is a name in the build folder. Given `openFiles`, it starts with no more than
    /// that many open files allowed, below a hard limit as this machine's.
    Process(const std::string& program, std::vector<std::string> arguments, rlim_t openFiles = 0);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void WriteLine(const std::string& line);
    /// Throws when the program ends, or says nothing for a minute.
    std::string ReadLine();
    /// Sends a signal and waits. The exit code, or -1 when the signal was the end of it.
    int Stop(int signal);
    /// Threads that it runs at this moment.
    int Threads() const;
    pid_t Id() const { return id_; }

private:
    pid_t id_;
    int socket_;
    std::string unread_;
};

/// A real vandrell-server on a free loopback port, or on the port of `listen`, started as a desktop
/// starts a program: with 1,024 open files allowed.
class ServerProcess : public Process {
public:
    /// `more` are further flags, such as a certificate's.
    explicit ServerProcess(const TempFolder& data, std::vector<std::string> more = {},
                           const std::string& listen = "127.0.0.1:0");

    const std::string& Address() const { return address_; }
    std::uint16_t Port() const { return Endpoint::Parse(address_)->port; }

private:
    std::string address_;
};

}  // namespace vandrell
