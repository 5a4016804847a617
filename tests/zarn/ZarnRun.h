#pragma once

// Runs the real zarn program (its path is built in as ZARN_PROGRAM) and gathers what it said.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace zarntest {

struct Result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

inline Result runZarn(const QStringList& arguments, int timeoutMs = 60000)
{
    QProcess process;
    process.start(QStringLiteral(ZARN_PROGRAM), arguments);
    Result result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.err = "zarn did not finish in time";
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Runs a shell script with zarn's path as $1 and the further arguments as $2..., for what a
// shell does best: names made of raw bytes with printf, redirections to /dev/full.
inline Result runShell(const QString& script, const QStringList& arguments = {}, int timeoutMs = 60000)
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), script, QStringLiteral("sh"), QStringLiteral(ZARN_PROGRAM)} + arguments);
    Result result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.err = "the script did not finish in time";
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// The status runOnTinyDisk returns when no small file system can be mounted here.
inline constexpr int NoTinyDisk = 77;

// Runs zarn with `folder` covered by a 16 KiB tmpfs in a mount namespace of its own, so that a
// write there runs out of space. The namespace goes with the process and takes the mount along.
// It is made in a user namespace, which needs no privilege where the kernel allows it (and keeps
// a mount from propagating back), or else as root, with the mounts made private; a first try
// only mounts, so that a failing unshare is never taken for zarn's status. When neither can be
// made (no privilege; inside a chroot, where both are refused), the status is NoTinyDisk and
// standard output says why.
inline Result runOnTinyDisk(const QString& folder, const QStringList& arguments, int timeoutMs = 60000)
{
    return runShell(QStringLiteral(R"sh(zarn=$1 dir=$2; shift 2
reasons=
for how in '--user --map-root-user --mount --propagation unchanged' '--mount'; do
  if why=$(unshare $how sh -c 'mount -t tmpfs -o size=16k none "$1"' sh "$dir" 2>&1); then
    exec unshare $how sh -c 'mount -t tmpfs -o size=16k none "$1" || exit 77; shift; exec "$@"' sh "$dir" "$zarn" "$@"
  fi
  reasons="$reasons; unshare $how: $(echo $why)"
done
echo "no tmpfs can be mounted here$reasons"
exit 77)sh"),
                    QStringList{folder} + arguments, timeoutMs);
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zarntest
