#pragma once
// The SVT editor and its diagnostics window built for one test on a
// WindowBench. Modal showings run the test's "user" instead of an event loop.
#include "WindowBench.h"

#include "gui/Frmdiagnostic.h"
#include "gui/Frmsvtedit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <cstring>
#include <functional>
#include <memory>

class EditorRig {
public:
    EditorRig() = default;
    ~EditorRig() {
        editor.reset();
        diagnostic.reset();
    }

    // Built on first use, so a test can set the settings the construction reads.
    TfrmSVT& Editor() {
        if (!editor) {
            DiagnosticOptions d;
            d.dialogs = &bench.dialogs;
            d.runBlocking = bench.Inline();
            d.pollInline = true;
            diagnostic = std::make_unique<TfmDiagnostic>(d);
            SvtEditorOptions o;
            o.dialogs = &bench.dialogs;
            o.runBlocking = bench.Inline();
            o.runModal = [this](QDialog& dialog) {
                ++modalShowings;
                lastModal = &dialog;
                dialog.setResult(QDialog::Rejected);
                dialog.show();
                if (user) user(dialog);
                const int result = dialog.result();
                dialog.hide();
                return result;
            };
            editor = std::make_unique<TfrmSVT>(diagnostic.get(), o);
        }
        return *editor;
    }

    // Takes the record (with a fresh check value) into svtRecord and shows the editor on it (FormShow).
    TfrmSVT& ShowOn(const T_SVT_REC& record) {
        T_SVT_REC copy = record;
        copy.refreshCheckValue();
        SvtSetImage(copy.image);
        TfrmSVT& e = Editor();
        e.hide();
        e.show();
        return e;
    }

    static T_SVT_REC Current() {
        T_SVT_REC r;
        std::memcpy(r.image, svtRecord.image, kSvtSize);
        return r;
    }

    // A catalogue of two manufacturers; the second has two models.
    static void FillCatalogue() {
        VHApi.carGroups.clear();
        T_CarGroups a;
        a.id = "7";
        a.name = "Alpha";
        a.models.push_back({"1", "Roadster", "2001-2005", "0"});
        T_CarGroups b;
        b.id = "9";
        b.name = "Make A";
        b.models.push_back({"3", "Car B", "Model C", "0"});
        b.models.push_back({"4", "Car/../../x", "..", "0"});
        VHApi.carGroups = {a, b};
        VHApi.groupCount = 2;
    }

    WindowBench bench;
    std::unique_ptr<TfmDiagnostic> diagnostic;
    std::unique_ptr<TfrmSVT> editor;
    // What the user does while a window is shown modally.
    std::function<void(QDialog&)> user;
    int modalShowings = 0;
    QDialog* lastModal = nullptr;
};

inline void SetText(QComboBox* c, const QString& text) { c->setEditText(text); }
inline void SetText(QLineEdit* e, const QString& text) { e->setText(text); }
