#pragma once

#include <QObject>

// The scheduled downloads' own settings, kept in the player's own table `night_settings` (made
// when missing): the free space that downloads leave on a disk. Announces every change. The
// download list owns the one instance; GUI thread only.
class NightSettings : public QObject
{
    Q_OBJECT

public:
    // Reads the stored values (the defaults where none is stored).
    explicit NightSettings(QObject *parent = nullptr);

    // GiB to keep free on a storage folder's disk; 0 is the default (DiskRoom::Reserve).
    int ReserveGb() const { return reserveGb; }
    void SetReserveGb(int gb);

signals:
    void Changed();

private:
    int Read(const QString &key, int fallback) const;
    void Store(const QString &key, int value);

    int reserveGb = 0;
};
