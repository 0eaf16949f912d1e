/*
 * Prints the tyres mounted on vehicles, with the history of each one below it. The data form holds
 * a master query over the tyres and a detail query over their history, linked through a data
 * source, and lays out one band for each. The options window takes the same statement from Sql()
 * and hands its base class the form's qryPneu, so the operator's filter narrows the tyres while
 * the history follows.
 */
#include "fleet/pneus/relatorios/RelatorioPneu.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "fleet/relatorios/RelatorioIntervencoes.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>

namespace relatorio_pneu {
namespace {

// Builds the expression a memo prints for a dataset column: Campo("frpCampos", "Série") gives
// [frpCampos."Série"]. The quotes let names with spaces or accents through.
QString Campo(const char *d, const char *c) { return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(d), QString::fromUtf8(c)); }

}
}

// Static because the options window passes the statement to its base constructor before any data
// form exists. The outer select gives the filter plain output names: Veículo exists in both PNEU
// and the vehicle table and would be ambiguous in the inner one. The e_Pneu test leaves out
// products that are not tyres.
QString TRelatorioPneuVisualizacao::Sql()
{
    // the tyre list joins the vehicle: a tyre on no vehicle is not listed
    return QString::fromUtf8(
        "select * from (select p.ID_Pneu as ID_Pneu, p.[Código] as [Código], r.Ident as Ident, p.[Situação] as [Situação], p.[Série] as [Série],"
        " p.[Posição] as [Posição], p.[Veículo] as [Veículo], v.[Descrição] as [Descrição], p.Acumulado as Acumulado"
        " from PNEU p inner join REF r on r.NUMREF = p.NUMREF inner join [Veículo] v on v.[Veículo] = p.[Veículo]"
        " where r.e_Pneu = 'S') t\n/*where*/\norder by [Código]");
}

TRelatorioPneuVisualizacao::TRelatorioPneuVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    using relatorio_pneu::Campo;
    setObjectName(QStringLiteral("RelatorioPneuVisualizacao"));
    intervencoes::PrepararConsulta(qryPneu, Sql());
    // ID_PneuHis breaks ties, so history rows with the same date keep a fixed order from one run
    // to the next.
    intervencoes::PrepararConsulta(qryHistorico, QString::fromUtf8("select h.[Operação] as [Operação], h.[Veículo] as [Veículo], h.[Posição] as [Posição],"
                                                                   " h.[Histórico] as [Histórico], h.[Data] as [Data] from PneuHis h"
                                                                   " where h.ID_Pneu = :ID_Pneu order by h.[Data], h.ID_PneuHis"));
    // The detail's :ID_Pneu is named after the master's column, and through this link it takes the
    // value of the current tyre. Renaming the column in Sql() would break the pair.
    qryHistorico.setMasterSource(&dtsPneu);
    // The name frpCampos is freed and given to qryPneu, since the master band and its memos refer
    // to the dataset by that name.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), qryPneu);
    Relatorio.addDataset(QStringLiteral("Historico"), qryHistorico);
    Consultas << &qryPneu << &qryHistorico;
    const double largura = 540;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, QStringLiteral("Listagem de Pneu"), largura);
    report::Band &pneu = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndPneu"), QRectF(0, 50, largura, 44));
    pneu.setDataset(QStringLiteral("frpCampos"));
    pneu.addMemo(QStringLiteral("DetCodigo"), QRectF(0, 0, 80, 12), QString::fromUtf8("Código: ") + Campo("frpCampos", "Código"));
    pneu.addMemo(QStringLiteral("DetIdent"), QRectF(84, 0, 260, 12), Campo("frpCampos", "Ident"));
    pneu.addMemo(QStringLiteral("DetSituacao"), QRectF(350, 0, 190, 12), QString::fromUtf8("Situação: ") + Campo("frpCampos", "Situação"));
    pneu.addMemo(QStringLiteral("DetSerie"), QRectF(0, 14, 160, 12), QString::fromUtf8("Série: ") + Campo("frpCampos", "Série"));
    pneu.addMemo(QStringLiteral("DetPosicao"), QRectF(164, 14, 90, 12), QString::fromUtf8("Posição: ") + Campo("frpCampos", "Posição"));
    pneu.addMemo(QStringLiteral("DetVeiculo"), QRectF(258, 14, 282, 12),
                 QString::fromUtf8("Veículo: ") + Campo("frpCampos", "Veículo") + QStringLiteral(" - ") + Campo("frpCampos", "Descrição"));
    pneu.addMemo(QStringLiteral("DetAcumulado"), QRectF(0, 28, 200, 12), QStringLiteral("Acumulado: ") + Campo("frpCampos", "Acumulado"));
    // the titles head each tyre's history, under its block
    report::Band &cab = pagina.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabHistorico"), QRectF(0, 100, largura, 14));
    report::Band &historico = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndHistorico"), QRectF(0, 118, largura, 12));
    historico.setDataset(QStringLiteral("Historico"));
    // Title and value share x and width, so the two bands line up. Starting at 20, the columns
    // begin at 20, 92, 144, 186 and 438, and the last ends at 498, inside the 540 of the page. A
    // wider column has to keep that sum in range.
    double x = 20;
    for (const auto &[nome, titulo, campo, w] : std::initializer_list<std::tuple<const char *, const char *, const char *, double>>{
             {"Operacao", "Operação", "Operação", 70}, {"VeiculoHis", "Veículo", "Veículo", 50}, {"PosicaoHis", "Posição", "Posição", 40},
             {"Observacoes", "Observações", "Histórico", 250}, {"Data", "Data", "Data", 60}}) {
        cab.addMemo(QStringLiteral("Cab") + QLatin1String(nome), QRectF(x, 0, w, 12), QString::fromUtf8(titulo));
        report::Memo &m = historico.addMemo(QStringLiteral("Det") + QLatin1String(nome), QRectF(x, 0, w, 12), Campo("Historico", campo));
        if (QLatin1String(campo) == u"Data")
            m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
        x += w + 2;
    }
}

TRelatorioPneu::TRelatorioPneu(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeConsultaDePneus(dono, std::move(solicitante), QStringLiteral("RelatorioPneu"), QString::fromUtf8("Pneu: Relatório"), TRelatorioPneuVisualizacao::Sql())
{
}

TVisualizacaoDeRelatorio *TRelatorioPneu::CriarTelaDeVisualizacao() { return new TRelatorioPneuVisualizacao(ui::mainWindow()); }

// Gives null when the data form is absent or of another class, and the base class then leaves both
// the filter and the values unapplied.
db::Dataset *TRelatorioPneu::ConsultaDaTela()
{
    auto *tela = qobject_cast<TRelatorioPneuVisualizacao *>(ObterTelaDeVisualizacao());
    return tela ? &tela->qryPneu : nullptr;
}

void AbrirRelatorioPneu(std::unique_ptr<TSolicitante> solicitante) { MostrarForm(new TRelatorioPneu(ui::mainWindow(), std::move(solicitante))); }
