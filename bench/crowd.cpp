// One frame of a crowd, through the engine and straight on Box2D, with the
// ratio between them: the engine's frame should cost at most 1.3 times the
// bare one at every crowd size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "crowd_box2d.h"
#include "crowd_engine.h"

namespace {

constexpr size_t kSizes[] = {100, 1000, 5000};
constexpr int kMeasuredFrames = 120;
constexpr int kRepetitions = 3;

template <class Crowd>
void RunCrowd(benchmark::State& state, size_t count) {
  Crowd crowd(count);
  // These frames run before the timed loop, so the crowd has spread from its random start and made
  // its first contacts before measuring begins.
  for (int i = 0; i < crowd::kWarmUpFrames; ++i) crowd.Frame();
  for (auto _ : state) crowd.Frame();
  state.counters["neighbours"] = static_cast<double>(crowd.Neighbours());
  state.counters["queryHits"] = static_cast<double>(crowd.QueryHits());
}

// Keeps the fastest repetition of each benchmark, then prints the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions the library also reports aggregates such as the mean; these are skipped,
      // and the test for zero iterations keeps the division below valid.
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      // The accumulated time is in seconds over all iterations: 0.6 s over 120 frames gives
      // 5,000,000 ns a frame.
      const double nanoseconds = run.real_accumulated_time / static_cast<double>(run.iterations) * 1e9;
      // The function name lacks the suffixes for iterations and repeats, so repetitions share one
      // key. emplace leaves an existing entry alone, and the next line lowers it if this run was
      // faster.
      auto [at, added] = fastest_.emplace(run.run_name.function_name, nanoseconds);
      if (!added && nanoseconds < at->second) at->second = nanoseconds;
    }
  }

  void PrintRatios() const {
    std::printf("\n%8s %16s %16s %8s\n", "N", "engine ns/frame", "box2d ns/frame", "ratio");
    for (size_t n : kSizes) {
      auto engine = fastest_.find("crowd/engine/" + std::to_string(n));
      auto bare = fastest_.find("crowd/box2d/" + std::to_string(n));
      // A benchmark filter on the command line can leave a size without one of its two times; that
      // row is then left out.
      if (engine == fastest_.end() || bare == fastest_.end()) continue;
      std::printf("%8zu %16.0f %16.0f %8.3f\n", n, engine->second, bare->second, engine->second / bare->second);
    }
  }

 private:
  std::map<std::string, double> fastest_;
};

}  // namespace

int main(int argc, char** argv) {
  for (size_t n : kSizes) {
    // PrintRatios builds these same names to look up its figures, so a change here has to be made
    // there too.
    benchmark::RegisterBenchmark(("crowd/box2d/" + std::to_string(n)).c_str(), RunCrowd<crowd::BareCrowd>, n)
        ->Iterations(kMeasuredFrames)
        ->Repetitions(kRepetitions)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("crowd/engine/" + std::to_string(n)).c_str(), RunCrowd<crowd::EngineCrowd>, n)
        ->Iterations(kMeasuredFrames)
        ->Repetitions(kRepetitions)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
