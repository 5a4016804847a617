#pragma once

#include <QStringList>

namespace zarn {

// Exit statuses of every subcommand.
enum Status : int { Done = 0, Failed = 1, CannotReadOrWrite = 2 };

// Each subcommand takes its own arguments (the subcommand's name first) and returns its status.
int runCheck(const QStringList& arguments);
int runDump(const QStringList& arguments);
int runPack(const QStringList& arguments);
int runMap(const QStringList& arguments);

} // namespace zarn
