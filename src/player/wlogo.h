#pragma once

#include <QWidget>

// Start screen of the player area: the logo and the application's version on black.
class WLogo : public QWidget
{
    Q_OBJECT
public:
    explicit WLogo(QWidget *parent = nullptr);
};
