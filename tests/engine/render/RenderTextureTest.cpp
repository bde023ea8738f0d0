/*
 * Checks the path from a camera's render target through ReadPixels into a Texture2D and on to PNG
 * bytes and files. The layout test takes the encoded bytes apart by hand, through chunks, zlib
 * wrapper, stored block and scanlines, so it needs no image decoder. Other tests cover refused
 * sizes, failed writes and scene fields that name a render texture asset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/SceneSerializer.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTestSupport.h"

using engine::Color;
using engine::PngWriter;
using engine::RenderTexture;
using engine::Texture2D;

namespace {

// PNG stores its numbers with the highest byte first. The casts come before the shifts so that a
// byte of 0x80 or more is not shifted into the sign bit of an int. The caller must make sure that
// four bytes remain at the given position.
uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

class RenderTextures : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }
};

// Fixed known results pin the algorithms themselves. The chunk walk further down uses the same
// functions to check the encoder, so it could not notice if they were wrong.
TEST(PngChecksums, KnownValues) {
    const std::string check = "123456789";
    EXPECT_EQ(PngWriter::Crc32(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xCBF43926u);
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(PngWriter::Adler32(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
}

TEST_F(RenderTextures, CameraRendersIntoItsTargetAndPixelsCopyToAnRgbTexture) {
    RenderTexture target(4, 2, 24);
    EXPECT_EQ(target.format, engine::RenderTextureFormat::ARGB32);
    auto* camera = engine::GameObject::Create("Photo")->AddComponent<engine::Camera>();
    camera->targetTexture = &target;
    camera->backgroundColor = Color(1, 0, 0, 1);
    camera->Render();
    EXPECT_EQ(camera->renderCount(), 1);
    // Marking one corner after the render lets a swapped or flipped axis in the copy show up.
    target.SetPixel(3, 1, Color(0, 0, 1, 1));

    // ReadPixels takes its source from this shared setting, not from the camera, so it is set
    // before the read and put back to null afterwards.
    RenderTexture::SetActive(&target);
    Texture2D photo(4, 2, engine::TextureFormat::RGB24);
    photo.ReadPixels({0, 0, 4, 2}, 0, 0);
    photo.Apply();
    RenderTexture::SetActive(nullptr);
    // 4 x 2 pixels at three bytes each make 24, so rows are not padded and alpha is dropped. It
    // reads back as 1 below.
    EXPECT_EQ(photo.rawData().size(), 24u);
    EXPECT_EQ(photo.GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(photo.GetPixel(3, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(photo.applyCount(), 1);
}

TEST_F(RenderTextures, ReadPixelsWithoutATargetReadsNothing) {
    testing_support::LogCapture log;
    Texture2D texture(2, 2, engine::TextureFormat::RGB24);
    texture.ReadPixels({0, 0, 2, 2}, 0, 0);
    EXPECT_EQ(texture.GetPixel(1, 1), Color(0, 0, 0, 1));
    EXPECT_TRUE(log.Contains("without an active render texture"));
}

TEST_F(RenderTextures, EmptySizesAreRefused) {
    testing_support::LogCapture log;
    RenderTexture none(0, 10, 24);
    EXPECT_FALSE(none.Create());
    // The texture falls back to a width of 1 and stays usable, while the render texture above
    // reports failure from Create.
    Texture2D tiny(0, -1);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(RenderTextures, PngHoldsTheRowsTopFirstInStoredBlocks) {
    Texture2D image(3, 2, engine::TextureFormat::RGB24);
    image.SetPixel(0, 0, Color(1, 0, 0, 1));  // bottom left
    image.SetPixel(2, 1, Color(0, 1, 0, 1));  // top right
    const std::vector<uint8_t> png = image.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));

    // Walk the chunks, checking each CRC, and collect the image data.
    std::vector<uint8_t> idat;
    // The chunks begin right after the eight signature bytes.
    size_t at = 8;
    std::vector<std::string> types;
    // A chunk has 12 bytes besides its data: four each for length, type and CRC. The loop
    // therefore needs at least that much left.
    while (at + 12 <= png.size()) {
        const uint32_t length = ReadU32(png, at);
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        types.push_back(type);
        // The CRC covers the type and the data but not the length field, so it starts at offset 4
        // and spans length + 4 bytes.
        EXPECT_EQ(ReadU32(png, at + 8 + length), PngWriter::Crc32(png.data() + at + 4, length + 4)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(ReadU32(png, at + 8), 3u);
            EXPECT_EQ(ReadU32(png, at + 12), 2u);
            EXPECT_EQ(png[at + 17], 2);  // RGB
        }
        // This replaces earlier data instead of adding to it, which is enough because the list of
        // types below allows a single IDAT chunk.
        if (type == "IDAT") idat.assign(png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Two bytes of zlib header, one of block header and two each for the block's length and its
    // complement come before the pixels.
    ASSERT_GE(idat.size(), 7u);
    EXPECT_EQ(idat[2], 1);  // one final stored block
    // Cutting 7 bytes from the front and the 4-byte Adler-32 from the end leaves the scanlines,
    // but only because everything fits in one block.
    const std::vector<uint8_t> raw(idat.begin() + 7, idat.end() - 4);
    // Each row is one filter byte plus three pixels of three bytes, so the second row starts at
    // offset 10 and its first pixel at 11.
    ASSERT_EQ(raw.size(), 2u * (1 + 9));
    // Top row first: its last pixel green; the bottom row's first pixel red.
    EXPECT_EQ(std::vector<uint8_t>(raw.begin() + 7, raw.begin() + 10), (std::vector<uint8_t>{0, 255, 0}));
    EXPECT_EQ(std::vector<uint8_t>(raw.begin() + 11, raw.begin() + 14), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(ReadU32(idat, idat.size() - 4), PngWriter::Adler32(raw.data(), raw.size()));
}

TEST_F(RenderTextures, LargeImagesSplitIntoSeveralBlocks) {
    Texture2D image(200, 200, engine::TextureFormat::RGBA32);  // 160200 bytes of scanlines
    const std::vector<uint8_t> png = image.EncodeToPNG();
    EXPECT_GT(png.size(), 160200u);
    // A stored block holds at most 65535 bytes, so 200 x (1 + 800) = 160200 bytes need three.
    // Their 15 bytes of headers, 6 of zlib wrapper and 57 of signature and chunk framing add 78,
    // which fits under 100.
    EXPECT_LT(png.size(), 160200u + 100u);
}

TEST_F(RenderTextures, PngFileIsWrittenIntoItsFolder) {
    Texture2D image(2, 2);
    // The test does not create the photos folder, so the writer has to.
    const std::string path = data.path() + "/photos/shot.png";
    ASSERT_TRUE(PngWriter::WriteFile(path, image.EncodeToPNG()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, image.EncodeToPNG());
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    testing_support::LogCapture log;
    // The parent here is the PNG file just written, so no folder can be made in its place. The
    // call after it has a good path but no data, and each failure logs one error.
    EXPECT_FALSE(PngWriter::WriteFile(data.path() + "/photos/shot.png/inside.png", image.EncodeToPNG()));
    EXPECT_FALSE(PngWriter::WriteFile(path, {}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(RenderTextures, SceneFieldsNameRenderTextureAssets) {
    assets.Write("config/PhotoRT.json", R"({"type": "RenderTexture", "width": 512, "height": 256})");
    // The engine from SetUp started before the asset file existed, so a new one is started with
    // the file in place.
    engine.reset();
    Start();
    const auto scene = nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "Cam", "components": [
        {"type": "Camera", "fields": {"targetTexture": "PhotoRT", "fogStart": 96.4, "fogEnd": 100}}]}]})");
    auto roots = engine::SceneSerializer::Load(scene, "test", 0);
    auto* camera = roots[0]->GetComponent<engine::Camera>();
    ASSERT_NE(camera->targetTexture, nullptr);
    EXPECT_EQ(camera->targetTexture->width, 512);
    // The asset gives no depth, so this is the default.
    EXPECT_EQ(camera->targetTexture->depth, 24);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    EXPECT_FLOAT_EQ(camera->fogStart, 96.4f);
}

}  // namespace
