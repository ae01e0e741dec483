/*
 * Holds the settings as members and mirrors them in the configs table as key and value rows. Load
 * passes each row to Take, which sets the matching member. Later changes run the other way: the
 * caller sets the member, then Update stores the value and emits Changed. The Update overloads for
 * text and numbers turn their value into bytes and end in the same one.
 */
#include "base/configs.h"

#include "base/database.h"
#include "base/relaunch.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QVariant>
#include <QtGlobal>
#include <cstddef>
#include <utility>

Configs *CONFS = nullptr;

// Size of the install token in bytes.
static constexpr int kTokenSize = 16;
// Range of the read-ahead buffer in mebibytes accepted from storage.
static constexpr int kCacheMin = 1;
static constexpr int kCacheMax = 100;

// query is bound to the default connection here, so that connection must be set up before a
// Configs is made.
Configs::Configs() : query(QSqlDatabase::database()) {}

// A key without a row leaves its member at the value it had.
void Configs::Load()
{
    QSqlQuery rows(QSqlDatabase::database());
    rows.exec(QStringLiteral("SELECT * FROM configs"));
    while (rows.next())
        Take(rows.value(QStringLiteral("key")).toString(), rows.value(QStringLiteral("val")));
}

// Keys read as integers; a flag becomes true when its value is not 0.
static const std::pair<const char *, bool Configs::*> kFlags[] = {
    {"ppause", &Configs::ppause}, {"pcont", &Configs::pcont}, {"pratea", &Configs::pratea},
    {"vhwd", &Configs::vhwd}, {"pskip", &Configs::pskip}, {"rnotify", &Configs::rnotify},
    {"pnext", &Configs::pnext}, {"vlow", &Configs::vlow}, {"vgpu", &Configs::vgpu}};
// These are taken from storage without a range check, unlike pcache and vquality, so readers must
// allow for odd values; WindowFrom does so for dlfrom.
static const std::pair<const char *, int Configs::*> kNumbers[] = {
    {"prate", &Configs::prate}, {"pgain", &Configs::pgain}, {"dlfrom", &Configs::dlfrom},
    {"dltill", &Configs::dltill}, {"rnotified", &Configs::rnotified}, {"arate", &Configs::arate},
    {"amono", &Configs::amono}, {"aamp", &Configs::aamp}};

// Assigns the number to the member that the table names `key`, if there is one.
template <typename Member, std::size_t N>
static void Assign(Configs &confs, const std::pair<const char *, Member Configs::*> (&table)[N],
                   const QString &key, int number)
{
    // A key the table lacks changes nothing, so Take can offer each key to both tables.
    for (const auto &[name, member] : table)
        if (key == QLatin1String(name))
            confs.*member = number;
}

void Configs::Take(const QString &key, const QVariant &val)
{
    // Text that is no number gives 0 here, which matters only if the key names a numeric setting.
    const int number = val.toInt();
    Assign(*this, kFlags, key, number);
    Assign(*this, kNumbers, key, number);
    const QString text = QString::fromLocal8Bit(val.toByteArray());
    if (key == QLatin1String("pcache"))
        pcache = qBound(kCacheMin, number, kCacheMax);
    else if (key == QLatin1String("vquality"))
        vquality = qBound(kQualityHigh, number, kQualityLow);
    else if (key == QLatin1String("plang"))
        plang = text;
    else if (key == QLatin1String("adevice"))
        adevice = text;
    else if (key == QLatin1String("asample"))
        asample = text;
    else if (key == QLatin1String("token"))
        token = val.toByteArray();
}

// A token of the right size is kept, so it stays the same across runs; a missing or wrongly sized
// one is replaced and stored.
void Configs::EnsureToken()
{
    if (token.size() == kTokenSize)
        return;
    QByteArray bytes(kTokenSize, '\0');
    // Filled as four 32-bit words, which is why kTokenSize must be a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                          kTokenSize / int(sizeof(quint32)));
    token = bytes;
    Update(QStringLiteral("token"), token);
}

// Stores before announcing, so a listener that reads the table finds the new value. The member is
// not touched here.
void Configs::Update(const QString &key, const QByteArray &val)
{
    Store(key, val);
    emit Changed(key);
}

// Writes without a signal, which lets DownloadWindow store two keys before announcing either.
void Configs::Store(const QString &key, const QByteArray &val)
{
    query.prepare(QStringLiteral("REPLACE INTO configs (key, val) VALUES (?, ?)"));
    query.addBindValue(key);
    query.addBindValue(val);
    query.exec();
}

void Configs::Update(const QString &key, const QString &val) { Update(key, val.toLocal8Bit()); }

void Configs::Update(const QString &key, int val) { Update(key, QString::number(val)); }

void Configs::Lang(QString name)
{
    plang = name;
    Update(QStringLiteral("plang"), plang);
}

void Configs::Quality(int level)
{
    // kQualityHigh is the smaller number of the scale; a level outside it moves to the nearer end.
    vquality = qBound(kQualityHigh, level, kQualityLow);
    Update(QStringLiteral("vquality"), vquality);
}

void Configs::Buffer(int mib)
{
    pcache = qBound(kBufferMin, mib, kBufferMax);
    Update(QStringLiteral("pcache"), pcache);
}

void Configs::DownloadWindow(int from, int till)
{
    // An hour out of range becomes -1, no start hour, and the end is then worked out from that.
    dlfrom = from >= 0 && from <= kLastHour ? from : -1;
    dltill = WindowTill(dlfrom, till);
    // Both are stored before either is announced: a listener reads the whole window.
    Store(QStringLiteral("dlfrom"), QByteArray::number(dlfrom));
    Store(QStringLiteral("dltill"), QByteArray::number(dltill));
    emit Changed(QStringLiteral("dlfrom"));
    emit Changed(QStringLiteral("dltill"));
}

// Checks again on reading, because Load may have taken any number from storage.
int Configs::WindowFrom() const { return dlfrom >= 0 && dlfrom <= kLastHour ? dlfrom : -1; }

// From 22, an end of 6 is kept and runs past midnight. From 9, an end of 9 or 0 is not usable and
// becomes 10, one hour later.
int Configs::WindowTill(int from, int till)
{
    // Any other hour ends a window, past midnight when it is earlier than the first.
    return till >= 1 && till <= kMidnight && till != from ? till : qMin(from + 1, kMidnight);
}

void Configs::Reset()
{
    // The statement is let go before the connection closes, as an open one can keep the database
    // in use while its files are removed.
    query.finish();
    query = QSqlQuery();
    Database::Close();
    // The write-ahead log and its index go with the file, should closing have left them.
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(Database::FilePath() + QLatin1String(suffix));
    Relaunch::Request();
}
