/*
 * Prints a branch's entries or its exits over a period, with one flag choosing the side in the
 * query, the layout and the form. The options form offers the filter fields and the order, creates
 * the preview and puts the chosen order into the preview's SQL. The preview starts with a query
 * and a page layout, and Calcular later turns the fetched rows into the dataset "Livro" and four
 * total variables. The SQL aliases, the added columns and the variables are matched with the
 * layout by name, as text, so a rename has to be made on both sides.
 */
#include "fiscal/declaracoes/RelacoesFiscais.h"

#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace fiscal {

namespace relacoes {

// One member per side of the fiscal rows: %TABELA% the document's table, %PESSOA% its party,
// %POR% what makes a row (the book's CFOP and aliquot of an entry, the document's own of an exit).
const char *const kMembro =
    "select '%TABELA%' as Tabela, d.NUMINT as NUMINT, f.FILIAL as FILIAL, d.CODDOC as CODDOC, d.NUMDOC as NUMDOC, d.SERDOC as SERDOC,\n"
    "  d.%PESSOA% as %COLUNA%, c.NOMECAD as Nome, d.DATAEMI as DATAEMI, %CFOP% as CODFIS, avg(f.VALORCONTABILTOTAL) as Valorlcto,\n"
    "  sum(f.BASECALC) as [Base de cálculo], %ALIQ% as aliqicms, sum(f.ICM) as ICMS, sum(f.[Isentas ICMS]) as [Isentas ICMS],\n"
    "  sum(f.[Outras ICMS]) as [Outras ICMS], substring(d.OBSERVACAO, 1, 2000) as OBSERVACAO, d.HISTORICO as HISTORICO,\n"
    "  d.DATAINC as datainc%TIPO%\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f inner join %TABELA% d on d.NUMINT = f.NUMINT left join CADASTRO c on c.NUMCAD = d.%PESSOA%\n"
    "where f.MOVIMENTO = '%MOVIMENTO%' and f.Tabela = '%TABELA%' and f.FILIAL = :FILIAL\n"
    "group by d.NUMINT, f.FILIAL, d.CODDOC, d.NUMDOC, d.SERDOC, d.%PESSOA%, c.NOMECAD, d.DATAEMI, %POR%, substring(d.OBSERVACAO, 1, 2000),\n"
    "  d.HISTORICO, d.DATAINC%GTIPO%";

// Fills the template for one table and one side. An exit takes CFOP and rate from the document, so
// its book rows fold into one line, while an entry groups by the book's date, CFOP and rate and
// may give several. The sums are split over those lines, but Valorlcto is an average that Calcular
// treats as the whole document's value on each of them.
QString Membro(const char *tabela, const char *pessoa, bool saidas)
{
    QString s = QString::fromUtf8(kMembro);
    s.replace(QStringLiteral("%TABELA%"), QString::fromUtf8(tabela));
    s.replace(QStringLiteral("%PESSOA%"), QString::fromUtf8(pessoa));
    // The alias follows the side and not the table: a return read from DOCREC has its CLIENTE
    // delivered as FORNECEDOR, so both members of the union share the one name that Calcular
    // reads.
    s.replace(QStringLiteral("%COLUNA%"), saidas ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"));
    s.replace(QStringLiteral("%MOVIMENTO%"), saidas ? QString::fromUtf8("Saída") : QStringLiteral("Entrada"));
    s.replace(QStringLiteral("%CFOP%"), saidas ? QStringLiteral("d.CODFIS") : QStringLiteral("f.CODFIS"));
    s.replace(QStringLiteral("%ALIQ%"), saidas ? QStringLiteral("d.ALIQICMS") : QStringLiteral("f.AliqICMS"));
    // Columns selected outside an aggregate have to be grouped too, so this list must keep up with
    // %CFOP%, %ALIQ% and %TIPO%. DATMOV is grouped without being selected: the same CFOP and rate
    // booked on two dates gives two lines.
    s.replace(QStringLiteral("%POR%"), saidas ? QStringLiteral("d.CODFIS, d.ALIQICMS, d.Tipo") : QStringLiteral("f.DATMOV, f.CODFIS, f.AliqICMS"));
    s.replace(QStringLiteral("%TIPO%"), saidas ? QStringLiteral(", d.Tipo as tipo") : QString());
    s.replace(QStringLiteral("%GTIPO%"), QString());
    return s;
}

// Returns no row; it serves to give the filter its field names and types. The names must be those
// of the derived table, because the form qualifies them with "s.", and DATAINC lends the two date
// fields the type of a real column.
const char *const kCampos =
    "select 0 as NUMINT, '' as FILIAL, '' as CODDOC, 0 as NUMDOC, '' as SERDOC, 0 as %COLUNA%, '' as Nome, DATAINC as DATAEMI,\n"
    "  '' as CODFIS, 0.0 as Valorlcto, 0.0 as [Base de cálculo], 0.0 as aliqicms, 0.0 as ICMS, 0.0 as [Isentas ICMS], 0.0 as [Outras ICMS],\n"
    "  '' as OBSERVACAO, '' as HISTORICO, DATAINC as datainc%TIPO%\n"
    "from DOCPAG where 1 = 0";

// Width of the bands in the report's units; the last column ends inside it, at 888 + 80 = 968.
constexpr double kLargura = 1000;

// One printed column, read by both the heading and the detail band so that a heading stands over
// its values. The first three letters of nome are cut off to name the heading: DetCFOP gives
// CabCFOP. campo is a column of "Livro", either from the query or added by Calcular.
struct TColuna {
    const char *nome, *cabecalho, *campo;
    double x, largura;
    int formato;  // 0 text, 1 money, 3 date
};
const TColuna kColunas[] = {
    {"DetDocumento", "Documento", "Documento", 0, 200, 0},
    {"DetCliente", "Cliente", "Pessoa", 202, 250, 0},
    {"DetEmissao", "Emissão", "DATAEMI", 454, 56, 3},
    {"DetFilial", "Filial", "FILIAL", 512, 30, 0},
    {"DetValor", "Valor Contábil", "ValorDoDocumento", 544, 80, 1},
    {"DetCFOP", "CFOP", "CFOP", 630, 40, 0},
    {"DetBase", "Base de Cálculo", "Base de cálculo", 672, 80, 1},
    {"DetAliquota", "Alíquota", "aliqicms", 754, 50, 1},
    {"DetIsentas", "Isentas", "Isentas ICMS", 806, 80, 1},
    {"DetOutras", "Outras", "Outras ICMS", 888, 80, 1},
};

// Builds the page from kColunas without touching data; the bracketed expressions are plain text
// here and get their values when the report runs.
void MontarLayout(report::Report &r, const QString &titulo, bool saidas)
{
    // Starting from no pages makes a second call replace the layout instead of adding another
    // page.
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Landscape);
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, kLargura, 58));
    Texto(cab, QStringLiteral("memTitulo"), QRectF(0, 0, kLargura, 16), titulo, 12, true, Qt::AlignHCenter | Qt::AlignTop);
    Texto(cab, QStringLiteral("memFirma"), QRectF(0, 20, kLargura * 0.6, 11), QStringLiteral("[Empresa.\"Firma\"]"), 8);
    Texto(cab, QStringLiteral("memPeriodo"), QRectF(0, 32, kLargura * 0.6, 11), QString::fromUtf8("Período: [DATAINI] a [DATAFIM]"), 8);
    for (const TColuna &c : kColunas)
        Texto(cab, QStringLiteral("Cab") + QString::fromUtf8(c.nome).mid(3), QRectF(c.x, 46, c.largura, 10), QString::fromUtf8(c.cabecalho), 6.5, true,
              (c.formato == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    report::Band &linhas = p.addBand(report::BandType::MasterData, QStringLiteral("bndLinhas"), QRectF(0, 64, kLargura, 11));
    // Calcular registers its rows under this same name; the band repeats for each of them.
    linhas.setDataset(QStringLiteral("Livro"));
    for (const TColuna &c : kColunas) {
        const QString expressao = QStringLiteral("[Livro.\"%1\"]").arg(QString::fromUtf8(c.campo));
        // Both helpers return the memo they create, which lets the date format be set on it just
        // below.
        report::Memo &m = c.formato == 1 ? Valor(linhas, QString::fromUtf8(c.nome), QRectF(c.x, 0, c.largura, 11), expressao)
                                         : Texto(linhas, QString::fromUtf8(c.nome), QRectF(c.x, 0, c.largura, 11), expressao);
        if (c.formato == 3)
            m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
    }
    report::Band &total = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotalGeral"), QRectF(0, 90, kLargura, 14));
    Texto(total, QStringLiteral("memTotalGeral"), QRectF(0, 2, 300, 11), saidas ? QStringLiteral("Total geral:") : QStringLiteral("Total geral :"), 7.5,
          true);
    // Paired by index with colunas: entry k is printed under detail column k, so the two lists
    // must keep the same order. The second name is the variable that Calcular sets.
    const std::pair<const char *, const char *> totais[] = {
        {"TotValor", "TOTVALOR"}, {"TotBase", "TOTBASE"}, {"TotIsentas", "TOTISENTAS"}, {"TotOutras", "TOTOUTRAS"}};
    const char *const colunas[] = {"DetValor", "DetBase", "DetIsentas", "DetOutras"};
    // Looks the detail column up by name to borrow its position: TotBase lands at x 672 with width
    // 80, under DetBase. A name absent from kColunas would print no total and raise no error.
    for (int k = 0; k < 4; ++k)
        for (const TColuna &c : kColunas)
            if (qstrcmp(c.nome, colunas[k]) == 0)
                Valor(total, QString::fromUtf8(totais[k].first), QRectF(c.x, 2, c.largura, 11), QStringLiteral("[%1]").arg(QString::fromUtf8(totais[k].second)),
                      7.5, true);
}

}

// Wraps the members in a derived table so that the filter and the order can name computed columns
// by alias. Both markers are SQL comments, so the text is still a valid query while they have not
// been replaced.
QStringList ConsultaDaRelacao(bool saidas)
{
    QString sql = QStringLiteral("select * from (\n");
    if (saidas) {
        sql += relacoes::Membro("DOCREC", "CLIENTE", true);
    } else {
        // an entry of the receivables (a return) is an entry too, with its customer as the party
        sql += relacoes::Membro("DOCPAG", "FORNECEDOR", false) + QStringLiteral("\nunion all\n") + relacoes::Membro("DOCREC", "CLIENTE", false);
    }
    sql += QStringLiteral("\n) s /*WHERE*/\n/*ORDEM*/");
    return sql.split(u'\n');
}

// NUMINT after the first key separates documents that share a date or a name, which Calcular
// relies on to find where a document starts. CODFIS then orders the lines within it.
QString OrdemDaRelacao(bool porNome)
{
    // the derived table's columns as it spells them, for the engines that tell case apart
    return porNome ? QStringLiteral("Order By Nome,NUMINT,CODFIS") : QStringLiteral("Order By DATAEMI,NUMINT,CODFIS");
}

// The initialisers use the argument because saidas_ is set after the base is built. The layout can
// be drawn at once, since "Livro" joins the report later, in Calcular.
TRelacaoFiscalVisualizacao::TRelacaoFiscalVisualizacao(QWidget *dono, bool saidas)
    : TLivroFiscalVisualizacao(dono, saidas ? QStringLiteral("RelacaoDeSaidasVisualizacao") : QStringLiteral("RelacaoDeEntradasVisualizacao"),
                               saidas ? QString::fromUtf8("Relação de Saídas") : QString::fromUtf8("Relação de Entradas"), ConsultaDaRelacao(saidas)),
      saidas_(saidas)
{
    relacoes::MontarLayout(Relatorio, saidas ? QString::fromUtf8("Relação de Saídas") : QString::fromUtf8("Relação de Entradas"), saidas);
}

// Walks the rows once to mark each document's first line and add up the totals, then adds the
// printed columns and hands the rows to the report. The totals come from the fetched rows, so they
// follow whatever filter the query carried.
void TRelacaoFiscalVisualizacao::Calcular()
{
    std::vector<TLinhaDoLivro> linhas = LinhasDaConsulta();
    const QString pessoa = saidas_ ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR");
    std::vector<bool> primeira(linhas.size());
    double valor = 0, base = 0, isentas = 0, outras = 0;
    QString anterior;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const TLinhaDoLivro &l = linhas[i];
        // a document of each table is one group, whatever its number of rows
        const QString chave = l.Valor(QStringLiteral("Tabela")).toString() + u'/' + l.Valor(QStringLiteral("NUMINT")).toString();
        // Compares with the previous row alone, so a document's lines have to arrive one after
        // another. Row 0 counts as a start in any case: anterior is empty, while a key holds at
        // least the slash.
        primeira[i] = chave != anterior;
        anterior = chave;
        // An entry of 1000.00 with two CFOP lines has 1000.00 on both; adding it at the first
        // gives 1000.00 and not 2000.00. The base, exempt and other amounts are parts of the
        // document, so they are added from each line.
        if (primeira[i])
            valor += Numero(l.Valor(QStringLiteral("Valorlcto")));
        base += Numero(l.Valor(QString::fromUtf8("Base de cálculo")));
        isentas += Numero(l.Valor(QStringLiteral("Isentas ICMS")));
        outras += Numero(l.Valor(QStringLiteral("Outras ICMS")));
    }
    const auto texto = [&linhas](size_t i, const char *c) { return linhas[i].Valor(QString::fromUtf8(c)).toString().trimmed(); };
    // Gives an empty value on a document's later lines, so its number, party, date, branch and
    // value print once.
    const auto doDocumento = [&](size_t i, const QVariant &v) { return primeira[i] ? v : QVariant(); };
    AcrescentarColuna(linhas, QStringLiteral("Documento"), [&](size_t i) {
        return doDocumento(i, texto(i, "NUMINT") + QStringLiteral(" - ") + texto(i, "CODDOC") + u' ' + texto(i, "NUMDOC") + u' ' + texto(i, "SERDOC"));
    });
    AcrescentarColuna(linhas, QStringLiteral("Pessoa"), [&](size_t i) {
        return doDocumento(i, linhas[i].Valor(pessoa).toString().trimmed() + u'-' + texto(i, "Nome"));
    });
    AcrescentarColuna(linhas, QStringLiteral("ValorDoDocumento"), [&](size_t i) { return doDocumento(i, linhas[i].Valor(QStringLiteral("Valorlcto"))); });
    // Goes on each line, since CFOP and rate are what tell the lines of one entry apart.
    AcrescentarColuna(linhas, QStringLiteral("CFOP"), [&](size_t i) { return linhas[i].Valor(QStringLiteral("CODFIS")); });
    // DATAEMI and FILIAL are rewritten under their own names, so their values are collected first
    // and do not depend on when a row is overwritten.
    std::vector<QVariant> emissao(linhas.size()), filial(linhas.size());
    for (size_t i = 0; i < linhas.size(); ++i) {
        emissao[i] = doDocumento(i, linhas[i].Valor(QStringLiteral("DATAEMI")));
        filial[i] = doDocumento(i, linhas[i].Valor(QStringLiteral("FILIAL")));
    }
    AcrescentarColuna(linhas, QStringLiteral("DATAEMI"), [&](size_t i) { return emissao[i]; });
    AcrescentarColuna(linhas, QStringLiteral("FILIAL"), [&](size_t i) { return filial[i]; });
    report::Variables &v = Relatorio.variables();
    v.setValue(QStringLiteral("TOTVALOR"), valor);
    v.setValue(QStringLiteral("TOTBASE"), base);
    v.setValue(QStringLiteral("TOTISENTAS"), isentas);
    v.setValue(QStringLiteral("TOTOUTRAS"), outras);
    // Has to come last: the rows are moved away here, and the lambdas above hold references to
    // linhas.
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), std::move(linhas)));
}

// The text of the filter's fields is built by a lambda run on the spot, because the base
// constructor needs it finished. The rest of the body adds the order's buttons and then completes
// the setup.
TRelacaoFiscal::TRelacaoFiscal(QWidget *dono, bool saidas, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeDeclaracao(dono, saidas ? QStringLiteral("RelacaoDeSaidas") : QStringLiteral("RelacaoDeEntradas"),
                             saidas ? QString::fromUtf8("Relação de Saídas") : QString::fromUtf8("Relação de Entradas"),
                             [saidas] {
                                 QString s = QString::fromUtf8(relacoes::kCampos);
                                 s.replace(QStringLiteral("%COLUNA%"), saidas ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"));
                                 s.replace(QStringLiteral("%TIPO%"), saidas ? QStringLiteral(", '' as tipo") : QString());
                                 return s;
                             }(),
                             std::move(solicitante)),
      saidas_(saidas)
{
    // The outer select has no condition of its own, so the filter has to open one with WHERE.
    LigacaoDoFiltro = QStringLiteral("WHERE");
    auto *ordem = new QGroupBox(QStringLiteral("Ordenar por"), pgnOpcoes);
    ordem->setObjectName(QStringLiteral("rdbOrdem"));
    auto *l = new QHBoxLayout(ordem);
    rbtEmissao = new QRadioButton(QString::fromUtf8("Emissão"), ordem);
    rbtEmissao->setObjectName(QStringLiteral("rbtEmissao"));
    rbtNome = new QRadioButton(QStringLiteral("Nome"), ordem);
    rbtNome->setObjectName(QStringLiteral("rbtNome"));
    rbtEmissao->setChecked(true);
    l->addWidget(rbtEmissao);
    l->addWidget(rbtNome);
    AdicionarNaPagina(QString(), ordem);
    oriPaisagem->setChecked(true);
    Inicializar();
    // Pairs each filter field with the field of Campos at the same index and stops at the shorter
    // list. The prefix is needed because the filter stands outside the derived table, where the
    // inner aliases d, f and c are out of reach.
    for (size_t i = 0; i < CamposDoFiltro.size() && int(i) < Campos.fieldCount(); ++i)
        CamposDoFiltro[i].NomeCompleto = QStringLiteral("s.") + CitarIdentificadorSQL(Campos.field(int(i)).fieldName());
    // Runs once the controls and the filter's names are complete, so restored values land on a
    // finished form.
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelacaoFiscal::CriarTelaDeVisualizacao()
{
    return new TRelacaoFiscalVisualizacao(ui::mainWindow(), saidas_);
}

// Swaps the marker for the chosen order in the query's text. The marker is used up by this: on a
// text that no longer has it the replacement finds nothing and the earlier order stays.
void TRelacaoFiscal::AplicarOrdem()
{
    db::Dataset &q = ObterQueryPrincipal();
    QString sql = q.sqlText();
    sql.replace(QStringLiteral("/*ORDEM*/"), OrdemDaRelacao(rbtNome->isChecked()), Qt::CaseInsensitive);
    q.close();
    q.setSql(sql);
}

QString TRelacaoFiscal::DescricaoDaOrdem()
{
    return rbtNome->isChecked() ? QStringLiteral("Docuemntos ordenados por cadastro") : QString::fromUtf8("Documentos ordenados por emissão");
}

void AbrirRelacaoDeEntradas(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelacaoDeEntradas(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelacaoDeSaidas(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelacaoDeSaidas(ui::mainWindow(), std::move(solicitante)));
}

}
