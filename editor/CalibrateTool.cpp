/*
 * Collects pairs of picture pixel and game place, one per click, and refits the picture's placing
 * from the second pair on. release() does the work: it maps the click back through the present
 * placing to a pixel, asks for the game place, and then asks whether to keep the fit. The points
 * gathered so far are the tool's state between clicks; they also make it busy and are what paint()
 * marks. The background changes only on Keep, so until then the marks and the suggested places
 * follow the old placing.
 */
#include "CalibrateTool.h"

#include "MapBackground.h"
#include "MapView.h"

#include "mapgeom/MapLook.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {

std::optional<QPointF> askWorldInDialog(QWidget* parent, int number, QPointF pixel, QPointF suggested)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(CalibrateTool::tr("Reference Point %1").arg(number));
    auto* form = new QFormLayout(&dialog);
    auto* where = new QLabel(CalibrateTool::tr("Pixel %1, %2 of the picture. Which place of the game is it?")
                                 .arg(QLocale().toString(pixel.x(), 'f', 1), QLocale().toString(pixel.y(), 'f', 1)));
    where->setWordWrap(true);
    form->addRow(where);
    QDoubleSpinBox* boxes[2]{};
    const QString names[2]{CalibrateTool::tr("Game X"), CalibrateTool::tr("Game Y")};
    const double values[2]{suggested.x(), suggested.y()};
    for (int k = 0; k < 2; ++k) {
        boxes[k] = new QDoubleSpinBox;
        // The range has to come before the value: a spin box clamps what it is given, and its
        // default maximum is 99.99.
        boxes[k]->setRange(-1e7, 1e7);
        boxes[k]->setDecimals(2);
        // The suggestion is rounded to the box's two decimals, so 12.3456 comes back as 12.35 even
        // when the user accepts it unchanged.
        boxes[k]->setValue(std::isfinite(values[k]) ? values[k] : 0);
        boxes[k]->setAccessibleName(names[k]);
        form->addRow(names[k] + QLatin1Char(':'), boxes[k]);
    }
    // Typing replaces the suggested X at once.
    boxes[0]->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return QPointF(boxes[0]->value(), boxes[1]->value());
}

CalibrateTool::Answer askKeepInBox(QWidget* parent, const PictureFit& fit)
{
    QMessageBox box(QMessageBox::Question, CalibrateTool::tr("Place the Picture"),
                    CalibrateTool::tr("The %n point(s) place the picture at %1.", nullptr, fit.points).arg(fit.summary()),
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setInformativeText(CalibrateTool::tr("Keep this placing, or pick another point to place it better?"));
    box.button(QMessageBox::Ok)->setText(CalibrateTool::tr("Keep"));
    box.button(QMessageBox::Ok)->setAccessibleName(CalibrateTool::tr("Keep"));
    QPushButton* more = box.addButton(CalibrateTool::tr("Add Another Point"), QMessageBox::ActionRole);
    more->setAccessibleName(CalibrateTool::tr("Add Another Point"));
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // Told by the button and not by the result of exec(), which has no standard value for an added
    // button. Whatever is neither of the two, closing the box with Esc included, counts as Cancel.
    if (box.clickedButton() == more)
        return CalibrateTool::Answer::AddPoint;
    return box.clickedButton() == box.button(QMessageBox::Ok) ? CalibrateTool::Answer::Keep : CalibrateTool::Answer::Cancel;
}

} // namespace

// The dialogs are the default questions, with the map as their parent; setQuestions() replaces
// both at once.
CalibrateTool::CalibrateTool(MapView& map, DrawingEditor& editor, const Snap& snap, MapBackground& background)
    : MapTool(map, editor, snap), background_(background),
      askWorld_([this](int number, QPointF pixel, QPointF suggested) { return askWorldInDialog(&map_, number, pixel, suggested); }),
      askKeep_([this](const PictureFit& fit) { return askKeepInBox(&map_, fit); })
{
    // Another picture, or none: the pixels picked name places of a picture no longer shown.
    connect(&background_, &MapBackground::changed, this, [this] { points_.clear(); });
}

void CalibrateTool::setQuestions(WorldQuestion world, KeepQuestion keep)
{
    askWorld_ = std::move(world);
    askKeep_ = std::move(keep);
}

void CalibrateTool::release(QPointF screen, Qt::KeyboardModifiers)
{
    const std::optional<QTransform> toWorld = background_.picture() ? background_.picture()->toWorld() : std::nullopt;
    if (!toWorld || !map_.showsBackground()) {
        map_.report(tr("There is no picture to place: choose one with File > Background Picture…"));
        return;
    }
    const QPointF world = map_.toWorld(screen);
    // The inverse of the placing leads from the game plane back to the picture, so the pixel is a
    // fraction and finer than one screen pixel when zoomed in.
    const QPointF pixel = toWorld->inverted().map(world);
    const QSize size = background_.imageSize();
    // The far edges count as on the picture: at a width of 800, x = 800 is taken and 800.1 is not.
    if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() > size.width() || pixel.y() > size.height()) {
        map_.report(tr("That place is off the picture: click a place on the picture whose game X/Y you know."));
        return;
    }
    const int number = static_cast<int>(points_.size()) + 1;
    // The place the click has now is offered as the suggestion. A cancelled question adds nothing
    // and keeps the points picked before.
    const std::optional<QPointF> typed = askWorld_(number, pixel, world);
    if (!typed)
        return;
    points_.push_back({pixel, *typed});
    if (points_.size() < 2) {
        map_.report(tr("Point 1 taken: click a second place whose game X/Y you know (Esc drops the points)."));
        return;
    }
    const PictureFit fit = PictureFit::of(points_);
    // Only the newest point is taken back, so the earlier ones still stand: after a refused third
    // point two remain, and the next click asks for point 3 again.
    if (!fit.problem.isEmpty()) {
        points_.pop_back();
        map_.report(tr("Point %1 was not taken: %2.").arg(number).arg(fit.problem));
        return;
    }
    switch (askKeep_(fit)) {
    case Answer::Keep:
        // Cleared before set(), so that whatever reacts to the new placing finds no points pending
        // and the tool no longer busy.
        points_.clear();
        background_.set(fit.placed(*background_.picture()));
        map_.report(tr("The picture is placed by %n point(s): %1.", nullptr, fit.points).arg(fit.summary()));
        emit finished();
        break;
    // The points stay, and the next click fits them all again together with the new one.
    case Answer::AddPoint:
        map_.report(tr("Click the next place whose game X/Y you know (Esc drops the points)."));
        break;
    case Answer::Cancel:
        points_.clear();
        map_.report(tr("The picture keeps its placing."));
        // Emitted last, with the points gone: the receiver may switch to another tool, and a
        // cancel() after this returns at once without a message.
        emit finished();
        break;
    }
}

void CalibrateTool::cancel()
{
    // Without points there is nothing to drop, and a message would be misleading.
    if (points_.empty())
        return;
    points_.clear();
    map_.report(tr("The points were dropped: the picture keeps its placing."));
}

void CalibrateTool::paint(QPainter& painter) const
{
    const std::optional<QTransform> toWorld = background_.picture() ? background_.picture()->toWorld() : std::nullopt;
    if (points_.empty() || !toWorld)
        return;
    const auto& c = mapgeom::look::Selected;
    const QColor colour(c.red, c.green, c.blue);
    painter.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // Placed by the pixel and not by the typed place, so a mark stays on the picture detail
        // that was clicked while the map is zoomed or moved.
        const QPointF at = map_.toScreen(toWorld->map(points_[i].pixel));
        painter.setPen(QPen(colour, 2));
        painter.drawEllipse(at, 6, 6);
        painter.drawLine(at - QPointF(9, 0), at + QPointF(9, 0));
        painter.drawLine(at - QPointF(0, 9), at + QPointF(0, 9));
        painter.setPen(colour.darker(150));
        painter.drawText(at + QPointF(9, -9), QString::number(i + 1));
    }
}
