// zarn on the largest network file (65535 intersections, 65535 additional points, 17039112
// bytes: netbytes::grid, a street grid whose values agree, as a map maker would draw it), each figure against a baseline measured in the same run:
//   check          time against md5sum reading the same file (target: within 1x),
//                  peak memory against the file's size (target: at most 2x);
//   fix            the largest file with one wrong press in its middle (a point record pressed
//                  twice), repaired and saved, against check (target: at most 2x);
//   fix --dry-run  the same file explained and repaired, nothing written, against check (target: at most 2x);
//   check          against the same check with every consistency check ignored (target: within 1.2x);
//   dump --json    MB of JSON written per second (target: 200 MB/s), and against cp of that JSON;
//   pack           time against python3 merely parsing the same JSON with json.load (target: faster);
//   map            time to SVG and to PNG (target: under 3 s), and against check;
//   diff           the largest file against a copy with one intersection moved (matched by number), and against
//                  one with an additional point removed (matched by place), each against check
//                  of one file (target: within 3x).
// The programs run as separate processes, as a user runs them; times are medians of a few runs.
// Each figure is judged on the processor time the process used (user + system), which a machine
// shared with other builds disturbs far less than the elapsed time; both are printed.
// The file is made in a child process: a child's peak memory as the kernel reports it includes
// the memory of the process it was started from, so this one stays small.
#include "NetBytes.h"

#include "../BenchSupport.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Run = bench::ProgramRun;

Run medianRun(const std::vector<std::string>& args, int rounds, const std::string& out = "/dev/null", int expectedStatus = 0)
{
    std::vector<double> times, walls;
    Run last;
    long rss = 0;
    for (int i = 0; i < rounds; ++i) {
        last = bench::runProgram(args, out);
        if (last.status != expectedStatus)
            throw std::runtime_error(args[0] + " " + args[1] + " failed with status " + std::to_string(last.status));
        times.push_back(last.seconds);
        walls.push_back(last.wall);
        rss = std::max(rss, last.maxRssKb);
    }
    last.seconds = bench::median(times);
    last.wall = bench::median(walls);
    last.maxRssKb = rss;
    return last;
}

} // namespace

int main()
{
    const std::filesystem::path dir = bench::enterScratchFolder("zarn");
    int status = 0;
    try {
        if (const pid_t maker = fork(); maker == 0) {
            const netbytes::Bytes file = netbytes::grid(65535, 65535);
            std::ofstream("largest.bin", std::ios::binary).write(reinterpret_cast<const char*>(file.data().data()), std::streamsize(file.size()));
            // One wrong press in its middle: intersection 32767's point 2 pressed twice.
            const std::size_t point2 = 8 + 32767 * (28 + 4 * 52) + 28 + 52;
            std::vector<std::uint8_t> once(file.data());
            once.insert(once.begin() + std::ptrdiff_t(point2 + 52), file.data().begin() + std::ptrdiff_t(point2),
                        file.data().begin() + std::ptrdiff_t(point2 + 52));
            std::ofstream("onepress.bin", std::ios::binary).write(reinterpret_cast<const char*>(once.data()), std::streamsize(once.size()));
            // Intersection 32767 moved 1 m east.
            std::vector<std::uint8_t> moved(file.data());
            const std::size_t x = 8 + 32767 * (28 + 4 * 52);
            float value = 0;
            std::memcpy(&value, &moved[x], 4);
            value += 1;
            std::memcpy(&moved[x], &value, 4);
            std::ofstream("moved.bin", std::ios::binary).write(reinterpret_cast<const char*>(moved.data()), std::streamsize(moved.size()));
            // Additional point 1000 removed, as an editor removes it: the count and every reference
            // after it one lower.
            std::vector<std::uint8_t> fewer(file.data());
            const std::size_t adHeader = 8 + 65535 * (28 + 4 * 52);
            const auto u16 = [&](std::size_t at) { return std::uint16_t(fewer[at] | fewer[at + 1] << 8); };
            const auto set16 = [&](std::size_t at, std::uint16_t v) {
                fewer[at] = std::uint8_t(v & 0xFF);
                fewer[at + 1] = std::uint8_t(v >> 8);
            };
            constexpr std::uint16_t Removed = 1000, Base = 0x8000, None = 0xFFFF;
            const auto renumber = [&](std::size_t at) {
                const std::uint16_t ref = u16(at);
                const auto number = std::uint16_t(ref - Base);
                if (ref != None && number >= Removed)
                    set16(at, number == Removed ? None : std::uint16_t(ref - 1));
            };
            for (std::size_t n = 0; n < 65535; ++n)
                for (std::size_t k = 0; k < 4; ++k)
                    renumber(8 + n * (28 + 4 * 52) + 20 + 2 * k);
            for (std::size_t m = 0; m < 65535; ++m)
                renumber(adHeader + 4 + m * 24 + 18);
            set16(adHeader, std::uint16_t(u16(adHeader) - 1));
            const std::size_t removed = adHeader + 4 + Removed * 24;
            fewer.erase(fewer.begin() + std::ptrdiff_t(removed), fewer.begin() + std::ptrdiff_t(removed + 24));
            std::ofstream("fewer.bin", std::ios::binary).write(reinterpret_cast<const char*>(fewer.data()), std::streamsize(fewer.size()));
            _exit(0);
        } else {
            waitpid(maker, nullptr, 0);
        }
        const auto fileSize = std::filesystem::file_size("largest.bin");
        const double fileMb = double(fileSize) / 1e6;
        const std::string zarn = ZARN_PROGRAM;
        constexpr int Rounds = 5;

        const Run md5 = medianRun({"md5sum", "largest.bin"}, Rounds);
        const Run check = medianRun({zarn, "check", "largest.bin"}, Rounds);
        const double checkRatio = check.seconds / md5.seconds;
        const double memoryRatio = check.maxRssKb * 1024.0 / double(fileSize);
        std::printf("check      %.3f s (%.3f s elapsed), md5sum %.3f s (%.3f s): %.2fx (target <= 1)   %s\n", check.seconds, check.wall,
                    md5.seconds, md5.wall, checkRatio, checkRatio <= 1 ? "ok" : "SLOW");
        std::printf("check      peak memory %.1f MB for a %.1f MB file: %.2fx (target <= 2)   %s\n", check.maxRssKb / 1024.0, fileMb,
                    memoryRatio, memoryRatio <= 2 ? "ok" : "TOO MUCH");
        status |= checkRatio > 1 || memoryRatio > 2;

        // The explanation of a file with one wrong press, its repair and the safe save of the result.
        const Run fix = medianRun({zarn, "fix", "onepress.bin", "-o", "fixed.bin"}, Rounds);
        const double fixRatio = fix.seconds / check.seconds;
        std::printf("fix        one wrong press in the middle: %.3f s (%.3f s elapsed), check %.3f s: %.2fx (target <= 2)   %s\n", fix.seconds,
                    fix.wall, check.seconds, fixRatio, fixRatio <= 2 ? "ok" : "SLOW");
        if (bench::readAll("fixed.bin") != bench::readAll("largest.bin")) {
            std::printf("fix        the repaired file differs from the original\n");
            status = 1;
        }
        status |= fixRatio > 2;

        const Run dryRun = medianRun({zarn, "fix", "--dry-run", "onepress.bin"}, Rounds);
        const double dryRunRatio = dryRun.seconds / check.seconds;
        std::printf("fix --dry-run one wrong press in the middle: %.3f s (%.3f s elapsed), check %.3f s: %.2fx (target <= 2)   %s\n",
                    dryRun.seconds, dryRun.wall, check.seconds, dryRunRatio, dryRunRatio <= 2 ? "ok" : "SLOW");
        status |= dryRunRatio > 2;

        std::vector<std::string> structureOnly{zarn, "check"};
        for (const char* name : {"short-distance", "long-distance", "one-way", "self-link", "double-link", "same-place", "off-link", "isolated", "steep"})
            structureOnly.insert(structureOnly.end(), {"--ignore", name});
        structureOnly.push_back("largest.bin");
        const Run bare = medianRun(structureOnly, Rounds);
        const double consistencyRatio = check.seconds / bare.seconds;
        std::printf("check      with the consistency checks %.3f s, without them %.3f s (%.3f s elapsed): %.2fx (target <= 1.2)   %s\n",
                    check.seconds, bare.seconds, bare.wall, consistencyRatio, consistencyRatio <= 1.2 ? "ok" : "SLOW");
        status |= consistencyRatio > 1.2;

        const Run dump = medianRun({zarn, "dump", "--json", "largest.bin"}, Rounds, "largest.json");
        const double jsonMb = double(std::filesystem::file_size("largest.json")) / 1e6;
        const Run copy = medianRun({"cp", "largest.json", "copy.json"}, Rounds);
        const double rate = jsonMb / dump.seconds;
        std::printf("dump --json %.1f MB of JSON in %.3f s (%.3f s elapsed): %.0f MB/s (target >= 200); cp of it %.3f s: %.2fx   %s\n",
                    jsonMb, dump.seconds, dump.wall, rate, copy.seconds, dump.seconds / copy.seconds, rate >= 200 ? "ok" : "SLOW");
        status |= rate < 200;

        const Run python = medianRun({"python3", "-c", "import json,sys; json.load(open(sys.argv[1]))", "largest.json"}, 3);
        const Run pack = medianRun({zarn, "pack", "largest.json", "-o", "packed.bin"}, 3);
        const double packRatio = pack.seconds / python.seconds;
        std::printf("pack       %.3f s (%.3f s elapsed), python3 json.load %.3f s (%.3f s): %.2fx (target < 1)   %s\n", pack.seconds,
                    pack.wall, python.seconds, python.wall, packRatio, packRatio < 1 ? "ok" : "SLOW");
        status |= packRatio >= 1;
        if (bench::readAll("packed.bin") != bench::readAll("largest.bin")) {
            std::printf("pack       the packed file differs from the original\n");
            status = 1;
        }

        for (const char* picture : {"map.svg", "map.png"}) {
            const Run map = medianRun({zarn, "map", "largest.bin", "-o", picture}, 3);
            std::printf("map        %s in %.3f s (%.3f s elapsed) (target < 3 s); check %.3f s: %.2fx   %s\n", picture, map.seconds, map.wall,
                        check.seconds, map.seconds / check.seconds, map.seconds < 3 ? "ok" : "SLOW");
            status |= map.seconds >= 3;
        }

        for (const char* other : {"moved.bin", "fewer.bin"}) {
            const Run diff = medianRun({zarn, "diff", "largest.bin", other}, Rounds, "/dev/null", 1);
            const double diffRatio = diff.seconds / check.seconds;
            std::printf("diff       against %s: %.3f s (%.3f s elapsed), check %.3f s: %.2fx (target <= 3)   %s\n", other, diff.seconds, diff.wall,
                        check.seconds, diffRatio, diffRatio <= 3 ? "ok" : "SLOW");
            status |= diffRatio > 3;
        }
    } catch (const std::exception& e) {
        std::printf("bench_zarn: %s\n", e.what());
        status = 1;
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
    return status;
}
