#pragma once

#include <cstdint>

namespace vandrell {

/// One of 32 groups of objects, by which colliders, rays and cameras pick what they notice.
/// The game names them; a new object is in layer 0.
enum class Layer : std::uint8_t {};

struct LayerMask {
    std::uint32_t bits = 0;

    template <class... Layers>
    static constexpr LayerMask Of(Layers... layers) {
        return {(0u | ... | (1u << static_cast<int>(layers)))};
    }
    template <class... Layers>
    static constexpr LayerMask AllBut(Layers... layers) {
        return {~Of(layers...).bits};
    }
    constexpr bool Has(Layer layer) const { return (bits & Of(layer).bits) != 0; }
};

inline constexpr LayerMask kAllLayers = LayerMask::AllBut();

}  // namespace vandrell
