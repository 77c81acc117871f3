/*
 * Turns the measured results of simulated players into CSV files, reads those files back, and
 * condenses them into a summary table and an HTML page with SVG charts. writePlayerFiles and
 * readPlayerFiles form a pair that agree on file names, column order and quoting, so a change to
 * one needs the same change in the other. writeSummary sorts the players, has figuresOf turn them
 * into named lists of values, and draws the CSV, the charts and the table from those same lists
 * through percentile. No state is kept between calls; failures come back as false with a message
 * in the caller's error string.
 */
#include "app/simulate/sim_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/prefs/safe_files.h"

namespace dressup::simulate {
namespace {

namespace fs = std::filesystem;

// Three decimals are all that survives a write and a read back: a third of a minute is stored as
// 0.333.
std::string num(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

// CSV fields here never hold commas or quotes except placement and key names, which are quoted.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  // An inner quote is doubled, so a"b becomes "a""b"; splitCsv undoes exactly this.
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::vector<std::string> splitCsv(const std::string& line) {
  // Starting with one empty field keeps fields.back() valid and gives one field more than there
  // are separating commas: a,,b yields three, the middle one empty.
  std::vector<std::string> fields(1);
  bool inQuotes = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inQuotes) {
      // The doubled quote must be tested before the closing one, or an escaped quote would end the
      // field early. The extra ++i steps over its second half.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') fields.back() += '"', ++i;
      else if (c == '"') inQuotes = false;
      else fields.back() += c;
    } else if (c == '"') {
      inQuotes = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Leaves error alone on success, so callers can chain saves with && and keep the message of the
// first failure.
bool save(const fs::path& file, const std::string& text, std::string& error) {
  std::string why;
  if (engine::replaceFile(file, text, why, {.sync = false, .createFolder = true, .beforeRename = {}})) return true;
  error = "cannot write " + file.string() + ": " + why;
  return false;
}

// A file that can't be opened gives no rows and a message in error, without throwing, so callers
// must look at error to tell it from a file with no data.
std::vector<std::vector<std::string>> readCsv(const fs::path& file, std::string& error) {
  std::ifstream in(file);
  std::vector<std::vector<std::string>> rows;
  if (!in) {
    error = "cannot read " + file.string();
    return rows;
  }
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line))
    if (!line.empty()) rows.push_back(splitCsv(line));
  return rows;
}

// One measured quantity and its values over the players. The group picks the chart it is drawn in;
// the number of values may be smaller than the number of players.
struct Figure {
  std::string group, name;
  std::vector<double> values;
};

// The figures of the summary, in a fixed order.
std::vector<Figure> figuresOf(const std::vector<PlayerResult>& players) {
  std::vector<Figure> f;
  const auto add = [&f](std::string group, std::string name, std::vector<double> v) {
    f.push_back({std::move(group), std::move(name), std::move(v)});
  };
  std::vector<double> earned, spent, calendar, levels, bought, missed;
  std::map<std::string, std::vector<double>> unlocks, adverts;
  for (const PlayerResult& p : players) {
    // The tiny floor avoids dividing by zero for a player with no play time. With 90 minutes and
    // 300 coins the rate is 300 / 1.5 = 200 per hour.
    const double hours = std::max(p.minutes / 60, 1e-9);
    earned.push_back(static_cast<double>(p.coinsEarned) / hours);
    spent.push_back(static_cast<double>(p.coinsSpent) / hours);
    calendar.push_back(p.coinsEarned > 0 ? static_cast<double>(p.coinsCalendar) / static_cast<double>(p.coinsEarned) : 0);
    levels.push_back(p.levels / hours);
    bought.push_back(p.itemsBought);
    missed.push_back(p.stepsMissed);
    // Players who never reached an unlock add no value, so its median speaks for those who did.
    for (const auto& [key, minutes] : p.unlocks) unlocks[key].push_back(minutes);
    // Just creates the key. The rates wait for the second pass, when the keys of all players are
    // known.
    for (const auto& [key, count] : p.adverts) adverts[key];
  }
  // Here each player gets a value for each key, 0 where the advert was never shown, so the median
  // covers all players. Six adverts in 120 minutes count as 0.05.
  for (auto& [key, values] : adverts)
    for (const PlayerResult& p : players) {
      const auto it = p.adverts.find(key);
      values.push_back((it == p.adverts.end() ? 0 : it->second) / std::max(p.minutes, 1e-9));
    }
  // Coins earned must stay first, since writeSummary draws its histogram from the first figure.
  // The word "share" in a name matters too: it sends the figure to the chart of fractions.
  add("coins", "coins earned per hour", earned);
  add("coins", "coins spent per hour", spent);
  add("coins", "daily prizes' share of coins earned", calendar);
  add("play", "levels finished per hour", levels);
  add("play", "locked items bought", bought);
  add("play", "taps that found nothing", missed);
  for (auto& [key, values] : unlocks) add("unlock", "minutes to " + key, values);
  for (auto& [key, values] : adverts) add("adverts", "adverts per minute: " + key, values);
  return f;
}

// Quotes pass through unchanged, so the result suits element text, not attribute values.
std::string escapeHtml(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
  return out;
}

// Horizontal bars at the median with a line from the 10th to the 90th percentile.
std::string barChart(const std::string& title, const std::vector<const Figure*>& figures) {
  if (figures.empty()) return "";
  // The scale ends at the largest 90th percentile, which no median exceeds, so bars and lines both
  // fit in barWidth.
  double top = 0;
  for (const Figure* f : figures) top = std::max(top, percentile(f->values, 90));
  // With all figures at zero this avoids a division by zero and draws bars of no width.
  if (top <= 0) top = 1;
  const int rowHeight = 28, labelWidth = 330, barWidth = 420;
  const int height = 40 + rowHeight * static_cast<int>(figures.size());
  std::ostringstream svg;
  svg << "<h2>" << escapeHtml(title) << "</h2>\n<svg xmlns='http://www.w3.org/2000/svg' width='" << labelWidth + barWidth + 90
      << "' height='" << height << "' font-family='sans-serif' font-size='13'>\n";
  int y = 20;
  for (const Figure* f : figures) {
    const double med = percentile(f->values, 50), lo = percentile(f->values, 10), hi = percentile(f->values, 90);
    // Value to pixel: with top at 200, a value of 50 lands at 330 + 50 / 200 * 420 = 435.
    const auto x = [&](double v) { return labelWidth + static_cast<int>(std::lround(v / top * barWidth)); };
    svg << "<text x='" << labelWidth - 8 << "' y='" << y + 14 << "' text-anchor='end'>" << escapeHtml(f->name) << "</text>"
        << "<rect x='" << labelWidth << "' y='" << y + 3 << "' width='" << x(med) - labelWidth
        << "' height='16' fill='#c15bd8'/>"
        << "<line x1='" << x(lo) << "' x2='" << x(hi) << "' y1='" << y + 11 << "' y2='" << y + 11
        << "' stroke='#333' stroke-width='2'/>"
        << "<text x='" << std::max(x(hi), x(med)) + 6 << "' y='" << y + 15 << "'>" << num(med) << "</text>\n";
    y += rowHeight;
  }
  svg << "<text x='" << labelWidth << "' y='" << height - 4
      << "' fill='#555'>bar: median; line: 10th to 90th percentile of the players</text>\n</svg>\n";
  return svg.str();
}

// How many players fall in each tenth of the range of one figure.
std::string histogram(const Figure& f) {
  if (f.values.empty()) return "";
  const auto [mn, mx] = std::minmax_element(f.values.begin(), f.values.end());
  // When all values are equal the floor on span avoids 0 / 0, and they all fall in the first
  // tenth.
  const double lo = *mn, span = std::max(*mx - *mn, 1e-9);
  int counts[10] = {};
  // The largest value works out at 10, one past the last slot, so it is clamped to 9. For a range
  // of 0 to 50, 24 goes to slot 4.
  for (double v : f.values) ++counts[std::min(9, static_cast<int>((v - lo) / span * 10))];
  const int most = std::max(1, *std::max_element(std::begin(counts), std::end(counts)));
  std::ostringstream svg;
  svg << "<h2>Players by " << escapeHtml(f.name) << "</h2>\n<svg xmlns='http://www.w3.org/2000/svg' width='640' height='240' "
      << "font-family='sans-serif' font-size='12'>\n";
  for (int i = 0; i < 10; ++i) {
    // The fullest tenth is 170 pixels high and the others are in proportion. SVG's y grows
    // downwards, hence 190 - h for the top of a bar standing on 190.
    const int h = counts[i] * 170 / most;
    svg << "<rect x='" << 40 + i * 58 << "' y='" << 190 - h << "' width='52' height='" << h << "' fill='#5b8bd8'/>"
        << "<text x='" << 66 + i * 58 << "' y='" << 185 - h << "' text-anchor='middle'>" << counts[i] << "</text>"
        << "<text x='" << 66 + i * 58 << "' y='208' text-anchor='middle'>" << std::lround(lo + span * i / 10) << "</text>\n";
  }
  svg << "<text x='40' y='232' fill='#555'>from " << num(lo) << " to " << num(lo + span) << "</text>\n</svg>\n";
  return svg.str();
}

}  // namespace

// Takes a copy because it sorts. For 10, 20, 40 and p = 90 the rank is 1.8, so the result is 20 +
// (40 - 20) * 0.8 = 36.
double percentile(std::vector<double> v, double p) {
  // Must come before the rank, as size() - 1 would wrap around on an empty list.
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double rank = p / 100 * static_cast<double>(v.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(rank));
  // At p = 100, or with a single value, there is no next element; the clamp keeps the index in
  // range.
  const std::size_t above = std::min(below + 1, v.size() - 1);
  return v[below] + (v[above] - v[below]) * (rank - static_cast<double>(below));
}

bool writePlayerFiles(const fs::path& dir, const RunInfo& info, const std::vector<PlayerResult>& players,
                      std::string& error) {
  std::string run = "key,value\npolicy," + info.policy + "\nhours," + num(info.hours) + "\nseed," +
                    std::to_string(info.seed) + "\nplayers," + std::to_string(info.players) + "\n";
  // readPlayerFiles takes these nine columns by position and skips the header, so a new column
  // needs its reader and its field count changed as well.
  std::string rows = "player,seed,minutes,coins_earned,coins_spent,coins_calendar,levels,items_bought,steps_missed\n";
  std::string ads = "player,advert,count\n", unlocks = "player,unlock,minutes\n";
  for (const PlayerResult& p : players) {
    rows += std::to_string(p.index) + "," + std::to_string(p.seed) + "," + num(p.minutes) + "," +
            std::to_string(p.coinsEarned) + "," + std::to_string(p.coinsSpent) + "," + std::to_string(p.coinsCalendar) +
            "," + std::to_string(p.levels) + "," + std::to_string(p.itemsBought) + "," + std::to_string(p.stepsMissed) + "\n";
    for (const auto& [key, count] : p.adverts) ads += std::to_string(p.index) + "," + quoted(key) + "," + std::to_string(count) + "\n";
    for (const auto& [key, minutes] : p.unlocks) unlocks += std::to_string(p.index) + "," + quoted(key) + "," + num(minutes) + "\n";
  }
  // Stops at the first file that fails; those saved before it stay in the folder.
  return save(dir / "run.csv", run, error) && save(dir / "players.csv", rows, error) &&
         save(dir / "adverts.csv", ads, error) && save(dir / "unlocks.csv", unlocks, error);
}

// Appends to players, so mergeSimulations can gather several folders in one list. error must be
// empty on entry, and after a false return players may already hold some rows.
bool readPlayerFiles(const fs::path& dir, RunInfo& info, std::vector<PlayerResult>& players, std::string& error) {
  try {
    for (const auto& row : readCsv(dir / "run.csv", error)) {
      // Unknown keys are passed over as well, and a missing key leaves the caller's value in info.
      if (row.size() != 2) continue;
      if (row[0] == "policy") info.policy = row[1];
      else if (row[0] == "hours") info.hours = std::stod(row[1]);
      else if (row[0] == "seed") info.seed = std::stoull(row[1]);
      else if (row[0] == "players") info.players = std::stoi(row[1]);
    }
    // Made anew for each call, so advert and unlock rows attach to players of this folder, not to
    // those appended by earlier calls.
    std::map<int, std::size_t> byIndex;
    for (const auto& row : readCsv(dir / "players.csv", error)) {
      if (row.size() != 9) throw std::runtime_error("players.csv: a row without its 9 fields");
      PlayerResult p;
      p.index = std::stoi(row[0]);
      p.seed = std::stoull(row[1]);
      p.minutes = std::stod(row[2]);
      p.coinsEarned = std::stol(row[3]);
      p.coinsSpent = std::stol(row[4]);
      p.coinsCalendar = std::stol(row[5]);
      p.levels = std::stoi(row[6]);
      p.itemsBought = std::stoi(row[7]);
      p.stepsMissed = std::stoi(row[8]);
      // Taken before push_back, so the size is the position the new player gets. Positions stay
      // right when the vector grows, where pointers would not.
      byIndex[p.index] = players.size();
      players.push_back(std::move(p));
    }
    const auto owner = [&](const std::string& index) -> PlayerResult& {
      const auto it = byIndex.find(std::stoi(index));
      if (it == byIndex.end()) throw std::runtime_error("a row for player " + index + ", who is not in players.csv");
      return players[it->second];
    };
    for (const auto& row : readCsv(dir / "adverts.csv", error))
      if (row.size() == 3) owner(row[0]).adverts[row[1]] = std::stoi(row[2]);
    for (const auto& row : readCsv(dir / "unlocks.csv", error))
      if (row.size() == 3) owner(row[0]).unlocks[row[1]] = std::stod(row[2]);
  } catch (const std::exception& e) {
    // Also catches what std::stoi and its kin throw on a field that is no number or is out of
    // range.
    error = dir.string() + ": " + e.what();
    return false;
  }
  // A file that readCsv could not open threw nothing; its message in error makes the result false
  // here.
  return error.empty();
}

// players is a copy, so sorting leaves the caller's order as it was.
bool writeSummary(const fs::path& dir, const RunInfo& info, std::vector<PlayerResult> players, std::string& error) {
  std::sort(players.begin(), players.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  const std::vector<Figure> figures = figuresOf(players);
  std::string csv = "metric,players,median,p10,p90\n";
  for (const Figure& f : figures)
    csv += quoted(f.name) + "," + std::to_string(f.values.size()) + "," + num(percentile(f.values, 50)) + "," +
           num(percentile(f.values, 10)) + "," + num(percentile(f.values, 90)) + "\n";
  std::ostringstream html;
  html << "<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>Economy simulation: " << escapeHtml(info.policy)
       << "</title>\n<style>body{font-family:sans-serif;margin:24px;max-width:960px}table{border-collapse:collapse}"
          "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}td:first-child{text-align:left}</style></head><body>\n"
       << "<h1>Economy simulation</h1>\n<p>" << players.size() << " players of the <b>" << escapeHtml(info.policy)
       << "</b> policy, " << num(info.hours) << " hours of play each (in daily sessions), seed " << info.seed << ".</p>\n";
  // Returns pointers into figures, which is const and outlives the charts. Shares are kept apart
  // because a fraction such as 0.25 would vanish on a scale of coins per hour.
  const auto group = [&](const std::string& g, bool share) {
    std::vector<const Figure*> out;
    for (const Figure& f : figures)
      if (f.group == g && (f.name.find("share") != std::string::npos) == share) out.push_back(&f);
    return out;
  };
  html << barChart("Coins per hour", group("coins", false)) << barChart("Daily prizes' share of the coins", group("coins", true))
       << barChart("Minutes of play to each unlock (players who got there)", group("unlock", false))
       << barChart("Adverts per minute by format and placement", group("adverts", false))
       << barChart("Play", group("play", false));
  if (!figures.empty()) html << histogram(figures.front());
  html << "<h2>All figures</h2>\n<table><tr><th>figure</th><th>players</th><th>median</th><th>10th</th><th>90th</th></tr>\n";
  for (const Figure& f : figures)
    html << "<tr><td>" << escapeHtml(f.name) << "</td><td>" << f.values.size() << "</td><td>" << num(percentile(f.values, 50))
         << "</td><td>" << num(percentile(f.values, 10)) << "</td><td>" << num(percentile(f.values, 90)) << "</td></tr>\n";
  html << "</table>\n</body></html>\n";
  return save(dir / "summary.csv", csv, error) && save(dir / "report.html", html.str(), error);
}

}  // namespace dressup::simulate
