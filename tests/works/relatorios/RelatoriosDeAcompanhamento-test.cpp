// The follow-up reports of one works and month over a real company (SQLite, and PostgreSQL in
// the _postgres run): the economic data real against predicted, and the direct expenses the
// month's production predicts, read back from their previews.
#include "Repositorio/core/Excecoes.h"
#include "works/relatorios/RelatoriosDeAcompanhamento.h"
#include "works/relatorios/RelatoriosMensaisDeObras.h"
#include "works/relatorios/RelatoriosDoCronograma.h"
#include "works/relatorios/RelatorioHistogramaInsumo.h"
#include "works/relatorios/ListagemDeServicos.h"
#include "works/relatorios/ListagemDeObra.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "works/support/BancoDaObra.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "platform/report/ReportDataset.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

using testsupport::textos;

namespace {

class RelatoriosDeAcompanhamento : public BancoDaObra {
protected:
    void SetUp() override
    {
        BancoDaObra::SetUp();
        if (!ModuloDados)
            return;
        Executar("insert into Obra ([Número], Nome, Tipo, BDI, DataInicio, [Custo Indireto]) values (1, 'Escola', 'Obra', 1.25, '2024-03-01', 300)");
        Executar("insert into [Serviço] ([Número], [Descrição], Unidade) values (10, 'Concreto', 'm3')");
        Executar("insert into [Serviço] ([Número], [Descrição], Unidade) values (20, 'Alvenaria', 'm2')");
        Insumo(1, "Material", 0, "CODREF", "'CIM'");
        Insumo(2, "Mão de obra", 0, "CODREF", "'PED'");
        // 0101 costs 2 × 10 ÷ 8 + 5 = 7,50 (price 9,375), 0102 costs 14 (price 17,50)
        a = Linha(1, "0101", 40, 10, 8);
        Item(a, 2, 2, 10.0);
        Item(a, 1, 1, 5.0);
        b = Linha(1, "0102", 10, 20, 1);
        Item(b, 1, 2, 7.0);
        // half of 0101 and all of 0102 scheduled in March, the other half in April
        Cronograma(a, 0, 50);
        Cronograma(a, 1, 50);
        Cronograma(b, 0, 100);
        // two March bulletins, 0101 produced 4 and then 6, and one of April
        Boletim(1, "2024-03-05", "2024-03-19");
        Boletim(3, "2024-03-20", "2024-03-31");
        Boletim(2, "2024-04-01", "2024-04-30");
        Producao(1, a, 4);
        Producao(1, b, 2);
        Producao(3, a, 6);
        Producao(2, a, 100);
        Executar("insert into Consumo (Boletim, Qtde, Valor) values (1, 10, 5)");
        Executar("insert into Consumo (Boletim, Qtde, Valor) values (2, 1, 999)");
        Executar("insert into DOCREC (NUMINT, Obra, DATAEMI, Tipo, TOTITENS, VALORLCTO) values (8001, 1, '2024-03-10', 'Venda', 200, 210)");
        Executar("insert into DOCREC (NUMINT, Obra, DATAEMI, Tipo, TOTITENS, VALORLCTO) values (8002, 1, '2024-03-31', 'Comum', 0, 100)");
        Executar("insert into DOCREC (NUMINT, Obra, DATAEMI, Tipo, TOTITENS, VALORLCTO) values (8003, 1, '2024-03-15', 'Outro', 999, 999)");
        Executar("insert into DOCREC (NUMINT, Obra, DATAEMI, Tipo, TOTITENS, VALORLCTO) values (8004, 1, '2024-04-01', 'Venda', 500, 500)");
    }
    void Cronograma(int linha, int mes, int porcentual)
    {
        Executar(QString::fromUtf8("insert into [CronogramaServiçoObra] ([Id_ServiçosObra], [Programação], [Mês], Porcentual) values (%1, 1, %2, %3)")
                     .arg(linha)
                     .arg(mes)
                     .arg(porcentual)
                     .toUtf8()
                     .constData());
    }
    void Boletim(int numero, const char *inicio, const char *final)
    {
        Executar(QStringLiteral("insert into Boletim ([Número], Obra, Inicio, Final) values (%1, 1, '%2', '%3')")
                     .arg(numero)
                     .arg(QLatin1String(inicio), QLatin1String(final))
                     .toUtf8()
                     .constData());
    }
    void Producao(int boletim, int linha, double qtde)
    {
        Executar(QString::fromUtf8("insert into [Produção] (Boletim, [Id_ServiçosObra], Qtde) values (%1, %2, %3)")
                     .arg(boletim)
                     .arg(linha)
                     .arg(qtde)
                     .toUtf8()
                     .constData());
    }
    int a = 0, b = 0;
};

TEST_F(RelatoriosDeAcompanhamento, DadosEconomicosDoMes)
{
    const std::vector<TDadoEconomico> marco = DadosEconomicosDaObra(1, QDate(2024, 3, 17));
    ASSERT_EQ(marco.size(), 3u);
    EXPECT_EQ(marco[0].tipo, QStringLiteral(" Faturamento"));
    // the sale's items and the common document's value; other kinds and April's left out
    EXPECT_NEAR(marco[0].real.toDouble(), 300, 1e-6);
    // 10 of 0101 at 9,375 and 2 of 0102 at 17,50
    EXPECT_NEAR(marco[0].previsto.toDouble(), 128.75, 1e-6);
    EXPECT_NEAR(marco[1].real.toDouble(), 50, 1e-6);
    // 10 × 7,50 + 2 × 14 of direct cost and the indirect 300 in March's share of the scheduled
    // price: (187,50 + 175) of 550
    EXPECT_NEAR(marco[1].previsto.toDouble(), 103 + 300 * 362.5 / 550, 1e-6);
    EXPECT_NEAR(marco[2].real.toDouble(), 250, 1e-6);
    EXPECT_NEAR(marco[2].previsto.toDouble(), 128.75 - 103 - 300 * 362.5 / 550, 1e-6);

    // February has no document nor bulletin: every side empty
    for (const TDadoEconomico &d : DadosEconomicosDaObra(1, QDate(2024, 2, 1))) {
        EXPECT_TRUE(d.real.isNull()) << d.tipo.toStdString();
        EXPECT_TRUE(d.previsto.isNull()) << d.tipo.toStdString();
    }
    // a schedule that prices nothing shares no indirect cost, and divides by nothing
    Executar("update [CronogramaServiçoObra] set Porcentual = 0");
    EXPECT_NEAR(DadosEconomicosDaObra(1, QDate(2024, 3, 1))[1].previsto.toDouble(), 103, 1e-6);

    TRelatorioDadosEconomicos janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Dados economicos "));
    janela.edtObra->setText(QStringLiteral("1"));
    janela.edtMes->setDate(QDate(2024, 3, 9));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetReal")),
              (QStringList{QStringLiteral("300,00"), QStringLiteral("50,00"), QStringLiteral("250,00")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetPrevisto")),
              (QStringList{QStringLiteral("128,75"), QStringLiteral("103,00"), QStringLiteral("25,75")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memMes")), QStringList{QStringLiteral("mar/2024")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memRodape")), QStringList{QStringLiteral(" LB / F =  83,33 %")});
    // the real and predicted charts under the lines
    for (const char *grafico : {"chtGrafico0", "chtGrafico1"}) {
        int desenhos = 0;
        for (const report::PreparedPage &p : tela->Preparado().pages)
            for (const report::PreparedItem &i : p.items)
                desenhos += i.name == QLatin1String(grafico) && i.kind == report::PreparedItem::Kind::Picture;
        EXPECT_EQ(desenhos, 1) << grafico;
    }
}

TEST_F(RelatoriosDeAcompanhamento, DespesasDiretasDosServicosMarcados)
{
    TRelatorioDespesasDiretasPrevistasProducaoReal janela(nullptr, {}, true);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Despesas diretas prev. produção real - Analítico"));
    janela.edtObra->setText(QStringLiteral("1"));
    janela.edtMes->setDate(QDate(2024, 3, 1));
    // each service with its share of the works' price (375 and 175 of 550), largest first
    ASSERT_EQ(janela.clbServicos->count(), 2);
    EXPECT_EQ(janela.clbServicos->item(0)->text(), QStringLiteral("10 Concreto (68,18%)"));
    EXPECT_EQ(janela.clbServicos->item(1)->text(), QStringLiteral("20 Alvenaria (31,82%)"));
    try {
        janela.Servicos();
        ADD_FAILURE() << "sem serviço marcado";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Um dos serviços deverá ser selecionado..."));
    }
    janela.clbServicos->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(janela.Servicos(), QList<int>{10});
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    // 0101 at the largest quantity March produced, 6, each item once: labour 2,5 and cement 5
    QStringList tipos = textos(tela->Preparado(), QStringLiteral("DetTipo"));
    QStringList totais = textos(tela->Preparado(), QStringLiteral("DetTotal"));
    ASSERT_EQ(tipos.size(), 2);
    ASSERT_EQ(totais.size(), 2);
    QMap<QString, QString> porTipo{{tipos[0], totais[0]}, {tipos[1], totais[1]}};
    EXPECT_EQ(porTipo.value(QStringLiteral("Material")), QStringLiteral("30,00"));
    EXPECT_EQ(porTipo.value(QString::fromUtf8("Mão de obra")), QStringLiteral("15,00"));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetQtde")), (QStringList{QStringLiteral("6,00"), QStringLiteral("6,00")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("TotTotal")), QStringList{QStringLiteral("45,00")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memRodapeObra")), QStringList{QStringLiteral("OBRA: 1 - Escola")});
    // the chart's bars: each kind's total over the services ticked
    db::Dataset *grafico = tela->Relatorio.findDataset(QStringLiteral("Grafico"))->dbDataset();
    QStringList barras;
    for (grafico->first(); !grafico->eof(); grafico->next())
        barras << grafico->fieldByName(QStringLiteral("TipoInsumo")).asString() + QStringLiteral(" ") +
                      QString::number(grafico->fieldByName(QStringLiteral("Total")).value().toDouble());
    barras.sort();
    EXPECT_EQ(barras, (QStringList{"Material 30", QString::fromUtf8("Mão de obra 15")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("chtGrafico0")).size(), 1);

    // the service ticked is a bound value: another number prints nothing of 0101
    EXPECT_TRUE(SqlDasDespesasDiretas(2).contains(QStringLiteral(":S0, :S1")));
    janela.clbServicos->item(0)->setCheckState(Qt::Unchecked);
    janela.clbServicos->item(1)->setCheckState(Qt::Checked);
    tela.reset(janela.Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetTotal")), QStringList{QStringLiteral("28,00")});
}

TEST_F(RelatoriosDeAcompanhamento, ListasDoMesDeTodasAsObras)
{
    // a second works billed in March without bulletins, and a budget's expenses left out
    Executar("insert into Obra ([Número], Nome, Tipo) values (2, 'Ponte', 'Obra')");
    Executar(QString::fromUtf8("insert into Obra ([Número], Nome, Tipo) values (3, 'Previsto', 'Orçamento')").toUtf8().constData());
    Executar("insert into DOCREC (NUMINT, Obra, DATAEMI, Tipo, TOTITENS, VALORLCTO) values (8005, 2, '2024-03-01', 'Venda', 120, 0)");
    Executar("insert into Boletim ([Número], Obra, Inicio, Final) values (9, 3, '2024-03-02', '2024-03-03')");
    Executar("insert into Consumo (Boletim, Qtde, Valor) values (9, 1, 70)");
    struct Caso {
        TListaMensalDeObras tipo;
        const char *coluna;
        QStringList obras, valores, rodape;
    };
    const Caso casos[] = {
        {TListaMensalDeObras::Despesas, "DetDespesas", {"1"}, {"50,00"}, {QString::fromUtf8("SUPERINTENDÊNCIA DE OBRAS")}},
        {TListaMensalDeObras::Faturamento, "DetFaturamento", {"1", "2"}, {"300,00", "120,00"}, {" Faturamento Total = R$ 420,00"}},
        // the works without bulletins shows its billing as profit
        {TListaMensalDeObras::Resultado, "DetLucro", {"1", "2"}, {"250,00", "120,00"}, {" Lucro Total = R$ 370,00 (88,10 %)"}},
    };
    for (const Caso &c : casos) {
        TRelatorioMensalDeObras janela(c.tipo);
        janela.edtMes->setDate(QDate(2024, 3, 31));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << janela.windowTitle().toStdString();
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetNumero")), c.obras) << janela.windowTitle().toStdString();
        EXPECT_EQ(textos(tela->Preparado(), QString::fromLatin1(c.coluna)), c.valores) << janela.windowTitle().toStdString();
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memRodape")), c.rodape) << janela.windowTitle().toStdString();
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memMes")), QStringList{QStringLiteral("mar/2024")});
        // a chart of each column summed
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("chtGrafico%1").arg(c.tipo == TListaMensalDeObras::Resultado ? 2 : 0)).size(), 1);
    }

    // the filter on the works
    TRelatorioMensalDeObras resultado(TListaMensalDeObras::Resultado);
    resultado.edtMes->setDate(QDate(2024, 3, 1));
    resultado.memFiltro->setPlainText(QString::fromUtf8("Número da obra: 2"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(resultado.Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetNumero")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetDespesas")), QStringList{QStringLiteral("0,00")});

    // an open works editor's works goes into the filter text
    const QString linha = QString::fromUtf8("Número da obra: 12");
    EXPECT_EQ(TRelatorioMensalDeObras::FiltroComObra(TextoSemFiltro, 12), linha);
    EXPECT_EQ(TRelatorioMensalDeObras::FiltroComObra(QStringLiteral("Nome da obra: Escola"), 12), linha + QStringLiteral("\nNome da obra: Escola"));
    EXPECT_EQ(TRelatorioMensalDeObras::FiltroComObra(QString::fromUtf8("Nome da obra: Escola\nNúmero da obra: 5"), 12),
              QStringLiteral("Nome da obra: Escola\n") + linha);
}

TEST_F(RelatoriosDeAcompanhamento, CronogramaComTodosOsMeses)
{
    // asked from March for 6 months: the two scheduled months and four more at zero
    const std::vector<TLinhaDoCronogramaMensal> c = CronogramaDaObra(1, QDate(2024, 3, 10), 6);
    QStringList linhas;
    for (const TLinhaDoCronogramaMensal &l : c)
        linhas << QStringLiteral("%1 %2 %3").arg(l.mes.toString(QStringLiteral("MM")), l.codigo, QString::number(l.quantidade));
    EXPECT_EQ(linhas, (QStringList{"03  0", "03 0101 20", "03 0102 10", "04  0", "04 0101 20", "05  0", "06  0", "07  0", "08  0"}));
    EXPECT_NEAR(c[1].preco, 9.38, 1e-9);
    EXPECT_NEAR(c[1].valor, 187.5, 1e-9);
    EXPECT_NEAR(c[1].custo, 7.5, 1e-9);
    EXPECT_FALSE(c[1].barra.trimmed().isEmpty());
    // a window that begins after the schedule's months has their zeros only
    EXPECT_EQ(CronogramaDaObra(1, QDate(2024, 5, 1), 2).size(), 2u);

    TRelatorioCronogramaDeServicos janela;
    EXPECT_EQ(janela.edtNumMeses->value(), 1);
    EXPECT_EQ(janela.edtNumMeses->maximum(), 99);
    janela.edtObra->setText(QStringLiteral("1"));
    janela.edtMesInicial->setDate(QDate(2024, 3, 1));
    janela.edtNumMeses->setValue(2);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    // a line per row with its value in each month side by side, and the months' total under them
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabV0")), QStringList{QStringLiteral("mar/2024")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabV1")), QStringList{QStringLiteral("abr/2024")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabV2")), QStringList{QString()});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCodigo")), (QStringList{"0101", "0102", ""}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetV0")), (QStringList{"187,50", "175,00", "362,50"}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetV1")), (QStringList{"187,50", "0,00", "187,50"}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetV2")), (QStringList{"", "", ""}));
    // the header has the months asked, and the chart's months their quantity
    db::Dataset *obra = tela->Relatorio.findDataset(QStringLiteral("Obra"))->dbDataset();
    ASSERT_NE(obra, nullptr);
    EXPECT_EQ(obra->fieldByName(QStringLiteral("Numero de meses")).value().toInt(), 2);
    db::Dataset *grafico = tela->Relatorio.findDataset(QStringLiteral("Grafico"))->dbDataset();
    ASSERT_NE(grafico, nullptr);
    QStringList meses;
    for (grafico->first(); !grafico->eof(); grafico->next())
        meses << grafico->fieldByName(QStringLiteral("Texto")).asString() + QStringLiteral(" ") +
                     QString::number(grafico->fieldByName(QStringLiteral("Quantidade")).value().toDouble());
    EXPECT_EQ(meses, (QStringList{"mar/2024 30", "abr/2024 20"}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("chtGrafico")).size(), 1);
    // nine months: a second block from September, its last three months empty
    janela.edtNumMeses->setValue(9);
    tela.reset(janela.Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabV0")), (QStringList{"mar/2024", "set/2024"}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabV3")), (QStringList{"jun/2024", ""}));
    // outside the works follow-up the works group reads as a budget's
    EXPECT_EQ(janela.grpObra->title(), QString::fromUtf8(" Orçamento "));
}

TEST_F(RelatoriosDeAcompanhamento, HistogramaPorMesDaObra)
{
    struct Caso {
        QDate inicio;
        double duracao;
        int meses;
    };
    for (const Caso &c : {Caso{{2024, 3, 15}, 4.2, 6}, Caso{{2024, 3, 1}, 4.2, 5}, Caso{{2024, 3, 1}, 4, 4}, Caso{{2024, 3, 2}, 0, 1}})
        EXPECT_EQ(MesesDoHistograma(c.inicio, c.duracao), c.meses) << c.inicio.toString().toStdString() << " " << c.duracao;

    // three months of works: cement 40 in March (half of 0101's 40 and all of 0102's 20), 20 in
    // April, none in May; labour 10 hours of 0101 split in two
    Executar("update Obra set [Duração] = 3 where [Número] = 1");
    QStringList linhas;
    for (const TMesDoInsumo &l : HistogramaDaObra(1, {QStringLiteral("Material"), QString::fromUtf8("Mão de obra")}))
        linhas << QStringLiteral("%1 %2 %3").arg(l.codigo, l.mes.toString(QStringLiteral("MM")), QString::number(l.quantidade));
    EXPECT_EQ(linhas, (QStringList{"CIM 03 40", "CIM 04 20", "CIM 05 0", "PED 03 5", "PED 04 5", "PED 05 0"}));

    TRelatorioHistogramaInsumo janela;
    janela.edtObra->setText(QStringLiteral("1"));
    janela.chkMaterial->setChecked(false);
    try {
        janela.Tipos();
        ADD_FAILURE() << "sem grupo marcado";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Pelo menos um dos grupos de insumos deve ser selecionado"));
    }
    janela.chkMaoDeObra->setChecked(true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    // labour alone: its line with the works' three months side by side
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabV0")), QStringList{QStringLiteral("mar/2024")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabV2")), QStringList{QStringLiteral("mai/2024")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCodigo")), QStringList{QStringLiteral("PED")});
    const std::pair<const char *, const char *> colunas[] = {{"DetV0", "5,0000"}, {"DetV1", "5,0000"}, {"DetV2", "0,0000"}, {"DetV3", ""}};
    for (const auto &[coluna, valor] : colunas)
        EXPECT_EQ(textos(tela->Preparado(), QLatin1String(coluna)), QStringList{QLatin1String(valor)}) << coluna;
    // `Mes`: the months the schedule begins in, March and April
    db::Dataset *mes = tela->Relatorio.findDataset(QStringLiteral("Mes"))->dbDataset();
    QStringList meses;
    for (mes->first(); !mes->eof(); mes->next())
        meses << QStringLiteral("%1/%2").arg(mes->fieldByName(QStringLiteral("Mes")).value().toInt()).arg(mes->fieldByName(QStringLiteral("Ano")).value().toInt());
    EXPECT_EQ(meses, (QStringList{"3/2024", "4/2024"}));
}

TEST_F(RelatoriosDeAcompanhamento, ListagemDoCatalogo)
{
    // Alvenaria's second item stands for the Concreto composition
    Insumo(5, "Diversos", 0, "[Serviço]", "10");
    Executar("update REF set IDENT = 'Concreto usinado' where NUMREF = 5");
    Executar(QString::fromUtf8("insert into [ItensServiço] ([Serviço], Material, Qtde) values (20, 1, 2)").toUtf8().constData());
    Executar(QString::fromUtf8("insert into [ItensServiço] ([Serviço], Material, Qtde) values (20, 5, 0.5)").toUtf8().constData());
    TListagemDeServicos janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Listagem de serviços"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    // the composition without items shows once
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetNumero")), (QStringList{"10", "20", "20"}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetServicoPai")), (QStringList{"", "", "10"}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetDescricaoPai")), (QStringList{"", "", "Concreto"}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetQtde")), (QStringList{"", "2,0000", "0,5000"}));
}

TEST_F(RelatoriosDeAcompanhamento, DadosDaObraPeloMenu)
{
    Executar(QString::fromUtf8("insert into Obra ([Número], Nome, Tipo, BDI) values (4, 'Previsto', 'Orçamento', 1)").toUtf8().constData());
    const int c = Linha(4, "01", 3, 20, 1);
    Item(c, 1, 1, 8.0);
    struct Caso {
        bool obra;
        QStringList obras;
    };
    // from the follow-up menu works only, from the budget's budgets too
    for (const Caso &k : {Caso{true, {"1", "1"}}, Caso{false, {"1", "1", "4"}}}) {
        TListagemDeObra janela(k.obra);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetObra")), k.obras) << k.obra;
        if (!k.obra)
            continue;
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetValor"))[1], QStringLiteral("17,50"));
        // the works' direct cost: 40 × 7,50 + 10 × 14
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCustoDireto")), (QStringList{"440,00", "440,00"}));
        // each works' cost and price at its rows' quantities, and the company's parameters
        db::Dataset *valores = tela->Relatorio.findDataset(QStringLiteral("ValoresDaObra"))->dbDataset();
        ASSERT_TRUE(valores->locate(QStringLiteral("Obra"), 1));
        EXPECT_NEAR(valores->fieldByName(QStringLiteral("CustoObra")).value().toDouble(), 440, 1e-6);
        EXPECT_NEAR(valores->fieldByName(QStringLiteral("PrecoObra")).value().toDouble(), 40 * 9.375 + 10 * 17.5, 1e-6);
        EXPECT_NE(tela->Relatorio.findDataset(QStringLiteral("Parametros"))->dbDataset()->findField(QStringLiteral("RAZAO_SOC")), nullptr);
    }
}

TEST_F(RelatoriosDeAcompanhamento, CustoUnitarioPorItem)
{
    TListagemDeObra janela(true, nullptr, {}, true);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Relatório Custo Unitario do Serviço"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    // a line per row, its items under it kind by kind: 0101's cement and its labour over its
    // production of 8, then 0102's cement
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCodigo")), (QStringList{"0101", "0102"}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCustoServico")), (QStringList{"7,5000", "14,0000"}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("MateriaisCusto")), (QStringList{"5,0000", "14,0000"}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("MaoDeObraCusto")), QStringList{QStringLiteral("2,5000")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("MaoDeObraCodref")), QStringList{QStringLiteral("PED")});
    EXPECT_TRUE(textos(tela->Preparado(), QStringLiteral("EquipamentosCusto")).isEmpty());
    const int paginas = tela->Preparado().pageCount();
    // a page for each row when asked
    ASSERT_NE(janela.chkQuebra, nullptr);
    janela.chkQuebra->setChecked(true);
    tela.reset(janela.Visualizar());
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(tela->Preparado().pageCount(), 2);
    EXPECT_TRUE(tela->Relatorio.variables().contains(QStringLiteral("Quebra")));

    // the analytic data: the same lines with the row's unit price, and no page break to ask
    TListagemDeObra analitico(true, nullptr, {}, false, true);
    EXPECT_EQ(analitico.windowTitle(), QString::fromUtf8("Dados da obra analítico"));
    EXPECT_EQ(analitico.chkQuebra, nullptr);
    tela.reset(analitico.Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetValorServico")), (QStringList{"9,38", "17,50"}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("MateriaisCusto")), (QStringList{"5,0000", "14,0000"}));
}

}
