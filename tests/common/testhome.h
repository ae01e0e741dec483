#pragma once

#include <QString>
#include <QTemporaryDir>

// Points HOME and the XDG folders at a fresh temporary folder for the life of the object,
// so a test never reads or writes the user's real data folder. Create it before the
// application object.
class TestHome
{
public:
    TestHome();
    ~TestHome();
    QString path() const { return dir.path(); }
    // The application's data folder as the app computes it under this home.
    QString dataDir() const;

private:
    QTemporaryDir dir;
    QByteArray oldHome;
};
