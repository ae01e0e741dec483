#include "base/globals.h"
#include "base/resources.h"
#include "testpaths.h"

#include <QProcess>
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
};

QTEST_MAIN(TestCatalogues)
#include "test_catalogues.moc"
