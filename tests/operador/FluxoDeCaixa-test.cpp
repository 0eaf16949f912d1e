// "Relatório" > "Fluxo de Caixa" > "Geral...": the operator types the base date and two months,
// ticks the pending documents and previews the flow of the company's receivable and payable with
// the running balance from the bank accounts' balance; "Conferência..." lists the documents of
// one category typed by the operator.
#include "operador/Operador.h"
#include "../Repositorio/reports/ItensPreparados.h"

#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

using namespace operador;

namespace {

class FluxoDeCaixaPeloMenu : public SuiteConectada {};

TEST_F(FluxoDeCaixaPeloMenu, DoisMesesComOSaldoDasContas)
{
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Receitas'), ('2', 'Despesas')"));
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, SALDO_N, SALDO_T) values (1, 'Banco A', 500, 500)"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) "
                            "values (801, 'Comum', 8, '2026-03-01', '2026-03-20', 300, 'P')"));
    Executar(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (801, '1', '01', 300)"));
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, SITPGTO) "
                            "values (901, 'Comum', 7, '2026-03-01', '2026-04-10', 120, 'P')"));
    Executar(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (901, '2', '01', 120)"));
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Fluxo de Caixa"), QStringLiteral("Geral...")},
                                  QStringLiteral("Fluxo de Caixa"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    DigitarData(janela, QStringLiteral("edtDatabase"), QStringLiteral("01032026"));
    Preencher(janela, QStringLiteral("semanas, +"), QStringLiteral("2"));
    Clicar(janela, QStringLiteral("Pendentes"));
    // the engine's progress window closes by itself when the run ends
    respostas.Deixar(QStringLiteral("Fluxo de Caixa"));
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    const report::PreparedReport &r = previa->Preparado();
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdPeriodo1")), (QStringList{"mar/2026"}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdPeriodo2")), (QStringList{"abr/2026"}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTotal")), (QStringList{"300,00", "120,00"}));
    // receipts, payments, opening, net and closing balance of each month
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtResumo1")), (QStringList{"300,00", "0,00", "500,00", "300,00", "800,00"}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtResumo2")), (QStringList{"0,00", "120,00", "800,00", "-120,00", "680,00"}));
    previa->close();
    respostas.Concluir();
    janela->close();
    respostas.Concluir();
}

TEST_F(FluxoDeCaixaPeloMenu, ConferenciaDeUmaCategoria)
{
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Receitas'), ('2', 'Despesas')"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) "
                            "values (801, 'Comum', 8, '2026-03-01', '2026-03-20', 300, 'P'), (802, 'Comum', 8, '2026-03-01', '2026-03-21', 40, 'P')"));
    Executar(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (801, '1', '01', 300), (802, '2', '01', 40)"));
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Fluxo de Caixa"), QString::fromUtf8("Conferência...")},
                                  QString::fromUtf8("Fluxo de Caixa: Listagem para conferência"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Pendentes"));
    Preencher(janela, QStringLiteral("Categoria"), QStringLiteral("1"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("mdtInterno")), (QStringList{"", "", "801", "", ""}));
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("mdtValor")), (QStringList{"", "", "300,00", "300,00", "300,00"}));
    previa->close();
    respostas.Concluir();
    janela->close();
    respostas.Concluir();
}

}
