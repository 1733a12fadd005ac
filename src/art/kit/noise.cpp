/*
 * Makes repeatable noise on a grid: integer mixing gives each cell a fixed value, Noise blends the
 * four around a point, and LayeredNoise sums ever finer copies. Nothing is stored, so equal
 * arguments give equal results.
 */
#include "art/kit/noise.h"

#include <cstdint>

namespace vandrell::art {
namespace {

int Wrap(int cell, int period) {
    // The % of a negative cell is 0 or below, hence the added period and second %: cell -1 in a
    // period of 4 becomes 3.
    return period > 0 ? (cell % period + period) % period : cell;
}

}  // namespace

float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9e3779b1u +
                      static_cast<std::uint32_t>(y) * 0x85ebca77u +
                      static_cast<std::uint32_t>(seed) * 0xc2b2ae3du + 0x27d4eb2fu;
    h = (h ^ (h >> 16)) * 0x7feb352du;
    h = (h ^ (h >> 15)) * 0x846ca68bu;
    // The 24 bits left by the shift fit a float exactly, so the result stays below 1.
    return static_cast<float>((h ^ (h >> 16)) >> 8) / (1 << 24);
}

float Noise(Vec2 at, int seed, IVec2 period) {
    const IVec2 cell(glm::floor(at));
    const Vec2 t = glm::smoothstep(Vec2(0), Vec2(1), at - Vec2(cell));
    const auto corner = [&](int x, int y) {
        return Hash(Wrap(cell.x + x, period.x), Wrap(cell.y + y, period.y), seed);
    };
    return glm::mix(glm::mix(corner(0, 0), corner(1, 0), t.x),
                    glm::mix(corner(0, 1), corner(1, 1), t.x), t.y);
}

float LayeredNoise(Vec2 at, int layers, int seed, IVec2 period) {
    float sum = 0, weights = 0;
    for (int layer = 0; layer < layers; ++layer) {
        const int fineness = 1 << layer;
        const float weight = 1.f / static_cast<float>(fineness);
        // The period grows with the fineness, so every layer repeats over the same distance as the
        // first.
        sum += weight * Noise(at / weight, seed + layer, period * fineness);
        weights += weight;
    }
    return sum / weights;
}

}  // namespace vandrell::art
