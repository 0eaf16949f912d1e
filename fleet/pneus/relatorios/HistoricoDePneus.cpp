/*
 * Builds the tyre history report: one block per tyre, followed by its mountings and by its lives
 * and repairs. The view holds three queries; qryPneu is the master and the other two follow its
 * current tyre. Calculated fields add the text that SQL does not produce, the distance run in a
 * mounting and the scrapping line. The constructor then registers the queries under names that the
 * bands and the field expressions must repeat exactly. The screen class supplies the same SQL to
 * its base and reaches the view's main query through ConsultaDaTela.
 */
#include "fleet/pneus/relatorios/HistoricoDePneus.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "fleet/pneus/GravacaoDePneus.h"
#include "fleet/relatorios/RelatorioIntervencoes.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>

namespace historico_de_pneus {
namespace {

// Writes a field expression for a memo: "Montagens" and "Saída" give [Montagens."Saída"]. The
// field name is read as UTF-8 because of its accents; the dataset name must be plain Latin-1.
QString Campo(const char *d, const char *c) { return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(d), QString::fromUtf8(c)); }

// Each mounting with the tyre's next row by date: its exit; the vehicle's accumulated meter then
// (now without one), else that row's meter.
const char *const kMontagens =
    "select t.Equipamento as Equipamento, t.[Posição] as [Posição], t.Eixo as Eixo, t.Entrada as Entrada, t.[Medidor entrada] as [Medidor entrada],"
    " n.[Data] as [Saída], coalesce(dbo.ObterAcumuladoVeiculoNaData(t.[Veículo], n.[Data]), n.Medidor) as [Medidor saída], t.Estado as Estado"
    " from (select h.ID_PneuHis as ID_PneuHis, h.[Veículo] as [Veículo], e.PREFIXO as Equipamento, h.[Posição] as [Posição], h.Eixo as Eixo,"
    "  h.[Data] as Entrada, h.Medidor as [Medidor entrada], h.Estado as Estado,"
    "  (select top 1 s.ID_PneuHis from PneuHis s where s.ID_Pneu = h.ID_Pneu"
    "   and (s.[Data] > h.[Data] or (s.[Data] = h.[Data] and s.ID_PneuHis > h.ID_PneuHis)) order by s.[Data], s.ID_PneuHis) as Seguinte"
    "  from PneuHis h left join EQUIPSM e on e.[Veículo] = h.[Veículo] where h.ID_Pneu = :ID_Pneu and h.[Operação] = 'Veículo') t"
    " left join PneuHis n on n.ID_PneuHis = t.Seguinte order by t.Entrada, t.ID_PneuHis";

// One line per life (each state, from its first row) and per repair. A life's accumulated value is
// that of its latest row, the tyre's own when that row is a mounting; its retreading the latest
// "Recapagem" row on or before its start; its first mounting the first on or after it.
const char *const kVidas =
    "select Vida, Acumulado, [Data reforma], [Data primeira aplicação], Pedido, NF, OSe, [Histórico] from ("
    "select v.Estado as Vida,"
    " (select top 1 case when u.[Operação] = 'Veículo' then p.Acumulado else u.Acumulado end from PneuHis u inner join PNEU p on p.ID_Pneu = u.ID_Pneu"
    "  where u.ID_Pneu = v.ID_Pneu and u.Estado = v.Estado order by u.[Data] desc, u.ID_PneuHis desc) as Acumulado,"
    " r.[Data] as [Data reforma],"
    " (select min(m.[Data]) from PneuHis m where m.ID_Pneu = v.ID_Pneu and m.[Operação] = 'Veículo' and m.[Data] >= v.Inicio) as [Data primeira aplicação],"
    " r.Pedido as Pedido, r.NF as NF, r.OSe as OSe, r.[Histórico] as [Histórico]"
    " from (select ID_Pneu, Estado, min([Data]) as Inicio from PneuHis where ID_Pneu = :ID_Pneu and Estado is not null group by ID_Pneu, Estado) v"
    " left join PneuHis r on r.ID_PneuHis = (select top 1 x.ID_PneuHis from PneuHis x where x.ID_Pneu = v.ID_Pneu and x.[Operação] = 'Recapagem'"
    "  and x.[Data] <= v.Inicio order by x.[Data] desc, x.ID_PneuHis desc)"
    " union all "
    "select 'Conserto', c.Acumulado, c.[Data], (select min(m.[Data]) from PneuHis m where m.ID_Pneu = c.ID_Pneu and m.[Operação] = 'Veículo' and m.[Data] >= c.[Data]),"
    " c.Pedido, c.NF, c.OSe, c.[Histórico] from PneuHis c where c.ID_Pneu = :ID_Pneu and c.[Operação] = 'Conserto') t"
    " order by case when [Data reforma] is null then 0 else 1 end, [Data reforma]";

}
}

// Exit reading less entry reading, in Brazilian format with two decimals: 10000 to 12500.5 gives
// "2.500,50". The result is text because it can also be "NA" or empty.
QString EvolucaoDaMontagem(const QString &posicao, const QVariant &entrada, const QVariant &saida)
{
    // Tested before the exit, so a position taken as a spare shows "NA" whether or not the tyre
    // has left it.
    if (EhEstepe(posicao.trimmed()))
        return QStringLiteral("NA");
    // No exit reading means neither the vehicle's meter nor the next history row gave one; an
    // empty cell avoids a false negative distance from counting it as 0.
    if (saida.isNull())
        return {};
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(saida.toDouble() - entrada.toDouble(), 'f', 2);
}

// The inner select computes status and last history key once per tyre, and the outer one wraps the
// result so that a condition put at the where mark can use the output names, such as [Situação] or
// Local, which are expressions inside. The place is that of the vehicle the tyre is on, else its
// stock place. Scrapping date and reason come from the last history row, and only for a tyre whose
// status is "Sucata".
QString TRelatorioHistoricoDePneusVisualizacao::Sql()
{
    return QString::fromUtf8(
        "select * from (select p.ID_Pneu as ID_Pneu, p.[Código] as [Código], st.StatusDoPneu as [Situação], p.Eixo as Eixo, p.[Posição] as [Posição],"
        " r.MARCA as Marca, p.Estado as Estado, r.[Dimensão] as [Dimensão], r.Modelo as Modelo, p.Acumulado as Acumulado,"
        " coalesce(v.Local, p.LocalDeEstoque) as Local, l.DESCLOC as DescLoc,"
        " case when st.StatusDoPneu = 'Sucata' then u.[Data] end as [Data sucateamento],"
        " case when st.StatusDoPneu = 'Sucata' then u.[Histórico] end as [Motivo sucateamento]"
        " from PNEU p inner join (select ID_Pneu, dbo.ObterStatusPneu(ID_Pneu) as StatusDoPneu, dbo.ObterUltPneuHis(ID_Pneu) as UltimoHis from PNEU) st"
        " on st.ID_Pneu = p.ID_Pneu left join REF r on r.NUMREF = p.NUMREF left join [Veículo] v on v.[Veículo] = p.[Veículo]"
        " left join LOCAL l on l.LOCAL = coalesce(v.Local, p.LocalDeEstoque) left join PneuHis u on u.ID_PneuHis = st.UltimoHis) t\n"
        "/*where*/\norder by [Código]");
}

// Prepares the queries and their calculated fields, registers them with the report, then lays out
// the page: a master band for the tyre and two pairs of detail header and detail data.
TRelatorioHistoricoDePneusVisualizacao::TRelatorioHistoricoDePneusVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    using historico_de_pneus::Campo;
    setObjectName(QStringLiteral("RelatorioHistoricoDePneusVisualizacao"));
    intervencoes::PrepararConsulta(qryPneu, Sql());
    // a scrapped tyre's line; empty for any other
    qryPneu.addField(QStringLiteral("Sucateamento"), db::FieldType::String, 200).setKind(db::FieldKind::Calculated);
    // The whole line, labels included, is made here so that the memo prints nothing for a tyre
    // still in use; fixed labels in the memo would show with no values after them.
    qryPneu.onCalcFields.set([](db::Dataset &q) {
        // This is the status computed by dbo.ObterStatusPneu, not a column of PNEU.
        const bool sucata = q.fieldByName(QString::fromUtf8("Situação")).asString().trimmed() == u"Sucata";
        q.fieldByName(QStringLiteral("Sucateamento"))
            .setValue(sucata ? QStringLiteral("Data sucateamento: ") + q.fieldByName(QStringLiteral("Data sucateamento")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))
                                   + QStringLiteral("   Motivo sucateamento: ") + q.fieldByName(QStringLiteral("Motivo sucateamento")).asString().trimmed()
                             : QString());
    });
    // The row that ends a mounting is the next by date and then by key, so of two rows on one
    // date, keys 10 and 11, the second closes the first. A mounting with no later row is kept by
    // the left join, with an empty exit date.
    intervencoes::PrepararConsulta(qryMontagens, QString::fromUtf8(historico_de_pneus::kMontagens));
    // The current tyre of qryPneu fills :ID_Pneu, so the list is that of the tyre being printed.
    qryMontagens.setMasterSource(&dtsPneu);
    qryMontagens.addField(QString::fromUtf8("Evolução"), db::FieldType::String, 20).setKind(db::FieldKind::Calculated);
    // The readings are passed as variants, not as numbers, so a missing exit stays null and is
    // told apart from 0.
    qryMontagens.onCalcFields.set([](db::Dataset &q) {
        q.fieldByName(QString::fromUtf8("Evolução"))
            .setValue(EvolucaoDaMontagem(q.fieldByName(QString::fromUtf8("Posição")).asString(), q.fieldByName(QStringLiteral("Medidor entrada")).value(),
                                         q.fieldByName(QString::fromUtf8("Medidor saída")).value()));
    });
    // The name is freed before qryPneu takes it, so [frpCampos."..."] reads from this query.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), qryPneu);
    // Lives are the distinct values of Estado, so history rows without one open no life. Repairs
    // are added by the union under the label "Conserto", with the repair date in [Data reforma].
    // Rows without that date, such as a life that began before any retreading, come first, and the
    // rest follow by date.
    intervencoes::PrepararConsulta(qryVidas, QString::fromUtf8(historico_de_pneus::kVidas));
    qryVidas.setMasterSource(&dtsPneu);
    // These two names are repeated in setDataset and in the Campo calls below; renaming one means
    // renaming it there too.
    Relatorio.addDataset(QStringLiteral("Montagens"), qryMontagens);
    Relatorio.addDataset(QStringLiteral("Vidas"), qryVidas);
    Consultas << &qryPneu << &qryMontagens << &qryVidas;
    // The bands share this width, and the columns of each table must add up to no more than it.
    const double largura = 780;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape, QString::fromUtf8("Histórico de pneus"), largura);
    // The last line of memos starts at 42 and is 12 high, so it ends at 54, inside the band's 58.
    report::Band &pneu = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndPneu"), QRectF(0, 50, largura, 58));
    pneu.setDataset(QStringLiteral("frpCampos"));
    pneu.addMemo(QStringLiteral("DetCodigo"), QRectF(0, 0, 120, 12), QString::fromUtf8("Código: ") + Campo("frpCampos", "Código"));
    pneu.addMemo(QStringLiteral("DetSituacao"), QRectF(124, 0, 150, 12), QString::fromUtf8("Situação: ") + Campo("frpCampos", "Situação"));
    pneu.addMemo(QStringLiteral("DetEixo"), QRectF(278, 0, 80, 12), QStringLiteral("Eixo: ") + Campo("frpCampos", "Eixo"));
    pneu.addMemo(QStringLiteral("DetPosicao"), QRectF(362, 0, 100, 12), QString::fromUtf8("Posição: ") + Campo("frpCampos", "Posição"));
    pneu.addMemo(QStringLiteral("DetMarca"), QRectF(0, 14, 160, 12), QStringLiteral("Marca: ") + Campo("frpCampos", "Marca"));
    pneu.addMemo(QStringLiteral("DetEstado"), QRectF(164, 14, 110, 12), QStringLiteral("Estado: ") + Campo("frpCampos", "Estado"));
    pneu.addMemo(QStringLiteral("DetDimensao"), QRectF(278, 14, 120, 12), QString::fromUtf8("Dimensão: ") + Campo("frpCampos", "Dimensão"));
    pneu.addMemo(QStringLiteral("DetModelo"), QRectF(402, 14, 120, 12), QStringLiteral("Modelo: ") + Campo("frpCampos", "Modelo"));
    pneu.addMemo(QStringLiteral("DetAcumulado"), QRectF(526, 14, 120, 12), QStringLiteral("Acumulado: ") + Campo("frpCampos", "Acumulado"));
    pneu.addMemo(QStringLiteral("DetLocal"), QRectF(0, 28, 300, 12), QStringLiteral("Local: ") + Campo("frpCampos", "Local") + QStringLiteral(" - ") + Campo("frpCampos", "DescLoc"));
    // a scrapped tyre's line; empty for any other
    pneu.addMemo(QStringLiteral("DetSucateamento"), QRectF(0, 42, largura, 12), Campo("frpCampos", "Sucateamento"));
    // Holds the section title at the top and the column captions from 14 down, filled in by the
    // loop below.
    report::Band &cab = pagina.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabMontagens"), QRectF(0, 112, largura, 28));
    cab.addMemo(QStringLiteral("memTituloHistorico"), QRectF(0, 0, largura, 12), QString::fromUtf8("HISTÓRICO DO PNEU"));
    report::Band &montagens = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndMontagens"), QRectF(0, 144, largura, 12));
    montagens.setDataset(QStringLiteral("Montagens"));
    // Left edge of the next column, shared by caption and value so that they stay aligned.
    double x = 0;
    // One entry makes both the caption and the value of a column. The first text only builds the
    // memo names, and the M in "EixoM", "PosicaoM" and "EstadoM" keeps them apart from DetEixo,
    // DetPosicao and DetEstado of the tyre band.
    for (const auto &[nome, titulo, campo, w] : std::initializer_list<std::tuple<const char *, const char *, const char *, double>>{
             {"Equipamento", "Equipamento", "Equipamento", 70}, {"PosicaoM", "Posição", "Posição", 44}, {"EixoM", "Eixo", "Eixo", 30},
             {"Entrada", "Entrada", "Entrada", 60}, {"MedidorEntrada", "Medidor", "Medidor entrada", 60}, {"Saida", "Saída", "Saída", 60},
             {"MedidorSaida", "Medidor saída", "Medidor saída", 60}, {"EstadoM", "Estado", "Estado", 60}, {"Evolucao", "Evolução", "Evolução", 60}}) {
        cab.addMemo(QStringLiteral("Cab") + QLatin1String(nome), QRectF(x, 14, w, 12), QString::fromUtf8(titulo));
        report::Memo &m = montagens.addMemo(QStringLiteral("Det") + QLatin1String(nome), QRectF(x, 0, w, 12), Campo("Montagens", campo));
        // Compared with the whole field name, so "Medidor entrada" and "Medidor saída" keep their
        // numeric form.
        if (QLatin1String(campo) == u"Entrada" || QString::fromUtf8(campo) == QString::fromUtf8("Saída"))
            m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
        // Each column ends with a gap of 2: the first three start at 0, 72 and 118, and the last
        // one ends at 520.
        x += w + 2;
    }
    // the lives are the tyre's, not a mounting's: a second detail of the tyre, printed also
    // for a tyre never mounted
    report::Band &cabVidas = pagina.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabVidas"), QRectF(0, 170, largura, 28));
    cabVidas.addMemo(QStringLiteral("memTituloVidas"), QRectF(0, 0, largura, 12), QString::fromUtf8("VIDAS DO PNEU"));
    report::Band &vidas = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndVidas"), QRectF(0, 200, largura, 12));
    vidas.setDataset(QStringLiteral("Vidas"));
    // Back to the left margin, since this table has its own columns.
    x = 0;
    // Same scheme as the mountings. The V in "AcumuladoV" avoids DetAcumulado of the tyre band.
    // The columns end at 674, so about 100 remain for a new one.
    for (const auto &[nome, titulo, campo, w] : std::initializer_list<std::tuple<const char *, const char *, const char *, double>>{
             {"Vida", "Vida", "Vida", 70}, {"AcumuladoV", "Acumulado", "Acumulado", 60}, {"DataReforma", "Data reforma", "Data reforma", 60},
             {"DataAplicacao", "Data primeira aplicação", "Data primeira aplicação", 90}, {"Pedido", "Pedido", "Pedido", 60}, {"NF", "NF", "NF", 60},
             {"OSe", "OSe", "OSe", 60}, {"HistoricoV", "Histórico", "Histórico", 200}}) {
        cabVidas.addMemo(QStringLiteral("Cab") + QLatin1String(nome), QRectF(x, 14, w, 12), QString::fromUtf8(titulo));
        report::Memo &m = vidas.addMemo(QStringLiteral("Det") + QLatin1String(nome), QRectF(x, 0, w, 12), Campo("Vidas", campo));
        // Matches both date columns by their prefix; a column added later whose field starts with
        // "Data" would be formatted as a date too.
        if (QString::fromUtf8(campo).startsWith(QStringLiteral("Data")))
            m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
        x += w + 2;
    }
}

// Sql() is static, so the screen can pass the query to its base before any view exists.
TRelatorioHistoricoDePneus::TRelatorioHistoricoDePneus(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeConsultaDePneus(dono, std::move(solicitante), QStringLiteral("RelatorioHistoricoDePneus"), QString::fromUtf8("Relatório: Histórico de pneus"), TRelatorioHistoricoDePneusVisualizacao::Sql())
{
}

// Makes a new view on each call, with the main window as its parent.
TVisualizacaoDeRelatorio *TRelatorioHistoricoDePneus::CriarTelaDeVisualizacao() { return new TRelatorioHistoricoDePneusVisualizacao(ui::mainWindow()); }

// Gives null when there is no view or it is of another class, so callers must test the result. The
// dataset is a member of the view and is valid only as long as the view lives.
db::Dataset *TRelatorioHistoricoDePneus::ConsultaDaTela()
{
    auto *tela = qobject_cast<TRelatorioHistoricoDePneusVisualizacao *>(ObterTelaDeVisualizacao());
    return tela ? &tela->qryPneu : nullptr;
}

// Ownership of the requester passes to the new screen through the move.
void AbrirRelatorioHistoricoDePneus(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioHistoricoDePneus(ui::mainWindow(), std::move(solicitante)));
}
