// The branch editor's page "Mala Direta", opened from the real main window's menu, against the
// loopback gateway: the QR code, the connected look and the disconnection, with the
// installation's client token and the branch's token as it stands.
#include "ApoioMalaDireta.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "masterdata/filial/EdicaoFilial.h"
#include "masterdata/RegistroMasterdata.h"
#include "platform/ui/FieldLink.h"
#include "support/JanelaConectada.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

namespace filial {

using namespace maladireta;

const QString kInstancia = QStringLiteral("INST-FILIAL-01");
const QString kToken = QStringLiteral("Token-Filial-Rara-81");
const QByteArray kCaminho = "/instances/INST-FILIAL-01/token/Token-Filial-Rara-81/";

class MalaDiretaDaFilial : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        DesligarTodasAsPersonalizacoes();
        DefinirArquivoDaChaveDeSegredos(tmp.caminho(QStringLiteral("config/tessela.chave")));
        RegistrarMasterdata();
        ConfigurarGateway(gateway);
    }
    void TearDown() override
    {
        JanelaConectada::TearDown();
        DefinirConfiguracaoGatewayMensagens(std::nullopt);
        DefinirArquivoDaChaveDeSegredos({});
    }

    TEdicaoFilial *abrirEditor()
    {
        if (!janela)
            abrir();
        item(QStringLiteral("TabelaFilialEdicao"))->trigger();
        auto *editor = janela->findChild<TEdicaoFilial *>();
        if (editor) {
            editor->LiberarAoFechar = false;
            QApplication::setActiveWindow(editor);
            // the page is hidden in the window; the test reaches it as a stored screen change would
            editor->pgcFilial->setTabVisible(editor->pgcFilial->indexOf(editor->tbsMalaDireta), true);
            editor->pgcFilial->setCurrentWidget(editor->tbsMalaDireta);
        }
        return editor;
    }
    static void mostrarFilial(TEdicaoFilial *editor, const QString &codigo)
    {
        editor->btnIncluir->click();
        digitar(editor->edtCodigo, codigo);
        editor->edtCodigo->Link()->commit();
        EXPECT_TRUE(editor->edtCodigo->BuscarRegistroDoCodigo()) << codigo.toStdString();
    }
    void filial(const QString &codigo, const QString &instancia, const QString &tokenGuardado) const
    {
        executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, IdMalaDireta, TokenMalaDireta) values ('%1', 'Filial %1', "
                                "'%2', '%3')")
                     .arg(codigo, instancia, tokenGuardado));
    }
    // The look of the page: which of its four controls show.
    static QString aparencia(TEdicaoFilial *e)
    {
        return QStringLiteral("%1%2|%3|%4|%5")
            .arg(e->btnqrCode->isHidden() ? QStringLiteral("-") : e->btnqrCode->text(),
                 e->btnqrCode->isEnabled() ? QString() : QStringLiteral(" (desabilitado)"),
                 e->btnDesconectar->isHidden() ? QStringLiteral("-") : QStringLiteral("Desconectar"),
                 e->imgQrCode->isHidden() ? QStringLiteral("-") : QStringLiteral("qrCode"),
                 e->imgConectado->isHidden() ? QStringLiteral("-") : QStringLiteral("conectado"));
    }

    httptest::Server gateway;
};

TEST_F(MalaDiretaDaFilial, QrCodeConexaoEDesconexaoComOTokenDoClienteSemArquivoNemProcesso)
{
    PastaVigiada pasta;
    filial(QStringLiteral("01"), kInstancia, CifrarSegredo(kToken));
    TEdicaoFilial *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    mostrarFilial(editor, QStringLiteral("01"));
    ASSERT_EQ(editor->TabelaEdicao.fieldByName(QStringLiteral("IdMalaDireta")).asString(), kInstancia);
    EXPECT_EQ(aparencia(editor), QStringLiteral("Buscar qrCode|-|qrCode|-"));
    EXPECT_EQ(gateway.connections(), 0) << "the branch editor asks no status by itself";

    // Waiting for a scan: the picture the gateway sent, decoded in memory.
    const QImage original = ImagemDeTeste();
    gateway.setReply(kCaminho + "qr-code/image", {200, {}, RespostaDoQrCode(original)});
    editor->btnqrCode->click();
    EXPECT_EQ(aparencia(editor), QStringLiteral("Atualizar qrCode|-|qrCode|-")) << mostrado().toStdString();
    ASSERT_FALSE(editor->imgQrCode->pixmap().isNull());
    const QImage mostrada = editor->imgQrCode->pixmap().toImage();
    EXPECT_EQ(mostrada.size(), QSize(276, 276)) << "stretched proportionally into the box";
    EXPECT_TRUE(MesmaImagem(mostrada, QPixmap::fromImage(original)
                                          .scaled(mostrada.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                          .toImage()));

    // Scanned: the connected look, whatever "value" holds.
    gateway.setReply(kCaminho + "qr-code/image", {200, {}, R"({"connected":true,"value":""})"});
    editor->btnqrCode->click();
    EXPECT_EQ(aparencia(editor), QStringLiteral("-|Desconectar|-|conectado"));

    gateway.setReply(kCaminho + "disconnect", {200, {}, R"({"value":true})"});
    editor->btnDesconectar->click();
    EXPECT_EQ(aparencia(editor), QStringLiteral("Buscar qrCode|-|qrCode|-"));

    const QList<httptest::Request> pedidos = gateway.requests();
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(pedidos[0].target, kCaminho + "qr-code/image");
    EXPECT_EQ(pedidos[2].target, kCaminho + "disconnect");
    for (const httptest::Request &p : pedidos) {
        EXPECT_EQ(p.method, "GET");
        EXPECT_EQ(p.header("Client-Token"), kTokenCliente.toUtf8()) << "the branch sends the installation's client token";
    }
    EXPECT_TRUE(presenter.texts().isEmpty()) << mostrado().toStdString();
    pasta.Conferir();
}

TEST_F(MalaDiretaDaFilial, TokenDigitadoValeSemGravarEPecaVaziaNaoChama)
{
    filial(QStringLiteral("01"), kInstancia, QString());
    filial(QStringLiteral("02"), QString(), CifrarSegredo(kToken));
    TEdicaoFilial *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();

    // No token stored nor typed, or no instance: the error is shown and nothing goes out.
    for (const QString &codigo : {QStringLiteral("01"), QStringLiteral("02")}) {
        mostrarFilial(editor, codigo);
        presenter.shown.clear();
        editor->btnqrCode->click();
        EXPECT_TRUE(mostrado().contains(QStringLiteral("Informe a instância e o token da mala direta"))) << mostrado().toStdString();
        editor->btnDesconectar->click();
        EXPECT_EQ(aparencia(editor), QStringLiteral("Buscar qrCode|-|qrCode|-")) << "a failed call leaves the look";
    }
    EXPECT_EQ(gateway.connections(), 0);

    // The token typed and not saved is the one sent, and the error names none of the secrets.
    mostrarFilial(editor, QStringLiteral("01"));
    digitar(editor->edtTokenMalaDireta, kToken);
    gateway.setReply(kCaminho + "qr-code/image", {500, {}, "Token-Filial-Rara-81 recusado"});
    presenter.shown.clear();
    editor->btnqrCode->click();
    ASSERT_EQ(gateway.requests().size(), 1);
    EXPECT_EQ(gateway.requests()[0].target, kCaminho + "qr-code/image");
    EXPECT_TRUE(mostrado().contains(QStringLiteral("respondeu com o código 500"))) << mostrado().toStdString();
    for (const QString &segredo : {kToken, kTokenCliente, kInstancia})
        EXPECT_FALSE(mostrado().contains(segredo)) << mostrado().toStdString();

    // Another branch comes up in the look the window starts with.
    gateway.setReply(kCaminho + "qr-code/image", {200, {}, R"({"connected":true})"});
    editor->btnqrCode->click();
    EXPECT_EQ(aparencia(editor), QStringLiteral("-|Desconectar|-|conectado"));
    presenter.answers = {ui::ModalResult::Yes};  // the typed token may go
    mostrarFilial(editor, QStringLiteral("02"));
    ASSERT_EQ(editor->TabelaEdicao.fieldByName(QStringLiteral("FILIAL")).asString(), QStringLiteral("02"));
    EXPECT_EQ(aparencia(editor), QStringLiteral("Buscar qrCode|-|qrCode|-"));
}

}
