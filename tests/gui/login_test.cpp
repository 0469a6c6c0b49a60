// The customer login window and the first start that asks for it.
#include "GuiTest.h"

#include "gui/QtLanguage.h"

#include "app/Dealers.h"
#include "gui/Frmlogin.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "service/Ctl_harlin.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A small table: two entries share customer number 7.
std::vector<DealerEntry> Table() {
    static const std::vector<DealerEntry> table = ParseDealerTable(
        MakeDealerLine("ALPHA", "ONE", 7) + "\n" + MakeDealerLine("BRAVO", "TWO", 7) + "\n" +
        MakeDealerLine("CHARLIE", "THREE", 12) + "\n" + MakeDealerLine(" SPACED", "PW", 4) + "\n");
    return table;
}

} // namespace

class LoginTest : public QObject {
    Q_OBJECT
private slots:
    void layoutAndFocus() {
        ScriptedDialogs d;
        TfmLogin login(nullptr, &d, Table());
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        QCOMPARE(login.windowTitle(), QString("CustomerID Installation"));
        QCOMPARE(login.size(), QSize(305, 202));
        QCOMPARE(login.ed_pwd->echoMode(), QLineEdit::Password);
        // The name first: a dealer types it, then the password.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(login.Edit1));
        QTest::keyClick(login.Edit1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(login.ed_pwd));
        QTest::keyClick(login.ed_pwd, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(login.Button1));
    }

    void logins_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("customer");
        QTest::addColumn<QString>("message");
        const QString wrong = "Invalid user, input again";
        const QString noName = "Enter your dealer name.";
        QTest::newRow("lower case matches") << "alpha" << "one" << 7 << "";
        QTest::newRow("second entry, same number") << "Bravo" << "tWo" << 7 << "";
        QTest::newRow("other number") << "CHARLIE" << "THREE" << 12 << "";
        QTest::newRow("name of one, password of another") << "ALPHA" << "TWO" << 0 << wrong;
        QTest::newRow("empty fields") << "" << "" << 0 << noName;
        QTest::newRow("empty name") << "" << "ONE" << 0 << noName;
        QTest::newRow("blank name") << "  " << "ONE" << 0 << noName;
        QTest::newRow("trailing blank counts") << "ALPHA " << "ONE" << 0 << wrong;
        QTest::newRow("leading blank in the table") << " spaced" << "pw" << 4 << "";
    }
    void logins() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, customer);
        QFETCH(QString, message);
        ScriptedDialogs d;
        TfmLogin login(nullptr, &d, Table());
        login.Edit1->setText(name);
        login.ed_pwd->setText(password);
        QTest::mouseClick(login.Button1, Qt::LeftButton);
        QCOMPARE(login.Tag(), customer);
        if (customer == 0) {
            QCOMPARE(d.Count("INFO"), 1);
            QCOMPARE(QString::fromStdString(d.shown[0].text), message);
            QCOMPARE(login.Edit1->text(), name); // the name stays as typed
            // A wrong password is typed again from the start; a missing name
            // leaves the password alone.
            QCOMPARE(login.ed_pwd->text(), message == "Invalid user, input again" ? QString() : password);
            QCOMPARE(login.result(), 0);
        } else {
            QCOMPARE(d.shown.size(), size_t(0));
            QCOMPARE(login.result(), int(QDialog::Accepted));
        }
    }

    // A fixed-size dialog without a maximise button; after a wrong password
    // the password field is empty and has the focus, the name stays.
    void fixedSizeAndWrongPasswordCleared() {
        ScriptedDialogs d;
        TfmLogin login(nullptr, &d, Table());
        QVERIFY(login.windowFlags() & Qt::CustomizeWindowHint); // only the buttons asked for
        QVERIFY(!(login.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(login.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QVERIFY(login.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(login.minimumSize(), QSize(305, 202));
        QCOMPARE(login.maximumSize(), QSize(305, 202));
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        login.activateWindow();
        QTest::keyClicks(login.Edit1, "alpha");
        QTest::keyClick(login.Edit1, Qt::Key_Tab);
        QTest::keyClicks(login.ed_pwd, "wrong");
        // OK clicked: the focus leaves the password field for the button.
        d.onShown = [&](const ScriptedDialogs::Shown&) {
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(login.Button1));
        };
        QTest::mouseClick(login.Button1, Qt::LeftButton);
        d.onShown = nullptr;
        QCOMPARE(d.Count("INFO"), 1);
        QVERIFY(login.isVisible());
        QCOMPARE(login.Edit1->text(), QString("alpha"));
        QCOMPARE(login.ed_pwd->text(), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(login.ed_pwd));
        // Typed again, it logs in.
        QTest::keyClicks(login.ed_pwd, "one");
        QTest::keyClick(login.ed_pwd, Qt::Key_Return);
        QCOMPARE(login.Tag(), 7);
    }

    void cancelGivesZero() {
        ScriptedDialogs d;
        TfmLogin login(nullptr, &d, Table());
        login.Edit1->setText("ALPHA");
        login.ed_pwd->setText("ONE");
        QTest::mouseClick(login.Button2, Qt::LeftButton);
        QCOMPARE(login.Tag(), 0);
    }

    // Escape is "Cancel": the window closes with no customer, and the
    // button's hint says so.
    void escapeIsCancel() {
        ScriptedDialogs d;
        TfmLogin login(nullptr, &d, Table());
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        login.Edit1->setText("ALPHA");
        login.ed_pwd->setText("ONE");
        QTest::keyClick(login.ed_pwd, Qt::Key_Escape);
        QVERIFY(!login.isVisible());
        QCOMPARE(login.Tag(), 0);
        QCOMPARE(login.result(), int(QDialog::Rejected));
        QCOMPARE(d.shown.size(), size_t(0));
        QVERIFY(login.Button2->toolTip().contains("Esc"));
    }

    // No settings file: defaults, login at construction, customer number
    // written at once, and no login on the next start.
    void firstStartWithLogin() {
        GuiWorld w("");
        WriteFile(w.home.file("dealers.ini"), "; test table\n" + MakeDealerLine("DEMO", "SECRET", 26) + "\n");
        int logins = 0;
        auto login = [&](TfmLogin& l) {
            ++logins;
            l.Edit1->setText("demo");
            l.ed_pwd->setText("secret");
            QTest::mouseClick(l.Button1, Qt::LeftButton);
            return l.Tag();
        };
        {
            auto form = w.MakeWindow(login);
            QCOMPARE(logins, 1);
            QCOMPARE(VHApi.customerId, int16_t(26));
            QCOMPARE(IniFile(SettingsFilePath()).ReadInteger("Form", "CUSTOMERID", 0), 26);
            QCOMPARE(form->pos(), QPoint(100, 100));
            // The factory default caption is no name: the program names itself.
            QCOMPARE(form->windowTitle(), QString(" MR561Ci DOWNLOAD PROGRAM  VER:3.62"));
            QCOMPARE(form->cb_language->currentText(), QString("English"));
            QVERIFY(form->rb_manual->isChecked());
            QVERIFY(!form->closedAtConstruction());
        }
        auto again = w.MakeWindow(login);
        QCOMPARE(logins, 1);
    }

    // The first start on a German desktop: the login and the window speak
    // German, and the language is kept in the settings.
    void firstStartSpeaksTheDesktopsLanguage() {
        GuiWorld w("");
        UiLanguage::SetFolder(QString(MR561_BINARY_DIR) + "/translations");
        qputenv("LC_ALL", "de_DE.UTF-8");
        WriteFile(w.home.file("dealers.ini"), "; test table\n" + MakeDealerLine("DEMO", "SECRET", 26) + "\n");
        QString loginButton;
        auto form = w.MakeWindow([&](TfmLogin& l) {
            loginButton = l.Button1->text();
            l.Edit1->setText("demo");
            l.ed_pwd->setText("secret");
            QTest::mouseClick(l.Button1, Qt::LeftButton);
            return l.Tag();
        });
        qputenv("LC_ALL", "C.UTF-8");
        QCOMPARE(loginButton, QString("Anmelden"));
        QCOMPARE(form->cb_language->currentText(), QString("Deutsch"));
        form->close();
        QCOMPARE(QString::fromStdString(IniFile(SettingsFilePath()).ReadString("Form", "LANG", "")), QString("de"));
    }

    void cancelledLoginClosesAndWritesTheThreeKeys() {
        GuiWorld w("[Form]\nLANG=de\nGEAR=0\n");
        auto form = w.MakeWindow([](TfmLogin& l) {
            l.Button2Click();
            return l.Tag();
        });
        QVERIFY(form->closedAtConstruction());
        IniFile ini(SettingsFilePath());
        QCOMPARE(QString::fromStdString(ini.ReadString("Form", "LANG", "")), QString("de"));
        QCOMPARE(ini.ReadInteger("Form", "GEAR", -1), 0);
        QCOMPARE(ini.ReadInteger("Form", "DATALINKDRIVER", -1), 0);
        QCOMPARE(ini.ReadInteger("Form", "CUSTOMERID", -1), -1);
        QCOMPARE(ConnectAttempts(w), 0); // no connection was tried
    }
};

GUI_TEST(LoginTest);
#include "login_test.moc"
