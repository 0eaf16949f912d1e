// "Cancelar NFe" from "Movimento" > "Nota Fiscal Eletrônica V4.0" > "Geração...": the branch
// typed, the authorised note whose document was cancelled clicked, "Cancelar NFe" pressed, the
// justification typed in its dialog; the signed event reaches the stub authority on 127.0.0.1
// and the note is recorded cancelled with its protocol and file.
#include "operador/Operador.h"

#include "Repositorio/core/Segredos.h"
#include "nfe/servico/ServicoNFe.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/support/AutoridadeFalsa.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "platform/db/Param.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDir>
#include <QFile>

using namespace operador;

namespace {

class CancelamentoDaNotaEletronica : public SuiteConectada {};

TEST_F(CancelamentoDaNotaEletronica, ANotaAutorizadaDeDocumentoCanceladoECanceladaNaSefaz)
{
    const QString chave = QStringLiteral("35250312345678000191550010000001201000010017");
    const auto &certificado = testsupport::CertificadoDoTitular();
    const QString arquivo = tmp.caminho(QStringLiteral("filial07.pfx"));
    const QString pasta = tmp.caminho(QStringLiteral("autorizadas"));
    QDir().mkpath(pasta);
    QFile p12(arquivo);
    ASSERT_TRUE(p12.open(QIODevice::WriteOnly));
    p12.write(certificado.Pkcs12);
    p12.close();
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, ESTAB, NumeroNFE, AmbienteNFe20) values ('07', 'Filial Sete', 'SP', '77', 120, '2')"));
    db::Params p;
    p.add(db::Param(QStringLiteral("Arquivo"))).setValue(arquivo);
    p.add(db::Param(QStringLiteral("Senha"))).setValue(CifrarSegredo(certificado.Senha));
    p.add(db::Param(QStringLiteral("Pasta"))).setValue(pasta);
    Executar(QString::fromUtf8("update FILIAL set CertificadoDigital = :Arquivo, SenhaCertificado = :Senha, [DiretórioAutorizadas20] = :Pasta "
                               "where FILIAL = '07'"),
             p);
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('077', 'Depósito Sete', '07')"));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (9001, 'Silva & Filhos', '12345678000195')"));
    Executar(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', '55')"));
    Executar(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, [Contigência], Chave, Protocolo, StatusSEFAZ) "
                            "values (9101, '5', 'N', '%1', '135260000000123', '100')")
                 .arg(chave));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS, SITPGTO, ID_DADOSNFE20) values "
                            "(9101, 'Venda', 9001, '077', '%1', 'NFE', '1', 120, '5102', 'C', 9101)")
                 .arg(hoje));
    testsupport::AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP3"));
    sefaz.Responder(QStringLiteral("SP3"), nfe::ServicoWeb::RecepcaoEvento, testsupport::AutoridadeFalsa::RetEnvEvento(135, chave));

    EscolherSistema(QStringLiteral("Estoque"));
    const QString titulo = QString::fromUtf8("Geração de Nota Fiscal Eletrônica V4.00 - DLL Versão ") + nfe::VersaoDoServicoNFe();
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Nota Fiscal Eletrônica V4.0"), QString::fromUtf8("Geração...")},
                            titulo);
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("07"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir();
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarNaCelula(grade, 0, QStringLiteral("Interno"));
    // A justification of fifteen blanks is refused by the dialog, which stays open for the
    // real one.
    respostas.Quando(
        [](QWidget *dialogo) {
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Dados para o cancelamento"));
            const QString rotulo = QString::fromUtf8("Justificativa (mínimo de 15 caracteres)");
            Preencher(dialogo, rotulo, QString(15, u' '));
            Clicar(dialogo, QStringLiteral("OK"));
            Preencher(dialogo, rotulo, QStringLiteral("Venda desfeita pelo cliente"));
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QStringLiteral("o diálogo do cancelamento"));
    respostas.Mensagem(QStringLiteral("Justificativa deve ser preenchida"));
    Clicar(janela, QStringLiteral("Cancelar NFe"));
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE where ID_DadosNFE = 9101")).toString(), QStringLiteral("6"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select ProtocoloCancelamento from LoteEnvioNFE where ID_DadosNFE = 9101")).toString(), QStringLiteral("135260000000456"));
    EXPECT_EQ(Valor(QStringLiteral("select JustificativaCancelamento from LoteEnvioNFE where ID_DadosNFE = 9101")).toString(),
              QStringLiteral("Venda desfeita pelo cliente"));
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(chave + QStringLiteral("-procCancNFe.xml"))));
    ASSERT_EQ(sefaz.Pedidos().size(), 1);
    EXPECT_EQ(sefaz.Problemas(), QStringList());
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir();
}

} // namespace
