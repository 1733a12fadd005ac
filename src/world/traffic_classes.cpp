/*
 * Builds the list of messages that each traffic behaviour answers. Answers() hands the object to
 * AnswersOf, which has TableFor make one table per class, on the first call, from that object's
 * kind. Each entry passes its message on to the `traffic` member.
 */
#include "world/traffic_classes.h"

#include "core/messages.h"

namespace vandrell {
namespace {

template <class T>
Operations TableFor(const TrafficKind& kind) {
    // Traffic of every kind answers these five. With the additions below, a road car has eight
    // entries, a helicopter car six and a barge five.
    Operations table{
        On(msg::SetMyNewPos, [](T& self, double z) { self.traffic.SetMyNewPos(z); }),
        On(msg::GiveWay, [](T& self) { self.traffic.GiveWay(); }),
        On(msg::Smashed, [](T& self) { self.traffic.Smashed(); }),
        On(msg::StopAll, [](T& self) { self.traffic.StopAll(); }),
        On("EndRace", [](T& self) { self.traffic.EndRace(); }),
    };
    if (kind.role == TrafficRole::Car) {
        table.push_back(On(msg::Choosen, [](T& self) { self.traffic.Choosen(); }));
    }
    if (kind.route.heedsInvisibility) {
        table.push_back(
            On(msg::ActInvisible, [](T& self) { self.traffic.damage.SetTrigger(true); }));
        table.push_back(On(msg::ActNormal, [](T& self) { self.traffic.damage.SetTrigger(false); }));
    }
    return table;
}

template <class T>
const Operations& AnswersOf(const T& self) {
    // One table serves all objects of a class, so they must all be of the same kind. The class
    // definitions see to that by naming a constant kind.
    static const Operations table = TableFor<T>(self.traffic.Kind());
    return table;
}

}  // namespace

const Operations& Cardamage2::Answers() const {
    return AnswersOf(*this);
}
const Operations& TruckDamage2::Answers() const {
    return AnswersOf(*this);
}
const Operations& BusDamage2::Answers() const {
    return AnswersOf(*this);
}
const Operations& Cardamage3::Answers() const {
    return AnswersOf(*this);
}
const Operations& TruckDamage3::Answers() const {
    return AnswersOf(*this);
}
const Operations& BusDamage3::Answers() const {
    return AnswersOf(*this);
}
const Operations& CardamageBoat::Answers() const {
    return AnswersOf(*this);
}
const Operations& TruckDamageBoat::Answers() const {
    return AnswersOf(*this);
}
const Operations& BusDamageBarge::Answers() const {
    return AnswersOf(*this);
}

}  // namespace vandrell
