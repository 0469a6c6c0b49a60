// The windows in the six languages of the language list: the stored LANG at
// start, switching every open window at once, message boxes in the chosen
// language, and every caption fitting its control in every language.
#include "Captions.h"
#include "GuiTest.h"

#include "gui/Frmlogin.h"
#include "gui/QtDialogs.h"
#include "gui/QtLanguage.h"
#include "app/Programming.h"
#include "app/Settings.h"
#include "gui/Frmdiagnostic.h"
#include "service/Ctl_harlin.h"
#include "gui/Frmsvtedit.h"

#include <QRegularExpression>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>

namespace {

constexpr const char* kCodes[6] = {"en", "de", "es", "fr", "it", "nl"};

void UseBuiltTranslations() { UiLanguage::SetFolder(QString(MR561_BINARY_DIR) + "/translations"); }

// Lets the posted LanguageChange events reach the windows.
void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::processEvents();
    // The new captions ask for new layouts: measure after those too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

// The translation file's own text for source in language code (English:
// the source), so that a missing or wrong translation fails the comparison.
QString TsText(const char* code, const std::string& source) {
    if (std::string(code) == "en") return QString::fromStdString(source);
    const std::string ts = ReadFile(std::string(MR561_SOURCE_DIR) + "/translations/mr561ci_" + code + ".ts");
    std::string escaped;
    for (char c : source) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += c;
        }
    }
    const size_t at = ts.find("<source>" + escaped + "</source>");
    if (at == std::string::npos) return "no such source in the translation file: " + QString::fromStdString(source);
    const size_t open = ts.find('>', ts.find("<translation", at));
    const size_t close = ts.find("</translation>", open);
    QString text = QString::fromStdString(ts.substr(open + 1, close - open - 1));
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
    return text;
}

struct Box {
    QString title;
    QString text;
    QStringList buttons;
};

// Runs trigger, which shows one message box; reads and closes it.
Box NextBox(const std::function<void()>& trigger) {
    Box seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = {box->windowTitle(), box->text(), {}};
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text().remove('&');
        box->done(QMessageBox::No);
    });
    poll.start();
    trigger();
    return seen;
}

// Every window of the program, built with real message boxes.
struct AllWindows {
    // beforeEditor: runs between the main window (which reads the settings)
    // and the windows that take their shape from the service object.
    explicit AllWindows(GuiWorld& w, const std::function<void()>& beforeEditor = {}) {
        MainWindowOptions o;
        o.browser = new RecordingBrowser;
        form = std::make_unique<TForm1>(o);
        if (beforeEditor) beforeEditor();
        diagnostic = std::make_unique<TfmDiagnostic>(DiagnosticOptions{}, form.get());
        editor = std::make_unique<TfrmSVT>(diagnostic.get(), SvtEditorOptions{}, form.get());
        login = std::make_unique<TfmLogin>(form.get(), nullptr, std::vector<DealerEntry>{});
        (void)w;
    }
    ~AllWindows() {
        login.reset();
        editor.reset();
        diagnostic.reset();
        form.reset();
    }
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TfmDiagnostic> diagnostic;
    std::unique_ptr<TfrmSVT> editor;
    std::unique_ptr<TfmLogin> login;
};

// Captions of a window that shorten a word with a period ("Geschw.",
// "Geschw.-Korrektur", "Opnieuw verb."), which a dealer may not read: the
// controls have room for the whole word. A sentence (four words or more) may
// end with its period.
QStringList Abbreviated(QWidget* window) {
    static const QRegularExpression shortened(R"((?<![\p{L}.])\p{L}{2,}\.(?=[\s/)-]|$))");
    QStringList out;
    auto check = [&](QWidget* w, const QString& text) {
        if (text.simplified().split(' ').size() >= 4 || !shortened.match(text).hasMatch()) return;
        out << QString("%1 '%2'").arg(w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName(), text);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) check(b, b->text());
        else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable())
            for (int i = 0; i < c->count(); ++i) check(c, c->itemText(i));
        else if (auto* l = qobject_cast<QLabel*>(w)) check(l, l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w)) check(g, g->title());
    }
    return out;
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void init() { UseBuiltTranslations(); }
    void cleanup() {
        UiLanguage::Select("en");
        Settle();
    }

    // The stored LANG is spoken from the start; an unknown one keeps English
    // in the windows and stays the stored code until the user picks another.
    void storedLanguageAtStart_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("fr") << "fr" << "Marque" << "Français" << "fr";
        QTest::newRow("nl") << "nl" << "Merk" << "Nederlands" << "nl";
        QTest::newRow("unknown") << "xx" << "Manufacture" << "English" << "en";
        QTest::newRow("en") << "en" << "Manufacture" << "English" << "en";
    }
    void storedLanguageAtStart() {
        QFETCH(QString, lang);
        QFETCH(QString, label);
        QFETCH(QString, entry);
        QFETCH(QString, spoken);
        GuiWorld w("[Form]\nCUSTOMERID=2\nLANG=" + lang.toStdString() + "\n" + GuiWorld::DeadServiceSettings());
        auto form = w.MakeWindow();
        QCOMPARE(form->Label1->text(), label);
        QCOMPARE(form->cb_language->currentText(), entry);
        QCOMPARE(QString::fromStdString(UiLanguage::Current()), spoken);
        QCOMPARE(QString::fromStdString(VHApi.language), lang);
        // The browser asks for pages in the language spoken.
        QCOMPARE(w.browser->language, spoken);
    }

    // Choosing each entry of the language list turns every open window into
    // that language at once, message boxes included; English comes back exact.
    void switchingTurnsEveryWindow() {
        struct Expected {
            const char* manufacture;
            const char* programming;
            const char* entry;
            const char* diagnostics;
            const char* enable;
            const char* open;
            const char* editorTitle;
            const char* login;
            const char* confirmTitle;
            const char* invalidUser;
            const char* notInteger;
            const char* yesNo; // the question box's buttons, sorted
        };
        const Expected expected[6] = {
            {"Manufacture", "Programming", "English", "Diagnostics", "Enable", "Open", "Edit SVT", "Login",
             "Confirm selection", "Invalid user, input again", "'x1' is not a valid integer value", "No|Yes"},
            {"Hersteller", "Aufspielen", "Deutsch", "Diagnose", "Aktivieren", "Öffnen", "SVT bearbeiten",
             "Anmelden", "Auswahl bestätigen", "Ungültiger Benutzer, bitte erneut eingeben",
             "'x1' ist keine gültige ganze Zahl", "Ja|Nein"},
            {"Fabricante", "Programar", "Español", "Diagnóstico", "Activar", "Abrir", "Editar SVT", "Entrar",
             "Confirmar selección", "Usuario no válido, introdúzcalo de nuevo",
             "'x1' no es un número entero válido", "No|Sí"},
            {"Marque", "Programmer", "Français", "Diagnostic", "Activer", "Ouvrir", "Modifier le SVT", "Connexion",
             "Confirmer la sélection", "Utilisateur invalide, veuillez ressaisir",
             "'x1' n'est pas un nombre entier valide", "Non|Oui"},
            {"Marca", "Programma", "Italiano", "Diagnosi", "Attiva", "Apri", "Modifica SVT", "Accedi",
             "Conferma selezione", "Utente non valido, reinserire", "'x1' non è un numero intero valido", "No|Sì"},
            {"Merk", "Programmeer", "Nederlands", "Diagnose", "Inschakelen", "Openen", "SVT bewerken", "Inloggen",
             "Keuze bevestigen", "Ongeldige gebruiker, opnieuw invoeren", "'x1' is geen geldig geheel getal", "Ja|Nee"},
        };
        GuiWorld w;
        AllWindows all(w);
        const QString caption = " MR561Ci DOWNLOAD PROGRAM  VER:3.62";
        all.form->SetCaption(caption.toStdString());
        for (int pass = 0; pass < 7; ++pass) {
            const int i = pass % 6; // ends on English again
            all.form->cb_language->setCurrentIndex(i);
            emit all.form->cb_language->activated(i);
            Settle();
            const Expected& e = expected[i];
            QCOMPARE(QString::fromStdString(VHApi.language), QString(kCodes[i]));
            QCOMPARE(all.form->CppWebBrowser1->language, QString(kCodes[i]));
            QCOMPARE(all.form->Label1->text(), QString(e.manufacture));
            QCOMPARE(all.form->btn_Programming->text(), QString(e.programming));
            QCOMPARE(all.form->cb_language->currentText(), QString(e.entry));
            QCOMPARE(all.diagnostic->windowTitle(), QString(e.diagnostics));
            QCOMPARE(all.diagnostic->btn_active->text(), QString(e.enable));
            QCOMPARE(all.editor->btn_loadSVT->text(), QString(e.open));
            QCOMPARE(all.editor->windowTitle(), QString(e.editorTitle));
            QCOMPARE(all.login->Button1->text(), QString(e.login));
            QVERIFY(i == 0 ? all.form->windowTitle() == caption
                           : all.form->windowTitle() != caption && all.form->windowTitle().endsWith("VER:3.62"));

            // The main window: "Programming" with no car chosen.
            Box box = NextBox([&] { all.form->btn_ProgrammingClick(); });
            QCOMPARE(box.title, QString(e.confirmTitle));
            QCOMPARE(box.text, TsText(kCodes[i], kSelectionHintBox));
            if (i == 0) QCOMPARE(box.text, QString(kSelectionHintBox));
            else QVERIFY(box.text != QString(kSelectionHintBox));
            // The login: no dealer matches.
            all.login->Edit1->setText("NOBODY"); // a name, but no such dealer
            box = NextBox([&] { all.login->Button1Click(); });
            QCOMPARE(box.text, QString(e.invalidUser));
            // A question: Qt's own button texts follow too.
            QtDialogs questions(all.form.get());
            box = NextBox([&] { questions.Ask("Same car model?", kConfirmTitle); });
            QCOMPARE(box.text, TsText(kCodes[i], "Same car model?"));
            box.buttons.sort();
            QCOMPARE(box.buttons.join('|'), QString(e.yesNo));
            // The diagnostics window: an offset that is no number.
            box = NextBox([&] {
                all.diagnostic->ed_speed_offset->lineEdit()->setText("x1");
                all.diagnostic->ed_speed_offsetChange("x1");
                emit all.diagnostic->ed_speed_offset->lineEdit()->editingFinished();
            });
            QCOMPARE(box.text, QString(e.notInteger));
            // The editor: a gain that is no number, met by "Write".
            box = NextBox([&] {
                all.editor->ed_gain->setEditText("x1");
                all.editor->btn_ToECUClick();
            });
            QCOMPARE(box.text, QString(e.notInteger));
        }
        // A title that is data (the module's record) stays as it is.
        KeepTitle(all.editor.get(), "Error");
        all.form->cb_languageChange(1);
        Settle();
        QCOMPARE(all.editor->windowTitle(), QString("Error"));
        // The handlers still know their buttons in any language.
        QCOMPARE(TrSource(all.form->btn_Programming), QString("Programming"));
    }

    // Texts put together by the workflows are translated piece by piece; what
    // the module or the service said stays as it came.
    void builtTextsTranslatePieceByPiece() {
        UiLanguage::Select("de");
        QCOMPARE(TrMessage(std::string("Device Error:Timeout 3 Try again?\n\n *Make sure MR561Ci module linking to "
                                       "this computer.* \n\n")),
                 QString("Gerätefehler: Timeout 3 Erneut versuchen?\n\n *Prüfen Sie, ob das MR561Ci-Modul mit "
                         "diesem Computer verbunden ist.* \n\n"));
        QCOMPARE(TrMessage(std::string("Local Web is not accessible! (Fail:3)")),
                 QString("Webdienst nicht erreichbar! (Fehler 3)"));
        QCOMPARE(TrMessage(std::string("Programming \n\nCitroën\n\nC4:2010")),
                 QString("Programmieren \n\nCitroën\n\nC4:2010"));
        QCOMPARE(TrMessage(std::string("Connection refused by 10.0.0.1")), QString("Connection refused by 10.0.0.1"));
        // An error keeps the cause appended to it as it came.
        QCOMPARE(TrMessage(std::string("MR561Ci not found: /dev/ttyUSB0 is busy")),
                 QString("MR561Ci nicht gefunden: /dev/ttyUSB0 is busy"));
        // A changing part that looks like a placeholder is shown as it came.
        QCOMPARE(TrMessage(std::string("Could not save /tmp/%2 100%1.svt")),
                 QString("/tmp/%2 100%1.svt konnte nicht gespeichert werden"));
        // A failed write with what the module holds and its backup: the
        // sentences are translated, the code and the file name stay.
        QCOMPARE(TrMessage(std::string("Write SVT Error: the module did not keep the parameter set(Fail:1013) - the "
                                       "module still holds its previous parameter set (backup of its earlier set: "
                                       "/home/a/backups/02859011/20261216T101500Z.svt)")),
                 QString("SVT-Schreibfehler: das Steuergerät hat den Parametersatz nicht behalten (Fehler 1013) - das "
                         "Steuergerät hat noch seinen bisherigen Parametersatz (Sicherung des bisherigen Satzes: "
                         "/home/a/backups/02859011/20261216T101500Z.svt)"));
        QCOMPARE(TrMessage(std::string("programming record not updated: it could not be read first (No answer)")),
                 QString("Programmiereintrag nicht aktualisiert: er konnte vorher nicht gelesen werden (No answer)"));
        QCOMPARE(TrMessage(std::string(kReportWaitingNote) + " (HTTP 503 from 127.0.0.1:8443)"),
                 QString("Bericht wartet: der Webdienst konnte den Abschlussbericht nicht annehmen; er wird aufbewahrt "
                         "und später gesendet (HTTP 503 from 127.0.0.1:8443)"));
        QCOMPARE(TrMessage("HTTP 503 from 127.0.0.1:8443; " + std::string(kReportNotKept) + " history.db: disk full"),
                 QString("HTTP 503 from 127.0.0.1:8443; der Bericht konnte nicht zum späteren Senden aufbewahrt "
                         "werden: history.db: disk full"));
        QCOMPARE(TrMessage(std::string("Lists refreshed - catalogue incomplete: manufacturer 1 (id 10) has no name")),
                 QString("Listen aktualisiert - Katalog unvollständig: manufacturer 1 (id 10) has no name"));
        UiLanguage::Select("en");
        const std::string english = "Trouble codes not read: No answer. The list shows the counters as they were "
                                    "last read.";
        QCOMPARE(TrMessage(english), QString::fromStdString(english));
    }

    // Offscreen, in every language: no caption is wider than its control, and
    // none is shortened to fit.
    void captionsFitTheirControls() {
        GuiWorld w;
        // The editor shows its engineering button and the tolerance row too.
        AllWindows all(w, [] {
            VHApi.engineeringCode = 1;
            VHApi.rpmlTol = true;
        });
        // The main window is measured unshown: showing it runs the start-up.
        // Its controls stand at fixed places and sizes.
        for (QWidget* c : all.form->findChildren<QWidget*>()) c->ensurePolished();
        // The buttons that only some modes show are measured too.
        for (QWidget* b : {static_cast<QWidget*>(all.form->btn_download), static_cast<QWidget*>(all.form->btn_Scan),
                           static_cast<QWidget*>(all.form->btn_scansvt),
                           static_cast<QWidget*>(all.form->btn_GetInstruction)})
            b->show();
        all.diagnostic->show();
        all.editor->show();
        all.login->show();
        QStringList failures;
        for (int i = 0; i < 6; ++i) {
            all.form->cb_language->setCurrentIndex(i);
            all.form->cb_languageChange(i);
            Settle();
            auto tr = [](const char* ctx, const char* s) { return QCoreApplication::translate(ctx, s); };
            const QStringList cut =
                CutOff(all.form.get(), {{all.form->btn_Programming, tr("TForm1", "Next")},
                                        {all.form->btn_GetInstruction, TrMessage(std::string("Logout"))}}) +
                CutOff(all.diagnostic.get(), {{all.diagnostic->btn_active, tr("TfmDiagnostic", "Disable")}}) +
                CutOff(all.editor.get()) + CutOff(all.login.get());
            for (const QString& c : cut) failures << QString(kCodes[i]) + ": " + c;
            for (QWidget* window : {static_cast<QWidget*>(all.form.get()), static_cast<QWidget*>(all.diagnostic.get()),
                                    static_cast<QWidget*>(all.editor.get()), static_cast<QWidget*>(all.login.get())})
                for (const QString& a : Abbreviated(window)) failures << QString(kCodes[i]) + ": abbreviated " + a;
            // Status panels keep their widths: a text that fits there in English
            // fits in every language.
            const std::pair<int, const char*> panelTexts[] = {
                {0, "Programming"}, {0, "Get CAN"}, {0, "Get instruction"},
                {1, "Download SVT Success"}, {1, "Confirm Model"}, {1, "Device error"}, {1, "Error: 1004"},
                {1, "Successfully programmming"}, {1, "Not found"}, {1, "Link"}, {1, "Error"}, {1, "Server link"},
                {2, "CANCEL"}, {2, "Error load from ECU"}, {2, kSelectionHintPanel}, {2, "MR561Ci not found"},
                {2, "Please install the device!"}, {2, "CAN't load CAN data"}, {2, "Not exists in server."},
                {2, "Local Web is not accessible!"},
                {2, " Select manufacturer and car model before get instruction "}};
            for (const auto& [index, text] : panelTexts) {
                QLabel* panel = all.form->panels[index];
                const int room = LabelFit(panel).room;
                if (panel->fontMetrics().horizontalAdvance(QString(text)) > room) continue;
                all.form->SetPanel(index, text);
                const Fit f = LabelFit(panel);
                if (f.needed > f.room)
                    failures << QString("%1: panel %2 '%3' (%4 > %5)").arg(kCodes[i]).arg(index).arg(panel->text())
                                    .arg(f.needed).arg(f.room);
            }
            // MR561_LANGUAGE_SHOTS=DIR keeps a picture of each window for a look by eye.
            const QString shots = qEnvironmentVariable("MR561_LANGUAGE_SHOTS");
            if (!shots.isEmpty()) {
                const QString code = kCodes[i];
                all.form->grab().save(shots + "/main_" + code + ".png");
                all.editor->grab().save(shots + "/editor_" + code + ".png");
                all.diagnostic->grab().save(shots + "/diagnostics_" + code + ".png");
                all.login->grab().save(shots + "/login_" + code + ".png");
            }
        }
        failures.removeDuplicates(); // the smaller windows are the main window's children too
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
    }
};

GUI_TEST(LanguageTest);
#include "language_test.moc"
