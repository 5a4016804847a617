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
