/*
 * Builds the vehicle listing, from its options window to the printed page. One SQL statement, made
 * by Sql(), feeds both the options window, which takes its fields from it, and the preview, which
 * runs it through the Veiculo dataset. The preview lays out its page in code, binding cells to the
 * dataset by a shared name. The type table supplies the words that the statement puts in place of
 * the type codes. Rows arrive ordered by type code, and the memo hook relies on that to print each
 * type once per run and page, carrying the last type and its page from row to row.
 */
#include "fleet/relatorios/RelatorioDeVeiculos.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "fleet/relatorios/CamposDaListagem.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Run.h"
#include "platform/ui/MdiHost.h"

#include <QListWidget>
#include <QLabel>

namespace relatorio_de_veiculos {

namespace {

// TextoDoTipo and ExpressaoDoTipo both walk this table, so a pair added here reaches the C++
// look-up and the SQL alike. Codes and words are pasted between single quotes in the SQL, so
// neither may contain a quote.
constexpr TTipoDeVeiculo kTipos[] = {
    {"Tru", "Truck"}, {"Cav", "Cavalo"}, {"Car", "Carreta"}, {"Toc", "Toco"}, {"3/4", "3/4"}, {"Fur", "Furgão"},
};
const char *const kOutro = "Outro";

}

std::span<const TTipoDeVeiculo> TiposDeVeiculo()
{
    return kTipos;
}

// Case is ignored but spaces are not: "cav" gives "Cavalo", while "Cav " and an empty code fall
// through to "Outro".
QString TextoDoTipo(const QString &codigo)
{
    for (const TTipoDeVeiculo &t : kTipos)
        if (codigo.compare(QLatin1String(t.codigo), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(t.texto);
    return QLatin1String(kOutro);
}

// The same words as a column, so the type prints and filters as the word.
QString ExpressaoDoTipo(const QString &coluna)
{
    // For v.Tipo the result starts "case when v.Tipo = 'Tru' then 'Truck'" and closes with "else
    // 'Outro' end". A null code matches no branch, so it also reads "Outro" and the column is
    // never null.
    QString r = QStringLiteral("case");
    for (const TTipoDeVeiculo &t : kTipos)
        r += QStringLiteral(" when %1 = '%2' then '%3'").arg(coluna, QLatin1String(t.codigo), QString::fromUtf8(t.texto));
    return r + QStringLiteral(" else '%1' end").arg(QLatin1String(kOutro));
}

const char *const kCampoDoVeiculo = "frpCampos";

QString CampoDoVeiculo(const char *nome)
{
    // "Placa" becomes [frpCampos."Placa"]. The inner quotes keep a field name with spaces, such as
    // "Descrição do tipo", in one piece.
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(kCampoDoVeiculo), QString::fromUtf8(nome));
}

}

// The outer join keeps vehicles whose cost centre has no match. Medidor is found in two steps, the
// latest Data and then the highest Id_RegMarcV on it: with row 7 and row 9 on day 10 and row 12 on
// day 3, row 9 is read. A vehicle without readings still gets a row, with a null Medidor.
QString TRelatorioDeVeiculosVisualizacao::Sql()
{
    // wrapped so the operator's filter has a place and the columns their names
    return QString::fromUtf8("select * from (select v.Tipo as Tipo, %1 as [Descrição do tipo], v.[Veículo] as [Veículo], v.Marca as Marca,"
                             " v.MODELO as Modelo, v.Placa as Placa,"
                             // the reading of the latest dated row, the last typed of that moment
                             " (select r.Medidor from RegMarcV r where r.Id_RegMarcV = (select max(r3.Id_RegMarcV) from RegMarcV r3"
                             "   where r3.[Veículo] = v.[Veículo] and r3.Data = (select max(r2.Data) from RegMarcV r2 where r2.[Veículo] = v.[Veículo]))) as Medidor,"
                             " dbo.ObterAcumuladoVeiculoNaData(v.[Veículo], null) as Acumulado, v.CentroDeCusto as CentroDeCusto, c.A09_DESCST as A09_Descst"
                             " from [Veículo] v left outer join LCBA9 c on c.CONTACC = v.CentroDeCusto) t\n/*WHERE*/\n"
                             "order by Tipo, [Veículo]")
        .arg(relatorio_de_veiculos::ExpressaoDoTipo(QStringLiteral("v.Tipo")));
}

TRelatorioDeVeiculosVisualizacao::TRelatorioDeVeiculosVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    using relatorio_de_veiculos::CampoDoVeiculo;
    setObjectName(QStringLiteral("RelatorioDeVeiculosVisualizacao"));
    // Without the data module the dataset gets no connection here, yet the layout below is still
    // built.
    if (ModuloDados)
        Veiculo.setConnection(&ModuloDados->Empresa);
    Veiculo.setLockType(db::LockType::ReadOnly);
    Veiculo.setCommandTimeout(0);
    Veiculo.setSql(Sql());
    const QString dataset = QLatin1String(relatorio_de_veiculos::kCampoDoVeiculo);
    // The name is freed before Veiculo takes it, because the data band and the cell expressions
    // all find their rows through this one name.
    Relatorio.removeDataset(dataset);
    Relatorio.addDataset(dataset, Veiculo);
    Consultas << &Veiculo;

    const double largura = 570;
    Relatorio.clearPages();
    report::Page &pagina = Relatorio.addPage();
    pagina.setPaper(report::paper::Letter, 0, 0, report::Orientation::Portrait);
    // The column titles sit at 34 and are 12 high, ending at 46 inside the band's 48. The band
    // itself ends at 68, just above the data band at 72.
    report::Band &cabecalho = pagina.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 20, largura, 48));
    report::Memo &titulo = cabecalho.addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, largura, 16), QString::fromUtf8("Relação de Veículos"));
    QFont negrito = titulo.font();
    negrito.setBold(true);
    titulo.setFont(negrito);
    titulo.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    cabecalho.addMemo(QStringLiteral("memData"), QRectF(0, 0, 100, 12), QStringLiteral("[FormatDateTime('dd/mm/yy hh:mm', Now)]"));
    cabecalho.addMemo(QStringLiteral("memHora"), QRectF(0, 14, 100, 12), QStringLiteral("[FormatDateTime('hh:mm', Now)]"));
    cabecalho.addMemo(QStringLiteral("memPagina"), QRectF(largura - 100, 0, 100, 12), QString::fromUtf8("Página: [Page#]"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 72, largura, 13));
    dados.setDataset(dataset);
    struct Coluna {
        const char *nome, *titulo, *campo;
        double x, largura;
        bool direita;
    };
    const report::DisplayFormat numero = report::DisplayFormat::number(QStringLiteral("#,##0.##"));
    // Positions are set by hand to fill the width exactly: the last column starts at 500 and is 70
    // wide, giving 570. The first field also names the memos, with "Cab" for the title and "Det"
    // for the cell, and the hook below looks for "DetTipo", so renaming that column would stop the
    // types from being grouped.
    for (const Coluna &c : {Coluna{"Locacao", "Locação", "A09_Descst", 0, 110, false}, Coluna{"Tipo", "Tipo", "Descrição do tipo", 112, 56, false},
                            Coluna{"Marca", "Marca", "Marca", 170, 70, false}, Coluna{"Modelo", "Modelo", "Modelo", 242, 70, false},
                            Coluna{"Veiculo", "Veículo", "Veículo", 314, 50, true}, Coluna{"Placa", "Placa", "Placa", 370, 60, false},
                            Coluna{"Odometro", "Odômetro", "Medidor", 432, 66, true}, Coluna{"Acumulado", "Km Acum.", "Acumulado", 500, 70, true}}) {
        report::Memo &t = cabecalho.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 34, c.largura, 12), QString::fromUtf8(c.titulo));
        t.setFont(negrito);
        report::Memo &d = dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), CampoDoVeiculo(c.campo));
        // the odd rows shaded
        d.setHighlightCondition(QStringLiteral("<Line#> mod 2 = 1"));
        d.setHighlightColor(QColor(0xE0, 0xE0, 0xE0));
        if (QLatin1String(c.nome) == u"Odometro" || QLatin1String(c.nome) == u"Acumulado")
            d.setDisplayFormat(numero);
        if (c.direita) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
    // after the cells, so the type cell of the row is known when the line is drawn
    dados.addLine(QStringLiteral("linSeparador"), QRectF(0, 0, largura, 0));
    // The type prints on the first row of its run and again on a new page; the separating line
    // goes with it, so it marks where a type begins.
    Relatorio.hooks().memoValue = [this](report::Run &run, report::Memo &memo, QString &texto) {
        if (memo.name() != u"DetTipo")
            return;
        // The members outlive a run, so the first record clears the page; otherwise a second run
        // could take its first row for a repeat of the previous run's last one.
        if (run.recordNumber() == 1)
            paginaDoTipo_ = 0;
        // The comparison must come before the two members are updated, and the full word is stored
        // before the text is cleared. With Truck, Truck, Truck on one page, the first prints and
        // the others are blanked; had the blank been stored, the third would print again.
        const bool repetido = paginaDoTipo_ == run.pageNumber() && texto == tipoAnterior_;
        tipoAnterior_ = texto;
        paginaDoTipo_ = run.pageNumber();
        if (repetido)
            texto.clear();
        // Visibility is set both ways on each row, since the same line object serves them all and
        // would otherwise keep the state of the row before.
        if (memo.band())
            if (report::ReportObject *linha = memo.band()->findObject(QStringLiteral("linSeparador")))
                linha->setVisible(!texto.isEmpty());
    };
}

TRelatorioDeVeiculos::TRelatorioDeVeiculos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioDeVeiculos"));
    setWindowTitle(QString::fromUtf8("Relatório: Veículos"));
    // Takes the same statement the preview runs, so the fields offered here and the columns
    // queried there cannot drift apart.
    relatorios_da_frota::CamposDaListagem(Campos, TRelatorioDeVeiculosVisualizacao::Sql());
    Inicializar();
    // the list keeps its order by type
    clbCampos->hide();
    lblOrdem->hide();
}

TVisualizacaoDeRelatorio *TRelatorioDeVeiculos::CriarTelaDeVisualizacao()
{
    return new TRelatorioDeVeiculosVisualizacao(ui::mainWindow());
}

void AbrirRelatorioDeVeiculos(std::unique_ptr<TSolicitante> solicitante)
{
    // Ownership of the requester passes through to the window, leaving the caller's pointer empty.
    MostrarForm(new TRelatorioDeVeiculos(ui::mainWindow(), std::move(solicitante)));
}
