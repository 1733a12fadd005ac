#pragma once

namespace vandrell {

/// The pace of a suspect that idles along, and dashes off when the police come near.
class SpeedUps {
public:
    SpeedUps() = default;
    /// A chase in which it dashes at most `allowed` times, or again and again if `endless`.
    SpeedUps(int allowed, bool endless) : allowed_(allowed), endless_(endless) {}

    /// Its speed for this step, in multiples of the traffic's. `distance` is to the player.
    double Pace(double now, double distance, double speedrate);
    /// After the move: a dash ends once the player is far enough behind.
    void Moved(double distance);

private:
    int allowed_ = 0;
    bool endless_ = false;
    int count_ = 0;
    bool sawPolice_ = false;
    double lapses_ = 0;  ///< Game time at which the running dash ends anyway.
};

}  // namespace vandrell
