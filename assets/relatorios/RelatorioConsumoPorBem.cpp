/*
 * Adds up the value of issued items per asset over a period and prints each asset's share of the
 * whole. One item query serves three uses: the grouped rows, the overall total, and a result
 * without rows that supplies the columns for filtering. The options window creates the preview and
 * then completes its queries with order, filter and period, so those steps have an effect only
 * while TelaDeVisualizacao is this report's preview. Filter and period go to both queries, which
 * keeps the percentages consistent with the rows.
 */
#include "assets/relatorios/RelatorioConsumoPorBem.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>

namespace consumo_por_bem {

// Each issued item that names an asset, its value shared among its document's cost centres so
// that an item counts once however many cost-centre rows the document has.
const char *const kItensDoBem[] = {
    "select * from (select BENS.NUMBEM as Bem, BENS.DESRESBEM as [Descrição],",
    " DOCRECIT.VALOR * DOCRECIT.QTDE * coalesce(1.0 * DOCRECCC.VALOR / nullif((select sum(y.VALOR) from DOCRECCC y where y.NUMDOC = DOCREC.NUMINT), 0), 1) as Consumo,",
    " DOCRECCC.CONTACC as [Centro de Custo], DOCRECIT.NUMREF as Produto, DOCREC.LOCAL as Local, DOCREC.FILIAL as Filial",
    " from DOCRECIT inner join DOCREC on DOCREC.NUMINT = DOCRECIT.NUMINT inner join BENS on BENS.NUMBEM = DOCRECIT.BEM",
    " left outer join DOCRECCC on DOCRECCC.NUMDOC = DOCREC.NUMINT",
    " where DOCREC.DATSAI >= :DATAINI and DOCREC.DATSAI < :DATAFIM) t",
    "/*WHERE*/",
};

// Makes either query by replacing the head of the first line. The cut goes by length alone, so
// that line must keep starting with exactly "select * from (". The total returns early, without
// grouping or order marker, and gives a single row.
QStringList Consulta(bool total)
{
    QStringList sql;
    for (const char *l : kItensDoBem)
        sql << QString::fromUtf8(l);
    if (total) {
        sql[0] = QStringLiteral("select sum(Consumo) as Total from (") + sql[0].mid(QStringLiteral("select * from (").size());
        return sql;
    }
    // The sum puts the shares of an item together again: 2 units at 50 in a document split 30 and
    // 70 between cost centres arrive as rows of 30 and 70 and add up to 100. An item whose
    // document has no cost centre takes the factor 1 and counts whole.
    sql[0] = QString::fromUtf8("select Bem, [Descrição], sum(Consumo) as Consumo from (") + sql[0].mid(QStringLiteral("select * from (").size());
    // The grouping comes after the filter marker, so a condition acts on the single rows.
    // Filtering by cost centre thus leaves only that centre's share in the asset's consumption.
    sql << QString::fromUtf8("group by Bem, [Descrição]") << QStringLiteral("/*ORDER*/");
    return sql;
}

}

using namespace consumo_por_bem;

TRelatorioConsumoPorBemVisualizacao::TRelatorioConsumoPorBemVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioConsumoPorBemVisualizacao"));
    setWindowTitle(QStringLiteral("Consumo por bem"));
    for (db::Dataset *d : {&Consumo, &ConsumoTotal}) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
    }
    Consumo.setSql(Consulta(false));
    ConsumoTotal.setSql(Consulta(true));
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Consumo);
    // The total is a dataset of its own so that each row can be divided by it while printing.
    Relatorio.addDataset(QStringLiteral("frpTotal"), ConsumoTotal);
    Consultas << &Consumo << &ConsumoTotal;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QStringLiteral("Consumo por bem"), 700);
    if (report::Band *t = pagina.findBand(QStringLiteral("bndTitulo"))) {
        t->setBounds(QRectF(0, 20, 700, 34));
        t->addMemo(QStringLiteral("memOpcoes"), QRectF(0, 18, 700, 12), QStringLiteral("[Outras]")).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // The last column divides the row by the overall total: a consumption of 25 in a total of 200
    // prints 12,50.
    modelos::Colunas(pagina, QStringLiteral("frpCampos"),
                     {{"Bem", "Bem", QStringLiteral("[frpCampos.\"Bem\"]"), 60, {}, true},
                      {"Descricao", "Descrição", QString::fromUtf8("[frpCampos.\"Descrição\"]"), 340},
                      {"Consumo", "Consumo", QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCampos.\"Consumo\"])]"), 120, {}, true},
                      {"Percentual", "%", QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCampos.\"Consumo\"] / [frpTotal.\"Total\"] * 100)]"), 80, {}, true}},
                     60);
    report::Band &resumo = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndResumo"), QRectF(0, 200, 700, 14));
    // Adds up the printed rows of bndDados, so the expression depends on the data band having that
    // name.
    resumo.addMemo(QStringLiteral("totConsumo"), QRectF(402, 0, 120, 12), QStringLiteral("[FORMATFLOAT('#,##0.00', SUM([frpCampos.\"Consumo\"], bndDados))]"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TRelatorioConsumoPorBem::TRelatorioConsumoPorBem(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioConsumoPorBem"));
    setWindowTitle(QStringLiteral("Consumo por bem"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // the fields the filter and order offer: the items' columns, no rows
    QStringList campos;
    // Stops one short of the end to leave out the filter marker, which must therefore remain the
    // last entry of the array. The impossible condition takes its place.
    for (std::size_t i = 0; i + 1 < std::size(kItensDoBem); ++i)
        campos << QString::fromUtf8(kItensDoBem[i]);
    campos << QStringLiteral("where 1=0");
    Campos.setSql(campos);
    // Both parameters need a value for the query to open; which dates they hold does not matter,
    // as no row can match.
    Campos.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    Campos.paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    Campos.open();
    auto *f = new QFormLayout;
    edtDataIni = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDataIni"));
    edtDataFim = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDataFim"));
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataIni->setDate(PrimeiroDiaDoMes(hoje));
    edtDataFim->setDate(hoje);
    f->addRow(QStringLiteral("Data inicial"), edtDataIni);
    f->addRow(QStringLiteral("Data final"), edtDataFim);
    cbxOrdem = new QComboBox(pgnOpcoes);
    cbxOrdem->setObjectName(QStringLiteral("cbxOrdem"));
    // The position in this list selects the clause in AplicarOrdem, so both lists must keep the
    // same order and length.
    cbxOrdem->addItems({QStringLiteral("Consumo"), QStringLiteral("Consumo decrescente"), QString::fromUtf8("Número"), QString::fromUtf8("Descrição")});
    f->addRow(QStringLiteral("Ordem"), cbxOrdem);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(f, 4, 0, 1, 2);
    Inicializar();
}

// Shows the last day as chosen, not the day after it that the query receives as its limit.
QString TRelatorioConsumoPorBem::DescricaoDasOpcoes()
{
    return QString::fromUtf8("Período ") + edtDataIni->text() + QStringLiteral(" a ") + edtDataFim->text();
}

QString TRelatorioConsumoPorBem::DescricaoDaOrdem() { return QStringLiteral("Ordem: ") + cbxOrdem->currentText(); }

TVisualizacaoDeRelatorio *TRelatorioConsumoPorBem::CriarTelaDeVisualizacao()
{
    return new TRelatorioConsumoPorBemVisualizacao(ui::mainWindow());
}

void TRelatorioConsumoPorBem::AplicarOrdem()
{
    auto *tela = qobject_cast<TRelatorioConsumoPorBemVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    static const char *const kOrdens[] = {"order by Consumo", "order by Consumo Desc", "order by Bem", "order by [Descrição]"};
    QStringList sql = tela->Consumo.sql();
    // With nothing selected the index is -1, which the clamp turns into 0, order by Consumo. The
    // marker is used up by the replacement, so another order needs a preview with fresh SQL.
    sql.replaceInStrings(QStringLiteral("/*ORDER*/"), QString::fromUtf8(kOrdens[std::clamp(cbxOrdem->currentIndex(), 0, 3)]));
    tela->Consumo.setSql(sql);
}

// If a filter left 50 out of 200 and the total were not filtered too, the printed percentages
// would add up to 25 instead of 100.
void TRelatorioConsumoPorBem::AplicarFiltroNaQueryPrincipal()
{
    // the total takes the same condition as the assets
    if (auto *tela = qobject_cast<TRelatorioConsumoPorBemVisualizacao *>(TelaDeVisualizacao)) {
        AplicarFiltro(tela->Consumo);
        AplicarFiltro(tela->ConsumoTotal);
    }
}

void TRelatorioConsumoPorBem::PassarParametros()
{
    auto *tela = qobject_cast<TRelatorioConsumoPorBemVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    for (db::Dataset *d : {&tela->Consumo, &tela->ConsumoTotal}) {
        d->paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(edtDataIni->date(), QTime(0, 0)));
        // both days whole
        d->paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(edtDataFim->date().addDays(1), QTime(0, 0)));
    }
}

// Ownership of the requester moves on to the new window, whose parent is the main window.
void AbrirRelatorioConsumoPorBem(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioConsumoPorBem(ui::mainWindow(), std::move(solicitante)));
}
