#pragma once
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <memory>

class MathProblem;
class QLabel;

// The line about how many distinct problems the settings allow. Listing them can take several
// milliseconds, so it runs on a pooled thread and the label shows the newest finished count;
// the keystroke that changed the settings does not wait for it.
class DistinctCount : public QObject {
    Q_OBJECT
public:
    explicit DistinctCount(QLabel* label);
    ~DistinctCount() override;

    // Counts for these constraints; `capacity` is the number of problems on a sheet.
    void request(const MathProblem& constraints, qint64 capacity);

    // Where a finished count is sent; shared with the counting tasks, which may outlive this
    // object.
    struct Delivery;

private:
    Q_INVOKABLE void take(quint64 generation, const QString& text);

    QLabel* mLabel;
    quint64 mGeneration = 0;
    std::shared_ptr<Delivery> mDelivery;
};
