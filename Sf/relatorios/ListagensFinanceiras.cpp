/*
 * Builds the statements, option windows and printed layouts of the financial listings: forecasts,
 * receivable and payable documents, faturas, overdue items, cancelled documents and discounted
 * titles. An Abrir function creates a window through Mostrar; its constructor makes the option
 * controls and then opens Campos with the listing's own statement and no rows, which gives the
 * filter its fields. For a preview, PrepararTelaDeVisualizacao puts the statement in the main
 * query and PassarParametros fills its parameters afterwards, so both must see the same dates and
 * options. The layouts read the rows as "frpCampos" and the details as "frp" plus the detail's
 * name. The column aliases in the SQL are therefore shared with the layouts, the sums and the
 * filter's extra fields, and renaming one means changing them together.
 */
#include "Sf/relatorios/ListagensFinanceiras.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Sf/fluxo/ListasDoFluxo.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "Sf/relatorios/MembrosFinanceiros.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/report/Band.h"
#include "platform/report/Expression.h"
#include "platform/report/Functions.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Run.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QHash>
#include <algorithm>
#include <memory>

namespace sf {

namespace {

// An invalid date gives an empty string, so a period with an open end prints a blank there instead
// of a wrong date.
QString Curta(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// " and <coluna> >= :DATAINI and <coluna> < :DATAFIM", each bound only when its date is given.
QString CondicaoDoPeriodo(const QString &coluna, const TPeriodoDaListagem &p)
{
    // The text starts with " and", so it must follow a condition that is already complete. With
    // "d.DATAVENC" and just the first date given, the result is " and d.DATAVENC >= :DATAINI";
    // with neither date it is empty and the statement has no period parameter at all.
    // PassarPeriodo looks the parameters up by these same two names.
    QString s;
    if (p.De.isValid())
        s += QStringLiteral(" and %1 >= :DATAINI").arg(coluna);
    if (p.Ate.isValid())
        s += QStringLiteral(" and %1 < :DATAFIM").arg(coluna);
    return s;
}

// The classification rows of an overdue item under `alias`: its document's, or, for a fatura's
// bill (a boleta), those of the documents it was issued for.
QString DoItemOuDaBoleta(const QString &alias)
{
    // The text depends on the outer query calling its rows t and giving them NUMINT and Fluxo. The
    // case picks the DOCFING rows of the item's own side, because a receivable and a payable
    // document may share a NUMINT: a '+' item looks at 'DOCREC' rows and any other at 'DOCPAG'.
    return QStringLiteral("(%1.NUMINT = t.NUMINT or %1.NUMINT in (select f.NUMINT from DOCFING f where f.[numint da boleta] = t.NUMINT "
                          "and f.TABELA = case t.Fluxo when '+' then 'DOCREC' else 'DOCPAG' end))")
        .arg(alias);
}

// The financial kinds each side lists unless every module's documents are asked for.
const char *const kTiposDosRecebimentos = "d.Tipo in ('Comum', 'Saída', 'Conhecimento de transporte', 'Nota de serviço', 'Simples faturamento')";
// Both conditions name the document table as d, the alias SqlDaListagemDeDocumentos gives it. The
// payables' one applies whatever the caller asks about modules.
const char *const kTiposDosPagamentos = "d.Tipo in ('Comum', 'Entrada')";

// The position in this table is the choice's value: the combo box is filled in this order, its
// index is remembered between uses, and the same index reaches SqlDosCancelados. Inserting or
// moving an entry changes what a remembered index means. The first entry has no Tipo because it
// sets no condition; the others hold the exact text compared with d.Tipo.
const TTipoDeCancelado kTiposDeCancelados[] = {
    {"Todos", nullptr},
    {"Financeiro", "Comum"},
    {"Venda de produtos", "Venda"},
    {"Venda de serviços", "Nota de serviço"},
    {"Venda só fiscal", "Venda só fiscal"},
    {"Simples remessa", "Simples remessa"},
    {"Simples faturamento", "Simples faturamento"},
    {"Conhecimento de transporte", "Conhecimento de transporte"},
};

} // namespace

// Fills the bounds written by CondicaoDoPeriodo. A bound left out of the text has no parameter, so
// findParam returns null and its date is not touched. The period must be the one the statement was
// built from, otherwise a parameter present in the text would receive an invalid date.
void PassarPeriodo(db::Dataset &q, const TPeriodoDaListagem &p)
{
    if (db::Param *d = q.findParam(QStringLiteral("DATAINI")))
        d->setValue(QDateTime(p.De, QTime(0, 0)));
    // The end is the midnight after the last day and is compared with "<", so a time of day on the
    // last day still counts. With Ate = 31/01/2024 the parameter is 01/02/2024 00:00, and a row of
    // 31/01 at 18:30 is kept.
    if (db::Param *d = q.findParam(QStringLiteral("DATAFIM")))
        d->setValue(QDateTime(p.Ate.addDays(1), QTime(0, 0)));
}

// The realised amount is split in proportion to VALPREV. With rows planned at 100 and 300 and 200
// realised, they get 200 * 100/400 = 50 and 200 * 300/400 = 150. When the planned sum is zero or
// null, nullif makes the division null and 1.0 / count takes over, giving 100 to each of the two
// rows. The factors 1.0 keep the division from being done in integers.
QString SqlDasPrevisoes(bool receber, const TPeriodoDaListagem &vencimento)
{
    // The cost-centre table's name is this one plus "CC", and it is joined without "left", so a
    // forecast with no cost-centre row is not listed. The statement's final order, CONTACC and
    // then CONTAEV, is what the group bands of TRelatorioDePrevisoesVisualizacao rely on: in
    // another order the same centre would open several groups.
    const QString doc = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    // one row per cost-centre row, its category its own: a forecast over two centres is not
    // multiplied by its categories; what was realised of it is shared among its rows as their
    // planned values are (evenly when none is planned), so the sums count it once
    return QString::fromUtf8(
               "select * from (\n"
               "select d.NUMINT, d.CODDOC, d.SERDOC, d.HISTORICO, d.CODCONTA, c.NUMCAD, c.NOMECAD, d.DATAEMI, d.DATAVENC,\n"
               "  cc.VALPREV, (select sum(coalesce(r.REALIZADO, 0)) from REALIZACOES r where r.FLUXO = '%3' and r.NUMPREV = d.NUMINT)\n"
               "    * coalesce(1.0 * coalesce(cc.VALPREV, 0) / nullif((select sum(y.VALPREV) from %1CC y where y.NUMDOC = d.NUMINT), 0),\n"
               "               1.0 / (select count(*) from %1CC y where y.NUMDOC = d.NUMINT)) as Realizado,\n"
               "  cc.VALOR as [Disponível], cc.CONTACC, l.A09_DESCST, cc.CONTAEV, e.DESCEVENTO\n"
               "from %1 d left join CADASTRO c on c.NUMCAD = d.%2\n"
               "  join %1CC cc on cc.NUMDOC = d.NUMINT\n"
               "  left join LCBA9 l on l.CONTACC = cc.CONTACC\n"
               "  left join EVENTO e on e.CONTAEV = cc.CONTAEV\n"
               "where d.Tipo = 'Previsão'%4\n"
               ") t /*WHERE*/\n"
               "order by CONTACC, CONTAEV, DATAVENC, NUMINT")
        .arg(doc, receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"), receber ? QStringLiteral("+") : QStringLiteral("-"),
             CondicaoDoPeriodo(QStringLiteral("d.DATAVENC"), vencimento));
}

QString SqlDaListagemDeDocumentos(bool receber, bool todosOsModulos)
{
    const QString doc = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    QString tipos;
    if (!receber)
        tipos = QString::fromUtf8(kTiposDosPagamentos);
    else if (!todosOsModulos)
        tipos = QString::fromUtf8(kTiposDosRecebimentos);
    // The payables' extra column, %5, brings its own trailing comma, so leaving it out for
    // receivables keeps the select list valid. The five texts go in through one arg call, so a
    // percent sign inside an inserted text is not taken for a place marker.
    return QString::fromUtf8(
               "select * from (\n"
               "select d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, d.%2 as NUMCAD, d.OPERACAO, d.DATAEMI, d.VALOR, d.DATAVENC, d.SITPGTO,\n"
               "  d.DATAPGTO, d.DESCONTO, d.ACRESCIMO, d.OUTROS, d.VALORPAGO, d.FILIAL, d.CODCONTA, d.HISTORICO, d.DATAINC, d.DATAALT,\n"
               "  d.LOCAL, d.VALORLCTO,%5 c.NOMECAD as [%3], c.IDENT, c.CGCCPF, c.INSCEST, c.TELEFONE, c.FAX, c.ENDERECO, c.BAIRRO,\n"
               "  c.CIDADE, c.ESTADO, c.CEP, c.EMAIL\n"
               "from %1 d left join CADASTRO c on c.NUMCAD = d.%2\n"
               "where %4 /*RESTRICAO*/\n"
               ") t /*WHERE*/\n"
               "order by NUMINT")
        .arg(doc, receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"),
             receber ? QStringLiteral("Nome do Cliente") : QStringLiteral("Nome do fornecedor"), tipos.isEmpty() ? QStringLiteral("1 = 1") : tipos,
             receber ? QString() : QString::fromUtf8(" d.DespesaPag as [Número do documento origem],"));
}

QString SqlDaEmpresaDaListagem() { return QStringLiteral("SELECT RAZAO_SOC, CGC,INSCRICAO FROM PEMPRESA"); }

// Gives an empty string when there is neither MDConsultas nor ModuloDados, or when PEMPRESA has no
// row. The Contabil detail calls it each time it opens, so a change of working plan shows at the
// next opening.
QString MascaraDasContas()
{
    // the working plan's, else the company's
    if (MDConsultas)
        return MDConsultas->ObterMascaraDoPlano();
    if (!ModuloDados)
        return {};
    // A local dataset on the company's connection, gone when the function returns; it leaves the
    // datasets of the report untouched.
    db::Dataset p(QStringLiteral("MascaraDasContas"));
    p.setConnection(&ModuloDados->Empresa);
    p.setLockType(db::LockType::ReadOnly);
    p.setSql(QStringLiteral("select MASCPCONTA from PEMPRESA"));
    p.open();
    return p.eof() ? QString() : p.field(0).asString().trimmed();
}

// Returns name and statement pairs. The name becomes part of the dataset name the layout uses
// ("Itens" is read as "frpItens"), and :NUMINT matches the column of that name in the listing's
// statement. In Vencimentos, the Ordem column puts the instalments (1) before the document's own
// row (2), and "union all" keeps rows with equal values apart.
std::vector<std::pair<QString, QString>> DetalhesDaListagemDeDocumentos(bool receber)
{
    const QString doc = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    // The statements are written for payables and every "DOCPAG" in them is replaced, also inside
    // longer names and literals. For receivables DOCPAGVC becomes DOCRECVC, and [Tabela origem] =
    // 'DOCPAG' becomes 'DOCREC'. New text here may contain DOCPAG just where the side's own table
    // is meant. In Classificacao, three categories and two cost centres number 1, 2, 3 and 1, 2;
    // their union is 1, 2, 3, so the third row has a category and null centre columns.
    const auto lado = [&](const char *sql) { return QString::fromUtf8(sql).replace(QStringLiteral("DOCPAG"), doc); };
    return {
        // the instalments, the document's own row always last
        {QStringLiteral("Vencimentos"),
         lado("select 1 as Ordem, Id as Sequencia, CODDOC, NUMDOC, SERDOC, VALOR, SITPGTO, DATAVENC, DATAPGTO, DESCONTO, ACRESCIMO, OUTROS, VALORPAGO "
              "from DOCPAGVC where NUMINT = :NUMINT\n"
              "union all select 2, 0, CODDOC, NUMDOC, SERDOC, VALOR, SITPGTO, DATAVENC, DATAPGTO, DESCONTO, ACRESCIMO, OUTROS, VALORPAGO "
              "from DOCPAG where NUMINT = :NUMINT\n"
              "order by Ordem, Sequencia")},
        // per ISS rate of the items, each item's amount truncated to two decimals before the sum
        {QStringLiteral("ISSporAliquota"),
         lado("select sum(round(i.VALOR * i.QTDE, 2, 1)) as BaseISS, r.iss as AliquotaISS, sum(round(i.ISS * i.QTDE, 2, 1)) as ValorISS "
              "from DOCPAGIT i join REF r on r.Numref = i.NUMREF where i.NUMINT = :NUMINT group by r.iss order by r.iss")},
        // the document's own lines: those of its instalments and bank entries carry its key too
        {QStringLiteral("Contabil"),
         lado("select a02_codcta as Conta, a01_descta as [Descrição], * from LctoContabil where Numint = :NUMINT and [Tabela origem] = 'DOCPAG' "
              "order by [Tipo de contabilização] asc, a02_D_C desc")},
        {QStringLiteral("Categorias"),
         lado("select e.CONTAEV as contaev, v.DESCEVENTO as descevento, e.VALOR as valor from DOCPAGEV e left join EVENTO v on v.CONTAEV = e.CONTAEV "
              "where e.NUMDOC = :NUMINT order by e.CONTAEV")},
        {QStringLiteral("CentroCusto"),
         lado("select c.CONTACC, l.A09_DESCST, c.VALOR as Valor from DOCPAGCC c left join LCBA9 l on l.CONTACC = c.CONTACC "
              "where c.NUMDOC = :NUMINT order by c.CONTACC")},
        // the categories and, beside them, the cost centres: the n-th of each on one row
        {QStringLiteral("Classificacao"),
         lado("select e.contaev, e.descevento, e.valor, c.CONTACC, c.A09_DESCST, c.Valor as ValorCC from (\n"
              "select row_number() over (order by CONTAEV) as n from DOCPAGEV where NUMDOC = :NUMINT\n"
              "union select row_number() over (order by CONTACC) from DOCPAGCC where NUMDOC = :NUMINT) k\n"
              "left join (select row_number() over (order by e.CONTAEV) as n, e.CONTAEV as contaev, v.DESCEVENTO as descevento, "
              "e.VALOR as valor from DOCPAGEV e left join EVENTO v on v.CONTAEV = e.CONTAEV where e.NUMDOC = :NUMINT) e on e.n = k.n\n"
              "left join (select row_number() over (order by c.CONTACC) as n, c.CONTACC, l.A09_DESCST, c.VALOR as Valor "
              "from DOCPAGCC c left join LCBA9 l on l.CONTACC = c.CONTACC where c.NUMDOC = :NUMINT) c on c.n = k.n\n"
              "order by k.n")},
        {QStringLiteral("Itens"),
         lado("select r.Ident as [Descrição], r.Unidade, r.iss as [AlíquotaISS], i.NUMREF, i.QTDE, i.VALOR, i.QTDE * i.VALOR as [Valor total] "
              "from DOCPAGIT i left join REF r on r.Numref = i.NUMREF where i.NUMINT = :NUMINT order by i.ID_ITEM")},
    };
}

namespace {

// A side's faturas, one row each: what the filter offers and restricts.
QString FaturasDoLado(bool receber)
{
    // The left joins keep a fatura whose branch or person is not registered, with null names. The
    // payables' extra column is the last one and brings its own comma before it, so receivables
    // get a valid list with nothing there. The text has no where clause, since SqlDasFaturas wraps
    // it and puts the filter outside.
    return QString::fromUtf8("select f.FATURA as Fatura, f.DATAEMI as [Emissão], f.DATAVENC as Vencimento, f.FILIAL as Filial, fl.DESCFIL,\n"
                             "  f.%1 as Pessoa, c.NOMECAD as Nome, f.BANCO as Banco, f.VALOR as [Valor da fatura]%3\n"
                             "from %2 f left join FILIAL fl on fl.FILIAL = f.FILIAL left join CADASTRO c on c.NUMCAD = f.%1\n")
        .arg(receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"), receber ? QStringLiteral("FATURARC") : QStringLiteral("FATURAPG"),
             // the supplier's own number of the invoice
             receber ? QString() : QStringLiteral(", f.FATURAFOR as [Fat. Fornecedor]"));
}

} // namespace

QString SqlDasFaturas(bool receber)
{
    // one row per fatura; its origins and destinations follow it (DetalhesDasFaturas), so the
    // filter picks faturas and each is listed with all of them
    return QStringLiteral("select * from (\n") + FaturasDoLado(receber) + QStringLiteral(") t /*WHERE*/\norder by Fatura");
}

// The register %1OF separates the two lists. Suppose fatura 50 has documents 10 and 11 in the
// register and document 90 carries the number 50 without being there: 10 and 11 come out under
// Origens, 90 under Destinos. If document 11 later loses the number, the outer condition on FATURA
// drops it and its instalments from Origens too.
std::vector<std::pair<QString, QString>> DetalhesDasFaturas(bool receber)
{
    // An instalment takes its code, number, series and history from its document when its own are
    // null, through coalesce, while its amount, due date and situation are its own. The issue date
    // comes from the document in both halves of the union.
    const QString doc = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    // the origins are the register's documents and their instalments, kept only while they carry
    // the fatura's number (the document's row first, then its instalments); two equal instalments
    // are two rows. The billing documents carry the number and are not in the register.
    return {
        {QStringLiteral("Origens"),
         QString::fromUtf8(
             "select * from (\n"
             "select '%1' as ORIGEM, 1 as Ordem, 0 as Sequencia, d.FATURA, d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, d.HISTORICO, d.VALORLCTO as VALOR,\n"
             "  d.SITPGTO, d.DATAVENC, d.DATAEMI\n"
             "from %1 d where d.NUMINT in (select NUMINT from %1OF where FATURA = :FATURA)\n"
             "union all\n"
             "select '%1VC', 2, v.Id, d.FATURA, v.NUMINT, coalesce(v.CODDOC, d.CODDOC), coalesce(v.NUMDOC, d.NUMDOC), coalesce(v.SERDOC, d.SERDOC),\n"
             "  coalesce(v.Historico, d.HISTORICO), v.VALOR, v.SITPGTO, v.DATAVENC, d.DATAEMI\n"
             "from %1VC v join %1 d on d.NUMINT = v.NUMINT where d.NUMINT in (select NUMINT from %1OF where FATURA = :FATURA)\n"
             ") o where FATURA = :FATURA\n"
             "order by NUMINT, Ordem, Sequencia")
             .arg(doc)},
        {QStringLiteral("Destinos"),
         QString::fromUtf8("select d.FATURA, d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, d.HISTORICO, d.DATAEMI, d.DATAVENC, d.VALOR\n"
                           "from %1 d where d.FATURA = :FATURA and d.NUMINT not in (select NUMINT from %1OF where FATURA = :FATURA)\n"
                           "order by d.NUMINT")
             .arg(doc)},
    };
}

// Joining the classification rows repeats an item once per match, and "select distinct t.*" folds
// the repeats back into one because nothing from the joined tables is selected. The join aliases
// must stay DOCPAGCC and DOCPAGEV on both sides, as TRelatorioDeAtrasos names them in
// CamposExtras. Atraso counts days: an item due yesterday has 1, one due today has 0 and is left
// out. A telephone stored as 1133334444 comes out as (11) 3333-4444.
QString SqlDosAtrasos(bool receber, const TPeriodoDaListagem &vencimento)
{
    // the classification rows of either side under the names the filter's extra fields carry,
    // so a cost centre or category typed keeps the items classified in it, each item once
    return QString::fromUtf8(
               "select distinct t.* from (\n"
               "select o.Tabela, o.NUMINT, o.Id, o.fluxo as Fluxo, o.NUMINT as [Nº Interno],\n"
               "  rtrim(coalesce(o.CODDOC, '')) + ' ' + rtrim(coalesce(convert(varchar(20), o.NUMDOC), '')) + ' ' + rtrim(coalesce(o.SERDOC, '')) as Documento,\n"
               "  o.HISTORICO as [Histórico Completo], o.DATAVENC as Vencimento, o.LOCAL as Local, o.Valor,\n"
               "  c.NUMCAD, c.NUMCAD as [Nº da pessoa], c.NOMECAD as Nome, c.NOMECAD as Nomecad, c.TELEFONE as Telefone,\n"
               "  '(' + substring(coalesce(c.TELEFONE, ''), 1, 2) + ') ' + substring(coalesce(c.TELEFONE, ''), 3, 4) + '-' + substring(coalesce(c.TELEFONE, ''), 7, 4) as [Telefone formatado],\n"
               "  c.FAX as Fax, c.ENDERECO as Endereco, c.NUMERO as Numero,\n"
               "  c.COMPLEMENTO as Complemento, c.BAIRRO as Bairro, c.CIDADE as Cidade, c.ESTADO as Estado, c.CEP,\n"
               "  datediff(day, o.DATAVENC, getdate()) as Atraso\n"
               "from DOCFINO o left join CADASTRO c on c.NUMCAD = o.Numcad\n"
               "where o.sitpgto = 'P' and datediff(day, o.DATAVENC, getdate()) > 0 and o.Valor > 0\n"
               "  and coalesce(o.Tipo, '') <> 'Previsão' and o.fluxo = '%1'%2 /*RESTRICAO*/\n"
               ") t\n"
               "left join DocfinCls DOCPAGCC on DOCPAGCC.FLUXO = t.Fluxo and %3\n"
               "left join DocfinCls DOCPAGEV on DOCPAGEV.FLUXO = t.Fluxo and %4 /*WHERE*/\n"
               "order by Atraso desc, [Nº Interno], Id")
        .arg(receber ? QStringLiteral("+") : QStringLiteral("-"), CondicaoDoPeriodo(QStringLiteral("o.DATAVENC"), vencimento),
             DoItemOuDaBoleta(QStringLiteral("DOCPAGCC")), DoItemOuDaBoleta(QStringLiteral("DOCPAGEV")));
}

// A view over the static table, valid for as long as the program runs; positions in it are the
// values that SqlDosCancelados and PassarTipoDeCancelado take.
std::span<const TTipoDeCancelado> TiposDeCancelados() { return kTiposDeCancelados; }

// Position 0 means no restriction by kind. The chosen kind is written as the parameter :TIPO, so a
// statement built here for a positive position must be followed by PassarTipoDeCancelado with the
// same one.
QString SqlDosCancelados(int tipo, const TPeriodoDaListagem &cancelamento)
{
    // when SITPGTO last changed (the change log), else the row's last change; a document
    // without cost centre, place or customer is listed all the same, once; its classification
    // rows, under the names of the filter's extra fields, only for the operator's filter
    QString tipoDoc;
    // A position outside the table, such as the -1 of a combo box with nothing selected, lists all
    // kinds just as 0 does. PassarTipoDeCancelado makes the same test, which keeps the text and
    // the parameter in step.
    if (tipo > 0 && tipo < int(std::size(kTiposDeCancelados)))
        tipoDoc = QStringLiteral(" and d.Tipo = :TIPO");
    // The three levels each have a reason. Data is computed in the innermost select, so the period
    // can name it only one level out, on t; "where 1 = 1" is there because the period's text
    // begins with "and". The filter is applied one level further out, on u, next to the
    // classification join, and distinct removes the repeats that join brings.
    return QString::fromUtf8(
               "select distinct u.* from (select * from (\n"
               "select d.NUMINT as Interno, d.CODDOC as [Código], d.SERDOC as [Série], d.NUMDOC as [Número], d.CLIENTE as Cadastro,\n"
               "  c.NOMECAD as Nome, d.VALORLCTO as Valor, d.DATAEMI as [Emissão], d.DATAVENC as Vencimento, d.HISTORICO as Historico,\n"
               "  d.Tipo, coalesce(dbo.DataUltimoValorCampo('DOCREC', d.NUMINT, 'SITPGTO'), d.DATAALT) as Data,\n"
               "  dbo.ResponsavelUltimoValorCampo('DOCREC', d.NUMINT, 'SITPGTO') as [Responsável], d.LOCAL, l.FILIAL\n"
               "from DOCREC d left join CADASTRO c on c.NUMCAD = d.CLIENTE left join LOCAL l on l.LOCAL = d.LOCAL\n"
               "where d.SITPGTO = 'C'%1\n"
               ") t where 1 = 1%2\n"
               ") u\n"
               "left join DocfinCls DOCRECCC on DOCRECCC.NUMINT = u.Interno and DOCRECCC.FLUXO = '+' /*WHERE*/\n"
               "order by Data, Interno")
        .arg(tipoDoc, CondicaoDoPeriodo(QStringLiteral("Data"), cancelamento));
}

// With position 0 the statement has no :TIPO, findParam returns null and nothing is set. The range
// test also keeps the null Tipo of the first entry from being used.
void PassarTipoDeCancelado(db::Dataset &q, int tipo)
{
    if (db::Param *p = q.findParam(QStringLiteral("TIPO")); p && tipo > 0 && tipo < int(std::size(kTiposDeCancelados)))
        p->setValue(QString::fromUtf8(kTiposDeCancelados[tipo].Tipo));
}

// The output names are in lower case and one of them depends on the side (cliente or fornecedor).
// The labels that TRelatorioDocsCancelados gives its fields, and the column it sums, use these
// names.
QString SqlDosCanceladosSimples(bool receber)
{
    return QStringLiteral(
               "select * from (\n"
               "select d.CODDOC as coddoc, d.NUMDOC as numdoc, d.SERDOC as serdoc, d.NUMINT as numint, d.DATAEMI as dataemi,\n"
               "  d.DATASIT as datasit, d.VALORLCTO as valorlcto, d.%2 as %3, c.NOMECAD as nomecad\n"
               "from %1 d left join CADASTRO c on c.NUMCAD = d.%2\n"
               "where d.SITPGTO = 'C'\n"
               ") t /*WHERE*/\n"
               "order by numint")
        .arg(receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"), receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"),
             receber ? QStringLiteral("cliente") : QStringLiteral("fornecedor"));
}

// The join to dd has no "left", so a title for which ObterBaixaEstorno gives no 'D' document is
// not listed; the receipt b and the reversals e are optional. A title with two 'Desconto' rows in
// DOCPAG comes out on two lines, numbered 1 and 2 in Linha, and the layout uses that number to
// count the title's own amounts once.
QString SqlDosTitulosDescontados(const TPeriodoDaListagem &desconto)
{
    // The receipt depends on SITPGTO. With 'Q' the amount and date are the title's own and the
    // account comes from DIARIO; with 'B' the amount and account come from b and the date is the
    // title's DATASIT; any other situation leaves the receipt columns null. [Numint Origem] is the
    // lowest NUMINT among the 'T' documents of the same FATURA, or the title's own number when
    // there is none, a null FATURA included.
    return QString::fromUtf8(
               "select * from (\n"
               "select d.NUMINT as Numint, d.CLIENTE as Cliente, d.DATAVENC as Vencimento, c.NOMECAD as nomecad,\n"
               "  coalesce(d.CODDOC, '') + ' ' + coalesce(ltrim(convert(varchar(20), d.NUMDOC)), '') + ' ' + coalesce(d.SERDOC, '') as Documento,\n"
               "  d.VALORLCTO as [Valor Original], dd.VALORPAGO as ValorDesconto, dd.DATAPGTO as [Data Desconto], dd.CODCONTA as [Conta Desconto],\n"
               "  e.DATAPGTO as [Data Estorno], e.VALORPAGO as [Valor Estornado], e.CODCONTA as [Conta estorno],\n"
               "  case d.SITPGTO when 'Q' then d.VALORPAGO when 'B' then b.VALORPAGO end as [Valor Recebimento],\n"
               "  case when d.SITPGTO in ('Q', 'B') then d.SITPGTO end as Tipo,\n"
               "  case d.SITPGTO when 'Q' then convert(varchar(20), g.CODCONTA) when 'B' then convert(varchar(20), b.CODCONTA) end as Recebimento,\n"
               "  case d.SITPGTO when 'Q' then d.DATAPGTO when 'B' then d.DATASIT end as [Data Recebimento],\n"
               "  coalesce((select min(f.NUMINT) from DOCREC f where f.FATURA = d.FATURA and f.SITPGTO = 'T'), d.NUMINT) as [Numint Origem],\n"
               // a title reversed twice has two lines; its own amounts count on the first
               "  row_number() over (partition by d.NUMINT order by e.DATAPGTO, e.NUMINT) as Linha\n"
               "from DOCREC d left join CADASTRO c on c.NUMCAD = d.CLIENTE\n"
               "  join DOCREC dd on dd.NUMINT = dbo.ObterBaixaEstorno(d.NUMINT, 'D')\n"
               "  left join DOCREC b on b.NUMINT = dbo.ObterBaixaEstorno(d.NUMINT, 'B')\n"
               "  left join DOCPAG e on e.NUMDESC = d.NUMINT and e.Tipo = 'Desconto'\n"
               "  left join DIARIO g on g.NUMLAN = d.NUMLANBCO\n"
               "where d.Tipo <> 'Desconto'%1\n"
               ") t /*WHERE*/\n"
               "order by [Data Desconto], Numint, [Data Estorno]")
        .arg(CondicaoDoPeriodo(QStringLiteral("dd.DATAPGTO"), desconto));
}

// ---------------------------------------------------------------------------------------------

TListagemFinanceira::TListagemFinanceira(const char *classe, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), classe_(classe)
{
    // The object name is the class name without its first letter: "TRelatorioDeAtrasos" becomes
    // "RelatorioDeAtrasos". Campos is not opened here, because the option controls that the
    // derived class's statement depends on don't exist yet; the derived constructor calls
    // IniciarCampos once they do.
    const QString nome = QString::fromLatin1(classe);
    setObjectName(nome.mid(1));
    // A class that MembroFinanceiro doesn't know keeps the title it had.
    if (const TMembroFinanceiro *m = MembroFinanceiro(nome))
        setWindowTitle(QString::fromUtf8(m->Legenda));
    if (clbCampos)
        clbCampos->hide();
    if (lblOrdem)
        lblOrdem->hide();
}

// Takes the statement by value because it rewrites it. Without ModuloDados it returns at once and
// the dataset stays as it was. Both the windows based on TListagemFinanceira and
// TRelatorioTitulosEstornados come through here.
void AbrirCamposSemLinhas(db::Dataset &campos, QString sql, const TPeriodoDaListagem &periodo)
{
    if (!ModuloDados)
        return;
    // the fields the filter offers: the statement's own columns, of no row
    ModuloDados->LigarDataSet(campos);
    campos.setConnection(&ModuloDados->Empresa);
    campos.setLockType(db::LockType::ReadOnly);
    sql.replace(QStringLiteral("/*WHERE*/"), QStringLiteral("where 1 = 0")).replace(QStringLiteral("/*RESTRICAO*/"), QString());
    campos.setSql(sql);
    // Even with no rows to return, the period's parameters are in the text when the dates are
    // given, so they must have values before the dataset is opened.
    PassarPeriodo(campos, periodo);
    campos.open();
}

// Works on any TRelatorioBase, so a window outside the TListagemFinanceira family can use it as
// well. The two edits are handed back through the reference parameters and belong to the group box
// in the page, so the caller just keeps the pointers.
void CriarPeriodoNaJanela(TRelatorioBase &janela, const QString &titulo, const char *de, const char *ate, QDateEdit *&inicio, QDateEdit *&fim,
                          const QString &nomeDoInicio, const QString &nomeDoFim)
{
    auto *g = new QGroupBox(titulo, janela.pgnOpcoes);
    auto *l = new QGridLayout(g);
    // The edits are tied to the window's Memoria under the names given. The period must therefore
    // be created before RestaurarMemorias is called, and changing a name loses the link with the
    // value remembered under the old one.
    inicio = DataGuardada(g, nomeDoInicio, janela.Memoria);
    fim = DataGuardada(g, nomeDoFim, janela.Memoria);
    auto *lblDe = new QLabel(QString::fromUtf8(de), g);
    lblDe->setBuddy(inicio);
    auto *lblAte = new QLabel(QString::fromUtf8(ate), g);
    lblAte->setBuddy(fim);
    l->addWidget(lblDe, 0, 0);
    l->addWidget(inicio, 0, 1);
    l->addWidget(lblAte, 0, 2);
    l->addWidget(fim, 0, 3);
    if (janela.pgnOpcoes->layout())
        janela.pgnOpcoes->layout()->addWidget(g);
}

// Called last in the derived constructors. The statement and the period come from methods the
// derived class supplies, and these read its radio buttons, combo box and date edits, so the
// controls must exist by then. Calling it from the base constructor would not reach the derived
// versions.
void TListagemFinanceira::IniciarCampos(const QStringList &somas)
{
    AbrirCamposSemLinhas(Campos, ConsultaDosCampos(), Periodo());
    Somas = somas;
    // Campos is open and Somas is set before this call. The remembered values come next, once the
    // controls are registered, and the refresh of the controls comes last so that it sees the
    // restored values.
    Inicializar();
    RestaurarMemorias();
    AtualizarControles();
}

// The base class makes the preview window; this gives it the name and title found in the table of
// members. A class missing from the table keeps those the base gave it.
TVisualizacaoDeRelatorio *TListagemFinanceira::CriarTelaPadrao()
{
    auto *v = TRelatorioFrp::CriarTelaPadrao();
    if (const TMembroFinanceiro *m = MembroFinanceiro(QString::fromLatin1(classe_))) {
        v->setObjectName(QString::fromLatin1(m->Visualizacao).mid(1));
        v->setWindowTitle(QString::fromUtf8(m->LegendaDaVisualizacao));
    }
    return v;
}

// Writes the statement but opens nothing. PassarParametros depends on what is left here, both the
// parameters in the text and restricaoSql_, so this must run first.
void TListagemFinanceira::PrepararTelaDeVisualizacao()
{
    db::Dataset &q = ObterQueryPrincipal();
    QString sql = Consulta();
    // Cleared on each preparation, so that PassarParametros does not use a restriction from an
    // earlier preview. A listing whose TabelaDaRestricao is empty keeps it cleared.
    restricaoSql_ = {};
    if (!TabelaDaRestricao().isEmpty()) {
        // the operator sees only the documents classified in his cost centres, filter or not
        restricaoSql_ = MontarRestricaoOperador(restricao_, QString(), QStringLiteral("CONTACC"), troCentroCusto);
        // With an empty condition the marker stays in the text; it is an SQL comment, so the
        // statement still runs as it stands.
        if (!restricaoSql_.Condicao.isEmpty())
            sql.replace(QStringLiteral("/*RESTRICAO*/"), CondicaoDaRestricao(restricaoSql_.Condicao));
    }
    // The query may still be open from the previous preview, so it is closed before its lock type
    // and text are changed.
    q.close();
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(sql);
}

// The parameters are looked up in the main query, so its text must already be the new one.
// PassarOutros comes last and is the place for a listing's own parameters, such as the :TIPO of
// the cancelled documents.
void TListagemFinanceira::PassarParametros()
{
    db::Dataset &q = ObterQueryPrincipal();
    PassarPeriodo(q, Periodo());
    PassarParametrosDaRestricao(q, restricaoSql_);
    PassarOutros(q);
}

QString TListagemFinanceira::CondicaoDaRestricao(const QString &condicao) const
{
    return QStringLiteral("and d.NUMINT in (select NUMDOC from %1 where %2)").arg(TabelaDaRestricao(), condicao);
}

// Adds the operator's cost-centre restriction to the printed description under the same test
// PrepararTelaDeVisualizacao uses, so the heading mentions it for the listings that apply it.
QString TListagemFinanceira::ObterDescricaoDoFiltro()
{
    const QString base = TRelatorioFrp::ObterDescricaoDoFiltro();
    return TabelaDaRestricao().isEmpty() ? base : DescreverRestricoesOperador(restricao_, base, troCentroCusto);
}

// Returns the payables button and hands the receivables one back through rdbReceber. Both are
// children of the same group box, which is what makes them exclude each other. Payables is the
// choice until a remembered value says otherwise.
QRadioButton *TListagemFinanceira::CriarLados(const QString &nome, const QString &pagar, const QString &receber, QRadioButton *&rdbReceber)
{
    auto *g = new QGroupBox(pgnOpcoes);
    g->setObjectName(nome);
    auto *l = new QVBoxLayout(g);
    auto *a = new QRadioButton(pagar, g);
    rdbReceber = new QRadioButton(receber, g);
    l->addWidget(a);
    l->addWidget(rdbReceber);
    a->setChecked(true);
    // The lambdas outlive this call, so they keep copies of the two button pointers and not the
    // reference parameter.
    QRadioButton *b = rdbReceber;
    // Stored as 0 for payables and 1 for receivables under the name plus ".ItemIndex". On reading,
    // a value other than 1 selects payables, so one button is checked whatever was stored.
    Memoria.addInteger(nome + QStringLiteral(".ItemIndex"), [b] { return b->isChecked() ? 1 : 0; },
                       [a, b](int v) { (v == 1 ? b : a)->setChecked(true); });
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(g);
    return a;
}

void TListagemFinanceira::CriarPeriodo(const QString &titulo, const char *de, const char *ate, QDateEdit *&inicio, QDateEdit *&fim,
                                       const QString &nomeDoInicio, const QString &nomeDoFim)
{
    CriarPeriodoNaJanela(*this, titulo, de, ate, inicio, fim, nomeDoInicio, nomeDoFim);
}

// ---------------------------------------------------------------------------------------------

TRelatorioDePrevisoes::TRelatorioDePrevisoes(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TListagemFinanceira("TRelatorioDePrevisoes", dono, std::move(solicitante))
{
    // The buttons and the dates come before IniciarCampos because Consulta and Periodo read them.
    // The names passed to it for the sums are output columns of SqlDasPrevisoes and must follow
    // any renaming there.
    rdbPagar = CriarLados(QStringLiteral("rgbTipo"), QStringLiteral("Contas a Pagar"), QStringLiteral("Contas a Receber"), rdbReceber);
    CriarPeriodo(QStringLiteral("Vencimento"), "De", "Até", edtDataIni, edtDataFim, QStringLiteral("edtDataIni"), QStringLiteral("edtDataFim"));
    IniciarCampos({QStringLiteral("VALPREV"), QStringLiteral("Realizado"), QString::fromUtf8("Disponível")});
}

TRelatorioDePrevisoesVisualizacao::TRelatorioDePrevisoesVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    // The page is one master band inside two nested groups. The column titles sit in the
    // category's header, so they are printed again for each category and not once per page.
    setObjectName(QStringLiteral("RelatorioDePrevisoesVisualizacao"));
    setWindowTitle(QString::fromUtf8("Relatório de previsões - Visualização"));
    constexpr double w = 720;
    report::Page &p = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                               QString::fromUtf8("Relatório de previsões"), w);
    const auto campo = [](const char *c) { return QStringLiteral("[frpCampos.\"%1\"]").arg(QString::fromUtf8(c)); };
    const auto moeda = [](const QString &e) { return QStringLiteral("[FORMATFLOAT('#,##0.00', %1)]").arg(e); };
    // Changes a copy of the memo's font and sets it back, since editing the copy alone would have
    // no effect on the memo. It returns the memo so that a call such as setAlignment can follow.
    const auto negrito = [](report::Memo &m) {
        QFont f = m.font();
        f.setBold(true);
        m.setFont(f);
        return &m;
    };
    // a group per cost centre, inside it one per category; the three amounts summed in each footer
    report::Band &centro = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndCentroDeCusto"), QRectF(0, 50, w, 14));
    // The centre's band is added before the category's, which makes it the outer group. A group
    // closes when the value of its condition changes from one row to the next, so the rows must
    // arrive sorted by CONTACC and then CONTAEV, as SqlDasPrevisoes gives them.
    centro.setCondition(campo("CONTACC"));
    negrito(centro.addMemo(QStringLiteral("memCentroDeCusto"), QRectF(0, 0, w, 12),
                           QString::fromUtf8("Previsões do centro de custo: ") + campo("CONTACC") + QStringLiteral(" - ") + campo("A09_DESCST")));
    report::Band &categoria = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndCategoria"), QRectF(0, 66, w, 28));
    categoria.setCondition(campo("CONTAEV"));
    negrito(categoria.addMemo(QStringLiteral("memCategoria"), QRectF(10, 0, w - 10, 12),
                              QString::fromUtf8("Previsões da categoria: ") + campo("CONTAEV") + QStringLiteral(" - ") + campo("DESCEVENTO")));
    // Each column starts where the one before ends: 10 + 50 = 60, 60 + 230 = 290, and so on up to
    // 620 + 100 = 720, the page's width. Memos are 4 units narrower than their column, which
    // leaves a gap between neighbours. Widening one column means moving those after it, and the
    // positions in totais as well.
    const struct {
        const char *titulo;
        QString expressao;
        double x, largura;
        bool valor;
    } colunas[] = {
        {"Interno", campo("NUMINT"), 10, 50, false},
        {"Cadastro", campo("NUMCAD") + QStringLiteral(" - ") + campo("NOMECAD"), 60, 230, false},
        {"Emissão", QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', %1)]").arg(campo("DATAEMI")), 290, 65, false},
        {"Vencimento", QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', %1)]").arg(campo("DATAVENC")), 355, 65, false},
        {"Previsto", moeda(campo("VALPREV")), 420, 100, true},
        {"Realizado", moeda(campo("Realizado")), 520, 100, true},
        {"Disponível", moeda(campo("Disponível")), 620, 100, true},
    };
    report::Band &linhas = p.addBand(report::BandType::MasterData, QStringLiteral("bndPrevisoes"), QRectF(0, 100, w, 13));
    linhas.setDataset(QStringLiteral("frpCampos"));
    for (const auto &c : colunas) {
        report::Memo &t = *negrito(categoria.addMemo(QStringLiteral("Cab") + QString::fromUtf8(c.titulo), QRectF(c.x, 14, c.largura - 4, 12),
                                                     QString::fromUtf8(c.titulo)));
        report::Memo &d = linhas.addMemo(QStringLiteral("Det") + QString::fromUtf8(c.titulo), QRectF(c.x, 0, c.largura - 4, 12), c.expressao);
        if (c.valor) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
    // The three levels of totals share this code and differ in band type, name, label and
    // position. The amount positions 420, 520 and 620 repeat those of the value columns, and 96 is
    // their width of 100 less the gap of 4, so the totals line up under the values.
    const auto totais = [&](report::BandType tipo, const char *nome, const QString &rotulo, double y) {
        report::Band &b = p.addBand(tipo, QString::fromLatin1(nome), QRectF(0, y, w, 14));
        negrito(b.addMemo(QString::fromLatin1(nome) + QStringLiteral("Rotulo"), QRectF(10, 0, 400, 12), rotulo));
        // For VALPREV the memo's text becomes [FORMATFLOAT('#,##0.00', SUM([frpCampos."VALPREV"],
        // bndPrevisoes))]. The second argument is the name of the master band, so renaming that
        // band breaks the totals.
        for (const auto &[coluna, x] : {std::pair{"VALPREV", 420.0}, std::pair{"Realizado", 520.0}, std::pair{"Disponível", 620.0}})
            negrito(b.addMemo(QString::fromLatin1(nome) + QString::fromUtf8(coluna), QRectF(x, 0, 96, 12),
                              moeda(QStringLiteral("SUM(%1, bndPrevisoes)").arg(campo(coluna)))))
                ->setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    // The footers go from the inside out: the category closes at 116, before its cost centre at
    // 132, and the general totals come last at 150.
    totais(report::BandType::GroupFooter, "bndTotaisDaCategoria", QString::fromUtf8("Totais da categoria: ") + campo("CONTAEV"), 116);
    totais(report::BandType::GroupFooter, "bndTotaisDoCentro", QString::fromUtf8("Totais do centro de custo: ") + campo("CONTACC"), 132);
    totais(report::BandType::ReportSummary, "bndTotaisGerais", QStringLiteral("Totais gerais:"), 150);
}

TVisualizacaoDaListagem::TVisualizacaoDaListagem(const char *classe, std::initializer_list<TColunaDaListagem> colunas, const QString &rotuloDoTotal,
                                                 report::Orientation orientacao, QWidget *dono, std::initializer_list<TGrupoDaListagem> grupos,
                                                 const QString &titulo)
    : TVisualizacaoDeRelatorio(dono)
{
    MontarListagem(*this, classe, colunas, rotuloDoTotal, orientacao, grupos, titulo);
}

// Shared by TVisualizacaoDaListagem and by the discounted titles' window, which has another base
// class; that is why it takes the window as a parameter. The columns become memos in three bands:
// titles, rows and, for the summed ones, the total.
void MontarListagem(TVisualizacaoDeRelatorio &v, const char *classe, std::span<const TColunaDaListagem> colunas, const QString &rotuloDoTotal,
                    report::Orientation orientacao, std::span<const TGrupoDaListagem> grupos, const QString &titulo)
{
    report::Report &Relatorio = v.Relatorio;
    const TMembroFinanceiro *m = MembroFinanceiro(QString::fromLatin1(classe));
    v.setObjectName(m ? QString::fromLatin1(m->Visualizacao).mid(1) : QString::fromLatin1(classe).mid(1));
    if (m)
        v.setWindowTitle(QString::fromUtf8(m->LegendaDaVisualizacao));
    // Page width in the layout's units for each orientation. The columns are not scaled to fit, so
    // their widths must add up to no more than this.
    const double w = orientacao == report::Orientation::Landscape ? 1060 : 720;
    // A title given by the caller wins, then the legend in the table of members, then an empty
    // title.
    report::Page &p = modelos::PaginaComTitulo(Relatorio, report::paper::A4, orientacao,
                                               !titulo.isEmpty() ? titulo : m ? QString::fromUtf8(m->Legenda) : QString(), w);
    const auto negrito = [](report::Memo &m) {
        QFont f = m.font();
        f.setBold(true);
        m.setFont(f);
        return &m;
    };
    // One column with a group caption is enough to make the header two lines high: the captions go
    // on the first line, at 0, and the titles move down to 14.
    const bool comGrupos = std::any_of(colunas.begin(), colunas.end(), [](const TColunaDaListagem &c) { return c.Grupo; });
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 50, w, comGrupos ? 28 : 14));
    report::Band *titulos = &cab;
    double yDosTitulos = comGrupos ? 14 : 0;
    int g = 0;
    // The groups are nested in the order given, the first being the outermost. The tops 80, 81, 82
    // just keep the bands in that order above the rows at 100. A group with 2 lines and titles is
    // 24 + 16 = 40 high: its text takes 0 to 24 and the titles 26 to 38.
    for (const TGrupoDaListagem &grupo : grupos) {
        const double altura = 12.0 * grupo.Linhas;
        report::Band &b =
            p.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupo%1").arg(g), QRectF(0, 80 + g, w, altura + (grupo.Titulos ? 16 : 2)));
        b.setCondition(QStringLiteral("[frpCampos.\"%1\"]").arg(QString::fromUtf8(grupo.Campo)));
        negrito(b.addMemo(QStringLiteral("memGrupo%1").arg(g), QRectF(grupo.Recuo, 0, w - grupo.Recuo, altura), grupo.Texto))
            ->setWordWrap(grupo.Linhas > 1);
        // The titles move from the page header to this group's band, so they are printed again for
        // each group. When several groups ask for them, the last one gets them.
        if (grupo.Titulos) {
            titulos = &b;
            yDosTitulos = altura + 2;
        }
        ++g;
    }
    report::Band &linhas = p.addBand(report::BandType::MasterData, QStringLiteral("bndLinhas"), QRectF(0, 100, w, 13));
    linhas.setDataset(QStringLiteral("frpCampos"));
    report::Band &total = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotal"), QRectF(0, 120, w, 14));
    double x = 0;
    bool rotulo = false;
    int indice = 0;
    // Maps memo names to conditions. It is shared because the hook set at the end keeps using it
    // after this function has returned.
    auto condicoes = std::make_shared<QHash<QString, QString>>();
    for (auto c = colunas.begin(); c != colunas.end(); ++c, ++indice) {
        // An X of zero or more restarts the position there, which lets columns lie over the same
        // stretch; otherwise the column follows the one before it. Such columns need conditions
        // (Quando) that exclude each other, or both texts print in one place.
        if (c->X >= 0)
            x = c->X;
        // columns sharing a stretch need names of their own
        const QString nome = c->Quando.isEmpty() ? QString::number(int(x)) : QStringLiteral("%1_%2").arg(int(x)).arg(indice);
        // The title and the value follow the condition; the column's total is not entered here and
        // prints regardless. These names must match those given to the memos below, as the hook
        // finds the condition by memo name.
        if (!c->Quando.isEmpty()) {
            condicoes->insert(QStringLiteral("Cab") + nome, c->Quando);
            condicoes->insert(QStringLiteral("Det") + nome, c->Quando);
        }
        const Qt::Alignment a = (c->Somada || c->Direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        // a column group's caption spans it and its neighbours of the same group
        if (c->Grupo && (c == colunas.begin() || !(c - 1)->Grupo || qstrcmp((c - 1)->Grupo, c->Grupo) != 0)) {
            // Runs forward over the neighbours with the same caption to find the width it must
            // cover. For the "TITULOS" columns of the discounted titles this is 60 + 170 + 100 +
            // 50 + 70 = 450, so the memo is 446 wide. Columns of one group must stand together:
            // separated, each run would get a caption of its own.
            double largura = 0;
            for (auto d = c; d != colunas.end() && d->Grupo && qstrcmp(d->Grupo, c->Grupo) == 0; ++d)
                largura += d->Largura;
            negrito(cab.addMemo(QStringLiteral("Grupo") + nome, QRectF(x, 0, largura - 4, 12), QString::fromUtf8(c->Grupo)))
                ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
        // TituloDaLinha is used just when the titles were moved to a group's band and the column
        // has one; in the page header the ordinary title is used.
        const QString tituloDaColuna = titulos != &cab && !c->TituloDaLinha.isEmpty() ? c->TituloDaLinha : QString::fromUtf8(c->Titulo);
        negrito(titulos->addMemo(QStringLiteral("Cab") + nome, QRectF(x, yDosTitulos, c->Largura - 4, 12), tituloDaColuna))->setAlignment(a);
        linhas.addMemo(QStringLiteral("Det") + nome, QRectF(x, 0, c->Largura - 4, 12), c->Expressao).setAlignment(a);
        if (c->Somada) {
            // The total's label is added once, at the first summed column, and fills the space to
            // its left, right aligned so that it ends next to the first amount. That column
            // therefore needs others before it: at position 0 the label would have no width.
            if (!rotulo)
                negrito(total.addMemo(QStringLiteral("TotRotulo"), QRectF(0, 0, x - 4, 12), rotuloDoTotal))->setAlignment(Qt::AlignRight | Qt::AlignTop);
            rotulo = true;
            negrito(total.addMemo(QStringLiteral("Tot") + nome, QRectF(x, 0, c->Largura - 4, 12),
                                  QStringLiteral("[FORMATFLOAT('#,##0.00', SUM(%1, bndLinhas))]").arg(c->Soma)))
                ->setAlignment(a);
        }
        x += c->Largura;
    }
    // Set just when some column has a condition. The previous hook is copied into the lambda
    // before being replaced and runs first, so what it did to the text is kept. The condition is
    // evaluated as each memo is printed, against the current row, and a false result blanks the
    // text while leaving the memo in place.
    if (!condicoes->isEmpty())
        Relatorio.hooks().memoValue = [condicoes, antes = Relatorio.hooks().memoValue](report::Run &r, report::Memo &m, QString &texto) {
            if (antes)
                antes(r, m, texto);
            if (const auto c = condicoes->constFind(m.name()); c != condicoes->cend() && !report::toBoolean(r.evaluate(*c)))
                texto.clear();
        };
}

namespace {
// Campo("Valor") gives [frpCampos."Valor"]. The name is read as UTF-8 because many columns have
// accents.
QString Campo(const char *c) { return QStringLiteral("[frpCampos.\"%1\"]").arg(QString::fromUtf8(c)); }
// an amount or a date of a row without it prints nothing
QString Moeda(const char *c) { return QStringLiteral("[IIF(%1 = '', '', FORMATFLOAT('#,##0.00', %1))]").arg(Campo(c)); }
// The comparison with '' comes before the formatting, so a row without the date prints an empty
// cell. The same field expression is used for the test and for the value.
TColunaDaListagem Data(const char *titulo, const char *c, double largura, const char *formato = "dd/mm/yyyy")
{
    return {titulo, QStringLiteral("[IIF(%1 = '', '', FORMATDATETIME('%2', %1))]").arg(Campo(c), QLatin1String(formato)), largura};
}
// The printed expression leaves a missing amount blank, while the sum uses the bare field, because
// the formatted text could not be added up.
TColunaDaListagem Somada(const char *titulo, const char *coluna, double largura) { return {titulo, Moeda(coluna), largura, true, Campo(coluna)}; }
} // namespace

TRelatorioFaturasVisualizacao::TRelatorioFaturasVisualizacao(bool receber, QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    // The two class names must be in the table of members, as m is read from here on without a
    // test; the name, the window title and the page title come from it.
    const TMembroFinanceiro *m = MembroFinanceiro(QString::fromLatin1(receber ? "TRelatorioFaturasReceber" : "TRelatorioFaturasPagar"));
    setObjectName(QString::fromLatin1(m->Visualizacao).mid(1));
    setWindowTitle(QString::fromUtf8(m->LegendaDaVisualizacao));
    // Each detail is attached to Campos under its own name, and the bands further down look for it
    // as "frpOrigens" and "frpDestinos".
    for (const auto &[nome, sql] : DetalhesDasFaturas(receber))
        CriarDataSetFilho(&Campos, nome, sql);
    constexpr double w = 720;
    report::Page &p = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, QString::fromUtf8(m->Legenda), w);
    const auto negrito = [](report::Memo &memo) {
        QFont f = memo.font();
        f.setBold(true);
        memo.setFont(f);
        return &memo;
    };
    const auto de = [](const char *d, const char *c) { return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(d), QString::fromUtf8(c)); };
    const auto data = [&](const char *d, const char *c) {
        return QStringLiteral("[IIF(%1 = '', '', FORMATDATETIME('dd/mm/yyyy', %1))]").arg(de(d, c));
    };
    const auto moeda = [&](const char *d, const char *c) { return QStringLiteral("[IIF(%1 = '', '', FORMATFLOAT('#,##0.00', %1))]").arg(de(d, c)); };
    const char *f = "frpCampos";
    // The fatura's whole heading is a single memo of mixed text and fields. It wraps within 24
    // units, two lines of 12, and the band is 26 high. The supplier's invoice number is added for
    // payables alone, since FaturasDoLado has that column on that side only.
    const QString fatura = QStringLiteral("Fatura: ") + de(f, "Fatura") + (receber ? QString() : QStringLiteral("   Fat. Fornecedor: ") + de(f, "Fat. Fornecedor"))
                           + QString::fromUtf8("   Emissão: ") + data(f, "Emissão") + QStringLiteral("   Vencimento: ") + data(f, "Vencimento")
                           + QStringLiteral("   Filial: ") + de(f, "Filial") + QStringLiteral(" - ") + de(f, "DESCFIL") + QStringLiteral("   Banco: ")
                           + de(f, "Banco") + (receber ? QStringLiteral("   Cliente: ") : QStringLiteral("   Fornecedor: ")) + de(f, "Pessoa")
                           + QStringLiteral(" - ") + de(f, "Nome") + QStringLiteral("   Valor: ") + moeda(f, "Valor da fatura");
    report::Band &bloco = p.addBand(report::BandType::MasterData, QStringLiteral("bndFatura"), QRectF(0, 50, w, 26));
    bloco.setDataset(QStringLiteral("frpCampos"));
    negrito(bloco.addMemo(QStringLiteral("memFatura"), QRectF(0, 0, w, 24), fatura))->setWordWrap(true);
    double y = 80;
    // a detail: its heading and titles, then a line per row; the values line up
    const auto detalhe = [&](const char *nome, const char *titulo, std::initializer_list<std::tuple<const char *, QString, double, double, bool>> colunas) {
        // The heading is tied to its rows by the name of their band, which is added just after it;
        // the two names are built from the same nome and must stay equal.
        report::Band &cab = p.addBand(report::BandType::DetailHeader, QStringLiteral("bndCab") + QLatin1String(nome), QRectF(0, y, w, 28));
        cab.setDataBand(QStringLiteral("bnd") + QLatin1String(nome));
        negrito(cab.addMemo(QStringLiteral("memTitulo") + QLatin1String(nome), QRectF(10, 0, 300, 12), QString::fromUtf8(titulo)));
        report::Band &linhas = p.addBand(report::BandType::DetailData, QStringLiteral("bnd") + QLatin1String(nome), QRectF(0, y + 30, w, 13));
        linhas.setDataset(QStringLiteral("frp") + QLatin1String(nome));
        // Numbers the memos inside a detail (cabOrigens0, cabOrigens1), since two columns may have
        // the same title and so can't be named after it.
        int i = 0;
        for (const auto &[rotulo, expressao, x, largura, direita] : colunas) {
            const Qt::Alignment a = (direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
            negrito(cab.addMemo(QStringLiteral("cab%1%2").arg(QLatin1String(nome)).arg(i), QRectF(x, 14, largura - 4, 12), QString::fromUtf8(rotulo)))
                ->setAlignment(a);
            linhas.addMemo(QStringLiteral("det%1%2").arg(QLatin1String(nome)).arg(i), QRectF(x, 0, largura - 4, 12), expressao).setAlignment(a);
            ++i;
        }
        // A detail takes 48 units: the heading's 28 and a gap of 2, then 13 for the row and 5 more
        // before the next one. The first starts at 80, the second at 128.
        y += 48;
    };
    const auto documento = [&](const char *d) { return de(d, "CODDOC") + QStringLiteral(" ") + de(d, "NUMDOC") + QStringLiteral(" ") + de(d, "SERDOC"); };
    // the origins give their issue before their history and no due date; the documents the
    // fatura produced their history first, then both dates
    detalhe("Origens", "Documentos de Origem",
            {{"Nº Interno", de("frpOrigens", "NUMINT"), 0, 70, false},
             {"Documento", documento("frpOrigens"), 70, 120, false},
             {"Emissão", data("frpOrigens", "DATAEMI"), 190, 70, false},
             {"Histórico", de("frpOrigens", "HISTORICO"), 260, 300, false},
             {"Valor Lançamento", moeda("frpOrigens", "VALOR"), 560, 100, true}});
    detalhe("Destinos", "Documentos de Destino",
            {{"Nº Interno", de("frpDestinos", "NUMINT"), 0, 70, false},
             {"Documento", documento("frpDestinos"), 70, 120, false},
             {"Histórico", de("frpDestinos", "HISTORICO"), 190, 230, false},
             {"Emissão", data("frpDestinos", "DATAEMI"), 420, 70, false},
             {"Vencimento", data("frpDestinos", "DATAVENC"), 490, 70, false},
             {"Valor", moeda("frpDestinos", "VALOR"), 560, 100, true}});
}

TVisualizacaoDeRelatorio *TRelatorioFaturas::CriarTelaDeVisualizacao() { return new TRelatorioFaturasVisualizacao(Receber, ui::mainWindow()); }

TVisualizacaoDeRelatorio *TRelatorioDeAtrasos::CriarTelaDeVisualizacao()
{
    // The widths add up to 140 + 160 + 150 + 60 + 70 + 80 + 60 = 720, the whole portrait page, so
    // a wider column must take its space from another. The field names are the aliases of
    // SqlDosAtrasos, accents included.
    return new TVisualizacaoDaListagem("TRelatorioDeAtrasos",
                                       {{"Interno / Doc.", Campo("Nº Interno") + QStringLiteral(" / ") + Campo("Documento"), 140},
                                        {"Cadastro", Campo("Nº da pessoa") + QStringLiteral(" - ") + Campo("Nome"), 160},
                                        {"Histórico", Campo("Histórico Completo"), 150},
                                        Data("Vencimento", "Vencimento", 60),
                                        Somada("Valor", "Valor", 70),
                                        {"Telefone", Campo("Telefone formatado"), 80},
                                        {"Atraso", Campo("Atraso") + QStringLiteral(" dias"), 60, false, {}, true}},
                                       QStringLiteral("Total :"), report::Orientation::Portrait, ui::mainWindow());
}

TVisualizacaoDeRelatorio *TRelatorioDocumentosCancelados::CriarTelaDeVisualizacao()
{
    // The seven widths fill the portrait page exactly: 140 + 60 + 160 + 150 + 70 + 80 + 60 = 720.
    // The fields are the aliases of SqlDosCancelados, where Data is the date of cancellation the
    // period works on.
    return new TVisualizacaoDaListagem(
        "TRelatorioDocumentosCancelados",
        {{"Documento", Campo("Interno") + QStringLiteral(" - ") + Campo("Código") + QStringLiteral(" ") + Campo("Número") + QStringLiteral(" ") + Campo("Série"), 140},
         Data("Emissão", "Emissão", 60),
         {"Histórico", Campo("Historico"), 160},
         {"Cliente", Campo("Cadastro") + QStringLiteral(" - ") + Campo("Nome"), 150},
         Somada("Valor", "Valor", 70),
         {"Responsável", Campo("Responsável"), 80},
         Data("Data", "Data", 60)},
        QStringLiteral("Valor total :"), report::Orientation::Portrait, ui::mainWindow());
}

TRelatorioTitulosEstornadosVisualizacao::TRelatorioTitulosEstornadosVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorioFrp4(dono)
{
    // each column under its group, dates short
    const auto em = [](TColunaDaListagem c, const char *grupo) {
        // Takes the column by value, so it can set the caption on a column made by Data or Somada
        // and return it.
        c.Grupo = grupo;
        return c;
    };
    // the title's own amounts (its value, discount and receipt) print and add up on its first
    // line only, so a title reversed twice is not counted twice in the totals
    const auto doTitulo = [](const char *titulo, const char *coluna, double largura) {
        const QString primeira = QStringLiteral("[frpCampos.\"Linha\"] = 1");
        return TColunaDaListagem{titulo, QStringLiteral("[IIF(%1, %2, '')]").arg(primeira, Moeda(coluna).mid(1).chopped(1)), largura, true,
                                 QStringLiteral("IIF(%1, %2, 0)").arg(primeira, Campo(coluna))};
    };
    // The four captions need their columns side by side in this order. The widths are 450 + 185 +
    // 185 + 215 = 1035, within the 1060 of the landscape page.
    const TColunaDaListagem colunas[] = {em({"Int. Origem", Campo("Numint Origem"), 60}, "TITULOS"),
                                        em({"Cliente", Campo("Cliente") + QStringLiteral(" - ") + Campo("nomecad"), 170}, "TITULOS"),
                                        em({"Documento", Campo("Documento"), 100}, "TITULOS"),
                                        em(Data("Venc.", "Vencimento", 50, "dd/mm/yy"), "TITULOS"),
                                        em(doTitulo("Valor", "Valor Original", 70), "TITULOS"),
                                        em(Data("Data", "Data Desconto", 55, "dd/mm/yy"), "DESCONTOS"),
                                        em(doTitulo("Valor", "ValorDesconto", 70), "DESCONTOS"),
                                        em({"Conta", Campo("Conta Desconto"), 60}, "DESCONTOS"),
                                        em(Data("Data", "Data Estorno", 55, "dd/mm/yy"), "ESTORNOS"),
                                        em(Somada("Valor", "Valor Estornado", 70), "ESTORNOS"),
                                        em({"Conta", Campo("Conta estorno"), 60}, "ESTORNOS"),
                                        em({"Sit.", Campo("Tipo"), 30}, "RECEBIMENTOS"),
                                        em(Data("Data", "Data Recebimento", 55, "dd/mm/yy"), "RECEBIMENTOS"),
                                        em(doTitulo("Valor", "Valor Recebimento", 70), "RECEBIMENTOS"),
                                        em({"Conta", Campo("Recebimento"), 60}, "RECEBIMENTOS")};
    // the main query is the report's "SQL", which the layout's "frpCampos" reaches too
    MontarListagem(*this, "TRelatorioTitulosEstornados", colunas, QStringLiteral("Total"), report::Orientation::Landscape, {},
                   QString::fromUtf8("TÍTULOS DESCONTADOS"));
}

TVisualizacaoDeRelatorio *TRelatorioTitulosEstornados::CriarTelaDeVisualizacao()
{
    auto *tela = new TRelatorioTitulosEstornadosVisualizacao(ui::mainWindow());
    tela->PrepararRelatorio(nullptr);
    return tela;
}

TVisualizacaoDeRelatorio *TRelatorioDePrevisoes::CriarTelaDeVisualizacao() { return new TRelatorioDePrevisoesVisualizacao(ui::mainWindow()); }

QString TRelatorioDePrevisoes::Consulta() const { return SqlDasPrevisoes(rdbReceber->isChecked(), Periodo()); }

TPeriodoDaListagem TRelatorioDePrevisoes::Periodo() const { return {DataOpcional(edtDataIni), DataOpcional(edtDataFim)}; }

QString TRelatorioDePrevisoes::DescricaoDasOpcoes()
{
    // A date not given comes out blank through Curta, so the wording stays the same and one side
    // of the " a " is empty.
    return (rdbReceber->isChecked() ? QString::fromUtf8("Previsões de contas a receber no período de ")
                                    : QString::fromUtf8("Previsões de contas a pagar no período de "))
           + Curta(DataOpcional(edtDataIni)) + QStringLiteral(" a ") + Curta(DataOpcional(edtDataFim));
}

TListagemDeDocumentos::TListagemDeDocumentos(bool receber, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TListagemFinanceira(receber ? "TListagemContasAReceber" : "TListagemContasAPagar", dono, std::move(solicitante)), Receber(receber)
{
    // Created for both sides but shown for receivables alone; Consulta tests Receber before
    // reading it, so a hidden box has no effect on payables. It must exist before IniciarCampos,
    // which needs the statement.
    cbxTipo = new QCheckBox(QString::fromUtf8("Mostrar documentos de todos os módulos"), pgnOpcoes);
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    cbxTipo->setVisible(receber);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(cbxTipo);
    IniciarCampos({QStringLiteral("VALORLCTO")});
}

TListagemDeDocumentosVisualizacao::TListagemDeDocumentosVisualizacao(bool receber, QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    // As with the faturas' layout, both names must be in the table of members, because m is used
    // without a test.
    const TMembroFinanceiro *m = MembroFinanceiro(QString::fromLatin1(receber ? "TListagemContasAReceber" : "TListagemContasAPagar"));
    setObjectName(QString::fromLatin1(m->Visualizacao).mid(1));
    setWindowTitle(QString::fromUtf8(m->LegendaDaVisualizacao));
    // the document's details follow its row
    for (const auto &[nome, sql] : DetalhesDaListagemDeDocumentos(receber)) {
        // The accounting detail gets its mask after each opening, once its fields exist. findField
        // is tested, so a statement without a Conta column just goes without the mask. The handler
        // is added through chain and not assigned, and it works on the dataset passed to it.
        db::Dataset &d = CriarDataSetFilho(&Campos, nome, sql);
        // accounts print with the dots of the chart's mask
        if (nome == QLatin1String("Contabil"))
            d.afterOpen.chain([](db::Dataset &contabil) {
                if (db::Field *conta = contabil.findField(QStringLiteral("Conta")))
                    conta->setEditMask(ConverterMascara(MascaraDasContas(), true));
            });
    }
    // Has no master: the company's data does not depend on the current document, so it is not
    // linked to Campos like the others.
    CriarDataSetFilho(nullptr, QStringLiteral("Empresa"), SqlDaEmpresaDaListagem());
    constexpr double w = 720;
    report::Page &p = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, QString::fromUtf8(m->Legenda), w);
    const auto campo = [](const char *d, const char *c) { return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(d), QString::fromUtf8(c)); };
    const auto moeda = [&](const char *d, const char *c) {
        return QStringLiteral("[IIF(%1 = '', '', FORMATFLOAT('#,##0.00', %1))]").arg(campo(d, c));
    };
    const auto data = [&](const char *d, const char *c) {
        return QStringLiteral("[IIF(%1 = '', '', FORMATDATETIME('dd/mm/yyyy', %1))]").arg(campo(d, c));
    };
    // Memos here are one line of 12 units; the optional last argument right-aligns the amounts
    // along with their titles.
    const auto texto = [](report::Band &b, const QString &nome, double x, double y, double largura, const QString &t, bool direita = false) {
        report::Memo &memo = b.addMemo(nome, QRectF(x, y, largura, 12), t);
        if (direita)
            memo.setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    const char *doc = "frpCampos";
    // Six lines of 12 units at 0, 12 and so on to 60 end at 72; the remaining 12 of the band
    // separate the document's block from its first detail.
    report::Band &bloco = p.addBand(report::BandType::MasterData, QStringLiteral("bndDocumento"), QRectF(0, 50, w, 84));
    bloco.setDataset(QStringLiteral("frpCampos"));
    const QString nomeDaPessoa = receber ? QStringLiteral("Nome do Cliente") : QStringLiteral("Nome do fornecedor");
    texto(bloco, QStringLiteral("memNome"), 0, 0, w, QStringLiteral("Nome: ") + campo(doc, "NUMCAD") + QStringLiteral(" - ") + campo(doc, nomeDaPessoa.toUtf8().constData()));
    texto(bloco, QStringLiteral("memEndereco"), 0, 12, w,
          QString::fromUtf8("Endereço: ") + campo(doc, "ENDERECO") + QStringLiteral("   Bairro: ") + campo(doc, "BAIRRO") + QStringLiteral("   Cidade: ")
              + campo(doc, "CIDADE") + QStringLiteral("   CEP: ") + campo(doc, "CEP") + QStringLiteral("   UF: ") + campo(doc, "ESTADO"));
    texto(bloco, QStringLiteral("memFiscal"), 0, 24, w,
          QStringLiteral("CNPJ/CPF: ") + campo(doc, "CGCCPF") + QString::fromUtf8("   Inscrição: ") + campo(doc, "INSCEST"));
    texto(bloco, QStringLiteral("memDocumento"), 0, 36, w,
          QStringLiteral("Documento: ") + campo(doc, "CODDOC") + QStringLiteral(" ") + campo(doc, "NUMDOC") + QStringLiteral(" ") + campo(doc, "SERDOC")
              + QString::fromUtf8("   Número interno do documento: ") + campo(doc, "NUMINT") + QString::fromUtf8("   Emissão: ") + data(doc, "DATAEMI"));
    texto(bloco, QStringLiteral("memValores"), 0, 48, w,
          QStringLiteral("Valor: ") + moeda(doc, "VALOR") + QString::fromUtf8("   Acréscimo: ") + moeda(doc, "ACRESCIMO") + QStringLiteral("   Desconto: ")
              + moeda(doc, "DESCONTO") + QStringLiteral("   Total: ") + moeda(doc, "VALORLCTO"));
    texto(bloco, QStringLiteral("memHistorico"), 0, 60, w, QString::fromUtf8("Histórico: ") + campo(doc, "HISTORICO"));
    double y = 140;
    // a detail: its heading and titles, then a line per row
    const auto detalhe = [&](const char *nome, const char *titulo, std::initializer_list<std::tuple<const char *, QString, double, bool>> colunas) {
        // The detail's name gives the dataset ("frpItens"), the row band ("bndItens") and the
        // heading band ("bndCabItens"), so it must be one of the names in
        // DetalhesDaListagemDeDocumentos.
        const QString dados = QStringLiteral("frp") + QLatin1String(nome);
        report::Band &cab = p.addBand(report::BandType::DetailHeader, QStringLiteral("bndCab") + QLatin1String(nome), QRectF(0, y, w, 26));
        cab.setDataBand(QStringLiteral("bnd") + QLatin1String(nome));
        report::Memo &t = cab.addMemo(QStringLiteral("memTitulo") + QLatin1String(nome), QRectF(10, 0, 300, 12), QString::fromUtf8(titulo));
        QFont f = t.font();
        f.setBold(true);
        t.setFont(f);
        report::Band &linhas = p.addBand(report::BandType::DetailData, QStringLiteral("bnd") + QLatin1String(nome), QRectF(0, y + 28, w, 13));
        linhas.setDataset(dados);
        // The columns are placed one after another from 20, so just their widths are given.
        // Classificacao has 70 + 160 + 70 + 80 + 160 + 70 = 610 and ends at 630, inside the 720 of
        // the page.
        double x = 20;
        int i = 0;
        for (const auto &[rotulo, expressao, largura, direita] : colunas) {
            texto(cab, QStringLiteral("cab%1%2").arg(QLatin1String(nome)).arg(i), x, 13, largura - 4, QString::fromUtf8(rotulo), direita);
            texto(linhas, QStringLiteral("det%1%2").arg(QLatin1String(nome)).arg(i), x, 0, largura - 4, expressao, direita);
            x += largura;
            ++i;
        }
        // 28 for the heading and its gap, 13 for the row and 5 of space: the details start at 140,
        // 186 and 232.
        y += 46;
    };
    // The temporary UTF-8 name lives until the end of the whole expression, and campo has copied
    // it into its result by then, so no pointer to it remains.
    const auto de = [&](const char *d, const char *c) { return campo(QStringLiteral("frp%1").arg(QLatin1String(d)).toUtf8().constData(), c); };
    // Q and T have texts of their own; any other situation prints 'Pendente'.
    const QString situacao = QStringLiteral("[IIF(%1 = 'Q', 'Quitado', IIF(%1 = 'T', 'Transferido', 'Pendente'))]").arg(de("Vencimentos", "SITPGTO"));
    detalhe("Vencimentos", "Vencimentos",
            {{"Documento", de("Vencimentos", "CODDOC"), 90, false},
             {"Número", de("Vencimentos", "NUMDOC"), 80, false},
             {"Série", de("Vencimentos", "SERDOC"), 50, false},
             {"Valor", QStringLiteral("[IIF(%1 = '', '', FORMATFLOAT('#,##0.00', %1))]").arg(de("Vencimentos", "VALOR")), 90, true},
             {"Data", QStringLiteral("[IIF(%1 = '', '', FORMATDATETIME('dd/mm/yyyy', %1))]").arg(de("Vencimentos", "DATAVENC")), 80, false},
             {"Situação", situacao, 90, false}});
    // the codes in their masks; a row of one side alone leaves the other blank
    const auto valor = [&](const char *c) { return QStringLiteral("[IIF(%1 = '', '', FORMATFLOAT('#,##0.00', %1))]").arg(de("Classificacao", c)); };
    // CATEGORIA and CENTRODECUSTO are functions of this report, registered just below in the same
    // constructor and so before the report can run. The two value columns use the test for empty
    // because the shorter of the two lists leaves nulls.
    detalhe("Classificacao", "Classificação",
            {{"Categoria", QStringLiteral("[CATEGORIA(%1)]").arg(de("Classificacao", "contaev")), 70, false},
             {"Descrição", de("Classificacao", "descevento"), 160, false},
             {"Valor", valor("valor"), 70, true},
             {"Centro de Custo", QStringLiteral("[CENTRODECUSTO(%1)]").arg(de("Classificacao", "CONTACC")), 80, false},
             {"Descrição", de("Classificacao", "A09_DESCST"), 160, false},
             {"Valor", valor("ValorCC"), 70, true}});
    // the masks of the company, read once for the layout's two functions
    QStringList categorias, centros;
    // Without ModuloDados, or with no row in PEMPRESA, both lists stay empty and the two functions
    // print the codes as stored.
    if (ModuloDados) {
        db::Dataset m(QStringLiteral("Mascaras"));
        m.setConnection(&ModuloDados->Empresa);
        m.setSql(QStringLiteral("select MASCEVENTO, MASCCCUSTO from PEMPRESA"));
        m.open();
        if (!m.eof()) {
            categorias = ObterNiveis(m.field(0).asString().trimmed());
            centros = ObterNiveis(m.field(1).asString().trimmed());
        }
    }
    // Both functions take exactly one argument. Each lambda holds its own copy of the levels,
    // because the local lists are gone when the report runs.
    for (const auto &[nome, niveis] : {std::pair{QStringLiteral("CATEGORIA"), categorias}, std::pair{QStringLiteral("CENTRODECUSTO"), centros}})
        Relatorio.functions().add(nome, 1, 1, [niveis](const QVariantList &a) -> QVariant {
            // Trimmed first, so a code made of spaces counts as empty. An empty code, as in a row
            // with a cost centre and no category, is returned as it is and not divided.
            const QString codigo = a.value(0).toString().trimmed();
            return niveis.isEmpty() || codigo.isEmpty() ? codigo : DividirCodigo(niveis, codigo);
        });
    // The formats differ on purpose: '000000' prints item 42 as 000042; the quantity shows up to
    // four decimals and none when whole; the unit price shows at least two and up to four, so a
    // price with a fraction of a cent is not cut; the total has two.
    detalhe("Itens", "Itens",
            {{"Número", QStringLiteral("[FORMATFLOAT('000000', %1)]").arg(de("Itens", "NUMREF")), 60, false},
             {"Descrição", de("Itens", "Descrição"), 230, false},
             {"Und.", de("Itens", "Unidade"), 40, false},
             {"Quantidade", QStringLiteral("[FORMATFLOAT('#,##0.####', %1)]").arg(de("Itens", "QTDE")), 80, true},
             {"Valor unitário", QStringLiteral("[FORMATFLOAT('#,##0.00##', %1)]").arg(de("Itens", "VALOR")), 90, true},
             {"Valor total", QStringLiteral("[FORMATFLOAT('#,##0.00', %1)]").arg(de("Itens", "Valor total")), 90, true}});
}

TVisualizacaoDeRelatorio *TListagemDeDocumentos::CriarTelaDeVisualizacao() { return new TListagemDeDocumentosVisualizacao(Receber, ui::mainWindow()); }

QString TListagemDeDocumentos::Consulta() const { return SqlDaListagemDeDocumentos(Receber, Receber && cbxTipo->isChecked()); }

TRelatorioFaturas::TRelatorioFaturas(bool receber, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TListagemFinanceira(receber ? "TRelatorioFaturasReceber" : "TRelatorioFaturasPagar", dono, std::move(solicitante)), Receber(receber)
{
    IniciarCampos({QStringLiteral("Valor")});
}

TRelatorioDeAtrasos::TRelatorioDeAtrasos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TListagemFinanceira("TRelatorioDeAtrasos", dono, std::move(solicitante))
{
    // The side and the dates are read by Consulta and Periodo, so they are created before
    // IniciarCampos opens the fields.
    rdbPagar = CriarLados(QStringLiteral("rgbTipoConta"), QStringLiteral("Contas a Pagar"), QStringLiteral("Contas a Receber"), rdbReceber);
    CriarPeriodo(QStringLiteral("Vencimento"), "De", "Até", edtDataIni, edtDataFim, QStringLiteral("edtDataIni"), QStringLiteral("edtDataFim"));
    // The prefixes are the join aliases of SqlDosAtrasos, which are the same for both sides. They
    // are not columns of the statement's result, so Campos alone would not offer them to the
    // filter.
    CamposExtras = {QStringLiteral("DOCPAGCC.CONTACC"), QStringLiteral("DOCPAGEV.CONTAEV")};
    IniciarCampos({QStringLiteral("Valor")});
}

QString TRelatorioDeAtrasos::Consulta() const { return SqlDosAtrasos(rdbReceber->isChecked(), Periodo()); }

TPeriodoDaListagem TRelatorioDeAtrasos::Periodo() const { return {DataOpcional(edtDataIni), DataOpcional(edtDataFim)}; }

// A name that isn't empty is what turns the operator's restriction on, in both the statement and
// the filter's description.
QString TRelatorioDeAtrasos::TabelaDaRestricao() const { return QStringLiteral("DocfinGCls"); }

// The base version can't serve here: the statement calls its rows o, and DocfinGCls holds both
// sides, so FLUXO must match as well as NUMINT. The operator's condition goes in twice, once for
// the item's own classification and once for that of the documents behind a boleta; both places
// must carry it or boletas would escape the restriction or disappear.
QString TRelatorioDeAtrasos::CondicaoDaRestricao(const QString &condicao) const
{
    // an item of either side through its document's classification rows, a boleta through
    // those of the documents it was issued for
    return QStringLiteral("and (o.NUMINT in (select NUMINT from DocfinGCls where FLUXO = o.fluxo and %1) or o.NUMINT in "
                          "(select f.[numint da boleta] from DOCFING f join DocfinGCls g on g.NUMINT = f.NUMINT and g.TABELA = f.TABELA "
                          "where g.FLUXO = o.fluxo and %1))")
        .arg(condicao);
}

TRelatorioDocumentosCancelados::TRelatorioDocumentosCancelados(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TListagemFinanceira("TRelatorioDocumentosCancelados", dono, std::move(solicitante))
{
    auto *painel = new QWidget(pgnOpcoes);
    auto *l = new QGridLayout(painel);
    edtTipo = new QComboBox(painel);
    edtTipo->setObjectName(QStringLiteral("edtTipo"));
    // Filled in the table's order, so the combo box's index can be used directly as the position
    // in kTiposDeCancelados.
    for (const TTipoDeCancelado &t : kTiposDeCancelados)
        edtTipo->addItem(QString::fromUtf8(t.Legenda));
    // The remembered index is held within the list: with eight entries, a stored 12 selects the
    // last, 7, and a stored -1 selects 0, the choice without restriction.
    Memoria.addInteger(QStringLiteral("edtTipo.ItemIndex"), [this] { return edtTipo->currentIndex(); },
                       [this](int v) { edtTipo->setCurrentIndex(std::clamp(v, 0, edtTipo->count() - 1)); });
    auto *lblTipo = new QLabel(QStringLiteral("Tipo :"), painel);
    lblTipo->setBuddy(edtTipo);
    l->addWidget(lblTipo, 0, 0);
    l->addWidget(edtTipo, 0, 1);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    CriarPeriodo(QString::fromUtf8("Período de cancelamento"), "de:", "até", edtDataInicial, edtDataFinal, QStringLiteral("edtDataInicial"),
                 QStringLiteral("edtDataFinal"));
    // Both extra fields have the same prefix because a single join to DocfinCls, called DOCRECCC
    // in SqlDosCancelados, supplies the cost centre and the category.
    CamposExtras = {QStringLiteral("DOCRECCC.CONTACC"), QStringLiteral("DOCRECCC.CONTAEV")};
    // At this point the combo box is still at its first entry, so the statement has no :TIPO, a
    // parameter that AbrirCamposSemLinhas would not fill. The remembered kind is restored later,
    // inside IniciarCampos, after Campos has been opened.
    IniciarCampos({QStringLiteral("Valor")});
}

QString TRelatorioDocumentosCancelados::Consulta() const { return SqlDosCancelados(edtTipo->currentIndex(), Periodo()); }

// Uses the same index as Consulta. The combo box must not change between the preparation and this
// call, or the parameter would not correspond to the text.
void TRelatorioDocumentosCancelados::PassarOutros(db::Dataset &q) { PassarTipoDeCancelado(q, edtTipo->currentIndex()); }

TPeriodoDaListagem TRelatorioDocumentosCancelados::Periodo() const { return {DataOpcional(edtDataInicial), DataOpcional(edtDataFinal)}; }

TRelatorioDocsCancelados::TRelatorioDocsCancelados(bool receber, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TListagemFinanceira("TRelatorioDocsCancelados", dono, std::move(solicitante)), Receber(receber)
{
    // One class name serves both sides here, so the title the base constructor found can't tell
    // them apart and is replaced.
    setWindowTitle(receber ? QStringLiteral("Documentos a receber cancelados: Listagem") : QStringLiteral("Documentos a pagar cancelados: Listagem"));
    // The keys are column names of SqlDosCanceladosSimples, in its lower case. The labels are
    // entered before IniciarCampos, and AplicarRotulos is called after it, when Campos has been
    // opened and has fields to label.
    RotulosDosCampos.insert(QStringLiteral("datasit"), QStringLiteral("Data de cancelamento"));
    RotulosDosCampos.insert(QStringLiteral("nomecad"), receber ? QStringLiteral("Nome do cliente") : QStringLiteral("Nome do fornecedor"));
    IniciarCampos({QStringLiteral("valorlcto")});
    AplicarRotulos(Campos);
}

TRelatorioTitulosEstornados::TRelatorioTitulosEstornados(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp4(dono, false, std::move(solicitante))
{
    // This window descends from TRelatorioFrp4 and not from TListagemFinanceira, so it goes
    // through the same steps by itself: name and title, hidden controls, period, fields without
    // rows, sums, and then the three calls in the order IniciarCampos has them. A change of order
    // there applies here too.
    setObjectName(QStringLiteral("RelatorioTitulosEstornados"));
    if (const TMembroFinanceiro *m = MembroFinanceiro(QStringLiteral("TRelatorioTitulosEstornados")))
        setWindowTitle(QString::fromUtf8(m->Legenda));
    clbCampos->hide();
    lblOrdem->hide();
    CriarPeriodoNaJanela(*this, QStringLiteral(" Período "), "Início:", "Fim:", edtDataInicial, edtDataFinal, QStringLiteral("edtDataInicial"),
                         QStringLiteral("edtDataFinal"));
    AbrirCamposSemLinhas(Campos, Consulta(), Periodo());
    // The names are output columns of SqlDosTitulosDescontados; the same four amounts are totalled
    // in the printed layout.
    Somas = QStringList{QStringLiteral("Valor Original"), QStringLiteral("ValorDesconto"), QStringLiteral("Valor Estornado"), QStringLiteral("Valor Recebimento")};
    Inicializar();
    RestaurarMemorias();
    AtualizarControles();
}

void TRelatorioTitulosEstornados::PrepararTelaDeVisualizacao()
{
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(Consulta());
}

void TRelatorioTitulosEstornados::PassarParametros()
{
    // The base passes its own parameters first; the period is added to the same main query, whose
    // text PrepararTelaDeVisualizacao has already set.
    TRelatorioFrp4::PassarParametros();
    PassarPeriodo(ObterQueryPrincipal(), Periodo());
}

QString TRelatorioTitulosEstornados::Consulta() const { return SqlDosTitulosDescontados(Periodo()); }

TPeriodoDaListagem TRelatorioTitulosEstornados::Periodo() const { return {DataOpcional(edtDataInicial), DataOpcional(edtDataFinal)}; }

QString TRelatorioTitulosEstornados::DescricaoDasOpcoes()
{
    return QString::fromUtf8("Período do Desconto: ") + Curta(DataOpcional(edtDataInicial)) + QString::fromUtf8(" até: ") + Curta(DataOpcional(edtDataFinal))
           + QStringLiteral("\r\n");
}

// ---------------------------------------------------------------------------------------------

namespace {
// The window type is named by the caller and the remaining arguments are deduced. They go first in
// the constructor, followed by the main window as owner and the solicitante, so a window opened
// this way must declare its parameters in that order.
template <typename T, typename... A>
void Mostrar(std::unique_ptr<TSolicitante> solicitante, A... a)
{
    // The hourglass lasts until the function returns, which covers the constructor, where the
    // fields are opened on the server, as well as the showing of the window.
    TAmpulheta ampulheta;
    MostrarForm(new T(a..., ui::mainWindow(), std::move(solicitante)));
}
} // namespace

void AbrirRelatorioDePrevisoes(std::unique_ptr<TSolicitante> s) { Mostrar<TRelatorioDePrevisoes>(std::move(s)); }
// In this function and the next three the flag chooses the side, true for receivable and false for
// payable, and it decides the class name, the tables and the layout of the window.
void AbrirListagemContasAReceber(std::unique_ptr<TSolicitante> s) { Mostrar<TListagemDeDocumentos>(std::move(s), true); }
void AbrirListagemContasAPagar(std::unique_ptr<TSolicitante> s) { Mostrar<TListagemDeDocumentos>(std::move(s), false); }
void AbrirRelatorioFaturasReceber(std::unique_ptr<TSolicitante> s) { Mostrar<TRelatorioFaturas>(std::move(s), true); }
void AbrirRelatorioFaturasPagar(std::unique_ptr<TSolicitante> s) { Mostrar<TRelatorioFaturas>(std::move(s), false); }
void AbrirRelatorioDeAtrasos(std::unique_ptr<TSolicitante> s) { Mostrar<TRelatorioDeAtrasos>(std::move(s)); }
void AbrirRelatorioDocumentosCancelados(std::unique_ptr<TSolicitante> s) { Mostrar<TRelatorioDocumentosCancelados>(std::move(s)); }
void AbrirRelatorioDocsCancelados(bool receber, std::unique_ptr<TSolicitante> s) { Mostrar<TRelatorioDocsCancelados>(std::move(s), receber); }
void AbrirRelatorioTitulosEstornados(std::unique_ptr<TSolicitante> s) { Mostrar<TRelatorioTitulosEstornados>(std::move(s)); }

} // namespace sf
