/*
 * Reconciles a supplier account between the payables and the accounting entries, and prints the
 * differences in six groups with the opening balance before them and the resulting accounting
 * balance after them. The statement is the union of the members that Membros writes, and a second
 * statement sums the payables open at the start. The options window gathers account, dates and
 * search texts into TOpcoesDaConciliacao, and MontarConciliacao turns them into the final text and
 * parameters of both datasets, which has to happen before they are opened. Once they are open,
 * AbrirDataSets adds up the differences through SaldoNaContabilidade and hands both balances to
 * the printed page as variables.
 */
#include "Sf/relatorios/ConciliacaoFornecedores.h"

#include "Sf/relatorios/ListaEmColunas.h"
#include "Sf/relatorios/FormaDosRelatorios.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <vector>

namespace sf {

namespace {

// Fixed day/month/year whatever the machine's locale, for the period line of DescricaoDasOpcoes.
QString Curta(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Group headings, held at index group - 1. The leading digit is more than decoration: the final
// order by sorts on this text, and SaldoNaContabilidade reads the group back from its first
// character, so a heading must keep its own number in front. The texts also go between single
// quotes in the SQL, where an apostrophe would end the literal.
const char *const kTipos[] = {
    "1 Lançamento a Crédito na Contabilidade que não constam a pagar no financeiro",
    "2 Lançamento a Débito na Contabilidade que não constam quitados no financeiro",
    "3 Lançamento a pagar no financeiro que não consta Crédito na Contabilidade",
    "4 Lançamento quitado no financeiro que não consta Débito na Contabilidade",
    "5 Lançamento a pagar no financeiro cujo valor não fecha com o Crédito na Contabilidade",
    "6 Lançamento quitado no financeiro cujo valor não fecha Débito na Contabilidade",
};
// What a row of groups 1 to 6 does to the balance, at the same index as kTipos: groups 1, 4 and 6
// subtract their value, 2, 3 and 5 add it.
const int kSinais[] = {-1, +1, +1, -1, +1, -1};

// The payables that count: no forecast, no tax document, no simple shipment; the supplier's
// account is the one reconciled.
const char *const kPagaveis = "from DOCPAG d inner join FORNEC f on f.FORNECEDOR = d.FORNECEDOR and f.CODCTA = :Conta\n"
                              "left join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n";
// The coalesce matters: a null Tipo compared by "not in" gives unknown, and the document would
// drop out of the reconciliation instead of counting as an ordinary one.
const char *const kTiposExcluidos = "coalesce(d.Tipo, '') not in ('Previsão', 'IRRF', 'ISS', 'INSS', 'Simples Remessa', "
                                    "'RetençãoCSLL_COFINS_PIS', 'RetençãoCSLL', 'RetençãoPIS', 'RetençãoCOFINS')";
// as 3a: open to the journal's provision, neither internal nor in a fatura
const char *const kAPagar = "coalesce(d.SITPGTO, '') not in ('I', 'T') and coalesce(d.FATURA, 0) = 0\n"
                            " and coalesce(d.DATENT, d.DATAEMI) >= :Dataini and coalesce(d.DATENT, d.DATAEMI) < :Datafim";

// Groups 1 and 2 start from the accounting side: credit or debit lines of 'Comum' entries on the
// account within the period. Lines without a registered person stay in, through the left join,
// under 'Sem Cadastro'.
QString Lancamento(bool credito)
{
    // The column list must match Documento's in number, order and type, since both end up in one
    // union all; what an accounting line lacks (internal number, document, series) is a null cast
    // to the type the document rows give. As the first member of the union, this select also names
    // the columns the report and the outer query refer to.
    return QString::fromUtf8("select h.Data as data, '%1' as Tipo, l.A02_CODCTA as a02_codcta, l.NUMCAD as numcad,\n"
                             " case when l.NUMCAD is null then 'Sem Cadastro' else c.NOMECAD end as Nomecad, cast(null as int) as Interno,\n"
                             " h.NUMLCT as numlct, substring(l.A02_HISTOR, 1, 1000) as [Histórico], cast(null as varchar(3)) as CODDOC, cast(null as numeric(15, 0)) as Numero,\n"
                             " cast(null as varchar(3)) as Serie, l.A02_VALOR as Valor\n"
                             "from LCBA2Hdr h inner join LCBA2 l on l.A02_NUMLCT = h.NUMLCT left join CADASTRO c on c.NUMCAD = l.NUMCAD\n"
                             "where h.Tipo = 'Comum' and l.A02_D_C = '%2' and l.A02_CODCTA = :Conta and h.Data >= :Dataini and h.Data < :Datafim")
        .arg(QString::fromUtf8(kTipos[credito ? 0 : 1]), credito ? QStringLiteral("C") : QStringLiteral("D"));
}

// a document's row (`parcela`: an instalment's) of group `grupo`, dated by `data`, valued by `valor`
QString Documento(int grupo, bool parcela, const QString &data, const QString &conta, const QString &valor, const QString &condicao)
{
    // The values are filled in by one arg call, which replaces the markers in a single pass, so a
    // percent sign inside an inserted piece is not taken for a marker. With `parcela` the inner
    // join to DOCPAGVC gives one row per instalment and makes the alias v available; a condition
    // or value that mentions v is valid only then.
    return QString::fromUtf8("select %1 as data, '%2' as Tipo, %3 as a02_codcta, d.FORNECEDOR as numcad, c.NOMECAD as Nomecad,\n"
                             " d.NUMINT as Interno, cast(null as int) as numlct, d.HISTORICO as [Histórico], %4 as CODDOC, %5 as Numero, %6 as Serie,\n"
                             " %7 as Valor\n")
               .arg(data, QString::fromUtf8(kTipos[grupo - 1]), conta, parcela ? QStringLiteral("v.CODDOC") : QStringLiteral("d.CODDOC"),
                    parcela ? QStringLiteral("v.NUMDOC") : QStringLiteral("d.NUMDOC"), parcela ? QStringLiteral("v.SERDOC") : QStringLiteral("d.SERDOC"),
                    valor)
           + QLatin1String(kPagaveis) + (parcela ? QStringLiteral("inner join DOCPAGVC v on v.NUMINT = d.NUMINT\n") : QString())
           + QStringLiteral("where ") + QLatin1String(kTiposExcluidos) + QStringLiteral("\n and ") + condicao;
}

// Text of a subquery that looks for an accounting entry of kind `tipo`, for use inside exists or
// not exists. `chave` ties the entry to the outer row through the aliases d or v. Without `linha`
// the header alone is enough; with it the entry must also have a line that meets that condition.
QString Entrada(const char *tipo, const QString &chave, const QString &linha = {})
{
    // The aliases h and l belong to the subquery, so `chave` and `linha` may use them beside the
    // outer d, v and f.
    return linha.isEmpty() ? QStringLiteral("select 1 from LCBA2Hdr h where h.Tipo = '%1' and %2").arg(QString::fromUtf8(tipo), chave)
                           : QStringLiteral("select 1 from LCBA2Hdr h inner join LCBA2 l on l.A02_NUMLCT = h.NUMLCT where h.Tipo = '%1' and %2 and %3")
                                 .arg(QString::fromUtf8(tipo), chave, linha);
}

// Total posted to the supplier's own account f.CODCTA by the entries found through `chave`,
// counting lines of kind `tipoDaLinha`. With no such line the sum would be null, and a "<>"
// against null is never true; coalesce makes it 0, so the row still shows as a difference.
QString SomaDasLinhas(const char *tipo, const char *tipoDaLinha, const QString &chave)
{
    return QStringLiteral("(select coalesce(sum(l.A02_VALOR), 0) from LCBA2Hdr h inner join LCBA2 l on l.A02_NUMLCT = h.NUMLCT "
                          "where h.Tipo = '%1' and %2 and l.Tipo = '%3' and l.A02_CODCTA = f.CODCTA)")
        .arg(QString::fromUtf8(tipo), chave, QString::fromUtf8(tipoDaLinha));
}

// The members of the union, with their label, group and select. Groups 3 and 5 look at the
// provision entry and date the row by issue; groups 4 and 6 look at the settlement entry and date
// it by payment. A group may have several members, because whole documents and instalments are
// read from different tables and because an entry may be absent or may name another account.
std::vector<TMembroDaConciliacao> Membros()
{
    // Finds the entry by the whole document; member 4b uses the instalment's own key,
    // h.ChaveDocpagvc, in its place.
    const QString doc = QStringLiteral("h.ChaveDocpag = d.NUMINT");
    // The end is exclusive: Datafim arrives as midnight of the day after the last, so a payment at
    // any hour of the last day is inside.
    const QString quitado = QStringLiteral("d.SITPGTO = 'Q' and d.DATAPGTO >= :Dataini and d.DATAPGTO < :Datafim");
    const QString parcelaQuitada = QStringLiteral("v.SITPGTO = 'Q' and v.DATAPGTO >= :Dataini and v.DATAPGTO < :Datafim");
    // The account the entry used instead of the supplier's, shown as the row's a02_codcta in 3b,
    // 4c and 4d. An entry may hold several such lines; min reduces them to one value, which a
    // subquery in a select list requires. The markers stay open here and are filled below for
    // provision and for settlement.
    const QString outraConta = QString::fromUtf8("(select min(l.A02_CODCTA) from LCBA2Hdr h inner join LCBA2 l on l.A02_NUMLCT = h.NUMLCT "
                                                 "where h.Tipo = '%1' and h.ChaveDocpag = d.NUMINT and l.Tipo = '%2' and l.A02_CODCTA <> f.CODCTA)");
    const QString naProvisao = outraConta.arg(QString::fromUtf8("Provisão"), QStringLiteral("Cadastro"));
    const QString naQuitacao = outraConta.arg(QString::fromUtf8("Quitação"), QString::fromUtf8("Cadastro na quitação"));
    const QString aPagar = QLatin1String(kAPagar);
    const auto existe = [](const QString &s) { return QStringLiteral("exists (") + s + u')'; };
    const auto naoExiste = [](const QString &s) { return QStringLiteral("not exists (") + s + u')'; };
    // 6a carries the difference, not the whole value: a document paid at 100 with 90 posted to the
    // supplier's account gives a row of 10, and group 6 takes those 10 off the balance. When both
    // sides are 100 the "<>" leaves the document out.
    return {
        {"1", 1, Lancamento(true)},
        {"2", 2, Lancamento(false)},
        {"3a", 3, Documento(3, false, QStringLiteral("d.DATAEMI"), QStringLiteral("f.CODCTA"), QStringLiteral("d.VALORLCTO"),
                            aPagar + QStringLiteral(" and ") + naoExiste(Entrada("Provisão", doc)))},
        {"3b", 3, Documento(3, false, QStringLiteral("d.DATAEMI"), naProvisao, QStringLiteral("d.VALORLCTO"),
                            aPagar + QStringLiteral(" and ") + existe(Entrada("Provisão", doc, QStringLiteral("l.Tipo = 'Cadastro' and l.A02_CODCTA <> f.CODCTA"))))},
        {"4a", 4, Documento(4, false, QStringLiteral("d.DATAPGTO"), QStringLiteral("f.CODCTA"), QStringLiteral("d.VALOR"),
                            quitado + QStringLiteral(" and ") + naoExiste(Entrada("Quitação", doc)))},
        {"4b", 4, Documento(4, true, QStringLiteral("v.DATAPGTO"), QStringLiteral("f.CODCTA"), QStringLiteral("v.VALOR"),
                            parcelaQuitada + QStringLiteral(" and ") + naoExiste(Entrada("Quitação", QStringLiteral("h.ChaveDocpagvc = v.Id"))))},
        {"4c", 4, Documento(4, false, QStringLiteral("d.DATAPGTO"), naQuitacao, QStringLiteral("d.VALOR"),
                            quitado + QStringLiteral(" and ")
                                + existe(Entrada("Quitação", doc, QString::fromUtf8("l.Tipo = 'Cadastro na quitação' and l.A02_CODCTA <> f.CODCTA"))))},
        {"4d", 4, Documento(4, true, QStringLiteral("v.DATAPGTO"), naQuitacao, QStringLiteral("v.VALOR"),
                            parcelaQuitada + QStringLiteral(" and ")
                                + existe(Entrada("Quitação", doc, QString::fromUtf8("l.Tipo = 'Cadastro na quitação' and l.A02_CODCTA <> f.CODCTA"))))},
        // a document without an entry at all is in 3a or 4a already, one whose entry names only
        // another account in 3b: not here again
        {"5", 5, Documento(5, false, QStringLiteral("d.DATAEMI"), QStringLiteral("f.CODCTA"), QStringLiteral("d.VALORLCTO"),
                           aPagar + QStringLiteral(" and ")
                               + existe(Entrada("Provisão", doc, QStringLiteral("l.Tipo = 'Cadastro' and l.A02_CODCTA = f.CODCTA")))
                               + QStringLiteral(" and ")
                               + SomaDasLinhas("Provisão", "Cadastro", doc) + QStringLiteral(" <> d.VALORLCTO"))},
        {"6a", 6, Documento(6, false, QStringLiteral("d.DATAPGTO"), QStringLiteral("f.CODCTA"),
                            QStringLiteral("d.VALOR - ") + SomaDasLinhas("Quitação", "Cadastro na quitação", doc),
                            quitado + QStringLiteral(" and ") + existe(Entrada("Quitação", doc)) + QStringLiteral(" and ")
                                + SomaDasLinhas("Quitação", "Cadastro na quitação", doc) + QStringLiteral(" <> d.VALOR"))},
        {"6b", 6, Documento(6, true, QStringLiteral("v.DATAPGTO"), QStringLiteral("f.CODCTA"),
                            QStringLiteral("v.VALOR - ") + SomaDasLinhas("Quitação", "Cadastro na quitação", doc),
                            parcelaQuitada + QStringLiteral(" and ") + existe(Entrada("Quitação", doc)) + QStringLiteral(" and ")
                                + SomaDasLinhas("Quitação", "Cadastro na quitação", doc) + QStringLiteral(" <> v.VALOR"))},
    };
}

// The search text of one field, as the filter dialog writes it, over `coluna`.
QString CondicaoDoTexto(const QString &rotulo, const QString &coluna, db::FieldType tipo, const QString &texto)
{
    // A blank search text gives no condition, and MontarConciliacao then removes the marker
    // without adding a filter.
    if (texto.trimmed().isEmpty())
        return {};
    // The same `rotulo` becomes the field's name and the prefix of the text, so the line refers to
    // the one field described here; `coluna` is the qualified column the condition is written
    // over.
    TInfoCampoFiltro campo;
    campo.Nome = rotulo;
    campo.NomeCompleto = coluna;
    campo.TipoDado = tipo;
    campo.Tamanho = tipo == db::FieldType::String ? 4 : 0;
    return MontarFiltroSQL(rotulo + QStringLiteral(": ") + texto.trimmed(), std::vector<TInfoCampoFiltro>{campo});
}

} // namespace

// Built on the first call and kept for the life of the program, so the returned span stays valid
// for its callers.
std::span<const TMembroDaConciliacao> MembrosDaConciliacao()
{
    static const std::vector<TMembroDaConciliacao> membros = Membros();
    return membros;
}

// `grupo` must be from 1 to 6; it indexes the table directly, without a check.
QString TipoDaConciliacao(int grupo) { return QString::fromUtf8(kTipos[grupo - 1]); }

// Same range as TipoDaConciliacao; SaldoNaContabilidade tests the group before it calls.
int SinalDaConciliacao(int grupo) { return kSinais[grupo - 1]; }

// The union is wrapped as u so that filters and order can use the final column names whichever
// member a row came from. "u.Tipo is not null" holds for every row, since the members write a
// literal there; it exists so that a marker can become "And (...)" or nothing and leave valid SQL.
// Union all keeps equal rows, which a plain union would merge and so lose their value. Ordering by
// Tipo first keeps the rows of a group together, as the group band needs.
QString SqlDaConciliacao()
{
    QStringList partes;
    for (const TMembroDaConciliacao &m : MembrosDaConciliacao())
        partes << m.Sql;
    return QStringLiteral("select * from (\n") + partes.join(QStringLiteral("\nunion all\n"))
           + QStringLiteral("\n) u where u.Tipo is not null /*Filtro Cadastros*/ /*Filtro Documentos*/\norder by u.Tipo, u.data, u.Interno, u.numlct");
}

// Payables still open at :Data. A document without instalments counts by itself, one with
// instalments through them, so nothing is summed twice. A blank status is read as 'P', pending. A
// settled item still counts if it was paid on or after :Data: with :Data at 10 March, one entered
// on 20 February and paid on 12 March is in, one paid on 8 March is out. The markers are SQL
// comments, so the text is also valid before they are replaced.
QString SqlDoSaldoDaConciliacao()
{
    return QStringLiteral("select sum(p.valor) as Saldo from (\n"
                          " select d.FORNECEDOR as numcad, d.CODDOC as CODDOC, d.VALOR as valor, coalesce(nullif(rtrim(d.SITPGTO), ''), 'P') as sitpgto,\n"
                          "  d.DATAPGTO as datapgto, coalesce(d.DATENT, d.DATAEMI) as datmov, d.DATAEMI as dataemi, d.Tipo as tipo\n"
                          " from DOCPAG d where not exists (select 1 from DOCPAGVC x where x.NUMINT = d.NUMINT)\n"
                          " union all\n"
                          " select d.FORNECEDOR, coalesce(v.CODDOC, d.CODDOC), v.VALOR, coalesce(nullif(rtrim(v.SITPGTO), ''), 'P'), v.DATAPGTO,\n"
                          "  coalesce(d.DATENT, d.DATAEMI), d.DATAEMI, d.Tipo\n"
                          " from DOCPAGVC v inner join DOCPAG d on d.NUMINT = v.NUMINT\n"
                          ") p inner join FORNEC f on f.FORNECEDOR = p.numcad\n"
                          "where coalesce(p.tipo, '') <> 'Previsão' and coalesce(p.datmov, p.dataemi) < :Data\n"
                          " and (p.sitpgto = 'P' or p.datapgto >= :Data) and f.CODCTA = :Conta /*Filtro Documentos*/ /*Filtro Cadastros*/");
}

// Rewrites both statements from their templates on every call. Editing the text already in the
// datasets would not work a second time, because the markers are gone after the first replacement.
void MontarConciliacao(db::Dataset &conciliacao, db::Dataset &saldo, const TOpcoesDaConciliacao &o)
{
    QString sqlConciliacao = SqlDaConciliacao(), sqlSaldo = SqlDoSaldoDaConciliacao();
    // The parentheses keep an "or" inside the typed condition from loosening the conditions in
    // front of it.
    const auto marcar = [](QString &sql, const QString &marcador, const QString &condicao) {
        sql.replace(marcador, condicao.isEmpty() ? QString() : QStringLiteral("And (") + condicao + u')', Qt::CaseInsensitive);
    };
    // the typed values reach the statements as bound parameters
    std::vector<TCondicaoParametrizada> valores[2];
    // One search text filters both statements, but over different columns (u. in the rows, p. in
    // the balance), hence two conversions. Both must be narrowed alike, or the opening balance
    // would cover other suppliers or documents than the differences added to it.
    const auto filtro = [&](const QString &rotulo, const char *marcador, const char *prefixo, db::FieldType tipo, const QString &texto,
                            const QString &colunaLinhas, const QString &colunaSaldo) {
        const TCondicaoParametrizada linhas = ParametrizarCondicao(CondicaoDoTexto(rotulo, colunaLinhas, tipo, texto), QLatin1String(prefixo));
        const TCondicaoParametrizada inicial = ParametrizarCondicao(CondicaoDoTexto(rotulo, colunaSaldo, tipo, texto), QLatin1String(prefixo));
        marcar(sqlConciliacao, QLatin1String(marcador), linhas.texto);
        marcar(sqlSaldo, QLatin1String(marcador), inicial.texto);
        valores[0].push_back(linhas);
        valores[1].push_back(inicial);
    };
    filtro(QString::fromUtf8("Nº cadastral"), "/*Filtro Cadastros*/", "Cadastro", db::FieldType::Integer, o.Fornecedores, QStringLiteral("u.numcad"),
           QStringLiteral("p.numcad"));
    filtro(QStringLiteral("Documento"), "/*Filtro Documentos*/", "Documento", db::FieldType::String, o.Documentos, QStringLiteral("u.CODDOC"),
           QStringLiteral("p.CODDOC"));
    // The order counts: the values gathered in `valores` and the parameters below belong to the
    // statement text, so they are set after setSql.
    conciliacao.close();
    conciliacao.setSql(sqlConciliacao);
    saldo.close();
    saldo.setSql(sqlSaldo);
    for (const TCondicaoParametrizada &c : valores[0])
        PassarValoresDoFiltro(conciliacao, c);
    for (const TCondicaoParametrizada &c : valores[1])
        PassarValoresDoFiltro(saldo, c);
    conciliacao.paramByName(QStringLiteral("Conta")).setValue(o.Conta);
    // no start: from the earliest date, the opening balance taken there; no end: every date on
    const QDate inicio = o.Inicio.isValid() ? o.Inicio : QDate(1900, 1, 1);
    // A last day of 31 March becomes 1 April at 0:00, to go with the "<" in the members.
    const QDate depoisDoFim = o.Fim.isValid() ? o.Fim.addDays(1) : QDate(3000, 1, 1);
    conciliacao.paramByName(QStringLiteral("Dataini")).setValue(QDateTime(inicio, QTime(0, 0)));
    conciliacao.paramByName(QStringLiteral("Datafim")).setValue(QDateTime(depoisDoFim, QTime(0, 0)));
    saldo.paramByName(QStringLiteral("Conta")).setValue(o.Conta);
    saldo.paramByName(QStringLiteral("Data")).setValue(QDateTime(inicio.addDays(1), QTime(0, 0)));
}

// Carries the financial balance over to the accounting one by adding the rows with their group's
// sign. From 1000, a row of 200 in group 1 and one of 50 in group 3 give 1000 - 200 + 50 = 850.
double SaldoNaContabilidade(double saldo, db::Dataset &conciliacao)
{
    for (conciliacao.first(); !conciliacao.eof(); conciliacao.next()) {
        const QString tipo = conciliacao.fieldByName(QStringLiteral("Tipo")).asString();
        // An empty Tipo gives 0 and a first character that is no digit gives -1; both fall outside
        // 1 to 6 and leave the balance as it is.
        const int grupo = tipo.isEmpty() ? 0 : tipo.at(0).digitValue();
        if (grupo >= 1 && grupo <= 6)
            saldo += SinalDaConciliacao(grupo) * conciliacao.fieldByName(QStringLiteral("Valor")).asFloat();
    }
    // The loop leaves the dataset at its end; going back to the first row lets the report print
    // from the start.
    conciliacao.first();
    return saldo;
}

// ---------------------------------------------------------------------------------------------

TRelatorioConciliacaoFornecedoresVisualizacao::TRelatorioConciliacaoFornecedoresVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorioFrp3(dono)
{
    setObjectName(QStringLiteral("RelatorioConciliacaoFornecedoresVisualizacao"));
    setWindowTitle(QString::fromUtf8("Relatório de Conciliação de Fornecedores - Visualização"));
    // Sets the statement with its markers still in place; MontarConciliacao replaces it with the
    // filtered one before the data is read.
    ConsultaPrincipal(*this, Conciliacao, SqlDaConciliacao());
    PrepararConsulta(Saldo, SqlDoSaldoDaConciliacao());
    Relatorio.addDataset(QStringLiteral("Saldo"), Saldo);
    Consultas << &Saldo;
    const double largura = 760;
    report::Page &pagina =
        PaginaComOpcoes(Relatorio, report::Orientation::Landscape, QString::fromUtf8("Relatório de Conciliação de Fornecedores"), largura, 48, 24);
    // SaldoInicial here and SaldoNaContabilidade in the summary band are report variables, not
    // fields: the names must match those AbrirDataSets sets.
    report::Band &inicial = pagina.addBand(report::BandType::PageHeader, QStringLiteral("bndSaldoInicial"), QRectF(0, 72, largura, 14));
    inicial.addMemo(QStringLiteral("memSaldoInicial"), QRectF(0, 0, largura, 12), QStringLiteral("Saldo Incial do no Financeiro: [SaldoInicial]"));
    report::Band &tipo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndTipo"), QRectF(0, 90, largura, 28));
    // A new heading is printed when Tipo changes from one row to the next, which gives one heading
    // per group only because the statement sorts by Tipo first.
    tipo.setCondition(QStringLiteral("[frpCampos.\"Tipo\"]"));
    tipo.addMemo(QStringLiteral("grpTipo"), QRectF(0, 0, largura, 12), QStringLiteral("[frpCampos.\"Tipo\"]"));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 122, largura, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    // The widths add up to 720 within the 760 of the band; widening a column has to stay inside
    // that remainder.
    const std::vector<TColunaDaBanda> colunas{
        {"Interno", "Interno", QStringLiteral("[frpCampos.\"Interno\"]"), 60, true},
        {"Lancamento", "Lançamento", QStringLiteral("[frpCampos.\"numlct\"]"), 70, true},
        {"Historico", "Histórico", QString::fromUtf8("[frpCampos.\"Histórico\"]"), 340, false},
        {"Documento", "Documento", QStringLiteral("[frpCampos.\"CODDOC\"] [frpCampos.\"Numero\"] [frpCampos.\"Serie\"]"), 150, false},
        {"Valor", "Valor", Moeda(QStringLiteral("[frpCampos.\"Valor\"]")), 100, true},
    };
    Colunas({tipo, 14, dados}, colunas);
    report::Band &final = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndSaldoFinal"), QRectF(0, 140, largura, 14));
    final.addMemo(QStringLiteral("memSaldoFinal"), QRectF(0, 0, largura, 12),
                  QStringLiteral("Saldo na Contabilidade: [SaldoNaContabilidade]"));
}

TRelatorioConciliacaoFornecedores::TRelatorioConciliacaoFornecedores(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioConciliacaoFornecedores"));
    setWindowTitle(QString::fromUtf8("Relatório de Conciliação de Fornecedores"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDaConciliacao"));
    auto *grade = new QGridLayout(painel);
    // The memory key is taken from objectName, so the name is set before the box is registered.
    // The lambdas copy the pointer `e`, because the local variable is gone by the time they run.
    const auto texto = [&](const char *nome) {
        auto *e = new QLineEdit(painel);
        e->setObjectName(QLatin1String(nome));
        Memoria.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
        return e;
    };
    edtConta = texto("edtConta");
    auto *lblConta = new QLabel(QStringLiteral("Conta:"), painel);
    lblConta->setBuddy(edtConta);
    grade->addWidget(lblConta, 0, 0);
    grade->addWidget(edtConta, 0, 1);
    // the accounts of the chart as the lookup lists them: description, code and nature; the box
    // shows the description and keeps the code, and follows the code typed
    cbxConta = new QComboBox(painel);
    cbxConta->setObjectName(QStringLiteral("cbxConta"));
    auto *contas = new QStandardItemModel(0, 3, cbxConta);
    contas->setHorizontalHeaderLabels({QStringLiteral("a01_descta"), QStringLiteral("a01_codcta"), QStringLiteral("Natureza")});
    // The code goes into the description's UserRole as well as into its own column, because
    // findData and itemData below look there.
    const auto linha = [contas](const QString &descricao, const QString &codigo, const QString &natureza) {
        auto *d = new QStandardItem(descricao);
        d->setData(codigo, Qt::UserRole);
        contas->appendRow({d, new QStandardItem(codigo), new QStandardItem(natureza)});
    };
    // The blank line must stay at index 0: the list falls back to it when the typed code is not in
    // the chart.
    linha(QString(), QString(), QString());
    if (ModuloDados) {
        db::Dataset qry(QStringLiteral("qryContas"));
        qry.setConnection(&ModuloDados->Empresa);
        qry.setLockType(db::LockType::ReadOnly);
        // Grouping gives one line per account code even if the chart repeats it, so findData has a
        // single match; the order is by description, then by code.
        qry.setSql(QStringLiteral("select A01_CODCTA, max(A01_DESCTA) as A01_DESCTA, max(A01_NATCTA) as A01_NATCTA from LCBA1 group by A01_CODCTA order by 2, 1"));
        qry.open();
        for (; !qry.eof(); qry.next())
            linha(qry.field(1).asString().trimmed(), qry.field(0).asString().trimmed(),
                  qry.field(2).asString().trimmed() == u"C" ? QStringLiteral("Credora") : QStringLiteral("Devedora"));
    }
    MostrarListaEmColunas(cbxConta, contas);
    cbxConta->setCurrentIndex(0);
    grade->addWidget(cbxConta, 0, 2);
    // Typing moves the list, with its signals blocked meanwhile. A restored text raises the same
    // textChanged, so the list needs no memory of its own.
    connect(edtConta, &QLineEdit::textChanged, cbxConta, [this](const QString &texto) {
        const int i = cbxConta->findData(texto.trimmed());
        const QSignalBlocker b(cbxConta);
        cbxConta->setCurrentIndex(i < 0 ? 0 : i);
    });
    // `activated` comes from the user's choice and not from setCurrentIndex, so the two
    // connections do not chase each other: a choice writes the code, and the code selects the same
    // line again.
    connect(cbxConta, &QComboBox::activated, edtConta, [this](int i) { edtConta->setText(cbxConta->itemData(i).toString()); });
    auto *pesquisar = new QAction(edtConta);
    pesquisar->setShortcut(QKeySequence(Qt::Key_F2));
    // Limits F2 to the moments when the code box has the focus.
    pesquisar->setShortcutContext(Qt::WidgetShortcut);
    edtConta->addAction(pesquisar);
    connect(pesquisar, &QAction::triggered, cbxConta, [this] {
        cbxConta->setFocus();
        cbxConta->showPopup();
    });
    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), painel);
    auto *lp = new QGridLayout(periodo);
    // either date may stay blank
    edtDataini = new TCampoDeDataOpcional(periodo);
    edtDataini->setObjectName(QStringLiteral("edtDataini"));
    edtDatafim = new TCampoDeDataOpcional(periodo);
    edtDatafim->setObjectName(QStringLiteral("edtDatafim"));
    // Today comes from the server when there is a data module, otherwise from the local clock; the
    // period starts as the first of that month up to today.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataini->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDatafim->setDate(hoje);
    lp->addWidget(new QLabel(QStringLiteral("De:"), periodo), 0, 0);
    lp->addWidget(edtDataini, 0, 1);
    lp->addWidget(new QLabel(QString::fromUtf8("Até:"), periodo), 0, 2);
    lp->addWidget(edtDatafim, 0, 3);
    grade->addWidget(periodo, 1, 0, 1, 2);
    auto *filtros = new QGroupBox(QStringLiteral("Filtros"), painel);
    auto *lf = new QGridLayout(filtros);
    edtFornecedores = texto("edtFornecedores");
    edtDocumentos = texto("edtDocumentos");
    lf->addWidget(new QLabel(QStringLiteral("Fornecedores:"), filtros), 0, 0);
    lf->addWidget(edtFornecedores, 0, 1);
    lf->addWidget(new QLabel(QStringLiteral("Documentos:"), filtros), 1, 0);
    lf->addWidget(edtDocumentos, 1, 1);
    grade->addWidget(filtros, 2, 0, 1, 2);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    modelos::GuardarDatas(Memoria, {edtDataini, edtDatafim});
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // Returns no rows: it is opened for the two fields it describes, not for data.
        Campos.setSql(QStringLiteral("select cadastro.NUMCAD, docpag.CODDOC from CADASTRO cadastro, DOCPAG docpag where 1 = 0"));
        Campos.open();
    }
    // the search texts of this window take the place of the base's filter and order
    for (QWidget *w : std::initializer_list<QWidget *>{lblOrdem, clbCampos, memFiltro, btnFiltro, cbxIgnorarFiltro})
        w->hide();
    // These come last: a control has to be registered in Memoria before its value can be restored,
    // and the restored dates must replace the defaults set above.
    Inicializar();
    RestaurarMemorias();
}

// The cast holds because the constructor creates both date boxes as TCampoDeDataOpcional. A blank
// box yields an invalid date, which MontarConciliacao replaces with its open limit and
// DescricaoDasOpcoes leaves out of the text.
TOpcoesDaConciliacao TRelatorioConciliacaoFornecedores::Opcoes() const
{
    const auto data = [](QDateEdit *e) { return static_cast<TCampoDeDataOpcional *>(e)->DataOuVazia(); };
    return {edtConta->text().trimmed(), edtFornecedores->text(), edtDocumentos->text(), data(edtDataini), data(edtDatafim)};
}

QString TRelatorioConciliacaoFornecedores::DescricaoDasOpcoes()
{
    QString descricao;
    if (ModuloDados) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        // An aggregate without group by returns one row even for an unknown code, so the field can
        // be read without testing for the end.
        q.setSql(QStringLiteral("select max(A01_DESCTA) from LCBA1 where A01_CODCTA = :C"));
        q.paramByName(QStringLiteral("C")).setValue(edtConta->text().trimmed());
        q.open();
        descricao = q.field(0).asString();
    }
    const TOpcoesDaConciliacao o = Opcoes();
    QString periodo;
    if (o.Inicio.isValid() && o.Fim.isValid())
        periodo = QString::fromUtf8("\r\nPeríodo: De ") + Curta(o.Inicio) + QStringLiteral(" a ") + Curta(o.Fim);
    else if (o.Inicio.isValid())
        periodo = QString::fromUtf8("\r\nPeríodo: A partir de ") + Curta(o.Inicio);
    else if (o.Fim.isValid())
        periodo = QString::fromUtf8("\r\nPeríodo: Até ") + Curta(o.Fim);
    return QStringLiteral("Conta: ") + edtConta->text().trimmed() + u' ' + descricao + periodo;
}

// Takes the place of a filter on the main query alone: here the balance statement has to change
// together with the rows. Without a view of this type there is nothing to prepare.
void TRelatorioConciliacaoFornecedores::AplicarFiltroNaQueryPrincipal()
{
    if (auto *tela = qobject_cast<TRelatorioConciliacaoFornecedoresVisualizacao *>(TelaDeVisualizacao))
        MontarConciliacao(tela->Conciliacao, tela->Saldo, Opcoes());
}

TVisualizacaoDeRelatorio *TRelatorioConciliacaoFornecedores::CriarTelaDeVisualizacao()
{
    // Checked before the view is created, so a blank account ends in a message and leaves no empty
    // window behind.
    if (edtConta->text().trimmed().isEmpty())
        throw EErro(QStringLiteral("Informe a conta a conciliar em \"Conta:\"."));
    return new TRelatorioConciliacaoFornecedoresVisualizacao(ui::mainWindow());
}

void TRelatorioConciliacaoFornecedores::AbrirDataSets()
{
    // The base must run first, since the balance and the rows are read from the datasets right
    // after it.
    TRelatorioFrp3::AbrirDataSets();
    auto *tela = qobject_cast<TRelatorioConciliacaoFornecedoresVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    const double inicial = tela->Saldo.fieldByName(QStringLiteral("Saldo")).asFloat();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Variables are stored as finished text in Brazilian form, 1234.5 as "1.234,50", so the page
    // prints them as they are. The same `inicial` starts both figures, which makes the final
    // balance the printed opening one plus the signed rows.
    tela->Relatorio.variables().setValue(QStringLiteral("SaldoInicial"), br.toString(inicial, 'f', 2));
    tela->Relatorio.variables().setValue(QStringLiteral("SaldoNaContabilidade"), br.toString(SaldoNaContabilidade(inicial, tela->Conciliacao), 'f', 2));
}

void AbrirRelatorioConciliacaoFornecedores(std::unique_ptr<TSolicitante> solicitante)
{
    // Stays in scope until the function returns, so it covers building the window, which already
    // queries the chart of accounts.
    TAmpulheta ampulheta;
    MostrarForm(new TRelatorioConciliacaoFornecedores(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf
