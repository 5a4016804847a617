// The editing operations on the largest network file (65535 intersections, 65535 additional
// points), each against `zarn check` of the same file measured in the same run:
//   delete intersection 0 (every later reference renumbered): building the edit and applying it,
//                  and undoing it (target: each at most 2x check);
//   zarn fix with one repair (the header's count wrong), written out (target: at most 2x check).
// The edit's cost is also shown with a fresh read of the result, the most a re-check can cost.
// Times are processor time (user + system), medians of a few runs: a machine shared with other
// builds disturbs that far less than elapsed time.
#include "NetBytes.h"

#include "../BenchSupport.h"

#include "netfile/Edit.h"
#include "netfile/NetworkEdits.h"
#include "netfile/NetworkReader.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

double cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double timed(const std::function<void()>& work)
{
    const double start = cpuNow();
    work();
    return cpuNow() - start;
}

// A program's processor time (user + system), its output thrown away.
double programSeconds(std::vector<std::string> args)
{
    const bench::ProgramRun run = bench::runProgram(args);
    if (run.status != 0)
        throw std::runtime_error(args[0] + " " + args[1] + " failed");
    return run.seconds;
}

double medianOf(int rounds, const std::function<double()>& once)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i)
        times.push_back(once());
    return bench::median(times);
}

void write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool judge(const char* what, double seconds, double baseline, double target)
{
    const double ratio = seconds / baseline;
    std::printf("%-34s %.3f s, zarn check %.3f s: %.2fx (target <= %.0f)   %s\n", what, seconds, baseline, ratio, target,
                ratio <= target ? "ok" : "SLOW");
    return ratio <= target;
}

} // namespace

int main()
{
    const std::filesystem::path dir = bench::enterScratchFolder("edit");
    int status = 0;
    try {
        std::vector<std::uint8_t> bytes = netbytes::network(65535, 65535).data();
        write("largest.bin", bytes);
        const std::string zarn = ZARN_PROGRAM;
        constexpr int Rounds = 5;
        const double check = medianOf(Rounds, [&] { return programSeconds({zarn, "check", "largest.bin"}); });

        netfile::NetworkReader reader;
        reader.feed(bytes);
        const std::vector<std::uint8_t> original = bytes;
        netfile::ReportedEdit edit;
        std::size_t references = 0;
        const double remove = medianOf(Rounds, [&] {
            const double t = timed([&] {
                edit = netfile::deleteIntersection(bytes, reader, 0);
                netfile::applyEdit(bytes, edit);
            });
            references = edit.report.referencesChanged;
            netfile::revertEdit(bytes, edit);
            return t;
        });
        netfile::applyEdit(bytes, edit);
        const double undo = medianOf(Rounds, [&] {
            const double t = timed([&] { netfile::revertEdit(bytes, edit); });
            netfile::applyEdit(bytes, edit);
            return t;
        });
        netfile::revertEdit(bytes, edit);
        if (bytes != original)
            throw std::runtime_error("undoing the deletion does not give the file back");
        const double reread = medianOf(Rounds, [&] {
            return timed([&] {
                netfile::NetworkReader fresh;
                fresh.reserveFor(bytes.size());
                fresh.feed(bytes);
            });
        });
        std::printf("delete intersection 0: %zu references renumbered\n", references);
        status |= !judge("delete intersection 0", remove, check, 2);
        status |= !judge("undo it", undo, check, 2);
        std::printf("%-34s %.3f s: %.2fx check (shown, not judged)\n", "delete, then a fresh read of it", remove + reread,
                    (remove + reread) / check);

        // One repair: the header counts one intersection less than the file holds.
        std::vector<std::uint8_t> broken = original;
        broken[4] = 0xFE;
        write("broken.bin", broken);
        const double fix = medianOf(Rounds, [&] { return programSeconds({zarn, "fix", "broken.bin", "-o", "fixed.bin"}); });
        status |= !judge("zarn fix, one repair", fix, check, 2);
        if (bench::readAll("fixed.bin") != original)
            throw std::runtime_error("zarn fix did not give the intended file");
    } catch (const std::exception& e) {
        std::printf("bench_edit: %s\n", e.what());
        status = 1;
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
    return status;
}
