#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace support
{

/// An HTTP server on 127.0.0.1 at a free port, for one test: add handlers to Http() before Start(); the
/// destructor stops it and waits for its thread.
class LoopbackServer
{
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Http() { return m_Server; }

    void Start()
    {
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        if (m_Port <= 0)
            throw std::runtime_error("no free loopback port for the test server");
        // The socket listens from bind on, so requests made before the thread runs wait in its backlog.
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        // A stop before the accept loop runs would be missed, and the loop would then never end.
        for (int i = 0; i < 5000 && !m_Server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop()
    {
        m_Server.stop();
        if (m_Thread.joinable())
            m_Thread.join();
    }

    int Port() const { return m_Port; }
    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }

private:
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
};

/// Calls step (a frame, or a drain of the main-thread queue) until done() holds, at most `limit` times,
/// pausing briefly between calls so that the network threads get on. Returns done() at the end.
inline bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done, int limit = 5000)
{
    for (int i = 0; i < limit && !done(); ++i)
    {
        step();
        if (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

/// Lets a handler wait until the test releases it, so that a slow server needs no sleep.
/// Declare it after the server, so that it opens (and frees the handlers) before the server stops.
class Gate
{
public:
    Gate() = default;
    ~Gate() { Open(); }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    void Wait()
    {
        std::unique_lock lock(m_Mutex);
        m_Opened.wait(lock, [this] { return m_Open; });
    }
    void Open()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Open = true;
        }
        m_Opened.notify_all();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Opened;
    bool m_Open = false;
};

} // namespace support
