/*
 * Encodes a cairo image surface as a PNG with its own zlib compressor and writes it to disk.
 * encode_png turns the pixels into plain RGB or RGBA rows, filters them and passes the bytes to
 * deflate_dynamic, then wraps the result in chunks. The compressor works in two passes: lz77 turns
 * the whole input into tokens, and their frequencies decide the Huffman codes with which the
 * tokens are then written. All of it is held in memory, and the only state kept between calls is a
 * few lookup tables built on first use.
 */
#include "png_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace art {

namespace {

// ---- checksums -------------------------------------------------------------

const std::array<std::uint32_t, 256>& crc_table() {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // Uses the bit-reversed polynomial and shifts right, since PNG takes the low bit of a byte
      // first.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// The value is inverted on entry and on exit, so a finished result can be passed back as crc to
// continue over more data.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
  const auto& t = crc_table();
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) crc = t[(crc ^ data[i]) & 255u] ^ (crc >> 8);
  return ~crc;
}

// The a sum starts at 1 so that leading zero bytes still change b. The single byte 97 gives a = 98
// and b = 98, so the result is 0x00620062.
std::uint32_t adler32(const std::vector<std::uint8_t>& d) {
  std::uint32_t a = 1, b = 0;
  std::size_t i = 0;
  while (i < d.size()) {
    // 5552 bytes is the longest stretch for which b cannot overflow 32 bits, so the slow modulo
    // runs once per stretch instead of once per byte.
    const std::size_t end = std::min(d.size(), i + 5552);
    for (; i < end; ++i) {
      a += d[i];
      b += a;
    }
    a %= 65521u;
    b %= 65521u;
  }
  return (b << 16) | a;
}

// ---- deflate ---------------------------------------------------------------

class BitWriter {
 public:
  // Appends to the caller's vector, which must outlive the writer. Bytes already in it, such as
  // the zlib header, stay in front.
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // Fewer than 8 bits are pending between calls. The value must have no bits set above count,
  // because they would mix with what follows. Putting 1 in one bit and then 2 in two bits leaves
  // 101 in binary.
  void put(std::uint32_t bits, int count) {  // LSB first
    acc_ |= static_cast<std::uint64_t>(bits) << n_;
    n_ += count;
    while (n_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(acc_ & 255u));
      acc_ >>= 8;
      n_ -= 8;
    }
  }
  // Reverses the code so that put sends its top bit first: 110 with length 3 goes in as 011.
  void put_code(std::uint32_t code, int len) {  // Huffman codes go MSB first
    std::uint32_t rev = 0;
    for (int i = 0; i < len; ++i) rev |= ((code >> i) & 1u) << (len - 1 - i);
    put(rev, len);
  }
  // Pads the last partial byte with zero bits. Without this call the final bits would stay in the
  // accumulator.
  void flush() {
    if (n_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_ & 255u));
    acc_ = 0;
    n_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  // Pending bits, with the oldest in the lowest position.
  std::uint64_t acc_ = 0;
  int n_ = 0;
};

// Smallest match length of each length symbol; index k stands for symbol 257 + k. kLenExtra tells
// how many further bits select the exact length, so index 8 with base 11 and one extra bit covers
// 11 and 12.
constexpr std::array<int, 29> kLenBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLenExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The same scheme for distances: index 4 has base 5 and one extra bit, so it covers 5 and 6.
constexpr std::array<int, 30> kDistBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                           193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// One LZ77 token: a literal (dist == 0) or a match.
struct Token {
  // A byte value for literals, or a length from 3 to 258 for matches.
  std::uint16_t len_or_lit;
  std::uint16_t dist;
};

// Counts equal leading bytes, up to max_len, which must keep both ranges inside the data. The
// ranges may overlap, as they do for runs.
std::size_t match_length(const std::uint8_t* a, const std::uint8_t* b, std::size_t max_len) {
  std::size_t l = 0;
  while (l + 8 <= max_len) {
    std::uint64_t x, y;
    std::memcpy(&x, a + l, 8);
    std::memcpy(&y, b + l, 8);
    // The lowest set bit of the difference lies in the first unequal byte, as long as the machine
    // is little-endian. A first difference in byte 3 sets a bit between 24 and 31, and dividing by
    // 8 gives 3.
    if (x != y) return l + static_cast<std::size_t>(__builtin_ctzll(x ^ y) / 8);
    l += 8;
  }
  while (l < max_len && a[l] == b[l]) ++l;
  return l;
}

// Greedy matching through hash chains: the next three bytes are hashed, a few earlier positions
// with the same hash are tried, and the longest match wins.
std::vector<Token> lz77(const std::vector<std::uint8_t>& d) {
  constexpr int kWindow = 32768, kHashBits = 15, kChain = 4;
  std::vector<Token> out;
  out.reserve(d.size() / 4);
  // head holds the newest position for a hash, and prev links a position to the one before it with
  // the same hash. prev is indexed modulo the window, so old links are overwritten; -1 ends a
  // chain.
  std::vector<std::int32_t> head(1u << kHashBits, -1), prev(kWindow, -1);
  const std::size_t n = d.size();
  auto hash = [&](std::size_t i) {
    // Reads three bytes, so callers check that i + 3 does not pass the end.
    const std::uint32_t v = (static_cast<std::uint32_t>(d[i]) << 16) | (static_cast<std::uint32_t>(d[i + 1]) << 8) | d[i + 2];
    return (v * 2654435761u) >> (32 - kHashBits);
  };
  auto insert = [&](std::size_t i) {
    const std::uint32_t h = hash(i);
    prev[i & (kWindow - 1)] = head[h];
    head[h] = static_cast<std::int32_t>(i);
  };
  std::size_t i = 0;
  while (i < n) {
    int best = 0, best_dist = 0;
    if (i + 3 <= n) {
      // Position i is inserted only after the search, so a candidate lies strictly before it and
      // the distance is at least 1.
      std::int32_t cand = head[hash(i)];
      const std::size_t max_len = std::min<std::size_t>(258, n - i);
      for (int c = 0; c < kChain && cand >= 0; ++c) {
        const std::size_t dist = i - static_cast<std::size_t>(cand);
        // Beyond this distance the candidate's slot in prev may have been reused, so its link
        // could not be followed.
        if (dist > kWindow - 1) break;
        // To beat the current best, a candidate must agree at offset best, which one comparison
        // can rule out. The index stays in range because the search stops once best reaches
        // max_len.
        if (d[static_cast<std::size_t>(cand) + static_cast<std::size_t>(best)] == d[i + static_cast<std::size_t>(best)] || best == 0) {
          const std::size_t l = match_length(&d[static_cast<std::size_t>(cand)], &d[i], max_len);
          if (static_cast<int>(l) > best) {
            best = static_cast<int>(l);
            best_dist = static_cast<int>(dist);
            if (l == max_len) break;
          }
        }
        cand = prev[static_cast<std::size_t>(cand) & (kWindow - 1)];
      }
      // The previous byte always repeats runs cheaply (transparent areas).
      if (best < 3 && i >= 1) {
        // Comparing the data with itself one byte earlier finds runs even where a long match left
        // positions out of the hash table.
        const std::size_t l = match_length(&d[i - 1], &d[i], max_len);
        if (static_cast<int>(l) > best) {
          best = static_cast<int>(l);
          best_dist = 1;
        }
      }
    }
    if (best >= 3) {
      out.push_back({static_cast<std::uint16_t>(best), static_cast<std::uint16_t>(best_dist)});
      const std::size_t end = i + static_cast<std::size_t>(best);
      // Long matches are runs: indexing only their start keeps the encoder fast.
      const std::size_t index_end = best > 32 ? i + 4 : end;
      // A match of 40 indexes just its first 4 positions, while one of 20 indexes all 20. The
      // second condition keeps hash from reading past the end.
      for (std::size_t j = i; j < index_end && j + 3 <= n; ++j) insert(j);
      i = end;
    } else {
      out.push_back({d[i], 0});
      // The last two bytes are too short to hash and are not indexed.
      if (i + 3 <= n) insert(i);
      ++i;
    }
  }
  return out;
}

// Returns the index into kLenBase for lengths from 3 to 258. Searching downwards from the top
// gives 258 its own index 28, while 257 falls to index 27 with base 227.
int length_symbol(int len) {
  static const auto table = [] {
    std::array<std::uint8_t, 259> t{};
    for (int l = 3; l <= 258; ++l) {
      int k = 28;
      while (kLenBase[static_cast<std::size_t>(k)] > l) --k;
      t[static_cast<std::size_t>(l)] = static_cast<std::uint8_t>(k);
    }
    return t;
  }();
  return table[static_cast<std::size_t>(len)];
}

int dist_symbol(int dist) {
  // distances up to 256 directly, larger ones by (dist - 1) >> 7
  static const auto table = [] {
    std::array<std::uint8_t, 512> t{};
    auto slow = [](int d) {
      int k = 29;
      while (kDistBase[static_cast<std::size_t>(k)] > d) --k;
      return static_cast<std::uint8_t>(k);
    };
    for (int d = 1; d <= 256; ++d) t[static_cast<std::size_t>(d)] = slow(d);
    // Above 256 the bases are multiples of 128 plus 1, so 128 neighbouring distances share a
    // symbol and a slot. Distance 300 gives (300 - 1) >> 7 = 2, so slot 258 is filled from 257 and
    // holds index 16.
    for (int q = 2; q < 256; ++q) t[256 + static_cast<std::size_t>(q)] = slow(q * 128 + 1);
    return t;
  }();
  return dist <= 256 ? table[static_cast<std::size_t>(dist)] : table[256 + static_cast<std::size_t>((dist - 1) >> 7)];
}

// Huffman code lengths limited to max_bits. The code is always complete (as inflaters
// require): a lone symbol gets a partner, and over-long codes are folded back while
// keeping the Kraft sum exact.
std::vector<int> code_lengths(const std::vector<std::uint32_t>& freq, int max_bits) {
  const std::size_t n = freq.size();
  std::vector<int> len(n, 0);
  std::vector<std::size_t> used;
  for (std::size_t i = 0; i < n; ++i)
    if (freq[i] > 0) used.push_back(i);
  // No symbols at all means no codes: the lengths stay zero.
  if (used.empty()) return len;
  if (used.size() == 1) {
    len[used[0]] = 1;
    // The partner is symbol 0, or symbol 1 if 0 is the one in use, so freq must have at least two
    // entries.
    len[used[0] == 0 ? 1 : 0] = 1;
    return len;
  }
  // Children are indices into the nodes vector rather than pointers, since the vector may move as
  // it grows.
  struct Node {
    std::uint64_t w;
    int left, right;  // leaves: left = -1, right = symbol
  };
  std::vector<Node> nodes;
  std::vector<int> heap;
  for (std::size_t s : used) {
    nodes.push_back({freq[s], -1, static_cast<int>(s)});
    heap.push_back(static_cast<int>(nodes.size() - 1));
  }
  // The standard heap keeps the largest element on top; comparing with > turns it round so the
  // lightest node comes out first.
  auto cmp = [&](int a, int b) { return nodes[static_cast<std::size_t>(a)].w > nodes[static_cast<std::size_t>(b)].w; };
  std::make_heap(heap.begin(), heap.end(), cmp);
  // Joins the two lightest nodes until one root remains. Weights 1, 1, 2 and 4 end up at depths 3,
  // 3, 2 and 1.
  while (heap.size() > 1) {
    std::pop_heap(heap.begin(), heap.end(), cmp);
    const int a = heap.back();
    heap.pop_back();
    std::pop_heap(heap.begin(), heap.end(), cmp);
    const int b = heap.back();
    heap.pop_back();
    nodes.push_back({nodes[static_cast<std::size_t>(a)].w + nodes[static_cast<std::size_t>(b)].w, a, b});
    heap.push_back(static_cast<int>(nodes.size() - 1));
    std::push_heap(heap.begin(), heap.end(), cmp);
  }
  // count leaves per depth
  std::vector<int> count(std::max(used.size() + 2, static_cast<std::size_t>(max_bits) + 1), 0);
  // Walks the tree with an explicit stack. Only the number of leaves per depth is kept; which
  // symbol gets which depth is decided later.
  std::vector<std::pair<int, int>> stack = {{heap[0], 0}};
  while (!stack.empty()) {
    auto [idx, depth] = stack.back();
    stack.pop_back();
    const Node& nd = nodes[static_cast<std::size_t>(idx)];
    if (nd.left < 0) {
      ++count[static_cast<std::size_t>(depth)];
    } else {
      stack.push_back({nd.left, depth + 1});
      stack.push_back({nd.right, depth + 1});
    }
  }
  // fold depths beyond max_bits back (keeps the code complete)
  for (std::size_t i = count.size() - 1; i > static_cast<std::size_t>(max_bits); --i) {
    while (count[i] > 0) {
      // Of two leaves at depth i, one moves up into its parent's place and the other pairs with a
      // leaf from depth j, both ending at j + 1. With limit 2, depths 1, 2, 3, 3 become four
      // leaves at depth 2, and the Kraft sum is still 1.
      std::size_t j = i - 2;
      while (count[j] == 0) --j;
      count[i] -= 2;
      count[i - 1] += 1;
      count[j + 1] += 2;
      count[j] -= 1;
    }
  }
  // most frequent symbols get the shortest codes
  std::vector<std::size_t> order = used;
  // The stable sort leaves equally frequent symbols in symbol order, so the result does not depend
  // on the library's sorting details.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return freq[a] > freq[b]; });
  std::size_t k = 0;
  // Folding keeps the number of leaves unchanged, so k ends exactly at the number of used symbols.
  for (int depth = 1; depth <= max_bits; ++depth)
    for (int c = 0; c < count[static_cast<std::size_t>(depth)]; ++c) len[order[k++]] = depth;
  return len;
}

// Numbers the codes from their lengths alone, by the same rule a decoder uses, so the codes
// themselves need not be stored. Lengths 2, 1, 3, 3 give 10, 0, 110 and 111.
std::vector<std::uint32_t> canonical_codes(const std::vector<int>& len) {
  int max_len = 0;
  for (int l : len) max_len = std::max(max_len, l);
  std::vector<std::uint32_t> count(static_cast<std::size_t>(max_len) + 1, 0), next(static_cast<std::size_t>(max_len) + 2, 0);
  for (int l : len)
    if (l) ++count[static_cast<std::size_t>(l)];
  std::uint32_t code = 0;
  for (int b = 1; b <= max_len; ++b) {
    // Zero lengths were not counted, so count[0] is 0 and numbering starts at 0. Otherwise unused
    // symbols would shift the codes.
    code = (code + count[static_cast<std::size_t>(b) - 1]) << 1;
    next[static_cast<std::size_t>(b)] = code;
  }
  std::vector<std::uint32_t> codes(len.size(), 0);
  for (std::size_t i = 0; i < len.size(); ++i)
    if (len[i]) codes[i] = next[static_cast<std::size_t>(len[i])]++;
  return codes;
}

// Appends the compressed data to out as one final block with its own Huffman tables.
void deflate_dynamic(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& out) {
  const std::vector<Token> tokens = lz77(data);
  // Literal bytes use 0 to 255, 256 ends the block, and 257 to 285 are match lengths.
  std::vector<std::uint32_t> lit_freq(286, 0), dist_freq(30, 0);
  for (const Token& t : tokens) {
    if (t.dist == 0) {
      ++lit_freq[t.len_or_lit];
    } else {
      ++lit_freq[static_cast<std::size_t>(257 + length_symbol(t.len_or_lit))];
      ++dist_freq[static_cast<std::size_t>(dist_symbol(t.dist))];
    }
  }
  // The end marker is written once and is no token, so it must be counted here to receive a code.
  lit_freq[256] = 1;
  // Data without matches still needs a distance table, so symbol 0 is counted as if used.
  if (std::all_of(dist_freq.begin(), dist_freq.end(), [](std::uint32_t f) { return f == 0; })) dist_freq[0] = 1;
  const std::vector<int> lit_len = code_lengths(lit_freq, 15), dist_len = code_lengths(dist_freq, 15);
  const std::vector<std::uint32_t> lit_code = canonical_codes(lit_len), dist_code = canonical_codes(dist_len);

  int hlit = 286, hdist = 30;
  while (hlit > 257 && lit_len[static_cast<std::size_t>(hlit) - 1] == 0) --hlit;
  while (hdist > 1 && dist_len[static_cast<std::size_t>(hdist) - 1] == 0) --hdist;
  // code-length alphabet with run-length codes 16/17/18
  std::vector<int> all(lit_len.begin(), lit_len.begin() + hlit);
  // Both length lists form one sequence, so a run may continue from the literal table into the
  // distance table.
  all.insert(all.end(), dist_len.begin(), dist_len.begin() + hdist);
  // One entry of the packed length list: 0 to 15 is a code length itself, 16 repeats the previous
  // one, and 17 and 18 stand for runs of zeros.
  struct Cl {
    int sym, extra, extra_bits;
  };
  std::vector<Cl> cls;
  for (std::size_t i = 0; i < all.size();) {
    std::size_t run = 1;
    while (i + run < all.size() && all[i + run] == all[i]) ++run;
    if (all[i] == 0 && run >= 3) {
      // One entry covers at most 138 zeros. A run of 150 becomes symbol 18 with extra 127, then
      // symbol 18 with extra 1 for the other 12.
      const int r = static_cast<int>(std::min<std::size_t>(run, 138));
      if (r >= 11) cls.push_back({18, r - 11, 7});
      else cls.push_back({17, r - 3, 3});
      i += static_cast<std::size_t>(r);
    } else if (all[i] != 0 && run >= 4) {
      // The repeat code refers to the previous length, so the value is sent once before it. Eight
      // equal lengths become the value, a repeat of 6, and the value again.
      cls.push_back({all[i], 0, 0});
      const int r = static_cast<int>(std::min<std::size_t>(run - 1, 6));
      cls.push_back({16, r - 3, 2});
      i += static_cast<std::size_t>(r) + 1;
    } else {
      cls.push_back({all[i], 0, 0});
      ++i;
    }
  }
  std::vector<std::uint32_t> cl_freq(19, 0);
  for (const Cl& c : cls) ++cl_freq[static_cast<std::size_t>(c.sym)];
  // These lengths are stored in 3 bits each, so they may not exceed 7.
  const std::vector<int> cl_len = code_lengths(cl_freq, 7);
  const std::vector<std::uint32_t> cl_code = canonical_codes(cl_len);
  // The order in which the format stores these lengths. Unused ones at the end can be dropped,
  // down to the minimum of four.
  static constexpr std::array<int, 19> kOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  int hclen = 19;
  while (hclen > 4 && cl_len[static_cast<std::size_t>(kOrder[static_cast<std::size_t>(hclen) - 1])] == 0) --hclen;

  BitWriter bw(out);
  bw.put(1, 1);  // final block
  bw.put(2, 2);  // dynamic Huffman
  // The counts are stored relative to their minimum, so the largest literal count is written as
  // 286 - 257 = 29.
  bw.put(static_cast<std::uint32_t>(hlit - 257), 5);
  bw.put(static_cast<std::uint32_t>(hdist - 1), 5);
  bw.put(static_cast<std::uint32_t>(hclen - 4), 4);
  for (int i = 0; i < hclen; ++i) bw.put(static_cast<std::uint32_t>(cl_len[static_cast<std::size_t>(kOrder[static_cast<std::size_t>(i)])]), 3);
  for (const Cl& c : cls) {
    bw.put_code(cl_code[static_cast<std::size_t>(c.sym)], cl_len[static_cast<std::size_t>(c.sym)]);
    if (c.extra_bits) bw.put(static_cast<std::uint32_t>(c.extra), c.extra_bits);
  }
  // Replays the tokens in the order in which they were counted, now with final codes.
  for (const Token& t : tokens) {
    if (t.dist == 0) {
      bw.put_code(lit_code[t.len_or_lit], lit_len[t.len_or_lit]);
      continue;
    }
    // Length 20 maps to index 12 with base 19, so symbol 269 is written, followed by 1 in two
    // extra bits.
    const int ls = length_symbol(t.len_or_lit);
    const auto lsym = static_cast<std::size_t>(257 + ls);
    bw.put_code(lit_code[lsym], lit_len[lsym]);
    if (kLenExtra[static_cast<std::size_t>(ls)])
      bw.put(static_cast<std::uint32_t>(t.len_or_lit - kLenBase[static_cast<std::size_t>(ls)]), kLenExtra[static_cast<std::size_t>(ls)]);
    // The distance must follow its length directly; a decoder expects it there.
    const int ds = dist_symbol(t.dist);
    bw.put_code(dist_code[static_cast<std::size_t>(ds)], dist_len[static_cast<std::size_t>(ds)]);
    if (kDistExtra[static_cast<std::size_t>(ds)])
      bw.put(static_cast<std::uint32_t>(t.dist - kDistBase[static_cast<std::size_t>(ds)]), kDistExtra[static_cast<std::size_t>(ds)]);
  }
  // Without the end marker a decoder would go on reading codes past the data.
  bw.put_code(lit_code[256], lit_len[256]);
  bw.flush();
}

// ---- PNG -------------------------------------------------------------------

void put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  v.push_back(static_cast<std::uint8_t>(x >> 24));
  v.push_back(static_cast<std::uint8_t>(x >> 16));
  v.push_back(static_cast<std::uint8_t>(x >> 8));
  v.push_back(static_cast<std::uint8_t>(x));
}

// Adds one PNG chunk; type must supply four characters.
void chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
  put32(png, static_cast<std::uint32_t>(data.size()));
  // The checksum covers type and data but not the length field, so it starts after the latter.
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  put32(png, crc32(&png[start], png.size() - start));
}

// Picks the neighbour closest to a + b - c, where a is left, b above and c above left. Values 10,
// 20 and 12 predict 18, so 20 is returned. Ties go to a, then b; the decoder repeats the same
// choice, so the order is fixed.
std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

}  // namespace

// Reads pixels as 32-bit words, so the surface must be an image in ARGB32 or the equally wide
// RGB24 format.
std::vector<std::uint8_t> encode_png(cairo_surface_t* surface) {
  // Pending drawing must reach the memory before it is read directly.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const bool has_alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  const unsigned char* src = cairo_image_surface_get_data(surface);

  // If no pixel is translucent the alpha channel is left out, saving a quarter of the raw bytes.
  // Surfaces without alpha count as opaque.
  bool opaque = true;
  if (has_alpha) {
    for (int y = 0; y < h && opaque; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(src + y * stride);
      for (int x = 0; x < w; ++x)
        if ((row[x] >> 24) != 255u) {
          opaque = false;
          break;
        }
    }
  }
  const int channels = opaque ? 3 : 4;
  const std::size_t row_bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(channels);
  // unpremultiplied RGB(A) rows
  std::vector<std::uint8_t> raw(row_bytes * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(src + y * stride);
    std::uint8_t* dst = &raw[row_bytes * static_cast<std::size_t>(y)];
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      std::uint32_t a = opaque ? 255u : p >> 24;
      std::uint32_t r = (p >> 16) & 255u, g = (p >> 8) & 255u, b = p & 255u;
      // Avoids dividing by zero and clears hidden colour, which leaves long zero runs for the
      // compressor.
      if (a == 0) {
        r = g = b = 0;
      } else if (a < 255) {
        // Cairo stores colours multiplied by alpha while PNG wants them plain. Adding a / 2 rounds
        // to nearest: 64 at alpha 128 becomes (16320 + 64) / 128 = 128.
        r = (r * 255u + a / 2) / a;
        g = (g * 255u + a / 2) / a;
        b = (b * 255u + a / 2) / a;
      }
      *dst++ = static_cast<std::uint8_t>(r);
      *dst++ = static_cast<std::uint8_t>(g);
      *dst++ = static_cast<std::uint8_t>(b);
      if (!opaque) *dst++ = static_cast<std::uint8_t>(a);
    }
  }
  // per-row filter (Sub, Up or Paeth) chosen by the smallest sum of absolute differences
  std::vector<std::uint8_t> filtered((row_bytes + 1) * static_cast<std::size_t>(h));
  // Stands in for the row above the first one and also serves to detect blank rows.
  const std::vector<std::uint8_t> zero(row_bytes, 0);
  const auto bpp = static_cast<std::size_t>(channels);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* cur = &raw[row_bytes * static_cast<std::size_t>(y)];
    const std::uint8_t* up = y ? cur - row_bytes : zero.data();
    std::uint8_t* dst = &filtered[(row_bytes + 1) * static_cast<std::size_t>(y)];
    if (std::memcmp(cur, zero.data(), row_bytes) == 0) {
      dst[0] = 0;  // blank row: already zero
      continue;
    }
    // Outside the span where this row or the one above has ink every filter gives zero,
    // and the output is already zero there.
    std::size_t lo = 0, hi = row_bytes;
    while (lo < row_bytes && cur[lo] == 0 && up[lo] == 0) ++lo;
    while (hi > lo && cur[hi - 1] == 0 && up[hi - 1] == 0) --hi;
    // Sub and Paeth look one pixel to the left, so the pixel after the last ink can still have a
    // nonzero result.
    hi = std::min(row_bytes, hi + bpp);
    std::uint32_t cost_sub = 0, cost_up = 0, cost_paeth = 0;
    // Differences wrap around a byte, so they are judged as signed values: 255 counts as -1 and
    // costs 1.
    auto mag = [](int v) { return static_cast<std::uint32_t>(std::abs(static_cast<int>(static_cast<std::int8_t>(v)))); };
    for (std::size_t i = lo; i < hi; ++i) {
      // Pixels left of the row count as zero, as the decoder assumes.
      const int a = i >= bpp ? cur[i - bpp] : 0, b = up[i], cc = i >= bpp ? up[i - bpp] : 0;
      cost_sub += mag(cur[i] - a);
      cost_up += mag(cur[i] - b);
      cost_paeth += mag(cur[i] - paeth(a, b, cc));
    }
    std::uint8_t* out = dst + 1;
    // On equal cost Up wins over the others, and Sub over Paeth. The first byte of the row records
    // the choice so that it can be undone.
    if (cost_up <= cost_sub && cost_up <= cost_paeth) {
      dst[0] = 2;
      // Predictions use the unfiltered bytes of raw, not earlier output, because a decoder has
      // restored those by the time it needs them.
      for (std::size_t i = lo; i < hi; ++i) out[i] = static_cast<std::uint8_t>(cur[i] - up[i]);
    } else if (cost_sub <= cost_paeth) {
      dst[0] = 1;
      for (std::size_t i = lo; i < hi; ++i) out[i] = static_cast<std::uint8_t>(cur[i] - (i >= bpp ? cur[i - bpp] : 0));
    } else {
      dst[0] = 4;
      for (std::size_t i = lo; i < hi; ++i) {
        const int a = i >= bpp ? cur[i - bpp] : 0, b = up[i], cc = i >= bpp ? up[i - bpp] : 0;
        out[i] = static_cast<std::uint8_t>(cur[i] - paeth(a, b, cc));
      }
    }
  }

  std::vector<std::uint8_t> z = {0x78, 0x01};
  deflate_dynamic(filtered, z);
  // The checksum is taken over the filtered bytes before compression, which is what a decoder
  // compares after unpacking.
  put32(z, adler32(filtered));

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  put32(ihdr, static_cast<std::uint32_t>(w));
  put32(ihdr, static_cast<std::uint32_t>(h));
  // Eight bits per channel, then colour type 2 for RGB or 6 for RGBA, which must agree with the
  // channel count used for the rows.
  ihdr.push_back(8);
  ihdr.push_back(opaque ? 2 : 6);
  ihdr.push_back(0);
  ihdr.push_back(0);
  ihdr.push_back(0);
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", {});
  return png;
}

// Returns the size of the file in bytes and throws if it cannot be opened or completely written.
std::uintmax_t write_png(const std::filesystem::path& file, cairo_surface_t* surface) {
  // Encoding comes before opening, so an exception while encoding leaves an existing file
  // untouched.
  const std::vector<std::uint8_t> png = encode_png(surface);
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot open " + file.string());
  const std::size_t written = std::fwrite(png.data(), 1, png.size(), f);
  // fclose stands first so the file is closed even after a short write. Its result matters because
  // buffered data may only fail to reach the disk at this point.
  const bool ok = std::fclose(f) == 0 && written == png.size();
  if (!ok) throw std::runtime_error("cannot write " + file.string());
  return png.size();
}

}  // namespace art
