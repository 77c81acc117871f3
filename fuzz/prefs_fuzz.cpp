// The save loader on any bytes, and the round trip: what a flush writes loads back
// unchanged.
//   first byte even: the rest is the file on disk; load it (it must not crash),
//                    then flush and reload;
//   first byte odd:  the rest is a list of changes (key, value, int or text) made
//                    to an empty store, then flushed and reloaded.
// After the reload the store must hold what was flushed, report no damage, and
// write the same file again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "fuzz/memory_file_ops.h"

namespace {

const char* const kFile = "/data/prefs.json";

// Splits the input into short pieces: a length byte, then that many bytes.
class Pieces {
 public:
  Pieces(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const { return pos_ < size_; }
  std::string next() {
    if (!more()) return {};
    const std::size_t wanted = data_[pos_++] % 24;
    const std::size_t n = std::min<std::size_t>(wanted, size_ - pos_);
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }
  std::uint8_t byte() { return more() ? data_[pos_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::log().setEcho(false);
    engine::log().setHistoryLimit(100);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  auto ops = std::make_shared<fuzz::MemoryFileOps>();
  std::string expected;
  if (data[0] % 2 == 0) {
    ops->files[kFile] = std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    engine::PreferenceStore loaded(kFile, ops);
    loaded.setInt("fuzz.touched", 1);  // something to flush even when nothing loaded
    check(loaded.flush(), "flush after loading");
    expected = loaded.fileText();
  } else {
    engine::PreferenceStore store(kFile, ops);
    Pieces in(data + 1, size - 1);
    while (in.more()) {
      const std::uint8_t op = in.byte();
      const std::string key = in.next();
      if (op % 3 == 0) {
        const std::uint32_t high = in.byte();
        const std::uint32_t low = in.byte();
        store.setInt(key, static_cast<int>(high << 24 | low));  // reaches both ends of the int range
      }
      else if (op % 3 == 1) store.setString(key, in.next());
      else store.deleteKey(key);
    }
    store.setInt("fuzz.touched", 1);
    check(store.flush(), "flush of changes");
    expected = store.fileText();
  }
  check(ops->files[kFile] == expected, "the file holds what flush wrote");
  engine::PreferenceStore reloaded(kFile, ops);
  check(!reloaded.setAside() && !reloaded.restoredPrevious(), "a flushed file loads as good");
  check(reloaded.fileText() == expected, "a flushed file loads back unchanged");
  // Nothing kept between inputs, so the fuzzer's leak check has nothing to scan.
  engine::log().clearHistory();
  return 0;
}
