#include "databaseaddress.h"

#include <QSqlDatabase>
#include <QUrl>
#include <QUrlQuery>

namespace {
// How long a SQLite writer waits for another's transaction before it gives up.
const char *const kSqliteOptions = "QSQLITE_BUSY_TIMEOUT=30000";
}

DatabaseAddress DatabaseAddress::sqlite(const QString &file)
{
    DatabaseAddress a;
    a.driver = QStringLiteral("QSQLITE");
    a.database = file;
    a.options = QString::fromLatin1(kSqliteOptions);
    return a;
}

bool DatabaseAddress::postgres(const QString &address, DatabaseAddress &out, QString &why)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "postgresql" && url.scheme() != "postgres")) {
        why = QStringLiteral("not a postgresql:// address");
        return false;
    }
    DatabaseAddress a;
    a.driver = QStringLiteral("QPSQL");
    a.host = url.host();
    a.port = url.port(-1);
    a.database = url.path().mid(1);
    a.user = url.userName(QUrl::FullyDecoded);
    a.password = url.password(QUrl::FullyDecoded);
    QStringList options;
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (key == "host")
            a.host = value;
        else if (!key.isEmpty() && !key.contains(QRegExp("[^a-z_]")))
            options << key + "=" + value;
        else {
            why = QStringLiteral("not a connection option: %1").arg(key);
            return false;
        }
    }
    if (a.database.isEmpty() || a.database.contains('/')) {
        why = QStringLiteral("the address names no database");
        return false;
    }
    a.options = options.join(';');
    out = a;
    return true;
}

QSqlDatabase DatabaseAddress::connection(const QString &name) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
    db.setDatabaseName(database);
    if (!host.isEmpty())
        db.setHostName(host);
    if (port > 0)
        db.setPort(port);
    if (!user.isEmpty())
        db.setUserName(user);
    if (!password.isEmpty())
        db.setPassword(password);
    db.setConnectOptions(options);
    return db;
}

QString DatabaseAddress::shown() const
{
    if (!isPostgres())
        return database;
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port > 0 ? port : 5432).arg(database);
}
