// The editor and the diagnostics window as a user meets them: Enter in a
// field presses no button, Escape does not drop the edit, and a window
// brought back from minimised keeps what was typed into it.
#include "EditorRig.h"
#include "QtTestMain.h"

#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalSpy>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

namespace {

// What the windowing system sends when a minimised window is restored.
void RestoreFromMinimised(QWidget* w) {
    QShowEvent show;
    QSpontaneKeyEvent::setSpontaneous(&show);
    QApplication::instance()->notify(w, &show); // sendEvent would make it non-spontaneous
}

} // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT
    std::unique_ptr<EditorRig> rig;

private slots:
    void init() {
        rig = std::make_unique<EditorRig>();
        VHApi.firmwareVersion = 0x0305;
    }
    void cleanup() { rig.reset(); }

    void enterInAFieldPressesNoButton() {
        TfrmSVT& e = rig->ShowOn(PlainRecord());
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QList<QSignalSpy*> spies;
        for (QPushButton* b : e.findChildren<QPushButton*>()) spies << new QSignalSpy(b, &QPushButton::clicked);
        for (QWidget* field : {static_cast<QWidget*>(e.ed_cm_mem1), static_cast<QWidget*>(e.ed_SET_orm)}) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter);
        }
        for (QSignalSpy* s : spies) QCOMPARE(s->count(), 0);
        QVERIFY(e.isVisible());
        QCOMPARE(rig->bench.dialogs.shown.size(), size_t(0)); // no file dialog, no box
        qDeleteAll(spies);
    }

    // The editor opens centred on its owner at every showing, wherever it
    // was left.
    void editorOpensAtOnePlace() {
        QWidget owner;
        owner.setGeometry(100, 80, 1200, 760);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        SvtEditorOptions o;
        o.dialogs = &rig->bench.dialogs;
        o.runBlocking = rig->bench.Inline();
        TfrmSVT e(nullptr, o, &owner);
        QList<QPoint> places;
        for (int showing = 0; showing < 3; ++showing) {
            e.show();
            QVERIFY(QTest::qWaitForWindowExposed(&e));
            QTest::qWait(50); // the first layout pass is done
            places << e.frameGeometry().center();
            e.move(e.pos() + QPoint(37, 23)); // dragged away before it closes
            e.hide();
        }
        // Across the owner's middle every time; the first showing may still
        // grow by a row once laid out, later ones stand exactly where it stood.
        QCOMPARE(places[1].x(), places[0].x());
        QCOMPARE(places[2], places[1]);
        // Over the middle of its owner where the screen has the room for it,
        // else moved no further than onto the screen's free area.
        const QRect free = owner.screen()->availableGeometry();
        QRect centred(QPoint(0, 0), e.frameGeometry().size());
        centred.moveCenter(owner.frameGeometry().center());
        const QPoint off = places[1] - owner.frameGeometry().center();
        auto within = [](int start, int length, int freeStart, int freeLength) {
            return start >= freeStart && start + length <= freeStart + freeLength;
        };
        if (within(centred.x(), centred.width(), free.x(), free.width()))
            QVERIFY2(std::abs(off.x()) <= 2, qPrintable(QString::number(off.x())));
        if (within(centred.y(), centred.height(), free.y(), free.height()))
            QVERIFY2(std::abs(off.y()) <= 2, qPrintable(QString::number(off.y())));
        const QRect shown(places[1] - QPoint(e.frameGeometry().width() / 2, e.frameGeometry().height() / 2),
                          e.frameGeometry().size());
        QVERIFY2(free.adjusted(-1, -1, 1, 1).contains(shown), qPrintable(QString("%1,%2").arg(shown.x()).arg(shown.y())));
    }

    void escapeKeepsTheEditorOpen() {
        TfrmSVT& e = rig->ShowOn(PlainRecord());
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        e.ed_cm_mem1->setFocus();
        e.ed_cm_mem1->setText("77");
        QTest::keyClick(e.ed_cm_mem1, Qt::Key_Escape);
        QVERIFY(e.isVisible());
        QCOMPARE(e.ed_cm_mem1->text(), QString("77"));
        QCOMPARE(e.result(), 0);
    }

    void restoredEditorKeepsTypedValues() {
        TfrmSVT& e = rig->ShowOn(PlainRecord());
        const QString before = e.ed_cm_mem1->text();
        e.ed_cm_mem1->setText(before == "77" ? "78" : "77");
        const QString typed = e.ed_cm_mem1->text();
        RestoreFromMinimised(&e);
        QCOMPARE(e.ed_cm_mem1->text(), typed);
        // Shown anew, it reads the parameter set again.
        e.hide();
        e.show();
        QCOMPARE(e.ed_cm_mem1->text(), before);
    }

    void restoredDiagnosticsKeepsTheOffset() {
        rig->Editor();
        TfmDiagnostic& d = *rig->diagnostic;
        T_SVT_REC r = PlainRecord();
        r.refreshCheckValue();
        SvtSetImage(r.image);
        d.show();
        const int start = d.speedOffset;
        d.btn_speedoffset_add->click();
        d.btn_speedoffset_add->click();
        RestoreFromMinimised(&d);
        QCOMPARE(d.speedOffset, start + 2);
        QCOMPARE(d.ed_speed_offset->currentText(), QString::number(start + 2));
        d.hide();
    }
};

REGISTER_QT_TEST(WindowKeysTest);
#include "window_keys_test.moc"
