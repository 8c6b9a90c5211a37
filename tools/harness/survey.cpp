/*
 * Gathers frame costs by state and turns them into per-state figures. Frames arrive live through
 * the callback Observe registers, or as text through Read, and both end in the same map, so Rows
 * and Table need not know where a frame came from. Nothing is summarised on arrival: Rows sorts
 * each state's raw figures when asked, which is why legs can be merged first and still give true
 * quantiles.
 */
#include "tools/harness/survey.h"

#include <algorithm>
#include <ctime>

#include "platform/app.h"

namespace harness {
namespace {

// The value below which a share `q` of the sorted figures lies (nearest rank).
double Quantile(const std::vector<double>& sorted, double q) {
  // Adding just under one rounds the rank up without moving an exact one. For 3 figures and q 0.5,
  // 2.499999 becomes rank 2, the middle one; for 10 and q 0.99, 10.899999 becomes rank 10, the
  // largest. An even count gives the lower of the two middle figures.
  if (sorted.empty()) return 0;
  size_t rank = size_t(q * double(sorted.size()) + 0.999999);
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

std::vector<double> Sorted(const std::vector<SurveyFrame>& frames, double SurveyFrame::*field) {
  std::vector<double> values;
  values.reserve(frames.size());
  for (const SurveyFrame& f : frames) values.push_back(f.*field);
  std::sort(values.begin(), values.end());
  return values;
}

// A running total over all the process's threads, so only the difference between two readings
// means anything.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// "level.play tutorial-53" -> "level.play -": the same screen with no window over it.
std::string BareScreen(const std::string& state) {
  const size_t space = state.find(' ');
  return space == std::string::npos ? state : state.substr(0, space) + " -";
}

}  // namespace

void CSurvey::AddLine(const app::FrameLine& line) {
  const double now = ProcessCpuSeconds();
  SurveyFrame frame{line.cpu, line.awake, 0};
  // With no earlier reading there is no difference to take, and the frame's process figure stays
  // 0. The factor turns seconds into milliseconds.
  if (m_fLastProcess >= 0) frame.process = (now - m_fLastProcess) * 1000;
  m_fLastProcess = now;
  Add(line.state, frame);
}

void CSurvey::Observe() {
  // This first reading gives the first observed frame a start to measure from. The callback is
  // handed `this`, so the survey must stay alive and in place while frames are observed.
  m_fLastProcess = ProcessCpuSeconds();
  app::ObserveFrames(
      [](const app::FrameLine& line, void* user) { static_cast<CSurvey*>(user)->AddLine(line); },
      this);
}

void CSurvey::Write(std::FILE* file) const {
  // Tabs part the fields because a state's name has a space in it; Read splits on the same tabs.
  for (const auto& [state, frames] : m_Frames)
    for (const SurveyFrame& f : frames)
      std::fprintf(file, "%s\t%.4f\t%.4f\t%.4f\n", state.c_str(), f.cpu, f.awake, f.process);
}

void CSurvey::Read(std::FILE* file) {
  char line[256];
  while (std::fgets(line, sizeof line, file)) {
    char state[160];
    SurveyFrame f;
    if (std::sscanf(line, "%159[^\t]\t%lf\t%lf\t%lf", state, &f.cpu, &f.awake, &f.process) == 4)
      Add(state, f);
  }
}

std::vector<CSurvey::Row> CSurvey::Rows() const {
  std::vector<Row> rows;
  std::map<std::string, double> medians;
  for (const auto& [state, frames] : m_Frames) {
    const std::vector<double> cpu = Sorted(frames, &SurveyFrame::cpu);
    Row row;
    row.state = state;
    row.frames = int(cpu.size());
    row.median = Quantile(cpu, 0.5);
    row.p99 = Quantile(cpu, 0.99);
    // An entry of the map comes into being only as Add pushes a frame into it, so the list is not
    // empty here.
    row.longest = cpu.back();
    // upper_bound leaves out a frame exactly on the budget: of 11, 12 and 13 ms only the last
    // counts.
    row.over = int(cpu.end() - std::upper_bound(cpu.begin(), cpu.end(), kSurveyBudgetMs));
    row.awakeP99 = Quantile(Sorted(frames, &SurveyFrame::awake), 0.99);
    row.processMedian = Quantile(Sorted(frames, &SurveyFrame::process), 0.5);
    medians[state] = row.median;
    rows.push_back(row);
  }
  // A second pass, as the ratio needs the medians of all states. A window at 6 ms over a bare
  // screen at 4 ms gives 1.5; a bare screen is not compared with itself.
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
      "                                               game thread's CPU ms              awake  "
      "process\n"
      "state                                 frames  median     p99     max  over12  /screen    "
      "p99   median\n";
  int over = 0;
  std::string costly;
  for (const Row& r : Rows()) {
    char line[200], ratio[16] = "";
    if (r.overScreen > 0) std::snprintf(ratio, sizeof ratio, "%.2fx", r.overScreen);
    std::snprintf(line, sizeof line, "%-37s %6d %7.2f %7.2f %7.2f %7d %8s %6.2f %8.2f\n",
                  r.state.c_str(), r.frames, r.median, r.p99, r.longest, r.over, ratio, r.awakeP99,
                  r.processMedian);
    text += line;
    // Counts states, not frames: one slow frame is enough.
    over += r.over > 0 ? 1 : 0;
    if (r.overScreen > 1.2) costly += " " + r.state;
  }
  text += "states with a frame over " + std::to_string(int(kSurveyBudgetMs)) +
          " ms: " + std::to_string(over) + " of " + std::to_string(m_Frames.size());
  text += "\nwindows over 1.2x their screen:" + (costly.empty() ? std::string(" none") : costly);
  return text + "\n";
}

}  // namespace harness
