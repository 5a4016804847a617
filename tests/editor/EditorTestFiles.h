#pragma once

// Files for the editor's tests: written as the wizard writes its work file (opened once,
// locked with flock, appended with write()), replaced as a save replaces a file (another file
// renamed over it), and the kinds of path that are no network file at all.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace editortest {

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Another file with the new content, renamed over path: the old inode stays with whoever has it open.
inline void replaceFile(const QString& path, const QByteArray& bytes)
{
    const QString other = path + QStringLiteral(".new");
    writeFile(other, bytes);
    QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
}

// A test's own temporary folder: files written into it by name, removed with it.
class TestFolder {
public:
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    QString file(const QString& name, const QByteArray& bytes) const
    {
        const QString path = filePath(name);
        writeFile(path, bytes);
        return path;
    }

private:
    QTemporaryDir dir_;
};

// The wizard's way of writing: one descriptor, an exclusive flock held all along, one write()
// per record at the end of the file.
class LockedWriter {
public:
    explicit LockedWriter(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644))
    {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~LockedWriter()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    LockedWriter(const LockedWriter&) = delete;
    LockedWriter& operator=(const LockedWriter&) = delete;

    bool ok() const { return fd_ >= 0; }
    bool append(const QByteArray& bytes) const
    {
        return ::write(fd_, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    }

private:
    int fd_;
};

// Paths that cannot be read as a file, even by root: name -> path made in dir.
inline QString makeUnreadable(const QDir& dir, const QString& kind)
{
    const QString path = dir.filePath(kind);
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("folder"))
        dir.mkdir(kind);
    else if (kind == QLatin1String("fifo"))
        ::mkfifo(native.constData(), 0644);
    else if (kind == QLatin1String("loop")) { // a symbolic link to itself: open fails with ELOOP
        if (::symlink(native.constData(), native.constData()) != 0)
            qFatal("cannot make the symbolic link %s", native.constData());
    } else if (kind == QLatin1String("under-a-file")) { // a path through a plain file: ENOTDIR
        writeFile(path, "x");
        return path + QStringLiteral("/zarn.bin");
    }
    return path;
}

} // namespace editortest
