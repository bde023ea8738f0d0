/*
 * Checks that the sprite catalogue takes its sizes from ui/sprites.json in the asset folder and
 * that malformed data is reported without losing good entries. Each case gets fresh folders, its
 * own engine and its own log capture. The table and the capture are set up before the engine, so
 * both are in place whenever the table is read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/SpriteCatalog.h"
#include "support/EngineTestSupport.h"

namespace {

// Sizes come from the park's sprite table; a malformed table or entry is reported and the rest kept.
TEST(SpriteCatalogTest, SizesAreReadFromTheSpriteTableAndBadEntriesAreReported) {
    struct Case {
        const char* what;
        const char* file;  // nullptr: no table at all
        bool coinKnown;
        const char* message;
    };
    // In the second case "star" has one number where a size needs two, so the message names that
    // entry while "coin" stays known.
    const Case cases[] = {
        {"good table", R"({"sprites": {"coin": [64, 48], "star": [32, 32]}})", true, nullptr},
        {"one bad entry", R"({"sprites": {"coin": [64, 48], "star": [32]}})", true, "sprites.star"},
        {"not a table", R"(["coin"])", false, "expected {\"sprites\""},
        {"no table", nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir assets;
        testing_support::TempDir data;
        if (c.file) assets.Write("ui/sprites.json", c.file);
        testing_support::LogCapture log;
        engine::Engine engine(engine::EngineOptions{assets.path(), data.path()});
        engine::SpriteCatalog& catalog = engine::SpriteCatalog::Current();
        EXPECT_EQ(catalog.Size("coin").has_value(), c.coinKnown);
        if (c.coinKnown) {
            EXPECT_FLOAT_EQ(catalog.Size("coin")->x, 64.0f);
            EXPECT_FLOAT_EQ(catalog.Size("coin")->y, 48.0f);
        }
        // A null message means that the log is not examined, not that it has to be empty.
        if (c.message) {
            EXPECT_TRUE(log.Contains(c.message));
        }
        // This replaces the size read from the table in the first two cases and adds a new one in
        // the others.
        catalog.Register("coin", {10, 20});
        EXPECT_FLOAT_EQ(catalog.Size("coin")->y, 20.0f) << "code may add or replace sizes";
    }
}

}  // namespace
