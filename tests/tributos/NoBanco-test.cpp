// The tax routines on a real company: the lookups through the database, the two functions of
// the rules, the IRRF table's defaults and the business days of the holiday table.
#include "tributos/Autonomo.h"
#include "tributos/ConsultasNoBanco.h"
#include "tributos/ContextoFiscal.h"
#include "tributos/ImpostosItem.h"

#include "Cenario.h"
#include "database/BancoDeTeste.h"
#include "database/Procedimentos.h"

#include <gtest/gtest.h>

using namespace tributos;

namespace {

class TributosNoBanco : public ::testing::Test {
protected:
    static void SetUpTestSuite() { database::RegistrarProcedimentos(); }
    void SetUp() override
    {
        banco_ = std::make_unique<testdb::BancoDeTeste>();
        banco_->geral().execute(QStringLiteral(
            "insert into CADASTRO (NUMCAD, NOMECAD, ESTADO, CGCCPF) values (1, 'Cliente', 'SP', '11222333000181')\n"
            "insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (2, 'Fornecedor', 'BA')\n"
                "insert into Estados (Estado, ICMS, ICMSI) values ('SP', 12, 18)\n"
            "insert into CODFIS (CODFIS, DESCCOD, APLICACAO) values ('5102', 'Venda', 'R')"));
        db::Connection &c = banco_->empresa();
        c.execute(QStringLiteral(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO, TipoSimplesNacional, PedTributDeICMSEmConhDeTransp) "
            "values ('001', 'Matriz', 'SP', '1', 'N')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '001')\n"
            "insert into CLIENTE (CLIENTE, ContribuinteICMS) values (1, 'S')\n"
            "insert into TIPREF (TIPREF, DESCTIPO) values ('G1', 'Grãos')\n"
            "insert into REF (Numref, Ident, TipRef, CodICMS, CST_IPI, CST_PIS, CST_COFINS, ICMS, ICMS2, ICMS3) "
            "values (1, 'Arroz', 'G1', '00', '50', '01', '01', 18, 12, 7)\n"
            "insert into REF (Numref, Ident, TipRef) values (2, 'Feijão', 'G1')"));
    }
    db::Connection &empresa() { return banco_->empresa(); }
    std::unique_ptr<testdb::BancoDeTeste> banco_;
};

}

TEST_F(TributosNoBanco, OItemCalculadoComAsConsultasDoBancoIgualAoDaMemoria)
{
    ConsultasNoBanco banco(empresa(), banco_->geral());
    ConsultasEmMemoria memoria = cenario::Consultas();
    Contexto ctx = cenario::Venda();
    ctx.CalculaIPI = true;
    Cabecalho cab = cenario::CabecalhoDaVenda();
    Item i;
    i.QTDE = 2;
    i.VALOR = 100;
    i.IPI = 10;
    i.DescontoItem = 5;
    i.CODICMS = QStringLiteral("00");
    i.ALIQICMS = 18;
    const Escritas doBanco = CalcularImpostosItem(ctx, cab, i, banco);
    EXPECT_EQ(doBanco, CalcularImpostosItem(ctx, cab, i, memoria));
    // a customer without an application consumes: the IPI enters the base
    EXPECT_DOUBLE_EQ(cenario::Numero(doBanco, QStringLiteral("BASECALC")), 105);
    EXPECT_EQ(cenario::Escrito(doBanco, QStringLiteral("Aplicação")).toString(), QStringLiteral("C"));

    const UFsDoDocumento ufs = CarregarUFsDoDocumento(14, true, cab, banco);
    EXPECT_EQ(ufs.UFOrigem, QStringLiteral("SP"));
    EXPECT_EQ(ufs.UFDestino, QStringLiteral("SP"));
    EXPECT_EQ(ufs.ContribuinteICMSCliente, QStringLiteral("S"));
    EXPECT_EQ(banco.Fornecedor(2)->estado, QStringLiteral("BA"));
    EXPECT_EQ(banco.Fornecedor(2)->ContribuinteICMS, QStringLiteral("S"));
    EXPECT_EQ(banco.Local(QStringLiteral("001"))->PedTributDeICMSEmConhDeTransp, QStringLiteral("N"));
    EXPECT_EQ(banco.CFOP(QStringLiteral("5102"))->APLICACAO, QStringLiteral("R"));
    EXPECT_FALSE(EmitenteOptanteSimplesNacional(ctx, cab, banco));
}

TEST_F(TributosNoBanco, AsRegrasDoICMSDoProdutoDaMaisEspecificaParaAMaisGeral)
{
    empresa().execute(QStringLiteral(
        "insert into RegraICMSProduto (CST, \"AlíquotaICMS\") values ('90', 1)\n"
        "insert into RegraICMSProduto (TipRef, UFOrigem, UFDestino, CST, \"AlíquotaICMS\", \"AlíquotaICMSST\") "
        "values ('G1', 'SP', 'BA', '10', 12, 18)\n"
        "insert into RegraICMSProduto (Numref, UFOrigem, CST, \"AlíquotaICMS\", cBenef) values (1, 'SP', '20', 7, 'SP000001')\n"
        "insert into RegraICMSProduto (Numref, UFOrigem, UFDestino, \"Aplicação\", CST, \"AlíquotaICMS\") "
        "values (1, 'SP', 'SP', 'C', '00', 18)"));
    ConsultasNoBanco banco(empresa(), banco_->geral());
    const struct {
        qint64 Produto;
        const char *Origem, *Destino, *Aplicacao, *CST;
        double Aliquota;
    } casos[] = {{1, "SP", "SP", "C", "00", 18},  // all four exact
                 {1, "SP", "SP", "R", "20", 7},   // the product's rule for any destination
                 {1, "RJ", "BA", "C", "90", 1},   // nothing of the product nor its group fits: any
                 {2, "SP", "BA", "R", "10", 12},  // the group's
                 {2, "sp", "ba", "R", "10", 12},
                 {3, "MG", "MG", "C", "90", 1}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::to_string(caso.Produto) + caso.Origem + caso.Destino + caso.Aplicacao);
        const auto d = banco.DadosICMS(caso.Produto, QString::fromLatin1(caso.Origem), QString::fromLatin1(caso.Destino),
                                       QString::fromLatin1(caso.Aplicacao));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->CST, QString::fromLatin1(caso.CST));
        EXPECT_DOUBLE_EQ(d->AliquotaICMS, caso.Aliquota);
    }
    EXPECT_EQ(banco.DadosICMS(1, u"SP"_qs, u"RJ"_qs, u"R"_qs)->cBenef, QStringLiteral("SP000001"));
    EXPECT_DOUBLE_EQ(BuscarAliquotasICMSST(2, u"SP"_qs, u"BA"_qs, u"C"_qs, banco).ICMSST, 18);
    empresa().execute(QStringLiteral("delete from RegraICMSProduto"));
    EXPECT_FALSE(banco.DadosICMS(1, u"SP"_qs, u"SP"_qs, u"C"_qs));
}

TEST_F(TributosNoBanco, AsExcecoesDeCSTPorCFOPENenhumaDaOsCSTsDoProduto)
{
    empresa().execute(QStringLiteral(
        "insert into RegraCSTExcecao (TipRef, CFOP, CSTIPI, CSTPIS, CSTCOFINS) values ('G1', '5910', '53', '49', '49')\n"
        "insert into RegraCSTExcecao (Numref, CFOP, eRemessa, CSTIPI, CSTPIS, CSTCOFINS) values (1, '5910', 'S', '52', '08', '08')"));
    ConsultasNoBanco banco(empresa(), banco_->geral());
    EXPECT_EQ(banco.Excecoes(1, u"5910"_qs, u"S"_qs)->CSTPIS, QStringLiteral("08"));
    EXPECT_EQ(banco.Excecoes(1, u"5910"_qs, u"N"_qs)->CSTIPI, QStringLiteral("53"));
    EXPECT_EQ(banco.Excecoes(2, u"5910"_qs, u"N"_qs)->CSTCOFINS, QStringLiteral("49"));
    const auto proprio = banco.Excecoes(1, u"5102"_qs, u"N"_qs);
    ASSERT_TRUE(proprio);
    EXPECT_EQ(proprio->CSTIPI, QStringLiteral("50"));
    EXPECT_EQ(proprio->CSTPIS, QStringLiteral("01"));
    EXPECT_FALSE(banco.Excecoes(99, u"5102"_qs, u"N"_qs));
}

TEST_F(TributosNoBanco, OIRRFComATabelaDoBancoSoSomaOsRPAsDaPessoaNoMes)
{
    empresa().execute(QStringLiteral(
        "insert into TabIRRF (\"Vigência\", \"DeduçãoSimplificada\", Dependente, LimiteIsento, LimiteFaixa1, PercFaixa1, "
        "DedFaixa1, LimiteFaixa2, PercFaixa2, DedFaixa2, LimiteFaixa3, PercFaixa3, DedFaixa3, PercSup, DedSup) "
        "values ('2025-05-01', 607.20, 189.59, 2428.80, 2826.65, 7.5, 182.16, 3751.05, 15, 394.16, 4664.68, 22.5, 675.49, 27.5, 908.73)\n"
        "insert into DOCPAG (Tipo, FORNECEDOR, DATAEMI, TOTITENS, SITPGTO) values ('RPA', 9, '2025-05-02', 2350, 'P')\n"
        "insert into DOCPAG (Tipo, FORNECEDOR, DATAEMI, TOTITENS, SITPGTO) values ('Padrão', 9, '2025-05-03', 90000, 'P')\n"
        "insert into DOCPAG (Tipo, FORNECEDOR, DATAEMI, TOTITENS, SITPGTO) values ('RPA', 9, '2025-04-30', 90000, 'P')\n"
        "insert into DOCPAG (Tipo, FORNECEDOR, DATAEMI, TOTITENS, SITPGTO) values ('RPA', 1, '2025-05-04', 90000, 'P')"));
    ConsultasNoBanco banco(empresa(), banco_->geral());
    EXPECT_DOUBLE_EQ(banco.RPAsDoMes(9, QDate(2025, 5, 20), 0).Bruto, 2350);
    // 2,350.00 earlier in the month and 5,000.00 now: 7,350.00 with the row's default reduction
    EXPECT_NEAR(CalcularIRRFRPA(banco, 9, QDate(2025, 5, 20), 5000, 0, 0, 0), 945.54, 1e-9);
    EXPECT_DOUBLE_EQ(CalcularIRRFRPA(banco, 9, QDate(2025, 5, 20), 2650, 0, 0, 0), 0);
    EXPECT_DOUBLE_EQ(banco.TabIRRF(QDate(2025, 5, 20))->ReducaoParcelaFixa, 978.61);
    EXPECT_FALSE(banco.TabIRRF(QDate(2025, 4, 30)));
}

TEST_F(TributosNoBanco, OsVencimentosPelosDiasUteisDoBanco)
{
    banco_->geral().execute(QStringLiteral("insert into FERIADOS (DATA, DESCRICAO, Fixo) values ('2025-09-05', 'Feriado', 'N')"));
    ConsultasNoBanco banco(empresa(), banco_->geral());
    EXPECT_EQ(CalcularVencimentoTributosFederais(banco, QDate(2025, 6, 10)), QDate(2025, 7, 18));
    EXPECT_EQ(CalcularVencimentoISS(banco, QDate(2025, 8, 12), 5), QDate(2025, 9, 8));
    EXPECT_EQ(CalcularVencimentoISS(banco, QDate(2025, 8, 12), 10), QDate(2025, 9, 10));  // a business day is itself
}

// An operation reads a register's row once for the same values; another workstation's change is
// seen by the next operation, and what is not a register (the month's receipts) is always read.
TEST_F(TributosNoBanco, UmaOperacaoLeCadaCadastroUmaVezEAProximaLeDeNovo)
{
    db::Connection outra(QStringLiteral("OutraEstacao"));
    outra.setConnectionString(testdb::conexao(banco_->pasta(), testdb::kEmpresa));
    outra.open();
    ConsultasNoBanco banco(empresa(), banco_->geral());
    const auto icms = [&](qint64 numref) { return banco.Produto(numref)->ICMS; };
    const auto rpas = [&] { return banco.RPAsDoMes(9, QDate(2025, 5, 20), 0).Bruto; };
    EXPECT_DOUBLE_EQ(icms(1), 18);
    {
        const LeiturasDaOperacao operacao;
        EXPECT_DOUBLE_EQ(icms(1), 18);
        EXPECT_DOUBLE_EQ(rpas(), 0);
        outra.execute(QStringLiteral("update REF set ICMS = 4 where Numref = 1\n"
                                     "insert into DOCPAG (Tipo, FORNECEDOR, DATAEMI, TOTITENS, SITPGTO) "
                                     "values ('RPA', 9, '2025-05-02', 2350, 'P')"));
        {
            const LeiturasDaOperacao dentro;   // the outer one's reads
            EXPECT_DOUBLE_EQ(icms(1), 18);
        }
        EXPECT_DOUBLE_EQ(icms(1), 18) << "the nested one left the outer's reads";
        EXPECT_DOUBLE_EQ(icms(2), 0) << "another product is its own row";
        EXPECT_DOUBLE_EQ(rpas(), 2350);
    }
    EXPECT_DOUBLE_EQ(icms(1), 4);
    const LeiturasDaOperacao seguinte;
    EXPECT_DOUBLE_EQ(icms(1), 4);
}
