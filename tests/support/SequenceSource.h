#pragma once
// A random source for tests: hands out the given numbers in turn, over and
// over, counting the draws.

#include "editor/RandomWindow.h"

#include <cstddef>
#include <vector>

namespace tw::test {

class SequenceSource : public RandomSource {
public:
    explicit SequenceSource(std::vector<float> values) : values_(std::move(values)) {}
    float next() override { return values_[draws++ % values_.size()]; }
    std::size_t draws = 0;

private:
    std::vector<float> values_;
};

} // namespace tw::test
