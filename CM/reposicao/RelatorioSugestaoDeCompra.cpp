/*
 * Builds the purchase suggestion report: products under the replenishment point, each with the
 * places of its branch. The filter window passes its dates to the view through PassarParametros,
 * and the view holds a main query plus two detail queries tied to it by dtsRessuprimento. Before
 * each data band the view reads both details for the current product and stores in DIFERENCA the
 * units that rounding leaves over. The main query must be closed and the parameters set before the
 * report runs, since the details take only NUMREF and FILIAL from the product row.
 */
#include "CM/reposicao/RelatorioSugestaoDeCompra.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/ui/MdiHost.h"

#include <QDateEdit>
#include <QMainWindow>

#include <cmath>

namespace cm {

// Subtracts the rounded shares from the net shortfall, so the result is what rounding down left
// without a place. With a shortfall of 12, orders of 2, a total of 7 and places of 4 and 3, the
// net is 10, the shares 5.71 and 4.29 become 5 and 4, and 1 is returned. With no places the whole
// net shortfall comes back.
double DiferencaDaSugestao(double defasagem, double pedidos, double consumoTotal, const std::vector<double> &consumos)
{
    // Not held at zero: orders larger than the shortfall make it negative.
    const double falta = defasagem - pedidos;
    const double total = consumoTotal == 0 ? 1.0 : consumoTotal;
    double dosLocais = 0;
    for (double c : consumos)
        dosLocais += std::floor(c / total * falta);
    return falta - dosLocais;
}

}

namespace {

// Per product and branch, stock and transit strictly below the replenishment point.
const QStringList kRessuprimentoPorFilial{
    QString::fromUtf8("select * from ("),
    QString::fromUtf8("select b.*, case when b.Estoque + b.EstoqueEmTransito > b.[Máximo] then 0"),
    QString::fromUtf8("            else b.[Máximo] - (b.Estoque + b.EstoqueEmTransito) end as Defasagem"),
    QString::fromUtf8("from ("),
    QString::fromUtf8("select a.*, coalesce(dbo.FBuscarEstoqueInicialNaFilial(a.FILIAL, a.NUMREF, :AMANHA, null, null, null), 0) as Estoque,"),
    // transfers older than the arrival dates were ever filled in are never in transit
    QString::fromUtf8("  coalesce((select sum(di.QTDE) from DOCRECIT di join DOCREC d on d.NUMINT = di.NUMINT join LOCAL ld on ld.LOCAL = d.DESTINO"),
    QString::fromUtf8("            where di.NUMREF = a.NUMREF and ld.FILIAL = a.FILIAL and d.Tipo = 'Transferência' and d.DATENTTRF is null"),
    QString::fromUtf8("            and d.DATSAI >= '2005-03-16' and d.SITPGTO = 'I' and d.TIPMOV = 'T'), 0) as EstoqueEmTransito"),
    QString::fromUtf8("from ("),
    QString::fromUtf8("select r.NUMREF as NUMREF, r.IDENT as IDENT, l.FILIAL as FILIAL, f.DESCFIL as DESCFIL,"),
    QString::fromUtf8("  sum(coalesce(e.Estmin, 0)) as [Mínimo], sum(coalesce(e.RESSUP, 0)) as Ressuprimento, sum(coalesce(e.ESTMAX, 0)) as [Máximo]"),
    QString::fromUtf8("from REF r join Estloc e on e.NUMREF = r.NUMREF join LOCAL l on l.LOCAL = e.LOCAL left join FILIAL f on f.FILIAL = l.FILIAL"),
    QString::fromUtf8("group by r.NUMREF, r.IDENT, l.FILIAL, f.DESCFIL) a) b"),
    QString::fromUtf8("where b.Estoque + b.EstoqueEmTransito < b.Ressuprimento) t"),
    QString::fromUtf8("/*WHERE*/"),
    QString::fromUtf8("order by FILIAL, NUMREF"),
};

}

// The base class gets the main statement; this constructor adds the details. Their NUMREF and
// FILIAL parameters are set nowhere in this class, so they depend on the master source and must
// keep the names of the main query's columns.
TRelatorioSugestaoDeCompraVisualizacao::TRelatorioSugestaoDeCompraVisualizacao(QWidget *dono)
    : TVisualizacaoDeUmaConsulta(dono, QStringLiteral("RelatorioSugestaoDeCompraVisualizacao"), QString::fromUtf8("Sugestão de compra"),
                                 QStringLiteral("Ressuprimento"), kRessuprimentoPorFilial, QStringLiteral("RelatorioSugestaoDeCompra"))
{
    // Both details need the same connection and master as each other, because the band handler
    // combines their figures for one product.
    for (db::Dataset *d : {&Consumo, &ConsumoTotal}) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->EmpresaAdm);
        d->setLockType(db::LockType::ReadOnly);
        d->setMasterSource(&dtsRessuprimento);
    }
    // the branch's places, with the exits and sales of the period, the open orders and the quotes
    Consumo.setSql(QString::fromUtf8(
        "select x.LOCAL as LOCAL, l.DESCLOC as DESCLOC, sum(x.Consumo) as Consumo, sum(x.Pedidos) as Pedidos, sum(x.Cotacoes) as [Cotações]\n"
        "from (\n"
        "select d.LOCAL as LOCAL, sum(i.QTDE) as Consumo, 0 as Pedidos, 0 as Cotacoes\n"
        "from DOCRECIT i join DOCREC d on d.NUMINT = i.NUMINT join LOCAL lc on lc.LOCAL = d.LOCAL\n"
        "where d.Tipo in ('Saída', 'Venda') and d.TIPMOV = 'S' and d.DATSAI >= :DATAINI and d.DATSAI < :DATAFIM and i.NUMREF = :NUMREF\n"
        "  and lc.FILIAL = :FILIAL\n"
        "group by d.LOCAL\n"
        "union all\n"
        "select p.LOCAL as LOCAL, 0, sum(a.[Qtde a entregar]), 0\n"
        "from PEDIDOATD a join PEDIDO p on p.NUMPED = a.NUMPED join LOCAL lp on lp.LOCAL = p.LOCAL\n"
        "where p.SITPED = 'A' and a.NUMREF = :NUMREF and lp.FILIAL = :FILIAL\n"
        "group by p.LOCAL\n"
        "union all\n"
        "select m.LOCAL as LOCAL, 0, 0, sum(mi.QTDE)\n"
        "from MapcotIt mi join MAPCOT m on m.NUMMAP = mi.NUMMAP join LOCAL lm on lm.LOCAL = m.LOCAL\n"
        "where mi.NUMREF = :NUMREF and lm.FILIAL = :FILIAL and m.DATFECMAP >= :TRESMESES\n"
        "  and not exists (select 1 from Pedidoit pi where pi.NUMMAPIT = mi.NUMMAPIT)\n"
        "group by m.LOCAL) x\n"
        "join LOCAL l on l.LOCAL = x.LOCAL\n"
        "group by x.LOCAL, l.DESCLOC\n"
        "order by sum(x.Consumo) desc, x.LOCAL"));
    // exits only, and the open orders whole
    ConsumoTotal.setSql(QString::fromUtf8(
        "select coalesce((select sum(i.QTDE) from DOCRECIT i join DOCREC d on d.NUMINT = i.NUMINT join LOCAL lc on lc.LOCAL = d.LOCAL\n"
        "  where d.Tipo = 'Saída' and d.TIPMOV = 'S' and d.DATSAI >= :DATAINI and d.DATSAI < :DATAFIM and i.NUMREF = :NUMREF\n"
        "  and lc.FILIAL = :FILIAL), 0) as Consumo,\n"
        "coalesce((select sum(pi.QTDE) from Pedidoit pi join PEDIDO p on p.NUMPED = pi.NUMPED join LOCAL lp on lp.LOCAL = p.LOCAL\n"
        "  where p.SITPED = 'A' and pi.NUMREF = :NUMREF and lp.FILIAL = :FILIAL), 0) as Pedidos"));
    Consultas << &Consumo << &ConsumoTotal;
    Relatorio.addDataset(QStringLiteral("Consumo"), Consumo);
    Relatorio.addDataset(QStringLiteral("ConsumoTotal"), ConsumoTotal);
    // Declared up front with no value so the report knows the names from the start. Of these, only
    // DIFERENCA is given a value by the handler below.
    for (const char *nome : {"PRIVEZ", "SUGESTAO", "SUGERIDO", "NUMREF", "DIFERENCA"})
        Relatorio.variables().setValue(QString::fromLatin1(nome), QVariant());
    // Runs before every band but works only for bndDados, the one that prints a product. The
    // figures must be taken here, while the details still stand on that product.
    Relatorio.hooks().beforeBand = [this](report::Run &, report::Band &banda, bool &) {
        if (banda.name() != u"bndDados")
            return;
        std::vector<double> consumos;
        // A closed detail gives an empty list, and the difference is then the whole net shortfall.
        if (Consumo.isActive()) {
            for (Consumo.first(); !Consumo.eof(); Consumo.next())
                consumos.push_back(Consumo.fieldByName(QStringLiteral("Consumo")).asFloat());
            // The loop above ends past the last place; going back to the first lets whatever reads
            // the places next start from the top.
            Consumo.first();
        }
        const double d = Consulta.fieldByName(QStringLiteral("Defasagem")).asFloat();
        // A closed or empty total counts as 0, and a consumption of 0 is turned into a divisor of
        // 1 by DiferencaDaSugestao.
        const double p = ConsumoTotal.isActive() && !ConsumoTotal.isEmpty() ? ConsumoTotal.fieldByName(QStringLiteral("Pedidos")).asFloat() : 0;
        const double t = ConsumoTotal.isActive() && !ConsumoTotal.isEmpty() ? ConsumoTotal.fieldByName(QStringLiteral("Consumo")).asFloat() : 0;
        Relatorio.variables().setValue(QStringLiteral("DIFERENCA"), cm::DiferencaDaSugestao(d, p, t, consumos));
    };
}

// The statement given to the base has "where 1=0", so it brings no rows and serves only for its
// columns.
TRelatorioSugestaoDeCompra::TRelatorioSugestaoDeCompra(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDePedidosDoPeriodo(dono, QStringLiteral("RelatorioSugestaoDeCompra"), QString::fromUtf8("Sugestão de compra"),
                                   // the filter names what each row of the report carries: the branch and the product
                                   QStringLiteral("select l.FILIAL as FILIAL, f.DESCFIL as DESCFIL, r.NUMREF as NUMREF, r.IDENT as IDENT "
                                                  "from Estloc e join REF r on r.NUMREF = e.NUMREF join LOCAL l on l.LOCAL = e.LOCAL "
                                                  "left join FILIAL f on f.FILIAL = l.FILIAL where 1=0"),
                                   std::move(solicitante))
{
    Inicializar();
    RestaurarMemorias();
}

// Shows the last day as the user chose it, although the query's upper bound is the midnight after
// it.
QString TRelatorioSugestaoDeCompra::DescricaoDasOpcoes()
{
    return QString::fromUtf8("Período de consumo de ") + edtDataInicial->date().toString(QStringLiteral("dd/MM/yyyy")) + QString::fromUtf8(" até ")
           + edtDataFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Must create this very type: PassarParametros casts the view to it and passes nothing when the
// cast fails.
TVisualizacaoDeRelatorio *TRelatorioSugestaoDeCompra::CriarTelaDeVisualizacao()
{
    return new TRelatorioSugestaoDeCompraVisualizacao(ui::mainWindow());
}

// Copies the window's choices into the three queries of the view. Each query is closed first, so
// that the next opening uses the new values.
void TRelatorioSugestaoDeCompra::PassarParametros()
{
    auto *tela = qobject_cast<TRelatorioSugestaoDeCompraVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    tela->Consulta.close();
    tela->Consulta.paramByName(QStringLiteral("AMANHA")).setType(db::FieldType::DateTime);
    // Midnight at the start of tomorrow, so the stock asked for is the one that tomorrow begins
    // with.
    tela->Consulta.paramByName(QStringLiteral("AMANHA")).setValue(QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)));
    for (db::Dataset *d : {&tela->Consumo, &tela->ConsumoTotal}) {
        d->close();
        // DATAINI is inclusive and DATAFIM exclusive in both statements. A period from the 1st to
        // the 31st runs from midnight of the 1st up to, but not including, midnight of the
        // following 1st.
        d->paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(edtDataInicial->date(), QTime(0, 0)));
        // the last day whole
        d->paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(edtDataFinal->date().addDays(1), QTime(0, 0)));
    }
    // Only Consumo has this parameter; it limits the quotes to maps closed in the last three
    // months by the server's clock, when there is one to ask.
    tela->Consumo.paramByName(QStringLiteral("TRESMESES")).setType(db::FieldType::DateTime);
    tela->Consumo.paramByName(QStringLiteral("TRESMESES"))
        .setValue(ModuloDados ? ModuloDados->ObterDataHoraServidor().addMonths(-3) : QDateTime::currentDateTime().addMonths(-3));
}

void AbrirRelatorioSugestaoDeCompra(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioSugestaoDeCompra(ui::mainWindow(), std::move(solicitante)));
}
