#pragma once
// Small JSON files of the data folder other than the save (the consent answer, the
// advert simulation): read with the same limits as every outside file (regular
// files only, without blocking on a FIFO, a size cap, a nesting limit), and a file
// that is not a JSON object is damaged: set aside so the next start is clean.
#include <cstddef>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct DataFile {
  enum class State { Missing, Ok, Damaged };
  State state = State::Missing;
  nlohmann::json doc;   // an object when Ok
  std::string problem;  // why it is damaged
};

inline constexpr std::size_t kDataFileMaxBytes = 256u << 10;
inline constexpr int kDataFileMaxDepth = 16;

DataFile readDataFile(const std::filesystem::path& file);
// Renames a damaged file to "<file>.damaged-STAMP"; says where it went, or why it stayed.
std::string setAsideDamaged(const std::filesystem::path& file);

}  // namespace engine
