#include "app/RegistrarPrograma.h"
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Versao.h"
#include "Repositorio/forms/janela/SplashForm.h"
#include "mainwindow/MenuPrincipalSF.h"
#include "platform/ui/Application.h"

#include <QSettings>

int main(int argc, char **argv)
{
    ui::Application app(argc, argv);
    // Until the main window takes them, errors that reach the event loop go to the standard box.
    ui::setExceptionHandler(TratarExcecaoPadrao);
    PrepararAplicacao();
    try {
        // An installation may keep its own scrambling key (hex); the built-in one otherwise.
        const QSettings instalacao(QCoreApplication::applicationDirPath() + QStringLiteral("/tessela.instalacao.ini"),
                                   QSettings::IniFormat);
        const QByteArray chave = QByteArray::fromHex(instalacao.value(QStringLiteral("Instalacao/ChaveDoSistema")).toByteArray());
        if (!chave.isEmpty())
            DefinirChaveDoSistema(chave);

        RegistrarPrograma();

        auto splash = std::make_unique<TSplashForm>(QStringLiteral("Tessela Duzad"), ObterVersaoArquivo());
        splash->Exibir();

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
