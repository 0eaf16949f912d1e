/*
 * Lists the PIS, COFINS and CSLL withheld on service notes paid in a date range, through an
 * options form and the preview it creates. The form holds the filter and the name of the person
 * responsible; the preview takes the query's rows, adds composed columns in Calcular and gives
 * them to the report as the dataset Livro. Query, layout and Calcular are tied by column names in
 * plain text, so a rename has to be made in all of them. The filter's mark stands outside the
 * union, where only the alias s is visible.
 */
#include "fiscal/federais/ApuracaoDoImpostoRetido.h"

#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QLabel>
#include <QLineEdit>

namespace fiscal::federais {

namespace {

// A note settled by itself, or an invoiced one through its invoice's settled charges (the rows of
// its invoice that are no invoiced document themselves), one line per payment date.
const char *const kImpostoRetido =
    "select * from (\n"
    "select d.DATAEMI as dataemi, d.DATAPGTO as Datapgto, d.CODDOC as coddoc, d.NUMDOC as numdoc, d.SERDOC as serdoc, d.VALORLCTO as valorlcto,\n"
    "  d.VALORPAGO as ValorPago, d.TOTITENS as totitens, d.CSLLRetida as CSLLretida, d.COFINSRetida as COFINSRetida, d.PISRetido as PISretido,\n"
    "  d.CLIENTE as cliente, c.NOMECAD as nomecad\n"
    "from DOCREC d left join CADASTRO c on c.NUMCAD = d.CLIENTE\n"
    "where d.Tipo = 'Nota de Serviço' and d.SITPGTO = 'Q' and d.DATAPGTO >= :DATAINI and d.DATAPGTO < dateadd(day, 1, :DATAFIM)\n"
    "union all\n"
    "select d.DATAEMI, b.DATAPGTO, d.CODDOC, d.NUMDOC, d.SERDOC, d.VALORLCTO,\n"
    "  sum(coalesce(b.VALORPAGO, 0)) + coalesce(d.VALORPAGO, 0), d.TOTITENS,\n"
    "  sum(coalesce(b.CSLLRetidaNaQuitação, 0)) + coalesce(d.CSLLRetidaNaQuitação, 0),\n"
    "  sum(coalesce(b.COFINSRetidaNaQuitação, 0)) + coalesce(d.COFINSRetidaNaQuitação, 0),\n"
    "  sum(coalesce(b.PISRetidoNaQuitação, 0)) + coalesce(d.PISRetidoNaQuitação, 0),\n"
    "  d.CLIENTE, c.NOMECAD\n"
    "from DOCREC d inner join DOCREC b on b.FATURA = d.FATURA\n"
    "  left join CADASTRO c on c.NUMCAD = d.CLIENTE\n"
    "where d.Tipo = 'Nota de Serviço' and d.SITPGTO = 'T' and b.SITPGTO = 'Q' and b.NUMINT not in (select NUMINT from DOCRECOF)\n"
    "  and b.DATAPGTO >= :DATAINI and b.DATAPGTO < dateadd(day, 1, :DATAFIM)\n"
    "group by d.NUMINT, d.DATAEMI, b.DATAPGTO, d.CODDOC, d.NUMDOC, d.SERDOC, d.VALORLCTO, d.VALORPAGO, d.TOTITENS, d.CSLLRetidaNaQuitação,\n"
    "  d.COFINSRetidaNaQuitação, d.PISRetidoNaQuitação, d.CLIENTE, c.NOMECAD\n"
    ") s /*WHERE*/\n"
    "order by nomecad, Datapgto, numdoc";

// The condition 1 = 0 gives the columns and no row. The names repeat those of the derived table s
// in the main query, because the constructor qualifies the filter's fields with that alias;
// nomecad is a constant here, which spares the join.
const char *const kCampos =
    "select d.DATAEMI as dataemi, d.DATAPGTO as Datapgto, d.CODDOC as coddoc, d.NUMDOC as numdoc, d.SERDOC as serdoc, d.VALORLCTO as valorlcto,\n"
    "  d.VALORPAGO as ValorPago, d.TOTITENS as totitens, d.CSLLRetida as CSLLretida, d.COFINSRetida as COFINSRetida, d.PISRetido as PISretido,\n"
    "  d.CLIENTE as cliente, '' as nomecad\n"
    "from DOCREC d where 1 = 0";

// The width of the bands, equal to the end of the last column: 622 + 96.
constexpr double kLargura = 718;

// One column of the list, used for both its heading and its detail cell. Nome must start with a
// three-letter prefix, which the heading replaces, and Campo must be a column of the Livro
// dataset. Valor marks an amount, whose heading is aligned to the right.
struct TColuna {
    const char *Nome, *Cabecalho, *Campo;
    double X, Largura;
    bool Valor;
};
// Each column starts 2 after the previous one ends, as 0 + 220 leads to 222. totitens and
// ValorPago come straight from the query; the other four fields exist only once Calcular has added
// them.
const TColuna kColunas[] = {
    {"DetCliente", "Cliente", "ClienteENome", 0, 220, false},
    {"DetNota", "Nota Fiscal", "NotaFiscal", 222, 120, false},
    {"DetValorNota", "Valor da Nota Fiscal", "totitens", 344, 96, true},
    {"DetRetido", "Valor retido", "ValorRetido", 442, 86, true},
    {"DetRecebimento", "Data do recebimento", "Recebimento", 530, 90, false},
    {"DetPago", "Valor Pago", "ValorPago", 622, 96, true},
};

void MontarLayout(report::Report &r)
{
    // Starting from no pages means that a repeated call replaces the layout instead of adding to
    // it.
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, kLargura, 40));
    Texto(cab, QStringLiteral("memTitulo"), QRectF(0, 0, kLargura, 16), QString::fromUtf8("Relação das retenções de PIS, COFINS e CSLL"), 12, true,
          Qt::AlignHCenter | Qt::AlignTop);
    // The heading swaps the prefix of the cell's name, so DetCliente gives CabCliente and the two
    // objects keep different names.
    for (const TColuna &c : kColunas)
        Texto(cab, QStringLiteral("Cab") + QString::fromUtf8(c.Nome).mid(3), QRectF(c.X, 26, c.Largura, 10), QString::fromUtf8(c.Cabecalho), 7, true,
              (c.Valor ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    report::Band &linhas = p.addBand(report::BandType::MasterData, QStringLiteral("bndLinhas"), QRectF(0, 44, kLargura, 11));
    linhas.setDataset(QStringLiteral("Livro"));
    for (const TColuna &c : kColunas) {
        // Gives for example [Livro."NotaFiscal"]. Livro has to be the name under which Calcular
        // adds the dataset.
        const QString e = QStringLiteral("[Livro.\"%1\"]").arg(QString::fromUtf8(c.Campo));
        if (c.Valor)
            Valor(linhas, QString::fromUtf8(c.Nome), QRectF(c.X, 0, c.Largura, 11), e);
        else
            Texto(linhas, QString::fromUtf8(c.Nome), QRectF(c.X, 0, c.Largura, 11), e);
    }
    report::Band &fim = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndResumo"), QRectF(0, 70, kLargura, 40));
    Texto(fim, QStringLiteral("memData"), QRectF(0, 4, 200, 11), QStringLiteral("Data: [DATE]"), 8);
    // RESPONSAVEL is a report variable that PrepararTelaDeVisualizacao fills from the form.
    Texto(fim, QStringLiteral("memNome"), QRectF(0, 16, kLargura, 11), QString::fromUtf8("Responsável pelo preenchimento: [RESPONSAVEL]"), 8);
    Texto(fim, QStringLiteral("memAssinatura"), QRectF(0, 28, kLargura, 11), QStringLiteral("Assinatura: ______________________________"), 8);
}

}

QStringList ConsultaDoImpostoRetido()
{
    // The two halves of the union cannot give the same note twice, as SITPGTO is Q in one and T in
    // the other. The end date is taken whole: with DATAFIM on 31/03, a payment at 15:00 that day
    // is still below the following midnight. An invoiced note whose charges were paid on two dates
    // gives two lines.
    return QString::fromUtf8(kImpostoRetido).split(u'\n');
}

TApuracaoDoImpostoRetidoVisualizacao::TApuracaoDoImpostoRetidoVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("ApuracaoDoImpostoRetidoVisualizacao"), QString::fromUtf8("Apuração do Imposto Retido"),
                               ConsultaDoImpostoRetido())
{
    // The layout only refers to the dataset by name; the rows arrive later, from Calcular.
    MontarLayout(Relatorio);
}

void TApuracaoDoImpostoRetidoVisualizacao::Calcular()
{
    std::vector<TLinhaDoLivro> linhas = LinhasDaConsulta();
    // Reads through a reference to linhas, so it is usable only until the rows are moved into the
    // dataset at the end.
    const auto texto = [&linhas](size_t i, const char *c) { return linhas[i].Valor(QString::fromUtf8(c)).toString().trimmed(); };
    AcrescentarColuna(linhas, QStringLiteral("ClienteENome"), [&](size_t i) { return texto(i, "cliente") + QStringLiteral(" - ") + texto(i, "nomecad"); });
    AcrescentarColuna(linhas, QStringLiteral("NotaFiscal"),
                      [&](size_t i) { return texto(i, "coddoc") + u' ' + texto(i, "numdoc") + u' ' + texto(i, "serdoc"); });
    // the three withheld in cents, so their sum is exact
    AcrescentarColuna(linhas, QStringLiteral("ValorRetido"), [&](size_t i) {
        // Each tax is rounded to whole cents before adding: 10.00, 30.00 and 6.50 become 1000 +
        // 3000 + 650 = 4650, shown as 46.50.
        qint64 c = 0;
        for (const char *coluna : {"CSLLretida", "COFINSRetida", "PISretido"})
            c += std::llround(Numero(linhas[i].Valor(QString::fromUtf8(coluna))) * 100);
        return double(c) / 100;
    });
    AcrescentarColuna(linhas, QStringLiteral("Recebimento"), [&](size_t i) {
        // The time of day is dropped and the date becomes text, so the report prints it as it
        // stands.
        return linhas[i].Valor(QStringLiteral("Datapgto")).toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    });
    // This has to stay last: the rows are moved away here, and the columns above are computed from
    // them.
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), std::move(linhas)));
}

TApuracaoDoImpostoRetido::TApuracaoDoImpostoRetido(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeDeclaracao(dono, QStringLiteral("ApuracaoDoImpostoRetido"), QString::fromUtf8("Apuração do Imposto Retido"),
                             QString::fromUtf8(kCampos), std::move(solicitante))
{
    // the notes of every branch: no branch to choose
    for (QLabel *l : pgnOpcoes->findChildren<QLabel *>())
        if (l->buddy() == edtFilial || l->buddy() == cbxFilial)
            l->hide();
    // The labels were found through their buddy, so each field disappears together with its
    // caption.
    edtFilial->hide();
    cbxFilial->hide();
    edtNome = new QLineEdit(pgnOpcoes);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    AdicionarNaPagina(QString::fromUtf8("Responsável pelas informações"), edtNome);
    // Registered before RestaurarMemorias runs at the end, so the name is among the values it can
    // bring back.
    MemoriaLocal.addText(QStringLiteral("edtNome.Text"), [this] { return edtNome->text(); }, [this](const QString &v) { edtNome->setText(v); });
    LigacaoDoFiltro = QStringLiteral("WHERE");
    Inicializar();
    // Filter fields and query columns are paired by position, and the loop stops at the shorter of
    // the two. The prefix is needed because the condition stands outside the union, where the
    // inner aliases d, b and c do not exist.
    for (size_t i = 0; i < CamposDoFiltro.size() && int(i) < Campos.fieldCount(); ++i)
        CamposDoFiltro[i].NomeCompleto = QStringLiteral("s.") + CitarIdentificadorSQL(Campos.field(int(i)).fieldName());
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TApuracaoDoImpostoRetido::CriarTelaDeVisualizacao()
{
    return new TApuracaoDoImpostoRetidoVisualizacao(ui::mainWindow());
}

void TApuracaoDoImpostoRetido::PrepararTelaDeVisualizacao()
{
    // The base class prepares the preview first. The name is read from the form at each
    // preparation, so an edit made since the last one is printed.
    TRelatorioDeDeclaracao::PrepararTelaDeVisualizacao();
    if (TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao())
        tela->Relatorio.variables().setValue(QStringLiteral("RESPONSAVEL"), edtNome->text());
}

void AbrirApuracaoDoImpostoRetido(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TApuracaoDoImpostoRetido(ui::mainWindow(), std::move(solicitante)));
}

}
