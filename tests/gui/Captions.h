#pragma once
// Whether the captions of a window are shown whole: each button, check box,
// radio button, list, label and group title measured against the room its
// control gives it, in the window's own font and style.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QWidget;

// How wide a control's text may be, and how wide it is.
struct Fit {
    int room = 0;
    int needed = 0;
};

Fit ButtonFit(QAbstractButton* b, const QString& text);
Fit ComboFit(QComboBox* c);
Fit LabelFit(QLabel* l);
Fit GroupFit(QGroupBox* g);

// Controls of a window whose text does not fit, as "name: text (needed > room)";
// otherCaptions are texts the buttons show in other states.
QStringList CutOff(QWidget* window, const std::vector<std::pair<QAbstractButton*, QString>>& otherCaptions = {});
