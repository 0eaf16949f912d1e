// The employee's gateway instance on a registration window over a real server folder, against
// the loopback gateway: the status asked once per instance and token, the QR code, the
// disconnection, the write-only token, and nothing written in the current folder.
#include "ApoioMalaDireta.h"
#include "CadastroDeTeste.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/Formularios.h"
#include "platform/ui/FieldLink.h"
#include "support/JanelaConectada.h"
#include "support/ModuloConectado.h"

#include <QFile>
#include <QTest>

namespace funcionario {

using namespace maladireta;

const QString kToken = QStringLiteral("Token-Funcionario-Raro-93");
const QByteArray kCaminho = "/instances/INST-A/token/Token-Funcionario-Raro-93/";

// JanelaConectada's typing helper without its fixture.
struct Digitar : JanelaConectada {
    using JanelaConectada::digitar;
};

class MalaDiretaDoFuncionario : public ModuloConectado {
protected:
    void SetUp() override
    {
        RegistrarFormularios();
        ModuloConectado::SetUp();
        DefinirArquivoDaChaveDeSegredos(tmp.caminho(QStringLiteral("config/tessela.chave")));
        ConfigurarGateway(gateway);
    }
    void TearDown() override
    {
        janela.reset();
        DefinirConfiguracaoGatewayMensagens(std::nullopt);
        DefinirArquivoDaChaveDeSegredos({});
        ModuloConectado::TearDown();
    }
    static void funcionario(int numero, const QString &instancia, const QString &tokenGuardado)
    {
        ModuloDados->Geral.execute(
            QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (%1, 'Funcionário %1')").arg(numero));
        ModuloDados->Empresa.execute(
            QStringLiteral("insert into Funcionário (NUMFUN, IdMalaDireta, TokenMalaDireta) values (%1, '%2', '%3')")
                .arg(numero)
                .arg(instancia, tokenGuardado));
    }
    static QString tokenGuardado(int numero)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select TokenMalaDireta from Funcionário where NUMFUN=%1").arg(numero));
        d.open();
        return d.field(0).asString();
    }
    TCadastroDeTeste &abrir()
    {
        janela = std::make_unique<TCadastroDeTeste>();
        janela->show();
        return *janela;
    }
    static QString aparencia(const TCadastroDeTeste &e)
    {
        return QStringLiteral("%1%2|%3|%4|%5")
            .arg(e.btnqrCode->isHidden() ? QStringLiteral("-") : e.btnqrCode->text(),
                 e.btnqrCode->isHidden() || e.btnqrCode->isEnabled() ? QString() : QStringLiteral(" (desabilitado)"),
                 e.btnDesconectar->isHidden() ? QStringLiteral("-") : QStringLiteral("Desconectar"),
                 e.imgQrCode->isHidden() ? QStringLiteral("-") : QStringLiteral("qrCode"),
                 e.imgConectado->isHidden() ? QStringLiteral("-") : QStringLiteral("conectado"));
    }
    QString mostrado() const { return presenter.texts().join(u'\n'); }

    httptest::Server gateway;
    std::unique_ptr<TCadastroDeTeste> janela;
};

TEST_F(MalaDiretaDoFuncionario, StatusUmaVezPorInstanciaETokenQrCodeEDesconexao)
{
    PastaVigiada pasta;
    funcionario(1, QString(), QString());
    funcionario(2, QStringLiteral("INST-A"), CifrarSegredo(kToken));
    gateway.setReply(kCaminho + "status", {200, {}, R"({"connected":true})"});
    TCadastroDeTeste &e = abrir();

    // Without instance or token: no call, "Buscar qrCode" disabled.
    e.Mostrar(1);
    ASSERT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("NUMCAD")).asInteger(), 1) << mostrado().toStdString();
    EXPECT_EQ(aparencia(e), QStringLiteral("Buscar qrCode (desabilitado)|-|-|-"));
    EXPECT_EQ(gateway.connections(), 0);

    // Connected: asked once, however often the buttons are refreshed.
    e.Mostrar(2);
    EXPECT_EQ(aparencia(e), QStringLiteral("-|Desconectar|-|conectado")) << mostrado().toStdString();
    for (int i = 0; i < 3; ++i)
        e.AtualizarControles();
    ASSERT_EQ(gateway.requests().size(), 1);
    EXPECT_EQ(gateway.requests()[0].target, kCaminho + "status");

    // Another instance is asked at once; "connected" missing counts as not connected.
    const QByteArray outra = "/instances/INST-B/token/Token-Funcionario-Raro-93/";
    gateway.setReply(outra + "status", {200, {}, R"({"error":"not found"})"});
    Digitar::digitar(e.edtIdMalaDireta, QStringLiteral("INST-B"));
    e.AtualizarControles();
    EXPECT_EQ(gateway.requests().size(), 1) << "no call while typing";
    emit e.edtIdMalaDireta->editingFinished();
    EXPECT_EQ(aparencia(e), QStringLiteral("Buscar qrCode|-|qrCode|-")) << mostrado().toStdString();
    ASSERT_EQ(gateway.requests().size(), 2);
    EXPECT_EQ(gateway.requests()[1].target, outra + "status");

    // The QR code decoded in memory, then refreshed as "Atualizar qrCode", then scanned.
    const QImage original = ImagemDeTeste();
    gateway.setReply(outra + "qr-code/image", {200, {}, RespostaDoQrCode(original)});
    e.btnqrCode->click();
    EXPECT_EQ(aparencia(e), QStringLiteral("Atualizar qrCode|-|qrCode|-")) << mostrado().toStdString();
    EXPECT_TRUE(MesmaImagem(e.malaDireta->Painel().ImagemDoQrCode(), original));
    EXPECT_FALSE(e.imgQrCode->pixmap().isNull());
    e.btnqrCode->click();
    EXPECT_EQ(aparencia(e), QStringLiteral("Atualizar qrCode|-|qrCode|-"));
    gateway.setReply(outra + "qr-code/image", {200, {}, R"({"connected":true,"value":"data:image/png;base64,xx"})"});
    e.btnqrCode->click();
    EXPECT_EQ(aparencia(e), QStringLiteral("-|Desconectar|-|conectado"));
    e.AtualizarControles();  // a refresh does not undo what the buttons did

    gateway.setReply(outra + "disconnect", {200, {}, R"({})"});
    e.btnDesconectar->click();
    EXPECT_EQ(aparencia(e), QStringLiteral("Buscar qrCode|-|qrCode|-"));
    EXPECT_TRUE(e.malaDireta->Painel().ImagemDoQrCode().isNull());

    const QList<httptest::Request> pedidos = gateway.requests();
    ASSERT_EQ(pedidos.size(), 6);
    EXPECT_EQ(pedidos[5].target, outra + "disconnect");
    for (const httptest::Request &p : pedidos)
        EXPECT_EQ(p.header("Client-Token"), kTokenCliente.toUtf8()) << p.target.constData();
    EXPECT_TRUE(presenter.texts().isEmpty()) << mostrado().toStdString();
    pasta.Conferir();
}

TEST_F(MalaDiretaDoFuncionario, TokenSoDeEscritaGravadoCifradoEDevolvidoAposFalha)
{
    funcionario(2, QStringLiteral("INST-A"), QString());
    TCadastroDeTeste &e = abrir();
    e.Mostrar(2);
    EXPECT_EQ(aparencia(e), QStringLiteral("Buscar qrCode (desabilitado)|-|-|-"));
    EXPECT_EQ(e.edtTokenMalaDireta->echoMode(), QLineEdit::Password);

    // Typed: the registration goes into editing, and once the box is left the status is
    // asked with the token typed.
    gateway.setReply(kCaminho + "status", {200, {}, R"({"connected":false})"});
    Digitar::digitar(e.edtTokenMalaDireta, kToken);
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Edit);
    EXPECT_EQ(gateway.connections(), 0) << "no call while typing";
    emit e.edtTokenMalaDireta->editingFinished();
    ASSERT_EQ(gateway.requests().size(), 1);
    EXPECT_EQ(aparencia(e), QStringLiteral("Buscar qrCode|-|qrCode|-"));

    // Saved only enciphered; the box comes back empty and the stored token serves the calls.
    ASSERT_EQ(e.Gravar(), QString());
    const QString guardado = tokenGuardado(2);
    EXPECT_TRUE(EhSegredoCifrado(guardado)) << guardado.toStdString();
    EXPECT_EQ(DecifrarSegredo(guardado), kToken);
    QFile banco(pasta + QStringLiteral("/Empresa.db"));
    ASSERT_TRUE(banco.open(QIODevice::ReadOnly));
    EXPECT_FALSE(banco.readAll().contains(kToken.toUtf8()));
    e.Mostrar(2);
    EXPECT_TRUE(e.edtTokenMalaDireta->text().isEmpty());
    gateway.setReply(kCaminho + "qr-code/image", {200, {}, R"({"connected":true})"});
    e.btnqrCode->click();
    EXPECT_EQ(gateway.requests().last().target, kCaminho + "qr-code/image") << mostrado().toStdString();

    // A save that fails gives the typed token back, and nothing of it reaches the row.
    ModuloDados->Empresa.executeNative(QStringLiteral(
        "CREATE TRIGGER FuncionarioRecusado BEFORE UPDATE ON \"Funcionário\" BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    Digitar::digitar(e.edtTokenMalaDireta, QStringLiteral("Outro-Token-Raro-94"));
    EXPECT_TRUE(e.RegistroModificado());
    EXPECT_NE(e.Gravar(), QString());
    EXPECT_EQ(e.edtTokenMalaDireta->text(), QStringLiteral("Outro-Token-Raro-94"));
    EXPECT_EQ(tokenGuardado(2), guardado);
}

TEST_F(MalaDiretaDoFuncionario, ErroDoStatusMostradoUmaVezETokenEmClaroNaoVaiAoGateway)
{
    funcionario(2, QStringLiteral("INST-A"), CifrarSegredo(kToken));
    funcionario(3, QStringLiteral("INST-A"), kToken);
    gateway.setReply(kCaminho + "status", {503, {}, "Token-Funcionario-Raro-93 indisponível"});
    TCadastroDeTeste &e = abrir();
    e.Mostrar(2);
    EXPECT_EQ(aparencia(e), QStringLiteral("Buscar qrCode|-|qrCode|-")) << "an error leaves not connected";
    ASSERT_EQ(presenter.texts().size(), 1) << mostrado().toStdString();
    EXPECT_TRUE(mostrado().contains(QStringLiteral("respondeu com o código 503"))) << mostrado().toStdString();
    EXPECT_FALSE(mostrado().contains(kToken));
    e.AtualizarControles();
    e.AtualizarControles();
    EXPECT_EQ(presenter.texts().size(), 1) << "not asked again at every refresh";
    EXPECT_EQ(gateway.requests().size(), 1);

    // A token the former program kept in the clear is never sent.
    presenter.shown.clear();
    e.Mostrar(3);
    EXPECT_TRUE(mostrado().contains(QStringLiteral("não está cifrado"))) << mostrado().toStdString();
    EXPECT_EQ(gateway.requests().size(), 1);
}

}
