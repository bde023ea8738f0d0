/*
 * Tests the reader and player for input scripts, which hold one JSON action per line. Parsing
 * turns text into entries that carry a line number and an event due by time or by frame, and
 * playing a file hands such entries to the input system. A bad line ends the reading, but what
 * came before it is kept, and both the parse and the play tests rely on that.
 */
#include "engine/ui/InputScript.h"

#include "UITestSupport.h"

using engine::InputScript;

namespace {

class Script : public ui_test::UIFixture {};

TEST_F(Script, ReadsEveryActionKind) {
    std::vector<InputScript::Entry> entries;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(R"(# a tap and a look
{"frame": 2, "action": "touchDown", "args": {"id": 1, "x": 10, "y": 20}}
{"time": 0.5, "action": "touchMove", "args": {"id": 1, "x": 30, "y": 20}}

{"time": 0.75, "action": "touchUp", "args": {"id": 1}}
{"time": 1, "action": "pointerDown", "args": {"x": 5, "y": 5}}
{"time": 1, "action": "pointerUp"}
{"time": 1, "action": "stick", "args": {"path": "<Gamepad>/leftStick", "x": 0, "y": 1}}
{"time": 1, "action": "pad", "args": {"name": "Rotate", "x": 2, "y": 0}}
{"time": 2, "action": "actionTap", "args": {"name": "Jump"}}
)",
                                   "play.jsonl", entries, error))
        << error;
    // The comment line and the blank line give no entries, which leaves eight.
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_FALSE(entries[0].byTime);
    EXPECT_EQ(entries[0].frame, 2);
    EXPECT_EQ(entries[0].event.id, 1);
    EXPECT_EQ(entries[1].line, 3);
    // The stick's path is stored in the same name field that other actions use for their names.
    EXPECT_EQ(entries[5].event.name, "<Gamepad>/leftStick");
    EXPECT_EQ(entries[7].event.kind, engine::InputEvent::Kind::ActionTap);
}

TEST_F(Script, MalformedLineIsNamedAndReadingStopsThere) {
    struct Case {
        std::string badLine;
        std::string message;
    };
    const Case cases[] = {
        {"{\"time\": 1, \"action\": ", "not valid JSON"},
        {"{\"action\": \"touchUp\"}", "give either \"time\" or \"frame\""},
        {"{\"time\": 1, \"frame\": 2, \"action\": \"touchUp\"}", "give either"},
        {"{\"time\": -1, \"action\": \"touchUp\"}", "time must be"},
        {"{\"frame\": 0, \"action\": \"touchUp\"}", "frame must be"},
        {"{\"time\": 1, \"action\": \"jump\"}", "unknown action \"jump\""},
        {"{\"time\": 1, \"action\": \"touchDown\", \"args\": {\"x\": 1}}", "needs numbers x and y"},
        {"{\"time\": 1, \"action\": \"pad\", \"args\": {\"x\": 1, \"y\": 1}}", "needs a text \"name\""},
        {"{\"time\": 1, \"action\": \"touchUp\", \"args\": {\"id\": \"one\"}}", "id must be"}};
    for (const Case& c : cases) {
        std::vector<InputScript::Entry> entries;
        std::string error;
        const std::string text =
            "{\"time\": 0, \"action\": \"touchDown\", \"args\": {\"x\": 1, \"y\": 1}}\n" + c.badLine +
            "\n{\"time\": 3, \"action\": \"touchUp\"}\n";
        EXPECT_FALSE(InputScript::Parse(text, "play.jsonl", entries, error)) << c.badLine;
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix.
        EXPECT_EQ(error.rfind("play.jsonl:2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(entries.size(), 1u);
    }
}

// Neither the touchDown nor the touchUp gives an id, yet they pair up into one click, so the
// default id is the same for both.
TEST_F(Script, PlayedScriptPressesLikeAFinger) {
    const std::string path =
        assets.Write("play.jsonl",
                     "{\"time\": 0.1, \"action\": \"touchDown\", \"args\": {\"x\": 50, \"y\": 50}}\n"
                     "{\"time\": 0.2, \"action\": \"touchUp\"}\n"
                     "oops\n"
                     "{\"time\": 0.3, \"action\": \"touchDown\", \"args\": {\"x\": 50, \"y\": 50}}\n");
    engine::Canvas* canvas = MakeCanvas("Root");
    MakeElement("RootButton", canvas, 0, 0, 100, 100)->gameObject()->AddComponent<ui_test::PointerLog>();
    // Created before Play, because the message is logged while the file is being read.
    testing_support::LogCapture log;
    // False means that the script was cut short, not that nothing will happen: the two entries
    // before the bad line are still queued and play below.
    EXPECT_FALSE(InputScript::Play(path, input()));
    EXPECT_TRUE(log.Contains("play.jsonl:3: not valid JSON; the script stops there"));
    // Half a second runs past the 0.3 s of the entry after the bad line. Had that entry been
    // queued, a second enter and down would be logged.
    engine->Run(0.5, 0.05);
    EXPECT_EQ(TakeLog(), (ui_test::Lines{"RootButton.enter", "RootButton.down", "RootButton.up",
                                         "RootButton.click", "RootButton.exit"}));
}

TEST_F(Script, MissingFileIsReported) {
    testing_support::LogCapture log;
    EXPECT_FALSE(InputScript::Play(assets.path() + "/none.jsonl", input()));
    EXPECT_TRUE(log.Contains("cannot be read"));
}

}  // namespace
