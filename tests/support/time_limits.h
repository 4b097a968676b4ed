#pragma once

namespace kalvora::test {

// Time limits in tests are set for a normal build; under AddressSanitizer everything runs several
// times slower, so the limits stretch by this factor there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSlowBuildFactor = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kSlowBuildFactor = 10;
#else
inline constexpr int kSlowBuildFactor = 1;
#endif
#else
inline constexpr int kSlowBuildFactor = 1;
#endif

} // namespace kalvora::test
