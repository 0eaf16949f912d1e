/*
 * Lists the documents that count for PIS and COFINS in a period, by branch, CST, block and kind.
 * One large statement joins fifteen selects with "union all": service notes by their items,
 * documents read from the fiscal book, and common documents. All of them share one column list,
 * built by Colunas. The preview window owns that query and a second one for the items, and lays
 * out the bands over both. The options window sets the dates and, when products are not wanted,
 * takes the item bands and dataset out.
 */
#include "fiscal/federais/ListagemEFDPIS.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "fiscal/federais/FormaDosRelatoriosFederais_p.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

namespace fiscal::federais {

namespace listagem_efd_pis {

// The columns every part gives, in order.
const char *const kColunas =
    "  %BLOCO% as Bloco, %TABELA% as Tabela, %TIPO% as Tipo, %FILIAL% as FILIAL, %PESSOA% as NUMCAD, c.NOMECAD as nomecad,\n"
    "  %SITUACAO% as [Situação], %SERDOC% as Serdoc, cast(null as varchar(3)) as Subserie, %DOC%.NUMINT as NUMINT, %DOC%.CODDOC as CODDOC,\n"
    "  %DOC%.NUMDOC as NUMDOC, %DOC%.DATAEMI as DataEmi, %SERVICO% as DT_EXE_SERV, %CST% as CST_PIS,\n";

// The end is exclusive and one day later, so documents with a time on the last day are kept: with
// DataFim 31/03, one issued on 31/03 at 15:00 passes and one at 00:00 on 01/04 does not.
const char *const kPeriodo = "d.DATAEMI >= :DataIni and d.DATAEMI < dateadd(day, 1, :DataFim)";

// Fills the shared column list for one part. "union all" matches columns by position, so a column
// added to kColunas reaches all parts at once, while the four amounts that follow it (BasePIS,
// Valor, PIS, COFINS) are written by each part in that same order. The arguments are SQL text
// pasted as it stands: an expression goes in directly, a constant through Literal.
QString Colunas(const QString &bloco, const QString &tabela, const QString &tipo, const QString &filial, const QString &pessoa,
                const QString &situacao, const QString &serdoc, const QString &doc, const QString &servico, const QString &cst)
{
    QString s = QString::fromUtf8(kColunas);
    s.replace(QStringLiteral("%BLOCO%"), bloco);
    s.replace(QStringLiteral("%TABELA%"), tabela);
    s.replace(QStringLiteral("%TIPO%"), tipo);
    s.replace(QStringLiteral("%FILIAL%"), filial);
    s.replace(QStringLiteral("%PESSOA%"), pessoa);
    s.replace(QStringLiteral("%SITUACAO%"), situacao);
    s.replace(QStringLiteral("%SERDOC%"), serdoc);
    // Replaces all four occurrences, for NUMINT, CODDOC, NUMDOC and DATAEMI, so these come from
    // the same alias.
    s.replace(QStringLiteral("%DOC%"), doc);
    s.replace(QStringLiteral("%SERVICO%"), servico);
    s.replace(QStringLiteral("%CST%"), cst);
    return s;
}

// The text is quoted as it is, without doubling apostrophes, so the constants passed must not
// contain one.
QString Literal(const char *t) { return u'\'' + QString::fromUtf8(t) + u'\''; }

// The word 'Cancelado' must stay spelled as in the outer select, which sets the amounts of such
// rows to zero by comparing with it.
const char *const kSituacaoDoDocumento = "case when d.SITPGTO = 'C' then 'Cancelado' else 'Ativo' end";

// A service note by its items' CST (parts of blocks A100 and F100): the sums of each CST.
QString NotaDeServicoPorItens(const char *bloco, const char *tabela, const char *tipo, const char *condicao, bool comBase)
{
    // One row per note and CST: a note with items of CST 01 and 50 gives two. The item amounts are
    // per unit, hence the products by QTDE, and PIS and COFINS are rounded item by item before the
    // sum: 3 units at 0.333 add 1.00, not 0.999.
    const QString t = QString::fromUtf8(tabela);
    const QString pessoa = t == u"DOCREC" ? QStringLiteral("d.CLIENTE") : QStringLiteral("d.FORNECEDOR");
    // The branch is that of the document's LOCAL, or the document's own when there is none.
    // Whatever Colunas receives here has to appear in the "group by" below too, which is why both
    // FILIAL columns are listed there. The arg call applies to the last text alone, so the column
    // list is not scanned for markers.
    QString s = QStringLiteral("select\n")
                + Colunas(Literal(bloco), Literal(tabela), Literal(tipo), QStringLiteral("coalesce(lo.FILIAL, d.FILIAL)"), pessoa,
                          QString::fromUtf8(kSituacaoDoDocumento), QStringLiteral("d.SERDOC"), QStringLiteral("d"), QStringLiteral("d.DT_EXE_SERV"),
                          QStringLiteral("i.CST_PIS"))
                + QString::fromUtf8(
                      "  sum(coalesce(i.BasePIS, 0) * coalesce(i.QTDE, 0)) as BasePIS, sum(coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0)) as Valor,\n"
                      "  sum(round(coalesce(i.QTDE, 0) * coalesce(i.PIS, 0), 2)) as PIS, sum(round(coalesce(i.QTDE, 0) * coalesce(i.COFINS, 0), 2)) as COFINS\n"
                      "from %1 d inner join %1IT i on i.NUMINT = d.NUMINT\n"
                      "left join LOCAL lo on lo.LOCAL = d.LOCAL left join CADASTRO c on c.NUMCAD = %2\n"
                      "where d.Tipo = 'Nota de Serviço' and coalesce(d.CODFIS, '') = '' and %3\n"
                      "  and coalesce(i.CST_PIS, '') <> '' and coalesce(i.CST_COFINS, '') <> '' and %4\n"
                      "group by d.NUMINT, d.FILIAL, lo.FILIAL, %2, c.NOMECAD, d.SITPGTO, d.SERDOC, d.CODDOC, d.NUMDOC, d.DATAEMI, d.DT_EXE_SERV, i.CST_PIS\n")
                      .arg(t, pessoa, QString::fromUtf8(condicao), QString::fromUtf8(kPeriodo));
    // Drops a CST whose items add up to no PIS base and no COFINS base; either one above zero
    // keeps the row.
    if (comBase)
        s += QStringLiteral("having sum(coalesce(i.BasePIS, 0) * coalesce(i.QTDE, 0)) > 0 or sum(coalesce(i.BaseCOFINS, 0) * coalesce(i.QTDE, 0)) > 0\n");
    return s;
}

// A document with CSTs of its own (block F100): its own values.
QString DocumentoComum(const char *tabela, const char *tabelaImpressa, const char *tipo, const char *servico, const char *condicao)
{
    // The customer of a receivable or the supplier of a payable; the same column feeds both the
    // selected NUMCAD and the join that finds the name.
    const QString t = QString::fromUtf8(tabela);
    const QString pessoa = t == u"DOCREC" ? QStringLiteral("d.CLIENTE") : QStringLiteral("d.FORNECEDOR");
    // One row per document with its own columns and no sums, so no grouping is needed. The printed
    // table name may differ in case from the real one, as in 'Docpag'; the item query allows for
    // that with upper().
    return QStringLiteral("select\n")
           + Colunas(Literal("F100"), Literal(tabelaImpressa), Literal(tipo), QStringLiteral("coalesce(lo.FILIAL, d.FILIAL)"), pessoa,
                     QString::fromUtf8(kSituacaoDoDocumento), QStringLiteral("d.SERDOC"), QStringLiteral("d"), QString::fromUtf8(servico),
                     QStringLiteral("d.CST_PIS"))
           + QString::fromUtf8(
                 "  d.[Base PIS] as BasePIS, d.VALORLCTO as Valor, d.PIS as PIS, d.COFINS as COFINS\n"
                 "from %1 d left join LOCAL lo on lo.LOCAL = d.LOCAL left join CADASTRO c on c.NUMCAD = %2\n"
                 "where d.Tipo = 'Comum' and coalesce(d.CODFIS, '') = '' and coalesce(d.CST_PIS, '') <> '' and coalesce(d.CST_COFINS, '') <> ''\n"
                 "  and %3 and %4\n")
                 .arg(t, pessoa, QString::fromUtf8(condicao), QString::fromUtf8(kPeriodo));
}

// A part read from the fiscal book: a document of the period's book rows by its items' CST
// (the document's own values when it has no items).
struct TParteDoLivro {
    // Shown in the report and used there as a grouping key.
    const char *Bloco;
    // A ready list for "in (...)", with the quotes already around each model.
    const char *Modelos;
    // The two printed kinds; ParteDoLivro picks between them.
    const char *TipoEntrada, *TipoSaida;
    bool TipoPelaTabela; // the kind by the side (payables, receivables) rather than by the movement
    // which rows of each side: %E% is true for an entry; empty leaves the side out
    const char *CondicaoPagar, *CondicaoReceber;
};

// The coalesce matters: without it a document with a null Tipo would fail "not in" and drop out of
// the listing.
const char *const kSemRemessas = "coalesce(d.Tipo, '') not in ('Simples Remessa', 'Transferência', 'Nota Complementar')";

// A null condition leaves a side out: C395 reads payables alone and C400 receivables alone. The
// conditions judge the document as a whole, so a C100 entry accepted for one item of CST 50 also
// brings the rows of its other CSTs. The order of the entries does not affect the print, since the
// final statement sorts.
const TParteDoLivro kPartesDoLivro[] = {
    {"C100", "'01', '1B', '04', '55', '65'", "Entradas Modelos 01, 1B, 04 e 55", "Saídas 01, 1B, 04, 55 e 65", false,
     "f.MOVIMENTO = 'Entrada' and (exists (select 1 from DOCPAGIT e where e.NUMINT = d.NUMINT and e.CST_PIS = '50')"
     " or (not exists (select 1 from DOCPAGIT e where e.NUMINT = d.NUMINT) and d.CST_PIS = '50'))",
     "(f.MOVIMENTO = 'Entrada' and exists (select 1 from DOCRECIT e where e.NUMINT = d.NUMINT and e.CST_PIS = '50'))"
     " or (f.MOVIMENTO <> 'Entrada' and exists (select 1 from DOCRECIT e where e.NUMINT = d.NUMINT and coalesce(e.CST_PIS, '') <> '')"
     " and coalesce(d.Tipo, '') not in ('Simples Remessa', 'Transferência', 'Nota Complementar', 'Simples remessa não tributada'))"},
    {"C395", "'02', '2D', '2E', '59'", "Entradas Modelos 02, 2D, 2E, e 59", "Entradas Modelos 02, 2D, 2E, e 59", false,
     "f.MOVIMENTO = 'Entrada' and coalesce(d.[Base PIS], 0) > 0", nullptr},
    {"C400", "'02', '2D'", "Saídas Modelos 02, 2D", "Saídas Modelos 02, 2D", false, nullptr,
     "f.MOVIMENTO <> 'Entrada' and exists (select 1 from DOCRECIT e where e.NUMINT = d.NUMINT) and %SEMREMESSAS%"},
    {"C500", "'06', '28', '29'", "Entradas Modelos 06, 28 e 29", "Saídas 06, 28 e 29", true, "%ENTRADAOUSAIDA%", "%ENTRADAOUSAIDA%"},
    {"D100", "'07', '08', '8B', '09', '10', '11', '26', '27', '57'", "Entradas Modelos 07, 08, 8B, 09, 10, 11, 26, 27 e 57",
     "Saídas 07, 08, 8B, 09, 10, 11, 26, 27 e 57", true, "%ENTRADAOUSAIDA%", "%ENTRADAOUSAIDA%"},
    {"D500", "'21', '22'", "Entradas Modelos 21 e 22", "Saídas 21 e 22", true, "%ENTRADAOUSAIDA%", "%ENTRADAOUSAIDA%"},
};

// Builds the select of one book part for one side. The rows of f give the document, its movement
// and situation, and the table named by tabela gives the amounts.
QString ParteDoLivro(const TParteDoLivro &p, const char *tabela, const char *condicao)
{
    const QString t = QString::fromUtf8(tabela);
    // With TipoPelaTabela the side decides alone: a C500 row of DOCREC prints as "Saídas 06, 28 e
    // 29" even when its movement is 'Entrada'. Otherwise the movement decides row by row, so a
    // C100 entry kept in DOCREC prints among the entries.
    const QString tipo = p.TipoPelaTabela
                             ? Literal(t == u"DOCPAG" ? p.TipoEntrada : p.TipoSaida)
                             : QStringLiteral("case when f.MOVIMENTO = 'Entrada' then %1 else %2 end").arg(Literal(p.TipoEntrada), Literal(p.TipoSaida));
    QString cond = QString::fromUtf8(condicao);
    // This has to come before the next replacement, because the text it inserts contains
    // %SEMREMESSAS% itself. In the other order that marker would remain in the SQL.
    cond.replace(QStringLiteral("%ENTRADAOUSAIDA%"),
                 QStringLiteral("((f.MOVIMENTO = 'Entrada' and coalesce(d.[Base PIS], 0) > 0) or (f.MOVIMENTO <> 'Entrada' and %SEMREMESSAS%))"));
    cond.replace(QStringLiteral("%SEMREMESSAS%"), QString::fromUtf8(kSemRemessas));
    // The subquery adds up the items by document and CST; a document without items finds no match
    // there, and coalesce falls back to its own CST and amounts. Testing f.Tabela keeps a NUMINT
    // from being looked up in the other side's table. The condition goes in parentheses because
    // that of C100 for receivables has an "or" at its top level, which would otherwise escape the
    // other tests.
    return QStringLiteral("select\n")
           + Colunas(Literal(p.Bloco), QStringLiteral("f.Tabela"), tipo, QStringLiteral("f.FILIAL"), QStringLiteral("f.NUMCAD"),
                     QStringLiteral("f.[Situação]"), QStringLiteral("f.SERDOC"), QStringLiteral("f"), QStringLiteral("f.DATMOV"),
                     QStringLiteral("coalesce(i.CST_PIS, d.CST_PIS)"))
           + QString::fromUtf8(
                 "  coalesce(i.BasePIS, d.[Base PIS]) as BasePIS, coalesce(i.Valor, d.VALORLCTO) as Valor, coalesce(i.PIS, d.PIS) as PIS,\n"
                 "  coalesce(i.COFINS, d.COFINS) as COFINS\n"
                 "from f inner join %1 d on d.NUMINT = f.NUMINT\n"
                 "inner join DOCUMENT t on t.CODDOC = f.CODDOC\n"
                 "left join (select e.NUMINT as NUMINT, e.CST_PIS as CST_PIS, sum(coalesce(e.VALOR, 0) * coalesce(e.QTDE, 0)) as Valor,\n"
                 "    sum(coalesce(e.BasePIS, 0) * coalesce(e.QTDE, 0)) as BasePIS, sum(coalesce(e.PIS, 0) * coalesce(e.QTDE, 0)) as PIS,\n"
                 "    sum(coalesce(e.COFINS, 0) * coalesce(e.QTDE, 0)) as COFINS\n"
                 "  from %1IT e where e.NUMINT in (select NUMINT from f where f.Tabela = '%1') group by e.NUMINT, e.CST_PIS) i on i.NUMINT = d.NUMINT\n"
                 "left join CADASTRO c on c.NUMCAD = f.NUMCAD\n"
                 "where f.Tabela = '%1' and t.MODFISCAL in (%2) and (%3)\n")
                 .arg(t, QString::fromUtf8(p.Modelos), cond);
}

}


// Assembles the whole statement. Its sort must begin with FILIAL, CST_PIS, Bloco and Tipo, the
// keys of the layout's groups from the outside in; with another order the same group would open
// several times. Cancelled documents stay in the list, but with zero amounts, so they do not add
// to the totals.
QString SqlDaListagemEFDPIS()
{
    QStringList partes;
    // eRegistroF100 splits the service notes issued: null or 'N' puts one here in A100, 'S' sends
    // it to the F100 part further down, so none appears in both.
    partes << listagem_efd_pis::NotaDeServicoPorItens("A100", "DOCREC", "Venda de Serviço", "coalesce(d.eRegistroF100, 'N') = 'N'", false)
           << listagem_efd_pis::NotaDeServicoPorItens("A100", "DOCPAG", "Contratação de Serviço", "coalesce(d.[Base PIS], 0) > 0", true);
    // The six entries give ten selects, as two of them have one side only.
    for (const listagem_efd_pis::TParteDoLivro &p : listagem_efd_pis::kPartesDoLivro) {
        if (p.CondicaoPagar)
            partes << listagem_efd_pis::ParteDoLivro(p, "DOCPAG", p.CondicaoPagar);
        if (p.CondicaoReceber)
            partes << listagem_efd_pis::ParteDoLivro(p, "DOCREC", p.CondicaoReceber);
    }
    // For payables the date shown as the fiscal one is DATENT, or the issue date when that is
    // null. A receivable that has a FATURA enters only if it also has rows in DOCRECOF.
    partes << listagem_efd_pis::DocumentoComum("DOCPAG", "Docpag", "Contas a Pagar", "coalesce(d.DATENT, d.DATAEMI)",
                             "(d.CST_PIS between '50' and '66' or d.CST_COFINS between '50' and '66') and coalesce(d.[Base PIS], 0) > 0")
           << listagem_efd_pis::DocumentoComum("DOCREC", "Docrec", "Contas a Receber", "d.DATAEMI",
                             "(d.FATURA is null or exists (select 1 from DOCRECOF o where o.NUMINT = d.NUMINT))")
           << listagem_efd_pis::NotaDeServicoPorItens("F100", "DOCREC", "Nota de serviço", "d.eRegistroF100 = 'S' and coalesce(d.SITPGTO, '') <> 'C'", false);
    // the book's rows once, without their substitution blocks: one row per document
    return QString::fromUtf8(
               "with f as (select distinct r.NUMINT as NUMINT, r.[Situação] as [Situação], r.FILIAL as FILIAL, r.Tabela as Tabela, r.NUMCAD as NUMCAD,\n"
               "  r.CODDOC as CODDOC, r.NUMDOC as NUMDOC, r.SERDOC as SERDOC, r.DATMOV as DATMOV, r.DATAEMI as DATAEMI, r.MOVIMENTO as MOVIMENTO\n"
               "  from FDocfinRegFisNova(:DataIni, :DataFim) r where r.Bloco not in ('ICMS ST DOCPAG ENTRADA', 'ICMS ST DOCREC ENTRADA'))\n"
               "select Bloco, Tabela, Tipo, FILIAL, NUMCAD, nomecad, [Situação], Serdoc, Subserie, NUMINT, CODDOC, NUMDOC, DataEmi, DT_EXE_SERV, CST_PIS,\n"
               "  case when [Situação] = 'Cancelado' then 0 else BasePIS end as BasePIS, case when [Situação] = 'Cancelado' then 0 else Valor end as Valor,\n"
               "  case when [Situação] = 'Cancelado' then 0 else PIS end as PIS, case when [Situação] = 'Cancelado' then 0 else COFINS end as COFINS\n"
               "from (\n")
           + partes.join(QStringLiteral("union all\n"))
           + QStringLiteral(") s /*where*/\norder by FILIAL, CST_PIS, Bloco, Tipo, DT_EXE_SERV, NUMDOC");
}

// The items of one document. The parameters have the names of two columns of the main query,
// NUMINT and Tabela, which becomes the master of this one when products are shown.
QString SqlDosItensDaListagemEFDPIS()
{
    // Both sides have the same shape, and the test on :Tabela lets just one give rows. upper() is
    // needed because the common documents carry 'Docpag' and 'Docrec'.
    const QString lado = QString::fromUtf8(
        "select i.NUMREF as numref, r.Ident as ident, i.QTDE as qtde, coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0) as Valor,\n"
        "  i.CST_PIS as cst_pis, i.CST_COFINS as cst_cofins, coalesce(i.BasePIS, 0) * coalesce(i.QTDE, 0) as BasePis,\n"
        "  coalesce(i.BaseCOFINS, 0) * coalesce(i.QTDE, 0) as BaseCofins, coalesce(i.CategoriaIT, r.%2) as Categoria, i.ID_ITEM as Ordem\n"
        "from %1IT i left join REF r on r.Numref = i.NUMREF\n"
        "where i.NUMINT = :Numint and upper(:Tabela) = '%1'\n");
    // The second argument is the REF column used when the item has no CategoriaIT: CONTAEV for
    // receivables, CategoriaDeCusto for payables.
    return QStringLiteral("select * from (\n") + lado.arg(QStringLiteral("DOCREC"), QStringLiteral("CONTAEV")) + QStringLiteral("union all\n")
           + lado.arg(QStringLiteral("DOCPAG"), QStringLiteral("CategoriaDeCusto")) + QStringLiteral(") t order by Ordem");
}

namespace listagem_efd_pis {

// The last columns of both tables end here: 712 + 68 for the documents and 670 + 110 for the
// items.
constexpr double kLargura = 780;

QString Data(const QString &e) { return QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', %1)]").arg(e); }

// One column of a printed table, so that heading, detail and total are drawn from the same
// position and width.
struct TColunaDaLinha {
    const char *Nome, *Titulo;
    QString Expressao;
    double X, Largura;
    bool Direita;
    // Null for a column without a total.
    const char *Soma; // summed in the kind's footer
};

// Creates the bands from the outer group to the inner: branch with CST, block, kind, then the
// documents, their items and the totals of the kind. The dataset and band names used here must
// match those registered by the preview window and removed by PrepararTelaDeVisualizacao.
void MontarLayout(report::Report &r)
{
    report::Page &p = modelos::PaginaComTitulo(r, report::paper::A4, report::Orientation::Landscape,
                                               QStringLiteral("Listagem EFD PIS / COFINS"), kLargura);
    modelos::OpcoesNoTitulo(p, kLargura, 34, 12);
    report::Band &filial = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndFilialCST"), QRectF(0, 60, kLargura, 16));
    // Branch and CST form one key, so a change in either opens a new group. The separator keeps
    // pairs apart that would otherwise read alike: branch 1 with CST 11 gives "1|11", branch 11
    // with CST 1 gives "11|1".
    filial.setCondition(CampoDoRelatorio("FILIAL") + QStringLiteral(" + '|' + ") + CampoDoRelatorio("CST_PIS"));
    MemoDoRelatorio(filial, QStringLiteral("grpFilial"), 0, 200, QStringLiteral("Filial: ") + CampoDoRelatorio("FILIAL"), false, true);
    MemoDoRelatorio(filial, QStringLiteral("grpCST"), 210, 200, QStringLiteral("CST: ") + CampoDoRelatorio("CST_PIS"), false, true);
    report::Band &bloco = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndBloco"), QRectF(0, 80, kLargura, 16));
    bloco.setCondition(CampoDoRelatorio("Bloco"));
    MemoDoRelatorio(bloco, QStringLiteral("grpBloco"), 10, 300, QStringLiteral("Bloco ") + CampoDoRelatorio("Bloco"), false, true);
    report::Band &tipo = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndTipo"), QRectF(0, 100, kLargura, 30));
    tipo.setCondition(CampoDoRelatorio("Tipo"));
    MemoDoRelatorio(tipo, QStringLiteral("grpTipo"), 20, 400, QStringLiteral("Tipo ") + CampoDoRelatorio("Tipo"), false, true);

    const std::vector<TColunaDaLinha> colunas{
        {"Cadastro", "Cadastro", CampoDoRelatorio("NUMCAD") + QStringLiteral(" - ") + CampoDoRelatorio("nomecad"), 0, 210, false, nullptr},
        {"Interno", "Interno", CampoDoRelatorio("NUMINT"), 212, 48, true, nullptr},
        {"Documento", "Documento", CampoDoRelatorio("CODDOC") + u' ' + CampoDoRelatorio("NUMDOC") + u' ' + CampoDoRelatorio("Serdoc"), 264, 110, false, nullptr},
        {"Emissao", "Emissão", Data(CampoDoRelatorio("DataEmi")), 376, 52, false, nullptr},
        {"DataFiscal", "Data Fiscal", Data(CampoDoRelatorio("DT_EXE_SERV")), 430, 52, false, nullptr},
        {"Valor", "Valor", DinheiroDoRelatorio(CampoDoRelatorio("Valor")), 484, 68, true, "Valor"},
        {"PIS", "PIS", DinheiroDoRelatorio(CampoDoRelatorio("PIS")), 554, 58, true, "PIS"},
        {"COFINS", "COFINS", DinheiroDoRelatorio(CampoDoRelatorio("COFINS")), 614, 58, true, "COFINS"},
        {"Situacao", "Situação", CampoDoRelatorio("Situação"), 676, 46, false, nullptr},
        {"Base", "Base", DinheiroDoRelatorio(CampoDoRelatorio("BasePIS")), 712, 68, true, "BasePIS"},
    };
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 134, kLargura, 14));
    dados.setDataset(QStringLiteral("frpCampos"));
    // The headings go into the kind's header, 15 below its title, so they print again with each
    // kind and line up with the values in the data band.
    for (const TColunaDaLinha &c : colunas) {
        MemoDoRelatorio(tipo, QStringLiteral("cab") + QString::fromUtf8(c.Nome), c.X, c.Largura, QString::fromUtf8(c.Titulo), c.Direita, true, 15);
        MemoDoRelatorio(dados, QStringLiteral("det") + QString::fromUtf8(c.Nome), c.X, c.Largura, c.Expressao, c.Direita);
    }

    // the items under each row, when asked
    report::Band &cabItens = p.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabItens"), QRectF(0, 152, kLargura, 14));
    // Ties the heading to the item band by name; that band is created just below.
    cabItens.setDataBand(QStringLiteral("bndItens"));
    report::Band &itens = p.addBand(report::BandType::DetailData, QStringLiteral("bndItens"), QRectF(0, 170, kLargura, 14));
    itens.setDataset(QStringLiteral("Itens"));
    const auto item = [](const char *c) { return QStringLiteral("[Itens.\"%1\"]").arg(QString::fromUtf8(c)); };
    const std::vector<TColunaDaLinha> colunasDosItens{
        {"Produto", "Produto", item("numref") + QStringLiteral(" - ") + item("ident"), 20, 240, false, nullptr},
        {"Quantidade", "Quantidade", QStringLiteral("[FORMATFLOAT('#,##0.0000', %1)]").arg(item("qtde")), 262, 70, true, nullptr},
        {"Valor", "Valor", DinheiroDoRelatorio(item("Valor")), 334, 70, true, nullptr},
        {"CSTPIS", "CST PIS", item("cst_pis"), 410, 50, false, nullptr},
        {"CSTCOFINS", "CST COFINS", item("cst_cofins"), 462, 56, false, nullptr},
        {"BasePIS", "Base PIS", DinheiroDoRelatorio(item("BasePis")), 520, 70, true, nullptr},
        {"BaseCOFINS", "Base COFINS", DinheiroDoRelatorio(item("BaseCofins")), 592, 70, true, nullptr},
        {"Categoria", "Categoria", item("Categoria"), 670, 110, false, nullptr},
    };
    // The items start further right than the documents, at 20, which sets them apart from the row
    // they belong to.
    for (const TColunaDaLinha &c : colunasDosItens) {
        MemoDoRelatorio(cabItens, QStringLiteral("cabItem") + QString::fromUtf8(c.Nome), c.X, c.Largura, QString::fromUtf8(c.Titulo), c.Direita, true);
        MemoDoRelatorio(itens, QStringLiteral("item") + QString::fromUtf8(c.Nome), c.X, c.Largura, c.Expressao, c.Direita);
    }

    report::Band &totais = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotaisDoTipo"), QRectF(0, 188, kLargura, 18));
    MemoDoRelatorio(totais, QStringLiteral("totTipo"), 20, 440, QStringLiteral("Totais do tipo: ") + CampoDoRelatorio("Tipo"), false, true);
    // Four columns have a total: Valor, PIS, COFINS and Base. For PIS the memo holds
    // SUM([frpCampos."PIS"], bndDados) inside the money format, with the column's own X and width,
    // so it falls right under the figures.
    for (const TColunaDaLinha &c : colunas)
        if (c.Soma)
            MemoDoRelatorio(totais, QStringLiteral("tot") + QString::fromUtf8(c.Nome), c.X, c.Largura,
                 DinheiroDoRelatorio(QStringLiteral("SUM(%1, bndDados)").arg(CampoDoRelatorio(c.Soma))), true, true);
}

}

TListagemEFDPISVisualizacao::TListagemEFDPISVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorioFrp3(dono)
{
    setObjectName(QStringLiteral("ListagemEFDPISVisualizacao"));
    setWindowTitle(QStringLiteral("Listagem EFD PIS / COFINS - Visualização"));
    for (db::Dataset *d : {&Lancamentos, &Itens}) {
        // Without a data module the window can still be built; its queries simply get no
        // connection here.
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
    }
    // The statements are set here so that PassarParametros can later find DataIni and DataFim by
    // name.
    Lancamentos.setSql(SqlDaListagemEFDPIS());
    Itens.setSql(SqlDosItensDaListagemEFDPIS());
    // The layout's expressions read "frpCampos", so the name is freed and then given to
    // Lancamentos, the query of this window.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Lancamentos);
    Relatorio.addDataset(QStringLiteral("Itens"), Itens);
    Consultas << &Lancamentos << &Itens;
    listagem_efd_pis::MontarLayout(Relatorio);
}

// Builds the options and prepares the memory of them. The dates and the check box must be
// registered in Memoria before RestaurarMemorias at the end, or their last values would not come
// back.
TListagemEFDPIS::TListagemEFDPIS(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemEFDPIS"));
    setWindowTitle(QStringLiteral("Listagem do EFD PIS COFINS"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDaListagem"));
    auto *grade = new QGridLayout(painel);
    auto *periodo = PeriodoDoRelatorio(painel, QString::fromUtf8("Período"), edtDataIni, edtDataFim);
    grade->addWidget(periodo, 0, 0);
    cbxProdutos = new QCheckBox(QStringLiteral("Mostrar produtos"), painel);
    cbxProdutos->setObjectName(QStringLiteral("cbxProdutos"));
    grade->addWidget(cbxProdutos, 1, 0);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    modelos::GuardarDatas(Memoria, {edtDataIni, edtDataFim});
    Memoria.addBoolean(QStringLiteral("cbxProdutos.Checked"), [this] { return cbxProdutos->isChecked(); },
                       [this](bool v) { cbxProdutos->setChecked(v); });
    // the field list gives only the columns of the service notes' part: it reads no row
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        Campos.setSql(QString::fromUtf8("select d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, d.DATAEMI, d.DT_EXE_SERV, d.CST_PIS, d.VALORLCTO as Valor, "
                                        "d.PIS, d.COFINS from DOCREC d where 1 = 0"));
        Campos.open();
    }
    // The order is not offered, because the report's groups depend on the fixed sort of the
    // statement.
    lblOrdem->hide();
    clbCampos->hide();
    if (pnlCampos)
        pnlCampos->hide();
    Inicializar();
    // Looked up by name, and skipped when the page has no such label.
    if (auto *rotulo = pgnOpcoes->findChild<QLabel *>(QStringLiteral("lblFiltro")))
        rotulo->hide();
    RestaurarMemorias();
}

// Read from the fields at the time of the call, so the text follows the dates typed and not those
// the window opened with.
QString TListagemEFDPIS::DescricaoDasOpcoes()
{
    return DescricaoDoPeriodo(edtDataIni->date(), edtDataFim->date());
}

TVisualizacaoDeRelatorio *TListagemEFDPIS::CriarTelaDeVisualizacao()
{
    return new TListagemEFDPISVisualizacao(ui::mainWindow());
}

// Does nothing unless the preview is the window that CriarTelaDeVisualizacao makes, as the
// parameters belong to its query.
void TListagemEFDPIS::PassarParametros()
{
    auto *tela = qobject_cast<TListagemEFDPISVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    tela->Lancamentos.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtDataIni->date(), QTime(0, 0)));
    // Midnight at the start of the last day is enough, since the period's condition adds a day to
    // it.
    tela->Lancamentos.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(edtDataFim->date(), QTime(0, 0)));
}

// Settles whether the items take part. With products, the item query follows the current document
// through dtsLancamentos and the layout stays as built; without them, the query loses its master
// and the bands are removed.
void TListagemEFDPIS::PrepararTelaDeVisualizacao()
{
    auto *tela = qobject_cast<TListagemEFDPISVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    // without the products the item statement is never run
    const bool produtos = cbxProdutos->isChecked();
    tela->Itens.setTag(produtos ? 1 : -1);
    tela->Itens.setMasterSource(produtos ? &tela->dtsLancamentos : nullptr);
    if (produtos)
        return;
    // The bands go before the dataset, so none is left reading a name the report no longer has.
    // Nothing here puts them back: they are made by MontarLayout, which runs in the preview's
    // constructor. A page without one of the bands is passed over.
    for (const auto &p : tela->Relatorio.pages())
        for (const char *nome : {"bndCabItens", "bndItens"})
            if (report::Band *b = p->findBand(QLatin1String(nome)))
                p->removeBand(b);
    tela->Relatorio.removeDataset(QStringLiteral("Itens"));
}

// Ownership of the requester passes to the new window, which is a child of the main window.
void AbrirListagemEFDPIS(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemEFDPIS(ui::mainWindow(), std::move(solicitante)));
}

}
