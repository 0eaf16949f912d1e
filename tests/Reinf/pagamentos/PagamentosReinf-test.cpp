// The R-4020 of a month: a beneficiary with income tax on a document issued, joint withholding
// on a document partly paid whose two items share a nature, separate CSLL and PIS on another,
// and COFINS on the collection of an invoice of two documents; a second beneficiary whose product
// has no nature of income. Its text byte for byte, and its run against the stub service.
#include "Reinf/BancoReinf.h"
#include "Reinf/transmissao/ServicoFalso.h"

#include "Reinf/eventos/Pagamentos.h"
#include "Reinf/transmissao/Transmissao.h"
#include "Repositorio/core/Excecoes.h"

#include <QFile>

using namespace reinf;

namespace {

// Rows laid over those BancoReinf prepares. Beneficiary 102 owns documents 40 to 49 and 103 owns
// document 50, so the first serves the amounts and the sending, and the second serves the refusal.
class PagamentosReinf : public BancoReinf {
protected:
    void SetUp() override
    {
        // The inserts below need what the base sets up. A skip or a fatal failure raised there
        // returns from the base's own SetUp and not from this one, so this one has to look for it
        // and stop before it touches the connection.
        BancoReinf::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A withholding names in DespesaPag the document it was taken from: 42 belongs to 41, 44
        // and 45 to 43, and 49 to 48. Documents 46 and 47 share FATURA 7 with the collection 48,
        // and their 300 and 700 make its 1000. Change one of these links and an expected payment
        // loses its tax or its base.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (102, 'Consultora', '44444444000191'), (103, 'Sem natureza', '55555555000191')",
                 "insert into REF (Numref, Ident, Tipo, CodNatRend_Reinf) values (23, 'Consultoria', 'S', '17001'), (24, 'Outro', 'S', NULL)",
                 "insert into FATURAPG (FATURA, VALOR) values (7, 1000)",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, NUMDOC, DATAEMI, DATAPGTO, LOCAL, FILIAL, TOTITENS, VALOR, VALORLCTO, SITPGTO, FATURA, "
                 "DespesaPag) values "
                 "(40, 'Nota de Serviço', 102, 601, '2026-03-08 00:00:00', NULL, '001', '01', 2000, 2000, 2000, 'A', NULL, NULL), "
                 "(41, 'Nota de Serviço', 102, 602, '2026-02-20 00:00:00', '2026-03-25 00:00:00', '001', '01', 1000, 900, 1000, 'P', NULL, NULL), "
                 "(42, 'RetençãoCSLL_COFINS_PIS', 102, NULL, '2026-03-25 00:00:00', NULL, '001', '01', 41.85, 41.85, 41.85, 'A', NULL, 41), "
                 "(43, 'Nota de Serviço', 102, 603, '2026-03-01 00:00:00', '2026-03-25 00:00:00', '001', '01', 500, 500, 500, 'P', NULL, NULL), "
                 "(44, 'RetençãoCSLL', 102, NULL, '2026-03-25 00:00:00', NULL, '001', '01', 5, 5, 5, 'A', NULL, 43), "
                 "(45, 'RetençãoPIS', 102, NULL, '2026-03-25 00:00:00', NULL, '001', '01', 3.25, 3.25, 3.25, 'A', NULL, 43), "
                 "(46, 'Nota de Serviço', 102, 604, '2026-03-02 00:00:00', NULL, '001', '01', 300, 300, 300, 'T', 7, NULL), "
                 "(47, 'Nota de Serviço', 102, 605, '2026-03-03 00:00:00', NULL, '001', '01', 700, 700, 700, 'T', 7, NULL), "
                 "(48, 'Fatura', 102, NULL, '2026-03-04 00:00:00', '2026-03-28 00:00:00', '001', '01', 1000, 1000, 1000, 'Q', 7, NULL), "
                 "(49, 'RetençãoCOFINS', 102, NULL, '2026-03-28 00:00:00', NULL, '001', '01', 30, 30, 30, 'A', NULL, 48), "
                 "(50, 'Nota de Serviço', 103, 606, '2026-03-09 00:00:00', NULL, '001', '01', 100, 100, 100, 'A', NULL, NULL)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IRRF) values (40, 23, 1, 2000, 30), (41, 23, 1, 600, 0), (41, 23, 1, 400, 0), "
                 "(43, 23, 1, 500, 0), (46, 23, 1, 300, 0), (47, 23, 1, 700, 0), (50, 24, 1, 100, 1.5)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    ServicoFalso servico;
};

// An unreadable golden file comes back empty, so it shows as a difference from the text and not as
// a pass.
QByteArray LerGolden(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}

TEST_F(PagamentosReinf, BeneficiariosNaturezasEPagamentos)
{
    // Document 41 was issued in February and enters March by its payment on the 25th.
    const auto b = BeneficiariosR4020(ModuloDados->Empresa, QStringLiteral("01"), QDate(2026, 3, 1));
    ASSERT_EQ(b.size(), 2u);
    ASSERT_EQ(b[0].Naturezas.size(), 1u);
    const auto &p = b[0].Naturezas[0].Pagamentos;
    ASSERT_EQ(p.size(), 5u);
    // Selecao modulo 10 picks the tax in the array of the loop: 0 is IR, 1 Agreg, 2 CSLL, 3
    // Cofins, 4 PP. The 13 of the collection therefore reads Cofins, as a 3 would. In the second
    // row 900 is what was paid of items worth 600 + 400.
    const struct {
        const char *Data;
        int Selecao;
        double Base, Retido;
    } esperado[] = {
        {"2026-03-08", 0, 2000, 30},
        {"2026-03-25", 1, 900, 41.85},  // the paid share of the items, once for its two items
        {"2026-03-25", 2, 500, 5},
        {"2026-03-25", 4, 500, 3.25},
        {"2026-03-28", 13, 1000, 30},   // the invoice's two documents, its collection's COFINS
    };
    for (std::size_t i = 0; i < std::size(esperado); ++i) {
        EXPECT_EQ(p[i].Data, QString::fromLatin1(esperado[i].Data)) << i;
        EXPECT_EQ(p[i].Selecao, esperado[i].Selecao) << i;
        EXPECT_NEAR(p[i].Bruto, esperado[i].Base, 0.001) << i;
        const std::optional<double> retido[] = {p[i].IR, p[i].Agreg, p[i].CSLL, p[i].Cofins, p[i].PP};
        // A tax that was not filled reads as -1, which matches no expected amount.
        EXPECT_NEAR(retido[esperado[i].Selecao % 10].value_or(-1), esperado[i].Retido, 0.001) << i;
    }
    const auto dados = DadosDoContribuinte(ModuloDados->Empresa, Parametros());
    ASSERT_TRUE(dados);
    const QStringList texto = MontarR4020(*dados, b[0], QString());
    const QString esperadoArquivo = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/Reinf/eventos/golden/R4020.tx2");
    // Recording mode rewrites the golden file and then falls through to the comparison. The QFile
    // closes at the end of this block, so the bytes are written out before LerGolden reads them.
    if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_ESPERADOS")) {
        QFile f(esperadoArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TextoTx2(texto));
    }
    EXPECT_EQ(TextoTx2(texto), LerGolden(esperadoArquivo));
    EXPECT_TRUE(MontarR4020(*dados, b[0], QStringLiteral("r.9")).mid(5, 2) == (QStringList{QStringLiteral(" indRetif_3=2"), QStringLiteral(" nrRecibo_4=r.9")}));
    EXPECT_THROW(MontarR4020(*dados, b[1], QString()), EErro) << "a product without nature of income";
}

TEST_F(PagamentosReinf, AExecucaoParaNoBeneficiarioSemNatureza)
{
    TransporteReinfHttps transporte(servico.Servico());
    servico.Envios({LoteAceito("R-1")});
    // The first query finds the batch still in process and the second brings the result, so the
    // run has to ask again before it can store receipt r.1.
    servico.Consultas("R-1", {EmProcessamento(), Processado(EventoAceito("ev-r1", "r.1", "R-4020"))});
    const QStringList linhas = EnviarPagamentos(ModuloDados->Empresa, transporte, 1, QStringLiteral("5.1.0"), {5, [](int) {}, nullptr});
    EXPECT_TRUE(linhas.contains(QString::fromUtf8("O servico selecionado na nota deste fornecedor está sem o tipo de serviço do REINF informado.")))
        << linhas.join(u'\n').toStdString();
    // What was accepted for 102 stays stored although the run stops at 103.
    EXPECT_EQ(Valor(QStringLiteral("select status from Reinf_R4020 where Interno = 1 and cnpjBeneficiario = '44444444000191'")), QStringLiteral("4"));
    EXPECT_EQ(Valor(QStringLiteral("select nrRecibo from Reinf_R4020 where Interno = 1 and cnpjBeneficiario = '44444444000191'")), QStringLiteral("r.1"));
    EXPECT_EQ(Coluna("R4020_status"), QStringLiteral("3"));
    EXPECT_EQ(Coluna("Status_R4000"), QString());
    EXPECT_EQ(servico.Pedidos("/eventos").size(), 1) << "the beneficiary without nature is not sent";
}
