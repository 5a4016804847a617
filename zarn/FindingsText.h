#pragma once

#include "OutputBuffer.h"

#include "netfile/NetworkReader.h"

#include <span>
#include <string>
#include <vector>

namespace zarn {

// The reader's findings in file order, one line each: NAME:OFFSET: error|warning: message.
void printFindings(OutputBuffer& out, const std::string& name, const netfile::NetworkReader& reader);
void printFindings(OutputBuffer& out, const std::string& name, std::span<const netfile::Finding> findings);

// check's summary line of a file: its counts, whether it is complete, its errors and warnings.
void printSummary(OutputBuffer& out, const std::string& name, const netfile::NetworkReader& reader);
void printSummary(OutputBuffer& out, const std::string& name, const netfile::ReaderSummary& summary,
                  const std::vector<netfile::RecordEntry>& records);

// For the commands that show a file without checking it (dump, map): the file's errors in one
// line on standard error, pointing to check for the list. Nothing for a file without errors.
void noteErrors(const std::string& name, const netfile::NetworkReader& reader);

} // namespace zarn
