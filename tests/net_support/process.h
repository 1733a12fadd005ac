#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/test_game.h"

namespace vandrell {

/// One of our programs, talked to line by line. It never outlives the test.
class Process {
public:
    /// `program` is a name in the build folder.
    Process(const std::string& program, std::vector<std::string> arguments);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void WriteLine(const std::string& line);
    /// Throws when the program ends, or says nothing for a minute.
    std::string ReadLine();
    /// Sends a signal and waits. The exit code, or -1 when the signal was the end of it.
    int Stop(int signal);

private:
    pid_t id_;
    int socket_;
    std::string unread_;
};

/// A real vandrell-server on a free loopback port.
class ServerProcess : public Process {
public:
    /// `more` are further flags, such as a certificate's.
    explicit ServerProcess(const TempFolder& data, std::vector<std::string> more = {});

    const std::string& Address() const { return address_; }
    std::uint16_t Port() const { return Endpoint::Parse(address_)->port; }

private:
    std::string address_;
};

}  // namespace vandrell
