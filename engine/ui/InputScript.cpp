/*
 * Turns a text of one JSON object per line into input events queued on an InputSystem. Play reads
 * the file, Parse walks its lines and lets ParseLine check each one against the kActions table,
 * and Schedule queues the resulting entries by time or by frame. The first bad line ends the
 * parsing, and its message travels back up with the source name and line number.
 */
#include "engine/ui/InputScript.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/ui/InputSystem.h"

namespace engine {

namespace {

// Ties an action word to an event kind and to the arguments ParseLine must demand for it. A new
// action needs just a row in the table, as long as these columns can describe its arguments.
struct ActionForm {
    const char* name;
    InputEvent::Kind kind;
    bool position;     // needs x and y
    bool id;           // takes a finger id
    const char* text;  // the string argument it needs, if any
};

// The row for pointerUp asks for no position because x and y are optional there; ParseLine treats
// that case by itself.
const ActionForm kActions[] = {
    {"pointerDown", InputEvent::Kind::PointerDown, true, false, nullptr},
    {"pointerMove", InputEvent::Kind::PointerMove, true, false, nullptr},
    {"pointerUp", InputEvent::Kind::PointerUp, false, false, nullptr},
    {"touchDown", InputEvent::Kind::TouchDown, true, true, nullptr},
    {"touchMove", InputEvent::Kind::TouchMove, true, true, nullptr},
    {"touchUp", InputEvent::Kind::TouchUp, false, true, nullptr},
    {"stick", InputEvent::Kind::Control, true, false, "path"},
    {"pad", InputEvent::Kind::PadDelta, true, false, "name"},
    {"actionPress", InputEvent::Kind::ActionPress, false, false, "name"},
    {"actionRelease", InputEvent::Kind::ActionRelease, false, false, "name"},
    {"actionTap", InputEvent::Kind::ActionTap, false, false, "name"},
};

// Fills `entry` from one line. On failure it returns false with the reason in `problem`, and the
// entry may be half filled, so it must be dropped. The returns use the comma operator: the text is
// assigned first, then false is the result.
bool ParseLine(const nlohmann::json& j, InputScript::Entry& entry, std::string& problem) {
    if (!j.is_object()) return problem = "expected an object", false;
    const bool hasTime = j.contains("time");
    const bool hasFrame = j.contains("frame");
    // Equal flags mean that both were given or neither was, and either way the moment is unclear.
    if (hasTime == hasFrame) return problem = "give either \"time\" or \"frame\"", false;
    if (hasTime) {
        if (!j["time"].is_number() || j["time"].get<double>() < 0.0)
            return problem = "time must be a number of seconds, 0 or more", false;
        entry.byTime = true;
        entry.time = j["time"].get<double>();
    } else {
        if (!j["frame"].is_number_integer() || j["frame"].get<int64_t>() < 1)
            return problem = "frame must be a whole number, 1 or more", false;
        entry.byTime = false;
        entry.frame = j["frame"].get<int64_t>();
    }
    if (!j.contains("action") || !j["action"].is_string()) return problem = "an \"action\" is needed", false;
    const std::string action = j["action"].get<std::string>();
    const ActionForm* form = nullptr;
    for (const ActionForm& s : kActions)
        if (action == s.name) form = &s;
    if (!form) return problem = "unknown action \"" + action + "\"", false;
    // Static, so that the reference below has a lasting object to bind to when a line has no args.
    // A plain touchUp thus passes and means finger 0.
    static const nlohmann::json noArgs = nlohmann::json::object();
    const nlohmann::json& args = j.contains("args") ? j["args"] : noArgs;
    if (!args.is_object()) return problem = "args must be an object", false;
    entry.event = InputEvent{};
    entry.event.kind = form->kind;
    entry.event.hasPosition = form->position;
    // A pointerUp with x must have y as well and then carries a position. Without x it keeps
    // `hasPosition` false, and a lone y is ignored.
    if (form->position || (form->kind == InputEvent::Kind::PointerUp && args.contains("x"))) {
        if (!args.contains("x") || !args.contains("y") || !args["x"].is_number() || !args["y"].is_number())
            return problem = action + " needs numbers x and y", false;
        entry.event.value = {args["x"].get<float>(), args["y"].get<float>()};
        entry.event.hasPosition = true;
    }
    if (form->id) {
        if (args.contains("id") && !args["id"].is_number_integer())
            return problem = "id must be a whole number", false;
        entry.event.id = args.contains("id") ? args["id"].get<int>() : 0;
    }
    // The argument's key differs by action, \"path\" for a stick and \"name\" for the others, but
    // the text ends up in the event's name either way.
    if (form->text) {
        if (!args.contains(form->text) || !args[form->text].is_string())
            return problem = action + " needs a text \"" + form->text + "\"", false;
        entry.event.name = args[form->text].get<std::string>();
    }
    return true;
}

}  // namespace

// Appends to `entries` without clearing it, and on failure leaves the entries read before the bad
// line in place.
bool InputScript::Parse(const std::string& text, const std::string& source, std::vector<Entry>& entries,
                        std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Skipping \r lets blank lines with Windows line ends count as blank. Blank and # lines
        // are still numbered, so messages match what an editor shows.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // With exceptions turned off, bad JSON comes back as a discarded value instead of being
        // thrown.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        std::string problem;
        Entry entry;
        entry.line = number;
        if (j.is_discarded())
            problem = "not valid JSON";
        else
            ParseLine(j, entry, problem);
        // ParseLine's result can be ignored, since it sets a text in each case where it returns
        // false. A bad third line of run.txt reads as \"run.txt:3: unknown action ...\".
        if (!problem.empty()) {
            error = source + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

void InputScript::Schedule(const std::vector<Entry>& entries, InputSystem& input) {
    for (const Entry& e : entries) {
        if (e.byTime)
            input.ScheduleAtTime(e.event, e.time);
        else
            input.Schedule(e.event, e.frame);
    }
}

bool InputScript::Play(const std::string& path, InputSystem& input) {
    std::ifstream file(path);
    if (!file) {
        Debug::LogError("input script " + path + ": cannot be read");
        return false;
    }
    std::stringstream text;
    // An empty file gives an empty text, which parses to no entries and counts as success.
    text << file.rdbuf();
    std::vector<Entry> entries;
    std::string error;
    const bool ok = Parse(text.str(), path, entries, error);
    if (!ok) Debug::LogError("input script " + error + "; the script stops there");
    Schedule(entries, input);
    return ok;
}

}  // namespace engine
