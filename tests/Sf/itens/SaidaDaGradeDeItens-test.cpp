// Leaving the item grid on a real company: the header columns that hang on the items as a whole
// are written in one fixed order, the operator's row and the grid come back as they were, a
// document only browsed or an external fuelling changes nothing, and the federal retentions of a
// service sale follow the company's minimum.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/gravacao/ValidacaoDoDocumento.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>

namespace saidadagrade_teste {

class SaidaDaGradeDeItens : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        for (const char *coluna : {"DadosFiscaisEmCompraVenda", "DadosFiscaisEmCompra"})
            ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, "ICMS, IPI e substituição tributária"));
        ModuloDados->Geral.execute(QStringLiteral(
            "insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (1, 'Consumidor', 'SP')\n"
            "insert into Estados (Estado, ICMS, ICMSI) values ('SP', 18, 18)\n"
            "insert into CODFIS (CODFIS, DESCCOD, APLICACAO, DESTORIG) values ('5102', 'Venda', 'R', 'P')"));
        ModuloDados->EmpresaAdm.execute(QStringLiteral(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '001')\n"
            "insert into CLIENTE (CLIENTE, SIGLACLI, ContribuinteICMS) values (1, 'CONS', 'S')\n"
            "insert into TIPREF (TIPREF, DESCTIPO) values ('G1', 'Grãos')\n"
            "insert into REF (Numref, Ident, TipRef, Tipo) values (1, 'Arroz', 'G1', 'G')\n"
            "insert into REF (Numref, Ident, TipRef, Tipo) values (2, 'Frete', 'G1', 'S')"));
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }

    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    static void Venda(TEdicaoDocFinanceiro &e)
    {
        Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
        Por(e.TabelaEdicao, "CLIENTE", 1);
        Por(e.TabelaEdicao, "CODFIS", QStringLiteral("5102"));
    }
    static double Num(const db::Dataset &d, const char *campo) { return d.fieldByName(QString::fromUtf8(campo)).asFloat(); }

    struct Linha {
        qint64 produto;
        double qtde, valor, desconto;
    };
    // The items typed as a program would, without the handlers computing them.
    static void Itens(TEdicaoDocFinanceiro &e, const std::vector<Linha> &linhas)
    {
        db::Dataset &itens = *e.ItensDoDocumento();
        const bool interativo = e.Interativo;
        e.Interativo = false;
        for (const Linha &l : linhas) {
            itens.append();
            Por(itens, "NUMREF", l.produto);
            Por(itens, "QTDE", l.qtde);
            Por(itens, "VALOR", l.valor);
            Por(itens, "DescontoItem", l.desconto);
            itens.post();
        }
        e.Interativo = interativo;
    }

    // Every write of the watched header columns, in order, with the value written.
    static void Seguir(TEdicaoDocFinanceiro &e, const QStringList &colunas, QStringList &escritas)
    {
        for (const QString &c : colunas)
            if (db::Field *f = e.TabelaEdicao.findField(c))
                f->onChange.chain([&escritas, c](db::Field &campo) {
                    escritas << QStringLiteral("%1=%2").arg(c).arg(campo.asFloat(), 0, 'f', 2);
                });
    }
    // The expected writes appear in this order, others between them.
    static ::testing::AssertionResult NaOrdem(const QStringList &escritas, const QStringList &esperadas)
    {
        int n = 0;
        for (const QString &e : escritas)
            if (n < esperadas.size() && e == esperadas[n])
                ++n;
        if (n == esperadas.size())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "missing " << esperadas[n].toStdString() << " in "
                                             << escritas.join(u' ').toStdString();
    }
};

// A sale with freight: the ST of the expenses from the totals as they stood, the FCP, the
// general discount from the items, the item total, in this order; the row and the grid back.
TEST_F(SaidaDaGradeDeItens, ACabecalhoEscritoNaOrdemEALinhaDevolvida)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    ASSERT_TRUE(e.CalculaICMSST);
    db::Dataset &m = e.TabelaEdicao;
    Venda(e);
    Por(m, "FRETE", 50.0);
    Itens(e, {{1, 2, 100, 0.5}, {1, 1, 33.335, 0}});
    db::Dataset &itens = *e.ItensDoDocumento();
    itens.first();
    const QVariant operador = itens.fieldByName(QStringLiteral("VALOR")).value();
    // the totals the item loop left before the exit
    e.TotalICMSST = 18;
    e.TotalBaseICMSST = 100;
    e.TotalBaseICMS = 200;
    e.TotalIPI = 0;
    QStringList escritas;
    Seguir(e, {"BASESTRIB", "ICMSSTINC", "BaseICMSSTDespInc", "ICMSSTINCDespInc", "FCP", "ICMSSTRIB", "DESCINC",
               "TOTITENS"},
           escritas);
    e.dbgDocfinitExit(nullptr);
    // half the goods' base bears ST: 25.00 of the freight at the items' 18 %, from the totals
    // as they stood; then the FCP, the discount from the items, the document ICMS from the
    // totals the items give now (no item bears ST); the item total, which the items' own hooks
    // already keep, is not written again
    EXPECT_TRUE(NaOrdem(escritas, {"BASESTRIB=125.00", "ICMSSTINC=22.50", "BaseICMSSTDespInc=25.00",
                                   "ICMSSTINCDespInc=4.50", "FCP=0.00", "ICMSSTRIB=22.50", "DESCINC=1.00",
                                   "ICMSSTINC=0.00"}));
    EXPECT_FALSE(escritas.contains(QStringLiteral("TOTITENS=233.34")));
    EXPECT_NEAR(Num(m, "ICMSSTINC"), 0, 1e-9);
    EXPECT_NEAR(Num(m, "DESCINC"), 1, 1e-9);
    EXPECT_NEAR(Num(m, "TOTITENS"), 233.34, 1e-9);
    EXPECT_EQ(itens.fieldByName(QStringLiteral("VALOR")).value(), operador);
    EXPECT_EQ(itens.recNo(), 1);
    EXPECT_FALSE(itens.controlsDisabled());
}

// A document only browsed, an external fuelling and a locked authorised note keep their header
// as it is; an empty item list clears the item total and a discount it cannot carry.
TEST_F(SaidaDaGradeDeItens, OQueNaoMudaEOQueSeZera)
{
    {
        TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
        ASSERT_FALSE(e.NaoInicializado());
        Venda(e);
        Por(e.TabelaEdicao, "DESCINC", 7.0);
        e.NotaPropriaAutorizada = true;
        QStringList escritas;
        Seguir(e, {"DESCINC", "TOTITENS", "BASESTRIB"}, escritas);
        e.dbgDocfinitExit(nullptr);
        EXPECT_TRUE(escritas.isEmpty()) << escritas.join(u',').toStdString();
        e.NotaPropriaAutorizada = false;
        e.dbgDocfinitExit(nullptr);
        EXPECT_NEAR(Num(e.TabelaEdicao, "DESCINC"), 0, 1e-9);
        EXPECT_NEAR(Num(e.TabelaEdicao, "TOTITENS"), 0, 1e-9);
        e.Interativo = false;
        e.TabelaEdicao.cancel();
        escritas.clear();
        e.dbgDocfinitExit(nullptr);
        EXPECT_TRUE(escritas.isEmpty()) << escritas.join(u',').toStdString();
    }
    TEdicaoDocFinanceiro fuelling(nullptr, 44, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(fuelling.NaoInicializado());
    if (db::Dataset *itens = fuelling.ItensDoDocumento()) {
        Por(fuelling.TabelaEdicao, "TOTITENS", 5.0);
        fuelling.dbgDocfinitExit(nullptr);
        EXPECT_NEAR(Num(fuelling.TabelaEdicao, "TOTITENS"), 5, 1e-9);
        (void)itens;
    }
}

// A general discount typed on the header that no item carries is spread over the items, not
// lost; one the items already carry gives way to theirs.
TEST_F(SaidaDaGradeDeItens, ODescontoDigitadoSemItensComDescontoSeRateia)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    db::Dataset &m = e.TabelaEdicao;
    Venda(e);
    Itens(e, {{1, 1, 10, 0}, {1, 1, 10, 0}, {1, 1, 10, 0}});
    Por(m, "TOTITENS", 30.0);
    Por(m, "DESCINC", 10.0);
    e.dbgDocfinitExit(nullptr);
    db::Dataset &itens = *e.ItensDoDocumento();
    std::vector<double> descontos;
    for (itens.first(); !itens.eof(); itens.next())
        descontos.push_back(Num(itens, "DescontoItem"));
    ASSERT_EQ(descontos.size(), 3u);
    EXPECT_NEAR(descontos[0], 3.333333, 1e-9);
    EXPECT_NEAR(descontos[1], 3.333333, 1e-9);
    EXPECT_NEAR(descontos[2], 3.343333, 1e-9);
    EXPECT_NEAR(Num(m, "DESCINC"), 10, 1e-9);
    // the items' discounts now stand: a new header figure follows them
    Por(m, "DESCINC", 4.0);
    e.dbgDocfinitExit(nullptr);
    EXPECT_NEAR(Num(m, "DESCINC"), 10, 1e-9);
}

// Services up to the company's minimum retain nothing, on the header and every item; one cent
// more recomputes each item's retentions.
TEST_F(SaidaDaGradeDeItens, ORetidoDosServicosPeloLimiteMinimo)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("LimiteMínimoRecolhimentoTF", "100"));
    TEdicaoDocFinanceiro e(nullptr, 1, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    e.TributosFederaisNaEmissao = true;
    db::Dataset &m = e.TabelaEdicao;
    Por(m, "CLIENTE", 1);
    Itens(e, {{2, 1, 60, 0}, {2, 1, 40, 0}});
    db::Dataset &itens = *e.ItensDoDocumento();
    for (itens.first(); !itens.eof(); itens.next()) {
        Por(itens, "CSLLRetida", 1.0);
        itens.post();
    }
    Por(m, "CSLLRetida", 2.0);
    int recalculados = 0;
    e.NaSaidaDaGrade.CalcularRetencoesTFItem = [&](db::Dataset &d, double valor) {
        EXPECT_TRUE(d.isEditing());
        EXPECT_NEAR(valor, Num(d, "VALOR"), 1e-9);
        ++recalculados;
    };
    // the exit itself leaves TOTITENS at the items' 100.00, the minimum
    Por(m, "TOTITENS", 100.0);
    e.dbgDocfinitExit(nullptr);
    EXPECT_EQ(recalculados, 0);
    EXPECT_NEAR(Num(m, "CSLLRetida"), 0, 1e-9);
    for (itens.first(); !itens.eof(); itens.next())
        EXPECT_NEAR(Num(itens, "CSLLRetida"), 0, 1e-9);
    EXPECT_NEAR(e.TotalServicosItens, 100, 1e-9);
    Por(m, "TOTITENS", 100.01);
    e.dbgDocfinitExit(nullptr);
    EXPECT_EQ(recalculados, 2);
}

// "Gerar Remessa" is offered only while an item of the sale carries an auxiliary product.
TEST_F(SaidaDaGradeDeItens, GerarRemessaComProdutoAuxiliar)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    ASSERT_TRUE(e.chkGerarRemessa);
    Venda(e);
    Itens(e, {{1, 1, 10, 0}});
    e.dbgDocfinitExit(nullptr);
    EXPECT_FALSE(e.chkGerarRemessa->isEnabled());
    db::Dataset &itens = *e.ItensDoDocumento();
    itens.first();
    Por(itens, "ProdutoAuxiliar", 2);
    itens.post();
    e.dbgDocfinitExit(nullptr);
    EXPECT_TRUE(e.chkGerarRemessa->isEnabled());
    EXPECT_TRUE(e.chkGerarRemessa->font().bold());
}

// Leaving the grid for another control runs the exit; the operator's focus moving inside the
// grid does not.
TEST_F(SaidaDaGradeDeItens, SairDaGradeRecalcula)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    e.show();
    QApplication::setActiveWindow(&e);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    Venda(e);
    Itens(e, {{1, 2, 10, 0}});
    TGradeEdicao *grade = e.GradeDeItens();
    ASSERT_TRUE(grade);
    grade->setFocus();
    QApplication::processEvents();
    QLineEdit fora(&e);
    fora.show();
    fora.setFocus();
    QApplication::processEvents();
    EXPECT_NEAR(Num(e.TabelaEdicao, "TOTITENS"), 20, 1e-9);
}

} // namespace saidadagrade_teste

namespace saidadagrade_teste {

// The save's check of a goods entry runs the grid exit first, the document ICMS left as typed;
// the flag is down again after it.
TEST_F(SaidaDaGradeDeItens, AVerificacaoDaEntradaRecalculaAntes)
{
    ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR) values (1, 'FORN')"));
    TEdicaoDocFinanceiro e(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "FORNECEDOR", 1);
    Itens(e, {{1, 3, 10, 0}});
    Por(e.TabelaEdicao, "BASECALC", 77.0);
    const auto passos = sf::VerificacoesAntesDeGravar();
    ASSERT_GE(passos.size(), 2u);
    passos[1].Verificar(e);
    EXPECT_NEAR(Num(e.TabelaEdicao, "TOTITENS"), 30, 1e-9);
    EXPECT_NEAR(Num(e.TabelaEdicao, "BASECALC"), 77, 1e-9);
    EXPECT_FALSE(e.ValidandoGravacao);
}

} // namespace saidadagrade_teste

namespace saidadagrade_teste {

// The items read once for the steps of the exit, and kept for a later exit, are read again as
// soon as one changes, whatever way it changes.
TEST_F(SaidaDaGradeDeItens, OsItensLidosSeguemAsMudancas)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Venda(e);
    Itens(e, {{1, 1, 10, 0}, {1, 2, 20, 0}});
    db::Dataset &itens = *e.ItensDoDocumento();
    ASSERT_NEAR(e.ItensDosTributos(itens).back().VALOR, 20, 1e-9);
    // a walk over the rows is no change: the same rows are handed again
    const auto lidos = e.LinhasDosItens(itens);
    for (itens.first(); !itens.eof(); itens.next()) {
    }
    EXPECT_EQ(e.LinhasDosItens(itens), lidos);
    e.Interativo = false;
    const std::function<void()> mudancas[] = {
        [&] { itens.last(); Por(itens, "VALOR", 25.0); itens.post(); },
        [&] { itens.append(); Por(itens, "VALOR", 30.0); itens.post(); },
        [&] { itens.last(); itens.remove(); },
        [&] { itens.last(); Por(itens, "VALOR", 99.0); itens.cancel(); },
        // reordered with no event of the rows' own
        [&] { itens.setSort(QStringLiteral("VALOR DESC")); },
        [&] { itens.setSort(QStringLiteral("VALOR")); },
        // changed while the controls are off, then the grid exit over them
        [&] {
            itens.disableControls();
            itens.last();
            Por(itens, "VALOR", 40.0);
            itens.post();
            itens.enableControls();
            e.dbgDocfinitExit(nullptr);
        },
    };
    const double esperados[] = {25, 30, 25, 25, 10, 25, 40};
    for (int n = 0; n < int(std::size(mudancas)); ++n) {
        SCOPED_TRACE(n);
        mudancas[n]();
        EXPECT_NEAR(e.ItensDosTributos(itens).back().VALOR, esperados[n], 1e-9);
    }
}

} // namespace saidadagrade_teste

namespace saidadagrade_teste {

// The exit changes the net value more than once (the general discount, then the item total):
// the instalments follow the last value, each schedule's rows added up to it, in one pass at the
// end; an exit over the same rows again leaves them as they are.
TEST_F(SaidaDaGradeDeItens, AsParcelasSeguemOUltimoValorDaSaida)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE, NUMPARCELA, COMENTRADA, PARCIGUAIS) "
                                                "values ('T3', 'Tres', 3, 'S', 'S')"));
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Venda(e);
    Por(e.TabelaEdicao, "DATAEMI", QDate(2026, 3, 2));
    Por(e.TabelaEdicao, "OPERACAO", QStringLiteral("T3"));
    Por(e.TabelaEdicao, "FRETE", 20.0);
    Itens(e, {{1, 1, 100, 5}, {1, 2, 50, 0}});
    e.Interativo = false;
    QStringList escritas;
    Seguir(e, {QStringLiteral("VALORLCTO")}, escritas);
    e.dbgDocfinitExit(nullptr);
    db::Dataset *parcelas = e.Vencimentos();
    ASSERT_TRUE(parcelas && parcelas->isActive());
    // the first instalment in the header, the others in the rows
    const auto soma = [&] {
        double s = Num(e.TabelaEdicao, "VALOR");
        for (parcelas->first(); !parcelas->eof(); parcelas->next())
            s += Num(*parcelas, "VALOR");
        return s;
    };
    const double valor = Num(e.TabelaEdicao, "VALORLCTO");
    EXPECT_NEAR(valor, 200 - 5 + 20, 1e-9) << escritas.join(u' ').toStdString();
    EXPECT_EQ(parcelas->recordCount(), 2);
    EXPECT_NEAR(soma(), valor, 1e-9);
    escritas.clear();
    e.dbgDocfinitExit(nullptr);
    EXPECT_TRUE(escritas.isEmpty()) << escritas.join(u' ').toStdString();
    EXPECT_NEAR(soma(), valor, 1e-9);
    EXPECT_EQ(e.SaidaDaGradeEmCurso, 0);
    EXPECT_FALSE(e.TelaPendente || e.ParcelasPendentes);
}

} // namespace saidadagrade_teste
