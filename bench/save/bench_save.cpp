// The save step on the largest file the wizard can make (65535 intersections with their four
// points, 65535 additional points: 17039112 bytes): reopenForReading + copyTo + restart, against
// the fastest atomic copy of the same bytes in the same run (copy_file_range into a new file,
// fsync, rename). Rounds of the two kinds alternate; each starts from a missing destination.
#include "netfile/Records.h"
#include "netfile/WorkFile.h"

#include "../BenchSupport.h"

#include <algorithm>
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

// The largest file, record by record as the windows would build it (slots reused past 999).
std::vector<std::uint8_t> largestFile()
{
    netfile::RecordBuffers b;
    std::vector<std::uint8_t> out;
    out.reserve(FileSize);
    auto put = [&](auto bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); };
    netfile::encodeNetworkHeader(b.networkHeader, Count);
    put(std::span<const std::uint8_t>(b.networkHeader));
    for (int n = 0; n < Count; ++n) {
        netfile::CrossHeaderEncoder cross(b.crossSlot(n % 1000));
        cross.setX(n * 1.25L);
        cross.setY(-n * 0.5L);
        cross.setZ(3);
        cross.setTrafficLight(n % 3 == 0);
        cross.setSpeedFactor(13.3L);
        netfile::forEachOfFour([&](auto k) { cross.setAdditionalPoint<k>(std::nullopt); });
        put(cross.bytes());
        for (int p = 0; p < 4; ++p) {
            netfile::PointInteractionEncoder point(b.interactionSlot(p));
            point.setLinkedPoint(n);
            point.setDistance(10 + p);
            point.setConstants();
            netfile::forEachOfFour([&](auto k) {
                point.setLineState<k>(netfile::LineState::Active);
                point.setLineDistance<k>(4);
            });
            put(point.bytes());
        }
    }
    netfile::encodeAdPointsHeader(b.adPointsHeader, Count);
    put(std::span<const std::uint8_t>(b.adPointsHeader));
    for (int n = 0; n < Count; ++n) {
        netfile::AdPointRecordEncoder ad(b.adPointSlot(n % 1000));
        ad.setX(n);
        ad.setY(n + 0.5L);
        ad.setZ(1);
        ad.setSpeedFactor(13.3L);
        ad.setRealFirst(n);
        ad.setRealSecond(n + 1);
        ad.setGeneralFirst(n);
        ad.setGeneralSecond(n + 1);
        put(ad.bytes());
    }
    return out;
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
        std::vector<double> step, copyToPart, restartPart, copy;
        for (int round = 0; round < Rounds + 1; ++round) { // round 0 warms up and checks the bytes
            constexpr std::size_t Chunk = 1 << 20;
            for (std::size_t at = 0; at < content.size(); at += Chunk)
                work.append(std::span(content).subspan(at, std::min(Chunk, content.size() - at)));
            std::filesystem::remove(saved);
            std::filesystem::remove(copied);
            ::sync(); // neither side pays for the other's dirty pages

            double stepTime = 0, copyToTime = 0, restartTime = 0, copyTime = 0;
            auto saveStep = [&] {
                const auto t0 = Clock::now();
                work.reopenForReading();
                work.copyTo(saved);
                const auto t1 = Clock::now();
                work.restart();
                const auto t2 = Clock::now();
                stepTime = millis(t2 - t0);
                copyToTime = millis(t1 - t0);
                restartTime = millis(t2 - t1);
            };
            auto baseline = [&] {
                const auto t0 = Clock::now();
                if (!atomicCopy("source.bin", copied))
                    throw std::runtime_error("baseline copy failed");
                copyTime = millis(Clock::now() - t0);
            };
            if (round % 2) {
                saveStep();
                baseline();
            } else {
                baseline();
                saveStep();
            }

            if (round == 0) {
                if (bench::readAll(saved) != content || bench::readAll(copied) != content
                    || std::filesystem::file_size(work.tempPath()) != 0) {
                    std::fprintf(stderr, "bench_save: the saved file is not the work file's content\n");
                    return 1;
                }
                continue;
            }
            step.push_back(stepTime);
            copyToPart.push_back(copyToTime);
            restartPart.push_back(restartTime);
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
        std::printf("  target: at most %.1f x -> %s\n", Target, ratio <= Target ? "met" : "MISSED");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_save: %s\n", e.what());
        return 1;
    }
}
