#include "base/digits.h"
#include "base/globals.h"
#include "base/resources.h"
#include "testpaths.h"

#include <QProcess>
#include <algorithm>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
// A key the sources translate: its context, its text and whether it takes a number.
struct Key {
    QString context;
    QString source;
    bool numerus = false;
};

// Numbers that reach every plural form of our languages (Arabic has six).
const int kCounts[] = {0, 1, 2, 3, 11, 100};

QList<Key> Read(const QString &ts)
{
    QFile file(ts);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Key> keys;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            keys.append({context, QString(), xml.attributes().value("numerus") == QLatin1String("yes")});
        else if (xml.name() == QLatin1String("source"))
            keys.last().source = xml.readElementText();
    }
    return keys;
}
}

// Every key that the sources pass to the translator has a text in every catalogue, so no
// interface shows a bare key; lupdate finds the keys as it would for a translator.
class TestCatalogues : public QObject
{
    Q_OBJECT
    QList<Key> keys;

private slots:
    void initTestCase()
    {
        InitResources();
        QTemporaryDir dir;
        const QString ts = dir.filePath("keys.ts");
        QProcess lupdate;
        lupdate.start(KAVERLON_LUPDATE, {"-silent", "-recursive", "-locations", "none",
                                         KAVERLON_SOURCE_DIR "/src", "-ts", ts});
        QVERIFY(lupdate.waitForFinished(120000));
        QCOMPARE(lupdate.exitCode(), 0);
        keys = Read(ts);
        const auto has = [this](const char *context, const char *source) {
            return std::any_of(keys.begin(), keys.end(), [&](const Key &key) {
                return key.context == QLatin1String(context) && key.source == QLatin1String(source);
            });
        };
        // Keys of several kinds of call: tr(), a plural tr(), translate() and a no-op marker.
        QVERIFY(has("SSettings", "Language Change Restart."));
        QVERIFY(has("SDownloads", "%n file(s) downloaded."));
        QVERIFY(has("CourseKey", "Course Key Invalid."));
        QVERIFY(has("Startup", "DbErr."));
    }

    void everyKeyHasATextInEveryCatalogue_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : langs)
            QTest::newRow(qPrintable(language)) << language;
    }
    void everyKeyHasATextInEveryCatalogue()
    {
        QFETCH(QString, language);
        QTranslator catalogue;
        QVERIFY(catalogue.load(":/qm/" + language + ".qm"));
        QStringList missing;
        for (const Key &key : keys) {
            const QByteArray context = key.context.toUtf8();
            const QByteArray source = key.source.toUtf8();
            bool found = true;
            if (key.numerus) {
                for (int n : kCounts)
                    found = found && !catalogue.translate(context, source, nullptr, n).isEmpty();
            } else {
                found = !catalogue.translate(context, source).isEmpty();
            }
            if (!found)
                missing << key.context + " \"" + key.source + "\"";
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    void digitsRule_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("ownScript"); // month names in the Arabic script
        for (const QString &language : langs)
            QTest::newRow(qPrintable(language)) << language << (language != QLatin1String("English"));
    }
    // Numbers read alike everywhere in every language: the catalogues write the Latin digits and
    // "%", and so do the numbers and dates the interface formats, which keep the language's own
    // month names.
    void digitsRule()
    {
        QFETCH(QString, language);
        QFETCH(bool, ownScript);
        QTranslator catalogue;
        QVERIFY(catalogue.load(":/qm/" + language + ".qm"));
        QStringList foreign;
        for (const Key &key : keys) {
            const QByteArray context = key.context.toUtf8();
            const QByteArray source = key.source.toUtf8();
            QStringList texts{catalogue.translate(context, source)};
            if (key.numerus)
                for (int n : kCounts)
                    texts << catalogue.translate(context, source, nullptr, n);
            for (const QString &text : texts)
                if (Digits::Latin(text) != text)
                    foreign << text;
        }
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(" | ")));
        const QLocale locale = Digits::LocaleOf(language);
        QCOMPARE(Digits::Latin(locale.toString(1234567)).remove(QChar(0x200F)).remove(QChar(0x061C)),
                 QString("1,234,567"));
        const QString date = Digits::Latin(locale.toString(QDate(2026, 12, 18), "d MMMM yyyy"));
        QVERIFY2(date.contains("18") && date.contains("2026"), qPrintable(date));
        QVERIFY2(Digits::Latin(date) == date, qPrintable(date));
        const bool arabicScript = std::any_of(date.begin(), date.end(), [](QChar c) {
            return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF;
        });
        QVERIFY2(arabicScript == ownScript, qPrintable(date));
    }
};

QTEST_MAIN(TestCatalogues)
#include "test_catalogues.moc"
