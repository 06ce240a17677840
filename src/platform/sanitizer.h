#pragma once
// Whether this build runs under AddressSanitizer: its report of a memory fault names the bad
// access, so the game's own fault handling stands aside for it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool gAddressSanitized = true;
#elif defined(__has_feature)
constexpr bool gAddressSanitized = __has_feature(address_sanitizer);
#else
constexpr bool gAddressSanitized = false;
#endif
