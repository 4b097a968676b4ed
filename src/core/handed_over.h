#pragma once

namespace kalvora {

// A function that one part of the program hands over to another that cannot link it itself (the
// PDF writers, loaded with the PDF part, are handed to the paper and report code). One slot per
// function type; empty until handed over.
template <typename Function> Function& handedOver()
{
    static Function function = nullptr;
    return function;
}

} // namespace kalvora
