// An HTTP server on the loopback address that gives every request the same answer.
#pragma once

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lumetra {

// Serves one client at a time on a thread of its own, from construction to destruction. The thread
// uses the members through `this`, and the mutex guards only the request log, which tests read
// while it runs.
class LoopbackServer {
public:
    /// With an empty answer the server stays silent until the client gives up.
    explicit LoopbackServer(std::string answer) : answer_(std::move(answer)) {
        setenv("no_proxy", "127.0.0.1", true);
        // The port stays 0, so the system picks a free one, and getsockname then reads it back for
        // the URL.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(socket_, generic, length) != 0 || listen(socket_, 8) != 0 ||
            getsockname(socket_, generic, &length) != 0)
            throw std::runtime_error("cannot listen on the loopback address");
        url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        thread_ = std::thread([this] { serve(); });
    }

    ~LoopbackServer() {
        // Shutting the socket down wakes the blocked accept with an error, which ends the loop.
        // Closing comes after the join, so the thread never uses a closed descriptor.
        shutdown(socket_, SHUT_RDWR);
        thread_.join();
        close(socket_);
    }

    static std::string answer(const std::string& status, std::string_view body) {
        // Without a Content-Length, the end of the connection ends the body. The status may bring
        // further header lines after a "\r\n".
        return "HTTP/1.0 " + status + "\r\n\r\n" + std::string(body);
    }

    const std::string& url() const { return url_; }

    std::string requests() {
        const std::scoped_lock lock(mutex_);
        return requests_;
    }

private:
    void serve() {
        for (int client; (client = accept(socket_, nullptr, nullptr)) >= 0; close(client)) {
            char buffer[4096];
            if (const ssize_t length = read(client, buffer, sizeof buffer); length > 0) {
                const std::scoped_lock lock(mutex_);
                requests_.append(buffer, length);
            }
            if (answer_.empty())
                recv(client, buffer, sizeof buffer, 0);
            // MSG_NOSIGNAL keeps a client that has already hung up from killing the process with
            // SIGPIPE.
            send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL);
        }
    }

    std::string answer_;
    std::string url_;
    std::string requests_;
    std::mutex mutex_;
    int socket_ = socket(AF_INET, SOCK_STREAM, 0);
    std::thread thread_;
};

} // namespace lumetra
