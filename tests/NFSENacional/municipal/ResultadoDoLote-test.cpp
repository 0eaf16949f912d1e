// "Buscar Resultado" of the municipal desk on a real company: each situation of the batch as a
// table of answers with the row and the number it leaves; the issued NFS-e's row and number
// written together, a failure between them leaving both as they were.
#include "NFSENacional/municipal/ResultadoDoLote.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"

#include <gtest/gtest.h>

using namespace nfsenacional::municipal;

namespace {

// Feeds hand-made answers of the city to RegistrarResultadoDoLote and checks what remains in the
// database, with no network involved. SetUp links invoice 123, numbered 11, to a row in
// processing, status 4, which is the state a result is expected in. Linha joins status, code and
// number from the two tables, so one comparison tells whether both changed or neither did.
class ResultadoDoLote : public testnfse::NotaDeServicoNoBanco {
protected:
    void SetUp() override
    {
        NotaDeServicoNoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Empresa.execute(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave, Protocolo) values (7001, '4', 'nfse_123', 'P1')"));
        ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set ID_DADOSNFE = 7001, NUMDOC = 11 where NUMINT = 123"));
    }
    static QString Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QString() : d.field(0).asString().trimmed();
    }
    static QString Linha()
    {
        return Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE")) + u'|' + Valor(QString::fromUtf8("select [CódigoDeVerificação] from LoteEnvioNFE")) +
               u'|' + Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 123"));
    }
};

// A complete answer for one issued invoice: the year 2026 and sequence 42 in one number, plus the
// verification code.
const QString kLote = QStringLiteral("<ConsultarLoteRpsResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>202600000000042</Numero>"
                                     "<CodigoVerificacao>AB12CD34E</CodigoVerificacao></InfNfse></Nfse></CompNfse></ListaNfse></ConsultarLoteRpsResposta>");

TEST_F(ResultadoDoLote, CadaSituacaoDoLote)
{
    // Each answer holds the situation, the error messages and the body. Situation 4 is not enough
    // to issue: "2026ABC" gives no usable number, and messages beside a good body also block it;
    // both leave "4||11" and an empty first panel line.
    const struct {
        const char *Nome;
        RespostaDoResultado Resposta;
        const char *Linha, *Linha1;
    } casos[] = {
        {"não recebido", {1, {}, {}}, "3||11", "Lote não recebido"},
        {"aguardando", {2, {}, {}}, "4||11", "Aguardando resposta"},
        {"com erros", {3, QStringLiteral("E10 - RPS já informado"), {}}, "9||11", "Lote com erros"},
        {"emitida", {4, {}, kLote}, "5|AB12CD34E|42", "Nota Fiscal Eletrônica gerada com sucesso"},
        {"sem número", {4, {}, QStringLiteral("<Numero>2026ABC</Numero>")}, "4||11", ""},
        {"com mensagens", {4, QStringLiteral("E4 - erro"), kLote}, "4||11", ""},
    };
    for (const auto &c : casos) {
        // Each case starts again from status 4 without code or reason, because the previous one
        // may have moved the row, and the number goes back to 11 for the same cause.
        ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '4', [CódigoDeVerificação] = null, Motivo = null"));
        ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set NUMDOC = 11 where NUMINT = 123"));
        const ResultadoDoResultado r = RegistrarResultadoDoLote(ModuloDados->Empresa, 123, c.Resposta);
        EXPECT_EQ(Linha(), QString::fromUtf8(c.Linha)) << c.Nome;
        EXPECT_EQ(r.Painel.value(0), QString::fromUtf8(c.Linha1)) << c.Nome;
    }
    // The last case carried a message yet wrote no reason, so the null set at the start of its
    // turn is still there.
    EXPECT_EQ(Valor(QStringLiteral("select Motivo from LoteEnvioNFE")), QString());
    // the number's year is not part of the sequence
    EXPECT_EQ(SequenciaDaNFSe(QStringLiteral("202600000000042")), 42);
    // With a repeated tag the first occurrence wins.
    EXPECT_EQ(ValorDaTag(QStringLiteral("<a><b>1</b><b>2</b></a>"), QStringLiteral("b")), QStringLiteral("1"));
}

TEST_F(ResultadoDoLote, AFalhaEntreAsGravacoesDeixaAmbasComoEstavam)
{
    // The last argument is a step run between the two writes. Its exception must reach the caller
    // and undo the first write, or the row would say issued while the document kept number 11.
    EXPECT_THROW(RegistrarResultadoDoLote(ModuloDados->Empresa, 123, {4, {}, kLote}, [] { throw EErro(QStringLiteral("falha injetada")); }), EErro);
    EXPECT_EQ(Linha(), QStringLiteral("4||11"));
    // another workstation moved it meanwhile: nothing is written
    ModuloDados->Empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '5'"));
    EXPECT_THROW(RegistrarResultadoDoLote(ModuloDados->Empresa, 123, {4, {}, kLote}), EErro);
    // The status is the 5 set by the other workstation; the code is still empty and the number
    // still 11, so nothing of this answer was stored.
    EXPECT_EQ(Linha(), QStringLiteral("5||11"));
}

} // namespace
