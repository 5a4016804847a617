#include "MapBackground.h"

#include "FileSession.h"
#include "MapView.h"
#include "NativePath.h"

#include <QDir>
#include <QFile>

MapBackground::MapBackground(FileSession& session, MapView& map, QObject* parent) : QObject(parent), session_(session), map_(map)
{
    connect(&session_, &FileSession::savedAs, this, &MapBackground::carryTo);
    connect(&session_, &FileSession::fileChanged, this, &MapBackground::followViewFile);
}

void MapBackground::set(const std::optional<BackgroundPicture>& picture)
{
    picture_ = picture;
    show();
    const QByteArray path = session_.path();
    if (path.isEmpty())
        return; // a new network: written beside it when it is saved
    const QByteArray view = BackgroundPicture::viewFileFor(path);
    QString error;
    if (picture_)
        error = picture_->save(view);
    else if (const auto text = nativepath::toText(view); text && QFile::exists(*text) && !QFile::remove(*text))
        error = tr("it cannot be removed");
    if (!error.isEmpty())
        emit report(tr("The view file %1 was not written: %2").arg(nativepath::shownFileName(view), error), 10000);
}

void MapBackground::show()
{
    const std::optional<QTransform> toWorld = picture_ ? picture_->toWorld() : std::nullopt;
    imageSize_ = {};
    if (!picture_ || !picture_->visible || !toWorld) {
        map_.setBackground({}, {}, 0);
        emit changed();
        return;
    }
    QString problem;
    const QImage image = BackgroundPicture::readImage(picture_->file, &problem);
    if (image.isNull())
        emit report(tr("The background picture %1 cannot be read: %2.").arg(QDir::toNativeSeparators(picture_->file), problem), 10000);
    imageSize_ = image.size();
    map_.setBackground(image, *toWorld, picture_->opacity);
    emit changed();
}

void MapBackground::carryTo()
{
    // The picture shown goes with the network to its new name; the old name's view file stays.
    viewPath_ = session_.path();
    if (picture_)
        set(picture_);
}

void MapBackground::followViewFile()
{
    const QByteArray path = session_.path();
    if (path == viewPath_)
        return;
    viewPath_ = path;
    if (viewPath_.isEmpty())
        return; // a new network keeps the picture it was given
    // A view file that cannot be taken is left as it is, for the user to mend, until a picture is set again.
    const QByteArray view = BackgroundPicture::viewFileFor(viewPath_);
    LoadedBackground loaded = BackgroundPicture::load(view);
    picture_ = std::move(loaded.picture);
    show();
    if (!loaded.problem.isEmpty())
        emit report(tr("The view file %1 was not read: %2.").arg(nativepath::shownFileName(view), loaded.problem), 10000);
}
