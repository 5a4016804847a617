#pragma once

// A temporary folder that a test leaves nothing of: everything in it is removed at the end by
// the bytes of its names, so that names that are not UTF-8 (which QDir cannot spell back) and
// read-only folders and files go too, where QTemporaryDir's own removal gives up on them.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// Removes path and, for a folder, everything in it; a folder is first made writable and
// readable by its owner. Symbolic links are removed, never followed. False when something stays.
inline bool removeTree(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return true;
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.c_str()) == 0;
    ::chmod(path.c_str(), 0700);
    if (DIR* folder = ::opendir(path.c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                removeTree(path + '/' + name);
        }
        ::closedir(folder);
    }
    return ::rmdir(path.c_str()) == 0;
}

class ScratchFolder {
public:
    ScratchFolder() { dir_.setAutoRemove(false); }
    // templatePath as for QTemporaryDir: a path ending in XXXXXX.
    explicit ScratchFolder(const QString& templatePath) : dir_(templatePath) { dir_.setAutoRemove(false); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        if (dir_.isValid() && !removeTree(QFile::encodeName(dir_.path()).toStdString()))
            qWarning("the test folder %s could not be removed whole", qPrintable(dir_.path()));
    }

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

} // namespace testsupport
