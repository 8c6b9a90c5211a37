#include "tools/harness/survey.h"

#include <algorithm>
#include <cstdio>

#include "platform/app.h"

namespace harness {
namespace {

// The value below which a share `q` of the sorted figures lies (nearest rank).
double Quantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  size_t rank = size_t(q * double(sorted.size()) + 0.999999);
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

void Observer(const app::FrameLine& line, void* user) {
  static_cast<CSurvey*>(user)->Add(line.state, line.cpu);
}

// "level.play tutorial-53" -> "level.play -": the same screen with no window over it.
std::string BareScreen(const std::string& state) {
  const size_t space = state.find(' ');
  return space == std::string::npos ? state : state.substr(0, space) + " -";
}

}  // namespace

void CSurvey::Observe() { app::ObserveFrames(&Observer, this); }

std::vector<CSurvey::Row> CSurvey::Rows() const {
  std::vector<Row> rows;
  std::map<std::string, double> medians;
  for (const auto& [state, frames] : m_Frames) {
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    Row row;
    row.state = state;
    row.frames = int(sorted.size());
    row.median = Quantile(sorted, 0.5);
    row.p99 = Quantile(sorted, 0.99);
    row.longest = sorted.back();
    row.over = int(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), kSurveyBudgetMs));
    medians[state] = row.median;
    rows.push_back(row);
  }
  for (Row& row : rows) {
    const std::string bare = BareScreen(row.state);
    const auto screen = medians.find(bare);
    if (bare != row.state && screen != medians.end() && screen->second > 0)
      row.overScreen = row.median / screen->second;
  }
  return rows;
}

std::string CSurvey::Table() const {
  std::string text =
      "state                                   frames  median     p99    max  over12  /screen\n";
  std::string over, costly;
  for (const Row& r : Rows()) {
    char line[160];
    std::snprintf(line, sizeof line, "%-38s %7d %7.2f %7.2f %6.2f %7d", r.state.c_str(), r.frames,
                  r.median, r.p99, r.longest, r.over);
    text += line;
    if (r.overScreen > 0) {
      std::snprintf(line, sizeof line, "  %6.2fx", r.overScreen);
      text += line;
    }
    text += "\n";
    if (r.over > 0) over += " " + r.state;
    if (r.overScreen > 1.2) costly += " " + r.state;
  }
  text += "over " + std::to_string(int(kSurveyBudgetMs)) + " ms:" + (over.empty() ? " none" : over);
  text += "\nwindows over 1.2x their screen:" + (costly.empty() ? std::string(" none") : costly);
  return text + "\n";
}

}  // namespace harness
