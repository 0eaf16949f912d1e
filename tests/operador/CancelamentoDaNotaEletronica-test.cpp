// "Cancelar NFe" from "Movimento" > "Nota Fiscal Eletrônica V4.0" > "Geração...": the branch
// typed, the authorised note whose document was cancelled clicked, "Cancelar NFe" pressed, the
// justification typed in its dialog; the signed event reaches the stub authority on 127.0.0.1
// and the note is recorded cancelled with its protocol and file.
#include "operador/support/BalcaoDaNota.h"

#include "nfe/servico/ServicoNFe.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/support/AutoridadeFalsa.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDir>
#include <QFile>

using namespace operador;

namespace {

class CancelamentoDaNotaEletronica : public SuiteDoBalcaoDaNota {};

TEST_F(CancelamentoDaNotaEletronica, ANotaAutorizadaDeDocumentoCanceladoECanceladaNaSefaz)
{
    const QString chave = QStringLiteral("35250312345678000191550010000001201000010017");
    const QString pasta = tmp.caminho(QStringLiteral("autorizadas"));
    QDir().mkpath(pasta);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    ASSERT_NO_FATAL_FAILURE(FilialSeteComCertificado(pasta));
    Executar(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, [Contigência], Chave, Protocolo, StatusSEFAZ) "
                            "values (9101, '5', 'N', '%1', '135260000000123', '100')")
                 .arg(chave));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS, SITPGTO, ID_DADOSNFE20) values "
                            "(9101, 'Venda', 9001, '077', '%1', 'NFE', '1', 120, '5102', 'C', 9101)")
                 .arg(hoje));
    testsupport::AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP3"));
    sefaz.Responder(QStringLiteral("SP3"), nfe::ServicoWeb::RecepcaoEvento, testsupport::AutoridadeFalsa::RetEnvEvento(135, chave));

    ASSERT_NO_FATAL_FAILURE(AbrirOBalcao(1));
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
