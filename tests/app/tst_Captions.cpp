// The windows place their controls at fixed positions, so every caption must fit the control it
// belongs to in every shipped language: the text's width in the control's font, plus what the
// style draws beside it (check indicator, button margins, combo arrow).
#include "app/Translations.h"
#include "core/Settings.h"
#include "mainwindow/winMain.h"
#include "sheet/PageLayout.h"
#include "sheet/widgets/winSavePics.h"
#include "support/RecordingServices.h"
#include "support/TestSettings.h"
#include "ui/AboutWindow.h"
#include "ui/InfoResources.h"
#include "ui/WinPrefs.h"
#include "ui/winHelp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>

namespace {

// Removes the & mnemonic markers but keeps a doubled && as one literal &, by parking doubles as
// \x01 first. For example "Save && &Quit" gives "Save & Quit".
QString withoutMnemonic(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Width of the longest line in pixels, since text broken by \n is as wide as its widest line.
int widestLine(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// One caption that does not fit, described for the failure message.
QString misfit(const QString& language, const QWidget* w, const QString& text, int needed,
               int available) {
    // For example, a control named Name in French that needs 52 pixels but has 48 gives "[fr] Name
    // "text": needs 52 px, has 48 px".
    return QStringLiteral("[%1] %2 \"%3\": needs %4 px, has %5 px")
        .arg(language, w->objectName(), text)
        .arg(needed)
        .arg(available);
}

void checkLabel(const QString& language, const QLabel* l, QStringList& faults) {
    const QString text = l->text();
    // Empty labels and rich text are skipped, because font metrics of the raw text would also
    // count markup that is never drawn.
    if (text.isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(text)) return;
    const QFontMetrics fm(l->font());
    const QRect room = l->contentsRect();
    if (l->wordWrap()) {
        // Wrapped text is laid out in the label's width inside a very tall box, so only its height
        // can fail.
        const QRect needed = fm.boundingRect(QRect(0, 0, room.width(), 100000),
                                             int(l->alignment()) | Qt::TextWordWrap, text);
        if (needed.height() > room.height())
            faults << misfit(language, l, text, needed.height(), room.height()) +
                          QStringLiteral(" (height)");
        return;
    }
    // The number of \n plus one, so "a\nb" counts as 2 lines.
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    const int width = widestLine(fm, text);
    if (width > room.width()) faults << misfit(language, l, text, width, room.width());
    // One leading of slack is allowed for the last line. With 15 px line spacing and leading 1,
    // three lines need 45 px, which is not more than a 44 px room plus 1, so they fit.
    if (lines > 1 && fm.lineSpacing() * lines > room.height() + fm.leading())
        faults << misfit(language, l, text, fm.lineSpacing() * lines, room.height()) +
                      QStringLiteral(" (height)");
}

void checkButton(const QString& language, const QAbstractButton* b, QStringList& faults) {
    // The mnemonic & is not drawn, so it is removed before measuring.
    const QString text = withoutMnemonic(b->text());
    if (text.isEmpty()) return;
    const QFontMetrics fm(b->font());
    const QStyle* style = b->style();
    int extra = 0;
    // Check boxes and radio buttons need their indicator plus the gap before the text. Other
    // buttons need margin and frame on both sides.
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
        const bool check = qobject_cast<const QCheckBox*>(b) != nullptr;
        extra = style->pixelMetric(
                    check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr,
                    b) +
                style->pixelMetric(
                    check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                    nullptr, b);
    } else {
        // For example, a margin of 6 and a frame of 2 add 2 × (6 + 2) = 16 px.
        extra = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                     style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
    }
    const int needed = fm.horizontalAdvance(text) + extra;
    if (needed > b->width()) faults << misfit(language, b, text, needed, b->width());
}

void checkGroupBox(const QString& language, const QGroupBox* g, QStringList& faults) {
    const QString text = withoutMnemonic(g->title());
    if (text.isEmpty()) return;
    QStyleOptionGroupBox option;
    option.initFrom(g);
    option.text = g->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    // The style places the title, and its rect is in the box's own coordinates, so its right edge
    // is compared with the box's width.
    const QRect label =
        g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
    // The title may not run past the box's own right edge.
    if (label.right() >= g->width())
        faults << misfit(language, g, text, label.right() + 1, g->width());
}

void checkComboBox(const QString& language, const QComboBox* c, QStringList& faults) {
    // The font list shows the names of installed fonts, not captions.
    if (c->objectName() == QLatin1String("pFont")) return;
    const QFontMetrics fm(c->font());
    QStyleOptionComboBox option;
    option.initFrom(c);
    option.editable = c->isEditable();
    // Items are measured against the edit field, the part left beside the arrow, not against the
    // whole combo width.
    const QRect field =
        c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
    for (int i = 0; i < c->count(); ++i) {
        const QString text = c->itemText(i);
        const int needed = fm.horizontalAdvance(text);
        if (needed > field.width()) faults << misfit(language, c, text, needed, field.width());
    }
}

// A placeholder is cut short with "…" where it does not fit between the field's margins.
void checkPlaceholder(const QString& language, const QLineEdit* e, QStringList& faults) {
    const QString text = e->placeholderText();
    if (text.isEmpty()) return;
    QStyleOptionFrame option;
    option.initFrom(e);
    option.rect = e->rect();
    // The line width depends on whether the field draws a frame, because the style uses it to work
    // out the contents rect.
    option.lineWidth =
        e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
    const QRect contents = e->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, e)
                               .marginsRemoved(e->textMargins());
    const int kHorizontalMargin = 2;  // QLineEdit's own, on either side of the text
    // For example, contents 100 px wide leave 96 px for the placeholder.
    const int room = contents.width() - 2 * kHorizontalMargin;
    const int needed = QFontMetrics(e->font()).horizontalAdvance(text);
    if (needed > room) faults << misfit(language, e, text, needed, room);
}

void checkList(const QString& language, const QListWidget* l, QStringList& faults) {
    const QFontMetrics fm(l->font());
    // The viewport's width less the focus frame margin on each side.
    const int room = l->viewport()->width() -
                     2 * l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l);
    for (int i = 0; i < l->count(); ++i) {
        const QString text = l->item(i)->text();
        const int needed = fm.horizontalAdvance(text);
        if (needed > room) faults << misfit(language, l, text, needed, room);
    }
}

void checkWindow(const QString& language, QWidget* window, QStringList& faults) {
    // Showing the window and waiting until it is exposed makes geometry and style metrics those of
    // the laid-out window.
    window->show();
    // If this check fails, QVERIFY returns from checkWindow alone, and this window's captions are
    // not checked.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (const QLabel* l : window->findChildren<QLabel*>()) checkLabel(language, l, faults);
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        checkButton(language, b, faults);
    for (const QGroupBox* g : window->findChildren<QGroupBox*>())
        checkGroupBox(language, g, faults);
    for (const QComboBox* c : window->findChildren<QComboBox*>())
        checkComboBox(language, c, faults);
    for (const QListWidget* l : window->findChildren<QListWidget*>())
        checkList(language, l, faults);
    for (const QLineEdit* e : window->findChildren<QLineEdit*>())
        checkPlaceholder(language, e, faults);
}

}  // namespace

class tst_Captions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Back to no chosen language, which gives English for whatever runs later.
    void cleanupTestCase() { Translations::install({}); }
    void captionsFitTheirControls_data();
    void captionsFitTheirControls();
};

void tst_Captions::captionsFitTheirControls_data() {
    QTest::addColumn<QString>("language");
    // One row per shipped language.
    for (const QString& language : Translations::shipped())
        QTest::newRow(qPrintable(language)) << language;
}

void tst_Captions::captionsFitTheirControls() {
    QFETCH(QString, language);
    // install has to pick exactly this language for the row to test it.
    QCOMPARE(Translations::install({language}), language);

    Settings s = TestSettings();
    RecordingServices services;
    QStringList faults;
    {
        winMain main(s, services);
        checkWindow(language, &main, faults);
    }
    {
        WinPrefs prefs(s, {});
        checkWindow(language, &prefs, faults);
    }
    {
        PageLayout layout(s);
        winSavePics pics(s, layout, services);
        checkWindow(language, &pics, faults);
    }
    // The real resources from the source tree, so the about and help windows show their shipped
    // texts.
    const QString resources = QStringLiteral(QUILLMERE_SOURCE_DIR "/resources/Quillmere Resources");
    AboutWindow* about = AboutWindow::Show(resources);
    checkWindow(language, about, faults);
    about->close();
    winHelp* help = winHelp::ShowHelp(s, resources);
    checkWindow(language, help, faults);
    help->close();
    // Runs the deletions that the closes posted, so the windows are destroyed before the next
    // language.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // All misfits from all windows are reported together in one failure message.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_Captions)
#include "tst_Captions.moc"
