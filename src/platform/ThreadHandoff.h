#pragma once
// Hand-offs between threads that Qt orders but ThreadSanitizer cannot see: Qt's own libraries
// are not instrumented, so the locking inside QThreadPool::start, waitForDone and QThread::wait
// is invisible to it, and every value handed over that way would be reported as a race. A
// release before the hand-off and an acquire after it state the order Qt guarantees. Without
// ThreadSanitizer both are nothing.
#if defined(__SANITIZE_THREAD__)
#define QUILLMERE_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUILLMERE_TSAN 1
#endif
#endif

#include <QRunnable>
#include <functional>
#include <utility>

#ifdef QUILLMERE_TSAN
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace ThreadHandoff {

// Everything this thread did so far happens before what follows an acquire of `token`.
inline void release(const void* token) {
#ifdef QUILLMERE_TSAN
    __tsan_release(const_cast<void*>(token));
#else
    (void)token;
#endif
}

inline void acquire(const void* token) {
#ifdef QUILLMERE_TSAN
    __tsan_acquire(const_cast<void*>(token));
#else
    (void)token;
#endif
}

// The token of one hand-off, to be held by one task. A token shared by every task would join
// them all: each acquire would come after every task's release so far, and a race between two
// tasks would go unseen. It must live until its acquire.
class Token {
public:
    void release() const { ThreadHandoff::release(&mAddress); }
    void acquire() const { ThreadHandoff::acquire(&mAddress); }

private:
    char mAddress = 0;  // only its address is used
};

// Work for a thread pool with its own token. The task reaches the token through itself, not
// through anything handed over, so it reads nothing of its work before the acquire. Release
// handoff() once the task is built, then start it.
class Task : public QRunnable {
public:
    explicit Task(std::function<void()> work) : mWork(std::move(work)) {}
    const Token& handoff() const { return mToTask; }
    void run() override {
        mToTask.acquire();
        mWork();
    }

private:
    Token mToTask;
    std::function<void()> mWork;
};

}  // namespace ThreadHandoff
