#pragma once
// Several Qt Test classes in one binary: each file registers its class and
// the shared main runs them all under one QApplication.
#include <QObject>

#include <functional>
#include <vector>

inline std::vector<std::function<QObject*()>>& QtTestRegistry() {
    static std::vector<std::function<QObject*()>> tests;
    return tests;
}

#define REGISTER_QT_TEST(Class)                                                                  \
    static const bool registered##Class = (QtTestRegistry().push_back([] { return new Class; }), \
                                           true)
