#include "orbcodes.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Orbcodes window;
    window.show();
    return app.exec();
}
