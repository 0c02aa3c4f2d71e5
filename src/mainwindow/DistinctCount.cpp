#include "mainwindow/DistinctCount.h"

#include "problem/DistinctProblems.h"
#include "problem/MathProblem.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QtConcurrent/QtConcurrentRun>

DistinctCount::DistinctCount(QLabel* label) : QObject(label), mLabel(label) {}

void DistinctCount::request(const MathProblem& constraints, qint64 capacity) {
    const quint64 generation = ++mGeneration;
    ++mRunning;
    auto* watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher, generation] {
        --mRunning;
        // An older count finishing late must not replace a newer one.
        if (generation == mGeneration) mLabel->setText(watcher->result());
        watcher->deleteLater();
    });
    // The task owns a copy: listing reads the constraints only, never the random source.
    watcher->setFuture(QtConcurrent::run([constraints, capacity] {
        return DistinctProblems::CountText(DistinctProblems::List(constraints), capacity);
    }));
}
