/*
 * Shows the state of the open file as status bar labels, a window title, a message banner and a
 * bar asking whether to reload. It holds no file state of its own except the text of the last
 * failure; the rest is read afresh from the document and the session. Their signals lead to
 * update(), which refills the labels, lets updateMessage() choose the banner and then emits the
 * title. The reload bar stands apart from that path: the session's changedOnDisk signal alone
 * shows and hides it, and its buttons call straight back into the session.
 */
#include "FileStatus.h"

#include "FileSession.h"
#include "FindingText.h"
#include "NativePath.h"
#include "NetworkDocument.h"
#include "netfile/FileState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

// buildChangedBar() runs inside this initialiser list and connects its buttons to session_, so
// session_ has to be declared before changedBar_ in the class: members are initialised in
// declaration order, not in the order written here.
FileStatus::FileStatus(const NetworkDocument& document, FileSession& session, QObject* parent)
    : QObject(parent), document_(document), session_(session), notices_(new QWidget), banner_(new QLabel),
      changedBar_(buildChangedBar()), fileLabel_(new QLabel), sizeLabel_(new QLabel), crossesLabel_(new QLabel),
      adPointsLabel_(new QLabel), completeLabel_(new QLabel), readOnlyLabel_(new QLabel)
{
    banner_->setWordWrap(true);
    banner_->setMargin(6);
    banner_->hide();
    auto* column = new QVBoxLayout(notices_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(banner_);
    column->addWidget(changedBar_);

    connect(&session_, &FileSession::changedOnDisk, changedBar_, &QWidget::setVisible);
    connect(&session_, &FileSession::fileChanged, this, &FileStatus::update);
    connect(&session_, &FileSession::modifiedChanged, this, &FileStatus::update);
    // The text is stored before update() because updateMessage() reads it. The session changes its
    // own state and signals that first, so an update() may already have run without this message;
    // this one completes the banner.
    connect(&session_, &FileSession::failed, this, [this](const QString& message) {
        failure_ = message;
        update();
    });
    // FileSession::onAppended() hands the tail to the document without a fileChanged, so growth of
    // a followed file can reach the labels only through this connection.
    connect(&document_, &NetworkDocument::changed, this, &FileStatus::update);
    // Nobody can be connected to titleChanged yet, so whoever needs the first title asks title()
    // for it.
    update();
}

void FileStatus::addLabelsTo(QStatusBar* bar) const
{
    for (QLabel* label : {fileLabel_, sizeLabel_, crossesLabel_, adPointsLabel_, completeLabel_})
        bar->addWidget(label);
    // A permanent widget sits at the right end and is not covered by the bar's temporary messages,
    // unlike the labels added above.
    bar->addPermanentWidget(readOnlyLabel_);
}

QWidget* FileStatus::buildChangedBar()
{
    // The file changed on disk under unsaved changes: the user decides which one wins.
    auto* changedBar = new QWidget;
    // The style sheet below selects the bar by this name, so the two must change together.
    changedBar->setObjectName(QStringLiteral("changedBar"));
    changedBar->setStyleSheet(QStringLiteral("#changedBar { background: #fff2b8; } QLabel { color: #430; }"));
    changedBar->setAutoFillBackground(true);
    auto* bar = new QHBoxLayout(changedBar);
    bar->setContentsMargins(6, 4, 6, 4);
    auto* text = new QLabel(tr("The file changed on disk. Reload it and drop your changes, or keep yours?"));
    text->setWordWrap(true);
    bar->addWidget(text, 1);
    auto* reloadButton = new QPushButton(tr("Reload"));
    reloadButton->setAccessibleName(tr("Reload"));
    auto* keepButton = new QPushButton(tr("Keep mine"));
    keepButton->setAccessibleName(tr("Keep mine"));
    bar->addWidget(reloadButton);
    bar->addWidget(keepButton);
    // The bar is not hidden here. A successful reload ends in setPending(false), whose signal
    // hides it; if the file cannot be read, the change stays pending and the bar stays up.
    connect(reloadButton, &QPushButton::clicked, &session_, &FileSession::reload);
    connect(keepButton, &QPushButton::clicked, &session_, &FileSession::keepMine);
    changedBar->hide();
    return changedBar;
}

void FileStatus::update()
{
    const netfile::ReaderSummary& s = document_.summary();
    const QLocale locale;
    const bool read = session_.isRead();
    fileLabel_->setText(session_.path().isEmpty() ? tr("No file") : nativepath::shownFileName(session_.path()));
    sizeLabel_->setText(read ? tr("%1 bytes").arg(locale.toString(static_cast<qulonglong>(document_.size()))) : QString());
    // With a count in the header both numbers are shown, such as "3 of 5"; while the header has
    // none yet, just the number found, "3".
    auto counts = [&](std::uint32_t found, std::optional<std::uint16_t> header) {
        return header ? tr("%1 of %2").arg(found).arg(*header) : QString::number(found);
    };
    crossesLabel_->setText(read ? tr("Intersections: %1").arg(counts(s.intersections, s.intersectionCount)) : QString());
    adPointsLabel_->setText(read ? tr("Additional points: %1").arg(counts(s.additionalPoints, s.additionalPointCount)) : QString());
    if (!read || document_.size() == 0)
        completeLabel_->setText(QString());
    else if (s.complete)
        completeLabel_->setText(tr("complete"));
    else if (s.missingRecords > 0)
        completeLabel_->setText(tr("%n record(s) missing", nullptr, static_cast<int>(s.missingRecords)));
    else
        completeLabel_->setText(tr("not complete")); // every record there, but something wrong or too much
    if (session_.isGoneFromDisk())
        completeLabel_->setText(completeLabel_->text() + QStringLiteral(", ") + tr("deleted on disk"));
    if (session_.isWorkFile())
        readOnlyLabel_->setText(tr("Read-only: the wizard's work file is followed while it is written. Save As… makes a copy to edit."));
    else
        readOnlyLabel_->clear();
    // Dropped as soon as the file is readable again. Kept longer, an old reason would reappear at
    // the next failure, since the session signals its changed state before it emits the new
    // message.
    if (session_.isRead() && !session_.isGoneFromDisk())
        failure_.clear();
    updateMessage();
    emit titleChanged(title());
}

QString FileStatus::statusText() const
{
    QStringList parts;
    for (QLabel* label : {fileLabel_, sizeLabel_, crossesLabel_, adPointsLabel_, completeLabel_, readOnlyLabel_})
        if (!label->text().isEmpty())
            parts << label->text();
    return parts.join(QStringLiteral(" | "));
}

// Never translated: window lists and scripts read it.
QString FileStatus::titleFor(const QString& fileName, bool read, long crosses, long adPoints)
{
    const QString name = QStringLiteral("Zarn.bin Editor");
    if (fileName.isEmpty())
        return name;
    // "[*]": Qt shows the modified marker there while there are unsaved changes.
    QString title = fileName + QStringLiteral("[*] \u2014 ") + name;
    // For example "a.bin" with 1 and 2 gives "a.bin[*] — Zarn.bin Editor (1 intersection, 2
    // additional points)". A file not read gets no counts.
    if (read)
        title += QStringLiteral(" (%1 %2, %3 %4)")
                     .arg(crosses)
                     .arg(crosses == 1 ? QStringLiteral("intersection") : QStringLiteral("intersections"))
                     .arg(adPoints)
                     .arg(adPoints == 1 ? QStringLiteral("additional point") : QStringLiteral("additional points"));
    return title;
}


QString FileStatus::title() const
{
    const netfile::ReaderSummary& s = document_.summary();
    // isNew() is asked first because a new network has an empty path too and would otherwise get
    // the bare program name.
    const QString name = session_.isNew() ? QStringLiteral("New network (not saved)")
                         : session_.path().isEmpty() ? QString()
                                                     : nativepath::shownFileName(session_.path());
    return titleFor(name, session_.isRead(), s.intersections,
                    s.additionalPoints);
}

void FileStatus::updateMessage()
{
    // A failure outranks what the findings say, because the content on display may be sound while
    // its file is gone.
    if (!failure_.isEmpty() && (!session_.isRead() || session_.isGoneFromDisk())) {
        // The content shown, if any, is kept unsaved: a save writes it again.
        setMessage(session_.isRead() ? failure_ + QLatin1Char(' ') + tr("What is shown is kept, unsaved: Save or Save As writes it.") : failure_,
                   true);
        return;
    }
    const netfile::ReaderSummary& s = document_.summary();
    const auto& findings = document_.findings();
    // Findings of lesser severity are passed over; they never raise the banner.
    const auto firstError = std::find_if(findings.begin(), findings.end(),
                                         [](const auto& f) { return f.severity == netfile::Severity::Error; });
    // A file that only ends early is no fault yet while it is written: that is the wizard's work
    // file alone (a save puts a file in place complete). Any other such file is broken.
    const bool onlyEndsEarly =
        FileSession::isWorkFileName(session_.path()) && netfile::onlyEndsEarly(s);
    // A new network before its first intersection lacks only that, which the status bar says how
    // to add; a banner calling it incorrect would go again with the first click, and the map,
    // growing by its height, would move the intersection away from the pointer.
    const bool drawingStarts = session_.isNew() && s.intersections == 0 && s.errors == 1 && firstError != findings.end()
        && firstError->kind == netfile::FindingKind::NoIntersections;
    // The order matters: an empty file and a work file still growing may have errors among their
    // findings as well, so both are tested before firstError and get the calmer colour.
    if (!session_.isRead() || drawingStarts)
        setMessage({}, false);
    else if (document_.size() == 0)
        setMessage(tr("The file is empty: it holds no records yet."), false);
    else if (onlyEndsEarly)
        setMessage(tr("The file ends before its last record (%n record(s) missing); it is followed as it grows.", nullptr,
                      static_cast<int>(s.missingRecords)),
                   false);
    else if (firstError != findings.end())
        setMessage(tr("This is not a correct network file. At byte %1: %2").arg(firstError->offset).arg(FindingText::describe(*firstError)), true);
    else
        setMessage({}, false);
}

void FileStatus::setMessage(const QString& text, bool error)
{
    banner_->setText(text);
    banner_->setStyleSheet(error ? QStringLiteral("background: #f8c8c8; color: #600;")
                                 : QStringLiteral("background: #fff2b8; color: #430;"));
    // Hidden rather than left blank, so that an empty banner takes no height in the column.
    banner_->setVisible(!text.isEmpty());
}

// Asks whether the banner would show once its window does, so the answer is right even before the
// window is on screen.
QString FileStatus::message() const { return banner_->isVisibleTo(notices_->window()) ? banner_->text() : QString(); }

