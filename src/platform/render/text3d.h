#pragma once

#include <string>

#include "platform/render/image.h"
#include "platform/scene/component.h"

namespace vandrell {

/// One line of unlit text centred on its object. It reads the right way round for a camera that
/// is turned as the object is.
class Text3D final : public Component {
public:
    std::string text;
    Font font = Font::Heading;
    double height = 1;  ///< World units to the em.
    Color color;
    Color outline = Rgb(0x0a1230);
    /// Drawn over whatever stands in front of it.
    bool onTop = true;
    /// Nearer to the camera than this it looks no larger, and it fades away.
    double nearest = 0;
};

}  // namespace vandrell
