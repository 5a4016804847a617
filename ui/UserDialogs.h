#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace ui {

// The modal boxes and the save dialog of the wizard. The windows reach them only through this
// interface so that tests can answer them; SystemDialogs is what the program uses.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // Information box ("Complete for:…"); returns when the user has dismissed it.
    virtual void showInfo(const QString& text) = 0;
    // Error box with the text exactly as given (the caller has already finished it).
    virtual void showError(const QString& text) = 0;
    // Save dialog of "Finish": the chosen file name, or nothing when the user cancelled.
    virtual std::optional<QString> askSaveFileName(QWidget* parent) = 0;
};

class SystemDialogs final : public UserDialogs {
public:
    void showInfo(const QString& text) override;
    void showError(const QString& text) override;
    std::optional<QString> askSaveFileName(QWidget* parent) override;
};

} // namespace ui
