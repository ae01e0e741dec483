#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

// Small item and arrow icons by key ("vid", "aud", "exm", "txt", "dls", "uw", "dw", "ub", "db"),
// filled once by the main window.
class Icon
{
public:
    static void Fill();

    static QHash<QString, QPixmap> Icons;
};
