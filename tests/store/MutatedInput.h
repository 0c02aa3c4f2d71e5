#pragma once
#include <QByteArray>
#include <QList>
#include <QRandomGenerator>

// Inputs for the readers' robustness tests: every third round plain random bytes, otherwise a
// valid file with a few random edits — a byte overwritten, a run cut out, a fragment inserted,
// the rest cut off.
struct MutatedInput {
    QByteArray valid;
    QList<QByteArray> fragments;
    int maxRandomLength = 300;
    int maxCut = 40;
    int maxEdits = 12;
    bool randomRounds = true;

    QByteArray make(QRandomGenerator& rng, int round) const {
        QByteArray bytes;
        if (randomRounds && round % 3 == 0) {
            bytes.resize(rng.bounded(maxRandomLength));
            for (char& c : bytes) c = static_cast<char>(rng.bounded(256));
            return bytes;
        }
        bytes = valid;
        const int edits = 1 + rng.bounded(maxEdits);
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const int at = rng.bounded(int(bytes.size()));
            switch (rng.bounded(4)) {
                case 0:
                    bytes[at] = static_cast<char>(rng.bounded(256));
                    break;
                case 1:
                    bytes.remove(at, rng.bounded(maxCut));
                    break;
                case 2:
                    bytes.insert(at, fragments.at(rng.bounded(int(fragments.size()))));
                    break;
                case 3:
                    bytes.truncate(at);
                    break;
            }
        }
        return bytes;
    }
};
