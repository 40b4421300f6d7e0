/*
 * Makes Persian of Iran the process default and stacks translators so that Qt's Persian catalogues
 * answer first and a small built-in table answers only the standard labels they lack; the
 * translators are children of the application.
 */
#include "core/theme/localization.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLoggingCategory>

#include <cstring>

Q_LOGGING_CATEGORY(lcLocale, "velk.locale")

namespace velk
{

namespace
{

struct Entry {
    const char *context;
    const char *source;
    const char *text;
};

// Standard button labels that Qt's Persian catalogue does not carry.
const Entry fallbackEntries[] = {
    { "QPlatformTheme", "Don't Save", "ذخیره نکن" },
    { "QPlatformTheme", "Close without Saving", "بستن بدون ذخیره" },
    { "QPlatformTheme", "OK", "تأیید" },
    { "QPlatformTheme", "Cancel", "انصراف" },
    { "QPlatformTheme", "Close", "بستن" },
    { "QPlatformTheme", "&Yes", "&بله" },
    { "QPlatformTheme", "&No", "&خیر" },
};

} // namespace

// Matches context and source by exact byte comparison and ignores disambiguation and plural count;
// a miss or a null argument returns a null string, which lets Qt fall back to the source text.
QString FallbackTranslator::translate(const char *context, const char *sourceText, const char *disambiguation, int n) const
{
    Q_UNUSED(disambiguation)
    Q_UNUSED(n)
    if (!context || !sourceText)
        return {};
    for (const Entry &e : fallbackEntries) {
        if (std::strcmp(e.context, context) == 0 && std::strcmp(e.source, sourceText) == 0)
            return QString::fromUtf8(e.text);
    }
    return {};
}

QLocale appLocale()
{
    return QLocale(QLocale::Persian, QLocale::Iran);
}

QList<QLocale> supportedLocales()
{
    return { appLocale(), QLocale(QLocale::English, QLocale::UnitedStates) };
}

void installLocalization(QCoreApplication *app)
{
    // A null app returns before the flag is set, so a later call with a real application still
    // installs everything.
    static bool done = false;
    if (done || !app)
        return;
    done = true;
    QLocale::setDefault(appLocale());

    // Translators installed later are asked first: ours goes in first so
    // that it only fills the gaps of Qt's catalogues.
    app->installTranslator(new FallbackTranslator(app));
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalogue : { "qtbase", "qtdeclarative" }) {
        auto *translator = new QTranslator(app);
        // Tries qtbase_fa_IR.qm and its shorter fallbacks in Qt's translations folder.
        if (translator->load(appLocale(), QString::fromLatin1(catalogue), QStringLiteral("_"), dir)) {
            app->installTranslator(translator);
        } else {
            qCDebug(lcLocale) << "no Persian catalogue" << catalogue << "in" << dir;
            // A catalogue that failed to load is never installed, so it is freed at once.
            delete translator;
        }
    }
}

} // namespace velk
