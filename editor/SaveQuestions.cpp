/*
 * Raises up to two warnings before a save, the link's first and then the read-only one, both with
 * Cancel as the default button. The first one not answered with Save ends the run and stops the
 * save; when neither condition holds, no box appears.
 */
#include "SaveQuestions.h"

#include "FileFollower.h"
#include "NativePath.h"

#include "netfile/SafeSave.h"

#include <QMessageBox>

namespace {

bool ask(QWidget* parent, const QString& title, const QString& question)
{
    return QMessageBox::warning(parent, title, question, QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel)
        == QMessageBox::Save;
}

} // namespace

bool SaveQuestions::confirmReplacing(QWidget* parent, const QByteArray& target, const FileFollower& follower)
{
    const netfile::Replaced replaced = netfile::whatSaveReplaces(target.toStdString());
    const QByteArray link = QByteArray::fromStdString(replaced.linkTarget);
    // Both must match: a link pointed elsewhere since it was taken in is asked about even under
    // the document's own name.
    const bool readThrough = target == follower.path() && link == follower.linkWhenTakenIn();
    if (!link.isEmpty() && !readThrough
        && !ask(parent, tr("Replace the file a link leads to?"),
                tr("%1 is a symbolic link to “%2”. Saving replaces that file with this network. Save anyway?")
                    .arg(nativepath::shownFileName(target), nativepath::shown(link))))
        return false;
    // Names the link's target if there is one.
    if (replaced.readOnly
        && !ask(parent, tr("Replace a read-only file?"),
                tr("“%1” is read-only. Saving replaces it all the same, and the new file stays read-only. Save anyway?")
                    .arg(nativepath::shown(link.isEmpty() ? nativepath::absolute(target) : link))))
        return false;
    return true;
}
