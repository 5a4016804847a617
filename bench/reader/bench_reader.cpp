// The cost of re-checking one changed field, as the editor does after every edit: on the
// largest file (65535 intersections, 65535 additional points) against a 1-intersection file,
// in the same run. A change that keeps every record in place must not cost whole-file work:
// the ratio stays at most 3. A fresh read of the largest file is printed beside it.
#include "netfile/NetworkReader.h"

#include "../BenchSupport.h"
#include "NetBytes.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Changes = 2000;
constexpr double Target = 3.0;

// Seconds per change of intersection n/2's X, each change followed by the re-check.
double perChange(netbytes::Bytes& file, std::size_t crosses)
{
    netfile::NetworkReader reader;
    reader.feed(file.span());
    const std::size_t x = 8 + (crosses / 2) * (28 + 4 * 52);
    std::vector<double> times;
    for (int round = 0; round < 9; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < Changes; ++i) {
            const float value = static_cast<float>(i % 7);
            std::memcpy(file.data().data() + x, &value, 4);
            reader.replaced(file.span(), x, 4, 4);
        }
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count() / Changes);
    }
    return bench::median(times);
}

} // namespace

int main()
{
    netbytes::Bytes small = netbytes::network(1, 1);
    netbytes::Bytes large = netbytes::network(65535, 65535);
    const double smallTime = perChange(small, 1);
    const double largeTime = perChange(large, 65535);

    std::vector<double> reads;
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        netfile::NetworkReader reader;
        reader.feed(large.span());
        reads.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double ratio = largeTime / smallTime;
    std::printf("one field re-checked: %.2f us on the largest file, %.2f us on a 1-intersection file: ratio %.2f (target <= %.1f)\n",
                largeTime * 1e6, smallTime * 1e6, ratio, Target);
    std::printf("a fresh read of the largest file: %.1f ms (%.0f changes' worth)\n", bench::median(reads) * 1e3,
                bench::median(reads) / largeTime);
    return ratio <= Target ? 0 : 1;
}
