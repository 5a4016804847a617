#include "DiffCommand.h"

#include "CommandRun.h"
#include "LoadedNetwork.h"
#include "NetworkDiff.h"

#include "netfile/ShownPath.h"

#include <cstdio>

namespace zarn {

namespace {

// A file with errors is compared as far as the reader placed its records; its first error is
// named, so that a difference in what follows is not taken for the whole story.
void noteFirstProblem(const std::string& name, const netfile::NetworkReader& reader)
{
    if (reader.summary().errors == 0)
        return;
    for (const netfile::Finding& f : reader.findings())
        if (f.severity == netfile::Severity::Error) {
            std::fprintf(stderr, "zarn: %s: compared as far as it reads; its first problem, at offset %llu: %s\n", name.c_str(),
                         static_cast<unsigned long long>(f.offset), netfile::describeFinding(f).c_str());
            return;
        }
}

} // namespace

int runDiff(const Arguments& arguments)
{
    if (arguments.files.size() != 2)
        throw CommandError(CannotReadOrWrite, "diff: give two files, OLD and NEW (see zarn diff --help)");
    // Exit status 1 says the files differ: a file refused (a pipe, one too large) ends with 2.
    const auto load = [](const std::string& path) {
        try {
            return LoadedNetwork::load(path);
        } catch (const CommandError& e) {
            throw CommandError(CannotReadOrWrite, e.what());
        }
    };
    // /dev/null stands for no file, as diff and git take it: every record of the other one added
    // or removed. The records point into the files' bytes, which stay loaded.
    std::vector<std::unique_ptr<LoadedNetwork>> loaded;
    const auto records = [&](const std::string& path) {
        if (path == "/dev/null")
            return netfile::NetworkRecords{};
        loaded.push_back(load(path));
        noteFirstProblem(netfile::shownPath(path), loaded.back()->reader());
        return netfile::networkRecords(loaded.back()->bytes(), loaded.back()->reader());
    };
    const netfile::NetworkRecords older = records(arguments.files[0]);
    const netfile::NetworkRecords newer = records(arguments.files[1]);
    const std::vector<Change> changes = diffNetworks(older, newer);
    OutputBuffer out(stdout);
    if (arguments.has("json"))
        writeChangesJson(out, changes);
    else
        writeChanges(out, changes);
    finishOutput(out, "standard output");
    return changes.empty() ? Done : Failed;
}

} // namespace zarn
