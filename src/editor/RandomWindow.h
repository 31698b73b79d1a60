#pragma once
// Drawing a value at random from a window around it: the subsection operation
// Random and the random banks.

#include <cstdint>
#include <random>

namespace tw {

// Numbers 0 <= r < 1, one per draw.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

// The program's source, seeded once from the system clock when made.
class ClockRandomSource : public RandomSource {
public:
    ClockRandomSource();
    float next() override;

private:
    std::mt19937 engine_;
};

// The new value of a row of range min..max that holds `value`, for a window of
// percent % of the range and the draw r. The window's width is a real number,
// not rounded; it is centred on the value and shifted to lie inside the range,
// and a draw lands on one of its width + 1 whole numbers. With a window of no
// width the value stays or rises by 1. Always within min..max.
std::int16_t randomWindowValue(int value, int min, int max, int percent, float r);

} // namespace tw
