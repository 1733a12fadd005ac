/*
 * Turns a line of text into a call on the session and its result into a line of JSON. RunCommand
 * splits the line into Words, and Dispatch finds the matching entry in kCommands and checks the
 * number of words before it runs it. The usage text of an entry is also its name, its word count
 * and its line in the help, so these cannot drift apart. Exceptions derived from std::exception
 * become an answer with an error, and the session goes on.
 */
#include "playtest/commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/outside/device.h"
#include "platform/window/window.h"
#include "playtest/autopilot.h"
#include "playtest/media.h"
#include "playtest/reports.h"

namespace vandrell::playtest {
namespace {

/// The words of a command line. The command's own name is word 0.
class Words {
public:
    // The words are views into the line, so its text has to outlive this object. At the last word
    // the end is npos, which substr cuts to the rest of the line and which ends the loop.
    explicit Words(std::string_view line) : line_(line) {
        constexpr std::string_view kBlank = " \t";
        for (auto at = line.find_first_not_of(kBlank); at != line.npos;) {
            const auto end = line.find_first_of(kBlank, at);
            words_.push_back(line.substr(at, end - at));
            at = line.find_first_not_of(kBlank, end);
        }
    }

    std::size_t Count() const { return words_.size(); }
    /// Empty beyond the last.
    std::string Text(std::size_t index) const {
        return std::string(index < Count() ? words_[index] : "");
    }
    /// The whole line from that word on.
    std::string From(std::size_t index) const { return {words_[index].begin(), line_.end()}; }
    // For counts of frames and finger numbers, where zero is allowed but nothing below it.
    int Whole(std::size_t index) const {
        const int value = Number<int>(index);
        if (value < 0) throw Refusal(Text(index) + " is negative");
        return value;
    }
    Vec2 Pixel(std::size_t index) const {
        const float x = Number<float>(index);
        return {x, Number<float>(index + 1)};
    }

private:
    template <class T>
    T Number(std::size_t index) const {
        // Has to be within the count, unlike in Text.
        const std::string_view word = words_[index];
        T value{};
        const auto [end, error] = std::from_chars(word.begin(), word.end(), value);
        // The whole word has to be a number: "12x" is refused, and so is "1.5" where an int is
        // wanted. For floats from_chars also reads "inf" and "nan", which the last test turns
        // away.
        if (error != std::errc() || end != word.end() || !std::isfinite(value)) {
            throw Refusal(Text(index) + " is not a usable number");
        }
        return value;
    }

    std::string_view line_;
    std::vector<std::string_view> words_;
};

struct Command {
    /// Its name and its arguments: "[X]" may be left out, and "X..." takes the rest of the line.
    std::string_view usage;
    /// Gives the members that it adds to the answer, or null.
    std::function<Json(Session&, const Words&)> run;

    /// For a command that adds nothing to the answer.
    Command(std::string_view text, void (*act)(Session&, const Words&))
        : usage(text), run([act](Session& session, const Words& words) {
              act(session, words);
              return Json();
          }) {}
    Command(std::string_view text, Json (*ask)(Session&, const Words&)) : usage(text), run(ask) {}

    // Counts the words of the usage, with each "[" making one optional. "key NAME [FRAMES]" takes
    // 2 or 3 words, and "type TEXT..." takes 2 or more.
    bool Takes(const Words& words) const {
        const std::size_t most = Words(usage).Count();
        return words.Count() >= most - std::ranges::count(usage, '[') &&
               (words.Count() <= most || usage.ends_with("..."));
    }
};

Key KeyNamed(const std::string& name) {
    static const std::map<std::string, Key> kNames{
        {"left", Key::Left}, {"right", Key::Right},   {"up", Key::Up},
        {"down", Key::Down}, {"space", Key::Space},   {"enter", Key::Enter},
        {"tab", Key::Tab},   {"escape", Key::Escape}, {"backspace", Key::Backspace}};
    // A single character is its own key code; only longer names are looked up.
    if (name.size() == 1) return Key{name.front()};
    if (!kNames.contains(name)) throw Refusal("there is no key \"" + name + "\"");
    return kNames.at(name);
}

void Resize(Session& session, const Words& words) {
    const std::optional<IVec2> size = ParseSize(words.Text(1));
    if (!size) throw Refusal(words.Text(1) + " is not a usable size");
    // The autopilot reads this size at each press of its own, so its touch points follow a change.
    session.TheWorld().Use<Device>().screenSize = *size;
}

Input& InputOf(Session& session) {
    return session.TheWorld().Use<Input>();
}

// clang-format off
const Command kCommands[]{
    {"step N", [](Session& s, const Words& w) { s.Step(w.Whole(1)); }},
    {"tap X Y", [](Session& s, const Words& w) { s.Tap(w.Pixel(1)); }},
    {"down F X Y", [](Session& s, const Words& w) { InputOf(s).PressFinger(w.Whole(1), w.Pixel(2)); }},
    {"move F X Y", [](Session& s, const Words& w) { InputOf(s).MoveFinger(w.Whole(1), w.Pixel(2)); }},
    {"up F", [](Session& s, const Words& w) { InputOf(s).LiftFinger(w.Whole(1)); }},
    {"click HANDLER", [](Session& s, const Words& w) { s.Click(w.Text(1)); }},
    {"type TEXT...", [](Session& s, const Words& w) { s.Type(w.From(1)); }},
    {"key NAME [FRAMES]", [](Session& s, const Words& w) {
        // Held for one frame when no count is given.
        s.HoldKey(KeyNamed(w.Text(1)), w.Count() > 2 ? w.Whole(2) : 1);
    }},
    {"resize WxH", Resize},
    {"objects [TAG]", [](Session& s, const Words& w) { return ReportObjects(s.TheWorld(), w.Text(1)); }},
    {"ui", [](Session& s, const Words&) { return ReportUi(s.TheWorld()); }},
    {"prefs", [](Session& s, const Words&) { return ReportPrefs(s.TheWorld()); }},
    {"messages", [](Session& s, const Words&) { return ReportMessages(s); }},
    {"log", [](Session& s, const Words&) { return ReportLog(s); }},
    {"shot FILE...", [](Session& s, const Words& w) { return Shoot(s, w.From(1)); }},
    {"draw N", [](Session& s, const Words& w) { return DrawFrames(s, w.Whole(1)); }},
    {"record FILE N", [](Session& s, const Words& w) { return RecordSound(s, w.Text(1), w.Whole(2)); }},
    {"autoplay N", [](Session& s, const Words& w) {
        return Json{{"outcome", Name(s.TheAutopilot().Play(w.Whole(1)))}};
    }},
};
// clang-format on

Json Dispatch(Session& session, const Words& words) {
    for (const Command& command : kCommands) {
        // Only the first word has to match, so wrong arguments lead to the usage text and not to
        // an unknown command.
        if (Words(command.usage).Text(0) != words.Text(0)) continue;
        if (!command.Takes(words)) throw Refusal(fmt::format("usage: {}", command.usage));
        return command.run(session, words);
    }
    throw Refusal("there is no command \"" + words.Text(0) + "\"");
}

}  // namespace

std::string RunCommand(Session& session, std::string_view line) {
    // A line that ends in CR LF still has its CR here, which would otherwise stick to the last
    // word.
    if (line.ends_with('\r')) line.remove_suffix(1);
    Json answer{{"ok", true}}, added;
    try {
        added = Dispatch(session, Words(line));
    } catch (const std::exception& trouble) {
        added = {{"ok", false}, {"error", trouble.what()}};
    }
    // Read after the command has run, so the status shows its effect, also when it failed.
    answer.update(ReportStatus(session.TheWorld()));
    // Comes last so that an error's "ok": false replaces the true set above. Null is skipped
    // because update accepts only an object.
    if (added.is_object()) answer.update(added);
    // No indent keeps the answer on one line. Text that is not valid UTF-8 gets replacement
    // characters, where the default handler would throw.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string CommandHelp() {
    std::string help;
    for (const Command& command : kCommands) help += fmt::format("  {}\n", command.usage);
    return help;
}

}  // namespace vandrell::playtest
