#pragma once

#include <QObject>
#include <QString>

// The captions' own settings, kept in the player's own table `caption_settings` (made when
// missing): whether captions show, their size, and the language the learner chose last (none:
// the interface's). Announces every change. One instance, owned with the playback controller;
// main thread.
class CaptionSettings : public QObject
{
    Q_OBJECT

public:
    enum Size { Small, Medium, Large };

    explicit CaptionSettings(QObject *parent = nullptr);

    bool Shown() const { return shown; }
    void SetShown(bool on);
    Size TextSize() const { return size; }
    void SetTextSize(int value);
    // The language tag chosen from the captions menu; empty until one is.
    QString Language() const { return language; }
    void SetLanguage(const QString &tag);


signals:
    void Changed();

private:
    QString Read(const QString &key) const;
    void Store(const QString &key, const QString &value);

    bool shown = false;
    Size size = Medium;
    QString language;
};
