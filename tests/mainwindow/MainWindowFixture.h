#pragma once
// A main window on a settings record of its own, shown and active on the offscreen platform,
// plus the observations the tests make: the example problem, the preview's grid, beeps.
#include "support/TestSettings.h"
#include "problem/MathProblem.h"
#include "sheet/PageLayout.h"
#include "platform/RandomSource.h"
#include "core/Settings.h"
#include "support/RecordingServices.h"
#include "mainwindow/winMain.h"

#include <QList>
#include <QtTest>
#include <memory>

struct ProblemValues {
    qint64 op1 = 0, op2 = 0, op = 0, result = 0;
    friend bool operator==(const ProblemValues&, const ProblemValues&) = default;
};

inline ProblemValues valuesOf(const MathProblem& p) {
    return {p.Operand1, p.Operand2, p.Operator, p.Result};
}

// The preview's problems, row by row.
inline QList<ProblemValues> gridOf(winMain& w) {
    QList<ProblemValues> v;
    const ProblemGrid& g = w.Layout().Problems();
    for (qsizetype r = 0; r < g.rows(); ++r)
        for (qsizetype c = 0; c < g.cols(); ++c)
            if (const MathProblem* p = g.at(r, c)) v << valuesOf(*p);
    return v;
}

inline Settings testSettings() {
    return TestSettings();
}

// Shows the window and waits until it is exposed and active, so repaints are immediate and
// focus changes are real.
inline bool showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowExposed(&w) && QTest::qWaitForWindowActive(&w);
}
