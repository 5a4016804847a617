#pragma once

// Real files for the work file and save tests: read back, written, listed, and a folder on
// another file system than a given one.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace filekit {

inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every entry, hidden ones included, by name.
inline QStringList listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

inline struct stat statOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        st.st_ino = 0;
    return st;
}

// A new folder on another file system than `near`'s, or null when there is none. /dev/shm is a
// tmpfs on most systems; the others are on disk.
inline std::unique_ptr<QTemporaryDir> otherFileSystemFolder(const QString& near)
{
    struct stat here {};
    if (::stat(QFile::encodeName(near).constData(), &here) != 0)
        return nullptr;
    for (const char* base : {"/dev/shm", "/tmp", "/var/tmp"}) {
        struct stat candidate {};
        if (::stat(base, &candidate) != 0 || candidate.st_dev == here.st_dev)
            continue;
        auto folder = std::make_unique<QTemporaryDir>(QString::fromLatin1(base) + "/zarn-test-XXXXXX");
        if (folder->isValid())
            return folder;
    }
    return nullptr;
}

// Runs body in a child process, for a limit or an identity the test runner must not take on
// itself, and expects it to return 0. Body counts its steps in `step` and returns the failing
// one's number; an exception it lets out ends the child with 100 + step.
inline void expectInChild(const std::function<int(int& step)>& body)
{
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        int step = 1;
        try {
            ::_exit(body(step));
        } catch (...) {
            ::_exit(100 + step);
        }
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

} // namespace filekit
