/*
 * Draws a picture through an affine map onto 32-bit words, blending it over what they hold, with
 * bilinear sampling. findInkRows records where each picture row has alpha; blitTransformed uses
 * those spans to cut every output row down to the stretch that can show something. It then walks
 * that stretch in 16.16 fixed point and hands pixels to blendPair two at a time, with blendSample
 * for an odd one left. The pixel helpers exist twice, with SSE2 and in plain 64-bit arithmetic, so
 * a change to the blend belongs in both. They add texels to the attenuated destination without
 * multiplying by alpha, so the picture's colours must be premultiplied.
 */
#include "engine/render/transformed_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// The x in [x0, x1) where p + q*x lies in [lo, hi), widened by a pixel each side
// (the loop checks every sample, so the range only needs to hold them all).
bool rangeWhere(double p, double q, double lo, double hi, int& x0, int& x1) {
    // A coordinate that hardly changes along the row is inside for the whole row or for none of
    // it, so x0 and x1 stay as they are. This also avoids dividing by zero.
    if (std::fabs(q) < 1e-9) return p >= lo && p < hi;
    double a = (lo - p) / q, b = (hi - p) / q;
    // A negative q reverses the ends: p = 10, q = -0.5 over [0, 8) gives 20 and 4, swapped to 4
    // and 20, then widened to x0 = 3, x1 = 21.
    if (a > b) std::swap(a, b);
    x0 = std::max(x0, static_cast<int>(std::floor(std::max(a, -1e8))) - 1);
    x1 = std::min(x1, static_cast<int>(std::ceil(std::min(b, 1e8))) + 1);
    return x0 < x1;
}

#if defined(__SSE2__)
// One output pixel from the 2x2 texels at `top` (and the row below), weights
// fx, fy in 1/128, blended over *out.
inline void blendSample(const uint32_t* top, int strideWords, int fx, int fy, uint32_t* out) {
    const __m128i upper = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top));
    const __m128i lower = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + strideWords));
    const __m128i zero = _mm_setzero_si128();
    // Four texels that are zero in every channel would leave *out as it is, so it is neither read
    // nor written.
    if ((_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(upper, lower), zero)) & 0xFF) == 0xFF) return;
    // a + (b - a) * w / 128 in 16-bit lanes: the differences times 7-bit weights fit.
    const __m128i u = _mm_unpacklo_epi8(upper, zero), l = _mm_unpacklo_epi8(lower, zero);
    // The largest product, 255 * 127 = 32385, stays under the signed 16-bit limit of 32767; a
    // weight of 8 bits would not fit.
    const __m128i column =
        _mm_add_epi16(u, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(l, u), _mm_set1_epi16(static_cast<short>(fy))), 7));
    // The low half of column holds the left texel and the high half the right one; the shift
    // brings the right one down beside the left.
    const __m128i right = _mm_srli_si128(column, 8);
    const __m128i px = _mm_add_epi16(
        column, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(right, column), _mm_set1_epi16(static_cast<short>(fx))), 7));
    // OVER: what lies under keeps (255 - alpha) / 255 of itself, rounded.
    uint32_t under;
    std::memcpy(&under, out, 4);
    const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(under)), zero);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), _mm_shufflelo_epi16(px, 0xFF));
    // Divides by 255 with shifts: for d = 200, keep = 127, 25400 + 128 = 25528, plus its own high
    // byte 99 is 25627, and >> 8 gives 100 (exactly 99.6).
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, keep), _mm_set1_epi16(128));
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    const uint32_t word = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(px, t), zero)));
    std::memcpy(out, &word, 4);
}

// Two neighbouring output pixels at out[0..1], their 2x2 texels at top0 and top1.
// Where both come out opaque nothing under them is read.
inline void blendPair(const uint32_t* top0, const uint32_t* top1, int strideWords, int fx0, int fy0, int fx1,
                      int fy1, uint32_t* out) {
    const __m128i upper = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top0)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top1)));
    const __m128i lower = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top0 + strideWords)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top1 + strideWords)));
    const __m128i zero = _mm_setzero_si128();
    // Skips only when both pixels have nothing but zero texels. If just one has, its keep is 255
    // and the blend writes its old value back unchanged.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(upper, lower), zero)) == 0xFFFF) return;
    const __m128i u0 = _mm_unpacklo_epi8(upper, zero), u1 = _mm_unpackhi_epi8(upper, zero);
    const __m128i l0 = _mm_unpacklo_epi8(lower, zero), l1 = _mm_unpackhi_epi8(lower, zero);
    const __m128i c0 = _mm_add_epi16(
        u0, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(l0, u0), _mm_set1_epi16(static_cast<short>(fy0))), 7));
    const __m128i c1 = _mm_add_epi16(
        u1, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(l1, u1), _mm_set1_epi16(static_cast<short>(fy1))), 7));
    // The left texels of both pixels, and the right ones.
    const __m128i left = _mm_unpacklo_epi64(c0, c1), right = _mm_unpackhi_epi64(c0, c1);
    const __m128i wx = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(fx0)), _mm_set1_epi16(static_cast<short>(fx1)));
    __m128i px = _mm_add_epi16(left, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(right, left), wx), 7));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF);
    const __m128i opaque = _mm_set1_epi16(255);
    // Interpolating between alphas of 255 gives exactly 255, so the test holds over solid areas.
    // In a mixed pair the opaque pixel has keep 0, and its t rounds to 0.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(alpha, opaque)) != 0xFFFF) {
        const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(opaque, alpha)), _mm_set1_epi16(128));
        t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        px = _mm_add_epi16(px, t);
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(px, zero));
}
#else
// The four channels of a word in 16-bit lanes of a 64-bit one.
inline uint64_t lanes(uint32_t p) {
    // Alpha ends up in the top lane: 0x80402010 becomes 0x0080002000400010. The gap above each
    // byte leaves room for products.
    return (p & 0x00FF00FFu) | (static_cast<uint64_t>(p & 0xFF00FF00u) << 24);
}
inline uint32_t word(uint64_t l) {
    return static_cast<uint32_t>((l & 0x00FF00FFu) | ((l >> 24) & 0xFF00FF00u));
}
constexpr uint64_t kLaneMask = 0x00FF00FF00FF00FFull;
// The weights add up to 128, so a lane reaches at most 255 * 128 = 32640 and never carries into
// the next. The mask drops the bits that the shift brings in from the lane above.
inline uint64_t mix(uint64_t a, uint64_t b, uint32_t w) { return ((a * (128 - w) + b * w) >> 7) & kLaneMask; }

// Same result as the SSE2 version as long as no texel colour exceeds its alpha. Beyond that px + t
// can pass 255, where word() cuts off the high bit while the SSE2 pack saturates.
inline void blendSample(const uint32_t* top, int strideWords, int fx, int fy, uint32_t* out) {
    const uint32_t p00 = top[0], p10 = top[1], p01 = top[strideWords], p11 = top[strideWords + 1];
    if ((p00 | p10 | p01 | p11) == 0) return;
    const auto wx = static_cast<uint32_t>(fx), wy = static_cast<uint32_t>(fy);
    const uint64_t px = mix(mix(lanes(p00), lanes(p01), wy), mix(lanes(p10), lanes(p11), wy), wx);
    const auto alpha = static_cast<uint32_t>(px >> 48);
    uint64_t t = lanes(*out) * (255 - alpha) + 0x0080008000800080ull;
    t = ((t + ((t >> 8) & kLaneMask)) >> 8) & kLaneMask;
    *out = word(px + t);
}

inline void blendPair(const uint32_t* top0, const uint32_t* top1, int strideWords, int fx0, int fy0, int fx1,
                      int fy1, uint32_t* out) {
    blendSample(top0, strideWords, fx0, fy0, out);
    blendSample(top1, strideWords, fx1, fy1, out + 1);
}
#endif

}  // namespace

void findInkRows(const uint32_t* words, int width, int height, int strideWords, std::vector<InkPicture::Span>& out) {
    // Spans include both ends, so {1, 0}, with first past last, marks a row without ink.
    out.assign(static_cast<size_t>(std::max(height, 0)), InkPicture::Span{1, 0});
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = words + static_cast<ptrdiff_t>(y) * strideWords;
        int first = 0;
        while (first < width && (row[first] >> 24) == 0) ++first;
        if (first == width) continue;
        // The scan back needs no lower bound, since it stops at first at the latest.
        int last = width - 1;
        while ((row[last] >> 24) == 0) --last;
        out[static_cast<size_t>(y)] = {first, last};
    }
}

void blitTransformed(const InkPicture& picture, const Affine2& toPicture, uint32_t* dst, int dstStrideWords,
                     const PixelRect& clip) {
    const int w = picture.width, h = picture.height;
    // Sampling needs two texels each way, and rows must hold a span for every picture row. clip is
    // not checked against dst, so the caller must keep it within the destination.
    if (w < 2 || h < 2 || clip.empty() || static_cast<int>(picture.rows.size()) < h) return;
    constexpr double kOne = 65536;
    const double a = static_cast<double>(toPicture.a), b = static_cast<double>(toPicture.b);
    const double c = static_cast<double>(toPicture.c), d = static_cast<double>(toPicture.d);
    for (int y = clip.y0; y < clip.y1; ++y) {
        // Sample point of pixel (x, y): its centre in the picture, less half a texel
        // so that texel centres fall on whole numbers.
        const double cy = y + 0.5;
        // px and py are the sample point at x = 0, so pixel x samples at px + a * x. With a = 0.5
        // and no offset, x = 3 gives 1.25: texels 1 and 2, weight 32 of 128.
        const double px = c * cy + static_cast<double>(toPicture.tx) - 0.5 + a * 0.5;
        const double py = d * cy + static_cast<double>(toPicture.ty) - 0.5 + b * 0.5;
        int x0 = clip.x0, x1 = clip.x1;
        // The upper limits are w - 1 and h - 1 because each sample also reads the texel to the
        // right and the row below.
        if (!rangeWhere(px, a, 0, w - 1, x0, x1) || !rangeWhere(py, b, 0, h - 1, x0, x1)) continue;
        // Narrowed to where the rows it crosses have ink.
        const double ya = py + b * x0, yb = py + b * (x1 - 1);
        // The sample's row changes linearly along x, so the two ends bound it; r1 takes one more
        // row for the lower texels.
        const int r0 = std::clamp(static_cast<int>(std::floor(std::min(ya, yb))), 0, h - 1);
        const int r1 = std::clamp(static_cast<int>(std::floor(std::max(ya, yb))) + 1, 0, h - 1);
        int first = w, last = -1;
        for (int r = r0; r <= r1; ++r) {
            first = std::min(first, picture.rows[static_cast<size_t>(r)].first);
            last = std::max(last, picture.rows[static_cast<size_t>(r)].last);
        }
        // A sample at u reads columns floor(u) and floor(u) + 1, so ink in 5..9 is touched for u
        // in [4, 10). When all rows crossed are empty, first is 1 and last 0, and the line is
        // skipped.
        if (first > last || !rangeWhere(px, a, first - 1, last + 1, x0, x1)) continue;

        auto sx = static_cast<int64_t>(std::llround((px + a * x0) * kOne));
        auto sy = static_cast<int64_t>(std::llround((py + b * x0) * kOne));
        const auto stepX = static_cast<int64_t>(std::llround(a * kOne));
        const auto stepY = static_cast<int64_t>(std::llround(b * kOne));
        // The samples fall on a line, so those inside the picture are one stretch.
        const auto inside = [&](int x) {
            // The shift rounds down, so a sample slightly below zero gives -1 and is rejected
            // instead of landing on texel 0.
            const int64_t ix = (sx + stepX * (x - x0)) >> 16, iy = (sy + stepY * (x - x0)) >> 16;
            return ix >= 0 && iy >= 0 && ix < w - 1 && iy < h - 1;
        };
        // Trims the widened range by the same fixed-point values the drawing loop uses, so
        // rounding in the steps cannot lead to a read outside the picture. x0, sx and sy must
        // advance together, as inside() measures from x0.
        int end = x1;
        while (end > x0 && !inside(end - 1)) --end;
        while (x0 < end && !inside(x0)) ++x0, sx += stepX, sy += stepY;
        uint32_t* out = dst + static_cast<ptrdiff_t>(y) * dstStrideWords;
        const int stride = picture.strideWords;
        const auto texels = [&](int64_t u, int64_t v) { return picture.words + (v >> 16) * stride + (u >> 16); };
        // The top 7 of the 16 fraction bits, 0 to 127: 1.25 is 81920, >> 9 is 160, and the mask
        // leaves 32.
        const auto weight = [](int64_t t) { return static_cast<int>((t >> 9) & 0x7F); };
        int x = x0;
        for (; x + 1 < end; x += 2, sx += 2 * stepX, sy += 2 * stepY) {
            const int64_t sx1 = sx + stepX, sy1 = sy + stepY;
            blendPair(texels(sx, sy), texels(sx1, sy1), stride, weight(sx), weight(sy), weight(sx1), weight(sy1),
                      out + x);
        }
        // An odd count leaves one pixel: from 3 to 8 the pairs are 3-4 and 5-6, and 7 is drawn
        // here.
        if (x < end) blendSample(texels(sx, sy), stride, weight(sx), weight(sy), out + x);
    }
}

}  // namespace engine
