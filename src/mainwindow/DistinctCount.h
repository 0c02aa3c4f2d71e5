#pragma once
#include <QObject>
#include <QtGlobal>

class MathProblem;
class QLabel;

// The line about how many distinct problems the settings allow. Listing them can take several
// milliseconds, so it runs on a pooled thread and the label shows the newest finished count;
// the keystroke that changed the settings does not wait for it.
class DistinctCount : public QObject {
    Q_OBJECT
public:
    explicit DistinctCount(QLabel* label);

    // Counts for these constraints; `capacity` is the number of problems on a sheet.
    void request(const MathProblem& constraints, qint64 capacity);
    // Whether a count is still running (tests wait for the label through this).
    bool busy() const { return mRunning > 0; }

private:
    QLabel* mLabel;
    quint64 mGeneration = 0;
    int mRunning = 0;
};
