// The distinct-problem count arrives from a pooled thread: the newest request decides what the
// label shows, and a label that goes away before its count finishes is left alone.
#include "mainwindow/DistinctCount.h"
#include "platform/RandomSource.h"
#include "problem/MathProblem.h"
#include "support/ProblemRanges.h"

#include <QLabel>
#include <QPointer>
#include <QThreadPool>
#include <QtTest>

namespace {

// Long to list: the whole budget of steps goes into it.
MathProblem slow() {
    MathProblem p(std::make_shared<RandomSource>(1), 100);
    setRanges(p, 0, 99999, 0, 99999, 0, 199998, {0});
    return p;
}

MathProblem nine() {
    MathProblem p(std::make_shared<RandomSource>(1), 100);
    setRanges(p, 1, 3, 1, 3, 0, 99, {0});
    return p;
}

void settle() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

}  // namespace

class tst_DistinctCount : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newestRequestWins() {
        QLabel label;
        auto* count = new DistinctCount(&label);
        // The slow count finishes after the quick one that was asked for later.
        count->request(slow(), 20);
        count->request(nine(), 20);
        settle();
        QCOMPARE(label.text(), QStringLiteral("Distinct problems: 9"));

        count->request(nine(), 20);
        count->request(slow(), 20);
        settle();
        QCOMPARE(label.text(), QStringLiteral("Distinct problems: more than the sheet holds"));
    }

    void labelGoneBeforeTheCount() {
        auto* label = new QLabel;
        QPointer<QLabel> watch(label);
        (new DistinctCount(label))->request(slow(), 20);
        delete label;
        settle();
        QVERIFY(watch.isNull());
    }
};

QTEST_MAIN(tst_DistinctCount)
#include "tst_DistinctCount.moc"
