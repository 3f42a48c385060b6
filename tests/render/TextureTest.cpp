/*
 * Encodes tiny pictures in memory with stb_image_write, decodes them through Texture::LoadPNG and
 * compares single pixels with the colours that went in. The encoder's bytes go either straight to
 * the loader or through a file in the fixture's data folder, so both overloads are covered. Input
 * that cannot be decoded, and sizes that cannot be created, must give a null texture, with the
 * reason checked in the fixture's log. The last test skips decoding and edits a texture made in
 * code, reading the results back through GetPixel and Sample.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

namespace {

using eng::Color32;
using eng::Texture;

// A 2x2 PNG, written top row first as PNG stores it: red, green / blue, white.
std::vector<uint8_t> TwoByTwoPng() {
    // The last pixel has alpha 128, so a decoder that dropped or forced alpha would be noticed.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            // The encoder takes a plain function pointer, so the lambda captures nothing and gets
            // the vector through ctx. It appends, because output may arrive in several pieces.
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, 2, 2, 4, rgba, 8);
    return out;
}

class TextureTest : public test::EngineTest {};

TEST_F(TextureTest, PngDecodesWithRowZeroAtTheBottom) {
    auto t = Texture::LoadPNG(TwoByTwoPng(), "tiny");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->GetPixel(0, 1), Color32(255, 0, 0, 255));  // PNG's top-left
    EXPECT_EQ(t->GetPixel(1, 1), Color32(0, 255, 0, 255));
    EXPECT_EQ(t->GetPixel(0, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(t->GetPixel(1, 0), Color32(255, 255, 255, 128));
    // uv (0,0) is the bottom-left.
    EXPECT_EQ(t->Sample({0.1f, 0.1f}), Color32(0, 0, 255, 255));
}

TEST_F(TextureTest, JpegPicturesDecodeToo) {
    std::vector<uint8_t> rgb(16 * 8 * 3, 200);
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, 16, 8, 3, rgb.data(), 90);
    auto t = Texture::LoadPNG(out, "banner.jpg");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 16);
    EXPECT_EQ(t->height(), 8);
    // JPEG is lossy, so the flat 200 may come back slightly off; it has no alpha, which must read
    // as 255.
    EXPECT_NEAR(t->GetPixel(3, 3).g, 200, 3);
    EXPECT_EQ(t->GetPixel(3, 3).a, 255);
}

TEST_F(TextureTest, PngFromFileAndUnreadableInput) {
    auto bytes = TwoByTwoPng();
    std::string path = dataDir.str() + "/pic.png";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // LoadPNG opens the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(Texture::LoadPNG(path));

    EXPECT_FALSE(Texture::LoadPNG(dataDir.str() + "/missing.png"));
    EXPECT_TRUE(log.Contains("texture: cannot open"));

    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    EXPECT_FALSE(Texture::LoadPNG(cut, "cut.png"));
    std::vector<uint8_t> junk(64, 0x42);
    EXPECT_FALSE(Texture::LoadPNG(junk, "junk.png"));
    EXPECT_FALSE(Texture::LoadPNG(std::vector<uint8_t>{}, "empty.png"));
    EXPECT_TRUE(log.Contains("texture: cannot read picture junk.png"));
}

TEST_F(TextureTest, MadeInCodeWithEditsCountedByVersion) {
    EXPECT_FALSE(Texture::Create(0, 4));
    EXPECT_FALSE(Texture::Create(4, -1));
    EXPECT_TRUE(log.Contains("texture: bad size"));

    auto t = Texture::Create(4, 4, Color32(0, 0, 0, 255));
    ASSERT_TRUE(t);
    uint32_t v = t->version();
    // Asks for columns and rows 2 to 11 of a 4x4 texture; just 2 and 3 exist.
    t->FillRect(2, 2, 10, 10, Color32(9, 9, 9, 255));  // clipped at the edge
    t->SetPixel(-1, 0, Color32(1, 1, 1, 1));             // ignored
    t->Apply();
    EXPECT_GT(t->version(), v);
    EXPECT_EQ(t->GetPixel(3, 3), Color32(9, 9, 9, 255));
    EXPECT_EQ(t->GetPixel(1, 1), Color32(0, 0, 0, 255));
    // Reading outside gives transparent black, which differs from the opaque black fill.
    EXPECT_EQ(t->GetPixel(7, 7), Color32(0, 0, 0, 0));

    // A 2x2 block needs four colours; three are refused and the size stays 4.
    std::vector<Color32> wrong(3);
    EXPECT_FALSE(t->SetPixels(2, 2, wrong));
    EXPECT_EQ(t->width(), 4);

    t->wrapMode = eng::WrapMode::Repeat;
    // Repeat turns 1.9 into 0.9, and 0.9 * 4 = 3.6 falls in texel 3. Clamp below turns -3 into 0,
    // texel 0.
    EXPECT_EQ(t->Sample({1.9f, 1.9f}), t->GetPixel(3, 3));
    t->wrapMode = eng::WrapMode::Clamp;
    EXPECT_EQ(t->Sample({-3.0f, -3.0f}), t->GetPixel(0, 0));
}

}  // namespace
