#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// File names in the editor are the system's own bytes: Linux keeps names as bytes, and Qt's
// decoded text cannot hold one that is not valid UTF-8 (caf\xE9.bin would come back as another
// name). Text is made from them only to show them, or to hand a name to a Qt class that takes
// text where the name survives the round trip.
namespace nativepath {

QByteArray fromText(const QString& path);
// The name as text for a Qt class (file dialogs, the watcher, the recent list); nullopt when the
// text would name another file.
std::optional<QString> toText(const QByteArray& path);

// Relative names are taken from the current folder, as the system would; nothing is resolved.
QByteArray absolute(const QByteArray& path);
QByteArray fileName(const QByteArray& path);
QByteArray folder(const QByteArray& path);

// For messages and the title: bytes that are not valid UTF-8 shown as \xHH.
QString shown(const QByteArray& path);
QString shownFileName(const QByteArray& path);

// The FILE argument of the command line as given. Qt's own options must already be taken out of
// argv (the application object does that); "--" ends the options.
std::optional<QByteArray> fileArgument(int argc, const char* const* argv);

} // namespace nativepath
