/*
 * Exercises PNG saving and loading through real files in a scratch directory that is created
 * before a test and deleted after it. Successful paths write a patterned image, read it back and
 * compare pixels. Failing paths check both the false or empty result and the message left in the
 * error string.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "engine/render/image.h"

namespace engine {
namespace {

class PngFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps tests that run in parallel from deleting each other's
        // files.
        dir_ = std::filesystem::temp_directory_path() /
               ("render_png_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before a test loads them.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Products wrap modulo 256 in the casts: at x = 7 red is 259, stored as 3. Alpha varies along
    // with colour, so a lossy alpha step would show up.
    static Image gradient(int w, int h) {
        Image image(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Translucent and fully transparent pixels with colour must survive unchanged.
                image.set(x, y, Rgba8{static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53),
                                      static_cast<uint8_t>(x * y), static_cast<uint8_t>((x + y) * 29)});
            }
        }
        return image;
    }

    std::filesystem::path dir_;
};

TEST_F(PngFiles, RgbaRoundTripKeepsEveryPixel) {
    const Image original = gradient(7, 5);
    std::string error;
    ASSERT_TRUE(savePng(dir_ / "a.png", original, &error)) << error;
    const auto loaded = loadPng(dir_ / "a.png", &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->width, 7);
    EXPECT_EQ(loaded->height, 5);
    EXPECT_EQ(loaded->pixels, original.pixels);
}

TEST_F(PngFiles, RgbRoundTripKeepsColoursAndLoadsOpaque) {
    const Image original = gradient(6, 4);
    const Image rgb = toRgb(original);
    // Three bytes per pixel here, 72 in total, against 96 for the RGBA original.
    ASSERT_EQ(rgb.pixels.size(), 6u * 4u * 3u);
    std::string error;
    ASSERT_TRUE(savePngRgb(dir_ / "rgb.png", rgb, &error)) << error;
    const auto loaded = loadPng(dir_ / "rgb.png", &error);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(loaded->width, 6);
    ASSERT_EQ(loaded->height, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const Rgba8 want = original.at(x, y);
            // The source alpha is dropped on saving, so the loader has to supply 255.
            EXPECT_EQ(loaded->at(x, y), (Rgba8{want.r, want.g, want.b, 255})) << x << "," << y;
        }
    }
}

TEST_F(PngFiles, UnreadableFilesGiveNulloptAndAReason) {
    // A real PNG cut short, plain garbage and a missing file.
    ASSERT_TRUE(savePng(dir_ / "truncated.png", gradient(16, 16)));
    // Half the file still starts with the PNG signature, so the loader must notice the missing
    // data itself.
    std::filesystem::resize_file(dir_ / "truncated.png", std::filesystem::file_size(dir_ / "truncated.png") / 2);
    writeBytes(dir_ / "garbage.png", "this is not a picture at all");

    for (const char* name : {"truncated.png", "garbage.png", "missing.png"}) {
        std::string error;
        EXPECT_FALSE(loadPng(dir_ / name, &error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << name << ": " << error;
    }
}

TEST_F(PngFiles, SaveRefusesMismatchedBuffersAndBadPaths) {
    Image wrongSize(4, 4);
    // A 4x4 RGBA image needs 64 bytes; the declared size stays while the buffer shrinks to 10.
    wrongSize.pixels.resize(10);
    std::string error;
    EXPECT_FALSE(savePng(dir_ / "x.png", wrongSize, &error));
    EXPECT_FALSE(error.empty());

    // Cleared so that a message left by the previous call cannot satisfy the next check.
    error.clear();
    EXPECT_FALSE(savePngRgb(dir_ / "y.png", Image(4, 4), &error));  // 4 channels handed to the RGB writer
    EXPECT_FALSE(error.empty());

    error.clear();
    // The parent directories do not exist, and saving is expected to fail rather than create them.
    EXPECT_FALSE(savePng(dir_ / "no" / "such" / "dir.png", gradient(2, 2), &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
