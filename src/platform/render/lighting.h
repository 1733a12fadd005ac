#pragma once

#include "platform/base/color.h"
#include "platform/scene/component.h"

namespace vandrell {

/// The scene's one light. It shines along its object's +z.
class Sun final : public Component {
public:
    Color color = Rgb(0xfff1d6);
    /// What lights the shade, on faces that look up and on faces that look down.
    Color skyLight = Rgb(0x7088ad);
    Color groundLight = Rgb(0x4d463f);
    bool castsShadows = true;
    /// Shadows are drawn up to this far in front of the camera.
    double shadowDistance = 90;
};

/// The backdrop: a gradient that melts into the fog, which has the colour of the horizon.
class Sky final : public Component {
public:
    Color zenith = Rgb(0x2f7bd9);
    Color horizon = Rgb(0xc8e4f5);
    /// The glow around the sun; alpha is its strength.
    Color sunGlow = Rgb(0xfff4d0, 0.5f);
    double fogStart = 120;  ///< Distance from the camera at which fog begins.
    double fogEnd = 520;    ///< Distance at which nothing else is left.
};

/// A glare drawn at its object, facing the camera.
class LensFlare final : public Component {
public:
    Color color;
    double brightness = 30;  ///< 0 is dark; about 50 is a dazzling beacon.
    double size = 2;         ///< World units across at brightness 50.
};

}  // namespace vandrell
