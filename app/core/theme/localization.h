#pragma once

#include <QLocale>
#include <QTranslator>

class QCoreApplication;

namespace velk
{

/// Persian texts for the few standard-control labels that Qt's own Persian
/// catalogues leave out. Installed before Qt's catalogues, so those win
/// wherever they have a text.
class FallbackTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

/// The locale of every screen: Persian of Iran.
QLocale appLocale();
/// The locales the client supports, preferred first.
QList<QLocale> supportedLocales();

/// Makes Persian of Iran the default locale and installs the Persian texts
/// of the standard controls (Qt's catalogues where they exist, ours for the
/// rest). Safe to call more than once.
void installLocalization(QCoreApplication *app);

} // namespace velk
