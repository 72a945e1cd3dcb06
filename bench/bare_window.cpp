// The floors of the start-up benchmark: a Qt program that shows one empty
// window of the main window's size (554 x 496) and nothing else, or, with
// --chinese, the same window with one line of Chinese text in Qt's default
// font: what any window pays that shows Chinese at all.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(554, 496);
    if (argc > 1 && std::strcmp(argv[1], "--chinese") == 0)
        (new QLabel(QStringLiteral("梁腹圆孔配筋计算"), &window))->move(8, 8);
    window.show();
    return app.exec();
}
