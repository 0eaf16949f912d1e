/*
 * Supplies the SQL, calculations and report changes of a set of fiscal books that derive from
 * other book classes. An Abrir function hands a new options form to MostrarForm; where the form
 * has its own CriarTelaDeVisualizacao, that makes a preview whose constructor replaces the query
 * text and adjusts the report's bands. Exit rows then pass through AgruparSaidasAntigas and entry
 * rows through CalcularRegistroDeEntradasAntigo, which appends a total that the footers read by
 * name. Both work on neighbouring rows, so they depend on the order by of their queries. The
 * queries share :DATAINI, :DATAFIM and :FILIAL and read FDocfinRegFisNova.
 */
#include "fiscal/livros/LivrosAntigos.h"

#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Dataset.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QLocale>

#include <QCheckBox>

namespace fiscal {

namespace {

// One row per fiscal row of the period's exits of the branch, not summed.
const char *const kSaidasAntigas =
    "select * from (\n"
    "select f.CODDOC as [Espécie], f.SERDOC as [Série], f.NUMDOC as [Número], f.Numfin as Numfin, f.DATAEMI as [Emissão], f.DATMOV as DATMOV,\n"
    "  f.ESTADO as [UF Dest],\n"
    "  case when f.[Situação] = 'Cancelado' then 0 when coalesce(f.TOTITENS, 0) <> 0 then f.TOTITENS else f.Valorlcto end as [Valor contábil],\n"
    "  f.CODFIS as [Código fiscal], f.BASECALC as BaseICMS, f.BaseIPI as BaseIPI, f.AliqICMS as AliqICMS, f.ICM as ICMS, f.IPI as IPI,\n"
    "  f.[Isentas ICMS] as [Isentas ICMS], f.ISENTASIPI as [Isentas IPI], f.OUTRASIPI as [Outras IPI], f.[Outras ICMS] as [Outras ICMS],\n"
    "  f.CODOBS as ObsICMS, f.CODOBSIPI as ObsIPI, f.[Situação] as [Situação], f.Tipo as Tipo, f.MOVIMENTO as Movimento, f.FILIAL as FILIAL,\n"
    "  f.NUMINT as NUMINT, f.GRUPO as GRUPO\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f\n"
    "where f.MOVIMENTO = 'Saída' and f.FILIAL = :FILIAL\n"
    ") s /*WHERE*/\n"
    "ORDER BY [Emissão],[Espécie],[Série],[Número],NUMINT";

// The six members of the previous entries register, a row of the fiscal rows each, not summed.
struct TMembroAntigo {
    // The tens digit follows the tax and the units digit the code: 13 is ICMS code 3, 21 is IPI
    // code 1. It reaches the query as a plain column; the sort there uses ICMIPI and CODIGO, which
    // give the same sequence.
    int Ordem;
    // ICMIPI and Codigo are pasted between quotes as text values. The other five are pasted as SQL
    // expressions over the alias f, so they must stay valid inside a select or where clause.
    const char *ICMIPI, *Codigo, *Aliquota, *Base, *Imposto, *Observacao, *Condicao;
};
// One fiscal row gives a line for each condition it meets: with BASECALC 100, ICM 18 and [Outras
// ICMS] 20 it gives members 11 and 13. A row that meets none of the six conditions gives no line,
// and null amounts count as 0 in the tests.
const TMembroAntigo kMembrosAntigos[] = {
    {11, "ICMS", "1", "f.AliqICMS", "f.BASECALC", "f.ICM", "f.CODOBS", "(coalesce(f.BASECALC, 0) > 0 or coalesce(f.ICM, 0) > 0)"},
    {12, "ICMS", "2", "0", "f.[Isentas ICMS]", "0", "f.CODOBS", "coalesce(f.[Isentas ICMS], 0) > 0"},
    {13, "ICMS", "3", "0", "f.[Outras ICMS]", "0", "f.CODOBS", "coalesce(f.[Outras ICMS], 0) > 0"},
    {21, "IPI", "1", "0", "f.BaseIPI", "f.IPI", "f.CODOBSIPI", "coalesce(f.BaseIPI, 0) > 0"},
    {22, "IPI", "2", "0", "f.ISENTASIPI", "0", "f.CODOBSIPI", "coalesce(f.ISENTASIPI, 0) > 0"},
    {23, "IPI", "3", "0", "f.OUTRASIPI", "0", "f.CODOBSIPI", "coalesce(f.OUTRASIPI, 0) > 0"},
};

// The register's rows by movement, origin or destination and CFOP; the ICMS entries' tax
// substitution blocks as members of their own.
const char *const kApuracaoAntiga =
    "select x.Movimento, x.DestOrig, x.CFOP, sum(x.Valor) as Valor, sum(x.Base) as Base, sum(x.Imposto) as Imposto,\n"
    "  sum(x.Isentas) as Isentas, sum(x.Outras) as Outras, x.Membro\n"
    "from (\n"
    "select case when f.MOVIMENTO = 'Entrada' then 'E' else 'S' end as Movimento, c.DESTORIG as DestOrig, f.CODFIS as CFOP,\n"
    "  coalesce(f.Valorlcto, 0) as Valor, coalesce(f.%BASE%, 0) as Base, coalesce(f.%IMPOSTO%, 0) as Imposto,\n"
    "  coalesce(f.%ISENTAS%, 0) as Isentas, coalesce(f.%OUTRAS%, 0) as Outras, 1 as Membro\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f left join CODFIS c on c.CODFIS = f.CODFIS\n"
    "where f.FILIAL = :FILIAL and f.Bloco not like 'ICMS ST%'\n"
    "%ST%"
    ") x\n"
    "group by x.Movimento, x.DestOrig, x.CFOP, x.Membro\n"
    "order by 1, 3, 9";
// Takes the place of %ST% inside the derived table, so its nine columns must match the first
// select in number and order. Valor is 0 here, so the substitution adds nothing to the accounting
// value, and Membro 2 keeps it on a line apart from the CFOP's own Membro 1. It ends with a line
// break because the closing parenthesis follows the placeholder directly.
const char *const kSubstituicaoAntiga =
    "union all\n"
    "select 'E', c.DESTORIG, f.CODFIS, 0, coalesce(f.BASESTRIB, 0), coalesce(f.ICMSSTRIB, 0), 0, 0, 2\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f left join CODFIS c on c.CODFIS = f.CODFIS\n"
    "where f.FILIAL = :FILIAL and f.MOVIMENTO = 'Entrada' and coalesce(f.BASESTRIB, 0) > 0\n";

// Model P1's documents: a line per document and CFOP; the document's value on its first line, as
// a line's own would leave out its other CFOPs.
const char *const kModeloP1Antigo =
    "select f.Tabela as Tabela, f.Chave as Chave, f.CODOBS as Observacao, '' as ComplementoCodobs, f.CODDOC as [Espécie],\n"
    "  f.CODFIS as CFOP, f.CODFIS as [Código Fiscal], f.DATAEMI as [Emissão], f.DATMOV as DATMOV, f.ESTADO as [UF Dest.], f.FILIAL as FILIAL,\n"
    "  f.MOVIMENTO as Movimento, f.NUMDOC as [Número], f.NUMINT as NUMINT, f.[Situação] as [Situação], f.Tipo as Tipo, f.SERDOC as [Série],\n"
    "  f.NUMCAD as Emitente, max(f.VALORCONTABILTOTAL) as [Valor Contábil]\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f\n"
    "where f.MOVIMENTO = 'Entrada' and f.FILIAL = :FILIAL and f.Bloco not like 'ICMS ST%'\n"
    "/*WHERE*/\n"
    "group by f.Tabela, f.Chave, f.CODOBS, f.CODDOC, f.CODFIS, f.DATAEMI, f.DATMOV, f.ESTADO, f.FILIAL, f.MOVIMENTO, f.NUMDOC, f.NUMINT,\n"
    "  f.[Situação], f.Tipo, f.SERDOC, f.NUMCAD\n"
    "order by DATMOV, [Espécie], [Série], [Número], NUMINT, CFOP";

// Its values: code 1, the aliquot difference and the substitution both as code 4 of one kind,
// code 2, code 3; then the IPI's.
struct TMembroP1Antigo {
    // Coluna, Tipo and Codigo become quoted text; Aliquota, Base, Imposto and Condicao are SQL
    // over the alias f. Bloco holds the operator itself, "like" or "not like", that is set before
    // 'ICMS ST%'. Base and Imposto have to be aggregates or constants, because the select they go
    // into is grouped.
    const char *Coluna, *Tipo, *Codigo, *Aliquota, *Base, *Imposto, *Condicao, *Bloco;
};
// The position in this array becomes the Ordem of the values, so moving an entry changes their
// sequence. An Aliquota of exactly "0" also tells the query builder to leave the rate out of the
// grouping. The second member takes Valorlcto as its base: a row with Valorlcto 1000 and DIFALIQ
// 60 gives a code 4 value with base 1000 and tax 60.
const TMembroP1Antigo kMembrosP1Antigos[] = {
    {"ICMS", "ICMS", "1", "f.AliqICMS", "sum(f.BASECALC)", "sum(f.ICM)", "(coalesce(f.BASECALC, 0) > 0 or coalesce(f.ICM, 0) > 0)", "not like"},
    {"ICMS", "ST", "4", "f.AliqICMS", "sum(f.Valorlcto)", "sum(f.DIFALIQ)", "coalesce(f.DIFALIQ, 0) > 0", "not like"},
    {"ICMS", "ST", "4", "f.AliqICMS", "sum(f.BASESTRIB)", "sum(f.ICMSSTRIB)", "coalesce(f.BASESTRIB, 0) > 0", "like"},
    {"ICMS", "ISENTAS", "2", "0", "sum(f.[Isentas ICMS])", "0", "coalesce(f.[Isentas ICMS], 0) > 0", "not like"},
    {"ICMS", "OUTRAS", "3", "0", "sum(f.[Outras ICMS])", "0", "coalesce(f.[Outras ICMS], 0) > 0", "not like"},
    {"IPI", "IPI", "1", "0", "sum(f.BaseIPI)", "sum(f.IPI)", "(coalesce(f.BaseIPI, 0) > 0 or coalesce(f.IPI, 0) > 0)", "not like"},
    {"IPI", "IPI", "2", "0", "sum(f.ISENTASIPI)", "0", "coalesce(f.ISENTASIPI, 0) > 0", "not like"},
    {"IPI", "IPI", "3", "0", "sum(f.OUTRASIPI)", "0", "coalesce(f.OUTRASIPI, 0) > 0", "not like"},
};

double ValorAntigo(const TLinhaDoLivro &l, const char *coluna)
{
    const QVariant v = l.Valor(QString::fromUtf8(coluna));
    return v.isNull() ? 0.0 : v.toDouble();
}

}

QStringList ConsultaDoRegistroDeSaidasAntigo()
{
    return QString::fromUtf8(kSaidasAntigas).split(u'\n');
}

// Walks the rows once with two indexes: i is the first row of a run and fim the one after its
// last. Only neighbours are compared, so a group whose rows are split by another row in the
// query's order gives more than one line.
std::vector<TLinhaDoLivro> AgruparSaidasAntigas(const std::vector<TLinhaDoLivro> &linhas)
{
    // These amounts belong to the single fiscal row and are added for every row of the run. The
    // accounting value is left out of the list because it is counted per document further down.
    const char *const somados[] = {"BaseICMS", "ICMS", "Isentas ICMS", "Outras ICMS", "BaseIPI", "IPI", "Isentas IPI", "Outras IPI"};
    std::vector<TLinhaDoLivro> saida;
    for (size_t i = 0; i < linhas.size();) {
        const QVariant grupo = linhas[i].Valor(QStringLiteral("GRUPO"));
        size_t fim = i + 1;
        // Rows with a null or blank GRUPO must not be compared, or neighbours without a group
        // would match each other and be merged into one line.
        if (!grupo.isNull() && !grupo.toString().trimmed().isEmpty())
            while (fim < linhas.size() && linhas[fim].Valor(QStringLiteral("GRUPO")) == grupo)
                ++fim;
        // A run of one row is copied untouched, even when it has a group, so its number stays
        // plain and does not become "10/10".
        if (fim == i + 1) {
            saida.push_back(linhas[i]);
            ++i;
            continue;
        }
        // The line starts as a copy of the run's first row, so columns not set again below, such
        // as the issue date, the species and the series, keep that row's values.
        TLinhaDoLivro l = linhas[i];
        std::vector<double> somas(std::size(somados), 0.0);
        double contabil = 0;
        qlonglong maior = 0, numfin = 0;
        QList<QVariant> documentos;
        for (size_t k = i; k < fim; ++k) {
            for (size_t s = 0; s < std::size(somados); ++s)
                somas[s] += ValorAntigo(linhas[k], somados[s]);
            // NUMINT tells the documents of a run apart. If one document has two rows with an
            // accounting value of 500 each, the line gets 500, while both rows' bases and taxes
            // are still added.
            const QVariant documento = linhas[k].Valor(QStringLiteral("NUMINT"));
            // a document of several rows counts its value once
            if (!documentos.contains(documento)) {
                documentos << documento;
                contabil += ValorAntigo(linhas[k], "Valor contábil");
            }
            // The highest number and the highest Numfin are taken over the whole run, so the last
            // row need not hold them. A value that does not convert to an integer counts as 0.
            maior = std::max(maior, linhas[k].Valor(QString::fromUtf8("Número")).toLongLong());
            numfin = std::max(numfin, linhas[k].Valor(QStringLiteral("Numfin")).toLongLong());
        }
        // Writes by column name into the copied row and skips a column the row does not have, so a
        // missing one does not lead to an index of -1.
        auto definir = [&l](const QString &coluna, const QVariant &valor) {
            const qsizetype c = l.Colunas.indexOf(coluna);
            if (c >= 0)
                l.Valores[c] = valor;
        };
        // The first number comes from the run's first row, not from the lowest number. With rows
        // 10, 11 and 12 the result is "10/12" when no Numfin is above 0, and "10/15" when the
        // highest Numfin is 15. From here on the column holds text.
        definir(QString::fromUtf8("Número"),
                QStringLiteral("%1/%2").arg(l.Valor(QString::fromUtf8("Número")).toLongLong()).arg(numfin > 0 ? numfin : maior));
        definir(QString::fromUtf8("Valor contábil"), contabil);
        for (size_t s = 0; s < std::size(somados); ++s)
            definir(QString::fromUtf8(somados[s]), somas[s]);
        saida.push_back(std::move(l));
        i = fim;
    }
    return saida;
}

TRegistroDeSaidasAntigoVisualizacao::TRegistroDeSaidasAntigoVisualizacao(QWidget *dono) : TRegistroDeSaidasVisualizacao(dono)
{
    setObjectName(QStringLiteral("RegistroDeSaidasAntigoVisualizacao"));
    // Replaces the query of the base class. The grouping is not done in SQL but in LinhasDoLivro,
    // which passes the fetched rows through AgruparSaidasAntigas.
    Principal.setSql(ConsultaDoRegistroDeSaidasAntigo());
}

TRegistroDeSaidasAntigo::TRegistroDeSaidasAntigo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRegistroDeSaidas(dono, std::move(solicitante))
{
    setObjectName(QStringLiteral("RegistroDeSaidasAntigo"));
    // the order is fixed in this version
    cbxOrdenar->setChecked(false);
    cbxOrdenar->hide();
    // Runs last, when the object name is set and the ordering option is already unchecked and
    // hidden.
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRegistroDeSaidasAntigo::CriarTelaDeVisualizacao()
{
    return new TRegistroDeSaidasAntigoVisualizacao(ui::mainWindow());
}

void TRegistroDeSaidasAntigo::PrepararTelaDeVisualizacao()
{
    // Calls the version of TLivroFiscal directly and so passes over any preparation that
    // TRegistroDeSaidas has of its own. The fixed query is then set on the closed dataset, which
    // puts back this book's text with its fixed order.
    TLivroFiscal::PrepararTelaDeVisualizacao();
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    q.setSql(ConsultaDoRegistroDeSaidasAntigo());
}

void AbrirRegistroDeSaidasAntigo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeSaidasAntigo(ui::mainWindow(), std::move(solicitante)));
}


QStringList ConsultaDoRegistroDeEntradasAntigo()
{
    QStringList sql;
    for (const TMembroAntigo &m : kMembrosAntigos) {
        // The plain form of union would drop identical rows, and two fiscal rows with equal values
        // would then print as one.
        if (!sql.isEmpty())
            sql << QStringLiteral("union all");
        // The column names of a union come from its first select, but the columns match by
        // position, so the shared template keeps the six in step. ICMS members read the
        // observation from CODOBS and IPI members from CODOBSIPI.
        sql << QString::fromUtf8("select %1 as AliqICMS, %2 as Base, %3 as Observacao, '' as ComplementoCodobs, f.CODDOC as [Espécie],")
                   .arg(QString::fromUtf8(m.Aliquota), QString::fromUtf8(m.Base), QString::fromUtf8(m.Observacao))
            << QString::fromUtf8("  f.CODFIS as [Código fiscal], f.DATAEMI as [Emissão], f.DATMOV as DATMOV, f.ESTADO as [UF Dest.], f.FILIAL as FILIAL,")
            << QString::fromUtf8("  %1 as Imposto, f.MOVIMENTO as Movimento, f.NUMCAD as Emitente, f.NUMDOC as [Número], f.NUMINT as NUMINT,")
                   .arg(QString::fromUtf8(m.Imposto))
            << QString::fromUtf8("  f.[Situação] as [Situação], f.Tipo as Tipo, f.SERDOC as [Série],")
            // the document's value on its first line: a row's own would leave out its other CFOPs
            << QStringLiteral("  f.VALORCONTABILTOTAL as [Valor Contábil],")
            << QStringLiteral("  coalesce(f.DIFALIQ, 0) as DIFALIQ, case when coalesce(f.DIFALIQ, 0) > 0 then 'S' else 'N' end as EXISTEDIFALIQ,")
            << QStringLiteral("  '%1' as ICMIPI, '%2' as CODIGO, %3 as Ordem").arg(QString::fromUtf8(m.ICMIPI), QString::fromUtf8(m.Codigo)).arg(m.Ordem)
            << QStringLiteral("from FDocfinRegFisNova(:DATAINI, :DATAFIM) f")
            << QStringLiteral("where f.MOVIMENTO = 'Entrada' and f.FILIAL = :FILIAL and %1").arg(QString::fromUtf8(m.Condicao))
            << QStringLiteral("/*WHERE*/");
    }
    // Sorts the whole union by output names. A document's rows end up together with ICMS before
    // IPI, and CalcularRegistroDeEntradasAntigo needs them together to count a document's
    // difference once.
    sql << QString::fromUtf8("order by DATMOV, [Espécie], [Série], [Número], NUMINT, ICMIPI, CODIGO, [Código fiscal]");
    return sql;
}

// Lets CalcularRegistroDeEntradas lay out the lines and sheets first and then changes its result
// in place. Line i of that result is taken to belong to row i of the query, so the two lists must
// keep the same order.
TLivroCalculado CalcularRegistroDeEntradasAntigo(const std::vector<TLinhaDoLivro> &linhas, int linhasPorFolha)
{
    TLivroCalculado livro = CalcularRegistroDeEntradas(linhas, linhasPorFolha);
    // Holds one difference sum per sheet, with at least one slot even for an empty book.
    std::vector<double> porFolha(size_t(std::max(livro.Folhas, 1)), 0.0);
    double geral = 0;
    QVariant documentoComDiferenca;
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (size_t i = 0; i < livro.Linhas.size() && i < linhas.size(); ++i) {
        TLinhaDoLivro &l = livro.Linhas[i];
        const TLinhaDoLivro &origem = linhas[i];
        // Primeira comes from the lines already calculated. On the other lines the CFOP is set to
        // null, not to empty text.
        const bool primeira = l.Valor(QStringLiteral("Primeira")).toBool();
        const qsizetype cfop = l.Colunas.indexOf(QStringLiteral("CFOP"));
        if (!primeira && cfop >= 0)
            l.Valores[cfop] = QVariant();
        const QVariant documento = origem.Valor(QStringLiteral("NUMINT"));
        // DIFALIQ belongs to the fiscal row, and the union repeats it on each member that row
        // gives. A row with DIFALIQ 50 that has both code 1 and code 3 lines would count 100
        // without the document test. The ICMS test keeps the IPI lines of the same row out.
        if (origem.Valor(QStringLiteral("ICMIPI")).toString() == u"ICMS" && origem.Valor(QStringLiteral("EXISTEDIFALIQ")).toString() == u"S"
            && documento != documentoComDiferenca) {
            // Remembering the last counted document is enough because the query keeps a document's
            // rows together. Rows sorted otherwise could bring the same document back and count it
            // again.
            documentoComDiferenca = documento;
            const double dif = ValorAntigo(origem, "DIFALIQ");
            const qsizetype obs = l.Colunas.indexOf(QString::fromUtf8("Observações"));
            // The text is added after the existing observation, and trimmed() removes the leading
            // space when there was none. The Brazilian locale writes 1234.5 as "1.234,50".
            if (obs >= 0)
                l.Valores[obs] = (l.Valores[obs].toString() + QStringLiteral(" Diferencial de aliquota = ") + brasil.toString(dif, 'f', 2)).trimmed();
            // Sheets count from 1 and the vector from 0, so sheet 3 adds to slot 2. A number out
            // of range is left out of the sheet sums but still enters the book's total.
            const int folha = l.Valor(QStringLiteral("Folha")).toInt();
            if (folha >= 1 && size_t(folha) <= porFolha.size())
                porFolha[size_t(folha - 1)] += dif;
            geral += dif;
        }
    }
    // Every sheet gets one more sum at the end, 0 when it has no difference, so that all sheets
    // keep the same number of sums. Calcular relies on this last position when it names them.
    for (size_t f = 0; f < livro.SomasDasFolhas.size(); ++f)
        livro.SomasDasFolhas[f].push_back(f < porFolha.size() ? porFolha[f] : 0.0);
    livro.SomasGerais.push_back(geral);
    return livro;
}

// Changes the layout the base class has built instead of drawing a new one. Bands and objects are
// looked up by name and passed over when absent, so a renamed object in the base layout simply
// stays as it was.
TRegistroDeEntradasAntigoVisualizacao::TRegistroDeEntradasAntigoVisualizacao(QWidget *dono) : TRegistroDeEntradasVisualizacao(dono)
{
    setObjectName(QStringLiteral("RegistroDeEntradasAntigoVisualizacao"));
    Principal.setSql(ConsultaDoRegistroDeEntradasAntigo());
    // the legend's first three codes; no substitution or aliquot difference lines in the totals
    if (report::Band *cab = Relatorio.findBand(QStringLiteral("bndCabecalho")))
        if (report::ReportObject *o = cab->findObject(QStringLiteral("memLegenda4")))
            o->setVisible(false);
    if (report::Band *dados = Relatorio.findBand(QStringLiteral("bndLinhas")))
        if (auto *m = dynamic_cast<report::Memo *>(dados->findObject(QString::fromUtf8("DetValorContábil"))))
            m->setDisplayFormat(report::DisplayFormat::number(QStringLiteral("#,##0.000")));
    // The two footers differ in the prefix of their object names and in where the sum is read: the
    // sheet footer takes it from the Livro dataset, the book's footer from a report variable. Both
    // names must agree with what Calcular publishes.
    for (const auto &[banda, prefixo, valor] : {std::tuple{"bndTotalDaFolha", "Fol", "[Livro.\"F_TOTDIF\"]"}, std::tuple{"bndTotalGeral", "Ger", "[TOTGERDIF]"}}) {
        report::Band *b = Relatorio.findBand(QString::fromUtf8(banda));
        if (!b)
            continue;
        const QString p = QString::fromUtf8(prefixo);
        for (const char *nome : {"TipoTOTDIFA", "CodTOTDIFA", "TOTDIFA", "TOTICMDIFA", "TipoTOTST", "CodTOTST", "TOTST", "TOTICMST"})
            if (report::ReportObject *o = b->findObject(p + QString::fromUtf8(nome)))
                o->setVisible(false);
        // This one memo stands for the eight objects hidden above, with the label and the value in
        // the same text.
        report::Memo &m = b->addMemo(p + QStringLiteral("TOTDIF"), QRectF(634, 11, 356, 11), QStringLiteral("Diferencial de aliquota = ") + QString::fromUtf8(valor));
        QFont fonte(QStringLiteral("Arial"));
        fonte.setPointSizeF(7);
        m.setFont(fonte);
        m.setDisplayFormat(report::DisplayFormat::number(QStringLiteral("#,##0.00")));
    }
}

void TRegistroDeEntradasAntigoVisualizacao::Calcular()
{
    Livro = CalcularRegistroDeEntradasAntigo(LinhasDaConsulta(), LinhasPorFolha);
    QStringList variaveis = VariaveisDosTotais(TotaisDoRegistroDeEntradas());
    // The name goes last because the calculation pushes its sum last. Names and sums match by
    // position, so putting it anywhere else would shift the totals that follow.
    variaveis << QStringLiteral("TOTDIF");
    PublicarLivro(Relatorio, Livro, variaveis);
}

TRegistroDeEntradasAntigo::TRegistroDeEntradasAntigo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRegistroDeEntradas(dono, std::move(solicitante))
{
    setObjectName(QStringLiteral("RegistroDeEntradasAntigo"));
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRegistroDeEntradasAntigo::CriarTelaDeVisualizacao()
{
    return new TRegistroDeEntradasAntigoVisualizacao(ui::mainWindow());
}

void AbrirRegistroDeEntradasAntigo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeEntradasAntigo(ui::mainWindow(), std::move(solicitante)));
}


// Fills one template for both taxes by replacing placeholders. Each placeholder stands behind
// "f.", so a replacement is a bare column name: for ICMS %ISENTAS% gives f.[Isentas ICMS], for IPI
// f.ISENTASIPI. Lines come out by movement, then CFOP, then Membro, with entries 'E' before exits
// 'S'.
QStringList ConsultaDoRegistroDeApuracaoAntigo(bool ipi)
{
    QString sql = QString::fromUtf8(kApuracaoAntiga);
    // For IPI the placeholder becomes empty and the derived table has a single select, so Membro 2
    // does not occur.
    sql.replace(QStringLiteral("%ST%"), ipi ? QString() : QString::fromUtf8(kSubstituicaoAntiga));
    sql.replace(QStringLiteral("%BASE%"), ipi ? QStringLiteral("BaseIPI") : QStringLiteral("BASECALC"));
    sql.replace(QStringLiteral("%IMPOSTO%"), ipi ? QStringLiteral("IPI") : QStringLiteral("ICM"));
    sql.replace(QStringLiteral("%ISENTAS%"), ipi ? QStringLiteral("ISENTASIPI") : QStringLiteral("[Isentas ICMS]"));
    sql.replace(QStringLiteral("%OUTRAS%"), ipi ? QStringLiteral("OUTRASIPI") : QStringLiteral("[Outras ICMS]"));
    return sql.split(u'\n');
}

// The same ipi flag goes to the base class, the object name and the query, so that layout and
// columns speak of the same tax.
TRegistroDeApuracaoAntigoVisualizacao::TRegistroDeApuracaoAntigoVisualizacao(QWidget *dono, bool ipi)
    : TRegistroDeApuracaoDoICMSVisualizacao(dono, ipi)
{
    setObjectName(ipi ? QStringLiteral("RegistroDeApuracaoDoIPIAntigoVisualizacao") : QStringLiteral("RegistroDeApuracaoDoICMSAntigoVisualizacao"));
    Principal.setSql(ConsultaDoRegistroDeApuracaoAntigo(ipi));
    // no book order in this version
    if (report::Band *cab = Relatorio.findBand(QStringLiteral("bndCabecalho")))
        if (report::ReportObject *o = cab->findObject(QStringLiteral("memOrdem")))
            o->setVisible(false);
}

TRegistroDeApuracaoAntigo::TRegistroDeApuracaoAntigo(QWidget *dono, bool ipi, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, ipi ? QStringLiteral("RegistroDeApuracaoDoIPIAntigo") : QStringLiteral("RegistroDeApuracaoDoICMSAntigo"),
                   QString::fromUtf8(ipi ? "Registro de apuração do IPI" : "Registro de apuração do ICMS"), QString(), std::move(solicitante)),
      ipi_(ipi)
{
    // Needed here because the class derives straight from TLivroFiscal. The other forms in these
    // books derive from finished forms and go directly to RestaurarMemorias.
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRegistroDeApuracaoAntigo::CriarTelaDeVisualizacao()
{
    return new TRegistroDeApuracaoAntigoVisualizacao(ui::mainWindow(), ipi_);
}

void AbrirRegistroDeApuracaoDoICMSAntigo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeApuracaoDoICMSAntigo(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRegistroDeApuracaoDoIPIAntigo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeApuracaoDoIPIAntigo(ui::mainWindow(), std::move(solicitante)));
}


// Changes nothing but the object name and then restores the memories again under it; the preview
// and the query stay those of the base class. The IPI summary works the same way.
TResumoDeApuracaoDoICMSAntigo::TResumoDeApuracaoDoICMSAntigo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TResumoDeApuracaoDoICMS(dono, std::move(solicitante))
{
    setObjectName(QStringLiteral("ResumoDeApuracaoDoICMSAntigo"));
    RestaurarMemorias();
}

TResumoDeApuracaoDoIPIAntigo::TResumoDeApuracaoDoIPIAntigo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TResumoDeApuracaoDoIPI(dono, std::move(solicitante))
{
    setObjectName(QStringLiteral("ResumoDeApuracaoDoIPIAntigo"));
    RestaurarMemorias();
}

void AbrirResumoDeApuracaoDoICMSAntigo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TResumoDeApuracaoDoICMSAntigo(ui::mainWindow(), std::move(solicitante)));
}

void AbrirResumoDeApuracaoDoIPIAntigo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TResumoDeApuracaoDoIPIAntigo(ui::mainWindow(), std::move(solicitante)));
}


QStringList ConsultaDoModeloP1Antigo()
{
    return QString::fromUtf8(kModeloP1Antigo).split(u'\n');
}

QStringList ConsultaDosValoresDoModeloP1Antigo()
{
    QStringList sql;
    int ordem = 0;
    for (const TMembroP1Antigo &m : kMembrosP1Antigos) {
        // The counter is still 0 on the first member, so no "union all" opens the statement; it
        // then numbers the members from 1 to 8.
        if (ordem)
            sql << QStringLiteral("union all");
        ++ordem;
        // A real rate column must be in the group by because the select shows it outside an
        // aggregate, and values of 12 and 18 percent then stay apart. The constant "0" is no
        // column to group by and is left out.
        const bool comAliquota = QLatin1String(m.Aliquota) != QLatin1String("0");
        sql << QStringLiteral("select f.Tabela as Tabela, f.Chave as Chave, f.CODFIS as CFOP, '%1' as Coluna, '%2' as Tipo, '%3' as Codigo, %4 as AliqICMS,")
                   .arg(QString::fromUtf8(m.Coluna), QString::fromUtf8(m.Tipo), QString::fromUtf8(m.Codigo), QString::fromUtf8(m.Aliquota))
            << QStringLiteral("  %1 as Base, %2 as Imposto, %3 as Ordem").arg(QString::fromUtf8(m.Base), QString::fromUtf8(m.Imposto)).arg(ordem)
            << QStringLiteral("from FDocfinRegFisNova(:DATAINI, :DATAFIM) f")
            << QStringLiteral("where f.MOVIMENTO = 'Entrada' and f.FILIAL = :FILIAL and f.Bloco %1 'ICMS ST%' and %2")
                   .arg(QString::fromUtf8(m.Bloco), QString::fromUtf8(m.Condicao))
            << QStringLiteral("group by f.Tabela, f.Chave, f.CODFIS") + (comAliquota ? QStringLiteral(", ") + QString::fromUtf8(m.Aliquota) : QString());
    }
    // Ordem comes before the rate, so a line's values follow the member array and go by rate
    // within one member.
    sql << QStringLiteral("order by Tabela, Chave, CFOP, Ordem, AliqICMS");
    return sql;
}

// Both the lines and their values need this book's queries, because the two are matched on shared
// columns. The values query gives the aliquot difference the Tipo 'ST', the same as the
// substitution, which is why the footer needs no separate difference line.
TRegistroDeEntradasP1AntigoVisualizacao::TRegistroDeEntradasP1AntigoVisualizacao(QWidget *dono) : TRegistroDeEntradasP1Visualizacao(dono)
{
    setObjectName(QStringLiteral("RegistroDeEntradasP1AntigoVisualizacao"));
    Principal.setSql(ConsultaDoModeloP1Antigo());
    Valores.setSql(ConsultaDosValoresDoModeloP1Antigo());
    // one footer line "4" for both kinds of code 4
    for (const char *banda : {"bndTotalDaFolha", "bndTotalGeral"}) {
        report::Band *b = Relatorio.findBand(QString::fromUtf8(banda));
        if (!b)
            continue;
        // Object names in the book's footer start with "Ger" and those in the sheet footer with
        // "Fol".
        const QString p = QString::fromUtf8(qstrcmp(banda, "bndTotalGeral") == 0 ? "Ger" : "Fol");
        for (const char *nome : {"CodTOTBASEDIF", "TOTBASEDIF", "TOTICMSDIF"})
            if (report::ReportObject *o = b->findObject(p + QString::fromUtf8(nome)))
                o->setVisible(false);
        // The cast gives null both for a missing object and for one that is not a memo, and the
        // label then stays as it is.
        if (auto *m = dynamic_cast<report::Memo *>(b->findObject(p + QStringLiteral("CodTOTBASEST"))))
            m->setText(QStringLiteral("4"));
    }
}

TRegistroDeEntradasP1Antigo::TRegistroDeEntradasP1Antigo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRegistroDeEntradasP1(dono, std::move(solicitante))
{
    setObjectName(QStringLiteral("RegistroDeEntradasP1Antigo"));
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRegistroDeEntradasP1Antigo::CriarTelaDeVisualizacao()
{
    return new TRegistroDeEntradasP1AntigoVisualizacao(ui::mainWindow());
}

void AbrirRegistroDeEntradasP1Antigo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeEntradasP1Antigo(ui::mainWindow(), std::move(solicitante)));
}

}
