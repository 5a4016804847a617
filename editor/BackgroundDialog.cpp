/*
 * Lets the user choose a picture, tie two of its pixels to two game positions, and set its opacity
 * and visibility. The widgets hold the state: picture() reads a BackgroundPicture back out of
 * them, and the checks run on that same result. A newly loaded image or an edited number leads to
 * updatePreview(), which redraws the two marks, and to check(), which decides whether OK is
 * enabled. A click on the preview takes the same path, because it only writes into the number
 * boxes.
 */
#include "BackgroundDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int PreviewSize = 360;

// Returned without a parent; the layout it is added to gives it one. Values outside the range are
// clamped and others are rounded to two decimals, so picture() can differ slightly from what was
// put in.
QDoubleSpinBox* numberBox(const QString& name)
{
    auto* box = new QDoubleSpinBox;
    box->setRange(-1e7, 1e7);
    box->setDecimals(2);
    box->setAccessibleName(name);
    return box;
}

} // namespace

// With no current picture the fields start from a default BackgroundPicture and Remove Picture is
// disabled.
BackgroundDialog::BackgroundDialog(const std::optional<BackgroundPicture>& current, QWidget* parent)
    : QDialog(parent), file_(new QLineEdit), preview_(new QLabel), opacity_(new QSlider(Qt::Horizontal)),
      visible_(new QCheckBox(tr("&Show the picture"))), problem_(new QLabel)
{
    setWindowTitle(tr("Background Picture"));
    // Widgets here are created without a parent and get this dialog as owner once their row is
    // added to this column.
    auto* column = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    file_->setReadOnly(true);
    file_->setAccessibleName(tr("Picture file"));
    auto* browse = new QPushButton(tr("&Choose…"));
    browse->setAccessibleName(tr("Choose a picture"));
    connect(browse, &QPushButton::clicked, this, &BackgroundDialog::choosePicture);
    fileRow->addWidget(new QLabel(tr("Picture:")));
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    column->addLayout(fileRow);

    preview_->setFixedSize(PreviewSize, PreviewSize);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setAccessibleName(tr("Picture preview: a click sets the chosen point's pixel"));
    preview_->installEventFilter(this);
    preview_->setCursor(Qt::CrossCursor);
    column->addWidget(preview_, 0, Qt::AlignHCenter);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Pixel X")), 0, 1);
    grid->addWidget(new QLabel(tr("Pixel Y")), 0, 2);
    grid->addWidget(new QLabel(tr("Game X")), 0, 3);
    grid->addWidget(new QLabel(tr("Game Y")), 0, 4);
    for (int i = 0; i < 2; ++i) {
        choose_[i] = new QRadioButton(tr("Point &%1").arg(i + 1));
        choose_[i]->setAccessibleName(tr("Point %1").arg(i + 1));
        grid->addWidget(choose_[i], i + 1, 0);
        const QString names[4]{tr("Point %1: pixel X").arg(i + 1), tr("Point %1: pixel Y").arg(i + 1),
                               tr("Point %1: game X").arg(i + 1), tr("Point %1: game Y").arg(i + 1)};
        for (int k = 0; k < 4; ++k) {
            // The second index is 0 pixel X, 1 pixel Y, 2 game X, 3 game Y, matching the grid
            // columns shifted by one; picture() and choosePicture() rely on this order.
            fields_[i][k] = numberBox(names[k]);
            connect(fields_[i][k], &QDoubleSpinBox::valueChanged, this, [this] {
                updatePreview();
                check();
            });
            grid->addWidget(fields_[i][k], i + 1, k + 1);
        }
    }
    choose_[0]->setChecked(true);
    column->addLayout(grid);

    auto* opacityRow = new QHBoxLayout;
    opacity_->setRange(0, 100);
    opacity_->setAccessibleName(tr("Opacity"));
    opacityRow->addWidget(new QLabel(tr("Opacity:")));
    opacityRow->addWidget(opacity_, 1);
    opacityRow->addWidget(visible_);
    visible_->setAccessibleName(tr("Show the picture"));
    column->addLayout(opacityRow);
    auto* hint = new QLabel(tr("Points are picked more closely on the map itself, at any zoom: File > Calibrate Picture."));
    hint->setWordWrap(true);
    column->addWidget(hint);
    problem_->setWordWrap(true);
    column->addWidget(problem_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    QPushButton* remove = buttons->addButton(tr("&Remove Picture"), QDialogButtonBox::DestructiveRole);
    remove->setAccessibleName(tr("Remove Picture"));
    remove->setEnabled(current.has_value());
    // Removal closes the dialog as accepted, even while OK is disabled, so only removed_ tells it
    // apart from a normal OK.
    connect(remove, &QPushButton::clicked, this, [this] {
        removed_ = true;
        accept();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    const BackgroundPicture start = current.value_or(BackgroundPicture{});
    // Must come after ok_ is set: each changed value runs check(), which uses that button.
    for (int i = 0; i < 2; ++i) {
        fields_[i][0]->setValue(start.pixel[i].x());
        fields_[i][1]->setValue(start.pixel[i].y());
        fields_[i][2]->setValue(start.world[i].x());
        fields_[i][3]->setValue(start.world[i].y());
    }
    // Rounded, not truncated: 0.29 * 100 comes out just below 29 in floating point and would
    // otherwise become 28.
    opacity_->setValue(int(std::lround(start.opacity * 100)));
    visible_->setChecked(start.visible);
    if (!start.file.isEmpty())
        loadPicture(start.file);
    // Needed when there is no file and no value differed from the boxes' initial 0, as nothing has
    // run the check by then.
    check();
}

BackgroundPicture BackgroundDialog::picture() const
{
    BackgroundPicture p;
    p.file = file_->text();
    for (int i = 0; i < 2; ++i) {
        p.pixel[i] = {fields_[i][0]->value(), fields_[i][1]->value()};
        p.world[i] = {fields_[i][2]->value(), fields_[i][3]->value()};
    }
    p.opacity = opacity_->value() / 100.0;
    p.visible = visible_->isChecked();
    return p;
}

void BackgroundDialog::choosePicture()
{
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Choose a Picture of the Map"), QString(),
                                                        tr("Pictures (*.png *.jpg *.jpeg);;All files (*)"));
    if (chosen.isEmpty())
        return;
    loadPicture(chosen);
    // A picture the points cannot place yet is placed at a metre a pixel, its top left corner
    // at 0, 0, to be placed by its points on the map (Calibrate Picture) or here.
    if (!image_.isNull() && !picture().placementProblem().isEmpty()) {
        // Rows are points, columns the field order. For a picture 800 wide, pixel (0, 0) lies at
        // game (0, 0) and pixel (800, 0) at game (800, 0). Points that already place the picture
        // are kept.
        const double values[2][4]{{0, 0, 0, 0}, {double(image_.width()), 0, double(image_.width()), 0}};
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 4; ++k)
                fields_[i][k]->setValue(values[i][k]);
    }
}

// The path is stored even if reading fails, so that check() can tell an unreadable file from none
// chosen.
void BackgroundDialog::loadPicture(const QString& file)
{
    file_->setText(file);
    image_ = BackgroundPicture::readImage(file, &imageProblem_);
    updatePreview();
    check();
}

void BackgroundDialog::updatePreview()
{
    if (image_.isNull()) {
        preview_->setPixmap({});
        preview_->setText(tr("No picture"));
        return;
    }
    QPixmap shown = QPixmap::fromImage(image_.scaled(PreviewSize, PreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // One factor serves both axes because the aspect ratio is kept: a 1000 x 500 picture is shown
    // at 360 x 180, scale 0.36.
    const double scale = double(shown.width()) / image_.width();
    // The marks go on the scaled copy, so they keep their size for any picture and image_ stays
    // unmarked.
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 2; ++i) {
        const QPointF at(fields_[i][0]->value() * scale, fields_[i][1]->value() * scale);
        painter.setPen(QPen(i == 0 ? Qt::red : Qt::blue, 2));
        painter.drawEllipse(at, 5, 5);
        painter.drawText(at + QPointF(7, -7), QString::number(i + 1));
    }
    // Painting has to end before the label takes its copy of the pixmap.
    painter.end();
    preview_->setPixmap(shown);
}

// Turns a press on the preview into picture pixels and consumes it; without an image the event
// passes on.
bool BackgroundDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == preview_ && event->type() == QEvent::MouseButtonPress && !image_.isNull()) {
        const QPixmap shown = preview_->pixmap();
        // The label centres the pixmap, so the margin is taken off first. With 1000 x 500 shown at
        // 360 x 180 the offset is (0, 90), and a click at (180, 180) gives pixel (500, 250).
        const QPointF offset((preview_->width() - shown.width()) / 2.0, (preview_->height() - shown.height()) / 2.0);
        const double scale = double(shown.width()) / image_.width();
        const QPointF pixel = (static_cast<QMouseEvent*>(event)->position() - offset) / scale;
        const int i = choose_[1]->isChecked() ? 1 : 0;
        // Clicks in the margin land on the picture's nearest edge. This call already redraws the
        // preview, which is why the position was worked out beforehand.
        fields_[i][0]->setValue(std::clamp(pixel.x(), 0.0, double(image_.width())));
        fields_[i][1]->setValue(std::clamp(pixel.y(), 0.0, double(image_.height())));
        // The next click sets the other point.
        choose_[1 - i]->setChecked(true);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Shows the first problem found and allows OK only when there is none. The empty path is tested
// first, since the image is null then too.
void BackgroundDialog::check()
{
    QString problem;
    if (file_->text().isEmpty())
        problem = tr("Choose a PNG or JPEG picture of the game map.");
    else if (image_.isNull())
        problem = tr("The picture cannot be read (%1): choose a PNG or JPEG file.").arg(imageProblem_);
    else if (const QString placing = picture().placementProblem(); !placing.isEmpty())
        problem = tr("The points cannot place the picture: %1.").arg(placing);
    problem_->setText(problem);
    ok_->setEnabled(problem.isEmpty());
}
