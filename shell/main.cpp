// Karvo's entry point: hands over to start-up at once.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kvo Uniform Settlement Statement - Build " KARVO_VERSION));
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
