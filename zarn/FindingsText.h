#pragma once

#include "OutputBuffer.h"

#include "CommandLine.h"

#include "netfile/Consistency.h"
#include "netfile/NetworkReader.h"

#include <span>
#include <string>
#include <vector>

namespace zarn {

// The reader's findings and the consistency checks' (when given) in file order, one line each:
// NAME:OFFSET: error|warning: message.
void printFindings(OutputBuffer& out, const std::string& name, const netfile::NetworkReader& reader,
                   const netfile::ConsistencyReport* consistency = nullptr);
void printFindings(OutputBuffer& out, const std::string& name, std::span<const netfile::Finding> findings,
                   const netfile::ConsistencyReport* consistency = nullptr);

// check's summary line of a file: its counts, whether it is complete, its errors and warnings
// (the consistency checks' among them, when given).
void printSummary(OutputBuffer& out, const std::string& name, const netfile::NetworkReader& reader,
                  const netfile::ConsistencyReport* consistency = nullptr);
void printSummary(OutputBuffer& out, const std::string& name, const netfile::ReaderSummary& summary,
                  const std::vector<netfile::RecordEntry>& records, const netfile::ConsistencyReport* consistency = nullptr);

// The consistency checks that run: all of them but those named by --ignore. Throws CommandError
// for a name that is no check's.
netfile::CheckSet checksToRun(const Arguments& arguments);

// The consistency checks of a file read with `reader`; nothing when the structure is broken or no
// check runs.
netfile::ConsistencyReport checkFileConsistency(std::span<const std::uint8_t> file, const netfile::NetworkReader& reader, netfile::CheckSet checks);

// For the commands that show a file without checking it (dump, map): the file's errors in one
// line on standard error, pointing to check for the list. Nothing for a file without errors.
void noteErrors(const std::string& name, const netfile::NetworkReader& reader);

} // namespace zarn
