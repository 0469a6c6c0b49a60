#pragma once
// Small control helpers and lists shared by the editor's units.
#include "svt/Usvtedit.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

#include <string>

namespace svtedit {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

inline QStringList Range(int from, int to, int step) {
    QStringList out;
    for (int v = from; v <= to; v += step) out << QString::number(v);
    return out;
}

// An editable list's text, selecting the item that reads so when there is one.
inline void SetText(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    if (i >= 0) c->setCurrentIndex(i);
    if (c->isEditable()) c->setEditText(text);
}

inline void ReplaceItems(QComboBox* c, const QStringList& items, const QString& text) {
    c->clear();
    c->addItems(items);
    SetText(c, text);
    if (!c->isEditable()) c->setCurrentIndex(c->findText(text));
}

// A list index into a record field; no selection leaves the field as it is.
inline unsigned IndexOr(const QComboBox* c, unsigned current) {
    return c->currentIndex() >= 0 ? static_cast<unsigned>(c->currentIndex()) : current;
}

// A control text as a whole number; throws EConvertError.
inline int Int(const QString& text) { return StrToInt(S(text)); }

// The speed alert's and the limiter choice's usual entries: the layout starts
// with them, and a showing gives them back after a firmware that needs others.
inline const QStringList kAlertItems = {"80", "90", "100", "110", "120", "130", "140", "150", "DISABLE"};
inline const QStringList kSplItems = {QT_TRANSLATE_NOOP("TfrmSVT", "Cruise Control only"), QT_TRANSLATE_NOOP("TfrmSVT", "Cruise Control & Speed Limiter")};

} // namespace svtedit
