#include "base/digits.h"

#include "base/configs.h"

QLocale Digits::LocaleOf(const QString &language)
{
    if (language == QLatin1String("Farsi"))
        return QLocale(QLocale::Persian, QLocale::Iran);
    if (language == QLatin1String("Arabic"))
        return QLocale(QLocale::Arabic, QLocale::Egypt);
    if (language == QLatin1String("Kurdi"))
        return QLocale(QStringLiteral("ckb_IQ"));
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QLocale Digits::Locale() { return LocaleOf(CONFS ? CONFS->plang : QString()); }

QString Digits::Latin(QString text)
{
    for (QChar &c : text) {
        const ushort u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669) // Arabic-Indic digits
            c = QChar('0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9) // Persian digits
            c = QChar('0' + (u - 0x06F0));
        else if (u == 0x066A) // Arabic percent sign
            c = QChar('%');
        else if (u == 0x066B) // Arabic decimal separator
            c = QChar('.');
        else if (u == 0x066C) // Arabic thousands separator
            c = QChar(',');
    }
    return text;
}

QString Digits::Number(qint64 value) { return Latin(Locale().toString(value)); }

QString Digits::Date(const QDate &date, const QString &format) { return Latin(Locale().toString(date, format)); }

QString Digits::Date(const QDate &date, QLocale::FormatType format) { return Latin(Locale().toString(date, format)); }
