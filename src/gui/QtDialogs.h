#pragma once
// Dialogs shown as Qt message boxes, input box and file dialog, owned by one window.
#include "app/Dialogs.h"

class QWidget;

class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* owner) : owner_(owner) {}
    DlgAnswer Message(const std::string& text, const std::string& title, DlgButtons buttons) override;
    bool Input(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenFile(const std::string& filter, const std::string& folder, std::string& path) override;
    bool SaveFile(const std::string& filter, const std::string& folder, const std::string& name,
                  std::string& path) override;

private:
    QWidget* owner_;
};
