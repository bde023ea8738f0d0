#include "UITestSupport.h"
#include "engine/ui/Text.h"

using engine::Text;
using engine::Vector2;

namespace {

class Label : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Root");
        label = MakeElement<Text>("Label", canvas, 0, 0, 200, 100);
        label->fontSize = 20;  // 10 wide per character, 24 high per line
    }
    engine::Canvas* canvas = nullptr;
    Text* label = nullptr;
};

TEST_F(Label, PreferredSizeFollowsTheFixedMetric) {
    struct Case {
        std::string text;
        float width;   // unwrapped
        float height;  // wrapped to 200
    };
    // Width is that of the longest line before wrapping: "lines!" has 6 characters, so 60. The
    // last but one row is 24 characters, 240 wide; at 200 its final word moves down, giving 2 x 24
    // = 48. The accented letter takes two bytes but counts as one character, so that row is 40
    // wide. Empty text has no line and so no height.
    const Case cases[] = {{"", 0, 0},
                          {"Hello", 50, 24},
                          {"<b>Hello</b>", 50, 24},
                          {"two\nlines!", 60, 48},
                          {"one<br>two", 30, 48},
                          {"<tag>", 50, 24},  // not a tag we know: shown as written
                          {"aaaa bbbb cccc dddd eeee", 240, 48},
                          {"caf\xc3\xa9", 40, 24}};
    for (const Case& c : cases) {
        label->text = c.text;
        EXPECT_FLOAT_EQ(label->preferredWidth(), c.width) << c.text;
        EXPECT_FLOAT_EQ(label->preferredHeight(), c.height) << c.text;
    }
}

TEST_F(Label, WrappingBreaksAtSpacesAndInsideLongWords) {
    label->text = "abcdefghijklmnopqrstuvwxyz";
    // Ten letters fit in 100, so 26 letters split into 10, 10 and 6: three lines, 72 high.
    EXPECT_EQ(label->GetPreferredValues(100, 1000), Vector2(100, 72));
    label->text = "ab cd ef";
    // "ab cd" is 50 wide and fits in 55, while "ef" moves down. The space at the break adds no
    // width.
    EXPECT_EQ(label->GetPreferredValues(55, 1000), Vector2(50, 48));
    label->enableWordWrapping = false;
    // With wrapping off the width limit is ignored: 8 characters on one line.
    EXPECT_EQ(label->GetPreferredValues(55, 1000), Vector2(80, 24));
}

TEST_F(Label, LinkHitTestFindsTheLinkUnderThePoint) {
    // The link ids are given once in double and once in single quotes, and a later test uses none.
    label->text =
        "Read <link=\"https://www.example.com/terms\">terms</link> and <link='privacy'>privacy</link>";
    ASSERT_EQ(label->linkInfo().size(), 2u);
    EXPECT_EQ(label->linkInfo()[0].linkText, "terms");
    EXPECT_EQ(label->parsedText(), "Read terms and privacy");
    // Upper-left aligned in a 200 x 100 box at the screen's corner; line 1 is y 76..100.
    // "Read " takes 0..50, "terms" 50..100, " and " 100..150, "privacy" wraps to line 2 (y 52..76).
    struct Case {
        Vector2 at;
        int link;
    };
    const Case cases[] = {{{55, 90}, 0}, {{99, 80}, 0},  {{20, 90}, -1}, {{120, 90}, -1},
                          {{5, 60}, 1},  {{75, 60}, -1}, {{55, 40}, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(label->FindIntersectingLink(c.at), c.link) << c.at.x << "," << c.at.y;
    // The id comes from the tag, not from the words shown.
    EXPECT_EQ(label->LinkIdAt({55, 90}).value_or(""), "https://www.example.com/terms");
    EXPECT_FALSE(label->LinkIdAt({20, 90}).has_value());
}

TEST_F(Label, CentredTextPlacesLinksInTheMiddle) {
    label->alignment = Text::Alignment::MiddleCenter;
    label->text = "<link=x>ab</link>";
    // Two characters, 20 wide, centred in 0..200 and 38..62 high around y 50.
    EXPECT_EQ(label->FindIntersectingLink({95, 50}), 0);
    // The text covers 90..110 across, so 85 is just left of it, and the next point at y 70 is
    // above its top at 62.
    EXPECT_EQ(label->FindIntersectingLink({85, 50}), -1);
    EXPECT_EQ(label->FindIntersectingLink({95, 70}), -1);
}

}  // namespace
