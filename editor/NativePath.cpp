/*
 * Handles file names as bytes, splitting and completing them at '/' alone; only absolute() asks
 * the system, for the current folder.
 */
#include "NativePath.h"

#include "netfile/ShownPath.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace nativepath {

QByteArray fromText(const QString& path) { return QFile::encodeName(path); }

std::optional<QString> toText(const QByteArray& path)
{
    // Bytes that do not decode come back different when encoded again, so comparing the round trip
    // finds them.
    QString text = QFile::decodeName(path);
    if (QFile::encodeName(text) != path)
        return std::nullopt;
    return text;
}

QByteArray absolute(const QByteArray& path)
{
    if (path.isEmpty() || path.startsWith('/'))
        return path;
    std::vector<char> buffer(PATH_MAX);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return path; // the current folder is gone: the relative name is all there is
        // ERANGE means the folder's name did not fit, so the call is tried again with twice the
        // room.
        buffer.resize(buffer.size() * 2);
    }
    QByteArray result(buffer.data());
    // In the root folder the slash is already there: "/" and "a" give "/a".
    if (!result.endsWith('/'))
        result += '/';
    return result + path;
}

QByteArray fileName(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? path : path.mid(slash + 1);
}

QByteArray folder(const QByteArray& path)
{
    // "a.bin" gives ".", "/a.bin" gives "/", and "/a/b" gives "/a".
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QString shown(const QByteArray& path)
{
    return QString::fromStdString(netfile::shownPath({path.constData(), static_cast<std::size_t>(path.size())}));
}

QString shownFileName(const QByteArray& path) { return shown(fileName(path)); }

std::optional<QByteArray> fileArgument(int argc, const char* const* argv)
{
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (options && argument == "--") {
            options = false;
            continue;
        }
        // A lone "-" counts as a name, and after "--" so does "-x". The first name found wins;
        // later arguments are not looked at.
        if (options && argument.size() > 1 && argument.startsWith('-'))
            continue;
        return argument;
    }
    return std::nullopt;
}

} // namespace nativepath
