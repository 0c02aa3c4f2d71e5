#include "mainwindow/DistinctCount.h"

#include "platform/ThreadHandoff.h"
#include "problem/DistinctProblems.h"
#include "problem/MathProblem.h"

#include <QLabel>
#include <QRunnable>
#include <QThreadPool>
#include <atomic>
#include <map>
#include <mutex>

struct DistinctCount::Delivery {
    std::mutex lock;
    DistinctCount* receiver = nullptr;  // null once the window has gone
    // The tokens of the counts on their way back, one per request, until the window takes it.
    std::map<quint64, ThreadHandoff::Token> returns;
    // The newest request: a task overtaken before it starts is not listed at all, so a burst
    // of keystrokes does not leave a queue of counts competing with the window for the cores.
    std::atomic<quint64> newest{0};
};

namespace {

class CountTask : public QRunnable {
public:
    CountTask(const MathProblem& constraints, qint64 capacity, quint64 generation,
              std::shared_ptr<DistinctCount::Delivery> delivery)
        : mConstraints(constraints),
          mCapacity(capacity),
          mGeneration(generation),
          mDelivery(std::move(delivery)) {}

    // Released once the task is built: its copy of the constraints is part of the hand-off.
    const ThreadHandoff::Token& handoff() const { return mToTask; }

    void run() override {
        mToTask.acquire();
        if (mGeneration != mDelivery->newest.load(std::memory_order_relaxed)) return;
        // Listing reads the constraints only, never their random source.
        const QString text =
            DistinctProblems::CountText(DistinctProblems::Count(mConstraints), mCapacity);
        std::lock_guard guard(mDelivery->lock);
        if (!mDelivery->receiver) return;
        mDelivery->returns[mGeneration].release();
        QMetaObject::invokeMethod(mDelivery->receiver, "take", Qt::QueuedConnection,
                                  Q_ARG(quint64, mGeneration), Q_ARG(QString, text));
    }

private:
    ThreadHandoff::Token mToTask;
    MathProblem mConstraints;
    qint64 mCapacity;
    quint64 mGeneration;
    std::shared_ptr<DistinctCount::Delivery> mDelivery;
};

}  // namespace

DistinctCount::DistinctCount(QLabel* label)
    : QObject(label), mLabel(label), mDelivery(std::make_shared<Delivery>()) {
    mDelivery->receiver = this;
}

DistinctCount::~DistinctCount() {
    std::lock_guard guard(mDelivery->lock);
    mDelivery->receiver = nullptr;
}

void DistinctCount::request(const MathProblem& constraints, qint64 capacity) {
    auto* task = new CountTask(constraints, capacity, ++mGeneration, mDelivery);
    mDelivery->newest.store(mGeneration, std::memory_order_relaxed);
    task->handoff().release();
    QThreadPool::globalInstance()->start(task);
}

void DistinctCount::take(quint64 generation, const QString& text) {
    {
        std::lock_guard guard(mDelivery->lock);
        const auto token = mDelivery->returns.find(generation);
        if (token != mDelivery->returns.end()) {
            token->second.acquire();
            mDelivery->returns.erase(token);
        }
    }
    // An older count finishing late must not replace a newer one.
    if (generation == mGeneration) mLabel->setText(text);
}
