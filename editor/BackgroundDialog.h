#pragma once

#include "BackgroundPicture.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <optional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// File > Background Picture…: the picture chosen, its two reference points set (a click on the
// preview takes the pixel of the point chosen, its game X/Y are typed), the opacity and whether
// it is shown. "Remove" takes the picture away.
class BackgroundDialog : public QDialog {
    Q_OBJECT
public:
    explicit BackgroundDialog(const std::optional<BackgroundPicture>& current, QWidget* parent = nullptr);

    // What the dialog holds; nullopt after "Remove".
    std::optional<BackgroundPicture> result() const { return removed_ ? std::nullopt : std::optional(picture()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BackgroundPicture picture() const;
    void choosePicture();
    void loadPicture(const QString& file);
    void updatePreview();
    void check();

    QLineEdit* file_;
    QLabel* preview_;
    QImage image_;
    QString imageProblem_; // why image_ is null
    std::array<QRadioButton*, 2> choose_{};
    std::array<std::array<QDoubleSpinBox*, 4>, 2> fields_{}; // pixel X, pixel Y, game X, game Y
    QSlider* opacity_;
    QCheckBox* visible_;
    QLabel* problem_; // why OK is refused
    QPushButton* ok_ = nullptr;
    bool removed_ = false;
};
