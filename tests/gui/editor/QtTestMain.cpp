#include "QtTestMain.h"

#include <QApplication>
#include <QByteArray>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

// Each class writes its own report: a report file named with -o FILE,FORMAT
// becomes FILE.<class>,FORMAT, so that one class's report does not overwrite
// another's (standard output, "-", is shared).
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    for (const auto& make : QtTestRegistry()) {
        std::unique_ptr<QObject> test(make());
        std::vector<std::string> args(argv, argv + argc);
        for (size_t i = 1; i + 1 < args.size(); ++i) {
            if (args[i] != "-o") continue;
            std::string& out = args[i + 1];
            const size_t comma = out.rfind(',');
            const std::string file = comma == std::string::npos ? out : out.substr(0, comma);
            if (file == "-") continue;
            out = file + "." + test->metaObject()->className() + (comma == std::string::npos ? "" : out.substr(comma));
        }
        std::vector<char*> ptrs;
        for (std::string& a : args) ptrs.push_back(a.data());
        failed += QTest::qExec(test.get(), static_cast<int>(ptrs.size()), ptrs.data());
    }
    return failed == 0 ? 0 : 1;
}
