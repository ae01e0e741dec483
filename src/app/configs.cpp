/*
 * Holds the player's settings in memory and keeps them in the configs table, one row per key. Load
 * passes the rows to Take, which sets the matching member; Lang, Quality and DlTill set a member
 * and write it through Update at once. The default database connection has to exist before a
 * Configs is built, because its query is bound to it there.
 */
#include "app/configs.h"

#include "app/database.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QVariant>
#include <QtGlobal>
#include <utility>

Configs *CONFS = nullptr;

// Size of the install token in bytes.
static constexpr int kTokenSize = 16;
// Range of the read-ahead buffer in mebibytes accepted from storage.
static constexpr int kCacheMin = 1;
static constexpr int kCacheMax = 100;
// Range of the video quality level accepted from storage (1 high .. 3 low).
static constexpr int kQualityMin = 1;
static constexpr int kQualityMax = 3;

Configs::Configs() : query(QSqlDatabase::database()) {}

void Configs::Load()
{
    QSqlQuery rows(QSqlDatabase::database());
    rows.exec(QStringLiteral("SELECT * FROM configs"));
    while (rows.next())
        Take(rows.value(QStringLiteral("key")).toString(), rows.value(QStringLiteral("val")));
}

// Keys read as flags (true when not 0) and as plain integers.
static const std::pair<const char *, bool Configs::*> kFlags[] = {
    {"ppause", &Configs::ppause}, {"pcont", &Configs::pcont}, {"pratea", &Configs::pratea},
    {"vlow", &Configs::vlow},     {"vhwd", &Configs::vhwd},   {"vgpu", &Configs::vgpu}};
static const std::pair<const char *, int Configs::*> kNumbers[] = {
    {"prate", &Configs::prate},   {"pgain", &Configs::pgain}, {"dlfrom", &Configs::dlfrom},
    {"dltill", &Configs::dltill}, {"arate", &Configs::arate}, {"amono", &Configs::amono},
    {"aamp", &Configs::aamp}};

// A key that matches no member, such as "ver", is ignored.
void Configs::Take(const QString &key, const QVariant &val)
{
    for (const auto &[name, member] : kFlags)
        if (key == QLatin1String(name))
            this->*member = val.toInt() != 0;
    for (const auto &[name, member] : kNumbers)
        if (key == QLatin1String(name))
            this->*member = val.toInt();
    const QString text = QString::fromLocal8Bit(val.toByteArray());
    // A stored 250 becomes 100; 0, or text that is no number, becomes 1.
    if (key == QLatin1String("pcache"))
        pcache = qBound(kCacheMin, val.toInt(), kCacheMax);
    else if (key == QLatin1String("vquality"))
        vquality = qBound(kQualityMin, val.toInt(), kQualityMax);
    else if (key == QLatin1String("plang"))
        plang = text;
    else if (key == QLatin1String("adevice"))
        adevice = text;
    else if (key == QLatin1String("asample"))
        asample = text;
    else if (key == QLatin1String("token"))
        token = val.toByteArray();
}

// Replaces a token that is missing or of another length. Load has to run first, or the stored
// token looks missing and is overwritten.
void Configs::EnsureToken()
{
    if (token.size() == kTokenSize)
        return;
    QByteArray bytes(kTokenSize, '\0');
    // fillRange writes 32-bit words, here 16 / 4 = 4 of them, so the token size has to stay a
    // multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                          kTokenSize / int(sizeof(quint32)));
    token = bytes;
    Update(QStringLiteral("token"), token);
}

void Configs::Update(const QString &key, const QByteArray &val)
{
    // key is the table's primary key, so REPLACE overwrites the old row instead of adding a
    // second.
    query.prepare(QStringLiteral("REPLACE INTO configs (key, val) VALUES (?, ?)"));
    query.addBindValue(key);
    query.addBindValue(val);
    query.exec();
}

void Configs::Update(const QString &key, const QString &val) { Update(key, val.toLocal8Bit()); }

// Numbers are stored as text: 3 goes in as "3", and Take's toInt reads it back.
void Configs::Update(const QString &key, int val) { Update(key, QString::number(val)); }

void Configs::Lang(QString name)
{
    plang = name;
    Update(QStringLiteral("plang"), plang);
}

void Configs::Quality(int level)
{
    vquality = level;
    Update(QStringLiteral("vquality"), vquality);
}

void Configs::DlTill(int hour)
{
    dltill = hour;
    Update(QStringLiteral("dltill"), dltill);
}

void Configs::Reset() { Reset(QCoreApplication::applicationFilePath()); }

void Configs::Reset(const QString &program)
{
    // The prepared statement is let go before the connection closes, and the connection before the
    // file is removed; the new process is started after that.
    query.finish();
    query = QSqlQuery();
    Database::Close();
    QFile::remove(Database::FilePath());
    QProcess::startDetached(program, QStringList());
    QCoreApplication::quit();
}
