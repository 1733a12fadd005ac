/*
 * Turns packets into bytes and back by walking one description of each packet's fields with either
 * a Writer or a Reader. Encode() walks a copy of the packet and collects bytes. Decode() walks an
 * empty packet and fills it in, while the Reader remembers whether anything went wrong, so that
 * the layouts never stop early and the verdict is taken once at the end. The order of the calls
 * inside each layout is the wire format itself. Limits are enforced on reading alone: whoever
 * encodes must keep within them.
 */
#include "platform/net/protocol.h"

#include <bit>
#include <cmath>
#include <limits>

namespace vandrell::wire {
namespace {

// Rotations travel as floats, so a unit one may come back slightly off. A length of 0.995 passes
// and 1.02 is refused.
constexpr double kUnitSlack = 0.01;

// Each packet's layout is written once, as a Layout() that both of these walk. Numbers are little
// endian; a text, a list and a choice begin with one byte of length or index.

class Writer {
public:
    template <class Word>
    void Raw(const Word& word) {
        // Lowest byte first: a 32-bit 0x01020304 goes out as 04 03 02 01.
        for (std::size_t i = 0; i < sizeof word; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
        }
    }
    // Checks nothing, so that the layouts can state their rules once for both directions.
    void Require(bool /*holds*/) {}

    static constexpr bool kReads = false;
    Bytes bytes;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : rest_(bytes) {}

    /// Reads zero once anything has failed, which ends every list.
    template <class Word>
    void Raw(Word& word) {
        // Cleared before the check, so a failed read leaves zero rather than the caller's old
        // value. The bits are also or-ed in below, which needs a zero to start from.
        word = 0;
        Require(rest_.size() >= sizeof word);
        if (!sound_) return;
        for (std::size_t i = 0; i < sizeof word; ++i) word |= Word{rest_[i]} << (8 * i);
        rest_ = rest_.subspan(sizeof word);
    }
    // Once false it stays false, whatever later checks say.
    void Require(bool holds) { sound_ &= holds; }
    // Leftover bytes count as a failure too: a valid packet followed by one extra byte is refused.
    bool ReadAll() const { return sound_ && rest_.empty(); }

    static constexpr bool kReads = true;

private:
    std::span<const std::uint8_t> rest_;
    bool sound_ = true;
};

/// A number from 0 to `most`, in one byte.
template <class IO, class Number>
void Small(IO& io, Number& number, std::size_t most) {
    auto byte = static_cast<std::uint8_t>(number);
    io.Raw(byte);
    io.Require(byte <= most);
    // When reading, a number beyond the limit becomes 0 as well as failing the packet. The callers
    // go on to use it as a list size or a choice's index, and must not get one out of range.
    if (IO::kReads) number = static_cast<Number>(byte <= most ? byte : 0);
}

// Carries a value by its bit pattern, so Word must have the same size as Value. An int of -1
// travels as four bytes of ff.
template <class Word, class IO, class Value>
void Bits(IO& io, Value& value) {
    auto word = std::bit_cast<Word>(value);
    io.Raw(word);
    value = std::bit_cast<Value>(word);
}

template <class IO, class Container, class Each>
void List(IO& io, Container& items, std::size_t most, Each each) {
    // The writer sends the present size, and its resize() below then changes nothing. The reader
    // overwrites the size with the one received, and resizes before the items are filled in.
    std::size_t count = items.size();
    Small(io, count, most);
    items.resize(count);
    for (auto& item : items) each(item);
}

void Text(auto& io, std::string& text, std::size_t most) {
    // "Hi" becomes 02 48 69: the length in bytes, not in characters, and then the letters.
    List(io, text, most, [&](char& letter) { Bits<std::uint8_t>(io, letter); });
    io.Require(IsCleanText(text));
}

void Layout(auto& io, bool& flag) {
    Small(io, flag, 1);
}
void Layout(auto& io, int& number) {
    Bits<std::uint32_t>(io, number);
}
void Layout(auto& io, std::uint32_t& number) {
    io.Raw(number);
}
void Layout(auto& io, std::string& name) {
    Text(io, name, kMaxNameBytes);
}
// Structs without fields, and std::monostate, take no bytes of their own. The index written by the
// variant around them says it all.
template <class Empty>
requires std::is_empty_v<Empty>
void Layout(auto& /*io*/, Empty& /*nothing*/) {}

// The comparisons are false for a NaN too.
void Layout(auto& io, Vec3& v) {
    for (int i = 0; i < 3; ++i) {
        Bits<std::uint64_t>(io, v[i]);
        io.Require(std::abs(v[i]) <= kMaxCoordinate);
    }
}
void Layout(auto& io, Quat& q) {
    for (double* part : {&q.x, &q.y, &q.z, &q.w}) {
        // Halves a rotation to 16 bytes. The narrowed value is stored back even when writing,
        // which touches only Encode()'s copy.
        auto narrow = static_cast<float>(*part);
        Bits<std::uint32_t>(io, narrow);
        *part = narrow;
    }
    io.Require(std::abs(glm::length(q) - 1) <= kUnitSlack);
}

template <class IO>
void Layout(IO& io, Properties& properties) {
    // A map's keys cannot be changed in place, so the entries are walked as a vector of pairs and
    // the map is rebuilt from it.
    std::vector<std::pair<std::string, int>> pairs(properties.begin(), properties.end());
    List(io, pairs, kMaxProperties, [&](auto& pair) {
        Text(io, pair.first, kMaxKeyBytes);
        Layout(io, pair.second);
    });
    if (IO::kReads) properties = Properties(pairs.begin(), pairs.end());
    // A repeated key collapses in the map: two pairs with the same key leave one property, and the
    // packet is refused.
    io.Require(properties.size() == pairs.size());
}

// These three and the layouts below call each other. Lookup by the Reader or Writer argument
// finds the ones that are declared later.
template <class IO, class... Choices>
void Layout(IO& io, std::variant<Choices...>& choice) {
    std::size_t index = choice.index();
    Small(io, index, sizeof...(Choices) - 1);
    // The chosen alternative must exist before it can be filled in. The fold counts i through the
    // choices and emplaces a default value of the one at `index`.
    if (IO::kReads) {
        std::size_t i = 0;
        ((i++ == index ? void(choice.template emplace<Choices>()) : void()), ...);
    }
    std::visit([&](auto& chosen) { Layout(io, chosen); }, choice);
}
void Fields(auto& io, auto&... fields) {
    (Layout(io, fields), ...);
}
template <class Item>
void List(auto& io, std::vector<Item>& items, std::size_t most) {
    List(io, items, most, [&](Item& item) { Layout(io, item); });
}

void Layout(auto& io, NetId& id) {
    Fields(io, id.owner, id.serial);
}
void Layout(auto& io, RoomPlayer& player) {
    Fields(io, player.id, player.name, player.properties);
}
void Layout(auto& io, RoomInfo& room) {
    Fields(io, room.name, room.open, room.properties);
    Small(io, room.playerCount, kMaxRoomPlayers);
    Small(io, room.maxPlayers, kMaxRoomPlayers);
}
void Layout(auto& io, Hello& hello) {
    Fields(io, hello.protocol, hello.gameVersion, hello.playerName);
}
void Layout(auto& io, CreateRoom& create) {
    RoomOptions& options = create.options;
    Fields(io, options.name, options.properties);
    Small(io, options.maxPlayers, kMaxRoomPlayers);
    // Zero fits the byte but would make a room that nobody can enter.
    io.Require(options.maxPlayers > 0);
    List(io, options.listedProperties, kMaxProperties);
}
void Layout(auto& io, JoinRoom& join) {
    Fields(io, join.name);
}
void Layout(auto& io, Welcome& welcome) {
    Fields(io, welcome.player);
    // Ids are given out from 1, and 0 is the owner of the scene's own objects.
    io.Require(welcome.player != 0);
}
void Layout(auto& io, RoomList& list) {
    Fields(io, list.first);
    List(io, list.rooms, kMaxListedRooms);
}
void Layout(auto& io, Joined& joined) {
    Fields(io, joined.created, joined.room);
    List(io, joined.players, kMaxRoomPlayers);
}
void Layout(auto& io, JoinRefused& refused) {
    Fields(io, refused.random);
    // A reason added to the enum is refused here until kLastReason moves along with it.
    Small(io, refused.reason, static_cast<std::size_t>(JoinRefused::kLastReason));
    Small(io, refused.minutes, std::numeric_limits<std::uint8_t>::max());
}
void Layout(auto& io, PlayerJoined& joined) {
    Fields(io, joined.player);
}
void Layout(auto& io, PlayerLeft& left) {
    Fields(io, left.player);
}
void Layout(auto& io, Barred& barred) {
    Fields(io, barred.putOut);
    Small(io, barred.minutes, std::numeric_limits<std::uint8_t>::max());
}
void Layout(auto& io, SetProperties& set) {
    Fields(io, set.player, set.properties);
}
void Layout(auto& io, Create& create) {
    Fields(io, create.id, create.scene, create.position, create.rotation);
    // The path comes last, unlike in the struct, and has its own limit of 64 bytes where Fields()
    // would allow a string 32.
    Text(io, create.path, kMaxPathBytes);
}
void Layout(auto& io, Destroy& destroy) {
    Fields(io, destroy.id);
}
void Layout(auto& io, Call& call) {
    Fields(io, call.sender, call.target, call.scene, call.name, call.argument);
}
void Layout(auto& io, ObjectState& state) {
    Fields(io, state.serial);
    List(io, state.values, kMaxStateValues);
}
// An object with one position and one rotation takes 4 + 1 + 25 + 17 = 47 bytes, so a full packet
// of 20 such objects takes 6 + 940 = 946.
void Layout(auto& io, States& states) {
    Fields(io, states.owner);
    List(io, states.objects, kMaxStatesPerPacket);
}

/// The bytes of the first character, or 0 when it is malformed or a control character.
std::size_t CleanLetterBytes(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // The leading one bits give the length: none for ASCII, 2 for c3, 3 for e2. A single one marks
    // a continuation byte, which cannot begin a character. `text` must not be empty.
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0) return lead >= ' ' && lead != 0x7f;
    if (length == 1 || length > 4 || length > text.size()) return 0;

    // Keeps the payload bits of the lead byte. For c3 a9 that is 3, and the loop makes it 3 << 6 |
    // 0x29 = 0xe9, which is above 0xa0, so the answer is 2.
    char32_t code = lead & (0x7f >> length);
    for (const char next : text.substr(1, length - 1)) {
        if ((next & 0xc0) != 0x80) return 0;
        code = code << 6 | (next & 0x3f);
    }
    // Below these lie the overlong forms and the second block of control characters.
    constexpr char32_t kLeast[] = {0, 0, 0xa0, 0x800, 0x10000};
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    return code >= kLeast[length] && code <= 0x10ffff && !surrogate ? length : 0;
}

std::size_t CleanBytes(std::string_view text) {
    std::size_t clean = 0;
    while (clean < text.size()) {
        const std::size_t letter = CleanLetterBytes(text.substr(clean));
        if (letter == 0) break;
        clean += letter;
    }
    return clean;
}

}  // namespace

Bytes Encode(const Packet& packet) {
    Writer writer;
    // The layouts take their packet by mutable reference, as the reader needs, so the caller's
    // constant one is copied.
    Packet walked = packet;
    Layout(writer, walked);
    return std::move(writer.bytes);
}

std::optional<Packet> Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxPacketBytes) return std::nullopt;
    Reader reader(bytes);
    Packet packet;
    // The packet may be half filled after a failure, so it is not handed out before ReadAll()
    // agrees.
    Layout(reader, packet);
    if (!reader.ReadAll()) return std::nullopt;
    return packet;
}

bool IsCleanText(std::string_view text) {
    return CleanBytes(text) == text.size();
}

std::string CleanStart(std::string_view text, std::size_t maxBytes) {
    // Cutting to `maxBytes` first may split a character. Its remaining bytes are then malformed
    // and dropped too: an "a" and a two-byte letter cut to 2 bytes leave just the "a".
    return std::string(text.substr(0, CleanBytes(text.substr(0, maxBytes))));
}

}  // namespace vandrell::wire
