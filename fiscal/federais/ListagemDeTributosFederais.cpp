/*
 * Lists the withheld-tax payables, each with the notes its settlement collected. The options
 * window puts the filter and the chosen order into the main query; Calcular then reads that query,
 * joins it in memory with the notes and hands the report one flat set of rows named "Livro". The
 * layout groups those rows by the tax's NUMINT, so the rows of one tax must stay together, which
 * Calcular ensures by writing them in one run.
 */
#include "fiscal/federais/ListagemDeTributosFederais.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QLabel>
#include <QListWidget>

#include <map>

namespace fiscal::federais {

namespace {

// The payables sit inside the derived table s, so the filter and the order placed at the two
// markers can name its columns as s.X and the TIPO condition holds whatever the operator filters
// by. The markers must stay in the text: AplicarOrdem finds the place for its clause by one of
// them.
const char *const kTributos =
    "select * from (\n"
    "select NUMINT, CODDOC, NUMDOC, VALOR, DATAEMI, DATAVENC, DESPESAPAG, TIPO as tipo from DOCPAG\n"
    "where TIPO in ('RetençãoPIS', 'RetençãoCOFINS', 'RetençãoCSLL', 'RetençãoCSLL_COFINS_PIS')\n"
    ") s /*WHERE*/\n"
    "/*ORDER*/";

// Supplies the fields offered for filter and order. Its names must exist in kTributos too, because
// the constructor prefixes them with "s." for use in that query.
const char *const kCamposDosTributos =
    "select NUMINT, CODDOC, NUMDOC, VALOR, DATAEMI, DATAVENC, DESPESAPAG from DOCPAG\n"
    "where TIPO in ('RetençãoPIS', 'RetençãoCOFINS', 'RetençãoCSLL', 'RetençãoCSLL_COFINS_PIS') and NUMINT is null";

// the notes whose withholding a settlement collected: they name the settled document
const char *const kNotas =
    "select d.DocumentoRetentorTF as Retentor, d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, d.FORNECEDOR, c.NOMECAD, d.DATAPGTO, d.VALOR\n"
    "from DOCPAG d left join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n"
    "where d.DocumentoRetentorTF is not null order by d.NUMINT";

// The last column of the tax block ends exactly here: 470 + 248 = 718.
constexpr double kLarguraDosTributos = 718;

// Draws the page: a group header per tax, holding the tax's own values and the headings of its
// notes, and a data band with one line per note.
void MontarListagem(report::Report &r)
{
    // Starts from no pages, so the layout consists of the page built here alone.
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, kLarguraDosTributos, 20));
    Texto(cab, QStringLiteral("memTitulo"), QRectF(0, 0, kLarguraDosTributos, 16), QStringLiteral("Listagem de tributos federais"), 12, true,
          Qt::AlignHCenter | Qt::AlignTop);

    report::Band &tributo = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndTributo"), QRectF(0, 24, kLarguraDosTributos, 50));
    // A new block starts when NUMINT changes from one row to the next, which works because the
    // rows of a tax are consecutive.
    tributo.setCondition(QStringLiteral("[Livro.\"NUMINT\"]"));
    const struct {
        const char *Nome, *Cabecalho, *Campo;
        double X, Largura;
        bool Valor;
    } colunas[] = {{"TribInterno", "Interno", "NUMINT", 0, 60, false},        {"TribDocumento", "Documento", "Documento", 62, 140, false},
                   {"TribEmissao", "Emissão", "Emissao", 204, 80, false},     {"TribVencimento", "Vencimento", "Vencimento", 286, 80, false},
                   {"TribValor", "Valor", "VALOR", 368, 90, true},            {"TribTipo", "Tipo", "tipo", 470, 248, false}};
    // Heading and value share X and width, at heights 2 and 13 of the band. The object names
    // differ by the prefix, as in CabTribValor and TribValor.
    for (const auto &c : colunas) {
        Texto(tributo, QStringLiteral("Cab") + QString::fromLatin1(c.Nome), QRectF(c.X, 2, c.Largura, 10), QString::fromUtf8(c.Cabecalho), 7, true,
              (c.Valor ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        const QString e = QStringLiteral("[Livro.\"%1\"]").arg(QString::fromLatin1(c.Campo));
        if (c.Valor)
            Valor(tributo, QString::fromLatin1(c.Nome), QRectF(c.X, 13, c.Largura, 11), e);
        else
            Texto(tributo, QString::fromLatin1(c.Nome), QRectF(c.X, 13, c.Largura, 11), e);
    }
    // The notes' title and headings, at heights 26 and 38, belong to the tax's header of 50, so
    // they print again for each tax and not once a page.
    Texto(tributo, QStringLiteral("memNotas"), QRectF(20, 26, 300, 11), QStringLiteral("Notas fiscais"), 7.5, true);
    const struct {
        const char *Nome, *Cabecalho, *Campo;
        double X, Largura;
        bool Valor;
    } notas[] = {{"NotaInterno", "Interno", "NotaNUMINT", 20, 60, false},     {"NotaDocumento", "Documento", "NotaDocumento", 82, 140, false},
                 {"NotaFornecedor", "Fornecedor", "NotaFornecedor", 224, 260, false}, {"NotaPagamento", "Pagamento", "NotaPagamento", 486, 80, false},
                 {"NotaValor", "Valor", "NotaValor", 568, 90, true}};
    for (const auto &c : notas)
        Texto(tributo, QStringLiteral("Cab") + QString::fromLatin1(c.Nome), QRectF(c.X, 38, c.Largura, 10), QString::fromUtf8(c.Cabecalho), 7, true,
              (c.Valor ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    report::Band &linhas = p.addBand(report::BandType::MasterData, QStringLiteral("bndNotas"), QRectF(0, 78, kLarguraDosTributos, 11));
    linhas.setDataset(QStringLiteral("Livro"));
    // The data band repeats the X and width of the headings above to keep them aligned. NotaValor
    // becomes DetValor as the object name, while the field read is still NotaValor.
    for (const auto &c : notas) {
        const QString e = QStringLiteral("[Livro.\"%1\"]").arg(QString::fromLatin1(c.Campo));
        if (c.Valor)
            Valor(linhas, QString::fromLatin1(c.Nome).replace(QStringLiteral("Nota"), QStringLiteral("Det")), QRectF(c.X, 0, c.Largura, 11), e);
        else
            Texto(linhas, QString::fromLatin1(c.Nome).replace(QStringLiteral("Nota"), QStringLiteral("Det")), QRectF(c.X, 0, c.Largura, 11), e);
    }
}

// A null date prints as blank, and the time of day is dropped.
QString Data(const QVariant &v)
{
    return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

}

QStringList ConsultaDosTributosFederais()
{
    return QString::fromUtf8(kTributos).split(u'\n');
}

TListagemDeTributosFederaisVisualizacao::TListagemDeTributosFederaisVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("ListagemDeTributosFederaisVisualizacao"), QStringLiteral("Listagem de tributos federais"),
                               ConsultaDosTributosFederais())
{
    MontarListagem(Relatorio);
}

// Reads the notes once into a map and then walks the taxes, so the number of queries does not grow
// with the number of taxes. For example, a tax 950 with DESPESAPAG 900 and two notes, 101 and 102,
// whose DocumentoRetentorTF is 900 gives two rows, both with 950 in NUMINT.
void TListagemDeTributosFederaisVisualizacao::Calcular()
{
    // the notes by the settled document that collected them
    std::multimap<qint64, TLinhaDoLivro> notasPorRetentor;
    {
        db::Dataset notas(QStringLiteral("Notas"));
        notas.setConnection(&ModuloDados->Empresa);
        notas.setLockType(db::LockType::ReadOnly);
        notas.setSql(QString::fromUtf8(kNotas));
        // The key is worked out before emplace runs and std::move by itself moves nothing, so
        // reading l and giving it away in one call is sound.
        for (TLinhaDoLivro &l : LinhasDoConjunto(notas))
            notasPorRetentor.emplace(l.Valor(QStringLiteral("Retentor")).toLongLong(), std::move(l));
    }
    // The order matters: the six values of the tax come first and the five of the note after them,
    // in both places that build a row below.
    const QStringList colunas{QStringLiteral("NUMINT"),      QStringLiteral("Documento"),     QStringLiteral("Emissao"),
                              QStringLiteral("Vencimento"),  QStringLiteral("VALOR"),         QStringLiteral("tipo"),
                              QStringLiteral("NotaNUMINT"),  QStringLiteral("NotaDocumento"), QStringLiteral("NotaFornecedor"),
                              QStringLiteral("NotaPagamento"), QStringLiteral("NotaValor")};
    std::vector<TLinhaDoLivro> linhas;
    for (const TLinhaDoLivro &t : LinhasDaConsulta()) {
        const auto texto = [&t](const char *c) { return t.Valor(QString::fromLatin1(c)).toString().trimmed(); };
        const QVariantList tributo{t.Valor(QStringLiteral("NUMINT")), texto("CODDOC") + u' ' + texto("NUMDOC"), Data(t.Valor(QStringLiteral("DATAEMI"))),
                                   Data(t.Valor(QStringLiteral("DATAVENC"))), t.Valor(QStringLiteral("VALOR")), texto("tipo")};
        // The link is indirect: the tax's DESPESAPAG and the note's Retentor name the same
        // settlement. Notes with equal keys keep the order they were inserted in, which is by
        // NUMINT from kNotas. Two taxes of one settlement both list its notes.
        const auto [de, ate] = notasPorRetentor.equal_range(t.Valor(QStringLiteral("DESPESAPAG")).toLongLong());
        if (de == ate) {
            // a tax without its notes still prints its block
            linhas.push_back(Linha(colunas, tributo + QVariantList{QVariant(), QString(), QString(), QString(), QVariant()}));
            continue;
        }
        for (auto i = de; i != ate; ++i) {
            const TLinhaDoLivro &n = i->second;
            const auto nt = [&n](const char *c) { return n.Valor(QString::fromLatin1(c)).toString().trimmed(); };
            // The tax's values are repeated in each row; the group header prints them once.
            linhas.push_back(Linha(colunas, tributo + QVariantList{n.Valor(QStringLiteral("NUMINT")),
                                                                   nt("CODDOC") + u' ' + nt("NUMDOC") + u' ' + nt("SERDOC"),
                                                                   nt("FORNECEDOR") + QStringLiteral(" - ") + nt("NOMECAD"),
                                                                   Data(n.Valor(QStringLiteral("DATAPGTO"))), n.Valor(QStringLiteral("VALOR"))}));
        }
    }
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), std::move(linhas)));
}

TListagemDeTributosFederais::TListagemDeTributosFederais(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeDeclaracao(dono, QStringLiteral("ListagemDeTributosFederais"), QStringLiteral("Listagem de tributos federais"),
                             QString::fromUtf8(kCamposDosTributos), std::move(solicitante), false)
{
    // every branch's taxes: no branch to choose
    for (QLabel *l : pgnOpcoes->findChildren<QLabel *>())
        if (l->buddy() == edtFilial || l->buddy() == cbxFilial)
            l->hide();
    edtFilial->hide();
    cbxFilial->hide();
    // The outer select of kTributos has no condition of its own, so the filter has to open one
    // with WHERE.
    LigacaoDoFiltro = QStringLiteral("WHERE");
    // the operator chooses the order of the taxes
    lblOrdem->show();
    clbCampos->show();
    Inicializar();
    // Entry i of the filter is matched with field i of Campos, stopping at the shorter list. The
    // prefix ties the column to the derived table.
    for (size_t i = 0; i < CamposDoFiltro.size() && int(i) < Campos.fieldCount(); ++i)
        CamposDoFiltro[i].NomeCompleto = QStringLiteral("s.") + CitarIdentificadorSQL(Campos.field(int(i)).fieldName());
    RestaurarMemorias();
}

// Replaces the order marker in the main query. With nothing marked the order is s.NUMINT alone;
// with DATAVENC marked, taxes due on the same day follow one another by NUMINT.
void TListagemDeTributosFederais::AplicarOrdem()
{
    db::Dataset &q = ObterQueryPrincipal();
    // then by internal number, so each run reads the same
    const QString clausula = MontarClausulaDeOrdem(OrdemMarcada(), CamposDoFiltro);
    QString sql = q.sqlText();
    sql.replace(MarcaOrder, clausula.isEmpty() ? QStringLiteral(" ORDER BY s.NUMINT") : clausula + QStringLiteral(", s.NUMINT"));
    // The query is closed and set again when the text has really changed; if the marker is no
    // longer there, the open query is left as it is.
    if (sql != q.sqlText()) {
        q.close();
        q.setSql(sql);
    }
}

TVisualizacaoDeRelatorio *TListagemDeTributosFederais::CriarTelaDeVisualizacao()
{
    return new TListagemDeTributosFederaisVisualizacao(ui::mainWindow());
}

void AbrirListagemDeTributosFederais(std::unique_ptr<TSolicitante> solicitante)
{
    // The requester is moved into the window, so the caller's pointer is empty afterwards.
    MostrarForm(new TListagemDeTributosFederais(ui::mainWindow(), std::move(solicitante)));
}

}
