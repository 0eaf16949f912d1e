// "Centro de custo X Categoria Agrupável" on a real company: documents settled and pending on
// three cost centres, one a child of another, a payable forecast and a purchase order, a model
// whose lines come in an order of their own and one matching nothing; every cell, total and
// balance against the fixture's own sums, the enabling rules and the options text.
#include "Sf/fluxo/CentroDeCustoXCategoriaAgrupavel.h"

#include "DocumentosDoFluxo.h"
#include "../../Repositorio/reports/ItensPreparados.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <gtest/gtest.h>

namespace centro_de_custo_agrupavel_teste {

using namespace sf;

class CentroDeCustoNoBanco : public ModuloConectado {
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
        e.execute(QString::fromUtf8("insert into EVENTO (CONTAEV, DESCEVENTO) values ('101', 'Vendas'), ('102', 'Serviços'), "
                                    "('201', 'Pessoal'), ('202', 'Aluguel')"));
        // 0102 sits under 01; 03 has no values; 02 is never checked
        e.execute(QStringLiteral("update PEMPRESA set MASCCCUSTO = 'XX.XX'"));
        e.execute(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Administração'), ('0102', 'Compras'), "
                                    "('02', 'Fábrica'), ('03', 'Projetos')"));
        const Doc docs[] = {
            {true, 1, "Comum", "Q", QDate(2026, 1, 2), QDate(2026, 1, 5), 240, 250, 0, "101", "01"},
            {true, 2, "Comum", "P", QDate(2026, 1, 20), {}, 50, 0, 0, "102", "0102"},
            {false, 3, "Comum", "Q", QDate(2026, 1, 8), QDate(2026, 1, 10), 80, 80, 0, "201", "02"},
            {false, 4, "Comum", "P", QDate(2026, 1, 15), {}, 30, 0, 0, "201", "01"},
            {false, 5, "Previsão", "P", QDate(2026, 1, 12), {}, 40, 0, 60, "202", "01"},
            // settled after the period: out of it
            {false, 6, "Comum", "Q", QDate(2026, 1, 30), QDate(2026, 2, 10), 999, 999, 0, "201", "01"},
        };
        for (const Doc &d : docs)
            fluxo_teste::InserirDocumento(e, d);
        // an open purchase order on 01
        e.execute(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, SITPED, DATAEMI, DATAVENC, VALOR) "
                                 "values (41, 7, 'A', '2026-01-02', '2026-01-18', 45)"));
        e.execute(QStringLiteral("insert into PEDIDOCC (NUMPED, CONTAEV, CONTACC, VALOR) values (41, '201', '01', 45)"));
        e.execute(QString::fromUtf8("insert into ModeloFluxo ([Descrição]) values ('Por centro')"));
        db::Dataset n;
        n.setConnection(&e);
        n.setSql(QString::fromUtf8("select max([Número]) from ModeloFluxo"));
        n.open();
        modelo = n.field(0).asInteger();
        // entered out of their order; "Nada" matches no category
        const char *const linhas[][5] = {
            {"3", "Pessoal", "+201", "Despesa", "Não"}, {"1", "Vendas", "+101", "Receita", "Não"},
            {"4", "Nada", "+999%", "Receita", "Não"},   {"2", "Serviços", "+102", "Receita", "Não"},
            {"5", "Aluguel", "+202", "Despesa", "Não"},
        };
        for (const auto &l : linhas)
            fluxo_teste::InserirLinhaDoModelo(e, modelo, l);
    }
    // January, settled and pending, every origin, 01, 0102 and 03 checked, a typed 1000.
    void Preparar(TCentroDeCustoXCategoriaAgrupavel &j)
    {
        j.edtNumeroModelo->setText(QString::number(modelo));
        j.edtDataIni->setDate(QDate(2026, 1, 1));
        j.edtDataFim->setDate(QDate(2026, 1, 31));
        j.ckbPendentes->setChecked(true);
        j.clbOrigem->item(2)->setCheckState(Qt::Checked);
        // 01, 01.02 and 03 of the list in the codes' order
        for (int i : {0, 1, 3})
            j.clbCCusto->item(i)->setCheckState(Qt::Checked);
        j.rdbInformarSaldo->setChecked(true);
        j.edtSaldoInicial->setText(QStringLiteral("1000"));
    }
    static QStringList Vs(std::initializer_list<double> v) { return fluxo_teste::Reais(v); }
    int modelo = 0;
};

// Each value under its own cost centre only (0102's 50 never under 01, 02's 80 nowhere), a line
// matching nothing and a centre with no values printing zeros, the columns in the lines' order,
// the forecast and the order apart from the realised cells with their kind's sign, the row's
// total and the running balance from the typed 1000.
TEST_F(CentroDeCustoNoBanco, CelulasTotaisESaldo)
{
    if (!ModuloDados)
        return;
    TCentroDeCustoXCategoriaAgrupavel janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Centro de custo X Categoria Agrupável"));
    ASSERT_EQ(janela.clbCCusto->count(), 4);
    // each code through the company's mask
    QStringList lista;
    for (int i = 0; i < janela.clbCCusto->count(); ++i)
        lista << janela.clbCCusto->item(i)->text();
    EXPECT_EQ(lista, (QStringList{QString::fromUtf8("01 Administração"), "01.02 Compras", QString::fromUtf8("02 Fábrica"), "03 Projetos"}));
    Preparar(janela);
    EXPECT_EQ(janela.MontarListaDeCentrosDeCusto(), QStringLiteral("'01','0102','03'"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    const report::PreparedReport &r = tela->Preparado();
    const QStringList titulos{"Vendas", QString::fromUtf8("Serviços"), "Pessoal", "Nada", "Aluguel", "Total"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdColuna") + (c < 5 ? QString::number(c + 1) : QStringLiteral("Total"))).value(0),
                  titulos[c]);
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mhdSaldoInicial")).value(0), QStringLiteral("Incial: 1.000,00"));
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtDescricao")), (QStringList{QString::fromUtf8("Administração"), "Compras", "Projetos"}));
    const std::vector<QStringList> realizado{
        Vs({250, 0, 0}), Vs({0, 50, 0}), Vs({-30, 0, 0}), Vs({0, 0, 0}), Vs({0, 0, 0}), Vs({220, 50, 0}),
    };
    const std::vector<QStringList> previsto{
        Vs({0, 0, 0}), Vs({0, 0, 0}), Vs({-45, 0, 0}), Vs({0, 0, 0}), Vs({-60, 0, 0}), Vs({-105, 0, 0}),
    };
    for (int c = 0; c < 6; ++c) {
        const QString sufixo = c < 5 ? QString::number(c + 1) : QStringLiteral("Total");
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtRealizado") + sufixo), realizado[c]) << titulos[c].toStdString();
        EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtPrevisto") + sufixo), previsto[c]) << titulos[c].toStdString();
    }
    // a centre with no values repeats the balance before it
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("mdtSaldo")), Vs({1220, 1270, 1270}));

    // settled only: the pending payable, the forecast and the order's side go
    tela.reset();
    janela.EncerrarTelaDeVisualizacao();
    janela.ckbPendentes->setChecked(false);
    janela.clbOrigem->item(2)->setCheckState(Qt::Unchecked);
    tela.reset(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtRealizadoTotal")), Vs({250, 0, 0}));
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtPrevistoTotal")), Vs({0, 0, 0}));
}

// The run's tables go with its data form.
TEST_F(CentroDeCustoNoBanco, TabelasDaExecucaoVaoComATela)
{
    if (!ModuloDados)
        return;
    TCentroDeCustoXCategoriaAgrupavel janela;
    Preparar(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    auto *form = qobject_cast<TCentroDeCustoXCategoriaAgrupavelVisualizacao *>(tela.get());
    ASSERT_NE(form, nullptr);
    const QStringList tabelas{form->Fluxo->Tabela(QStringLiteral("Fluxo")), form->Fluxo->Tabela(QStringLiteral("Valores")),
                              form->Fluxo->Tabela(QStringLiteral("Docfin")), form->Fluxo->Tabela(QStringLiteral("Pedidos"))};
    const auto existem = [&] { return fluxo_teste::TabelasQueExistem(ModuloDados->Empresa, tabelas); };
    EXPECT_EQ(existem(), 4);

    // A stored layout's datasets: the model's lines in their order, and each cost centre's
    // realised cells following the centre's row, in the columns' order.
    ASSERT_TRUE(form->Relatorio.findDataset(QStringLiteral("frpTitulos")) && form->Relatorio.findDataset(QStringLiteral("frpValores")));
    db::Dataset *titulos = &form->Titulos, *valores = &form->Valores;
    ASSERT_TRUE(titulos->isActive() && valores->isActive());
    std::map<int, QString> tituloDoId;
    QStringList ordem;
    for (titulos->first(); !titulos->eof(); titulos->next()) {
        ordem << titulos->fieldByName(QString::fromUtf8("Título")).asString();
        tituloDoId[titulos->fieldByName(QStringLiteral("ID")).asInteger()] = ordem.back();
    }
    EXPECT_EQ(ordem, (QStringList{"Vendas", QString::fromUtf8("Serviços"), "Pessoal", "Nada", "Aluguel"}));
    QStringList celulas;
    for (form->Centros.first(); !form->Centros.eof(); form->Centros.next()) {
        QStringList doCentro;
        int anterior = -1;
        for (valores->first(); !valores->eof(); valores->next()) {
            EXPECT_EQ(valores->fieldByName(QStringLiteral("Contacc")).asString().trimmed(),
                      form->Centros.fieldByName(QStringLiteral("Contacc")).asString());
            const QString titulo = tituloDoId[valores->fieldByName(QStringLiteral("Id")).asInteger()];
            const int coluna = int(ordem.indexOf(titulo));
            EXPECT_GT(coluna, anterior) << titulo.toStdString();
            anterior = coluna;
            if (std::abs(valores->fieldByName(QStringLiteral("Valor")).asFloat()) > 0.001)
                doCentro << titulo + u'=' + QString::number(valores->fieldByName(QStringLiteral("Valor")).asFloat());
        }
        celulas << form->Centros.fieldByName(QStringLiteral("Contacc")).asString() + u':' + doCentro.join(u',');
    }
    EXPECT_EQ(celulas, (QStringList{"01:Vendas=250,Pessoal=-30", QString::fromUtf8("0102:Serviços=50"), "03:"}));
    tela.reset();
    janela.EncerrarTelaDeVisualizacao();
    EXPECT_EQ(existem(), 0);
}

// The buttons wait for a model, both dates, a source and a cost centre; the balance's controls
// follow its choice; the options text names the choices.
TEST_F(CentroDeCustoNoBanco, RegrasDosControlesEOpcoes)
{
    if (!ModuloDados)
        return;
    struct Caso {
        const char *nome;
        std::function<void(TCentroDeCustoXCategoriaAgrupavel &)> mudar;
        bool pode;
    } casos[] = {
        {"tudo preenchido", [](auto &) {}, true},
        {"sem modelo", [](auto &j) { j.edtNumeroModelo->clear(); }, false},
        {"sem data final", [](auto &j) { j.edtDataFim->setDate(j.edtDataFim->minimumDate()); }, false},
        {"sem centro de custo", [](auto &j) { j.MarcarLista(j.clbCCusto, false); }, false},
        {"sem origem",
         [](auto &j) {
             for (int i = 0; i < 4; ++i)
                 j.clbOrigem->item(i)->setCheckState(Qt::Unchecked);
         },
         false},
        {"sem situação e sem pedidos",
         [](auto &j) {
             j.ckbQuitados->setChecked(false);
             j.ckbPendentes->setChecked(false);
             j.clbOrigem->item(2)->setCheckState(Qt::Unchecked);
         },
         false},
        {"só pedidos, sem situação",
         [](auto &j) {
             j.ckbQuitados->setChecked(false);
             j.ckbPendentes->setChecked(false);
         },
         true},
    };
    for (const Caso &c : casos) {
        TCentroDeCustoXCategoriaAgrupavel janela;
        Preparar(janela);
        c.mudar(janela);
        EXPECT_EQ(janela.btnVisualizar->isEnabled(), c.pode) << c.nome;
        EXPECT_EQ(janela.btnImprimir->isEnabled(), c.pode) << c.nome;
    }
    TCentroDeCustoXCategoriaAgrupavel janela;
    Preparar(janela);
    EXPECT_TRUE(janela.clbCampos->isHidden());
    EXPECT_TRUE(janela.edtSaldoInicial->isEnabled());
    EXPECT_FALSE(janela.clbContas->isEnabled());
    EXPECT_FALSE(janela.chkSTicado->isEnabled());
    janela.rdbEscolherContas->setChecked(true);
    EXPECT_FALSE(janela.edtSaldoInicial->isEnabled());
    EXPECT_TRUE(janela.clbContas->isEnabled());
    EXPECT_TRUE(janela.chkSTicado->isEnabled());
    janela.rdbTodasAsContas->setChecked(true);
    EXPECT_FALSE(janela.clbContas->isEnabled());
    janela.chkSaldoPedido->setChecked(true);
    EXPECT_EQ(janela.DescricaoDasOpcoes(),
              QString::fromUtf8("Contas a pagar; Contas a receber; Pedidos de compra\nPendentes e Quitados\nPeriodo: de 01/01/2026 até "
                                "31/01/2026\nConsiderar o saldo dos pedidos\nValores em real\nDiscriminado por centro de custo"));
    // the situation group goes with the documents' origins
    janela.clbOrigem->item(0)->setCheckState(Qt::Unchecked);
    janela.clbOrigem->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(janela.grbSituacao->isEnabled());
    EXPECT_TRUE(janela.chkSaldoPedido->isEnabled());
}

// Two runs open at once on one company, one of the receivables, the other of the payables: each
// reads only its own values from tables of its own.
TEST_F(CentroDeCustoNoBanco, DuasExecucoesAbertasCadaUmaComSeusValores)
{
    if (!ModuloDados)
        return;
    TCentroDeCustoXCategoriaAgrupavel receber, pagar;
    Preparar(receber);
    Preparar(pagar);
    receber.clbOrigem->item(0)->setCheckState(Qt::Unchecked);
    receber.clbOrigem->item(2)->setCheckState(Qt::Unchecked);
    pagar.clbOrigem->item(1)->setCheckState(Qt::Unchecked);
    std::unique_ptr<TVisualizacaoDeRelatorio> a(receber.Visualizar()), b(pagar.Visualizar());
    ASSERT_TRUE(a && b) << presenter.texts().join(u'\n').toStdString();
    EXPECT_NE(qobject_cast<TCentroDeCustoXCategoriaAgrupavelVisualizacao *>(a.get())->Fluxo->Tabela(QStringLiteral("Fluxo")),
              qobject_cast<TCentroDeCustoXCategoriaAgrupavelVisualizacao *>(b.get())->Fluxo->Tabela(QStringLiteral("Fluxo")));
    EXPECT_EQ(testsupport::textos(a->Preparado(), QStringLiteral("mdtRealizadoTotal")), Vs({250, 50, 0}));
    EXPECT_EQ(testsupport::textos(a->Preparado(), QStringLiteral("mdtPrevistoTotal")), Vs({0, 0, 0}));
    EXPECT_EQ(testsupport::textos(b->Preparado(), QStringLiteral("mdtRealizadoTotal")), Vs({-30, 0, 0}));
    EXPECT_EQ(testsupport::textos(b->Preparado(), QStringLiteral("mdtPrevistoTotal")), Vs({-105, 0, 0}));
}

// The operator's filter reaches every source bound; the PDF prints the preview's figures; the
// text export against its golden file.
TEST_F(CentroDeCustoNoBanco, FiltroPdfETexto)
{
    if (!ModuloDados)
        return;
    TCentroDeCustoXCategoriaAgrupavel janela;
    Preparar(janela);
    // a value that would break the statement if it were spliced
    janela.memFiltro->setPlainText(QString::fromUtf8("Histórico: x' or 1=1 --"));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtRealizadoTotal")), Vs({0, 0, 0}));
    }
    janela.EncerrarTelaDeVisualizacao();
    janela.memFiltro->clear();

    QTemporaryDir saida;
    const QString pdf = saida.filePath(QStringLiteral("centros.pdf"));
    const QString texto = testsupport::TextoDoPdfExportado(janela, pdf);
    janela.cbxExportar->setChecked(false);
    for (const char *linha : {"Administração +250,00 +0,00 +0,00 +0,00 +-30,00 +-45,00 +0,00 +0,00 +0,00 +-60,00 +220,00 +-105,00 +1\\.220,00",
                              "Projetos( +0,00){12} +1\\.270,00"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha << "\n" << texto.toStdString();

    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Sf/fluxo/golden/centro-de-custo-agrupavel.txt"));
    QLocale::setDefault(local);
}

} // namespace centro_de_custo_agrupavel_teste
