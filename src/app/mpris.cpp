/*
 * Publishes the player on the session bus and tells listeners what changed. The constructor
 * registers the object and the name, keeps a first snapshot of the properties in sent, and
 * connects the window's and the playback's signals to Changed. Changed takes a new snapshot
 * through PlayerProperties and sends the values that differ. If the bus or the name cannot be had,
 * nothing is connected and no signal goes out.
 */
#include "app/mpris.h"

#include "app/mprisplayer.h"
#include "app/mprisroot.h"
#include "app/win.h"
#include "playback/playback.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMetaProperty>
#include <cstdio>

const char *const Mpris::kService = "org.mpris.MediaPlayer2.kaverlon";
const char *const Mpris::kPath = "/org/mpris/MediaPlayer2";
// The interface whose properties change.
static const char *const kPlayerInterface = "org.mpris.MediaPlayer2.Player";

Mpris::Mpris(Win *win) : win(win)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "kaverlon: no session bus; media keys and desktop notifications are off\n");
        return;
    }
    // Metadata holds the track id; compared by value, an unchanged one is not sent again.
    QMetaType::registerEqualsComparator<QDBusObjectPath>();
    new MprisRoot(this, win);
    auto *player = new MprisPlayer(this, win);
    // The object is registered before the name, so a client that sees the name appear finds the
    // object there.
    if (!bus.registerObject(QString::fromLatin1(kPath), this) ||
        !bus.registerService(QString::fromLatin1(kService))) {
        std::fprintf(stderr, "kaverlon: the bus name %s is taken; media keys are off\n", kService);
        return;
    }
    sent = PlayerProperties();
    Playback *playback = win->Controller();
    connect(win, &Win::Changed, this, &Mpris::Changed);
    connect(playback, &Playback::ItemChanged, this, &Mpris::Changed);
    connect(playback, &Playback::PlayingChanged, this, &Mpris::Changed);
    connect(playback, &Playback::RateChanged, this, &Mpris::Changed);
    connect(playback, &Playback::VolumeChanged, this, &Mpris::Changed);
    // MPRIS counts in microseconds: 90 s is 90000000. The cast comes first because the product
    // overflows a 32-bit int from 2148 s on.
    connect(playback, &Playback::Seeked, player, [player](int seconds) { emit player->Seeked(qlonglong(seconds) * 1000000); });
}

QVariantMap Mpris::PlayerProperties() const
{
    QVariantMap values;
    const auto *player = findChild<MprisPlayer *>();
    const QMetaObject *meta = player->metaObject();
    // Starting at the offset leaves out inherited properties such as QObject's objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // The position moves all the time; MPRIS has it read when wanted, never sent.
        if (QLatin1String(property.name()) != QLatin1String("Position"))
            values.insert(QString::fromLatin1(property.name()), property.read(player));
    }
    return values;
}

void Mpris::Changed()
{
    const QVariantMap now = PlayerProperties();
    QVariantMap changed;
    // A name that is not in sent yields an invalid value there and so counts as changed.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (sent.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    sent = now;
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The empty list names no invalidated properties: the changed ones travel with their values.
    signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}
