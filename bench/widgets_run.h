#pragma once

// main() of a benchmark of windows: a widgets application, offscreen unless a platform is named,
// where a message box is a failure of the bench unless the bench expects it (bench/boxes.h).

#include "bench/boxes.h"
#include "bench/ratio_reporter.h"
#include "platform/ui/freed_memory.h"

#include <QApplication>

#include <functional>

namespace bench {

// The process set up as the program's main() sets it up, with boxes failing as above.
inline void setUpWindows(ExpectedBox expected = {})
{
    ui::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    failOnBoxes(std::move(expected));
}

// `before` runs once the application exists, before the benchmarks (data built, tables printed).
inline int runWithWidgets(int argc, char** argv, CheckedReporter* reporter = nullptr, ExpectedBox expected = {},
                          const std::function<void()>& before = {})
{
    setUpWindows(std::move(expected));
    QApplication app(argc, argv);
    if (before)
        before();
    return run(argc, argv, reporter);
}

} // namespace bench
