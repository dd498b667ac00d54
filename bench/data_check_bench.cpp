/* data_check_bench.cpp -- what checking a data file against its sums line
   costs, paid once per file and run before its first load. */
#include "screens/resources.h"
#include "tests/support/headless.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

/* The first check of a file: read through and hashed (the cache is
   emptied each time), for the biggest data file and the fonts. */
void BM_DataFileFirstCheck(benchmark::State &state, const char *file)
{
    headless_start();
    for (auto _ : state) {
        data_forget_checked();
        benchmark::DoNotOptimize(data_file_verified(file));
    }
    state.SetLabel(file);
}
BENCHMARK_CAPTURE(BM_DataFileFirstCheck, intro_pictures, "datos/mp04.dat")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DataFileFirstCheck, fonts, "datos/mp03.dat")->Unit(benchmark::kMillisecond);

/* Every later load of the same file in the run. */
void BM_DataFileLaterCheck(benchmark::State &state)
{
    headless_start();
    data_forget_checked();
    data_file_verified("datos/mp04.dat");
    for (auto _ : state) {
        benchmark::DoNotOptimize(data_file_verified("datos/mp04.dat"));
    }
}
BENCHMARK(BM_DataFileLaterCheck);

} // namespace
