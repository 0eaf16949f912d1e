/*
 * Produces the report of issued cheques with the documents each one paid, grouped and totalled by
 * cheque. One query text serves two places: the report form opens it as it stands to learn the
 * fields, and the preview uses it as the master dataset of the printed page. Two detail queries
 * follow the master's current row and add the categories and cost centres of the payable. The
 * layout is built in code and groups on the cheque number, so it relies on the row order that
 * AplicarOrdem supplies when none was chosen.
 */
#include "banking/cheques/RelatorioDocumentosPorCheque.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>

namespace documentos_por_cheque {

// " CODDOC NUMDOC SERDOC a NOMECAD" of a payable, each piece left out when null; without a
// supplier, the entry's payee.
QString TextoDoPagamento(const char *p)
{
    // Each piece carries its own leading space inside the coalesce: adding to null gives null, so
    // a missing piece takes its space along. 'NF', 123, 'A' and 'Casa Azul' give "Pgto. NF 123A a
    // Casa Azul"; with all of them null only "Pgto." is left. The aliases c and d are fixed in the
    // text, so the select that uses it must join CADASTRO as c and DIARIO as d.
    return QStringLiteral("'Pgto.' + coalesce(' ' + ltrim(rtrim(%1.CODDOC)), '') + coalesce(' ' + ltrim(str(%1.NUMDOC, 15)), '') "
                          "+ coalesce(ltrim(rtrim(%1.SERDOC)), '') + coalesce(' a ' + substring(c.NOMECAD, 1, 40), ' a ' + substring(d.FAVORECIDO, 1, 40), '')")
        .arg(QLatin1String(p));
}

// Shared by the three branches of the union, so each of them has to call the cheque's entry d. An
// entry without an issue date is left out.
const char kCheque[] = "d.CODDOC in (select k.CODDOC from TabelasQVR..DOCUMENT k where k.TIPO = 'Cheque') and d.DATAEMI is not null";

// Returns the memo so that the caller can go on setting it, as the detail columns do with
// setStretch.
report::Memo &Texto(report::Band &banda, const QString &nome, double x, double y, double largura, const QString &texto, bool direita = false)
{
    report::Memo &m = banda.addMemo(nome, QRectF(x, y, largura, 12), texto);
    if (direita)
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return m;
}

// Wraps an expression, not a bare field name: the argument brings its own brackets or is a SUM
// over them.
QString Moeda(const QString &campo) { return QStringLiteral("[FORMATFLOAT('#,##0.00', %1)]").arg(campo); }

} // namespace documentos_por_cheque

using namespace documentos_por_cheque;

// Joins three kinds of line: payables paid whole, instalments and transfers. The column names come
// from the first select, and the other two match it by position, so a column added to one must be
// added to all three at the same place. A line with no paid value falls back to the value of the
// entry: a cheque of 500 that paid 300 and 200 gives two lines, one that paid nothing gives a
// single line of 500.
QStringList SqlDosDocumentosPorCheque()
{
    const QString cheque = QString::fromLatin1(kCheque);
    // The filter and the order sit outside the union, on x, so they can use its column names. As
    // written, the condition on -1 matches no ordinary document, and transfer lines fail it too
    // because their number is null.
    return {
        QStringLiteral("select * from ("),
        QString::fromUtf8("select p.NUMINT as [Número interno do documento pago], p.NUMINT as NUMINT, d.NUMDOC as [Número], d.DATAEMI as [Emissão], "
                          "d.CODCONTA as Conta, %1 as [Histórico], p.VALOR as [Valor original], coalesce(p.VALORPAGO, d.VALOR) as valor, "
                          "d.DATALAN as Data")
            .arg(TextoDoPagamento("p")),
        // a cheque that paid nothing still gives its line; one that paid only instalments is
        // listed by them, not once more with its whole value
        QStringLiteral("from DIARIO d left join DOCPAG p on p.NUMLANBCO = d.NUMLAN left join CADASTRO c on c.NUMCAD = p.FORNECEDOR "
                       "where %1 and d.TRANSF <> 'S' and (p.NUMINT is not null or not exists (select 1 from DOCPAGVC pv where pv.NUMLANBCO = d.NUMLAN))")
            .arg(cheque),
        QStringLiteral("union all"),
        QStringLiteral("select v.NUMINT, p.NUMINT, d.NUMDOC, d.DATAEMI, d.CODCONTA, %1, v.VALOR, coalesce(v.VALORPAGO, d.VALOR), d.DATALAN")
            .arg(TextoDoPagamento("p")),
        QStringLiteral("from DIARIO d join DOCPAGVC v on v.NUMLANBCO = d.NUMLAN join DOCPAG p on p.NUMINT = v.NUMINT "
                       "left join CADASTRO c on c.NUMCAD = p.FORNECEDOR where %1 and d.TRANSF <> 'S'")
            .arg(cheque),
        QStringLiteral("union all"),
        QString::fromUtf8("select null, null, d.NUMDOC, d.DATAEMI, d.CODCONTA, 'Transferência para conta ' + cast(t.CODCONTA as varchar(10)) "
                          "+ ' Favorecido: ' + coalesce(d.FAVORECIDO, ''), d.VALOR, d.VALOR, d.DATALAN"),
        QStringLiteral("from DIARIO d join DIARIO t on t.NUMLANORI = d.NUMLAN where %1").arg(cheque),
        QStringLiteral(") x"),
        QString::fromUtf8("WHERE [Número interno do documento pago]=-1/*FILTRO AUXILIAR*/"),
        QStringLiteral("/*WHERE*/"),
        QStringLiteral("/*ORDER*/"),
    };
}

TRelatorioDocumentosPorChequeVisualizacao::TRelatorioDocumentosPorChequeVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioDocumentosPorChequeVisualizacao"));
    setWindowTitle(QStringLiteral("Relação de Documentos por Cheques"));
    // Without ModuloDados the datasets stay unconnected, but the SQL and the layout below are
    // still set up.
    for (db::Dataset *d : {&Documentos, &Categoria, &CCusto}) {
        if (ModuloDados) {
            ModuloDados->LigarDataSet(*d);
            d->setConnection(&ModuloDados->Empresa);
        }
        d->setLockType(db::LockType::ReadOnly);
    }
    Documentos.setSql(SqlDosDocumentosPorCheque());
    // :NUMINT takes its value from the master's column of that name, which is why the main query
    // gives the number twice, once under its display title and once as plain NUMINT. A transfer
    // line has it null, and a comparison with null matches nothing, so it shows no categories.
    Categoria.setSql(QString::fromUtf8("select e.CONTAEV as Categoria, v.DESCEVENTO as [Descrição da categoria], e.Valor as Valor from DOCPAGEV e "
                                       "left join EVENTO v on v.CONTAEV = e.CONTAEV where e.NUMDOC = :NUMINT order by e.CONTAEV"));
    CCusto.setSql(QString::fromUtf8("select e.CONTACC as [Centro de Custo], v.A09_DESCST as [Descrição do centro de custo], e.Valor as Valor "
                                    "from DOCPAGCC e left join LCBA9 v on v.CONTACC = e.CONTACC where e.NUMDOC = :NUMINT order by e.CONTACC"));
    Categoria.setMasterSource(&dtsDocumentos);
    CCusto.setMasterSource(&dtsDocumentos);
    // The name is released first, so that the expressions using frpCampos read from Documentos.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Documentos);
    Relatorio.addDataset(QStringLiteral("frpCategoria"), Categoria);
    Relatorio.addDataset(QStringLiteral("frpCCusto"), CCusto);
    Consultas << &Documentos << &Categoria << &CCusto;

    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    report::Band &grupo = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndCheque"), QRectF(0, 40, 700, 14));
    // A new group starts when the number changes from one row to the next, so the rows of one
    // cheque must arrive together.
    grupo.setCondition(QString::fromUtf8("[frpCampos.\"Número\"]"));
    // One table drives both the heading and the detail memos, which keeps them aligned. The last
    // column ends at 605 + 95 = 700, the width of the bands.
    const struct {
        const char *nome, *titulo, *texto;
        double x, largura;
        bool direita;
    } colunas[] = {
        {"Numero", "Número", "[frpCampos.\"Número\"]", 0, 70, false},
        {"Emissao", "Emissão", "[FORMATDATETIME('dd/mm/yyyy', [frpCampos.\"Emissão\"])]", 75, 60, false},
        {"Historico", "Histórico", "[frpCampos.\"Histórico\"]", 140, 460, false},
        {"Valor", "Valor", "[FORMATFLOAT('#,##0.00', [frpCampos.\"valor\"])]", 605, 95, true},
    };
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndDocumento"), QRectF(0, 60, 700, 13));
    det.setDataset(QStringLiteral("frpCampos"));
    for (const auto &c : colunas) {
        Texto(grupo, QStringLiteral("cab") + QLatin1String(c.nome), c.x, 0, c.largura, QString::fromUtf8(c.titulo), c.direita);
        // Stretching lets a long history text take more height than the 12 given to each memo.
        Texto(det, QStringLiteral("det") + QLatin1String(c.nome), c.x, 0, c.largura, QString::fromUtf8(c.texto), c.direita).setStretch(true);
    }
    // The detail columns start at 20 and their values end at 510 + 90 = 600, just short of the
    // document values at 605, so the two sets of amounts don't line up as one.
    report::Band &cat = p.addBand(report::BandType::DetailData, QStringLiteral("bndCategoria"), QRectF(0, 80, 700, 13));
    cat.setDataset(QStringLiteral("frpCategoria"));
    Texto(cat, QStringLiteral("detCategoria"), 20, 0, 100, QStringLiteral("[frpCategoria.\"Categoria\"]"));
    Texto(cat, QStringLiteral("detDescCategoria"), 125, 0, 380, QString::fromUtf8("[frpCategoria.\"Descrição da categoria\"]"));
    Texto(cat, QStringLiteral("detValorCategoria"), 510, 0, 90, Moeda(QStringLiteral("[frpCategoria.\"Valor\"]")), true);
    report::Band &cc = p.addBand(report::BandType::DetailData, QStringLiteral("bndCCusto"), QRectF(0, 95, 700, 13));
    cc.setDataset(QStringLiteral("frpCCusto"));
    Texto(cc, QStringLiteral("detCentro"), 20, 0, 100, QStringLiteral("[frpCCusto.\"Centro de Custo\"]"));
    Texto(cc, QStringLiteral("detDescCentro"), 125, 0, 380, QString::fromUtf8("[frpCCusto.\"Descrição do centro de custo\"]"));
    Texto(cc, QStringLiteral("detValorCentro"), 510, 0, 90, Moeda(QStringLiteral("[frpCCusto.\"Valor\"]")), true);
    report::Band &rodape = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalCheque"), QRectF(0, 115, 700, 14));
    Texto(rodape, QStringLiteral("memTotalCheque"), 140, 0, 460, QString::fromUtf8("Total do cheque n° [frpCampos.\"Número\"]"));
    // Sums over bndDocumento, so only document lines count and the category and cost centre
    // amounts, which split the same money, are not added again. Renaming that band means changing
    // both totals.
    Texto(rodape, QStringLiteral("totCheque"), 605, 0, 95, Moeda(QStringLiteral("SUM([frpCampos.\"valor\"], bndDocumento)")), true);
    report::Band &resumo = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndResumo"), QRectF(0, 140, 700, 14));
    Texto(resumo, QStringLiteral("memTotal"), 140, 0, 460, QStringLiteral("Total :"));
    Texto(resumo, QStringLiteral("totGeral"), 605, 0, 95, Moeda(QStringLiteral("SUM([frpCampos.\"valor\"], bndDocumento)")), true);
}

TRelatorioDocumentosPorCheque::TRelatorioDocumentosPorCheque(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    // Campos is opened before Inicializar, so its field list is already there when the base class
    // sets itself up. Without ModuloDados it stays closed.
    setObjectName(QStringLiteral("RelatorioDocumentosPorCheque"));
    setWindowTitle(QStringLiteral("Documentos por cheque"));
    if (ModuloDados) {
        // the auxiliary filter line keeps it to the field list
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        Campos.setSql(SqlDosDocumentosPorCheque());
        Campos.open();
    }
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioDocumentosPorCheque::CriarTelaDeVisualizacao()
{
    // The main window is passed as owner instead of this form, so the preview is not tied to the
    // form's lifetime.
    return new TRelatorioDocumentosPorChequeVisualizacao(ui::mainWindow());
}

// Runs the base class first: a marker still in the text afterwards means no order was put in its
// place. The default then sorts by account, cheque number and payable, which brings the lines of a
// cheque together for the group band.
void TRelatorioDocumentosPorCheque::AplicarOrdem()
{
    TRelatorioFrp::AplicarOrdem();
    db::Dataset &q = ObterQueryPrincipal();
    const QString sql = q.sqlText();
    if (sql.contains(MarcaOrder)) {
        // The query is closed before its text changes and is not opened again here.
        q.close();
        q.setSql(QString(sql).replace(MarcaOrder, QString::fromUtf8("order by Conta, [Número], NUMINT")));
    }
}

void AbrirRelatorioDocumentosPorCheque(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioDocumentosPorCheque(ui::mainWindow(), std::move(solicitante)));
}
