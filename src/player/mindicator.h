#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;

// The short on-screen answer to a playing key, over the picture: an icon and the value the key
// set (the volume, muted, the rate, the step through the item). It fades after a moment; the
// next key replaces it.
class MIndicator : public QFrame
{
    Q_OBJECT
public:
    enum class Kind { Volume, Muted, Rate, Back, Forward, Captions };
    // How long the indicator stays, in milliseconds.
    static constexpr int kShownMs = 1200;

    explicit MIndicator(QWidget *parent = nullptr);

    // Shows the kind's icon (the volume's drawn at `volume`, 0 to 100) and the text, for `ms`.
    void Show(Kind kind, const QString &text, int volume = 0, int ms = kShownMs);
    Kind Shown() const { return kind; }
    QString Text() const;
    // Places the indicator centred near the top of an area `areaWidth` wide.
    void Place(int areaWidth);

private:
    QLabel *icon;
    QLabel *label;
    QTimer timer;
    Kind kind = Kind::Volume;
    QByteArray volumeSvg;
};
