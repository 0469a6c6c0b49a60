// TForm1: the car lists: manufacturers and models from the catalogue, the
// selection, "Reflash_List" asking the web service again, and the editing
// alone that is left when it cannot be reached.
#include "gui/Umain.h"
#include "gui/UmainShared.h"

#include "app/CarLists.h"
#include "app/Startup.h"
#include "gui/QtLanguage.h"
#include "service/Ctl_harlin.h"

#include <QComboBox>
#include <QPushButton>

// Index 0 is always the translated placeholder, so real manufacturers start at index 1, which
// ChooseCar relies on.
void TForm1::ResetManufacturerList() {
    ComboBox1->clear();
    TrItems(ComboBox1, "TForm1", {QT_TRANSLATE_NOOP("TForm1", "Select manufacturer")});
}

void TForm1::ShowManufacturers(const std::vector<std::string>& entries) {
    ResetManufacturerList();
    for (const std::string& e : entries) ComboBox1->addItem(Q(e));
    ComboBox1->setCurrentIndex(0);
    FitPopupWidth(ComboBox1);
}

void TForm1::ResetModelList() {
    ComboBox2->clear();
    TrItems(ComboBox2, "TForm1", {QT_TRANSLATE_NOOP("TForm1", "Select car model")});
    ComboBox2->setCurrentIndex(0);
}

CarSelection TForm1::Selection() const {
    CarSelection c;
    c.manufacturerIndex = ComboBox1->currentIndex();
    c.manufacturerText = S(ComboBox1->currentText());
    c.modelIndex = ComboBox2->currentIndex();
    c.modelText = S(ComboBox2->currentText());
    return c;
}

// Both lists start with a placeholder, so a listed name is found at index 1 or higher: for
// example, the third manufacturer entry is at index 3.
bool TForm1::ChooseCar(const QString& manufacturer, const QString& model) {
    const int g = ComboBox1->findText(manufacturer, Qt::MatchExactly);
    // findText gives -1 for a missing text and 0 for the placeholder, and both end the choice with
    // false.
    if (g < 1) return false;
    ComboBox1->setCurrentIndex(g);
    // The handler is called directly, so the model list is filled before the model is looked up in
    // it.
    ComboBox1Select(g);
    const int m = ComboBox2->findText(model, Qt::MatchExactly);
    if (m < 1) return false;
    ComboBox2->setCurrentIndex(m);
    ComboBox2Select(m);
    return true;
}

void TForm1::ComboBox1Select(int index) {
    ForgetOutcome();
    std::vector<std::string> entries;
    // When ModelEntries gives no list, the model list and the buttons keep their state; only the
    // outcome has been forgotten.
    if (!ModelEntries(VHApi, index, S(ComboBox1->currentText()), entries)) return;
    ResetModelList();
    for (const std::string& e : entries) ComboBox2->addItem(Q(e));
    ComboBox2->setCurrentIndex(0);
    FitPopupWidth(ComboBox2);
    // The new model list stands at its placeholder, so nothing can be programmed or edited until a
    // model is chosen.
    btn_Programming->setEnabled(false);
    btn_editSVT->setEnabled(false);
}

void TForm1::ComboBox2Select(int index) {
    // Another car never looks done: white light, "Programming", no outcome.
    ForgetOutcome();
    // Index 0 is the placeholder and enables nothing.
    if (index == 0) return;
    btn_Programming->setEnabled(true);
    btn_editSVT->setEnabled(true);
}

// Only editing stays available, and the idle text switches to its service-unreachable wording.
void TForm1::EnterSvtOnlyMode() {
    btn_editSVT->setEnabled(true);
    btn_Programming->setEnabled(false);
    btn_GetInstruction->setEnabled(false);
    svtOnly_ = true;
    ShowIdleText();
    Navigate("");
}

void TForm1::btn_ReflashClick() {
    // A second click while any handler runs is dropped.
    HandlerScope scope(*this);
    if (!scope.entered()) return;
    StartupSequence(*this).Refresh();
    // SVT-only mode and its idle text end only when the refresh left errorCode at 0.
    if (VHApi.errorCode == 0 && svtOnly_) {
        svtOnly_ = false;
        ShowIdleText();
    }
}
