// The least a Qt command-line program costs: a QCoreApplication that exits
// at once, the floor under the editor's own command line.

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    return 0;
}
