/*
 * Checks whether each captioned control in a window shows its whole text. Each Fit helper builds
 * the style option the control paints with and asks its style for the text area. The needed width
 * is the text measured in the widget's font. CutOff walks the children visible within the window
 * and picks a helper by type. It lists each control whose needed width exceeds its room, and also
 * checks buttons against captions they show in other states.
 */
#include "Captions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include <algorithm>

// The caption goes into the option, not the button's own text, so captions from other states are
// measured as well. Check boxes and radio buttons get their own content rectangles, which leave
// out the indicator; every other button is measured as a push button.
Fit ButtonFit(QAbstractButton* b, const QString& text) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = text;
    QStyle::SubElement content = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b)) content = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b)) content = QStyle::SE_RadioButtonContents;
    const int room = b->style()->subElementRect(content, &opt, b).width();
    return {room, b->fontMetrics().horizontalAdvance(text)};
}

Fit ComboFit(QComboBox* c) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    return {field.width(), c->fontMetrics().horizontalAdvance(c->currentText())};
}

Fit LabelFit(QLabel* l) {
    int needed = 0;
    // Each line of a multi-line label is measured on its own and the widest one counts, so
    // "Port\nttyM0" needs the width of "ttyM0" if that line is wider.
    for (const QString& line : l->text().split('\n')) needed = std::max(needed, l->fontMetrics().horizontalAdvance(line));
    // The margin lies on both sides of the contents, so it is taken off twice.
    return {l->contentsRect().width() - 2 * l->margin(), needed};
}

Fit GroupFit(QGroupBox* g) {
    // The title sits inside the frame with a little room on either side.
    return {g->width() - 16, g->fontMetrics().horizontalAdvance(g->title())};
}

QStringList CutOff(QWidget* window, const std::vector<std::pair<QAbstractButton*, QString>>& otherCaptions) {
    QStringList out;
    auto check = [&](QWidget* w, const QString& text, Fit f) {
        // A text exactly as wide as its room passes; only needed > room is reported.
        if (text.isEmpty() || f.needed <= f.room) return;
        out << QString("%1 '%2' (%3 > %4)")
                   .arg(w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName(), text)
                   .arg(f.needed)
                   .arg(f.room);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Visibility is judged relative to the window, so hidden pages and controls are skipped
        // even before the window is shown.
        if (!w->isVisibleTo(window)) continue;
        // Tool buttons are left out. Editable combo boxes, word-wrapped labels and status-bar
        // labels fall through the chain, and a group box is checked only when no earlier type
        // matched.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<QToolButton*>(w))
            check(b, b->text(), ButtonFit(b, b->text()));
        else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable())
            check(c, c->currentText(), ComboFit(c));
        else if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty() &&
                                                       !l->parentWidget()->inherits("QStatusBar"))
            check(l, l->text(), LabelFit(l));
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            check(g, g->title(), GroupFit(g));
    }
    for (const auto& [b, text] : otherCaptions) check(b, text, ButtonFit(b, text));
    return out;
}
