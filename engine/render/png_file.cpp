/*
 * Decodes PNG files to 8-bit RGBA, whole or row by row, and encodes images to PNG bytes in memory.
 * The row path checks the signature, lets libpng's classic reader expand each row to four bytes a
 * pixel, and hands it to the caller's callbacks. A file that path cannot take goes through the
 * simplified reader instead, and its finished image is then fed to the same callbacks. Failures
 * come back as false or nullopt, with a message if the caller passed somewhere to put it.
 */
#include "engine/render/png_file.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>
#include <system_error>

namespace engine {
namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Widened before multiplying: 50000 x 50000 is 2.5 billion, more than a 32-bit int holds.
size_t pixelCount(const Image& image) {
    return static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
}

// libpng's classic reader, which can hand out one row at a time; its errors end in
// a longjmp back to the reading function, with libpng's message kept here.
struct RowReader {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[200] = "";

    // Also runs for half-made readers, so each handle is tested; the info struct is freed together
    // with the read struct, never without it.
    ~RowReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
    // libpng requires that an error handler not return. The text is copied first, cut to 199
    // characters, and the jump lands at the setjmp in readByRows.
    static void onError(png_structp png, png_const_charp text) {
        auto* self = static_cast<RowReader*>(png_get_error_ptr(png));
        std::snprintf(self->message, sizeof self->message, "%s", text);
        png_longjmp(png, 1);
    }
    static void onWarning(png_structp, png_const_charp) {}
};

// Files whose pixels the simplified reader (readPngFile) would change on the way to
// 8-bit RGBA beyond expanding them: 16-bit channels (taken as linear), gamma and
// colour-space chunks; interlaced files cannot be handed out a row at a time.
bool readsByRows(png_structp png, png_infop info) {
    return png_get_interlace_type(png, info) == PNG_INTERLACE_NONE && png_get_bit_depth(png, info) <= 8 &&
           png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_iCCP | PNG_INFO_sBIT) == 0;
}

// Failed ends the load with libpng's message; ReadWhole is no error and sends the file to
// readPngFile.
enum class RowRead { Done, Failed, ReadWhole };

// The reader and the buffer belong to the caller because a longjmp out of libpng runs no
// destructors here. Both ReadWhole returns come before begin(), so falling back never calls it
// twice.
RowRead readByRows(RowReader& r, const std::function<void(int, int)>& begin,
                   const std::function<void(const uint8_t*)>& row, std::vector<uint8_t>& buffer) {
    if (setjmp(png_jmpbuf(r.png))) return RowRead::Failed;
    png_init_io(r.png, r.file);
    // The caller has already consumed the 8 signature bytes, so libpng must not look for them
    // again.
    png_set_sig_bytes(r.png, 8);
    png_read_info(r.png, r.info);
    if (!readsByRows(r.png, r.info)) return RowRead::ReadWhole;
    const int type = png_get_color_type(r.png, r.info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(r.png, r.info) < 8) png_set_expand_gray_1_2_4_to_8(r.png);
    // A tRNS chunk becomes a real alpha channel, so such a file must not get the opaque filler
    // below as well.
    const bool transparentColour = png_get_valid(r.png, r.info, PNG_INFO_tRNS) != 0;
    if (transparentColour) png_set_tRNS_to_alpha(r.png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(r.png);
    if ((type & PNG_COLOR_MASK_ALPHA) == 0 && !transparentColour) png_set_filler(r.png, 0xff, PNG_FILLER_AFTER);
    // Makes the row size below reflect the expansions asked for: an 8-bit grey file 100 wide goes
    // from 100 bytes a row to 400.
    png_read_update_info(r.png, r.info);
    const png_uint_32 width = png_get_image_width(r.png, r.info), height = png_get_image_height(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != static_cast<size_t>(width) * 4) return RowRead::ReadWhole;
    buffer.resize(static_cast<size_t>(width) * 4);
    begin(static_cast<int>(width), static_cast<int>(height));
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(r.png, buffer.data(), nullptr);
        // The one buffer is overwritten by the next row, so the callback must use or copy the
        // texels before it returns.
        row(buffer.data());
    }
    return RowRead::Done;
}

}  // namespace

// A false result can follow begin() and some rows when the data breaks off midway; the caller must
// then discard what it has built.
bool readPngRows(const std::filesystem::path& path, const std::function<void(int width, int height)>& begin,
                 const std::function<void(const uint8_t* rgba)>& row, std::string* error) {
    std::vector<uint8_t> buffer;
    {
        // Scoped so that the file and libpng's structs are released before readPngFile opens the
        // path again.
        RowReader r;
        unsigned char signature[8];
        r.file = std::fopen(path.c_str(), "rb");
        if (r.file && std::fread(signature, 1, sizeof signature, r.file) == sizeof signature &&
            png_sig_cmp(signature, 0, sizeof signature) == 0) {
            r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, RowReader::onError, RowReader::onWarning);
            if (r.png) r.info = png_create_info_struct(r.png);
            if (r.info) {
                switch (readByRows(r, begin, row, buffer)) {
                    case RowRead::Done: return true;
                    case RowRead::Failed:
                        setError(error, "cannot load " + path.string() + ": " + r.message);
                        return false;
                    case RowRead::ReadWhole: break;
                }
            }
        }
    }
    // Not a PNG, not readable, or one of the files read whole: readPngFile says which.
    std::optional<Image> image = readPngFile(path, error);
    if (!image) return false;
    begin(image->width, image->height);
    const size_t rowBytes = static_cast<size_t>(image->width) * 4;
    for (int y = 0; y < image->height; ++y) row(image->pixels.data() + static_cast<size_t>(y) * rowBytes);
    return true;
}

std::optional<std::string> encodePngBytes(const Image& image, int channels, std::string* error) {
    // The buffer must be exact, as libpng reads it by the dimensions alone: 2 x 3 pixels with 4
    // channels need 24 bytes.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != pixelCount(image) * static_cast<size_t>(channels)) {
        setError(error, "image size does not match its pixel buffer");
        return std::nullopt;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // First call sizes the buffer, the second fills it.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) {
        setError(error, png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    const bool ok = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr) != 0;
    if (!ok) setError(error, png.message);
    png_image_free(&png);
    if (!ok) return std::nullopt;
    // The second call sets size to the bytes actually written.
    bytes.resize(size);
    return bytes;
}

std::optional<Image> readPngFile(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    // The error_code overload reports a filesystem failure as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        setError(error, "cannot load " + path.string() + ": no such file");
        return std::nullopt;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        setError(error, "cannot load " + path.string() + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    // Set between the two calls: beginning the read fills in the file's own format, and finishing
    // it converts to whatever format stands here.
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        setError(error, "cannot load " + path.string() + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
