#pragma once

namespace kalvora::practice {

// The mark of the last answer a picture drill took: none yet (or the child has moved on), right
// or wrong.
enum class Verdict { None, Right, Wrong };

} // namespace kalvora::practice
