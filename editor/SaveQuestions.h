#pragma once

#include <QByteArray>
#include <QCoreApplication>

class FileFollower;
class QWidget;

// The questions a save asks before it replaces a file the user may not mean to replace, naming
// that file: one marked read-only, and the file a symbolic link leads to where the name is a
// link that the document was not read through (one planted since it was opened, or a link
// chosen in Save As). True when the save may go on.
class SaveQuestions {
    Q_DECLARE_TR_FUNCTIONS(SaveQuestions)
public:
    static bool confirmReplacing(QWidget* parent, const QByteArray& target, const FileFollower& follower);
};
