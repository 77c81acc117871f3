/*
 * Reads a small JSON file into a state, a document and a reason, and separately renames a damaged
 * one, leaving the caller to decide when.
 */
#include "engine/prefs/data_file.h"

#include "engine/prefs/file_ops.h"
#include "engine/prefs/safe_files.h"
#include "engine/scene/json_file.h"

namespace engine {

DataFile readDataFile(const std::filesystem::path& file) {
  DataFile out;
  const ReadResult read = posixFileOps()->read(file);
  if (read.status == ReadStatus::Missing) return out;
  // Set ahead of the checks, so each early return below only fills in the reason; Ok is given at
  // the very end.
  out.state = DataFile::State::Damaged;
  if (read.status != ReadStatus::Ok) {
    out.problem = read.error;
    return out;
  }
  if (read.data.size() > kDataFileMaxBytes) {
    out.problem = "larger than " + std::to_string(kDataFileMaxBytes) + " bytes";
    return out;
  }
  try {
    out.doc = parseJsonText(read.data, JsonLimits{kDataFileMaxDepth, kDataFileMaxBytes, true});
  } catch (const JsonFileError& e) {
    out.problem = std::string("not valid JSON: ") + e.what();
    return out;
  }
  if (!out.doc.is_object()) {
    out.problem = "not a JSON object";
    return out;
  }
  out.state = DataFile::State::Ok;
  return out;
}

std::string setAsideDamaged(const std::filesystem::path& file) {
  FileOps& ops = *posixFileOps();
  const std::filesystem::path target = damagedName(ops, file);
  // Both outcomes come back as a phrase for a message; only the wording tells them apart.
  if (auto moved = ops.rename(file, target); !moved) return "it could not be moved aside (" + moved.error + ")";
  return "moved it to " + target.string();
}

}  // namespace engine
