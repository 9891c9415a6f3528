// zfr4cl: the game client. zfr4cl 0|1|2|3 [address]

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>

#include "client/dialogos_qt.h"
#include "client/zanfaro4.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    QMessageBox::critical(nullptr, "ERROR", "Ejecuta Zanfaro4.exe");
    return 0;
  }
  const int modo = argv[1][0] - '0';
  const char* direccion = (modo == 3 && argc > 2) ? argv[2] : "";
  QMainWindow marco;
  marco.setWindowTitle("Zanfaro v4.1-II");
  marco.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);
  TDialogosQt dialogos(&marco);
  TEntornoCliente entorno;
  entorno.carpeta = QCoreApplication::applicationDirPath().toStdString();
  auto* ventana = new TZanfaroWindow(&marco, modo, direccion, &dialogos, entorno);
  marco.setCentralWidget(ventana);
  QMenu* archivo = marco.menuBar()->addMenu("&Archivo");
  QObject::connect(archivo->addAction("&Salir"), &QAction::triggered, ventana,
                   [ventana] { ventana->Salir(); });
  marco.setFixedSize(marco.sizeHint());
  const QRect pantalla = marco.screen()->geometry();
  marco.move((pantalla.width() - 642) / 2, (pantalla.height() - 520) / 4);
  marco.show();
  ventana->SetupWindow();
  ventana->setFocus();
  return app.exec();
}
