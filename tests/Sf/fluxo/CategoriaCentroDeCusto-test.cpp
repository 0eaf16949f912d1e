// "Categoria por Centro de Custo" on a real company: receivables and payables settled and
// pending on cost centres and their children, one on a parent to be apportioned, a forecast,
// one outside the period; every cell, row total and summary against the fixture's own sums,
// the enabling rules, the options text and the run's table going with its data form.
#include "Sf/fluxo/CategoriaCentroDeCusto.h"

#include "DocumentosDoFluxo.h"
#include "../../Repositorio/reports/ItensPreparados.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace categoria_centro_teste {

using namespace sf;

class CategoriaCentroNoBanco : public ModuloConectado {
protected:
    using Doc = fluxo_teste::DocumentoDoFluxo;
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        RegistrarRelatorios();
        auto &e = ModuloDados->Empresa;
        fluxo_teste::InserirFornecedorECliente(ModuloDados->Geral);
        e.execute(QStringLiteral("update PEMPRESA set MASCEVENTO = 'X.XX', MASCCCUSTO = 'XX.XX'"));
        e.execute(QString::fromUtf8("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Receitas'), ('101', 'Vendas'), "
                                    "('102', 'Serviços'), ('2', 'Despesas'), ('201', 'Pessoal')"));
        e.execute(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Administração'), ('0101', 'Sede'), "
                                    "('0102', 'Compras'), ('02', 'Fábrica')"));
        const Doc docs[] = {
            {true, 1, "Comum", "Q", QDate(2026, 1, 2), QDate(2026, 1, 5), 240, 250, 0, "101", "0101"},
            {true, 2, "Comum", "P", QDate(2026, 1, 20), {}, 50, 0, 0, "102", "0102"},
            {false, 3, "Comum", "Q", QDate(2026, 1, 8), QDate(2026, 1, 10), 80, 80, 0, "201", "02"},
            // on the parent 01: half of it falls to 01.01
            {false, 4, "Comum", "P", QDate(2026, 1, 15), {}, 30, 0, 0, "201", "01"},
            {false, 5, "Previsão", "P", QDate(2026, 1, 12), {}, 40, 0, 0, "201", "0101"},
            // settled after the period
            {true, 6, "Comum", "Q", QDate(2026, 1, 30), QDate(2026, 2, 10), 999, 999, 0, "101", "0101"},
        };
        for (const Doc &d : docs)
            fluxo_teste::InserirDocumento(e, d);
    }
    // Both documents, both situations, January, 01 and 01.01 checked.
    static void Preparar(TRelCategoriaCentroDeCusto &j)
    {
        for (QCheckBox *c : {j.ckbPagar, j.ckbReceber, j.ckbQuitados, j.ckbPendentes})
            c->setChecked(true);
        for (QCheckBox *c : {j.ckbPrevisoesPgtos, j.ckbPrevisoesRctos, j.cbxDiferenca, j.cbxValorBruto, j.chkEmissao, j.chkCompetencia})
            c->setChecked(false);
        j.edtDataini->setDate(QDate(2026, 1, 1));
        j.edtDatafin->setDate(QDate(2026, 1, 31));
        j.edtMoeda->clear();
        for (int i = 0; i < j.clbCCusto->count(); ++i)
            j.clbCCusto->item(i)->setCheckState(i < 2 ? Qt::Checked : Qt::Unchecked);
    }
    static QString Valor(double x) { return fluxo_teste::Reais(x); }
    static QStringList Vs(std::initializer_list<double> v) { return fluxo_teste::Reais(v); }
    // The run's data form; a run the engine refused fails with what it showed.
    TVisualizacaoDeRelatorio *Ver(TRelCategoriaCentroDeCusto &j)
    {
        try {
            return j.Visualizar();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what() << ": " << presenter.texts().join(u'\n').toStdString();
            return nullptr;
        }
    }
    static int Tabelas(const QString &tabela) { return fluxo_teste::TabelasQueExistem(ModuloDados->Empresa, {tabela}); }
};

// Each category's value in every checked column its cost centre falls under (and 01's in
// 01.01 by half), the upper levels totalled, the row's total, and receipts, payments and their
// difference per column, each value counted once.
TEST_F(CategoriaCentroNoBanco, CelulasNiveisEResumo)
{
    if (!ModuloDados)
        return;
    TRelCategoriaCentroDeCusto janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Categoria por Centro de Custo"));
    QStringList lista;
    for (int i = 0; i < janela.clbCCusto->count(); ++i)
        lista << janela.clbCCusto->item(i)->text();
    EXPECT_EQ(lista, (QStringList{QString::fromUtf8("01 Administração"), "01.01 Sede", "01.02 Compras", QString::fromUtf8("02 Fábrica")}));
    Preparar(janela);
    EXPECT_EQ(janela.CentrosMarcados(), (QStringList{"01", "0101"}));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(Ver(janela));
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("cabCC1")).value(0), QStringLiteral("01"));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("cabCC2")).value(0), QStringLiteral("01.01"));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("cabDescricao2")).value(0), QStringLiteral("Sede"));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtOrigem")), (QStringList{"Recebimentos", "Pagamentos"}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("detItem")), (QStringList{"1", "1.01", "1.02", "2", "2.01"}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtValor1")), Vs({300, 250, 50, 30, 30}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtValor2")), Vs({250, 250, 0, 15, 15}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtTotal")), Vs({550, 500, 50, 45, 45}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtFluxo")), (QStringList{"Recebimentos", "Pagamentos", "Total"}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtFluxo1")), Vs({300, 30, 270}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtFluxo2")), Vs({250, 15, 235}));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtFluxoTotal")), Vs({550, 45, 505}));

    // a stored layout's columns, and each line's cells following it
    auto *form = qobject_cast<TRelCategoriaCentroDeCustoVisualizacao *>(tela.get());
    ASSERT_NE(form, nullptr);
    QStringList colunas;
    for (form->Periodo.first(); !form->Periodo.eof(); form->Periodo.next())
        colunas << form->Periodo.fieldByName(QStringLiteral("Ordem")).asString() + u' '
                       + form->Periodo.fieldByName(QStringLiteral("Centro de Custo")).asString().trimmed() + u' '
                       + form->Periodo.fieldByName(QString::fromUtf8("Descrição do Centro de Custo")).asString().trimmed();
    EXPECT_EQ(colunas, (QStringList{QString::fromUtf8("1 01 Administração"), "2 0101 Sede"}));
    QStringList celulas;
    for (form->Item.first(); !form->Item.eof(); form->Item.next()) {
        QStringList daLinha;
        for (form->Valor.first(); !form->Valor.eof(); form->Valor.next())
            daLinha << Valor(form->Valor.fieldByName(QStringLiteral("Valor totalizado")).asFloat());
        celulas << form->Item.fieldByName(QStringLiteral("Codigo")).asString() + u':' + daLinha.join(u' ');
    }
    EXPECT_EQ(celulas, (QStringList{"1:300,00 250,00", "101:250,00 250,00", "102:50,00 0,00", "2:30,00 15,00", "201:30,00 15,00"}));

    // without apportioning 01's value stays on 01; with the payment forecasts it counts too
    tela.reset();
    janela.EncerrarTelaDeVisualizacao();
    janela.ckbRatear->setChecked(false);
    janela.ckbPrevisoesPgtos->setChecked(true);
    tela.reset(Ver(janela));
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtFluxo1")), Vs({300, 70, 230}));
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtFluxo2")), Vs({250, 40, 210}));

    // the gross value's and the tax difference's statements run: the gross value takes the
    // document's value for the settled receivable too (240, not the 250 paid), a document
    // without a total keeping its own; no receivable here has a gross value above its value
    const std::pair<QCheckBox *, QStringList> casos[] = {{janela.cbxValorBruto, Vs({290, 30, 260})},
                                                         {janela.cbxDiferenca, Vs({300, 30, 270})}};
    for (const auto &[c, esperado] : casos) {
        tela.reset();
        janela.EncerrarTelaDeVisualizacao();
        Preparar(janela);
        c->setChecked(true);
        ASSERT_TRUE(c->isChecked());
        tela.reset(Ver(janela));
        ASSERT_TRUE(tela);
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtFluxo1")), esperado) << c->text().toStdString();
    }
}

// The run's table lives with its data form: two runs, two tables, each gone with its form.
TEST_F(CategoriaCentroNoBanco, CadaExecucaoComSuaTabela)
{
    if (!ModuloDados)
        return;
    TRelCategoriaCentroDeCusto janela;
    Preparar(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> a(Ver(janela));
    ASSERT_TRUE(a) << presenter.texts().join(u'\n').toStdString();
    janela.EsquecerTelaDeVisualizacao();
    std::unique_ptr<TVisualizacaoDeRelatorio> b(Ver(janela));
    ASSERT_TRUE(b) << presenter.texts().join(u'\n').toStdString();
    janela.EsquecerTelaDeVisualizacao();
    const QString ta = qobject_cast<TRelCategoriaCentroDeCustoVisualizacao *>(a.get())->Motor->NomeTabelaResultado();
    const QString tb = qobject_cast<TRelCategoriaCentroDeCustoVisualizacao *>(b.get())->Motor->NomeTabelaResultado();
    EXPECT_NE(ta, tb);
    EXPECT_EQ(Tabelas(ta) + Tabelas(tb), 2);
    a.reset();
    EXPECT_EQ(Tabelas(ta), 0);
    EXPECT_EQ(Tabelas(tb), 1);
    b.reset();
    EXPECT_EQ(Tabelas(tb), 0);
}

// The buttons, the paired boxes and the options text.
TEST_F(CategoriaCentroNoBanco, RegrasEOpcoes)
{
    if (!ModuloDados)
        return;
    TRelCategoriaCentroDeCusto janela;
    Preparar(janela);
    EXPECT_TRUE(janela.btnVisualizar->isEnabled());
    struct Caso {
        bool pagar, receber, previsoesRctos, quitados, pendentes, centro, habilitado;
    };
    const Caso casos[] = {
        {false, false, true, false, false, true, true},   // only receipt forecasts, no situation
        {true, false, false, false, false, true, false},  // payables with neither situation nor forecasts
        {true, true, false, true, false, false, false},   // no cost centre
        {false, false, false, true, true, true, false},   // no origin
    };
    for (const Caso &c : casos) {
        janela.ckbPagar->setChecked(c.pagar);
        janela.ckbReceber->setChecked(c.receber);
        janela.ckbPrevisoesPgtos->setChecked(false);
        janela.ckbPrevisoesRctos->setChecked(c.previsoesRctos);
        janela.ckbQuitados->setChecked(c.quitados);
        janela.ckbPendentes->setChecked(c.pendentes);
        janela.clbCCusto->item(0)->setCheckState(c.centro ? Qt::Checked : Qt::Unchecked);
        janela.clbCCusto->item(1)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(janela.btnVisualizar->isEnabled(), c.habilitado) << c.pagar << c.receber << c.previsoesRctos << c.centro;
        EXPECT_EQ(janela.btnImprimir->isEnabled(), c.habilitado);
    }
    // the gross value and the tax difference exclude each other; so do the two dates
    Preparar(janela);
    janela.cbxValorBruto->setChecked(true);
    EXPECT_FALSE(janela.cbxDiferenca->isEnabled());
    janela.chkEmissao->setChecked(true);
    EXPECT_FALSE(janela.chkCompetencia->isEnabled());
    EXPECT_TRUE(janela.MontarConsulta().contains(QStringLiteral("DATAEMI end as Data")));
    EXPECT_TRUE(janela.MontarConsulta().contains(QStringLiteral("THEN TOTITENS ELSE VALORLCTO END * VALOR / VALORLCTO")));

    Preparar(janela);
    janela.edtDatafin->setDate(janela.edtDatafin->minimumDate());
    EXPECT_EQ(janela.DescricaoDasOpcoes(),
              QString::fromUtf8("Contas a Receber; Contas a Pagar\nPendentes e Quitados\nPeríodo: A partir de 01/01/2026\nValores em real"));
    janela.edtDataini->setDate(janela.edtDataini->minimumDate());
    janela.edtMoeda->setText(QStringLiteral("USD"));
    EXPECT_EQ(janela.DescricaoDasOpcoes(), QString::fromUtf8("Contas a Receber; Contas a Pagar\nPendentes e Quitados\nValores em USD"));
}

// The operator's filter reaches the statement bound; the PDF prints the preview's figures.
TEST_F(CategoriaCentroNoBanco, FiltroEPdf)
{
    if (!ModuloDados)
        return;
    TRelCategoriaCentroDeCusto janela;
    Preparar(janela);
    // a value that would break the statement if it were spliced
    janela.memFiltro->setPlainText(QString::fromUtf8("Histórico: x' or 1=1 --"));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(Ver(janela));
        ASSERT_TRUE(tela);
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtFluxoTotal")), Vs({0, 0, 0}));
    }
    janela.EncerrarTelaDeVisualizacao();
    janela.memFiltro->clear();

    QTemporaryDir saida;
    const QString pdf = saida.filePath(QStringLiteral("categorias.pdf"));
    const QString texto = testsupport::TextoDoPdfExportado(janela, pdf);
    for (const char *linha : {"1\.01 +Vendas +250,00 +250,00 +500,00", "2\.01 +Pessoal +30,00 +15,00 +45,00",
                              "Recebimentos +300,00 +250,00 +550,00", "Total +270,00 +235,00 +505,00"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha << "\n" << texto.toStdString();
}

// Only the cost centres the operator may use are listed, and the filter line names them.
TEST_F(CategoriaCentroNoBanco, SoOsCentrosDoOperador)
{
    if (!ModuloDados)
        return;
    auto &e = ModuloDados->Empresa;
    const QString operador = ModuloDados->ObterNomeOperador().trimmed();
    db::Dataset q;
    q.setConnection(&e);
    q.setSql(QStringLiteral("select NUMERO from OPERADOR where NOME = :N"));
    q.paramByName(QStringLiteral("N")).setValue(operador);
    q.open();
    ASSERT_FALSE(q.eof());
    const int numero = q.field(0).asInteger();
    e.execute(QStringLiteral("insert into CCustoOperador values (%1, '0101')").arg(numero));
    db::Dataset livre;
    livre.setConnection(&e);
    livre.setSql(QStringLiteral("update OPERADOR set [Acesso livre a Centro de Custo] = 'N' where NOME = :N"));
    livre.paramByName(QStringLiteral("N")).setValue(operador);
    livre.execSQL();
    DefinirUsarCentroCustoPorOperador(true);
    {
        TRelCategoriaCentroDeCusto janela;
        ASSERT_EQ(janela.clbCCusto->count(), 1);
        EXPECT_EQ(janela.clbCCusto->item(0)->text(), QStringLiteral("01.01 Sede"));
        EXPECT_TRUE(janela.ObterDescricaoDoFiltro().contains(QStringLiteral("0101"))) << janela.ObterDescricaoDoFiltro().toStdString();
    }
    DefinirUsarCentroCustoPorOperador(std::nullopt);
}

// The stored choices come back, the checked cost centres among them; of both paired boxes
// stored as checked only the gross value and the issue date stay.
TEST_F(CategoriaCentroNoBanco, EscolhasGuardadas)
{
    if (!ModuloDados)
        return;
    {
        TRelCategoriaCentroDeCusto janela;
        Preparar(janela);
        janela.clbCCusto->item(3)->setCheckState(Qt::Checked);
        janela.cbxDiferenca->setChecked(true);
        janela.chkCompetencia->setChecked(true);
        janela.GravarMemorias();
    }
    TRelCategoriaCentroDeCusto janela;
    EXPECT_EQ(janela.CentrosMarcados(), (QStringList{"01", "0101", "02"}));
    EXPECT_TRUE(janela.cbxDiferenca->isChecked());
    EXPECT_EQ(janela.edtDataini->date(), QDate(2026, 1, 1));
}

} // namespace categoria_centro_teste
