/*
 * Builds the bills payable and receivable listings in two forms: a daily report grouped by day
 * with totals, and a summary in the order the operator ticks. An options form turns its controls
 * into a TOpcoesContasDiario, from which the SQL builders write one statement with two comment
 * markers, one for the operator's restriction and one for the filter. Both markers are filled
 * before the statement is opened. LerContasDiario then turns the rows into TLinhaContasDiario
 * records, and the preview screen receives them twice: as text rows for the table in
 * MontarRelatorio, and as a copy of the query with extra fields in PublicarConsulta. The records
 * keep their original row number, which ties the sorted lines back to the query.
 */
#include "Sf/relatorios/ContasDiario.h"

#include "Sf/relatorios/FormaDosRelatorios.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <cmath>

namespace sf {

namespace {

// An invalid date gives an empty string, so optional dates can be printed without a test. The
// fifth of March 2024 gives 05/03/2024.
QString Curta(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QString NomeDaSituacao(const QString &s)
{
    // Whatever is not Q, S or B reads as Pendente, which covers both P and a blank code.
    return s == u"Q" ? QStringLiteral("Quitado") : s == u"S" ? QStringLiteral("Descontado") : s == u"B" ? QStringLiteral("Baixado") : QStringLiteral("Pendente");
}

// The installation's customisation 17 offers no place to filter by.
void SemLocalNaPersonalizacao(std::vector<TInfoCampoFiltro> &campos)
{
    // The test looks for "local" anywhere in the full name, whatever the case, so it also drops a
    // field whose name merely contains those letters. Without the customisation the list is left
    // as it is.
    if (PersonalizacaoCliente17())
        std::erase_if(campos, [](const TInfoCampoFiltro &c) { return c.NomeCompleto.contains(QStringLiteral("local"), Qt::CaseInsensitive); });
}

// The condition at the statement's "/*WHERE*/", its typed values bound.
void FiltrarContas(db::Dataset &consulta, const QString &texto, const std::vector<TInfoCampoFiltro> &campos, bool receber)
{
    // The dataset must already hold its statement, since the marker is replaced in the text read
    // back from it. With no condition the marker becomes nothing and no "where" is written. The
    // values go in last, once the text that names their parameters has been set.
    const TCondicaoParametrizada c = ParametrizarCondicao(CondicaoDasContas(texto, campos, receber));
    consulta.setSql(consulta.sqlText().replace(QStringLiteral("/*WHERE*/"), c.texto.isEmpty() ? QString() : QStringLiteral("where ") + c.texto));
    PassarValoresDoFiltro(consulta, c);
}

// The position in this list is the column number that MontarRelatorio writes to: 0 is Documento, 4
// Parcela, 5 Valor, 8 Cadastro, 9 Historico. The widths in the preview's constructor follow the
// same order, so a column inserted in the middle shifts them both.
const QStringList kColunas{QStringLiteral("Documento"), QStringLiteral("Interno"), QString::fromUtf8("Emissão"), QStringLiteral("Venc."),
                           QStringLiteral("Parcela"),   QStringLiteral("Valor"),   QString::fromUtf8("Situação"), QStringLiteral("Local"),
                           QStringLiteral("Cadastro"),  QStringLiteral("Historico")};

} // namespace

namespace {

// Each row holds a tax document's type, the field that links it to the document it came from, and
// that document's side. A type may appear on both sides, as ISS does, while the four RETENÇÃO
// types exist for payables alone. HistoricoDoDocumento groups the rows by the side.
const THistoricoDeImposto kHistoricosDeImpostos[] = {
    {"INSS", "DespesaPag", "pagar"},
    {"ISS", "DespesaPag", "pagar"},
    {"IRRF", "DespesaPag", "pagar"},
    {"INSSRPA", "DespesaPag", "pagar"},
    {"RetençãoCSLL_COFINS_PIS", "DespesaPag", "pagar"},
    {"RetençãoCSLL", "DespesaPag", "pagar"},
    {"RetençãoCOFINS", "DespesaPag", "pagar"},
    {"RetençãoPIS", "DespesaPag", "pagar"},
    {"INSS", "DespesaRec", "receber"},
    {"ISS", "DespesaRec", "receber"},
    {"IRRF", "DespesaRec", "receber"},
    {"INSSRPA", "DespesaRec", "receber"},
};

// A payable's history: a tax document's names the document it was withheld from ("ISS de
// Comum a pagar nº Interno: 901 NF 123"), any other is its own. The summary also names the
// IRRF's withholding code, the withheld party and, for the INSS, its CPF or CNPJ.
QString HistoricoDoDocumento(bool resumido = false)
{
    // The result is a single SQL case expression with one "when" for each side and the document's
    // own history as the "else". A tax document whose link finds nothing falls to that "else",
    // because each branch also requires the linked document's NUMINT.
    QString casos;
    // A case takes its first true branch, so a document linked on both sides is described by the
    // payable one.
    for (const char *lado : {"pagar", "receber"}) {
        QStringList tipos;
        QString ligacao;
        // Collects this side's types as quoted literals for the "in" list. For "receber" that
        // gives 'INSS', 'ISS', 'IRRF', 'INSSRPA'.
        for (const THistoricoDeImposto &h : kHistoricosDeImpostos)
            if (QLatin1String(h.Lado) == QLatin1String(lado)) {
                tipos << u'\'' + QString::fromUtf8(h.Tipo) + u'\'';
                ligacao = QLatin1String(h.Ligacao);
            }
        // These are the aliases that SqlDasContasDiario gives to the linked documents, op for
        // DOCPAG and orc for DOCREC. Adding a "c" gives the alias of their party, opc or orcc.
        // Renaming a join there breaks the text built here.
        const QString o = QLatin1String(lado) == u"pagar" ? QStringLiteral("op") : QStringLiteral("orc");
        // The withholding code is read through opf, a join made for the payable side when the
        // summary is asked for, so the receivable branch leaves this piece empty. The piece ends
        // in " + " because it stands in the middle of a concatenation.
        const QString codigo = resumido && QLatin1String(lado) == u"pagar"
                                   ? QString::fromUtf8("case when d.TIPO = 'IRRF' and coalesce(rtrim(opf.\"CódigoRetençãoIRRF\"), '') <> '' "
                                                       "then ' Código ' + rtrim(opf.\"CódigoRetençãoIRRF\") else '' end + ")
                                   : QString();
        const QString parte = resumido ? QString::fromUtf8(" + coalesce(' de ' + rtrim(%1c.NOMECAD), '') + case when d.TIPO = 'INSS' "
                                                           "then ' CPF/CNPJ: ' + coalesce(rtrim(%1c.CGCCPF), '') else '' end")
                                             .arg(o)
                                       : QString();
        // Every nullable column is wrapped in coalesce, since one null operand would turn the
        // whole concatenated history into null. NUMINT needs no such care, as the branch has
        // already tested it. The arguments are replaced in a single pass, so the inserted pieces
        // are not searched for place markers again.
        casos += QString::fromUtf8("when d.TIPO in (%1) and %2.NUMINT is not null then rtrim(d.TIPO) + %4' de ' + coalesce(rtrim(%2.TIPO), '') + "
                                   "' a %3 nº Interno: ' + cast(%2.NUMINT as varchar(12)) + ' ' + coalesce(rtrim(%2.CODDOC), '') + ' ' + "
                                   "coalesce(cast(%2.NUMDOC as varchar(20)), '')%5 ")
                     .arg(tipos.join(QStringLiteral(", ")), o, QLatin1String(lado), codigo, parte);
    }
    return QStringLiteral("case %1else d.HISTORICO end").arg(casos);
}

} // namespace

// The span points at the constant table, which lives as long as the program, so callers may keep
// it.
std::span<const THistoricoDeImposto> HistoricosDeImpostos() { return kHistoricosDeImpostos; }

// Fields that the filter offers although the statement does not return them: CondicaoDasContas
// turns them into subqueries. The payables' names serve both sides, since the table is chosen
// there by the side and not by the name.
QStringList CamposExtrasDasContas()
{
    if (PersonalizacaoCliente17())
        return {};
    return {QStringLiteral("DOCPAGCC.CONTACC"), QStringLiteral("DOCPAGEV.CONTAEV")};
}

// Turns the operator's filter text into a condition on the outer select of the statement. The
// fields are split into three groups, the text is translated once for each group, and the pieces
// that are not empty are joined with "and". The cost centre and category pieces become subqueries
// on the document's number, because a document can have several of each and a plain join would
// repeat its lines.
QString CondicaoDasContas(const QString &texto, const std::vector<TInfoCampoFiltro> &campos, bool receber)
{
    // No text means no condition, and FiltrarContas then writes no "where".
    if (texto.isEmpty())
        return {};
    const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    std::vector<TInfoCampoFiltro> gerais, centro, categoria;
    // The loop takes a copy of each field because the name is rewritten for the subquery. The
    // caller's list keeps the qualified name.
    for (TInfoCampoFiltro c : campos) {
        const QString nome = c.NomeCompleto;
        if (nome == CitarIdentificadorSQL(QStringLiteral("DOCPAGCC.CONTACC")) || nome == CitarIdentificadorSQL(QStringLiteral("DOCRECCC.CONTACC"))) {
            // Inside the subquery the classification table is the only one, so the bare column
            // name is enough and the same text serves DOCPAGCC and DOCRECCC.
            c.NomeCompleto = QStringLiteral("CONTACC");
            centro.push_back(c);
        } else if (nome == CitarIdentificadorSQL(QStringLiteral("DOCPAGEV.CONTAEV")) || nome == CitarIdentificadorSQL(QStringLiteral("DOCRECEV.CONTAEV"))) {
            c.NomeCompleto = QStringLiteral("CONTAEV");
            categoria.push_back(c);
        } else
            gerais.push_back(c);
    }
    // For a receivable filtered by a general field and a cost centre the result is "(general) and
    // Interno in (select NUMDOC from DOCRECCC where centre)". The general piece has its own
    // brackets so that an "or" inside it cannot swallow the rest.
    QStringList partes;
    if (const QString g = MontarFiltroSQL(texto, gerais); !g.isEmpty())
        partes << QStringLiteral("(%1)").arg(g);
    if (const QString c = centro.empty() ? QString() : MontarFiltroSQL(texto, centro); !c.isEmpty())
        partes << QStringLiteral("Interno in (select NUMDOC from %1CC where %2)").arg(lado, c);
    if (const QString k = categoria.empty() ? QString() : MontarFiltroSQL(texto, categoria); !k.isEmpty())
        partes << QStringLiteral("Interno in (select NUMDOC from %1EV where %2)").arg(lado, k);
    return partes.join(QStringLiteral(" and "));
}

// Writes one statement that lists whole documents and instalments together, for payables or
// receivables. The two halves differ in where the status, the dates and the values come from, d
// for the document and v for the instalment. The date parameters appear only for the dates that
// were given, and both markers are left in the text for the callers to fill.
QString SqlDasContasDiario(const TOpcoesContasDiario &o)
{
    const QString doc = o.Receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const QString parte = o.Receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR");
    // pending by due date (documents 'P' or 'S', instalments 'P', none of 0); settled by the
    // settlement date, a written-off document by its situation date
    QString situacaoDoc, situacaoVc, periodoDoc, periodoVc;
    // A blank status counts as P here and in the pending case below. The date columns are not
    // chosen in this branch: the test on Todas further down sets them to the due date.
    if (o.Todas) {
        situacaoDoc = QStringLiteral("coalesce(nullif(rtrim(d.SITPGTO), ''), 'P') in ('P','Q','S','B') and d.VALOR > 0");
        situacaoVc = QStringLiteral("coalesce(nullif(rtrim(v.SITPGTO), ''), 'P') in ('P','Q') and v.VALOR > 0");
    } else if (o.Quitadas) {
        // A written-off document has its date in DATASIT and the others in DATAPGTO, so the period
        // must look at the column that matches the status. Instalments are accepted with Q alone
        // and need no such choice.
        situacaoDoc = QStringLiteral("d.SITPGTO in ('Q','B')");
        situacaoVc = QStringLiteral("v.SITPGTO in ('Q')");
        periodoDoc = QStringLiteral("(case when d.SITPGTO = 'B' then d.DATASIT else d.DATAPGTO end)");
        periodoVc = QStringLiteral("v.DATAPGTO");
    } else {
        situacaoDoc = QStringLiteral("coalesce(nullif(rtrim(d.SITPGTO), ''), 'P') in ('P','S') and d.VALOR > 0");
        situacaoVc = QStringLiteral("coalesce(nullif(rtrim(v.SITPGTO), ''), 'P') = 'P' and v.VALOR > 0");
        periodoDoc = QStringLiteral("d.DATAVENC");
        periodoVc = QStringLiteral("v.DATAVENC");
    }
    // Comes after the branches because it replaces the settlement date they may have chosen. The
    // summary asks for it, so its settled documents are also picked by due date.
    if (o.Todas || o.PeloVencimento) {
        periodoDoc = QStringLiteral("d.DATAVENC");
        periodoVc = QStringLiteral("v.DATAVENC");
    }
    // The upper limit is strict and LerContasDiario binds the day after the last one. A period
    // ending on 31/03 becomes "< 01/04 00:00", which keeps entries of the last day that carry a
    // time. An open end adds no condition.
    const auto periodo = [&](const QString &coluna) {
        QString s;
        if (o.DataInicial.isValid())
            s += QStringLiteral(" and %1 >= :DATAINI").arg(coluna);
        if (o.DataFinal.isValid())
            s += QStringLiteral(" and %1 < :DATAATE").arg(coluna);
        return s;
    };
    // The halves of the union match by position and the first one names the columns, so a column
    // added to one must be added at the same place in the other. Parcela is 0 for a whole document
    // and the instalment's Id otherwise, and the reader tells them apart by it. The restriction
    // marker sits inside each half, where d is visible. The filter marker sits outside, where
    // conditions can use the result's column names. The flag NaOrdemDaConsulta asks for the longer
    // history and also adds the three joins that it reads.
    return QString::fromUtf8(
               "select * from (\n"
               "select d.NUMINT as Interno, 0 as Parcela, d.Obra, d.CODDOC as coddoc, d.NUMDOC as numdoc, d.SERDOC as serdoc, "
               "d.DATAEMI as dataemi, d.VALOR as Valparcela, d.VALORLCTO as valtotal, %7 as historico, "
               "case when d.SITPGTO = 'B' then d.DATASIT else d.DATAPGTO end as DataPgto, d.VALORPAGO as Valpago, "
               "d.ACRESCIMO as acrescimo, d.DESCONTO as desconto, d.OUTROS as outros, "
               "d.%2 as Cadastro, c.NOMECAD as Nome, c.CGCCPF as [CNPJ/CPF], d.DATAVENC as Vencimento, d.SITPGTO as sitpgto, "
               // the account of the bank entry that settled it, else the document's own
               "coalesce(cast(bd.CODCONTA as varchar(10)), d.CODCONTA) as codconta, d.LOCAL as local, d.FILIAL as filial, d.DATAINC as [Data de inclusão], "
               "'' as vccoddoc, null as vcnumdoc, '' as vcserdoc, '' as vchistorico%9\n"
               "from %1 d left join CADASTRO c on c.NUMCAD = d.%2 left join DIARIO bd on bd.NUMLAN = d.NUMLANBCO%8%10\n"
               // a document split in instalments is listed by them, not again by its own total
               "where coalesce(d.TIPO, '') <> 'Previsão' and %3%4 and not exists (select 1 from %1VC x where x.NUMINT = d.NUMINT) /*RESTRICAO*/\n"
               "union all\n"
               "select d.NUMINT, v.Id, d.Obra, d.CODDOC, d.NUMDOC, d.SERDOC, d.DATAEMI, v.VALOR, d.VALORLCTO, d.HISTORICO, "
               "v.DATAPGTO, v.VALORPAGO, v.ACRESCIMO, v.DESCONTO, v.OUTROS, d.%2, c.NOMECAD, c.CGCCPF, v.DATAVENC, v.SITPGTO, "
               "coalesce(cast(bv.CODCONTA as varchar(10)), cast(bd.CODCONTA as varchar(10)), d.CODCONTA), d.LOCAL, d.FILIAL, d.DATAINC, v.CODDOC, v.NUMDOC, v.SERDOC, v.Historico%11\n"
               "from %1VC v join %1 d on d.NUMINT = v.NUMINT left join CADASTRO c on c.NUMCAD = d.%2 left join DIARIO bv on bv.NUMLAN = v.NUMLANBCO "
               "left join DIARIO bd on bd.NUMLAN = d.NUMLANBCO%10\n"
               "where coalesce(d.TIPO, '') <> 'Previsão' and %5%6 /*RESTRICAO*/\n"
               ") t /*WHERE*/")
        .arg(doc, parte, situacaoDoc, periodo(periodoDoc), situacaoVc, periodo(periodoVc),
             o.Receber ? QStringLiteral("d.HISTORICO") : HistoricoDoDocumento(o.NaOrdemDaConsulta),
             o.Receber ? QString()
                       : QStringLiteral(" left join DOCPAG op on op.NUMINT = d.DespesaPag left join DOCREC orc on orc.NUMINT = d.DespesaRec")
                             + (o.NaOrdemDaConsulta ? QStringLiteral(" left join CADASTRO opc on opc.NUMCAD = op.FORNECEDOR left join FORNEC opf on "
                                                                     "opf.FORNECEDOR = op.FORNECEDOR left join CADASTRO orcc on orcc.NUMCAD = orc.CLIENTE")
                                                    : QString()),
             // the supplier's bank data; a receivable has none
             o.Receber ? QString() : QStringLiteral(", fb.CODBANCO as codbanco, fb.CONTABANCO as contabanco, fb.NUMAGENCIA as numagencia"),
             o.Receber ? QString() : QStringLiteral(" left join FORNEC fb on fb.FORNECEDOR = d.FORNECEDOR"),
             o.Receber ? QString() : QStringLiteral(", fb.CODBANCO, fb.CONTABANCO, fb.NUMAGENCIA"));
}

// The names must match the aliases written in SqlDoResumido, apart from upper and lower case. The
// form hides any field that is not listed here, so a new column of the statement stays out of the
// filter and the order until it is added.
const QStringList &CamposDoResumido()
{
    static const QStringList campos{
        QString::fromUtf8("Código do documento"), QString::fromUtf8("Número"), QString::fromUtf8("Série"), QStringLiteral("Interno"),
        QString::fromUtf8("Emissão"), QStringLiteral("Cadastro"), QStringLiteral("Nome"), QStringLiteral("Vencimento"),
        QString::fromUtf8("DataPrevisão"), QStringLiteral("Data de pgto"), QStringLiteral("Valor total"), QString::fromUtf8("ValorPrevisão"),
        QStringLiteral("Valor da parcela"), QStringLiteral("Valor pago"), QStringLiteral("Banco"), QStringLiteral("Numbanco"),
        QString::fromUtf8("Documento bancário"), QString::fromUtf8("Número do documento bancário"), QStringLiteral("Local"),
        QStringLiteral("Filial"), QString::fromUtf8("Data de inclusão"), QStringLiteral("CNPJ/CPF"), QStringLiteral("Obra"),
        QString::fromUtf8("Operação"), QString::fromUtf8("Situação")};
    return campos;
}

// Wraps the daily statement as a subquery and adds the columns of the summary under their display
// names. The lower-case names are passed through as well, because LerContasDiario reads both
// statements by them. The options are taken by value, since the flag is forced on for this call
// alone.
QString SqlDoResumido(TOpcoesContasDiario o)
{
    o.NaOrdemDaConsulta = true;
    QString linhas = SqlDasContasDiario(o);
    // Cuts the inner filter marker, which the daily statement ends with, preceded by one space. If
    // it stayed, FiltrarContas would put the condition in both places, as its replace acts on
    // every occurrence. The chop counts characters from the end, so the daily statement must go on
    // ending in exactly that text. The restriction markers stay in the inner text.
    linhas.chop(QStringLiteral(" /*WHERE*/").size());
    // Receivables return the same column names filled with null, so the fields offered and the
    // layouts that use them do not depend on the side.
    const QString doc = o.Receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    // the payables' own columns: the supplier's bank data, the authoriser and the contract
    const QString doPagar = o.Receber ? QString::fromUtf8("null as Conta, null as \"Agência\", null as \"Banco Fornecedor\", null as \"SituaçãoDocumento\", "
                                                          "null as Autorizador, null as \"Nome autorizador\", null as Contrato")
                                      : QString::fromUtf8("f.CONTABANCO as Conta, f.NUMAGENCIA as \"Agência\", f.CODBANCO as \"Banco Fornecedor\", "
                                                          "null as \"SituaçãoDocumento\", d.Autorizador as Autorizador, a.NOME as \"Nome autorizador\", "
                                                          "d.Contrato as Contrato");
    const QString juntas = o.Receber ? QString()
                                     : QStringLiteral(" left join FORNEC f on f.FORNECEDOR = d.FORNECEDOR left join OPERADOR a on a.Numero = d.Autorizador");
    // An instalment's own code, number and series win over the document's: with vcnumdoc 45 and
    // numdoc 123 the number shown is 45, and with vcnumdoc null it is 123. The forecast date and
    // value belong to the whole document, so they are given where Parcela is 0 and are null on
    // instalments. The account is compared as text because codconta arrives already converted by
    // the inner statement.
    return QString::fromUtf8(
               "select * from (\n"
               "select t.Interno, t.Parcela, t.Obra, t.coddoc, t.numdoc, t.serdoc, t.dataemi, t.Valparcela, t.valtotal, t.historico, t.DataPgto, "
               "t.Valpago, t.acrescimo, t.desconto, t.outros, t.Cadastro, t.Nome, t.\"CNPJ/CPF\", t.Vencimento, t.sitpgto, t.codconta, "
               "t.local as Local, t.filial as Filial, t.\"Data de inclusão\", t.vccoddoc, t.vcnumdoc, t.vcserdoc, t.vchistorico,\n"
               "coalesce(nullif(rtrim(t.vccoddoc), ''), t.coddoc) as \"Código do documento\", coalesce(t.vcnumdoc, t.numdoc) as \"Número\", "
               "coalesce(nullif(rtrim(t.vcserdoc), ''), t.serdoc) as \"Série\", t.dataemi as \"Emissão\", "
               "case when t.Parcela = 0 then d.\"DataPrevisão\" end as \"DataPrevisão\", t.DataPgto as \"Data de pgto\", "
               "t.valtotal as \"Valor total\", case when t.Parcela = 0 then d.\"ValorPrevisão\" end as \"ValorPrevisão\", "
               "t.Valparcela as \"Valor da parcela\", t.Valpago as \"Valor pago\", coalesce(cast(b.CODCONTA as varchar(10)), t.codconta) as Banco, "
               "k.NUMBANCO as Numbanco, b.CODDOC as \"Documento bancário\", b.NUMDOC as \"Número do documento bancário\", "
               "d.OPERACAO as \"Operação\", case t.sitpgto when 'Q' then 'Quitado' when 'S' then 'Descontado' when 'B' then 'Baixado' "
               "else 'Pendente' end as \"Situação\", t.historico as \"Histórico\", t.vchistorico as \"Historico da parcela\", "
               "d.HISTORICO as \"Historico principal\", (select sum(i.QTDE * i.VALOR) from %1IT i where i.NUMINT = t.Interno) as TotItens, "
               "t.acrescimo as \"Acréscimo\", t.coddoc + ' ' + coalesce(cast(t.numdoc as varchar(20)), '') as Documento, "
               "p.IDENT as Ident, p.Inativo as Inativo, null as CodSituacao, %2\n"
               "from (%3) t\n"
               "join %1 d on d.NUMINT = t.Interno\n"
               "left join CADASTRO p on p.NUMCAD = t.Cadastro\n"
               "left join DIARIO b on b.NUMLAN = d.NUMLANBCO\n"
               "left join CONTA k on cast(k.CODCONTA as varchar(10)) = coalesce(cast(b.CODCONTA as varchar(10)), t.codconta)%4\n"
               ") r /*WHERE*/")
        .arg(doc, doPagar, linhas, juntas);
}

namespace {

// Each document's categories and cost centres, read once per document, the codes masked as
// the company's masks say.
void LerClassificacoes(db::Connection &conexao, std::vector<TLinhaContasDiario> &linhas, bool receber)
{
    // The masks come from the company's single settings query. With no row there, or with no
    // levels in a mask, the codes are shown as they are stored.
    db::Dataset mascaras;
    mascaras.setConnection(&conexao);
    mascaras.setSql(QStringLiteral("select MASCEVENTO, MASCCCUSTO from PEMPRESA"));
    mascaras.open();
    const QStringList niveisDaCategoria = mascaras.eof() ? QStringList() : ObterNiveis(mascaras.field(0).asString().trimmed());
    const QStringList niveisDoCentro = mascaras.eof() ? QStringList() : ObterNiveis(mascaras.field(1).asString().trimmed());
    const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    // Two statements are set up once and run again for each document with a new INTERNO.
    db::Dataset categorias, centros;
    categorias.setConnection(&conexao);
    categorias.setLockType(db::LockType::ReadOnly);
    categorias.setSql(QStringLiteral("select c.CONTAEV, e.DESCEVENTO, c.Valor from %1EV c left join EVENTO e on e.CONTAEV = c.CONTAEV "
                                     "where c.NUMDOC = :INTERNO order by c.CONTAEV").arg(lado));
    centros.setConnection(&conexao);
    centros.setLockType(db::LockType::ReadOnly);
    centros.setSql(QStringLiteral("select c.CONTACC, l.A09_DESCST, c.Valor from %1CC c left join LCBA9 l on l.CONTACC = c.CONTACC "
                                  "where c.NUMDOC = :INTERNO order by c.CONTACC").arg(lado));
    // The dataset is closed first because it may still be open from the previous document. The
    // fields are read by position: 0 is the code, 1 the description, 2 the value. A code without a
    // match in the joined table is still returned, as the join is a left one.
    const auto ler = [](db::Dataset &d, qint64 interno, const QStringList &niveis) {
        std::vector<TClassificacaoDaConta> r;
        d.close();
        d.paramByName(QStringLiteral("INTERNO")).setValue(interno);
        d.open();
        for (; !d.eof(); d.next()) {
            const QString codigo = d.field(0).asString().trimmed();
            r.push_back({niveis.isEmpty() ? codigo : DividirCodigo(niveis, codigo).trimmed(), d.field(1).asString().trimmed(), d.field(2).asFloat()});
        }
        return r;
    };
    // The key is the document, not the line, because its instalments share the same
    // classification. A document with three instalments costs two queries instead of six.
    std::map<qint64, std::pair<std::vector<TClassificacaoDaConta>, std::vector<TClassificacaoDaConta>>> lidas;
    for (TLinhaContasDiario &l : linhas) {
        auto it = lidas.find(l.Interno);
        if (it == lidas.end())
            it = lidas.emplace(l.Interno, std::pair{ler(categorias, l.Interno, niveisDaCategoria), ler(centros, l.Interno, niveisDoCentro)}).first;
        // Copied rather than moved, since a later instalment of the same document will need the
        // cached lists again.
        l.Categorias = it->second.first;
        l.Centros = it->second.second;
    }
}

} // namespace

// Binds the period, opens the query and turns each row into a record, trimming the texts. It works
// for the daily statement and the summary, whose extra column is looked up without being required.
// The dataset is left open at its end, and the callers pass it on to PublicarConsulta afterwards.
std::vector<TLinhaContasDiario> LerContasDiario(db::Dataset &q, const TOpcoesContasDiario &o)
{
    // The parameters are searched for and may be absent, because the statement names them only
    // when the date is valid.
    if (db::Param *p = q.findParam(QStringLiteral("DATAINI")))
        p->setValue(QDateTime(o.DataInicial, QTime(0, 0)));
    // One day is added to go with the strict "<" of the statement.
    if (db::Param *p = q.findParam(QStringLiteral("DATAATE")))
        p->setValue(QDateTime(o.DataFinal.addDays(1), QTime(0, 0)));
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    q.open();
    std::vector<TLinhaContasDiario> r;
    const auto texto = [&](const char *c) { return q.fieldByName(QString::fromUtf8(c)).asString().trimmed(); };
    // A null becomes an invalid date, which Curta prints as nothing.
    const auto data = [&](const char *c) {
        const db::Field &f = q.fieldByName(QString::fromUtf8(c));
        return f.isNull() ? QDate() : f.asDateTime().date();
    };
    for (; !q.eof(); q.next()) {
        TLinhaContasDiario l;
        l.Interno = q.fieldByName(QStringLiteral("Interno")).asLargeInt();
        l.EhParcela = q.fieldByName(QStringLiteral("Parcela")).asLargeInt() != 0;
        // The three parts are always joined with spaces, so "NF", "123", "1" gives "NF 123 1" and
        // an empty series leaves a space at the end.
        QStringList documento{texto("coddoc"), texto("numdoc"), texto("serdoc")};
        l.DocMaster = documento.join(u' ');
        l.Historico = texto("historico");
        // An instalment shows both identifications, as in "NF 123 1 > DP 45 A", and its own
        // history after the document's. The trim removes the space left when one of the two
        // histories is empty.
        if (l.EhParcela) {
            l.DocMaster += QStringLiteral(" > ") + QStringList{texto("vccoddoc"), texto("vcnumdoc"), texto("vcserdoc")}.join(u' ');
            l.Historico = (l.Historico + u' ' + texto("vchistorico")).trimmed();
        }
        // The same reading of a blank status as in the statement, so the screen and the selection
        // agree.
        l.Situacao = texto("sitpgto").isEmpty() ? QStringLiteral("P") : texto("sitpgto");
        l.Nome = texto("Nome");
        l.Local = texto("local");
        l.Cadastro = q.fieldByName(QStringLiteral("Cadastro")).asLargeInt();
        l.Vencimento = data("Vencimento");
        l.Quitacao = data("DataPgto");
        l.Emissao = data("dataemi");
        l.Parcela = q.fieldByName(QStringLiteral("Valparcela")).asFloat();
        l.Total = q.fieldByName(QStringLiteral("valtotal")).asFloat();
        l.Pago = q.fieldByName(QStringLiteral("Valpago")).asFloat();
        l.Acrescimo = q.fieldByName(QStringLiteral("acrescimo")).asFloat();
        l.Desconto = q.fieldByName(QStringLiteral("desconto")).asFloat();
        l.Outros = q.fieldByName(QStringLiteral("outros")).asFloat();
        // Present in the summary's statement and not in the daily one, where Banco stays empty.
        if (const db::Field *banco = q.findField(QStringLiteral("Banco")))
            l.Banco = banco->asString().trimmed();
        // The day that the report groups and sorts by. The settlement date needs both flags, so a
        // settlement order left ticked while pending bills are listed has no effect.
        l.Dia = o.Quitadas && o.PorQuitacao ? l.Quitacao : l.Vencimento;
        // The row's position as read, taken before the sort below. PublicarConsulta uses it to
        // find the query row that belongs to the line.
        l.Linha = int(r.size());
        r.push_back(std::move(l));
    }
    if (o.MostrarClassificacao && q.connection())
        LerClassificacoes(*q.connection(), r, o.Receber);
    // The summary keeps the order of its SQL and skips this sort. The daily report needs it,
    // because MontarRelatorio starts a new group whenever the day changes and unsorted days would
    // be split into several groups. Within a day the order is by instalment value or by name, with
    // Interno to settle equal values. Lines without a date come first, as an invalid QDate is less
    // than any valid one.
    if (!o.NaOrdemDaConsulta)
        std::stable_sort(r.begin(), r.end(), [&](const TLinhaContasDiario &a, const TLinhaContasDiario &b) {
        if (a.Dia != b.Dia)
            return a.Dia < b.Dia;
        if (o.PorValor && a.Parcela != b.Parcela)
            return a.Parcela < b.Parcela;
        if (!o.PorValor && a.Nome != b.Nome)
            return QString::compare(a.Nome, b.Nome, Qt::CaseInsensitive) < 0;
        return a.Interno < b.Interno;
    });
    return r;
}

// ---------------------------------------------------------------------------------------------

TRelatorioContasDiarioVisualizacao::TRelatorioContasDiarioVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    // Sets up the table's page with a title band and a data band bound to Linhas. The rows
    // themselves come later, from MontarRelatorio.
    setObjectName(QStringLiteral("RelatorioContasDiarioVisualizacao"));
    setWindowTitle(QString::fromUtf8("Relatório financeiro diário - Visualização"));
    Linhas.setLocal(true);
    report::Page &p = PaginaDaTabela(Relatorio, Linhas, kColunas, 120, report::Orientation::Landscape);
    // The nine fixed widths add up to 670 and the history takes what is left of the printable
    // width. Changing one of them means changing the 670 too, or the table no longer fills the
    // page exactly.
    const double larguras[] = {120, 45, 55, 55, 65, 65, 65, 50, 150, p.printableWidth() - 670};
    std::vector<TColunaDeTexto> colunas;
    // The flag is set for columns 1, 4 and 5, the ones that hold numbers: Interno, Parcela and
    // Valor.
    for (int i = 0; i < kColunas.size(); ++i)
        colunas.push_back({kColunas.at(i), larguras[i], i == 1 || i == 4 || i == 5});
    ColunasDaTabela(p, Linhas.name(), colunas, QStringLiteral("bndTitulos"), QStringLiteral("bndLancamentos"));
}

// Writes the printed table as plain text rows: headings, bills, settlements, classifications and
// totals are all rows of the same dataset and differ in the cells they fill. With porDia the lines
// must arrive sorted by day. Without it the whole list forms one group with no heading and no day
// total.
void TRelatorioContasDiarioVisualizacao::MontarRelatorio(const std::vector<TLinhaContasDiario> &linhas, bool receber, bool porDia,
                                                         bool classificacao)
{
    Linhas.close();
    Linhas.open();
    // Takes pairs of column number and text, and the columns not named stay unfilled.
    const auto linha = [&](std::initializer_list<std::pair<int, QString>> valores) { AcrescentarLinha(Linhas, valores); };
    const QString parte = receber ? QStringLiteral("Cliente: ") : QStringLiteral("Fornecedor: ");
    double parcelas = 0, documentos = 0, pago = 0;
    // The outer loop has no step of its own, as the inner one advances i. It always takes at least
    // one line, since the first line's day equals the day being compared, so the loop ends.
    for (size_t i = 0; i < linhas.size();) {
        const QDate dia = linhas[i].Dia;
        // The weekday is asked for in Brazilian Portuguese explicitly, so it does not follow the
        // language of the machine.
        if (porDia)
            linha({{0, Curta(dia) + QStringLiteral(" - ") + QLocale(QLocale::Portuguese, QLocale::Brazil).dayName(dia.dayOfWeek())}});
        // Subtotals of the group: p for the instalments, d for the documents, q for the amounts
        // paid. They are added to the grand totals when the group ends.
        double p = 0, d = 0, q = 0;
        for (; i < linhas.size() && (!porDia || linhas[i].Dia == dia); ++i) {
            const TLinhaContasDiario &l = linhas[i];
            linha({{0, l.DocMaster}, {1, QString::number(l.Interno)}, {2, Curta(l.Emissao)}, {3, Curta(l.Vencimento)}, {4, Valor(l.Parcela)},
                   {5, Valor(l.Total)}, {6, NomeDaSituacao(l.Situacao)}, {7, l.Local},
                   {8, parte + QString::number(l.Cadastro) + (porDia ? QStringLiteral(" ") : QStringLiteral(" - ")) + l.Nome}, {9, l.Historico}});
            // An extra row of the summary, under the party's name, when the line has an account.
            if (!porDia && !l.Banco.isEmpty())
                linha({{8, QStringLiteral("Banco: ") + l.Banco}});
            // A second row with the settlement date, the amount paid and the adjustments, for the
            // settled and the written-off. Pending and discounted bills have none.
            if (l.Situacao == u"Q" || l.Situacao == u"B")
                linha({{0, QString::fromUtf8("Quitação: ") + Curta(l.Quitacao)}, {4, QStringLiteral("Valor Pago:")}, {5, Valor(l.Pago)},
                       {9, QStringLiteral("Acrescimo: ") + Valor(l.Acrescimo) + QStringLiteral("   Desconto: ") + Valor(l.Desconto)
                               + QStringLiteral("   Outros: ") + Valor(l.Outros)}});
            if (classificacao && (!l.Categorias.empty() || !l.Centros.empty())) {
                // the categories on the left, the cost centres beside them (the summary: the codes alone)
                linha({{0, QStringLiteral("Categorias")}, {4, QStringLiteral("Valor")}, {8, QStringLiteral("Centros de Custo")}, {9, QStringLiteral("Valor")}});
                // The two lists run side by side and the longer one sets the number of rows. Three
                // categories and one cost centre give three rows, the last two with columns 8 and
                // 9 unfilled.
                for (size_t k = 0; k < std::max(l.Categorias.size(), l.Centros.size()); ++k) {
                    // The cells are gathered in a vector because their number varies from row to
                    // row, which the helper above cannot take.
                    std::vector<std::pair<int, QString>> celulas;
                    if (k < l.Categorias.size())
                        celulas.insert(celulas.end(), {{0, porDia ? l.Categorias[k].Codigo + QStringLiteral(" - ") + l.Categorias[k].Descricao : l.Categorias[k].Codigo},
                                                       {4, Valor(l.Categorias[k].Valor)}});
                    if (k < l.Centros.size())
                        celulas.insert(celulas.end(), {{8, porDia ? l.Centros[k].Codigo + QStringLiteral(" - ") + l.Centros[k].Descricao : l.Centros[k].Codigo},
                                                       {9, Valor(l.Centros[k].Valor)}});
                    Linhas.append();
                    // This i is the column number of the pair and hides the line counter of the
                    // outer loop, which keeps its value.
                    for (const auto &[i, v] : celulas)
                        Linhas.field(i).setValue(v);
                    Linhas.post();
                }
            }
            p += l.Parcela;
            d += l.Total;
            q += l.Pago;
        }
        // The amount of the documents goes to column 5 and its label to column 6, on its right, so
        // that the figures stay under their own columns.
        if (porDia)
            linha({{0, QStringLiteral("Total do dia ") + Curta(dia)}, {3, QStringLiteral("Total das parcelas:")}, {4, Valor(p)},
                   {6, QStringLiteral("Total dos documentos:")}, {5, Valor(d)}, {8, QStringLiteral("Total pago: ") + Valor(q)}});
        parcelas += p;
        documentos += d;
        pago += q;
    }
    // The grand total counts the lines listed, so a document with three instalments counts as
    // three. In the summary a paid total under half a cent in absolute value is taken as nothing
    // paid and its cell is left empty: 0.004 prints nothing and 0.01 is printed.
    if (porDia)
        linha({{0, QStringLiteral("Total de registros: ") + QString::number(linhas.size())}, {3, QStringLiteral("Total das parcelas:")},
               {4, Valor(parcelas)}, {6, QStringLiteral("Total dos documentos:")}, {5, Valor(documentos)},
               {8, QStringLiteral("Total pago: ") + Valor(pago)}});
    else  // the summary: no documents' total, the paid one only when something was paid
        linha({{0, QStringLiteral("Total de registros: ") + QString::number(linhas.size())}, {3, QStringLiteral("Total das parcelas:")},
               {4, Valor(parcelas)}, {8, std::fabs(pago) < 0.005 ? QString() : QStringLiteral("Total pago:  ") + Valor(pago)}});
    Linhas.first();
}

// Gives the layouts the query's own fields, in the order of the printed lines, together with the
// classification datasets that follow the current document. The query must still be open, with its
// rows in the order in which LerContasDiario read them.
void TRelatorioContasDiarioVisualizacao::PublicarConsulta(db::Dataset &consulta, const std::vector<TLinhaContasDiario> &linhas, bool receber)
{
    // The order holds original row numbers: lines sorted as rows 2, 0, 1 give exactly that list.
    // The map holds pointers into the caller's vector, which must not change until the copy is
    // done.
    std::vector<int> ordem;
    std::map<int, const TLinhaContasDiario *> porLinha;
    for (const TLinhaContasDiario &l : linhas) {
        ordem.push_back(l.Linha);
        porLinha[l.Linha] = &l;
    }
    // These fields come after the query's own, so with n query fields they are numbers n to n + 3.
    // The assignments below rely on this order.
    const std::vector<TCampoDoConjunto> extras{{QStringLiteral("DocMaster"), db::FieldType::String, 120},
                                               {QStringLiteral("DataQuit"), db::FieldType::DateTime},
                                               {QStringLiteral("NumeroCad"), db::FieldType::LargeInt},
                                               {QStringLiteral("nomecad"), db::FieldType::String, 255}};
    // The history is replaced only if the query has such a field, and -1 marks that it has not.
    const int historico = consulta.findField(QStringLiteral("historico")) ? consulta.findField(QStringLiteral("historico"))->index() : -1;
    const int n = consulta.fieldCount();
    // Called with the original row number and that row's values. A number without a line leaves
    // the values as they were copied.
    PublicarCopia(Relatorio, consulta, Lancamentos, ordem, extras, [&](int linha, QVariantList &v) {
        const auto it = porLinha.find(linha);
        if (it == porLinha.end())
            return;
        const TLinhaContasDiario &l = *it->second;
        // an instalment's history follows its document's
        if (historico >= 0)
            v[historico] = l.Historico;
        v[n] = l.DocMaster;
        // An unsettled bill gets a null and not a date, so a layout can test for it.
        v[n + 1] = l.Quitacao.isValid() ? QVariant(QDateTime(l.Quitacao, QTime(0, 0))) : QVariant();
        v[n + 2] = l.Cadastro;
        v[n + 3] = l.Nome;
    });
    const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    // Closed before they receive new statements, as the screen may be filled more than once and
    // the side may have changed.
    CentroCusto.close();
    Categoria.close();
    PrepararConsulta(CentroCusto, QStringLiteral("select c.CONTACC, l.A09_DESCST, c.Valor from %1CC c left join LCBA9 l on l.CONTACC = c.CONTACC "
                                                 "where c.NUMDOC = :INTERNO order by c.CONTACC").arg(lado));
    PrepararConsulta(Categoria, QStringLiteral("select c.CONTAEV, e.DESCEVENTO, c.Valor from %1EV c left join EVENTO e on e.CONTAEV = c.CONTAEV "
                                               "where c.NUMDOC = :INTERNO order by c.CONTAEV").arg(lado));
    // The master source is set before opening because :INTERNO is a detail parameter, to be
    // supplied by the current row of Lancamentos. Opened this way, the two datasets follow the
    // document being printed.
    for (db::Dataset *d : {&CentroCusto, &Categoria}) {
        d->setMasterSource(&dtsLancamentos);
        if (!d->isActive())
            d->open();
        Relatorio.addDataset(d->name(), *d);
    }
}

// ---------------------------------------------------------------------------------------------

TRelatorioContasDiario::TRelatorioContasDiario(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    // Builds the options page in code, then loads the filter's fields, and restores the saved
    // choices last. Controls must exist before they are registered in Memoria, and registered
    // before RestaurarMemorias runs.
    setObjectName(QStringLiteral("RelatorioContasDiario"));
    setWindowTitle(QString::fromUtf8("Relatório financeiro diário"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDoDiario"));
    auto *grade = new QGridLayout(painel);
    // Makes a group of two radio buttons with the first one checked, and stores its choice as 0 or
    // 1 under the group's name plus ".ItemIndex". The buttons come back through the reference
    // arguments, and the group is returned for a caller that needs to enable or disable it.
    const auto par = [&](const char *nome, const char *titulo, QRadioButton *&a, const char *ta, QRadioButton *&b, const char *tb, int linha,
                         int coluna) {
        auto *g = new QGroupBox(QString::fromUtf8(titulo), painel);
        g->setObjectName(QLatin1String(nome));
        auto *l = new QVBoxLayout(g);
        a = new QRadioButton(QString::fromUtf8(ta), g);
        b = new QRadioButton(QString::fromUtf8(tb), g);
        l->addWidget(a);
        l->addWidget(b);
        a->setChecked(true);
        // The lambdas copy the button pointers, so they must be created after the buttons. Any
        // saved value other than 1 selects the first button.
        Memoria.addInteger(QLatin1String(nome) + QStringLiteral(".ItemIndex"), [b] { return b->isChecked() ? 1 : 0; },
                           [a, b](int v) { (v == 1 ? b : a)->setChecked(true); });
        grade->addWidget(g, linha, coluna);
        return g;
    };
    par("rgbTipoConta", "", rdbPagar, "Contas a Pagar", rdbReceber, "Contas a Receber", 0, 0);
    par("rgbSituacao", "Situação", rdbPendentes, "Pendentes", rdbQuitadas, "Quitadas", 0, 1);
    grbOrdem = par("grbOrdem", "Ordem", rdbVencimento, "Vencimento", rdbQuitacao, "Quitação", 0, 2);
    auto *grbPeriodo = new QGroupBox(QString::fromUtf8("Período"), painel);
    auto *lp = new QGridLayout(grbPeriodo);
    edtInicioPeriodo = CriarDataOpcional(grbPeriodo, QStringLiteral("edtInicioPeriodo"));
    edtFimPeriodo = CriarDataOpcional(grbPeriodo, QStringLiteral("edtFimPeriodo"));
    // The dates are saved in ISO form, which does not depend on the regional format. A saved text
    // that is not a date leaves the control untouched.
    for (QDateEdit *d : {edtInicioPeriodo, edtFimPeriodo})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
                d->setDate(dia);
        });
    auto *lblDe = new QLabel(QStringLiteral("De"), grbPeriodo);
    lblDe->setBuddy(edtInicioPeriodo);
    auto *lblAte = new QLabel(QString::fromUtf8("Até"), grbPeriodo);
    lblAte->setBuddy(edtFimPeriodo);
    lp->addWidget(lblDe, 0, 0);
    lp->addWidget(edtInicioPeriodo, 0, 1);
    lp->addWidget(lblAte, 0, 2);
    lp->addWidget(edtFimPeriodo, 0, 3);
    grade->addWidget(grbPeriodo, 1, 0, 1, 2);
    cbxMostrarCls = new QCheckBox(QString::fromUtf8("Mostrar classificação"), painel);
    cbxMostrarCls->setObjectName(QStringLiteral("cbxMostrarCls"));
    Memoria.addBoolean(QStringLiteral("cbxMostrarCls.Checked"), [this] { return cbxMostrarCls->isChecked(); },
                       [this](bool v) { cbxMostrarCls->setChecked(v); });
    cbxPorValor = new QCheckBox(QStringLiteral("Por valor"), painel);
    cbxPorValor->setObjectName(QStringLiteral("cbxPorValor"));
    grade->addWidget(cbxMostrarCls, 1, 2);
    grade->addWidget(cbxPorValor, 2, 2);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // Without the data module the form still opens, but Campos is never given a statement to take
    // fields from.
    if (ModuloDados) {
        // the fields the filter offers: the statement's own columns, of no row
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // The condition is false for every row, so the server returns the columns alone. The
        // restriction markers are left in place, where SQL reads them as comments.
        TOpcoesContasDiario o;
        Campos.setSql(SqlDasContasDiario(o).replace(QStringLiteral("/*WHERE*/"), QStringLiteral("where 1 = 0")));
        Campos.open();
    }
    CamposExtras = CamposExtrasDasContas();
    // Either button may be the one that changes, and the settlement order depends on which is
    // checked.
    for (QRadioButton *r : {rdbPendentes, rdbQuitadas})
        connect(r, &QRadioButton::toggled, this, [this] { AtualizarControles(); });
    Inicializar();
    SemLocalNaPersonalizacao(CamposDoFiltro);
    RestaurarMemorias();
    // Called once more because restoring a choice equal to the default toggles nothing, and the
    // order group would then keep its initial state.
    AtualizarControles();
}

void TRelatorioContasDiario::AtualizarControles()
{
    TRelatorioFrp::AtualizarControles();
    // The pointer is tested in case the controls are updated before the group exists. Ordering by
    // settlement date has a meaning for settled bills alone.
    if (grbOrdem)
        grbOrdem->setEnabled(rdbQuitadas->isChecked());
}

// Todas, PeloVencimento and NaOrdemDaConsulta are not set here and keep their defaults. The dates
// come through DataOpcional, and an invalid one means an open end to the period.
TOpcoesContasDiario TRelatorioContasDiario::Opcoes() const
{
    TOpcoesContasDiario o;
    o.Receber = rdbReceber->isChecked();
    o.Quitadas = rdbQuitadas->isChecked();
    o.PorQuitacao = rdbQuitacao->isChecked();
    o.PorValor = cbxPorValor->isChecked();
    o.DataInicial = DataOpcional(edtInicioPeriodo);
    o.DataFinal = DataOpcional(edtFimPeriodo);
    o.MostrarClassificacao = cbxMostrarCls->isChecked();
    return o;
}

// The period has four forms: both dates, a start alone, an end alone, or no line at all. With just
// a start of 01/03/2024 it reads "Período: A partir de 01/03/2024".
QString TRelatorioContasDiario::DescricaoDasOpcoes()
{
    const TOpcoesContasDiario o = Opcoes();
    QString s = QStringLiteral("Contas a ") + (o.Receber ? QStringLiteral("Receber") : QStringLiteral("Pagar")) + QString::fromUtf8("\r\nSituação: ")
                + (o.Quitadas ? QStringLiteral("Quitadas") : QStringLiteral("Pendentes"));
    if (o.DataInicial.isValid() && o.DataFinal.isValid())
        s += QString::fromUtf8("\r\n\nPeríodo: De ") + Curta(o.DataInicial) + QStringLiteral(" a ") + Curta(o.DataFinal);
    else if (o.DataInicial.isValid())
        s += QString::fromUtf8("\r\n\nPeríodo: A partir de ") + Curta(o.DataInicial);
    else if (o.DataFinal.isValid())
        s += QString::fromUtf8("\r\n\nPeríodo: Até ") + Curta(o.DataFinal);
    return s;
}

// Uses the same two conditions as the choice of Dia in LerContasDiario, so the printed order names
// the date that the lines are really grouped by.
QString TRelatorioContasDiario::DescricaoDaOrdem()
{
    return rdbQuitadas->isChecked() && rdbQuitacao->isChecked() ? QString::fromUtf8("Ordem: Data de quitação") : QStringLiteral("Ordem: Data de vencimento");
}

// The cost centre restriction is added to the description, so the printout tells that the operator
// may not be seeing every document.
QString TRelatorioContasDiario::ObterDescricaoDoFiltro()
{
    return DescreverRestricoesOperador(restricao_, TRelatorioFrp::ObterDescricaoDoFiltro(), troCentroCusto);
}

// Runs the whole path from the options to a filled preview. The restriction is put in the text
// first, then the filter, then the parameters, and the query is opened by LerContasDiario after
// all of them. The screen is created once the rows are known, so giving up on an empty result
// leaves no window behind.
TVisualizacaoDeRelatorio *TRelatorioContasDiario::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    const TOpcoesContasDiario o = Opcoes();
    QString sql = SqlDasContasDiario(o);
    // the operator sees only the documents classified in his cost centres, filter or not
    const TRestricaoSQL r = MontarRestricaoOperador(restricao_, QString(), QStringLiteral("CONTACC"), troCentroCusto);
    const QString tabela = o.Receber ? QStringLiteral("DOCRECCC") : QStringLiteral("DOCPAGCC");
    // The replace reaches both halves of the union, so whole documents and instalments are
    // restricted alike. With no restriction the marker just disappears.
    sql.replace(QStringLiteral("/*RESTRICAO*/"),
                r.Condicao.isEmpty() ? QString() : QStringLiteral("and d.NUMINT in (select NUMDOC from %1 where %2)").arg(tabela, r.Condicao));
    db::Dataset consulta(QStringLiteral("Lancamentos"));
    consulta.setConnection(&ModuloDados->Empresa);
    consulta.setSql(sql);
    FiltrarContas(consulta, TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked()), CamposDoFiltroComExtras(), o.Receber);
    // Bound after FiltrarContas, because that call sets the statement's text again.
    PassarParametrosDaRestricao(consulta, r);
    const std::vector<TLinhaContasDiario> linhas = LerContasDiario(consulta, o);
    // An empty result may still be previewed if the operator agrees. A "no" leaves through EAbort,
    // before any screen is made.
    if (linhas.empty() && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
    auto *v = new TRelatorioContasDiarioVisualizacao(ui::mainWindow());
    // The text rows are independent of the query. PublicarConsulta then takes a copy of it, needed
    // because this dataset is local and ends with the method while the preview stays open.
    v->MontarRelatorio(linhas, o.Receber, true, o.MostrarClassificacao);
    v->PublicarConsulta(consulta, linhas, o.Receber);
    // In this report 1 stands for receivables and 2 for payables. The summary's TipoCadastro uses
    // the opposite values, so a layout cannot be moved from one to the other without changing its
    // tests.
    v->Relatorio.variables().setValue(QStringLiteral("Cadastro"), o.Receber ? QStringLiteral("1") : QStringLiteral("2"));
    v->Relatorio.variables().setValue(QStringLiteral("MostrarCls"), cbxMostrarCls->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return v;
}

// Sends both datasets back to the first row, since filling or printing may have left them at the
// end. A screen of another type, or none, gives a null pointer and nothing is done.
void TRelatorioContasDiario::AbrirDataSets()
{
    auto *tela = qobject_cast<TRelatorioContasDiarioVisualizacao *>(ObterTelaDeVisualizacao());
    if (tela && tela->Linhas.isActive())
        tela->Linhas.first();
    if (tela && tela->Lancamentos.isActive())
        tela->Lancamentos.first();
}

// ---------------------------------------------------------------------------------------------

TRelContasResumido::TRelContasResumido(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    // Follows the same steps as the daily form, with three choices of status and no order group.
    // The order comes from the fields the operator ticks, so the fields of the statement matter
    // here for more than the filter.
    setObjectName(QStringLiteral("RelContasResumido"));
    setWindowTitle(QStringLiteral("Contas Resumido"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDoResumido"));
    auto *grade = new QGridLayout(painel);
    // Like the two-button helper of the daily form, but for any number of buttons. Each item
    // carries the address of the member pointer to fill, because the buttons are created here.
    const auto grupo = [&](const char *nome, const char *titulo, std::initializer_list<std::pair<QRadioButton **, const char *>> itens, int coluna) {
        auto *g = new QGroupBox(QString::fromUtf8(titulo), painel);
        g->setObjectName(QLatin1String(nome));
        auto *l = new QVBoxLayout(g);
        // The list is copied into both lambdas, which outlive this call. The position in it is the
        // saved value: for the status 0 is Pendentes, 1 Quitadas and 2 Todas.
        QList<QRadioButton *> botoes;
        for (const auto &[b, texto] : itens) {
            *b = new QRadioButton(QString::fromUtf8(texto), g);
            l->addWidget(*b);
            botoes << *b;
        }
        botoes.first()->setChecked(true);
        // A saved number is forced into the valid range before it is used as an index. With three
        // buttons 7 selects the last one and -1 the first.
        Memoria.addInteger(QLatin1String(nome) + QStringLiteral(".ItemIndex"),
                           [botoes] {
                               for (int k = 0; k < botoes.size(); ++k)
                                   if (botoes[k]->isChecked())
                                       return k;
                               return 0;
                           },
                           [botoes](int v) { botoes[std::clamp(v, 0, int(botoes.size()) - 1)]->setChecked(true); });
        grade->addWidget(g, 0, coluna);
    };
    grupo("rgbTipo", "", {{&rdbPagar, "Pagar"}, {&rdbReceber, "Receber"}}, 0);
    grupo("rgbSituacao", "Situação", {{&rdbPendentes, "Pendentes "}, {&rdbQuitadas, "Quitadas"}, {&rdbTodas, "Todas"}}, 1);
    auto *grbPeriodo = new QGroupBox(QStringLiteral("Vencimento"), painel);
    auto *lp = new QGridLayout(grbPeriodo);
    edtDataInicial = CriarDataOpcional(grbPeriodo, QStringLiteral("edtDataInicial"));
    edtDataFinal = CriarDataOpcional(grbPeriodo, QStringLiteral("edtDataFinal"));
    // Same storage as in the daily form: ISO text, and an unreadable value changes nothing.
    for (QDateEdit *d : {edtDataInicial, edtDataFinal})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
                d->setDate(dia);
        });
    auto *lblDe = new QLabel(QStringLiteral("De:"), grbPeriodo);
    lblDe->setBuddy(edtDataInicial);
    auto *lblAte = new QLabel(QString::fromUtf8("Até:"), grbPeriodo);
    lblAte->setBuddy(edtDataFinal);
    lp->addWidget(lblDe, 0, 0);
    lp->addWidget(edtDataInicial, 0, 1);
    lp->addWidget(lblAte, 0, 2);
    lp->addWidget(edtDataFinal, 0, 3);
    grade->addWidget(grbPeriodo, 1, 0, 1, 2);
    cbxMostrarCls = new QCheckBox(QString::fromUtf8("Mostrar classificação"), painel);
    cbxMostrarCls->setObjectName(QStringLiteral("cbxMostrarCls"));
    Memoria.addBoolean(QStringLiteral("cbxMostrarCls.Checked"), [this] { return cbxMostrarCls->isChecked(); },
                       [this](bool v) { cbxMostrarCls->setChecked(v); });
    grade->addWidget(cbxMostrarCls, 2, 0, 1, 2);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // Opens the summary's statement with a false condition, to learn its fields without reading
    // rows. The visibility must be set before Inicializar, so that the lists it prepares can take
    // it into account.
    if (ModuloDados) {
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        TOpcoesContasDiario o;
        Campos.setSql(SqlDoResumido(o).replace(QStringLiteral("/*WHERE*/"), QStringLiteral("where 1 = 0")));
        Campos.open();
        // the filter and the order offer the listing's own fields, not the columns it reads them from
        for (int i = 0; i < Campos.fieldCount(); ++i)
            Campos.field(i).setVisible(CamposDoResumido().contains(Campos.field(i).fieldName(), Qt::CaseInsensitive));
    }
    CamposExtras = CamposExtrasDasContas();
    Inicializar();
    SemLocalNaPersonalizacao(CamposDoFiltro);
    RestaurarMemorias();
    AtualizarControles();
}

// Always by due date, whatever the status, and always in the query's order, so that
// LerContasDiario does not undo the order clause. Without PeloVencimento the settled bills would
// be selected by settlement date, against the "Vencimento" title of the period.
TOpcoesContasDiario TRelContasResumido::Opcoes() const
{
    TOpcoesContasDiario o;
    o.Receber = rdbReceber->isChecked();
    o.Quitadas = rdbQuitadas->isChecked();
    o.Todas = rdbTodas->isChecked();
    o.PeloVencimento = o.NaOrdemDaConsulta = true;
    o.DataInicial = DataOpcional(edtDataInicial);
    o.DataFinal = DataOpcional(edtDataFinal);
    o.MostrarClassificacao = cbxMostrarCls->isChecked();
    return o;
}

// Todas is tested first, as it takes precedence over Quitadas in the statement too.
QString TRelContasResumido::DescricaoDasOpcoes()
{
    const TOpcoesContasDiario o = Opcoes();
    QString s = QStringLiteral("Contas a ") + (o.Receber ? QStringLiteral("Receber") : QStringLiteral("Pagar"))
                + (o.Todas ? QStringLiteral(" - Pendentes e Quitadas") : o.Quitadas ? QStringLiteral(" - Quitadas") : QStringLiteral(" - Pendentes"));
    if (o.DataInicial.isValid() && o.DataFinal.isValid())
        s += QStringLiteral("\r\nVencimento: De ") + Curta(o.DataInicial) + QStringLiteral(" a ") + Curta(o.DataFinal);
    else if (o.DataInicial.isValid())
        s += QStringLiteral("\r\nVencimento: A partir de ") + Curta(o.DataInicial);
    else if (o.DataFinal.isValid())
        s += QString::fromUtf8("\r\nVencimento: Até ") + Curta(o.DataFinal);
    return s;
}

QString TRelContasResumido::ObterDescricaoDoFiltro()
{
    return DescreverRestricoesOperador(restricao_, TRelatorioFrp::ObterDescricaoDoFiltro(), troCentroCusto);
}

// The same sequence as the daily report with one more step, the order clause. The order is written
// by the database, and the records are then used just as they are read.
TVisualizacaoDeRelatorio *TRelContasResumido::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    const TOpcoesContasDiario o = Opcoes();
    QString sql = SqlDoResumido(o);
    const TRestricaoSQL r = MontarRestricaoOperador(restricao_, QString(), QStringLiteral("CONTACC"), troCentroCusto);
    const QString tabela = o.Receber ? QStringLiteral("DOCRECCC") : QStringLiteral("DOCPAGCC");
    // The markers survive inside the nested daily statement, so the restriction still applies to d
    // in each half before the summary's columns are added.
    sql.replace(QStringLiteral("/*RESTRICAO*/"),
                r.Condicao.isEmpty() ? QString() : QStringLiteral("and d.NUMINT in (select NUMDOC from %1 where %2)").arg(tabela, r.Condicao));
    // the order the operator ticks, by the statement's own column names
    sql = AplicarOrdemNoSQL(sql, MontarClausulaDeOrdem(OrdemMarcada(), CamposDoFiltro));
    db::Dataset consulta(QStringLiteral("Lancamentos"));
    consulta.setConnection(&ModuloDados->Empresa);
    consulta.setSql(sql);
    FiltrarContas(consulta, TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked()), CamposDoFiltroComExtras(), o.Receber);
    PassarParametrosDaRestricao(consulta, r);
    const std::vector<TLinhaContasDiario> linhas = LerContasDiario(consulta, o);
    // The question comes before the screen is created, so a refusal has nothing to undo.
    if (linhas.empty() && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
    // The daily report's preview class is reused. The object name and title are replaced so that
    // this screen is distinguished from the daily one.
    auto *v = new TRelatorioContasDiarioVisualizacao(ui::mainWindow());
    v->setObjectName(QStringLiteral("RelContasResumidoVisualizacao"));
    v->setWindowTitle(QStringLiteral("Relatório Contas Resumido Visualização"));
    // The false turns off the grouping by day. It also selects the summary's row details: the
    // account row, classification codes without descriptions, and a final line without the
    // documents' total.
    v->MontarRelatorio(linhas, o.Receber, false, o.MostrarClassificacao);
    v->PublicarConsulta(consulta, linhas, o.Receber);
    // Here 2 stands for receivables and 1 for payables, the reverse of the daily report's Cadastro
    // variable.
    v->Relatorio.variables().setValue(QStringLiteral("TipoCadastro"), o.Receber ? QStringLiteral("2") : QStringLiteral("1"));
    v->Relatorio.variables().setValue(QStringLiteral("MostrarClassificacao"), cbxMostrarCls->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return v;
}

// Puts the table and the published copy back on their first rows, each one only if it is open.
void TRelContasResumido::AbrirDataSets()
{
    auto *tela = qobject_cast<TRelatorioContasDiarioVisualizacao *>(ObterTelaDeVisualizacao());
    if (tela && tela->Linhas.isActive())
        tela->Linhas.first();
    if (tela && tela->Lancamentos.isActive())
        tela->Lancamentos.first();
}

// The requester is moved into the form, which owns it from then on, so the caller's pointer is
// empty after the call.
void AbrirRelContasResumido(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TRelContasResumido(ui::mainWindow(), std::move(solicitante)));
}

// The main window is passed as the form's owner, and the requester is handed over as in the
// summary.
void AbrirRelatorioContasDiario(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TRelatorioContasDiario(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf
