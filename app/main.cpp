#include "Repositorio/coreui/RegistroDoDialogo.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/Formularios.h"
#include "Repositorio/forms/SplashForm.h"
#include "database/Procedimentos.h"
#include "dbtools/DbUpd.h"
#include "mainwindow/MenuPrincipalSF.h"
#include "platform/db/SqliteProvider.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("QVR"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessela"));
    try {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        RegistrarFormularios();
        RegistrarDialogoConexao();
        RegistrarAtualizacaoDoBanco();

        auto splash = std::make_unique<TSplashForm>();
        splash->show();
        splash->repaint();
        QCoreApplication::processEvents();

        QGuiApplication::setApplicationDisplayName(QStringLiteral("Tessela Duzad"));
        TMenuPrincipalSF janela;
        splash.reset();
        janela.show();
        return app.exec();
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        return 0;
    }
}
