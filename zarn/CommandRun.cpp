#include "CommandRun.h"

#include "netfile/ShownPath.h"

#include "netfile/Error.h"
#include "netfile/FileSupport.h"
#include "netfile/SafeSave.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace zarn {

int guarded(const std::function<int()>& work, OutputBuffer* pending)
{
    const auto report = [&](const char* message) {
        // A failing stdout says so itself (finishOutput); here only the order matters.
        if (pending)
            pending->flush();
        std::fprintf(stderr, "zarn: %s\n", message);
    };
    try {
        return work();
    } catch (const CommandError& e) {
        report(e.what());
        return e.status();
    } catch (const netfile::Error& e) {
        // netfile's own texts where a command did not word the failure itself.
        report(e.what());
        return CannotReadOrWrite;
    } catch (const std::bad_alloc&) {
        report("out of memory");
        return CannotReadOrWrite;
    }
}

void saveOutput(const std::string& path, std::span<const std::uint8_t> bytes)
{
    try {
        netfile::replaceFile(path, bytes);
    } catch (const netfile::Error& e) {
        // The safe save's texts are the wizard's ("Stream write error"); here the system's own
        // reason says what went wrong.
        throw CommandError(CannotReadOrWrite, netfile::shownPath(path) + ": " + netfile::failureWithReason(e));
    }
}

void finishOutput(OutputBuffer& out, const char* streamName)
{
    if (!out.flush())
        throw CommandError(CannotReadOrWrite, std::string("cannot write to ") + streamName + ": "
                                                  + std::strerror(out.errorNumber() ? out.errorNumber() : EIO));
}

} // namespace zarn
