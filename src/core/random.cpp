#include "random.h"

namespace kalvora {

Random::Random() : engine_(std::random_device{}()) {}

Random::Random(std::uint64_t seed) : engine_(seed) {}

double Random::unit()
{
    // 53 random bits give every double in [0, 1) that a uniform draw can produce.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

int Random::U(int n)
{
    if (n < 1)
        return 1;
    const int value = static_cast<int>(static_cast<double>(n) * unit()) + 1;
    return value > n ? n : value;
}

} // namespace kalvora
