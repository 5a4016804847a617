// The save step on the largest file the wizard can make (65535 intersections with their four
// points, 65535 additional points: 17039112 bytes): reopenForReading + copyTo + restart, against
// the fastest atomic copy of the same bytes in the same run (copy_file_range into a new file,
// fsync, rename). Also the cost of the folder syncs that make the save survive a power cut:
// the same save step with them left out. Rounds of the three kinds rotate; each starts from a
// missing destination.
#include "NetBytes.h"
#include "netfile/Records.h"
#include "netfile/SystemCalls.h"
#include "netfile/WorkFile.h"

#include "../BenchSupport.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Count = 65535;
constexpr std::size_t FileSize = netfile::NetworkHeaderSize
    + std::size_t{Count} * (netfile::CrossHeaderSize + 4 * netfile::PointInteractionSize)
    + netfile::AdPointsHeaderSize + std::size_t{Count} * netfile::AdPointRecordSize;
static_assert(FileSize == 17039112);
constexpr int Rounds = 15;
constexpr double Target = 1.2;

// The largest file, built by the shared hand-made byte builder.
std::vector<std::uint8_t> largestFile()
{
    return netbytes::network(Count, Count).data();
}

// Makes the folder syncs after a save fail without being made, which leaves them out (their
// failure is not reported): the save as it was without them.
int skipFolderSync(netfile::sys::Call call)
{
    return call == netfile::sys::Call::FsyncFolder ? ENOSYS : 0;
}

bool atomicCopy(const char* from, const std::string& to)
{
    const std::string temp = to + ".part";
    const int in = ::open(from, O_RDONLY | O_CLOEXEC);
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool ok = in >= 0 && out >= 0;
    for (ssize_t n = 1; ok && n > 0;) {
        n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        ok = n >= 0;
    }
    ok = ok && ::fsync(out) == 0;
    if (in >= 0) ::close(in);
    if (out >= 0) ok = ::close(out) == 0 && ok;
    return ok && ::rename(temp.c_str(), to.c_str()) == 0;
}

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

} // namespace

int main()
{
    try {
        const std::filesystem::path dir = bench::enterScratchFolder("save");
        std::filesystem::create_directory("out");
        const std::string saved = (dir / "out" / "zarn.bin").string();
        const std::string copied = (dir / "out" / "copy.bin").string();

        const std::vector<std::uint8_t> content = largestFile();
        if (content.size() != FileSize) {
            std::fprintf(stderr, "bench_save: built %zu bytes, expected %zu\n", content.size(), FileSize);
            return 1;
        }
        {
            std::ofstream source("source.bin", std::ios::binary);
            source.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
        }

        netfile::WorkFile work;
        work.open();
        struct Step {
            double total = 0, copyTo = 0, restart = 0;
        };
        auto saveStep = [&](bool folderSync) {
            constexpr std::size_t Chunk = 1 << 20;
            for (std::size_t at = 0; at < content.size(); at += Chunk)
                work.append(std::span(content).subspan(at, std::min(Chunk, content.size() - at)));
            std::filesystem::remove(saved);
            ::sync(); // no kind pays for another's dirty pages
            netfile::sys::setInjector(folderSync ? nullptr : skipFolderSync);
            const auto t0 = Clock::now();
            work.reopenForReading();
            work.copyTo(saved);
            const auto t1 = Clock::now();
            work.restart();
            const auto t2 = Clock::now();
            netfile::sys::setInjector(nullptr);
            return Step{millis(t2 - t0), millis(t1 - t0), millis(t2 - t1)};
        };
        auto baseline = [&] {
            std::filesystem::remove(copied);
            ::sync();
            const auto t0 = Clock::now();
            if (!atomicCopy("source.bin", copied))
                throw std::runtime_error("baseline copy failed");
            return millis(Clock::now() - t0);
        };

        std::vector<double> step, copyToPart, restartPart, copy, unsynced;
        for (int round = 0; round < Rounds + 1; ++round) { // round 0 warms up and checks the bytes
            Step synced, withoutSync;
            double copyTime = 0;
            for (int kind = 0; kind < 3; ++kind) {
                switch ((kind + round) % 3) {
                case 0: synced = saveStep(true); break;
                case 1: withoutSync = saveStep(false); break;
                default: copyTime = baseline(); break;
                }
            }
            if (round == 0) {
                if (bench::readAll(saved) != content || bench::readAll(copied) != content
                    || std::filesystem::file_size(work.tempPath()) != 0) {
                    std::fprintf(stderr, "bench_save: the saved file is not the work file's content\n");
                    return 1;
                }
                continue;
            }
            step.push_back(synced.total);
            copyToPart.push_back(synced.copyTo);
            restartPart.push_back(synced.restart);
            unsynced.push_back(withoutSync.total);
            copy.push_back(copyTime);
        }
        work.discard();
        std::filesystem::current_path("/");
        std::filesystem::remove_all(dir);

        const double ratio = bench::median(step) / bench::median(copy);
        std::printf("save: %zu bytes, median of %d rounds\n", FileSize, Rounds);
        std::printf("  %-52s %8.1f ms\n", "baseline: copy_file_range + fsync + rename", bench::median(copy));
        std::printf("  %-52s %8.1f ms  %.2f x baseline\n", "reopenForReading + copyTo + restart", bench::median(step), ratio);
        std::printf("  %-52s %8.1f ms  %.2f x baseline\n", "  of which reopenForReading + copyTo", bench::median(copyToPart),
                    bench::median(copyToPart) / bench::median(copy));
        std::printf("  %-52s %8.1f ms\n", "  of which restart (emptying the work file)", bench::median(restartPart));
        std::printf("  %-52s %8.1f ms  %.2f x baseline\n", "the same without the folder syncs", bench::median(unsynced),
                    bench::median(unsynced) / bench::median(copy));
        std::printf("  %-52s %8.2f x\n", "folder syncs: save with them / without them",
                    bench::median(step) / bench::median(unsynced));
        std::printf("  target: at most %.1f x -> %s\n", Target, ratio <= Target ? "met" : "MISSED");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_save: %s\n", e.what());
        return 1;
    }
}
