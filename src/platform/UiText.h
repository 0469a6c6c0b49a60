#pragma once
// Marks a text of the core that a window shows (message boxes, status
// panels, button captions set by the workflows), so that the translation
// tools collect it. The core keeps the English text; the window translates it
// as it shows it. The same definition as the toolkit's, so either may come first.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
