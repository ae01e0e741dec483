#pragma once

#include <QObject>

// The scheduled downloads' own settings, kept in the player's own table `night_settings` (made
// when missing): the free space that downloads leave on a disk, and the next lessons fetched by
// themselves when a night window opens (off by default): the storage budget of every course file
// on disk, how many lessons ahead, and whether lessons done over a week ago make room. Announces
// every change. The download list owns the one instance; GUI thread only.
class NightSettings : public QObject
{
    Q_OBJECT

public:
    // Bounds of the settings.
    static constexpr int kLargestReserve = 1024; // GiB
    static constexpr int kLargestBudget = 4096;  // GiB
    static constexpr int kMostAhead = 10;        // lessons per course

    // Reads the stored values (the defaults where none is stored).
    explicit NightSettings(QObject *parent = nullptr);

    // GiB to keep free on a storage folder's disk; 0 is the default (DiskRoom::Reserve).
    int ReserveGb() const { return reserveGb; }
    void SetReserveGb(int gb);
    // Whether a night window's opening queues the next lessons by itself.
    bool Ahead() const { return ahead; }
    void SetAhead(bool on);
    // GiB every course file on disk may take before the next lessons stop being fetched (1 and up).
    int BudgetGb() const { return budgetGb; }
    void SetBudgetGb(int gb);
    // Lessons fetched ahead per course (1 and up).
    int AheadCount() const { return aheadCount; }
    void SetAheadCount(int count);
    // Whether files of lessons done over a week ago are removed to make room.
    bool FreeRoom() const { return freeRoom; }
    void SetFreeRoom(bool on);

signals:
    void Changed();

private:
    int Read(const QString &key, int fallback) const;
    // Stores a value and announces it.
    void Store(const QString &key, int value);

    int reserveGb = 0;
    bool ahead = false;
    int budgetGb = 10;
    int aheadCount = 3;
    bool freeRoom = false;
};
