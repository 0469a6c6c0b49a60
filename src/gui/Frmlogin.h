#pragma once
// TfmLogin: the customer login, shown by the main window's construction when
// no customer number is stored. Its result (Tag) is the customer number of the
// dealer-table entry that matched, or 0.
#include "app/Dealers.h"

#include <QDialog>

#include <memory>
#include <vector>

class Dialogs;
class QLabel;
class QLineEdit;
class QPushButton;

class TfmLogin final : public QDialog {
    Q_OBJECT
public:
    // dialogs: where the "Invalid user" box goes (nullptr: a Qt box owned by
    // this window). The table is the program folder's dealers.ini unless given.
    explicit TfmLogin(QWidget* owner, Dialogs* dialogs = nullptr);
    TfmLogin(QWidget* owner, Dialogs* dialogs, std::vector<DealerEntry> table);
    ~TfmLogin() override;

    int Tag() const { return tag_; }

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* ed_pwd;
    QPushButton* Button1;
    QPushButton* Button2;

public slots:
    void Button1Click();
    void Button2Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Build();
    void FitLabels();

    std::vector<DealerEntry> table_;
    std::unique_ptr<Dialogs> ownDialogs_;
    Dialogs* dialogs_;
    int tag_ = 0;
};
