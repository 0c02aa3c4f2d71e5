#pragma once
// One print or export run: its pages in output order and the problems on them. Printing, the
// picture export and the PDF export all go through here, so their order, numbering and
// problems agree.
#include "core/Settings.h"
#include "sheet/PageLayout.h"

#include <QString>

class DrawingSurface;

struct RunPage {
    qint64 sheet = 1;
    bool answers = false;  // the answer page of that sheet
    qint64 copy = 0;       // whose copy: the index in the class list; 0 without one
    friend bool operator==(const RunPage&, const RunPage&) = default;
};

// The pages of a run: max(1, sheets) sheets; with solutions, each sheet's answer page follows
// it, or, with answersAtEnd, all answer pages follow the last sheet, in sheet order. With a
// class list the whole set comes once per name, in list order; answers at the end then follow
// every child's sheets, in the same order. Pages are worked out one at a time: the sheet count
// is the user's and may be huge.
class PageOrder {
public:
    PageOrder(qint64 sheets, bool solutions, bool answersAtEnd, qint64 copies = 1);
    explicit PageOrder(const Settings& settings);

    qint64 sheets() const { return mSheets; }
    qint64 copies() const { return mCopies; }
    qint64 size() const { return mCopies * perCopy(); }
    RunPage at(qint64 index) const;  // 0 ≤ index < size()

private:
    qint64 perCopy() const { return mSolutions ? 2 * mSheets : mSheets; }
    qint64 mCopies;
    qint64 mSheets;
    bool mSolutions;
    bool mAtEnd;
};

class SheetRun {
public:
    // An empty code takes SheetCode::forRun: the typed code, else a fresh one.
    explicit SheetRun(const Settings& settings, const QString& code = QString());

    const QString& code() const { return mCode; }
    const PageOrder& pages() const { return mPages; }

    // Draws one page. A sheet's problems follow from the code, the sheet number and the copy
    // alone, so an answer page shows its sheet's problems wherever it stands in the order.
    void draw(DrawingSurface* surface, const RunPage& page);

    // The name on the pages of a copy; empty without a class list.
    QString nameOf(qint64 copy) const { return mSettings.ClassList.value(copy); }

    // The layout of the run; its grid holds the problems of the page drawn last.
    PageLayout& layout() { return mLayout; }

    // Problems on the sheets drawn so far (answer pages repeat them and are not counted), and
    // those among them that could not be made within the ranges.
    qint64 problems() const { return mProblems; }
    qint64 unmade() const { return mUnmade; }

private:
    Settings mSettings;  // a copy: the run's settings do not change under it
    QString mCode;
    PageOrder mPages;
    PageLayout mLayout{mSettings};
    qint64 mProblems = 0;
    qint64 mUnmade = 0;
};
