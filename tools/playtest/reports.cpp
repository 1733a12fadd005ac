/*
 * Lays out the state of a running game as JSON, one object with named members per report.
 * Overloads of ToJson turn vectors, rects and message arguments into plain values. The reports on
 * status, objects, UI and prefs read the world as it stands, while those on messages and the log
 * take what the session has gathered, so each message is reported once.
 */
#include "playtest/reports.h"

#include <nlohmann/json.hpp>

#include "platform/physics/body.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"

namespace vandrell::playtest {
namespace {

/// Floats print with a tail of noise otherwise.
double Tidy(float value) {
    // 0.1f widens to about 0.1000000015; times 1000 and rounded it is 100, and the division gives
    // 0.1.
    return std::round(value * 1000.0) / 1000;
}

Json ToJson(const Vec3& v) {
    return {v.x, v.y, v.z};
}

Json ToJson(const Rect& rect) {
    return {Tidy(rect.x), Tidy(rect.y), Tidy(rect.width), Tidy(rect.height)};
}

Json ToJson(const Argument& argument) {
    if (const auto* whole = std::get_if<int>(&argument)) return *whole;
    if (const auto* real = std::get_if<double>(&argument)) return *real;
    if (const auto* text = std::get_if<std::string>(&argument)) return *text;
    if (const auto* vector = std::get_if<Vec3>(&argument)) return ToJson(*vector);
    // An argument that holds none of these four kinds is reported as null.
    return nullptr;
}

}  // namespace

Json ReportStatus(const World& world) {
    return {{"scene", world.SceneName()},
            {"frame", world.Frame()},
            {"time", world.SecondsInScene()},
            {"timeScale", world.TimeScale()}};
}

Json ReportObjects(const World& world, std::string_view tag) {
    Json objects = Json::array();
    for (const auto& object : world.Objects()) {
        if (!object->IsActive() || (!tag.empty() && object->tag != tag)) continue;
        Json components = Json::array();
        for (const auto& each : object->Components()) components.push_back(each->ClassName());
        // An object without a Body still gets a velocity, of zero, so the entries all have the
        // same members.
        const Body* body = object->Get<Body>();
        objects.push_back({{"id", object->Id()},
                           {"name", object->name},
                           {"tag", object->tag},
                           {"position", ToJson(object->Position())},
                           {"velocity", ToJson(body ? body->velocity : Vec3(0))},
                           {"components", std::move(components)}});
    }
    return {{"objects", std::move(objects)}};
}

Json ReportUi(const World& world) {
    Json report;
    // Made up front so that a kind with nothing to show is still an empty array. It also fixes
    // their order, since ordered_json keeps members as they were inserted.
    for (const char* kind : {"labels", "sprites", "buttons", "inputs"})
        report[kind] = Json::array();
    for (const PlacedWidget& placed : world.Use<Ui>().Shown()) {
        const Object& object = placed.widget->Owner();
        const auto add = [&](const char* kind, const Json& details) {
            Json entry{{"name", object.name}};
            entry.update(details);
            entry["rect"] = ToJson(placed.rect);
            report[kind].push_back(std::move(entry));
        };
        if (const auto* label = dynamic_cast<const Label*>(placed.widget)) {
            add("labels", {{"text", label->text}});
        } else if (const auto* sprite = dynamic_cast<const Sprite*>(placed.widget)) {
            add("sprites", {{"sprite", sprite->sprite}, {"alpha", Tidy(placed.alpha)}});
        } else if (const auto* input = dynamic_cast<const TextInput*>(placed.widget)) {
            // For a masked input the report tells that it is masked and leaves out the text.
            add("inputs", input->masked ? Json{{"masked", true}} : Json{{"text", input->text}});
        }
        // Asked for each placed widget, whatever its kind: a sprite whose owner has a live Button
        // gives one entry under sprites and another, with the same rect, under buttons.
        if (const Button* button = object.Get<Button>(); button && button->IsLive()) {
            add("buttons", {{"handler", button->BoundTo()}});
        }
    }
    return report;
}

Json ReportPrefs(const World& world) {
    // Starts as an object, so a world with no prefs gives {} and not null.
    Json prefs = Json::object();
    for (const auto& [key, value] : world.Use<Prefs>().All()) {
        prefs[key] = std::visit([](const auto& held) { return Json(held); }, value);
    }
    return {{"prefs", std::move(prefs)}};
}

Json ReportMessages(Session& session) {
    Json messages = Json::array();
    for (const SentMessage& sent : session.TakeMessages()) {
        messages.push_back({{"time", sent.time},
                            {"name", sent.name},
                            {"arg", ToJson(sent.argument)},
                            {"to", sent.to}});
    }
    return {{"messages", std::move(messages)}};
}

Json ReportLog(Session& session) {
    Json lines = Json::array();
    for (const log::Line& line : session.TakeLog()) {
        lines.push_back({{"level", log::Name(line.level)}, {"text", line.text}});
    }
    return {{"log", std::move(lines)}};
}

}  // namespace vandrell::playtest
