/*
 * Lays out and runs a book with one line per product item of a document, for entries or for exits,
 * chosen by one Saidas flag. The form TLivroPorProduto sets up the options and the filter and
 * creates TLivroPorProdutoVisualizacao, which draws the landscape report and in Calcular turns the
 * query's rows into the Livro dataset and the TOTGER variables. Layout and calculation meet only
 * through names: the column table's fields, the dataset name and the names from TotaisPorProduto
 * have to agree.
 */
#include "fiscal/livros/LivrosPorProduto.h"

#include "fiscal/livros/RegistroDeEntradas.h"

#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QPlainTextEdit>

namespace fiscal {

namespace {

// The filter's fields, named as the derived table's columns.
const char *const kCamposDasEntradasPorProduto =
    "select d.NUMINT as NUMINT, d.TIPO as TIPO, d.DATAINC as DATAINC, d.DATAEMI as DATAEMI, d.DATENT as DATMOV, d.FORNECEDOR as PESSOA,\n"
    "  d.CODDOC as CODDOC, d.NUMDOC as NUMDOC, d.SERDOC as SERDOC, i.NUMREF as NUMREF, r.Ident as IDENT, i.LOCALIT as LOCAL, i.CODFIS as CFOP,\n"
    "  i.CategoriaIT as CONTAEV, i.ALIQICMS as ALIQICMS\n"
    "from DOCPAG d join DOCPAGIT i on i.NUMINT = d.NUMINT left join REF r on r.Numref = i.NUMREF where 1 = 0";
// Has the same output names in the same order as the entries' text, with DATSAI as DATMOV and
// CLIENTE as PESSOA, so the rest of the code needs no second set of fields. The condition 1 = 0
// returns no rows and leaves just the column names and types. The left join keeps items whose
// product is not in REF.
const char *const kCamposDasSaidasPorProduto =
    "select d.NUMINT as NUMINT, d.TIPO as TIPO, d.DATAINC as DATAINC, d.DATAEMI as DATAEMI, d.DATSAI as DATMOV, d.CLIENTE as PESSOA,\n"
    "  d.CODDOC as CODDOC, d.NUMDOC as NUMDOC, d.SERDOC as SERDOC, i.NUMREF as NUMREF, r.Ident as IDENT, i.LOCALIT as LOCAL, i.CODFIS as CFOP,\n"
    "  i.CategoriaIT as CONTAEV, i.ALIQICMS as ALIQICMS\n"
    "from DOCREC d join DOCRECIT i on i.NUMINT = d.NUMINT left join REF r on r.Numref = i.NUMREF where 1 = 0";

// One entry serves the header, the detail line and, for a summed column, the grand total, so these
// stay aligned.
struct TColunaPorProduto {
    const char *campo;
    const char *cabecalho;
    double x, largura;
    // The value 4 is a date as well, printed with a four-digit year; DATAINC uses it.
    int formato;  // 0 text, 1 money, 2 aliquot, 3 date
};

// Positions are absolute, with a gap of 2 between columns: DATMOV covers 0 to 40 and DATAEMI
// starts at 42. Widening a column means moving those to its right and checking kLarguraPorProduto.
// The headings are those of the entries.
const TColunaPorProduto kColunasPorProduto[] = {
    {"DATMOV", "Entrada", 0, 40, 3},      {"DATAEMI", "Emissão", 42, 40, 3},   {"DATAINC", "Inclusão", 84, 46, 4},
    {"PESSOA", "Fornec.", 132, 36, 0},     {"CODDOC", "Esp.", 170, 22, 0},      {"NUMDOC", "Número", 194, 40, 0},
    {"SERDOC", "Série", 236, 22, 0},       {"ESTADO", "UF", 260, 16, 0},        {"CFOPImpresso", "Cód.", 278, 28, 0},
    {"IDENT", "Descrição Produto", 308, 170, 0}, {"CFOP", "CFOP", 480, 26, 0}, {"LOCAL", "Local", 508, 24, 0},
    {"CONTAEV", "Categoria", 534, 60, 0}, {"Valor", "Valor", 596, 62, 1},     {"Base", "Base", 660, 62, 1},
    {"ALIQICMS", "Aliq.", 724, 28, 2},     {"ICM", "ICMS", 754, 56, 1},         {"Isentas", "Isentas", 812, 60, 1},
    {"Outras", "Outras", 874, 60, 1},
};
// The last column starts at 874 and is 60 wide, so it ends at 934, just inside this width.
constexpr double kLarguraPorProduto = 936;

void MontarLayoutPorProduto(report::Report &r, bool saidas)
{
    // Drops the pages the report already has, so that the layout below is the only one printed.
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Landscape);
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, kLarguraPorProduto, 56));
    Texto(cab, QStringLiteral("memLivro"), QRectF(0, 0, kLarguraPorProduto, 14),
          QString::fromUtf8(saidas ? "Registro de saídas por produto" : "Registro de entradas por produtos"), 11, true, Qt::AlignHCenter | Qt::AlignTop);
    Texto(cab, QStringLiteral("memFirma"), QRectF(0, 16, 500, 11), QString::fromUtf8("Filial : [Empresa.\"Firma\"]"), 8);
    Texto(cab, QStringLiteral("memPeriodo"), QRectF(500, 16, kLarguraPorProduto - 500, 11), QString::fromUtf8("Período : [DATAINI] a [DATAFIM]"), 8,
          false, Qt::AlignRight | Qt::AlignTop);
    for (const TColunaPorProduto &c : kColunasPorProduto) {
        QString cabecalho = QString::fromUtf8(c.cabecalho);
        // Only two headings differ for exits. The field names stay the same because both queries
        // use the same output names.
        if (saidas && qstrcmp(c.campo, "DATMOV") == 0)
            cabecalho = QString::fromUtf8("Saída");
        if (saidas && qstrcmp(c.campo, "PESSOA") == 0)
            cabecalho = QStringLiteral("Cliente");
        // Headings of money and rate columns are set to the right, above their right-aligned
        // figures.
        Texto(cab, QStringLiteral("Cab") + QString::fromUtf8(c.campo), QRectF(c.x, 40, c.largura, 12), cabecalho, 6.5, true,
              (c.formato == 1 || c.formato == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    }
    report::Band &dados = FolhasDoLivro(p, 60, kLarguraPorProduto);
    for (const TColunaPorProduto &c : kColunasPorProduto) {
        const QString campo = QString::fromUtf8(c.campo);
        // NUMDOC becomes [Livro."NUMDOC"], which reads the dataset that Calcular adds under the
        // name Livro.
        const QString expressao = QStringLiteral("[Livro.\"%1\"]").arg(campo);
        report::Memo &m = c.formato == 1 ? Valor(dados, QStringLiteral("Det") + campo, QRectF(c.x, 0, c.largura, 11), expressao, 6.5)
                                         : Texto(dados, QStringLiteral("Det") + campo, QRectF(c.x, 0, c.largura, 11), expressao, 6.5);
        if (c.formato == 2) {
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
            m.setDisplayFormat(report::DisplayFormat::number(QStringLiteral("0.00")));
        } else if (c.formato == 3) {
            m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yy")));
        } else if (c.formato == 4) {
            m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
        }
    }
    report::Band &geral = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotalGeral"), QRectF(0, 100, kLarguraPorProduto, 14));
    Texto(geral, QStringLiteral("GerRotulo"), QRectF(0, 0, 200, 11), QStringLiteral("Total Geral"), 7, true);
    // A total goes under the column whose field has the same name. A name without a column would
    // print nothing, though its variable is still set.
    for (const QString &t : TotaisPorProduto())
        for (const TColunaPorProduto &c : kColunasPorProduto)
            if (QString::fromUtf8(c.campo) == t)
                Valor(geral, QStringLiteral("Ger") + t, QRectF(c.x, 0, c.largura, 11), QStringLiteral("[TOTGER%1]").arg(t), 6.5, true);
}

}

TLivroPorProdutoVisualizacao::TLivroPorProdutoVisualizacao(QWidget *dono, bool saidas)
    : TLivroFiscalVisualizacao(dono, saidas ? QStringLiteral("RegistroDeSaidasPorProdutoVisualizacao") : QStringLiteral("RegistroDeEntradasPorProdutosVisualizacao"),
                               QString::fromUtf8(saidas ? "Registro de saídas por produto" : "Registro de entradas por produtos"),
                               saidas ? ConsultaDasSaidasPorProduto() : ConsultaDasEntradasPorProduto()),
      Saidas(saidas)
{
    // Has to wait for the base constructor, because it works on the Relatorio that belongs to the
    // base class.
    MontarLayoutPorProduto(Relatorio, saidas);
}

void TLivroPorProdutoVisualizacao::Calcular()
{
    Livro = CalcularLivroPorProduto(LinhasDaConsulta(), LinhasPorFolha);
    // The sums are read by position, so CalcularLivroPorProduto must return one for each name in
    // TotaisPorProduto, in that order. The name Valor gives the variable TOTGERValor, which the
    // summary band reads as [TOTGERValor].
    for (qsizetype k = 0; k < TotaisPorProduto().size(); ++k)
        Relatorio.variables().setValue(QStringLiteral("TOTGER") + TotaisPorProduto()[k], Livro.SomasGerais[size_t(k)]);
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), Livro.Linhas));
}

TLivroPorProduto::TLivroPorProduto(QWidget *dono, bool saidas, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, saidas ? QStringLiteral("RegistroDeSaidasPorProduto") : QStringLiteral("RegistroDeEntradasPorProdutos"),
                   QString::fromUtf8(saidas ? "Registro de saídas por produto" : "Registro de entradas por produtos"),
                   QString::fromUtf8(saidas ? kCamposDasSaidasPorProduto : kCamposDasEntradasPorProduto), std::move(solicitante)),
      Saidas(saidas)
{
    // the filter lands after the derived table
    LigacaoDoFiltro = QStringLiteral("WHERE");
    // the book numbers no sheets
    edtPagIni->hide();
    // The label is found through its buddy, the field it belongs to, since it would otherwise stay
    // on the page without its field.
    for (QLabel *r : pgnOpcoes->findChildren<QLabel *>())
        if (r->buddy() == edtPagIni)
            r->hide();
    Inicializar();
    // The tables d, i and r are hidden inside the derived table, so the filter has to name the
    // output columns: CFOP is addressed through m and not as i.CODFIS. Fields are paired by
    // position, and the loop stops at the shorter list.
    for (size_t i = 0; i < CamposDoFiltro.size() && int(i) < Campos.fieldCount(); ++i)
        CamposDoFiltro[i].NomeCompleto = QStringLiteral("m.") + CitarIdentificadorSQL(Campos.field(int(i)).fieldName());
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TLivroPorProduto::CriarTelaDeVisualizacao()
{
    // The flag must be passed on, because it decides the query and the headings of the preview.
    return new TLivroPorProdutoVisualizacao(ui::mainWindow(), Saidas);
}

void AbrirRegistroDeEntradasPorProdutos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeEntradasPorProdutos(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRegistroDeSaidasPorProduto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeSaidasPorProduto(ui::mainWindow(), std::move(solicitante)));
}

}
