#include "form_zelk.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Form_zelk window;
    window.show();
    return app.exec();
}
