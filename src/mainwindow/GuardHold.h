#pragma once

// Holds a re-entrance guard for its lifetime and restores the previous state, so that a
// correction running inside SetGUI does not release SetGUI's own hold.
class GuardHold {
public:
    explicit GuardHold(bool& flag) : mFlag(flag), mPrevious(flag) { mFlag = true; }
    ~GuardHold() { mFlag = mPrevious; }
    GuardHold(const GuardHold&) = delete;
    GuardHold& operator=(const GuardHold&) = delete;

private:
    bool& mFlag;
    bool mPrevious;
};
