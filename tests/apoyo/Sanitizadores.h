#pragma once
// ZUNAR_CON_ASAN and ZUNAR_CON_TSAN: defined when AddressSanitizer or ThreadSanitizer instruments
// the unit. GCC says so with __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__, clang 14 only through
// __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define ZUNAR_CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUNAR_CON_ASAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define ZUNAR_CON_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZUNAR_CON_TSAN 1
#endif
#endif
