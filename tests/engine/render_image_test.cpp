/*
 * Checks PNG reading and writing through real files on disk. Each test works in a directory of its
 * own, usually writing small pictures with known pixels, reading them back and comparing sizes and
 * bytes. The row reader is held to the whole reader over files that a helper writes directly with
 * libpng, in layouts that range from packed grey to interlaced. The other tests send pictures
 * through the engine's own savers and loader, and check that refused saves and unreadable files
 * leave a reason in the error string.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "engine/render/image.h"
#include "engine/render/png_file.h"

namespace engine {
namespace {

class PngFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep the path unique, so tests running at once in
        // separate processes do not overwrite or delete each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("render_png_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before the caller opens the file.
    void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The casts wrap modulo 256, so at x = 7 red is 259 - 256 = 3. Red follows x and green follows
    // y, so swapped channels, rows or columns show as a mismatch.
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

// Writes `rgba` through libpng's own writer in another layout: colour type, bit
// depth, interlacing and a gamma chunk as given (grey types take the red channel).
bool writeLayout(const std::filesystem::path& path, const Image& rgba, int colourType, int bitDepth, bool interlaced,
                 bool gamma) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports a failure by jumping back here, where setjmp
    // then returns non-zero. It has to be set before the calls that follow, because libpng aborts
    // the process when it has nowhere to jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgba.width), static_cast<png_uint_32>(rgba.height), bitDepth,
                 colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {  // one entry a pixel (the test images are small)
        // Entry i belongs to pixel i, so the sample written for that pixel further down is simply
        // i. This holds only for pictures of at most 256 pixels.
        for (size_t i = 0; i * 4 < rgba.pixels.size() && i < 256; ++i) {
            palette.push_back({rgba.pixels[i * 4], rgba.pixels[i * 4 + 1], rgba.pixels[i * 4 + 2]});
            paletteAlpha.push_back(rgba.pixels[i * 4 + 3]);
        }
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()), nullptr);
    }
    if (gamma) png_set_gAMA(png, info, 1.0 / 1.8);
    // Writes the chunks that go ahead of the pixel data, so palette, transparency and gamma must
    // be set by now.
    png_write_info(png, info);
    png_set_interlace_handling(png);
    // Palette and grey have 1 channel, grey with alpha 2, RGB 3 and RGBA 4. Samples under 8 bits
    // still take a whole byte each at this point.
    const int channels = png_get_channels(png, info), bytes = bitDepth == 16 ? 2 : 1;
    std::vector<png_byte> rows(static_cast<size_t>(rgba.width * rgba.height * channels * bytes));
    for (int i = 0; i < rgba.width * rgba.height; ++i) {
        const uint8_t* p = &rgba.pixels[static_cast<size_t>(i) * 4];
        const uint8_t grey[2] = {p[0], p[3]};
        for (int c = 0; c < channels; ++c) {
            const uint8_t v = colourType == PNG_COLOR_TYPE_PALETTE ? static_cast<uint8_t>(i)
                              : channels <= 2                      ? grey[c]
                                                                   : p[c];
            // Both bytes of a 16-bit sample get the same value: 0x25 becomes 0x2525, which is 37 *
            // 257, so scaling back to 8 bits gives exactly 37 and byte order does not matter.
            for (int b = 0; b < bytes; ++b) rows[static_cast<size_t>((i * channels + c) * bytes + b)] = v;
        }
    }
    if (bitDepth < 8) {  // grey packed: the top bits of each value, high bits first
        // PNG rows start on a byte boundary, so the bits round up: 13 pixels of 2 bits are 26
        // bits, which take 4 bytes a row.
        std::vector<png_byte> packed((static_cast<size_t>(rgba.width) * static_cast<size_t>(bitDepth) + 7) / 8 *
                                     static_cast<size_t>(rgba.height));
        const size_t rowBytes = packed.size() / static_cast<size_t>(rgba.height);
        for (int y = 0; y < rgba.height; ++y)
            for (int x = 0; x < rgba.width; ++x) {
                const int v = rows[static_cast<size_t>(y * rgba.width + x)] >> (8 - bitDepth);
                const size_t bit = static_cast<size_t>(x * bitDepth);
                // With 2 bits and x = 6, red 222 >> 6 gives 3 and bit is 12, so the 3 goes into
                // byte 1, shifted left by 8 - 2 - 4 = 2. The OR keeps the pixels already placed in
                // that byte and needs the buffer to start zeroed.
                packed[static_cast<size_t>(y) * rowBytes + bit / 8] |= static_cast<png_byte>(v << (8 - bitDepth - bit % 8));
            }
        rows = std::move(packed);
    }
    const size_t stride = rows.size() / static_cast<size_t>(rgba.height);
    std::vector<png_bytep> pointers;
    for (int y = 0; y < rgba.height; ++y) pointers.push_back(rows.data() + static_cast<size_t>(y) * stride);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

// The row reader (a worker's, which keeps no whole image) gives the whole reader's
// pixels for every layout: those it decodes by rows and those it reads whole.
TEST_F(PngFiles, ReadingByRowsGivesTheWholeReadersPixels) {
    struct Case {
        const char* name;
        int colourType, bitDepth;
        bool interlaced, gamma;
    };
    const Case cases[] = {
        {"rgba", PNG_COLOR_TYPE_RGBA, 8, false, false},
        {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, false, false},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false, false},
        {"grey, 2 bits", PNG_COLOR_TYPE_GRAY, 2, false, false},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
        {"16 bits a channel (read whole)", PNG_COLOR_TYPE_RGBA, 16, false, false},
        {"interlaced (read whole)", PNG_COLOR_TYPE_RGBA, 8, true, false},
        {"a gamma chunk (read whole)", PNG_COLOR_TYPE_RGB, 8, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir_ / "layout.png";
        // 13x9 makes 117 pixels, which fits the palette's 256 entries.
        ASSERT_TRUE(writeLayout(file, gradient(13, 9), c.colourType, c.bitDepth, c.interlaced, c.gamma));
        std::string error;
        const auto whole = readPngFile(file, &error);
        ASSERT_TRUE(whole) << error;
        Image byRows;
        int rows = 0;
        ASSERT_TRUE(readPngRows(
            file, [&](int w, int h) { byRows = Image(w, h); },
            [&](const uint8_t* rgba) {
                // Keeps a surplus row from being copied past the end of the image. The ASSERT
                // returns from this call only, with the failure recorded; too few rows are caught
                // by the count after the read.
                ASSERT_LT(rows, byRows.height);
                std::copy_n(rgba, byRows.width * 4, byRows.pixels.begin() + rows++ * byRows.width * 4);
            },
            &error))
            << error;
        EXPECT_EQ(rows, whole->height);
        EXPECT_EQ(byRows.width, whole->width);
        EXPECT_EQ(byRows.pixels, whole->pixels);
    }
}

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
    ASSERT_EQ(rgb.pixels.size(), 6u * 4u * 3u);
    std::string error;
    ASSERT_TRUE(savePngRgb(dir_ / "rgb.png", rgb, &error)) << error;
    const auto loaded = loadPng(dir_ / "rgb.png", &error);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(loaded->width, 6);
    ASSERT_EQ(loaded->height, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // An RGB file stores no alpha, so the loader must supply 255 whatever alpha the
            // original pixel had.
            const Rgba8 want = original.at(x, y);
            EXPECT_EQ(loaded->at(x, y), (Rgba8{want.r, want.g, want.b, 255})) << x << "," << y;
        }
    }
}

TEST_F(PngFiles, UnreadableFilesGiveNulloptAndAReason) {
    // A real PNG cut short, plain garbage and a missing file.
    ASSERT_TRUE(savePng(dir_ / "truncated.png", gradient(16, 16)));
    // Half the file still begins with the PNG signature, so this failure has to come from reading
    // on, unlike the garbage file's.
    std::filesystem::resize_file(dir_ / "truncated.png", std::filesystem::file_size(dir_ / "truncated.png") / 2);
    writeBytes(dir_ / "garbage.png", "this is not a picture at all");

    for (const char* name : {"truncated.png", "garbage.png", "missing.png"}) {
        std::string error;
        EXPECT_FALSE(loadPng(dir_ / name, &error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << name << ": " << error;
        error.clear();  // the row reader (a worker's) says the same
        EXPECT_FALSE(readPngRows(dir_ / name, [](int, int) {}, [](const uint8_t*) {}, &error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << name << ": " << error;
    }
}

TEST_F(PngFiles, SaveRefusesMismatchedBuffersAndBadPaths) {
    Image wrongSize(4, 4);
    // A 4x4 RGBA picture needs 64 bytes, and these are 10. The RGB writer below needs 48 and is
    // handed 64.
    wrongSize.pixels.resize(10);
    std::string error;
    EXPECT_FALSE(savePng(dir_ / "x.png", wrongSize, &error));
    EXPECT_FALSE(error.empty());

    // Cleared so that the message of the previous refusal cannot pass for a new one.
    error.clear();
    EXPECT_FALSE(savePngRgb(dir_ / "y.png", Image(4, 4), &error));  // 4 channels handed to the RGB writer
    EXPECT_FALSE(error.empty());

    error.clear();
    EXPECT_FALSE(savePng(dir_ / "no" / "such" / "dir.png", gradient(2, 2), &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
