// zarn on the largest network file (65535 intersections, 65535 additional points, 17039112
// bytes), each figure against a baseline measured in the same run:
//   check          time against md5sum reading the same file (target: within 3x),
//                  peak memory against the file's size (target: at most 2x);
//   dump --json    MB of JSON written per second (target: 200 MB/s), and against cp of that JSON;
//   pack           time against python3 merely parsing the same JSON with json.load (target: faster);
//   map            time to SVG and to PNG (target: under 3 s), and against check.
// The programs run as separate processes, as a user runs them; times are medians of a few runs.
#include "NetBytes.h"

#include "../BenchSupport.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    long maxRssKb = 0;
    int status = -1;
};

// Runs a program with its standard output sent to `out` (or /dev/null), timing it and reading
// its peak resident memory from the kernel's accounting.
Run spawn(std::vector<std::string> args, const std::string& out = "/dev/null")
{
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + args[0]);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxRssKb = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

Run medianRun(const std::vector<std::string>& args, int rounds, const std::string& out = "/dev/null")
{
    std::vector<double> times;
    Run last;
    for (int i = 0; i < rounds; ++i) {
        last = spawn(args, out);
        if (last.status != 0)
            throw std::runtime_error(args[0] + " " + args[1] + " failed with status " + std::to_string(last.status));
        times.push_back(last.seconds);
    }
    last.seconds = bench::median(times);
    return last;
}

} // namespace

int main()
{
    const std::filesystem::path dir = bench::enterScratchFolder("zarn");
    int status = 0;
    try {
        const netbytes::Bytes file = netbytes::network(65535, 65535);
        std::ofstream("largest.bin", std::ios::binary).write(reinterpret_cast<const char*>(file.data().data()), std::streamsize(file.size()));
        const double fileMb = double(file.size()) / 1e6;
        const std::string zarn = ZARN_PROGRAM;
        constexpr int Rounds = 5;

        const Run md5 = medianRun({"md5sum", "largest.bin"}, Rounds);
        const Run check = medianRun({zarn, "check", "largest.bin"}, Rounds);
        const double checkRatio = check.seconds / md5.seconds;
        const double memoryRatio = check.maxRssKb * 1024.0 / double(file.size());
        std::printf("check      %.3f s, md5sum %.3f s: %.2fx (target <= 3)   %s\n", check.seconds, md5.seconds, checkRatio,
                    checkRatio <= 3 ? "ok" : "SLOW");
        std::printf("check      peak memory %.1f MB for a %.1f MB file: %.2fx (target <= 2)   %s\n", check.maxRssKb / 1024.0, fileMb,
                    memoryRatio, memoryRatio <= 2 ? "ok" : "TOO MUCH");
        status |= checkRatio > 3 || memoryRatio > 2;

        const Run dump = medianRun({zarn, "dump", "--json", "largest.bin"}, Rounds, "largest.json");
        const double jsonMb = double(std::filesystem::file_size("largest.json")) / 1e6;
        const Run copy = medianRun({"cp", "largest.json", "copy.json"}, Rounds);
        const double rate = jsonMb / dump.seconds;
        std::printf("dump --json %.1f MB of JSON in %.3f s: %.0f MB/s (target >= 200); cp of it %.3f s: %.2fx   %s\n", jsonMb,
                    dump.seconds, rate, copy.seconds, dump.seconds / copy.seconds, rate >= 200 ? "ok" : "SLOW");
        status |= rate < 200;

        const Run python = medianRun({"python3", "-c", "import json,sys; json.load(open(sys.argv[1]))", "largest.json"}, 3);
        const Run pack = medianRun({zarn, "pack", "largest.json", "-o", "packed.bin"}, 3);
        const double packRatio = pack.seconds / python.seconds;
        std::printf("pack       %.3f s, python3 json.load %.3f s: %.2fx (target < 1)   %s\n", pack.seconds, python.seconds, packRatio,
                    packRatio < 1 ? "ok" : "SLOW");
        status |= packRatio >= 1;
        if (bench::readAll("packed.bin") != file.data()) {
            std::printf("pack       the packed file differs from the original\n");
            status = 1;
        }

        for (const char* picture : {"map.svg", "map.png"}) {
            const Run map = medianRun({zarn, "map", "largest.bin", "-o", picture}, 3);
            std::printf("map        %s in %.3f s (target < 3 s); check %.3f s: %.2fx   %s\n", picture, map.seconds, check.seconds,
                        map.seconds / check.seconds, map.seconds < 3 ? "ok" : "SLOW");
            status |= map.seconds >= 3;
        }
    } catch (const std::exception& e) {
        std::printf("bench_zarn: %s\n", e.what());
        status = 1;
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
    return status;
}
