#pragma once

// The most heap a piece of code holds at once, where the address sanitizer's allocator can
// tell it; KYR_HEAP_PEAK_KNOWN is 0 in other builds.

#if defined(__SANITIZE_ADDRESS__)
#define KYR_HEAP_PEAK_KNOWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KYR_HEAP_PEAK_KNOWN 1
#endif
#endif
#ifndef KYR_HEAP_PEAK_KNOWN
#define KYR_HEAP_PEAK_KNOWN 0
#endif

#if KYR_HEAP_PEAK_KNOWN
#include <algorithm>
#include <atomic>
#include <cstddef>

// The sanitizer runtime's allocator interface (its header is not always installed).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                  std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace kyr::test {

// Counts from its construction: the highest amount of heap taken beyond what was held when
// it was made (blocks freed that were made before count as less).
class HeapPeak {
public:
    HeapPeak() {
        static const bool installed = [] {
            __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree);
            return true;
        }();
        (void)installed;
        current() = 0;
        peak() = 0;
        on() = true;
    }
    ~HeapPeak() { on() = false; }
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;

    std::size_t Bytes() const { return static_cast<std::size_t>(std::max<long long>(peak(), 0)); }

private:
    static std::atomic<bool>& on() {
        static std::atomic<bool> value{false};
        return value;
    }
    static std::atomic<long long>& current() {
        static std::atomic<long long> value{0};
        return value;
    }
    static std::atomic<long long>& peak() {
        static std::atomic<long long> value{0};
        return value;
    }
    static void onMalloc(const volatile void*, std::size_t size) {
        if (!on()) return;
        const long long now = current() += static_cast<long long>(size);
        long long seen = peak();
        while (now > seen && !peak().compare_exchange_weak(seen, now)) {
        }
    }
    static void onFree(const volatile void* p) {
        if (!on() || p == nullptr) return;
        current() -= static_cast<long long>(__sanitizer_get_allocated_size(p));
    }
};

}  // namespace kyr::test
#endif
