// Cost of the stored settings on the SQLite store: a read through the reused statement, and a
// committed (fully synced) write. The store lives in a fresh folder under the temporary folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/settings/SqliteSettings.h"

namespace {

namespace fs = std::filesystem;
using platform::settings::SqliteSettings;

/// A store in its own folder, removed when the benchmark ends.
class BenchStore {
 public:
  explicit BenchStore(const std::string& name)
      : dir_(fs::temp_directory_path() / ("limo-settings-bench-" + std::to_string(getpid()) + "-" + name)) {
    fs::remove_all(dir_);
    store_ = std::make_unique<SqliteSettings>(dir_ / "settings.db");
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;
  SqliteSettings& store() { return *store_; }

 private:
  fs::path dir_;
  std::unique_ptr<SqliteSettings> store_;
};

void fill(SqliteSettings& s) {
  for (int n = 1; n <= 60; ++n) s.setInt("Level" + std::to_string(n) + "Stars", n % 4);
  s.setInt("Unlocked Levels", 12);
}

void BM_GetIntPresent(benchmark::State& state) {
  BenchStore bench("get-present");
  fill(bench.store());
  for (auto _ : state) benchmark::DoNotOptimize(bench.store().getInt("Unlocked Levels", 1));
}
BENCHMARK(BM_GetIntPresent);

void BM_GetIntMissing(benchmark::State& state) {
  BenchStore bench("get-missing");
  fill(bench.store());
  for (auto _ : state) benchmark::DoNotOptimize(bench.store().getInt("Level99Stars", 0));
}
BENCHMARK(BM_GetIntMissing);

void BM_SetIntCommitted(benchmark::State& state) {
  BenchStore bench("set");
  fill(bench.store());
  int value = 0;
  for (auto _ : state) bench.store().setInt("Coins", ++value);
}
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond);

}  // namespace
