/*
 * Runs the cash-flow report from its options window to the printed page. The window's choices
 * become an SQL statement assembled from marked text parts plus an options record; the engine
 * executes both and leaves its result in a table. Two readers turn that table into lines with one
 * value per period and a summary whose balance runs from period to period. The preview window
 * formats those figures as text into two datasets and builds a page with one column per period.
 * The opening balance is calculated once per run and shared by the summary and the report
 * variables, and the preview must receive the engine and its settings before it lays out the page.
 */
#include "Sf/fluxo/RelatorioFluxoCaixa.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/RotinasTexto.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Sf/fluxo/ListasDoFluxo.h"
#include "banking/movimento/CalcularSaldos.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <map>

namespace sf {

namespace {

// The position in this list is the code's identifier for an origin: Origem(0) is payables,
// Origem(3) sales orders, and Opcoes, MontarConsulta and AtualizarControles all read by these
// numbers. Reordering the texts alone would make a checked box select a different origin. The
// first two depend on the situation boxes, those from index 2 on do not.
const char *const kOrigens[] = {"Contas a pagar",          "Contas a receber",        "Pedidos de compra",
                                "Pedidos de venda",        "Previsões de pagamentos", "Previsões de recebimentos"};

// The documents' movements, one row per instalment and category/cost-centre share. The marked
// date and value expressions are what the competence choice swaps.
const char *const kDocumentos =
    "select case when DocfinGCls.Fluxo='+' then '1' else '2' end as Origem,/*Obra*/\n"
    "DocfinGCls.NUMCAD as Cadastro,DocfinGCls.CONTAEV as Categoria,DocfinGCls.CONTACC as CentroDeCusto,\n"
    "case when DocfinGCls.SITPGTO='Q' then DocfinGCls.DATAPGTO/*DATACOMP*/ else coalesce(DocfinGCls.[DataPrevisão],DocfinGCls.DATAVENC)/*DATACOMP*/ end as Data,\n"
    "case when DocfinGCls.SITPGTO='Q' then DocfinGCls.VALORPAGO/*VALOR ORIGINAL*/ else coalesce(DocfinGCls.[ValorPrevisão],DocfinGCls.VALOR) end as Valor,\n"
    "DocfinGCls.SITPGTO as [Situação],coalesce(cast(diario.CODCONTA as varchar(10)),DocfinGCls.CODCONTA) as Conta,DocfinGCls.NUMINT as Interno,\n"
    "DocfinGCls.HISTORICO as [Histórico],DocfinGCls.CODDOC as [Código do documento],DocfinGCls.NUMDOC as [Número do documento],\n"
    "DocfinGCls.SERDOC as [Série do documento],DocfinGCls.DATAPGTO as [Data do pagamento],DocfinGCls.DATAVENC as [Data do vencimento],\n"
    "DocfinGCls.DATAEMI as [Data de emissão],DocfinGCls.DATACOMP as [Data de competência],DocfinGCls.[DataPrevisão] as [Data prevista do pagamento],\n"
    "DocfinGCls.Local as Local,DocfinGCls.Filial as Filial,DocfinGCls.TIPO as Tipo/*CONFERENCIA*/\n"
    "from DocfinGCls left join diario on diario.numlan=DocfinGCls.numlanbco";

// This part is joined by "union all", so its columns must keep the number, order and compatible
// types of kDocumentos; what an order lacks is a NULL cast to a concrete type. Orders are given
// the situation 'P' and the due date as Data. The outer "select * from (...) pedidos" lets a
// condition placed at the marker use the output names, such as Data or Origem, instead of the
// source columns.
const char *const kPedidos =
    "union all select * from (\n"
    "select case when p.fluxo='+' then '1' else '2' end as Origem,/*Obra*/p.NUMCAD as Cadastro,p.CONTAEV as Categoria,\n"
    "p.CONTACC as CentroDeCusto,p.DATAVENC as Data,p.VALOR as Valor,'P' as [Situação],cast(NULL as varchar(10)) as Conta,p.NUMPED as Interno,\n"
    "p.HISTORICO as [Histórico],'Pedido' as [Código do documento],cast(NULL as numeric(15,0)) as [Número do documento],\n"
    "cast(NULL as varchar(3)) as [Série do documento],"
    "cast(NULL as datetime) as [Data do pagamento],p.DATAVENC as [Data do vencimento],p.DATAEMI as [Data de emissão],p.DATAEMI as [Data de competência],\n"
    "cast(NULL as datetime) as [Data prevista do pagamento],p.Local as Local,l.Filial as Filial,'Pedido' as Tipo/*CONFERENCIA*/\n"
    "from PedfinOCls p left join local l on p.local=l.local) pedidos\n"
    "/*WHERE DE PEDIDOS*/";

const char *const kDifImpostos =
    "UNION ALL select * from (\n"
    "select case when d.Fluxo='+' then '1' else '2' end as Origem,/*Obra*/d.NUMCAD as Cadastro,d.CONTAEV as Categoria,\n"
    "d.CONTACC as CentroDeCusto,case when d.SITPGTO='Q' then d.DATAPGTO else d.DATAVENC end as Data,\n"
    "case when d.SITPGTO='Q' then d.VALORPAGO else d.VALOR end as Valor,d.SITPGTO as [Situação],d.CODCONTA as Conta,\n"
    "d.NUMINT as Interno,d.HISTORICO as [Histórico],d.CODDOC as [Código do documento],d.NUMDOC as [Número do documento],\n"
    "d.SERDOC as [Série do documento],d.DATAPGTO as [Data do pagamento],d.DATAVENC as [Data do vencimento],\n"
    "d.DATAEMI as [Data de emissão],d.DATACOMP as [Data de competência],cast(NULL as datetime) as [Data prevista do pagamento],\n"
    "d.Local as Local,d.Filial as Filial,d.TIPO as Tipo/*CONFERENCIA*/\n"
    "from ListaDiferençaValorBrutoEImpostos() d) dif\n"
    "/*WHERE DA DIFERENÇA*/";

// The monthly average of the chosen months before, per side, category and cost centre; its rows
// are dated 0 and go to the average column. The months are bound, never written into the text.
const char *const kMedia =
    "union all\n"
    "select case when DocfinGCls.Fluxo='+' then '1' else '2' end as Origem,/*Obra*/cast(NULL as int) as Cadastro,DocfinGCls.CONTAEV as Categoria,\n"
    "DocfinGCls.CONTACC as CentroDeCusto,cast(0 as datetime) as Data,\n"
    "sum(case when DocfinGCls.SITPGTO='Q' then DocfinGCls.VALORPAGO else coalesce(DocfinGCls.[ValorPrevisão],DocfinGCls.VALOR) end)\n"
    "  /(datediff(month,:MediaInicio,:MediaFim)+1) as Valor,\n"
    "'Q' as [Situação],cast(NULL as varchar(10)) as Conta,0 as Interno,cast(NULL as varchar(100)) as [Histórico],\n"
    "cast(NULL as varchar(3)) as [Código do documento],cast(NULL as numeric(15,0)) as [Número do documento],\n"
    "cast(NULL as varchar(3)) as [Série do documento],cast(NULL as datetime) as [Data do pagamento],cast(NULL as datetime) as [Data do vencimento],\n"
    "cast(NULL as datetime) as [Data de emissão],cast(NULL as datetime) as [Data de competência],cast(NULL as datetime) as [Data prevista do pagamento],\n"
    "cast(NULL as varchar(3)) as Local,cast(NULL as varchar(3)) as Filial,'Média' as Tipo\n"
    "from DocfinGCls left join diario on diario.numlan=DocfinGCls.numlanbco\n"
    "where DocfinGCls.Tipo<>'Previsão' and coalesce(DocfinGCls.DATAPGTO,DocfinGCls.DATAVENC)>=:MediaInicio\n"
    "  and coalesce(DocfinGCls.DATAPGTO,DocfinGCls.DATAVENC)<:MediaAte\n"
    "group by DocfinGCls.Fluxo,DocfinGCls.CONTAEV,DocfinGCls.CONTACC";

// Builds the frame that the optional parts are inserted into. The insertion points are SQL
// comments, so one that is not replaced still leaves a valid statement. The orders, difference and
// average parts go inside the subquery t, after the documents, which lets the outer conditions
// apply to the whole union. Until "Interno=-1" at the auxiliary filter is replaced, no other row
// can come out.
QString Modelo()
{
    // The parts holding accented column names are narrow literals and are read as UTF-8; reading
    // them as Latin-1 would break names such as [DataPrevisão].
    return QStringLiteral("select * from(select * from(\n"
                          "select * from( /* Contas a pagar e receber */\n")
           + QString::fromUtf8(kDocumentos)
           + QStringLiteral("\n) contas\n"
                            "/*WHERE DE CONTAS*/\n"
                            "/*PEDFIN*/\n"
                            "/*DifImpostos*/\n"
                            "/*Media*/\n"
                            ") t\n"
                            "where Interno=-1 /*FILTRO AUXILIAR*/\n"
                            "/*WHERE DAS OPCOES*/) t\n"
                            "/*WHERE*/");
}

// Formats an amount the Brazilian way with two decimals: 1234.5 becomes "1.234,50".
QString Valor(double v)
{
    // Amounts under half a cent are set to zero first, otherwise a rounding residue such as -0.004
    // would print as "-0,00".
    if (std::fabs(v) < 0.005)
        v = 0;
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

using TDataOpcional = TCampoDeDataOpcional;

// The earliest date of the field stands for "left blank", so it is turned into a null QDate.
// Callers can then test isValid() and do not mistake the blank for a real day.
QDate DataDoCampo(const QDateEdit *d) { return d->date() == d->minimumDate() ? QDate() : d->date(); }

// A null date gives an empty text, so a blank field leaves a blank in the description.
QString Curta(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

// ---------------------------------------------------------------------------------------------

TModeloDoFluxo ModeloDoFluxo(bool conferencia)
{
    // The braces fill the members by position: base, orders, tax difference and average. All four
    // still carry their marks here and are adjusted below, because every part of the union must
    // gain or lose the same columns.
    TModeloDoFluxo m{Modelo(), QString::fromUtf8(kPedidos), QString::fromUtf8(kDifImpostos), QString::fromUtf8(kMedia)};
    // the works column, which every part carries
    m.Base.replace(QStringLiteral("/*Obra*/"), QStringLiteral("DocfinGCls.Obra,"));
    // The average is grouped by side, category and cost centre, not by work, so this column can
    // only be NULL; the cast keeps it an integer like in the other parts.
    m.Media.replace(QStringLiteral("/*Obra*/"), QStringLiteral("cast(NULL as int) as Obra,"));
    // The orders and the difference have their own aliases, so the work column is qualified with p
    // here and with d below.
    m.Pedidos.replace(QStringLiteral("/*Obra*/"), QStringLiteral("p.Obra,"));
    m.DifImpostos.replace(QStringLiteral("/*Obra*/"), QStringLiteral("d.Obra,"));
    // Two extra columns for the checking variant, in the same order in the three parts. The
    // average has no such mark and is not in this list.
    const std::pair<QString *, const char *> extras[] = {
        {&m.Base, ",cast('' as varchar(30)) as Documento,DocfinGCls.VALORLCTO as [Valor total do documento]"},
        {&m.Pedidos, ",cast('' as varchar(30)) as Documento,p.VALOR as [Valor total do documento]"},
        {&m.DifImpostos, ",cast('' as varchar(30)) as Documento,d.VALOR as [Valor total do documento]"}};
    // Without the checking variant the mark is replaced by nothing, which leaves the three column
    // lists equal to that of the average. The added texts are plain ASCII, so Latin-1 reads them
    // correctly.
    for (const auto &[t, texto] : extras)
        t->replace(QStringLiteral("/*CONFERENCIA*/"), conferencia ? QString::fromLatin1(texto) : QString());
    if (conferencia)
        m.Base.replace(QStringLiteral("/*Media*/\n"), QString());
    return m;
}

// Swaps the date and value expressions by exact text, marks included. Any change to the spelling
// in kDocumentos must be repeated here, or the replacement silently finds nothing. Choice 0 keeps
// the due, forecast or payment date, 1 takes the accrual date and 2 the inclusion date; the
// original value is independent of that choice.
QString TrocarCompetencia(QString sql, int escolha, bool valorOriginal)
{
    // The mark at the end tells this expression, the one behind Data for documents not paid, from
    // similar ones without a mark elsewhere in the statement.
    const QString vencimento = QStringLiteral("coalesce(DocfinGCls.[DataPrevisão],DocfinGCls.DATAVENC)/*DATACOMP*/");
    const QString pagamento = QStringLiteral("DocfinGCls.DATAPGTO/*DATACOMP*/");
    // The usual dates stay behind the accrual date in the coalesce, so a document without DATACOMP
    // still falls in a period instead of having a null date.
    if (escolha == 1) {
        sql.replace(vencimento, QStringLiteral("coalesce(DocfinGCls.DATACOMP,DocfinGCls.[DataPrevisão],DocfinGCls.DATAVENC)"));
        sql.replace(pagamento, QStringLiteral("coalesce(DocfinGCls.DATACOMP,DocfinGCls.DATAPGTO)"));
    } else if (escolha == 2) {
        // Style 112 writes the date as yyyymmdd, which drops the time: 5 March 2024 14:30 becomes
        // '20240305' and is cast back to midnight. Without this, an inclusion late in the day
        // could fall after a period limit set at midnight.
        sql.replace(vencimento, QStringLiteral("coalesce(cast(convert(varchar(8),DocfinGCls.DATAINC,112)as datetime),"
                                               "DocfinGCls.[DataPrevisão],DocfinGCls.DATAVENC)"));
        sql.replace(pagamento, QStringLiteral("coalesce(cast(convert(varchar(8),DocfinGCls.DATAINC,112)as datetime),DocfinGCls.DATAPGTO)"));
    }
    // Paid documents then take the same value expression as pending ones. An instalment of 100
    // settled for 95, with no forecast value, enters as 100 instead of 95.
    if (valorOriginal)
        sql.replace(QStringLiteral("DocfinGCls.VALORPAGO/*VALOR ORIGINAL*/"), QStringLiteral("coalesce(DocfinGCls.[ValorPrevisão],DocfinGCls.VALOR)"));
    return sql;
}

// Makes a date field that can be left blank; DataOpcional reads it back with the same rule, giving
// a null date for the blank.
QDateEdit *CriarDataOpcional(QWidget *pai, const QString &nome)
{
    auto *d = new TDataOpcional(pai);
    d->setObjectName(nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Qt shows this text in place of the minimum date. It must be a space, since an empty special
    // text turns the feature off and the minimum date itself would appear.
    d->setSpecialValueText(QStringLiteral(" "));
    // The limit has to be set before the date: the next line takes the minimum back from the field
    // so that it starts blank.
    d->setMinimumDate(QDate(1899, 12, 30));
    d->setDate(d->minimumDate());
    return d;
}

// Gives other units the blank-to-null reading without exposing the local helper.
QDate DataOpcional(const QDateEdit *d) { return DataDoCampo(d); }

// Tells whether the company works with accrual dates. A missing data module, a missing column, an
// empty value and "N" in either case all mean no; any other text means yes. The parameters dataset
// is opened if needed and left open for its other users.
bool UsaDataDeCompetencia()
{
    if (!ModuloDados)
        return false;
    db::Dataset &parametros = ModuloDados->ParametrosEmpresa;
    if (!parametros.isActive())
        parametros.open();
    const db::Field *f = parametros.findField(QString::fromUtf8("UsarDataDeCompetência"));
    return f && !f->asString().trimmed().isEmpty() && f->asString().trimmed().compare(u"N", Qt::CaseInsensitive) != 0;
}

TFluxoEvolucao::TFluxoEvolucao(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("FluxoEvolucao"));
    setWindowTitle(QStringLiteral("Fluxo de Caixa"));
    DefinirFase(QStringLiteral("Montando comando de consulta..."));
}

// Turns the result table, which has a row per item and period, into a line per item with its
// values in period order. The table name cannot be a bound parameter, so it is joined to the text;
// MontarRelatorio passes the name the engine reports.
std::vector<TLinhaDoRelatorioFluxo> LerLinhasDoFluxo(db::Connection &conexao, const QString &tabela, bool media)
{
    db::Dataset q(QStringLiteral("Item"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    // The order by is what makes the grouping below work: rows of an item arrive together, so
    // comparing with the last line is enough. It also delivers the lines sorted by Origem, which
    // the report's group band needs.
    q.setSql(QStringLiteral("select Origem,Item,Descrição,Ordem,[Valor totalizado] from ") + tabela
             + QStringLiteral(" order by Origem,Item,Descrição,Ordem"));
    q.open();
    std::vector<TLinhaDoRelatorioFluxo> linhas;
    for (; !q.eof(); q.next()) {
        const QString origem = q.field(0).asString().trimmed(), item = q.field(1).asString().trimmed();
        // A new line starts when the side or the item changes. The same code can occur among
        // receipts and payments, so both are compared. The description comes from the first row of
        // the item.
        if (linhas.empty() || linhas.back().Origem != origem || linhas.back().Item != item)
            linhas.push_back({origem, item, q.field(2).asString().trimmed(), {}, 0});
        TLinhaDoRelatorioFluxo &l = linhas.back();
        // Ordem counts periods from 1 while the vector counts from 0. If an item's first row has
        // Ordem 3, the vector grows to three places, positions 0 and 1 stay at zero and the value
        // goes to position 2. A line may therefore be shorter than the number of periods, and
        // readers must allow for that.
        const int ordem = q.field(3).asInteger();
        if (l.Valores.size() < ordem)
            l.Valores.resize(ordem, 0.0);
        const double v = q.field(4).asFloat();
        l.Valores[ordem - 1] = v;
        // the average is shown beside the periods, never added to them
        if (!(media && ordem == 1))
            l.Total += v;
    }
    return linhas;
}

// Reads the period titles first, because their count sizes the vectors, then the sums per side and
// period, and finally runs the balance across the columns.
TResumoDoFluxo LerResumoDoFluxo(db::Connection &conexao, const QString &tabela, double saldoInicial)
{
    TResumoDoFluxo r;
    db::Dataset p(QStringLiteral("Periodo"));
    p.setConnection(&conexao);
    p.setLockType(db::LockType::ReadOnly);
    // Grouping brings each pair of Ordem and Período once. A title's place in the list is later
    // taken as its Ordem minus one, so the numbers must run from 1 without gaps.
    p.setSql(QStringLiteral("select Ordem,Período from ") + tabela + QStringLiteral(" group by Ordem,Período order by Ordem"));
    p.open();
    for (; !p.eof(); p.next())
        r.Periodos << p.field(1).asString().trimmed();
    const int n = int(r.Periodos.size());
    // All five vectors start at zero with the same length, so a period with no receipts or no
    // payments needs no special treatment below.
    r.Recebimentos = r.Pagamentos = r.SaldoInicial = r.TotalDoPeriodo = r.SaldoFinal = QVector<double>(n, 0.0);
    // Only the rows that evolve enter the flow, and only their own values, so a line completed
    // from its sub-lines is not counted twice.
    db::Dataset f(QStringLiteral("Fluxo"));
    f.setConnection(&conexao);
    f.setLockType(db::LockType::ReadOnly);
    f.setSql(QStringLiteral("select Origem,Ordem,sum(Valor) from ") + tabela
             + QStringLiteral(" where Evoluir='S' group by Origem,Ordem order by Origem,Ordem"));
    f.open();
    for (; !f.eof(); f.next()) {
        // Back from the 1-based Ordem to an index. An order outside the titles found is skipped
        // rather than written out of bounds. Side '1' goes to receipts and any other side to
        // payments.
        const int c = f.field(1).asInteger() - 1;
        if (c < 0 || c >= n)
            continue;
        (f.field(0).asString().trimmed() == u"1" ? r.Recebimentos : r.Pagamentos)[c] = f.field(2).asFloat();
    }
    // The closing balance of a column opens the next. Starting from 100, with receipts 50 and 20
    // and payments 30 and 60, the first column goes 100, +20, 120 and the second 120, -40, 80; the
    // totals become 70 and 90.
    double saldo = saldoInicial;
    for (int c = 0; c < n; ++c) {
        r.SaldoInicial[c] = saldo;
        r.TotalDoPeriodo[c] = r.Recebimentos[c] - r.Pagamentos[c];
        saldo += r.TotalDoPeriodo[c];
        r.SaldoFinal[c] = saldo;
        r.TotalRecebimentos += r.Recebimentos[c];
        r.TotalPagamentos += r.Pagamentos[c];
    }
    return r;
}

// ---------------------------------------------------------------------------------------------

TRelatorioFluxoCaixaVisualizacao::TRelatorioFluxoCaixaVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioFluxoCaixaVisualizacao"));
    setWindowTitle(QStringLiteral("Fluxo de Caixa"));
    // Both datasets are filled row by row in MontarRelatorio, not by a query of their own.
    Linhas.setLocal(true);
    Resumo.setLocal(true);
}

TRelatorioFluxoCaixaVisualizacao::~TRelatorioFluxoCaixaVisualizacao() = default;

// Reads the engine's table, rebuilds both datasets and draws the page. Motor, Chave, Media,
// SaldoInicial and Mascara have to be set before the call. With no engine, no result table or no
// data module it returns without touching anything. It can be called again, since fields and pages
// are discarded before being rebuilt.
void TRelatorioFluxoCaixaVisualizacao::MontarRelatorio()
{
    if (!Motor || Motor->NomeTabelaResultado().isEmpty() || !ModuloDados)
        return;
    db::Connection &c = ModuloDados->Empresa;
    const QString tabela = Motor->NomeTabelaResultado();
    const std::vector<TLinhaDoRelatorioFluxo> linhas = LerLinhasDoFluxo(c, tabela, Media);
    const TResumoDoFluxo resumo = LerResumoDoFluxo(c, tabela, SaldoInicial);
    const int n = int(resumo.Periodos.size());

    // Closed before their fields change, as the number of value fields depends on the periods of
    // this run.
    Linhas.close();
    Resumo.close();
    for (db::Dataset *d : {&Linhas, &Resumo}) {
        // Removing the first field until none is left avoids indexes that shift as the list
        // shrinks.
        while (d->fieldCount() > 0)
            d->removeField(d->field(0));
    }
    for (const char *campo : {"Origem", "Descrição Origem", "Item", "Descrição"})
        Linhas.addField(QString::fromUtf8(campo), db::FieldType::String, 60);
    // The value fields are text too: the amounts are stored already formatted by Valor, so the
    // report's memos print them as they are.
    Resumo.addField(QString::fromUtf8("Descrição"), db::FieldType::String, 30);
    for (db::Dataset *d : {&Linhas, &Resumo}) {
        // Valor1 to ValorN are numbered from 1, and the memos below build the same names; the two
        // numberings must change together.
        for (int i = 1; i <= n; ++i)
            d->addField(QStringLiteral("Valor%1").arg(i), db::FieldType::String, 30);
        d->addField(QStringLiteral("Total"), db::FieldType::String, 30);
    }
    // The levels of the code mask. With no mask, or when the lines are people and companies, the
    // codes are shown unsplit.
    const QStringList niveis = ObterNiveis(Mascara);
    Linhas.open();
    for (const TLinhaDoRelatorioFluxo &l : linhas) {
        Linhas.append();
        Linhas.fieldByName(QStringLiteral("Origem")).setValue(l.Origem);
        Linhas.fieldByName(QString::fromUtf8("Descrição Origem")).setValue(l.Origem == u"1" ? QStringLiteral("Recebimentos")
                                                                                            : QStringLiteral("Pagamentos"));
        // codes as the mask shows them, the blanks of empty levels kept apart from the points
        const QString item = Chave == Discriminacao::Cadastro || niveis.isEmpty() ? l.Item
                                                                                   : AjustarEspacosAposPonto(DividirCodigo(niveis, l.Item));
        Linhas.fieldByName(QStringLiteral("Item")).setValue(item);
        Linhas.fieldByName(QString::fromUtf8("Descrição")).setValue(l.Descricao);
        // value(i) returns zero beyond the end of the vector, which covers lines whose last
        // periods have no row in the table.
        for (int i = 0; i < n; ++i)
            Linhas.fieldByName(QStringLiteral("Valor%1").arg(i + 1)).setValue(Valor(l.Valores.value(i)));
        Linhas.fieldByName(QStringLiteral("Total")).setValue(Valor(l.Total));
        Linhas.post();
    }
    Linhas.first();
    Resumo.open();
    // The total column of the summary is computed apart from the periods. With an opening balance
    // of 100, receipts of 70 and payments of 90 it shows 100, -20 and 80, and 80 is also the
    // closing balance of the last period.
    const double base = SaldoInicial, liquido = resumo.TotalRecebimentos - resumo.TotalPagamentos;
    // The rows appear in the report in this order. The entries point into resumo, which stays
    // alive until the function ends. The opening balance's total is the starting amount, not the
    // sum of its columns, since that sum would count the carried balance repeatedly.
    const std::tuple<const char *, const QVector<double> *, double> linhasDoResumo[] = {
        {"Recebimentos", &resumo.Recebimentos, resumo.TotalRecebimentos},
        {"Pagamentos", &resumo.Pagamentos, resumo.TotalPagamentos},
        {"Saldo inicial", &resumo.SaldoInicial, base},
        {"Total do período", &resumo.TotalDoPeriodo, liquido},
        {"Saldo final", &resumo.SaldoFinal, base + liquido},
    };
    for (const auto &[rotulo, valores, total] : linhasDoResumo) {
        Resumo.append();
        Resumo.fieldByName(QString::fromUtf8("Descrição")).setValue(QString::fromUtf8(rotulo));
        for (int i = 0; i < n; ++i)
            Resumo.fieldByName(QStringLiteral("Valor%1").arg(i + 1)).setValue(Valor(valores->value(i)));
        Resumo.fieldByName(QStringLiteral("Total")).setValue(Valor(total));
        Resumo.post();
    }
    Resumo.first();

    // One column per period, as wide as the page allows.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    // The same dataset is registered under two names. The bands below refer to "Linhas", while
    // frpCampos is first removed so that its name is free to be bound to these rows.
    Relatorio.addDataset(QStringLiteral("frpCampos"), Linhas);
    Relatorio.addDataset(QStringLiteral("Linhas"), Linhas);
    Relatorio.addDataset(QStringLiteral("Resumo"), Resumo);
    // Pages from an earlier layout are dropped, since the number of columns may differ.
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setOrientation(report::Orientation::Landscape);
    const double largura = p.printableWidth();
    const double xItem = 0, lItem = 60, xDescricao = 62, lDescricao = 120;
    // The period columns start after the code and the description: 62 + 120 + 2 = 184.
    const double inicio = xDescricao + lDescricao + 2;
    // The width left over is shared by the periods plus the total. With a printable width of 1044
    // and five periods, a column gets (1044 - 184) / 6, about 143. Thirty periods would give about
    // 28, so the floor of 48 applies to keep the amounts readable. The n + 1 also prevents a
    // division by zero when there are no periods.
    const double coluna = std::max(48.0, (largura - inicio) / double(n + 1));
    // Adds a text box to a band, 2 units narrower than its column so that neighbouring amounts do
    // not touch.
    const auto memo = [](report::Band &b, const QString &nome, double x, double l, const QString &texto, bool direita) {
        report::Memo &m = b.addMemo(nome, QRectF(x, 0, l - 2, 12), texto);
        if (direita)
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        return &m;
    };
    // The titles sit in a band with no group condition, and repeating it puts them on the
    // following pages too.
    report::Band &cab = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndCabecalho"), QRectF(0, 40, largura, 14));
    cab.setRepeatOnEveryPage(true);
    memo(cab, QStringLiteral("mhdItem"), xItem, lItem, QStringLiteral("Item"), false);
    memo(cab, QStringLiteral("mhdDescricao"), xDescricao, lDescricao, QString::fromUtf8("Descrição"), false);
    for (int i = 0; i < n; ++i)
        memo(cab, QStringLiteral("mhdPeriodo%1").arg(i + 1), inicio + i * coluna, coluna, resumo.Periodos[i], true);
    memo(cab, QStringLiteral("mhdTotal"), inicio + n * coluna, coluna, QStringLiteral("Total"), true);
    report::Band &origem = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndOrigem"), QRectF(0, 56, largura, 13));
    // A new group begins when Origem changes from one row to the next. The rows must therefore
    // come sorted by side, or the heading would be repeated.
    origem.setCondition(QStringLiteral("[Linhas.\"Origem\"]"));
    memo(origem, QStringLiteral("mdtOrigem"), 0, lItem + lDescricao, QStringLiteral("[Linhas.\"Descrição Origem\"]"), false);
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndLinhas"), QRectF(0, 72, largura, 13));
    det.setDataset(QStringLiteral("Linhas"));
    memo(det, QStringLiteral("detItem"), xItem, lItem, QStringLiteral("[Linhas.\"Item\"]"), false);
    memo(det, QStringLiteral("mdtDescricao"), xDescricao, lDescricao, QStringLiteral("[Linhas.\"Descrição\"]"), false);
    for (int i = 0; i < n; ++i)
        memo(det, QStringLiteral("mdtValor%1").arg(i + 1), inicio + i * coluna, coluna, QStringLiteral("[Linhas.\"Valor%1\"]").arg(i + 1), true);
    memo(det, QStringLiteral("mdtTotal"), inicio + n * coluna, coluna, QStringLiteral("[Linhas.\"Total\"]"), true);
    // A second master band over its own dataset prints the five summary rows with the same column
    // positions, so the figures line up under the periods.
    report::Band &res = p.addBand(report::BandType::MasterData, QStringLiteral("bndResumo"), QRectF(0, 100, largura, 13));
    res.setDataset(QStringLiteral("Resumo"));
    memo(res, QStringLiteral("mdtResumo"), 0, lItem + lDescricao, QStringLiteral("[Resumo.\"Descrição\"]"), false);
    for (int i = 0; i < n; ++i)
        memo(res, QStringLiteral("mdtResumo%1").arg(i + 1), inicio + i * coluna, coluna, QStringLiteral("[Resumo.\"Valor%1\"]").arg(i + 1), true);
    memo(res, QStringLiteral("mdtResumoTotal"), inicio + n * coluna, coluna, QStringLiteral("[Resumo.\"Total\"]"), true);
}

// ---------------------------------------------------------------------------------------------

TRelatorioFluxoCaixa::TRelatorioFluxoCaixa(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    // The construction order matters: controls are created and registered in Memoria, then the
    // statement parts and datasets are prepared, then signals are connected, and the remembered
    // values are restored at the end.
    setObjectName(QStringLiteral("RelatorioFluxoCaixa"));
    setWindowTitle(QStringLiteral("Fluxo de Caixa"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDoFluxo"));
    auto *grade = new QGridLayout(painel);
    grade->setVerticalSpacing(4);
    grade->setContentsMargins(4, 4, 4, 4);
    // Creates a check box and registers its state. The object name is also part of the key, so
    // renaming a control loses the value kept for it. The inner functions copy the pointer because
    // they are called after this constructor has ended.
    const auto marca = [&](const QString &nome, const QString &texto, QWidget *pai = nullptr) {
        auto *c = new QCheckBox(texto, pai ? pai : painel);
        c->setObjectName(nome);
        Memoria.addBoolean(nome + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
        return c;
    };
    // A count from 0 to the given maximum, with zero meaning that the unit is not used.
    const auto numero = [&](const QString &nome, int maximo) {
        auto *s = new QSpinBox(painel);
        s->setObjectName(nome);
        s->setRange(0, maximo);
        Memoria.addInteger(nome + QStringLiteral(".Value"), [s] { return s->value(); }, [s](int v) { s->setValue(v); });
        return s;
    };
    // The same blank-date convention as CriarDataOpcional, plus remembering. ISO text keeps the
    // stored value independent of the display format, and text that is not a valid date leaves the
    // field as it was.
    const auto data = [&](const QString &nome) {
        auto *d = new TDataOpcional(painel);
        d->setObjectName(nome);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setSpecialValueText(QStringLiteral(" "));
        d->setMinimumDate(QDate(1899, 12, 30));
        d->setDate(d->minimumDate());
        Memoria.addText(nome + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
                d->setDate(dia);
        });
        return d;
    };

    // Discriminação
    rgbDiscriminacao = new QGroupBox(QString::fromUtf8("Discriminação"), painel);
    rgbDiscriminacao->setObjectName(QStringLiteral("rgbDiscriminacao"));
    auto *ld = new QVBoxLayout(rgbDiscriminacao);
    rdbCategoria = new QRadioButton(QStringLiteral("Categoria"), rgbDiscriminacao);
    rdbCentroDeCusto = new QRadioButton(QStringLiteral("Centro de Custo"), rgbDiscriminacao);
    rdbCadastro = new QRadioButton(QStringLiteral("Cadastro"), rgbDiscriminacao);
    for (QRadioButton *r : {rdbCategoria, rdbCentroDeCusto, rdbCadastro})
        ld->addWidget(r);
    rdbCategoria->setChecked(true);
    // The three buttons are remembered as one number: 0 category, 1 cost centre, 2 person or
    // company. Any other stored number falls back to category.
    Memoria.addInteger(QStringLiteral("rgbDiscriminacao.ItemIndex"),
                       [this] { return rdbCadastro->isChecked() ? 2 : rdbCentroDeCusto->isChecked() ? 1 : 0; },
                       [this](int v) { (v == 2 ? rdbCadastro : v == 1 ? rdbCentroDeCusto : rdbCategoria)->setChecked(true); });
    grade->addWidget(rgbDiscriminacao, 0, 0);

    // Origem
    auto *caixaOrigem = new QWidget(painel);
    auto *lo = new QVBoxLayout(caixaOrigem);
    lo->setContentsMargins(0, 0, 0, 0);
    auto *lblOrigem = new QLabel(QStringLiteral("Origem:"), caixaOrigem);
    // The count passed must equal the number of texts in kOrigens; a smaller one would drop the
    // last origins, and Origem would be asked for rows that do not exist.
    clbOrigem = ListaDeOrigens(kOrigens, 6, caixaOrigem, Memoria);
    lblOrigem->setBuddy(clbOrigem);
    lo->addWidget(lblOrigem);
    lo->addWidget(clbOrigem);
    cbxDiferenca = marca(QStringLiteral("cbxDiferenca"), QStringLiteral("Valor bruto e impostos"), caixaOrigem);
    lo->addWidget(cbxDiferenca);
    grade->addWidget(caixaOrigem, 0, 1, 2, 1);

    // Situação
    grbSituacao = GrupoDaSituacao(painel, Qt::Vertical, Memoria, ckbQuitados, ckbPendentes);
    grade->addWidget(grbSituacao, 1, 0);

    // Saldo inicial
    const TGrupoDoSaldoInicial saldo = GrupoDoSaldoInicial(painel, Memoria, [this](bool marcar) { MarcarContas(marcar); });
    // The group is built by a shared function; its controls are kept in members because
    // AtualizarControles and CalcularSaldoInicial read them.
    rgpSaldo = saldo.Grupo;
    rdbInformarSaldo = saldo.Informar;
    rdbTodasAsContas = saldo.Todas;
    rdbEscolherContas = saldo.Escolher;
    edtSaldoInicial = saldo.Saldo;
    clbContas = saldo.Contas;
    chkSTicado = saldo.Ticado;
    // Created directly and not through marca, so no remembered value is registered for it here.
    cbxInativas = new QCheckBox(QStringLiteral("Considerar contas inativas"), rgpSaldo);
    cbxInativas->setObjectName(QStringLiteral("cbxInativas"));
    saldo.Grade->addWidget(cbxInativas, 4, 1);
    grade->addWidget(rgpSaldo, 0, 2, 2, 1);

    // Moeda, data base e períodos
    auto *periodos = new QWidget(painel);
    auto *lp = new QGridLayout(periodos);
    lp->setContentsMargins(0, 0, 0, 0);
    edtMoeda = new QLineEdit(periodos);
    edtMoeda->setObjectName(QStringLiteral("edtMoeda"));
    edtMoeda->setMaxLength(5);
    cbxMoeda = new QComboBox(periodos);
    cbxMoeda->setObjectName(QStringLiteral("cbxMoeda"));
    // The currency's code is what gets remembered; the combo box has no entry of its own in
    // Memoria.
    Memoria.addText(QStringLiteral("edtMoeda.Text"), [this] { return edtMoeda->text(); }, [this](const QString &v) { edtMoeda->setText(v); });
    auto *lblMoeda = new QLabel(QString::fromUtf8("Moeda para emissão:"), periodos);
    lblMoeda->setBuddy(edtMoeda);
    lp->addWidget(lblMoeda, 0, 0);
    lp->addWidget(edtMoeda, 0, 1);
    lp->addWidget(cbxMoeda, 0, 2, 1, 7);
    edtDatabase = data(QStringLiteral("edtDatabase"));
    // The helper creates the field under the outer panel, so it is moved to the container whose
    // grid places it.
    edtDatabase->setParent(periodos);
    auto *lblBase = new QLabel(QStringLiteral("Agrupamento - Data base:"), periodos);
    lblBase->setBuddy(edtDatabase);
    lp->addWidget(lblBase, 1, 0);
    lp->addWidget(edtDatabase, 1, 1);
    edtDias = numero(QStringLiteral("edtDias"), 999);
    edtSemanas = numero(QStringLiteral("edtSemanas"), 999);
    edtMeses = numero(QStringLiteral("edtMeses"), 999);
    edtAnos = numero(QStringLiteral("edtAnos"), 999);
    const char *const rotulos[] = {"+", "dias, +", "semanas, +", "meses, +", "anos"};
    QSpinBox *const campos[] = {edtDias, edtSemanas, edtMeses, edtAnos};
    // A label takes column 2i and its field column 2i + 1, so the years field ends up in column 7.
    // The label before a field closes the phrase of the previous one, as in "+ [days] dias, +
    // [weeks] semanas"; the last unit therefore needs the separate label in column 8.
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(QString::fromUtf8(rotulos[i]), periodos);
        campos[i]->setParent(periodos);
        l->setBuddy(campos[i]);
        lp->addWidget(l, 2, 2 * i);
        lp->addWidget(campos[i], 2, 2 * i + 1);
    }
    lp->addWidget(new QLabel(QStringLiteral("anos"), periodos), 2, 8);
    grade->addWidget(periodos, 2, 0, 1, 3);

    // Níveis e ajustes
    auto *ajustes = new QWidget(painel);
    auto *la = new QGridLayout(ajustes);
    la->setContentsMargins(0, 0, 0, 0);
    la->setVerticalSpacing(2);
    lblNivel = new QLabel(QString::fromUtf8("Totalizar no nível"), ajustes);
    edtNivel = numero(QStringLiteral("edtNivel"), 9);
    edtNivel->setParent(ajustes);
    // The helper allows zero, but levels count from 1. The spin box clamps what it is given, so a
    // remembered 0 is restored as 1.
    edtNivel->setMinimum(1);
    edtNivel->setValue(1);
    lblNivel->setBuddy(edtNivel);
    chkIncluirNiveisSuperiores = marca(QStringLiteral("chkIncluirNiveisSuperiores"), QString::fromUtf8("incluindo níveis superiores"), ajustes);
    chkIncluirNiveisSuperiores->setChecked(true);
    ckbRatear = marca(QStringLiteral("ckbRatear"), QString::fromUtf8("Ratear valores para níveis inferiores"), ajustes);
    ckbRatear->setChecked(true);
    cbxDiasCobranca = marca(QStringLiteral("cbxDiasCobranca"), QStringLiteral("Considerar dias para cobrança nas contas a receber"), ajustes);
    chkSoDiasUteis = marca(QStringLiteral("chkSoDiasUteis"), QString::fromUtf8("Ajustar vencimentos para o primeiro dia útil posterior"), ajustes);
    chkVencidosAReceber = marca(QStringLiteral("chkVencidosAReceber"), QStringLiteral("Mostrar vencidos a receber na"), ajustes);
    cbxColuna = new QComboBox(ajustes);
    cbxColuna->setObjectName(QStringLiteral("cbxColuna"));
    // Index 0 is the last column and 1 the first; Opcoes translates them to 2 and 1, so the order
    // of the texts is part of the logic.
    cbxColuna->addItems({QString::fromUtf8("última coluna"), QStringLiteral("primeira coluna")});
    // The stored number is limited to the two existing entries, otherwise an unexpected value
    // would leave nothing selected.
    Memoria.addInteger(QStringLiteral("cbxColuna.ItemIndex"), [this] { return cbxColuna->currentIndex(); },
                       [this](int v) { cbxColuna->setCurrentIndex(std::clamp(v, 0, 1)); });
    chkNaoEvoluirVencidosReceber = marca(QStringLiteral("chkNaoEvoluirVencidosReceber"), QString::fromUtf8("Não ev."), ajustes);
    chkVencidosAPagar = marca(QStringLiteral("chkVencidosAPagar"), QStringLiteral("Mostrar vencidos a pagar"), ajustes);
    chkNaoEvoluirVencidosPagar = marca(QStringLiteral("chkNaoEvoluirVencidosPagar"), QString::fromUtf8("Não evoluir"), ajustes);
    // overdue values always enter the balances from this window
    chkNaoEvoluirVencidosReceber->setVisible(false);
    chkNaoEvoluirVencidosPagar->setVisible(false);
    chkSaldoPedido = marca(QStringLiteral("chkSaldoPedido"), QStringLiteral("Considerar o saldo dos pedidos"), ajustes);
    lblCompetencia = new QLabel(QStringLiteral("Considerar data:"), ajustes);
    edtCompetencia = new QComboBox(ajustes);
    edtCompetencia->setObjectName(QStringLiteral("edtCompetencia"));
    // The indexes 0, 1 and 2 are passed on unchanged as the choice in TrocarCompetencia, so this
    // order must match its cases.
    edtCompetencia->addItems({QStringLiteral("Vencimento"), QString::fromUtf8("Competência"), QString::fromUtf8("Inclusão")});
    lblCompetencia->setBuddy(edtCompetencia);
    chkValorOriginal = marca(QStringLiteral("chkValorOriginal"), QStringLiteral("e valor original"), ajustes);
    cbxMedia = marca(QStringLiteral("cbxMedia"), QString::fromUtf8("Mostrar média mensal de período anterior"), ajustes);
    edtDataIniMedia = data(QStringLiteral("edtDataIniMedia"));
    edtDataFimMedia = data(QStringLiteral("edtDataFimMedia"));
    edtDataIniMedia->setParent(ajustes);
    edtDataFimMedia->setParent(ajustes);
    auto *lblDe = new QLabel(QStringLiteral("De:"), ajustes);
    lblDe->setBuddy(edtDataIniMedia);
    auto *lblAte = new QLabel(QString::fromUtf8("Até:"), ajustes);
    lblAte->setBuddy(edtDataFimMedia);
    // two halves side by side, so the window fits a small screen
    la->addWidget(lblNivel, 0, 0);
    la->addWidget(edtNivel, 0, 1);
    la->addWidget(chkIncluirNiveisSuperiores, 0, 2);
    la->addWidget(ckbRatear, 1, 0, 1, 3);
    la->addWidget(cbxDiasCobranca, 2, 0, 1, 3);
    la->addWidget(chkSoDiasUteis, 3, 0, 1, 3);
    la->addWidget(chkSaldoPedido, 4, 0, 1, 3);
    la->addWidget(chkVencidosAReceber, 0, 4);
    la->addWidget(cbxColuna, 0, 5);
    la->addWidget(chkNaoEvoluirVencidosReceber, 0, 6);
    la->addWidget(chkVencidosAPagar, 1, 4);
    la->addWidget(chkNaoEvoluirVencidosPagar, 1, 6);
    la->addWidget(lblCompetencia, 2, 4);
    la->addWidget(edtCompetencia, 2, 5);
    la->addWidget(chkValorOriginal, 2, 6);
    la->addWidget(cbxMedia, 3, 4, 1, 3);
    // The two dates and their labels get a row of their own, so their widths do not stretch the
    // columns of the grid around them.
    auto *media = new QWidget(ajustes);
    auto *lm = new QHBoxLayout(media);
    lm->setContentsMargins(0, 0, 0, 0);
    lblDe->setParent(media);
    lblAte->setParent(media);
    edtDataIniMedia->setParent(media);
    edtDataFimMedia->setParent(media);
    lm->addWidget(lblDe);
    lm->addWidget(edtDataIniMedia);
    lm->addWidget(lblAte);
    lm->addWidget(edtDataFimMedia);
    la->addWidget(media, 4, 4, 1, 3);
    grade->addWidget(ajustes, 3, 0, 1, 3);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);

    // The report needs the parts without the two checking columns, and the average part is
    // available only in that variant.
    const TModeloDoFluxo modelo = ModeloDoFluxo(false);
    qryBase = modelo.Base;
    qryPedfin = modelo.Pedidos;
    qryDifImpostos = modelo.DifImpostos;
    qryMediaBase = modelo.Media;

    // Where the company does not use accrual dates the three controls are hidden, and
    // MontarConsulta then skips the swap whatever value was remembered.
    const bool competencia = UsaDataDeCompetencia();
    for (QWidget *w : {static_cast<QWidget *>(lblCompetencia), static_cast<QWidget *>(edtCompetencia), static_cast<QWidget *>(chkValorOriginal)})
        w->setVisible(competencia);
    Memoria.addInteger(QStringLiteral("edtCompetencia.ItemIndex"), [this] { return edtCompetencia->currentIndex(); },
                       [this](int v) { edtCompetencia->setCurrentIndex(std::clamp(v, 0, 2)); });

    if (ModuloDados) {
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // The condition matches no ordinary document: the dataset is opened for its list of
        // columns, not for its rows. The marks that remain are comments to the server; only those
        // that stand for columns need treatment.
        Campos.setSql(QStringLiteral("select * from (") + QString::fromUtf8(kDocumentos).replace(QStringLiteral("/*Obra*/"), QStringLiteral("DocfinGCls.Obra,")).remove(QStringLiteral("/*CONFERENCIA*/"))
                      + QStringLiteral(") t where Interno=-1"));
        Campos.open();
        qryContas.setConnection(&ModuloDados->Empresa);
        qryContas.setLockType(db::LockType::ReadOnly);
        ListarMoedas(qryMoedaDescricao, ModuloDados->Geral, cbxMoeda);
    }
    const auto mostrarMoeda = LigarMoeda(this, edtMoeda, cbxMoeda);
    // Called once by hand because the connection below reacts to changes only, and the accounts
    // have to be listed from the start.
    cbxInativasClick();
    connect(cbxInativas, &QCheckBox::toggled, this, [this] { cbxInativasClick(); });
    // The average and the overdue payables exclude each other. Checking one unchecks the other;
    // that second signal arrives with false and unchecks nothing, so the two handlers cannot loop.
    connect(cbxMedia, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            chkVencidosAPagar->setChecked(false);
        AtualizarControles();
    });
    connect(chkVencidosAPagar, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            cbxMedia->setChecked(false);
        AtualizarControles();
    });
    // These buttons decide which controls are enabled or whether a run can start, so a change in
    // any of them recalculates both.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{rdbCategoria, rdbCentroDeCusto, rdbCadastro, ckbQuitados, ckbPendentes,
                                                                       rdbInformarSaldo, rdbTodasAsContas, rdbEscolherContas, chkVencidosAReceber})
        connect(b, &QAbstractButton::toggled, this, [this] { AtualizarControles(); });
    for (QSpinBox *s : {edtDias, edtSemanas, edtMeses, edtAnos})
        connect(s, &QSpinBox::valueChanged, this, [this] { AtualizarControles(); });
    connect(edtDatabase, &QDateEdit::dateChanged, this, [this] { AtualizarControles(); });
    connect(clbOrigem, &QListWidget::itemChanged, this, [this] { AtualizarControles(); });
    Inicializar();
    // Restored after the signals are connected, so a remembered check also applies its exclusions.
    // A value equal to the current one emits no signal, which is why AtualizarControles is still
    // called explicitly below.
    RestaurarMemorias();
    // Run after the restore so that it works on the remembered currency code.
    mostrarMoeda();
    AtualizarControles();
    edtDatabase->setFocus();
}

TRelatorioFluxoCaixa::~TRelatorioFluxoCaixa() = default;

// The index must be a row of the list, 0 to 5 as in kOrigens; the item is used without a null
// test.
bool TRelatorioFluxoCaixa::Origem(int i) const { return clbOrigem->item(i)->checkState() == Qt::Checked; }

// isHidden is true just for a widget hidden itself, while isVisible is also false when a parent is
// not on screen. Testing isHidden keeps the answer right when the options page is not the one
// displayed.
bool TRelatorioFluxoCaixa::Habilitado(const QWidget *w) const { return w->isEnabled() && !w->isHidden(); }

void TRelatorioFluxoCaixa::MarcarContas(bool marcar) { MarcarTodas(clbContas, marcar); }

// Reopens the accounts with or without the inactive ones and lists them again. Clearing the list
// discards the checks made on the old items.
void TRelatorioFluxoCaixa::cbxInativasClick()
{
    if (!ModuloDados)
        return;
    AbrirContas(qryContas, cbxInativas->isChecked());
    clbContas->clear();
    PrepararOpcoes();
}

// Besides what the base class does, fills the accounts list, provided its query is open; without a
// data module it never is.
void TRelatorioFluxoCaixa::PrepararOpcoes()
{
    TRelatorioFrp::PrepararOpcoes();
    if (!qryContas.isActive())
        return;
    ListarContas(qryContas, clbContas);
}

// Recalculates what is enabled from the current choices. It mostly disables without unchecking, so
// a choice comes back when its condition does; Opcoes and MontarConsulta therefore have to check
// that a control is enabled, not just that it is checked.
void TRelatorioFluxoCaixa::AtualizarControles()
{
    TRelatorioFrp::AtualizarControles();
    // A call made before these controls exist does nothing beyond the base class's part, since the
    // lines below use them without further tests.
    if (!clbOrigem || !chkValorOriginal)
        return;
    const bool pagar = Origem(0), receber = Origem(1), compra = Origem(2), venda = Origem(3);
    const bool pendentes = ckbPendentes->isChecked(), quitados = ckbQuitados->isChecked();
    const bool porCadastro = rdbCadastro->isChecked();
    // People and companies have no hierarchy of levels, so the level options make no sense for
    // them.
    for (QWidget *w : {static_cast<QWidget *>(lblNivel), static_cast<QWidget *>(edtNivel), static_cast<QWidget *>(chkIncluirNiveisSuperiores)})
        w->setEnabled(!porCadastro);
    const bool informado = rdbInformarSaldo->isChecked();
    edtSaldoInicial->setEnabled(informado);
    chkSTicado->setEnabled(!informado);
    cbxInativas->setEnabled(!informado);
    // The list matters just when the balance comes from chosen accounts; with a typed balance or
    // all accounts it is locked.
    clbContas->setEnabled(!informado && rdbEscolherContas->isChecked());
    if (receber) {
        chkVencidosAReceber->setEnabled(pendentes);
        // The column choice depends on the box beside it, which is why that box is among the
        // signals that call this method.
        cbxColuna->setEnabled(pendentes && chkVencidosAReceber->isChecked());
        cbxDiasCobranca->setEnabled(pendentes);
        cbxDiferenca->setEnabled(true);
    } else {
        chkVencidosAReceber->setEnabled(false);
        cbxColuna->setEnabled(false);
        cbxDiasCobranca->setEnabled(false);
        cbxDiferenca->setEnabled(false);
        // Unlike its neighbours, this box is also unchecked, so it does not return by itself when
        // receivables are chosen again.
        cbxDiferenca->setChecked(false);
    }
    grbSituacao->setEnabled(pagar || receber);
    chkSaldoPedido->setEnabled(compra || venda);
    chkVencidosAPagar->setEnabled(pagar && pendentes);
    for (QWidget *w : {static_cast<QWidget *>(lblCompetencia), static_cast<QWidget *>(edtCompetencia), static_cast<QWidget *>(chkValorOriginal)})
        w->setEnabled(pagar || receber);
    chkSoDiasUteis->setEnabled(pendentes);
    edtDataIniMedia->setEnabled(cbxMedia->isChecked());
    edtDataFimMedia->setEnabled(cbxMedia->isChecked());
    bool algumaOrigem = false, outraOrigem = false;
    // Orders and forecasts, from index 2 on, are noted separately because they do not need a
    // situation to be chosen.
    for (int i = 0; i < clbOrigem->count(); ++i) {
        algumaOrigem = algumaOrigem || Origem(i);
        outraOrigem = outraOrigem || (i >= 2 && Origem(i));
    }
    const bool periodos = edtDias->value() > 0 || edtSemanas->value() > 0 || edtMeses->value() > 0 || edtAnos->value() > 0;
    // A run needs an origin, a base date and at least one period count above zero. Payables alone
    // with neither "Quitados" nor "Pendentes" are refused, while sales orders alone are accepted
    // without a situation.
    const bool pode = algumaOrigem && (quitados || pendentes || outraOrigem) && DataDoCampo(edtDatabase).isValid() && periodos;
    btnImprimir->setEnabled(pode);
    btnVisualizar->setEnabled(pode);
}

// Writes the choices as lines of text. Optional lines test that the control is enabled as well as
// checked, so the text does not announce an option that the run ignores.
QString TRelatorioFluxoCaixa::DescricaoDasOpcoes()
{
    QStringList origens;
    for (int i = 0; i < clbOrigem->count(); ++i)
        if (Origem(i))
            origens << clbOrigem->item(i)->text();
    QStringList linhas{origens.join(QStringLiteral("; "))};
    const bool p = ckbPendentes->isChecked(), q = ckbQuitados->isChecked();
    // With neither situation checked the line stays in place but empty.
    linhas << (p && q ? QStringLiteral("Pendentes e Quitados") : p ? QStringLiteral("Pendentes") : q ? QStringLiteral("Quitados") : QString());
    QString base = QStringLiteral("Data base: ") + Curta(DataDoCampo(edtDatabase));
    // The accrual choice is mentioned only where the company uses it, by the same visibility test
    // as in MontarConsulta.
    if (!edtCompetencia->isHidden()) {
        base += QStringLiteral(" Considerando: ") + edtCompetencia->currentText();
        if (chkValorOriginal->isChecked())
            base += QStringLiteral(" e valor original");
    }
    linhas << base;
    if (chkSaldoPedido->isChecked() && chkSaldoPedido->isEnabled())
        linhas << QStringLiteral("Considerar o saldo dos pedidos");
    if (cbxDiasCobranca->isChecked() && cbxDiasCobranca->isEnabled())
        linhas << QString::fromUtf8("Dias de cobrança: Aplicado para contas a receber pendentes");
    if (chkSoDiasUteis->isChecked() && chkSoDiasUteis->isEnabled())
        linhas << QString::fromUtf8("Apenas dias úteis: Aplicado para contas a receber pendentes");
    linhas << (edtMoeda->text().trimmed().isEmpty() ? QStringLiteral("Valores em real") : QStringLiteral("Valores em ") + edtMoeda->text().trimmed());
    linhas << (rdbCadastro->isChecked()        ? QStringLiteral("Discriminado por cliente/fornecedor")
               : rdbCentroDeCusto->isChecked() ? QStringLiteral("Discriminado por centro de custo")
                                               : QStringLiteral("Discriminado por categoria"));
    if (cbxMedia->isChecked())
        linhas << QString::fromUtf8("Apresentando média mensal do período de: ") + Curta(DataDoCampo(edtDataIniMedia)) + QString::fromUtf8(" até: ")
                      + Curta(DataDoCampo(edtDataFimMedia));
    return linhas.join(u'\n');
}

// Adds the operator's cost-centre restrictions to the description of the typed filter, so that the
// printed report also states limits the user did not type.
QString TRelatorioFluxoCaixa::ObterDescricaoDoFiltro()
{
    return DescreverRestricoesOperador(restricao_, TRelatorioFrp::ObterDescricaoDoFiltro(), troCentroCusto);
}

// Copies the window's state into a record for the engine, which then does not depend on the
// controls.
TOpcoesFluxo TRelatorioFluxoCaixa::Opcoes() const
{
    TOpcoesFluxo o;
    o.Linhas = rdbCadastro->isChecked() ? Discriminacao::Cadastro : rdbCentroDeCusto->isChecked() ? Discriminacao::CentroDeCusto : Discriminacao::Categoria;
    o.Pagar = Origem(0);
    o.Receber = Origem(1);
    o.PedidosCompra = Origem(2);
    o.PedidosVenda = Origem(3);
    o.PrevisoesPagamento = Origem(4);
    o.PrevisoesRecebimento = Origem(5);
    o.Quitados = ckbQuitados->isChecked();
    o.Pendentes = ckbPendentes->isChecked();
    o.Moeda = edtMoeda->text().trimmed();
    o.DataBase = DataDoCampo(edtDatabase);
    o.Dias = edtDias->value();
    o.Semanas = edtSemanas->value();
    o.Meses = edtMeses->value();
    o.Anos = edtAnos->value();
    // A box that is checked but disabled counts as off, because AtualizarControles leaves the
    // check in place.
    o.DiasCobranca = cbxDiasCobranca->isChecked() && Habilitado(cbxDiasCobranca);
    o.DiasUteis = chkSoDiasUteis->isChecked() && Habilitado(chkSoDiasUteis);
    // 0 leaves overdue receivables out, 1 puts them in the first column and 2 in the last. The
    // combo lists the last column first, hence the inversion.
    o.VencidosReceber = chkVencidosAReceber->isChecked() && Habilitado(chkVencidosAReceber) ? (cbxColuna->currentIndex() == 1 ? 1 : 2) : 0;
    o.VencidosPagar = chkVencidosAPagar->isChecked() && Habilitado(chkVencidosAPagar);
    o.Nivel = edtNivel->value();
    o.IncluirNiveisSuperiores = chkIncluirNiveisSuperiores->isChecked();
    o.Ratear = ckbRatear->isChecked();
    o.SaldoPedidos = chkSaldoPedido->isChecked() && Habilitado(chkSaldoPedido);
    // The constructor hides both "do not evolve" boxes, so while they stay hidden these two flags
    // come out true.
    o.EvoluirVencidosReceber = !(chkNaoEvoluirVencidosReceber->isVisible() && chkNaoEvoluirVencidosReceber->isEnabled()
                                 && chkNaoEvoluirVencidosReceber->isChecked());
    o.EvoluirVencidosPagar =
        !(chkNaoEvoluirVencidosPagar->isVisible() && chkNaoEvoluirVencidosPagar->isEnabled() && chkNaoEvoluirVencidosPagar->isChecked());
    o.Media = cbxMedia->isChecked();
    return o;
}

// Fills the insertion points of the base with the parts the choices ask for and removes the
// others. The date swap comes last but reaches just the documents part, since the other parts do
// not contain the marked expressions.
QString TRelatorioFluxoCaixa::MontarConsulta() const
{
    QString sql = qryBase;
    sql.replace(QStringLiteral("/*PEDFIN*/"), Origem(2) || Origem(3) ? qryPedfin : QString());
    // The box must be enabled too, as the difference makes sense only together with receivables.
    sql.replace(QStringLiteral("/*DifImpostos*/"), cbxDiferenca->isChecked() && cbxDiferenca->isEnabled() ? qryDifImpostos : QString());
    sql.replace(QStringLiteral("/*Media*/"), cbxMedia->isChecked() ? qryMediaBase : QString());
    // Index 0 still goes through the call, because the original value can be requested together
    // with the due date.
    if (!edtCompetencia->isHidden() && edtCompetencia->isEnabled())
        sql = TrocarCompetencia(sql, edtCompetencia->currentIndex(), chkValorOriginal->isChecked());
    return sql;
}

// The base date is passed along with the account choices, so that balances taken from accounts
// refer to the start of the flow; a typed balance is handed over as text.
double TRelatorioFluxoCaixa::CalcularSaldoInicial()
{
    return SaldoInicialDasContas(rdbInformarSaldo->isChecked(), edtSaldoInicial->text(), rdbEscolherContas->isChecked(), clbContas,
                                 chkSTicado->isChecked(), DataDoCampo(edtDatabase));
}

// Runs the report: calculates the balance, composes the statement and its parameters, lets the
// engine generate the table and hands everything to a new preview. Failures surface as exceptions
// before the preview exists, so no half-filled window is left behind.
TVisualizacaoDeRelatorio *TRelatorioFluxoCaixa::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    // Kept in a member because PrepararTelaDeVisualizacao needs the same figure later.
    saldoInicial_ = CalcularSaldoInicial();
    TFluxoEvolucao evolucao(this);
    // The progress window is a local object; if it freed itself on closing, it would be destroyed
    // a second time at the end of the function.
    evolucao.LiberarAoFechar = false;
    auto motor = std::make_unique<TdtmDadosFluxoCaixa>(&evolucao);
    const TOpcoesFluxo o = Opcoes();
    // The filter and the permitted cost centres reach the statement with their values bound.
    db::Dataset consulta(QStringLiteral("qryBase"));
    // A dataset used just to compose: AplicarFiltro works on it, and the resulting text and values
    // are then copied to the engine without opening it.
    consulta.setSql(MontarConsulta());
    AplicarFiltro(consulta);
    motor->qryBase = consulta.sqlText();
    // Parameters still without a value are skipped. With the average chosen, its three date
    // parameters are in the text but not yet filled; they are added below and must not be passed
    // as nulls.
    for (int i = 0; i < consulta.params().count(); ++i) {
        const db::Param &p = consulta.params()[i];
        if (!p.value().isNull())
            motor->Parametros.append({p.name(), p.value()});
    }
    if (o.Media) {
        const QDate de = DataDoCampo(edtDataIniMedia), ate = DataDoCampo(edtDataFimMedia);
        // Both dates are required and may not be reversed; the same day twice is accepted and
        // counts as one month.
        if (!de.isValid() || !ate.isValid() || ate < de)
            throw EErro(QString::fromUtf8("Informe o período da média mensal"));
        // The first two dates give the divisor: from 15/01 to 31/03 there are two month changes,
        // plus one, so the sum is divided by 3. Months count whole, even when the period begins in
        // the middle of one.
        motor->Parametros.append({QStringLiteral("MediaInicio"), QDateTime(de, QTime(0, 0))});
        motor->Parametros.append({QStringLiteral("MediaFim"), QDateTime(ate, QTime(0, 0))});
        // The upper limit is the day after and is compared with "<", so documents of the last day
        // are included even if their date carries a time.
        motor->Parametros.append({QStringLiteral("MediaAte"), QDateTime(ate.addDays(1), QTime(0, 0))});
    }
    // A second copy receives the restriction; o stays as read from the window and still configures
    // the preview below.
    TOpcoesFluxo opcoes = o;
    {
        // The restriction comes as a condition plus its values. The condition travels in the
        // options and the values join the engine's parameters; passing one without the other would
        // leave the statement incomplete.
        const TRestricaoSQL r = MontarRestricaoOperador(restricao_, QString(), QStringLiteral("CentroDeCusto"), troCentroCusto);
        opcoes.Restricao = r.Condicao;
        for (const auto &par : r.Parametros)
            motor->Parametros.append(par);
    }
    evolucao.Iniciar();
    const bool gerado = motor->GerarFluxo(opcoes);
    evolucao.Terminar(false);
    // Nothing was generated, so the run ends here and no preview is created.
    if (!gerado)
        throw EAbort();
    // Created under the main window and not under this options window, so closing the options does
    // not take the preview along.
    auto *v = new TRelatorioFluxoCaixaVisualizacao(ui::mainWindow());
    v->Chave = o.Linhas;
    v->Media = o.Media;
    v->SaldoInicial = saldoInicial_;
    // Codes of people and companies have no mask. This has to be read before the engine is moved
    // away on the next statement.
    if (o.Linhas != Discriminacao::Cadastro)
        v->Mascara = motor->Mascara(o.Linhas == Discriminacao::CentroDeCusto);
    // The preview becomes the owner of the engine, from which MontarRelatorio asks the name of the
    // result table; motor is empty after this line.
    v->Motor = std::move(motor);
    v->MontarRelatorio();
    return v;
}

// Passes the opening balance and the average option to the report's variables. It does nothing
// when the current preview is of another type or does not exist.
void TRelatorioFluxoCaixa::PrepararTelaDeVisualizacao()
{
    auto *tela = qobject_cast<TRelatorioFluxoCaixaVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    report::Variables &v = tela->Relatorio.variables();
    // Written with a decimal point and no thousands separator, as in "1234.50", because this is a
    // value for the report engine and not text to be read. All three balance variables start from
    // it.
    const QString saldo = QString::number(saldoInicial_, 'f', 2);
    v.setValue(QStringLiteral("SaldoInicial"), saldo);
    v.setValue(QStringLiteral("SaldoInicialBase"), saldo);
    v.setValue(QStringLiteral("SaldoFinal"), saldo);
    v.setValue(QStringLiteral("Media"), cbxMedia->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Reopens the datasets if they were closed and returns both to the first row. It runs no query, so
// printing again uses the figures of the run that created the preview.
void TRelatorioFluxoCaixa::AbrirDataSets()
{
    // the form's rows were read from the engine's table when it was made
    auto *tela = qobject_cast<TRelatorioFluxoCaixaVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    if (!tela->Linhas.isActive())
        tela->Linhas.open();
    if (!tela->Resumo.isActive())
        tela->Resumo.open();
    tela->Linhas.first();
    tela->Resumo.first();
}

// Opens the options window under the main window, handing over ownership of the requester. The
// hourglass object lasts until the function returns, which covers the construction with its
// queries.
void AbrirRelatorioFluxoCaixa(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TRelatorioFluxoCaixa(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf
