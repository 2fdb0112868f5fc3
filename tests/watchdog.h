#pragma once
// Ends the test program when a step does not return in time. A step that
// blocks inside the system never comes back to an event loop where a timer
// could fire, so the watch runs on a thread of its own.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
public:
    Watchdog(std::string step, std::chrono::seconds limit = std::chrono::seconds(10))
        : watch([this, step = std::move(step), limit] {
            std::unique_lock lock(mutex);
            if (!finished.wait_for(lock, limit, [this] { return done; })) {
                std::fprintf(stderr, "FAIL: %s did not return within %lld s\n", step.c_str(),
                             static_cast<long long>(limit.count()));
                std::_Exit(EXIT_FAILURE);
            }
        }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        finished.notify_one();
        watch.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watch; // last: it starts once the members it uses exist
};
