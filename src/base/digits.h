#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// How the interface writes numbers: with the Latin digits 0-9 and the percent sign "%" in every
// interface language, so that row numbers, times, shares, dates and counts read alike across the
// window (catalogues write their numbers so too). Dates keep the interface language's month
// names.
class Digits
{
public:
    // The locale of an interface language (its catalogue's name, "Farsi"); English for any other.
    static QLocale LocaleOf(const QString &language);
    // The locale of the interface language in use.
    static QLocale Locale();
    // `text` with Arabic-Indic and Persian digits and the Arabic percent, decimal and thousands
    // signs written the Latin way.
    static QString Latin(QString text);
    // A whole number and a date (QLocale's format) as the interface shows them.
    static QString Number(qint64 value);
    static QString Date(const QDate &date, const QString &format);
    static QString Date(const QDate &date, QLocale::FormatType format);
};
