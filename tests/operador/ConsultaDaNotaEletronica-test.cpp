// "Consultar NFe" from "Movimento" > "Nota Fiscal Eletrônica V4.0" > "Geração...": the branch
// typed, the authorised note whose protocol was lost clicked, "Consultar NFe" pressed; the
// component opens the branch's certificate file with its enciphered password and asks the stub
// authority on 127.0.0.1, and the note gets its protocol back.
#include "operador/support/BalcaoDaNota.h"

#include "nfe/servico/ServicoNFe.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/support/AutoridadeFalsa.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDir>

using namespace operador;

namespace {

class ConsultaDaNotaEletronica : public SuiteDoBalcaoDaNota {};

TEST_F(ConsultaDaNotaEletronica, ANotaAutorizadaSemProtocoloORecebeDaSefaz)
{
    const QString chave = QStringLiteral("35250312345678000191550010000001201000010017");
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    ASSERT_NO_FATAL_FAILURE(FilialSeteComCertificado());
    Executar(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, [Contigência], Chave) values (9101, '5', 'N', '%1')").arg(chave));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS, ID_DADOSNFE20) values "
                            "(9101, 'Venda', 9001, '077', '%1', 'NFE', '1', 120, '5102', 9101)")
                 .arg(hoje));
    testsupport::AutoridadeFalsa sefaz;
    sefaz.Atender(QStringLiteral("SP3"));
    sefaz.Responder(QStringLiteral("SP3"), nfe::ServicoWeb::ConsultaProtocolo,
                    testsupport::AutoridadeFalsa::RetConsSitNFe(100, chave, QStringLiteral("135260000000777")));

    ASSERT_NO_FATAL_FAILURE(AbrirOBalcao(1));
    ClicarNaCelula(grade, 0, QStringLiteral("Interno"));
    Clicar(janela, QStringLiteral("Consultar NFe"));
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select Protocolo from LoteEnvioNFE where ID_DadosNFE = 9101")).toString(), QStringLiteral("135260000000777"));
    EXPECT_EQ(Valor(QStringLiteral("select StatusSEFAZ from LoteEnvioNFE where ID_DadosNFE = 9101")).toString(), QStringLiteral("100"));
    ASSERT_EQ(sefaz.Pedidos().size(), 1);
    EXPECT_EQ(sefaz.Problemas(), QStringList());
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir();
}

} // namespace
