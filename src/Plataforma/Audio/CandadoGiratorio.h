#pragma once
#include <atomic>

namespace zunar {

// A small spin lock, held only for a short copy; safe to take on the real-time thread.
class CandadoGiratorio {
public:
    void lock() noexcept {
        while (ocupado_.exchange(true, std::memory_order_acquire)) {
            while (ocupado_.load(std::memory_order_relaxed)) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
        }
    }
    bool try_lock() noexcept { return !ocupado_.exchange(true, std::memory_order_acquire); }
    void unlock() noexcept { ocupado_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> ocupado_{false};
};

}  // namespace zunar
