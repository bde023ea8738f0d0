/*
 * Measures rich text and finds links in it, treating every character as equally wide. Parse turns
 * the markup into a flat list of shown characters, each carrying the index of its link, and
 * BreakLines cuts that list into lines. Both the size queries and the link hit test go through
 * these two steps, so for the same width they agree on where lines break. Nothing is cached:
 * queries parse the current text again, so a changed field shows in the next call.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/TypeRegistration.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Glyph {
    std::string bytes;  // one UTF-8 code point
    // Index into Parsed::links, or -1 for a character outside any link.
    int link = -1;
    bool isSpace() const { return bytes == " " || bytes == "\t"; }
    bool isBreak() const { return bytes == "\n"; }
};

struct Parsed {
    std::vector<Glyph> glyphs;
    std::vector<Text::LinkInfo> links;
};

bool IsKnownTag(const std::string& name) {
    static const char* const known[] = {"b",    "i",   "u",   "s",    "color",   "size",   "alpha", "mark",
                                        "font", "sup", "sub", "nobr", "voffset", "cspace", "align", "link"};
    for (const char* k : known)
        if (name == k) return true;
    return false;
}

// Strips one pair of matching quotes, so "home" and 'home' both give home; a lone or mismatched
// quote stays.
std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The high bits of a UTF-8 lead byte give the length of its sequence: 0xE2 >> 4 is 0xE, so three
// bytes.
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray byte counts as one character
}

Parsed Parse(const std::string& source, bool rich) {
    Parsed out;
    // An index rather than a pointer, since out.links may reallocate as more links are added.
    int openLink = -1;
    size_t i = 0;
    while (i < source.size()) {
        if (rich && source[i] == '<') {
            const size_t close = source.find('>', i + 1);
            if (close != std::string::npos) {
                std::string inner = source.substr(i + 1, close - i - 1);
                const bool closing = !inner.empty() && inner[0] == '/';
                if (closing) inner.erase(0, 1);
                const size_t eq = inner.find('=');
                const size_t space = inner.find(' ');
                // npos is the largest size_t, so min picks whichever separator exists, and with
                // neither the whole tag is the name: "size=20" gives "size".
                const std::string name = inner.substr(0, std::min(eq, space));
                if (name == "br" && !closing) {
                    // The break carries no link even between link tags, so it adds nothing to
                    // linkText or characterCount.
                    out.glyphs.push_back({"\n", -1});
                    i = close + 1;
                    continue;
                }
                if (IsKnownTag(name)) {
                    if (name == "link") {
                        if (closing) {
                            openLink = -1;
                        } else {
                            Text::LinkInfo link;
                            link.linkId = eq == std::string::npos ? "" : Unquote(inner.substr(eq + 1));
                            link.firstCharacterIndex = static_cast<int>(out.glyphs.size());
                            out.links.push_back(link);
                            openLink = static_cast<int>(out.links.size()) - 1;
                        }
                    }
                    // A known tag is skipped whole. An unknown one falls through and only its '<'
                    // is taken as text here; the rest follows character by character, so a real
                    // tag further on is still found.
                    i = close + 1;
                    continue;
                }
            }
        }
        // Clamped to the bytes left, so a sequence cut off at the end of the string is not read
        // past it.
        const size_t length =
            std::min(CodePointLength(static_cast<unsigned char>(source[i])), source.size() - i);
        Glyph g{source.substr(i, length), openLink};
        if (openLink >= 0) {
            out.links[openLink].linkText += g.bytes;
            ++out.links[openLink].characterCount;
        }
        out.glyphs.push_back(std::move(g));
        i += length;
    }
    return out;
}

struct Line {
    int first = 0;  // glyph index
    int count = 0;  // glyphs on the line, trailing spaces included
    int shown = 0;  // glyphs that take width (trailing spaces left out)
};

// Greedy wrapping: a line grows until a visible character no longer fits, then ends after its last
// space, or inside the word if it has none. With room for 4, "ab cde" overflows at 'd' and becomes
// "ab " and "cde". Empty text gives no lines at all.
std::vector<Line> BreakLines(const std::vector<Glyph>& glyphs, float advance, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    const int n = static_cast<int>(glyphs.size());
    if (n == 0) return lines;
    const bool limited = wrap && maxWidth > 0.0f && std::isfinite(maxWidth);
    // How many glyphs fit on a line; at least one, so a narrow box still makes progress.
    const int fit = limited ? std::max(1, static_cast<int>(std::floor(maxWidth / advance + 1e-4f))) : n + 1;
    // Records the glyphs from first up to, but not including, end. The line keeps its trailing
    // spaces in count so that glyph indices stay continuous, while shown leaves them out.
    auto finish = [&](int first, int end) {
        Line line{first, end - first, end - first};
        while (line.shown > 0 && glyphs[first + line.shown - 1].isSpace())
            --line.shown;
        lines.push_back(line);
    };
    int start = 0;
    int lastSpace = -1;
    for (int i = 0; i < n; ++i) {
        // The break itself belongs to no line, so text ending in one gets an empty last line that
        // still counts towards the height.
        if (glyphs[i].isBreak()) {
            finish(start, i);
            start = i + 1;
            lastSpace = -1;
            continue;
        }
        // Spaces may run past the limit without wrapping; only the next visible character is
        // tested against it.
        if (glyphs[i].isSpace()) {
            lastSpace = i;
            continue;
        }
        if (i - start + 1 > fit) {
            const int end = lastSpace >= start ? lastSpace + 1 : i;
            finish(start, end);
            start = end;
            lastSpace = -1;
            for (int k = start; k < i; ++k)
                if (glyphs[k].isSpace()) lastSpace = k;
        }
    }
    finish(start, n);
    return lines;
}

float WidestLine(const std::vector<Line>& lines, float advance) {
    int widest = 0;
    for (const Line& l : lines)
        widest = std::max(widest, l.shown);
    return static_cast<float>(widest) * advance;
}

}  // namespace

std::string Text::parsedText() const {
    std::string out;
    for (const Glyph& g : Parse(text, richText).glyphs)
        out += g.bytes;
    return out;
}

std::vector<Text::LinkInfo> Text::linkInfo() const {
    return Parse(text, richText).links;
}

// Wrapping is off here, so this is the width of the longest line between explicit breaks.
float Text::preferredWidth() const {
    const Parsed p = Parse(text, richText);
    return WidestLine(BreakLines(p.glyphs, characterAdvance(), 0.0f, false), characterAdvance());
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    // Without a rect the width is 0, which BreakLines takes as no limit, so only explicit breaks
    // count.
    const float width = rt ? rt->rect().width : 0.0f;
    return GetPreferredValues(width, std::numeric_limits<float>::infinity()).y;
}

// The height does not affect the result. At font size 36 and line spacing 1, "Hi" gives 2 x 18 =
// 36 by 43.2; empty text gives (0, 0).
Vector2 Text::GetPreferredValues(float width, float /*height*/) const {
    const Parsed p = Parse(text, richText);
    const std::vector<Line> lines = BreakLines(p.glyphs, characterAdvance(), width, enableWordWrapping);
    return {WidestLine(lines, characterAdvance()), static_cast<float>(lines.size()) * lineHeight()};
}

// Lays the text out again in the label's own rect and tests the point against each character cell.
// The first cell hit decides, even when its character has no link and the answer is -1.
int Text::FindIntersectingLink(Vector2 screenPoint, GameObject* /*camera*/) const {
    const RectTransform* rt = rectTransform();
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(screenPoint, local)) return -1;
    const Parsed p = Parse(text, richText);
    if (p.links.empty()) return -1;
    const Rect box = rt->rect();
    const float advance = characterAdvance();
    const float lh = lineHeight();
    const std::vector<Line> lines = BreakLines(p.glyphs, advance, box.width, enableWordWrapping);
    // The anchor's number is read as row * 3 + column, so 5 means middle row, right column. The
    // order of the enum's values matters here.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float blockHeight = static_cast<float>(lines.size()) * lh;
    const float top =
        row == 0 ? box.yMax() : (row == 1 ? box.center().y + blockHeight * 0.5f : box.yMin() + blockHeight);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        // Local y grows upwards, so lines step down from the top: with top at 100 and a line
        // height of 43.2, the second line spans 56.8 down to 13.6.
        const float lineTop = top - static_cast<float>(li) * lh;
        if (local.y > lineTop || local.y < lineTop - lh) continue;
        const float width = static_cast<float>(line.shown) * advance;
        const float left =
            column == 0 ? box.xMin() : (column == 1 ? box.center().x - width * 0.5f : box.xMax() - width);
        // Trailing spaces have no cell, matching the width used to align the line.
        for (int k = 0; k < line.shown; ++k) {
            const float x0 = left + static_cast<float>(k) * advance;
            if (local.x >= x0 && local.x <= x0 + advance) return p.glyphs[line.first + k].link;
        }
    }
    return -1;
}

// An empty optional means no link was hit; a link tag written without '=' gives an empty string
// instead. The index stays valid for the second parse because the text has not changed in between.
std::optional<std::string> Text::LinkIdAt(Vector2 screenPoint, GameObject* camera) const {
    const int index = FindIntersectingLink(screenPoint, camera);
    if (index < 0) return std::nullopt;
    return linkInfo()[index].linkId;
}

namespace {
// These strings stand apart from the C++ names, so renaming a member does not rename its
// registered field.
const TypeRegistration<Text> registration("Text", [](auto& t) {
    t.template Base<Graphic>();
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("richText", &Text::richText)
        .Field("enableWordWrapping", &Text::enableWordWrapping)
        .Field("alignment", &Text::alignment)
        .Method("SetText", &Text::SetText);
});
}  // namespace

}  // namespace engine
