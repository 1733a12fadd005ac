#pragma once

#include <vector>

namespace vandrell {

/// How finely the 3D view is drawn. The overlay is always drawn at the window's own size.
struct Quality {
    bool smoothEdges;
    int mostRows;  ///< A taller view is drawn at this height and stretched.

    bool operator==(const Quality&) const = default;
};

inline constexpr Quality kBestQuality{true, 1 << 16};

/// With no graphics card, trades the picture's finish for a steady 60 frames a second.
class Governor {
public:
    Quality Current() const;
    /// Takes the milliseconds that a frame took to draw at the present quality.
    void Note(double milliseconds);
    /// A large scene is coming. It has to earn smooth edges: to find out that it cannot afford them
    /// would cost a stutter, and memory just when it is shortest. Single pictures keep them.
    void Brace();

private:
    int rung_ = 0;
    bool hasNoted_ = false;
    /// Rises each time a rung proves too dear, so that two rungs do not take turns for ever.
    int patience_ = 4;
    int easySpells_ = 0;
    std::vector<double> spell_;
};

}  // namespace vandrell
