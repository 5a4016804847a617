/*
 * Keeps a short list of file paths in the settings and mirrors it in a menu, which is rebuilt from
 * the stored list after each change.
 */
#include "RecentFiles.h"

#include "NativePath.h"

#include <QMenu>
#include <QSettings>
#include <QStringList>

namespace {

const char* const RecentKey = "recentFiles";

} // namespace

RecentFiles::RecentFiles(QMenu* menu, QObject* parent) : QObject(parent), menu_(menu) { rebuildMenu(); }

void RecentFiles::remember(const QByteArray& nativePath)
{
    // The list is kept as text: a name that text cannot hold is not listed.
    const std::optional<QString> text = nativepath::toText(nativePath);
    if (!text)
        return;
    const QString& path = *text;
    QSettings settings;
    QStringList recent = settings.value(RecentKey).toStringList();
    // Removed before it is put first, so a path already listed moves up instead of appearing
    // twice; with eight others listed, the last drops out.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > Limit)
        recent.removeLast();
    settings.setValue(RecentKey, recent);
    rebuildMenu();
}

void RecentFiles::rebuildMenu()
{
    menu_->clear();
    const QStringList recent = QSettings().value(RecentKey).toStringList();
    for (const QString& path : recent)
        menu_->addAction(path, this, [this, path] { emit openRequested(path); });
    menu_->setEnabled(!recent.isEmpty());
}
