/*
 * Chooses a UI language from the user's list and installs up to two translators for it: the
 * program's own from resources and Qt's base translation. The translators are kept in file-level
 * QPointers, so each install removes and deletes the earlier ones first, and calling it again
 * switches the language.
 */
#include "app/Translations.h"

#include "core/UiLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// QPointer becomes null if the translator is deleted elsewhere, for example together with its
// application parent.
QPointer<QTranslator> sOwn;
QPointer<QTranslator> sQt;

void removeInstalled() {
    // A null pointer, from an earlier failed load or no load at all, is skipped. Removing comes
    // before deleting so the application never holds a dangling translator.
    for (QPointer<QTranslator>* t : {&sOwn, &sQt}) {
        if (t->isNull()) continue;
        QCoreApplication::removeTranslator(t->data());
        delete t->data();
    }
}

// Installed only when the file loads; a missing Qt translation leaves its dialogs English.
QTranslator* load(const QString& file, const QString& folder) {
    // The application instance is the parent, so a translator that stays installed is deleted when
    // the application is.
    auto* t = new QTranslator(QCoreApplication::instance());
    if (t->load(file, folder) && QCoreApplication::installTranslator(t)) return t;
    delete t;
    return nullptr;
}

}  // namespace

QStringList Translations::shipped() {
    return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr")};
}

QString Translations::choose(const QStringList& uiLanguages) {
    const QStringList ours = shipped();
    for (const QString& tag : uiLanguages) {
        // Only the primary subtag counts, lowercased: "FR-ca" gives "fr".
        const QString language =
            tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (ours.contains(language)) return language;
    }
    return ours.first();
}

QString Translations::install(const QStringList& uiLanguages) {
    removeInstalled();
    const QString language = choose(uiLanguages);
    if (language != shipped().first()) {
        // Loads "quillmere_de" from ":/i18n" and "qtbase_de" from Qt's translation folder for
        // German; either one may fail without affecting the other.
        sOwn = load(QStringLiteral("quillmere_") + language, QStringLiteral(":/i18n"));
        sQt = load(QStringLiteral("qtbase_") + language,
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    // The chosen language is recorded even when its files failed to load.
    UiLanguage::setCurrent(language);
    return language;
}
