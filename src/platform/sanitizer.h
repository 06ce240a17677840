#pragma once
// Whether this build runs under AddressSanitizer: its report of a memory fault names the bad
// access, so the game's own fault handling stands aside for it, and the program's end looks
// for leaks.
#if defined(__SANITIZE_ADDRESS__)
#define GM_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GM_ADDRESS_SANITIZED 1
#endif
#endif
#ifndef GM_ADDRESS_SANITIZED
#define GM_ADDRESS_SANITIZED 0
#endif

constexpr bool gAddressSanitized = GM_ADDRESS_SANITIZED == 1;
