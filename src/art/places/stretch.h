#pragma once

#include "art/places/land.h"
#include "art/places/site.h"

namespace vandrell::art {

/// The meshes that a stretch is merged into, each drawn in its own way.
enum class Sheet { Ground, Water, Close, Small, FarLeft, FarRight, Facades, Signs, Lights };
inline constexpr int kSheetCount = 9;

/// How a prop stands.
struct Footing {
    float scale = 1;
    float yaw = 0;
    float room = 0;          ///< Nothing is scattered within this distance of it.
    std::optional<float> y;  ///< On the ground, or afloat, when not set.
    bool small = false;      ///< Drawn only from close by.
};

/// One seventeenth of a tile, while it is being furnished. `along` runs from 0 where the player
/// enters it to 1; a prop at a negative x is mirrored, so that it faces the road too.
class Stretch {
public:
    Stretch(const PlaceArt& art, Hour hour, int index);

    bool IsFlownOver() const { return art_.headroom > kHeadroom; }
    int Index() const { return index_; }
    /// Whether it is one of the stretches from `first` up to but not including `end`.
    bool In(int first, int end) const { return index_ >= first && index_ < end; }
    bool Every(int period, int phase = 0) const { return index_ % period == phase; }
    float Roll(float low, float high) { return chance_.Float(low, high); }
    /// 1 or -1.
    float AnySide() { return chance_.Int(0, 2) ? 1.f : -1.f; }

    void Put(const Prop& prop, float x, float along, const Footing& footing = {});
    /// Puts it over the middle of the road or the channel, enlarged to leave the headroom.
    void Span(const Prop& prop, float along) {
        Put(prop, 0, along, {.scale = art_.headroom / kHeadroom, .y = 0});
    }
    /// Evenly spaced, each told where the next one stands.
    void Row(const Prop& prop, float x, int count, const Footing& footing = {});
    /// A row on either side.
    void Rows(const Prop& prop, float x, int count, const Footing& footing = {});
    /// Tries `count` spots between two x, more of them near the first, and keeps those on dry
    /// land. Each prop is turned and sized by chance.
    void Scatter(const Prop& prop, Vec2 xRange, int count, const Footing& footing = {});
    /// That many on either side.
    void Strew(const Prop& prop, Vec2 xRange, int count, const Footing& footing = {});
    /// As Scatter, for spots on the water.
    void Float(const Prop& prop, Vec2 xRange, int count, const Footing& footing = {});

    MeshBuilder& Drawn(Sheet sheet) { return sheets_[static_cast<int>(sheet)]; }

private:
    struct Plot {
        Vec2 center;
        float radius;
    };

    float SurfaceAt(float x, float along) const;
    void Sow(const Prop& prop, Vec2 xRange, int count, const Footing& footing, bool wet);
    void Draw(const Prop& prop, Vec3f at, const Footing& footing, Vec3f next);

    const PlaceArt& art_;
    Hour hour_;
    int index_;
    Random chance_;
    Land land_;
    std::vector<Plot> plots_;
    std::array<MeshBuilder, kSheetCount> sheets_;
};

}  // namespace vandrell::art
