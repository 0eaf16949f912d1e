/*
 * Produces the daily cash-flow evolution report in three variants: totals per day, the same for
 * one bank account, and a detailed one listing documents. One options window and one preview class
 * serve them all, and the class name in the TMembroFinanceiro they receive picks the variant.
 * CriarTelaDeVisualizacao drives the run: it collects the options, works out the opening balance,
 * reads the movements into memory and hands both to the preview. The preview accumulates the
 * running balance into text rows in Linhas and publishes typed rows in Movimento for stored
 * models. The opening balance stays in saldoInicial_ for PrepararTelaDeVisualizacao, which runs on
 * the finished preview.
 */
#include "Sf/relatorios/EvolucaoDiaria.h"

#include "Sf/relatorios/ListaEmColunas.h"
#include "Sf/relatorios/FormaDosRelatorios.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/fluxo/ListasDoFluxo.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "Sf/relatorios/MembrosFinanceiros.h"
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
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <map>
#include <tuple>

namespace sf {

namespace {

// One branch of the movements: a settled row at its payment date and paid value, any other
// at its due date and value; a blank situation is pending.
QString Ramo(const QString &linha, const QString &documento, bool pagar, bool parcela, bool porConta, bool previsao)
{
    // The same expression serves the date, the value and the filter, so a row cannot be filtered
    // as one situation and dated as another. A SITPGTO of two spaces is trimmed to an empty text,
    // becomes null and then 'P'.
    const QString situacao = QStringLiteral("coalesce(nullif(rtrim(%1.SITPGTO), ''), 'P')").arg(linha);
    // Payables get a minus sign here, so later steps tell entries from exits by the sign alone and
    // a day's result is a plain sum.
    QString sql = QStringLiteral("select case when %2 = :QUITADO then %1.DATAPGTO else %1.DATAVENC end as Data, "
                                 "%3(case when %2 = :QUITADO then %1.VALORPAGO else %1.VALOR end) as Valor "
                                 "from %4 %1")
                      .arg(linha, situacao, pagar ? QStringLiteral("-") : QString(),
                           (pagar ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC")) + (parcela ? QStringLiteral("VC") : QString()));
    if (parcela)
        sql += QStringLiteral(" join %1 %2 on %2.NUMINT = %3.NUMINT").arg(pagar ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC"), documento, linha);
    // The caller switches a situation off by binding a value that stands for neither, so the text
    // of the statement does not change with the ticks.
    sql += QStringLiteral(" where %1 in (:QUITADO, :PENDENTE)").arg(situacao);
    if (previsao)
        sql += QStringLiteral(" and %1.TIPO = :PREVISAO").arg(linha);
    // a document split in instalments moves by them, not again by its own total
    if (!parcela)
        sql += QStringLiteral(" and not exists (select 1 from %1VC x where x.NUMINT = %2.NUMINT)")
                   .arg(pagar ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC"), linha);
    // In the per-account statement forecasts have branches of their own, so the ordinary document
    // branch leaves them out; otherwise they would count twice. The coalesce matters because a
    // null TIPO compared with <> is unknown, and the row would be lost.
    if (porConta && !parcela && !previsao)
        sql += QString::fromUtf8(" and coalesce(%1.TIPO, '') <> 'Previsão'").arg(linha);
    // The account is read from the document, also for an instalment, which reaches it through the
    // join on NUMINT.
    if (porConta)
        sql += QStringLiteral(" and %1.CODCONTA = :CODCONTA").arg(parcela ? documento : linha);
    return sql;
}

} // namespace

// Joins the movement branches under a calendar of day numbers, so a day without movement still
// comes out, with zeros. From 01/03 to 03/03 the numbers are 0, 1 and 2; a period that ends before
// it starts gives no row. The caller turns N back into a date by adding it to the first day.
QString SqlDaEvolucaoDiaria(bool porConta)
{
    QStringList ramos;
    // Four branches cover payables and receivables, each as whole documents and as instalments.
    // Whole documents use the alias d and instalments v, with d then naming the joined document.
    for (bool pagar : {true, false})
        for (bool parcela : {false, true})
            ramos << Ramo(parcela ? QStringLiteral("v") : QStringLiteral("d"), QStringLiteral("d"), pagar, parcela, porConta, false);
    // Forecast documents enter through two further branches, one per side, which the PREVISAO
    // parameter can empty without changing the statement.
    if (porConta)
        for (bool pagar : {false, true})
            ramos << Ramo(QStringLiteral("d"), QStringLiteral("d"), pagar, false, true, true);
    // the days are numbered from the first, so the movements meet them by a whole number and a
    // movement at any hour of a day counts on that day
    return QStringLiteral("with Dias (N) as (\n"
                          "  select 0 as N where datediff(day, :DATAINI, :DATAFIM) >= 0\n"
                          "  union all\n"
                          "  select N + 1 from Dias where N < datediff(day, :DATAINI, :DATAFIM)\n"
                          ")\n"
                          "select Dias.N, coalesce(m.Entradas, 0) as Entradas, coalesce(m.[Saídas], 0) as [Saídas]\n"
                          "from Dias left join (\n"
                          "  select datediff(day, :DATAINI, t.Data) as N,\n"
                          "         sum(case when t.Valor > 0 then t.Valor else 0 end) as Entradas,\n"
                          "         sum(case when t.Valor < 0 then t.Valor else 0 end) as [Saídas]\n"
                          "  from (\n")
           + ramos.join(QStringLiteral("\n  union all\n"))
           + QStringLiteral("\n  ) t\n"
                            "  where t.Data >= :DATAINI and t.Data < :DATAATE\n"
                            "  group by datediff(day, :DATAINI, t.Data)\n"
                            ") m on m.N = Dias.N\n"
                            "order by Dias.N");
}

// Lists single movements instead of daily sums. Values keep their own sign and the side travels in
// FLUXO, so LerEvolucaoAnalitica decides the column by that text. The first select names the
// columns for the whole union, so later branches must keep the same order of columns. With union
// all, two identical movements both survive and are added up later.
QString SqlDaEvolucaoAnalitica(bool previsoes)
{
    QStringList ramos;
    for (bool pagar : {true, false})
        for (bool parcela : {false, true}) {
            const QString linha = parcela ? QStringLiteral("v") : QStringLiteral("d");
            const QString doc = pagar ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC");
            // With forecasts included, documents are placed by due date, the same date the
            // forecast rows use. Without them the payment date comes first and the due date fills
            // in when there is none.
            const QString data = previsoes ? QStringLiteral("%1.DATAVENC").arg(linha) : QStringLiteral("coalesce(%1.DATAPGTO, %1.DATAVENC)").arg(linha);
            // The left join keeps a document whose party is not in CADASTRO, with an empty name.
            // Documents typed as forecasts are left out, so forecast lines come solely from
            // DOCPREVG, under their own Tipo.
            QString r = QString::fromUtf8("select 'Realizado' as Tipo, '%1' as FLUXO, %2 as Vencimento, c.IDENT as [Identificação], "
                                          "c.NOMECAD as [Razão Social], d.NUMINT as Interno, d.CODDOC as coddoc, d.NUMDOC as numdoc, "
                                          "d.SERDOC as serdoc, d.HISTORICO as [Histórico], %3.VALOR as Valor\n"
                                          "from %4 %3%5 left join CADASTRO c on c.NUMCAD = d.%6\n"
                                          "where coalesce(d.TIPO, '') <> 'Previsão' and coalesce(nullif(rtrim(%3.SITPGTO), ''), 'P') in (:QUITADO, :PENDENTE)"
                                          " and %2 >= :DATAINI and %2 < :DATAATE")
                            .arg(pagar ? QStringLiteral("-") : QStringLiteral("+"), data, linha, doc + (parcela ? QStringLiteral("VC") : QString()),
                                 parcela ? QStringLiteral(" join %1 d on d.NUMINT = v.NUMINT").arg(doc) : QString(),
                                 pagar ? QStringLiteral("FORNECEDOR") : QStringLiteral("CLIENTE"));
            // A document that has instalments is represented by them; listing its own total as
            // well would double it.
            if (!parcela)
                r += QStringLiteral(" and not exists (select 1 from %1VC x where x.NUMINT = d.NUMINT)").arg(doc);
            ramos << r;
            // The test on parcela adds the forecasts once per side; without it they would appear
            // in both the document pass and the instalment pass. These rows have no situation
            // filter, so the Quitados and Pendentes ticks do not affect them.
            if (previsoes && !parcela)
                ramos << QString::fromUtf8("select 'Previsão', g.FLUXO, g.DATAVENC, c.IDENT, c.NOMECAD, g.NUMINT, g.CODDOC, g.NUMDOC, g.SERDOC, "
                                           "g.HISTORICO, g.VALOR\nfrom DOCPREVG g left join CADASTRO c on c.NUMCAD = g.NUMCAD\n"
                                           "where g.FLUXO = '%1' and g.VALOR > 0 and g.DATAVENC >= :DATAINI and g.DATAVENC < :DATAATE")
                             .arg(pagar ? QStringLiteral("-") : QStringLiteral("+"));
        }
    return ramos.join(QStringLiteral("\nunion all\n"));
}

// Reads the detailed movements and merges those that share day, side, type, party, document and
// history. The result is ordered by day, which MontarAnalitico needs to form its daily totals. A
// missing end of the period gives an empty list without touching the database.
std::vector<TMovimentoAnalitico> LerEvolucaoAnalitica(db::Connection &conexao, const TOpcoesEvolucao &o)
{
    std::vector<TMovimentoAnalitico> r;
    if (!o.DataInicial.isValid() || !o.DataFinal.isValid())
        return r;
    db::Dataset q(QStringLiteral("Movimento"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    q.setSql(SqlDaEvolucaoAnalitica(o.Previsoes));
    q.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(o.DataInicial, QTime(0, 0)));
    // The upper limit is midnight of the day after the last and is compared with <, so a movement
    // at 18:30 on the last day is included.
    q.paramByName(QStringLiteral("DATAATE")).setValue(QDateTime(o.DataFinal.addDays(1), QTime(0, 0)));
    // neither situation ticked keeps the pending ones, as the statement stands
    const bool quitados = o.Quitados, pendentes = o.Pendentes || !o.Quitados;
    // With both boxes clear, quitados is false and pendentes true, so the run reads pending
    // documents. LerEvolucaoDiaria treats the same case differently: there both situations are
    // switched off.
    q.paramByName(QStringLiteral("QUITADO")).setValue(quitados ? QStringLiteral("Q") : QStringLiteral("#"));
    q.paramByName(QStringLiteral("PENDENTE")).setValue(pendentes ? QStringLiteral("P") : QStringLiteral("#"));
    q.open();
    // one line per day, side, party, document and history, its values summed
    std::map<std::tuple<QDate, int, QString, QString, qint64, QString, QString, QString>, TMovimentoAnalitico> grupos;
    const auto texto = [&](const QString &c) { return q.fieldByName(c).asString().trimmed(); };
    for (; !q.eof(); q.next()) {
        TMovimentoAnalitico m;
        m.Tipo = texto(QStringLiteral("Tipo"));
        m.Vencimento = q.fieldByName(QStringLiteral("Vencimento")).asDateTime().date();
        m.Identificacao = texto(QString::fromUtf8("Identificação"));
        m.RazaoSocial = texto(QString::fromUtf8("Razão Social"));
        m.Interno = q.fieldByName(QStringLiteral("Interno")).asLargeInt();
        // Code, number and series are joined by spaces and trimmed at the ends, so "NF", "123" and
        // an empty series give "NF 123".
        m.Documento = QStringList{texto(QStringLiteral("coddoc")), texto(QStringLiteral("numdoc")), texto(QStringLiteral("serdoc"))}.join(u' ').trimmed();
        m.Historico = texto(QString::fromUtf8("Histórico"));
        const bool receber = texto(QStringLiteral("FLUXO")) == u"+";
        // The key order is also the print order: day first, then receipts (0) before payments (1),
        // then type, name and document. try_emplace keeps the first row of a group and returns it
        // for later ones, so two rows of 100.00 and 50.00 with the same key end as one line of
        // 150.00.
        auto [it, novo] = grupos.try_emplace({m.Vencimento, receber ? 0 : 1, m.Tipo, m.RazaoSocial, m.Interno, m.Documento, m.Historico, m.Identificacao}, m);
        (receber ? it->second.Receber : it->second.Pagar) += q.fieldByName(QStringLiteral("Valor")).asFloat();
    }
    // The map is walked in key order and its values are moved out, as the groups are not used
    // again.
    for (auto &[k, m] : grupos)
        r.push_back(std::move(m));
    return r;
}

// Returns one entry per calendar day of the period, in date order, with exits negative. A period
// without movement still gives its days with zeros, so an empty result means a missing or reversed
// period rather than a lack of documents.
std::vector<TDiaDoFluxo> LerEvolucaoDiaria(db::Connection &conexao, const TOpcoesEvolucao &o)
{
    std::vector<TDiaDoFluxo> dias;
    // no calendar without both ends of the period
    if (!o.DataInicial.isValid() || !o.DataFinal.isValid())
        return dias;
    db::Dataset q(QStringLiteral("Movimento"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    q.setSql(SqlDaEvolucaoDiaria(o.Conta != 0));
    // Parameters are set if the statement has them: PREVISAO and CODCONTA appear in the
    // per-account text alone, while the PREVISAO call below is made for both.
    const auto param = [&](const char *nome, const QVariant &v) {
        if (db::Param *p = q.findParam(QString::fromLatin1(nome)))
            p->setValue(v);
    };
    param("DATAINI", QDateTime(o.DataInicial, QTime(0, 0)));
    param("DATAFIM", QDateTime(o.DataFinal, QTime(0, 0)));
    param("DATAATE", QDateTime(o.DataFinal.addDays(1), QTime(0, 0)));
    // a situation not asked for matches no row, a blank one included
    param("QUITADO", o.Quitados ? QVariant(QStringLiteral("Q")) : QVariant(QStringLiteral("#")));
    param("PENDENTE", o.Pendentes ? QVariant(QStringLiteral("P")) : QVariant(QStringLiteral("#")));
    // Forecasts count as pending, so they need both ticks; with Pendentes off the parameter gets a
    // value meant to match no type.
    param("PREVISAO", o.Pendentes && o.Previsoes ? QVariant(QString::fromUtf8("Previsão")) : QVariant(QStringLiteral("#")));
    if (o.Conta != 0)
        param("CODCONTA", QString::number(o.Conta)); // the documents keep the account as text
    q.open();
    // The fields are looked up once before the loop, since they stay the same objects while the
    // cursor moves.
    db::Field &n = q.fieldByName(QStringLiteral("N"));
    db::Field &entradas = q.fieldByName(QStringLiteral("Entradas"));
    db::Field &saidas = q.fieldByName(QString::fromUtf8("Saídas"));
    // N is the distance from the first day, so for a period starting on 01/03 the value 2 becomes
    // 03/03.
    for (; !q.eof(); q.next())
        dias.push_back({o.DataInicial.addDays(n.asInteger()), entradas.asFloat(), saidas.asFloat()});
    return dias;
}

// ---------------------------------------------------------------------------------------------

TRelatorioEvolucaoDiariaVisualizacao::TRelatorioEvolucaoDiariaVisualizacao(const TMembroFinanceiro &membro, QWidget *dono)
    : TVisualizacaoDeRelatorio(dono)
{
    // mid(1) drops the first letter of the class name, so the object is named without its leading
    // T.
    setObjectName(QString::fromLatin1(membro.Visualizacao).mid(1));
    setWindowTitle(QString::fromUtf8(membro.LegendaDaVisualizacao));
    Linhas.setLocal(true);
    report::Page &p = PaginaDaTabela(Relatorio, Linhas, membro.Titulos, 40);
    const double largura = p.printableWidth();
    // the per-account report heads its page with its title and the account chosen
    const bool porConta = qstrcmp(membro.Classe, "TRelatorioEvolucaoDiariaPorContaCorrente") == 0;
    // The opening balance sits at the top of the band unless title and account come first. Those
    // use 0 to 14 and 16 to 30, so the balance then starts at 32 and the band grows from 16 to 48.
    const double y = porConta ? 32 : 0;
    report::Band &topo = p.addBand(report::BandType::ReportTitle, QStringLiteral("bndSaldoInicial"), QRectF(0, 0, largura, y + 16));
    if (porConta) {
        report::Memo &titulo = topo.addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, largura, 14),
                                            QString::fromUtf8("Evolução diária prevista por conta corrente"));
        QFont f = titulo.font();
        f.setBold(true);
        titulo.setFont(f);
        titulo.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The names in brackets are report variables; PrepararTelaDeVisualizacao fills Banco and
        // NomeBanco after the layout is built.
        topo.addMemo(QStringLiteral("memConta"), QRectF(0, 16, largura, 14), QStringLiteral(" Conta: [Banco] - [NomeBanco]"));
    }
    topo.addMemo(QStringLiteral("memSaldoInicial"), QRectF(0, y, largura, 14),
                 QString::fromUtf8("Saldo inicial do período : [SaldoInicial]"));
    std::vector<TColunaDeTexto> colunas;
    // The printable width is shared equally among the titles, so adding a title narrows the
    // others.
    for (int i = 0; i < membro.Titulos.size(); ++i)
        colunas.push_back({membro.Titulos.at(i), largura / membro.Titulos.size(), i != 0});
    ColunasDaTabela(p, Linhas.name(), colunas, QStringLiteral("bndCabecalho"), QStringLiteral("bndMovimento"), 4);
    // the per-account report marks a day's total, the running balance and the opening balance
    // below zero; the analytic report its forecast lines
    const auto destacar = [this](const QString &objeto, const QString &condicao) {
        // An object that is absent or is not a memo is passed over, so a layout without one of the
        // columns still builds.
        if (auto *m = dynamic_cast<report::Memo *>(Relatorio.findObject(objeto))) {
            m->setHighlightCondition(condicao);
            m->setHighlightColor(QColor(0xFF, 0xC8, 0xC8));
        }
    };
    // The rows hold amounts already formatted as text, so a negative one is recognised by its
    // first character and not by a numeric comparison.
    const auto negativo = [](const QString &valor) { return QStringLiteral("COPY(%1, 1, 1) = '-'").arg(valor); };
    if (porConta) {
        // Columns 3 and 4 are the day's result and the running balance, in the order
        // MontarRelatorio writes them. Reordering the titles would move the highlight to other
        // figures.
        for (int i : {3, 4})
            if (i < membro.Titulos.size())
                destacar(QStringLiteral("mdt%1").arg(i), negativo(QStringLiteral("[%1.\"%2\"]").arg(Linhas.name(), membro.Titulos.at(i))));
        destacar(QStringLiteral("memSaldoInicial"), negativo(QStringLiteral("[SaldoInicial]")));
    } else if (const int tipo = int(membro.Titulos.indexOf(QStringLiteral("Tipo"))); tipo >= 0) {
        // The condition goes on the memo of each column, so a forecast is coloured across its
        // whole line.
        for (int i = 0; i < membro.Titulos.size(); ++i)
            destacar(QStringLiteral("mdt%1").arg(i), QString::fromUtf8("[%1.\"Tipo\"] = 'Previsão'").arg(Linhas.name()));
    }
}

// Turns the days into printed rows and carries the balance forward from one to the next. The days
// must come in date order, as LerEvolucaoDiaria returns them.
void TRelatorioEvolucaoDiariaVisualizacao::MontarRelatorio(const std::vector<TDiaDoFluxo> &dias, double saldoInicial)
{
    Linhas.close();
    Linhas.open();
    double saldo = saldoInicial;
    for (const TDiaDoFluxo &d : dias) {
        // Exits are already negative, so both are added. From an opening 1000.00, entries of
        // 200.00 and exits of -50.00 give a day's result of 150.00 and a balance of 1150.00.
        saldo += d.Entradas + d.Saidas;
        AcrescentarLinha(Linhas, QStringList{d.Dia.toString(QStringLiteral("dd/MM/yyyy")), Valor(d.Entradas), Valor(d.Saidas),
                                                Valor(d.Entradas + d.Saidas), Valor(saldo)});
    }
    Linhas.first();
    Relatorio.variables().setValue(QStringLiteral("SaldoInicial"), Valor(saldoInicial));
    // After the loop saldo is the closing balance; with no days it equals the opening one.
    Relatorio.variables().setValue(QStringLiteral("SaldoFinal"), Valor(saldo));
    // the statement's day rows for a stored model, the exits negative
    PublicarConjunto(Relatorio, Movimento,
                     {{QStringLiteral("Vencimento"), db::FieldType::DateTime},
                      {QString::fromUtf8("Saídas"), db::FieldType::Float},
                      {QStringLiteral("Entradas"), db::FieldType::Float}});
    // Values are matched to columns by position, so this order must follow the field list above:
    // date, exits, entries.
    for (const TDiaDoFluxo &d : dias)
        AcrescentarValores(Movimento, {QDateTime(d.Dia, QTime(0, 0)), d.Saidas, d.Entradas});
    Movimento.first();
}

// Prints the movements one by one with the running balance, closes each day with a totals line and
// ends with the grand total. It expects the lines of a day to be adjacent, as LerEvolucaoAnalitica
// delivers them; a day split in two would get two totals lines.
void TRelatorioEvolucaoDiariaVisualizacao::MontarAnalitico(const std::vector<TMovimentoAnalitico> &linhas, double saldoInicial)
{
    Linhas.close();
    Linhas.open();
    const auto linha = [&](std::initializer_list<std::pair<int, QString>> valores) { AcrescentarLinha(Linhas, valores); };
    double saldo = saldoInicial, receber = 0, pagar = 0;
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    // The outer loop handles one day per turn and has no increment of its own: the inner loop
    // advances i. It always takes at least one line, because the first one supplies the day being
    // compared, so the outer loop cannot stall.
    for (size_t i = 0; i < linhas.size();) {
        const QDate dia = linhas[i].Vencimento;
        double r = 0, p = 0;
        for (; i < linhas.size() && linhas[i].Vencimento == dia; ++i) {
            const TMovimentoAnalitico &m = linhas[i];
            // Here both amounts keep the sign of the document, so payments are subtracted, unlike
            // in MontarRelatorio where exits come negative.
            saldo += m.Receber - m.Pagar;
            r += m.Receber;
            p += m.Pagar;
            linha({{0, dia.toString(QStringLiteral("dd/MM/yyyy"))}, {1, m.Identificacao}, {2, m.Documento}, {3, m.Historico},
                   {4, Valor(m.Receber)}, {5, Valor(m.Pagar)}, {6, Valor(saldo)}, {7, m.Tipo}});
        }
        // The day's line fills the receipt and payment columns and leaves the balance column
        // blank, since the last movement above it already shows the balance.
        linha({{0, QStringLiteral("Totais do dia: ") + local.toString(dia, QLocale::LongFormat)}, {4, Valor(r)}, {5, Valor(p)}});
        receber += r;
        pagar += p;
    }
    // This line is written even without movements; it then shows zero totals and the opening
    // balance.
    linha({{0, QStringLiteral("Total geral:")}, {4, Valor(receber)}, {5, Valor(pagar)}, {6, Valor(saldo)}});
    Linhas.first();
    Relatorio.variables().setValue(QStringLiteral("SaldoInicial"), Valor(saldoInicial));
    Relatorio.variables().setValue(QStringLiteral("SaldoFinal"), Valor(saldo));
    // the statement's grouped lines for a stored model; the party's identification also under
    // the name the models have always read it by
    PublicarConjunto(Relatorio, Movimento,
                     {{QStringLiteral("Tipo"), db::FieldType::String, 10},
                      {QStringLiteral("Vencimento"), db::FieldType::DateTime},
                      {QString::fromUtf8("Identificação"), db::FieldType::String, 40},
                      {QString::fromUtf8("Indentificação"), db::FieldType::String, 40},
                      {QString::fromUtf8("Razão Social"), db::FieldType::String, 120},
                      {QStringLiteral("Interno"), db::FieldType::LargeInt},
                      {QStringLiteral("Documento"), db::FieldType::String, 60},
                      {QString::fromUtf8("Histórico"), db::FieldType::String, 255},
                      {QStringLiteral("Receber"), db::FieldType::Float},
                      {QStringLiteral("Pagar"), db::FieldType::Float}});
    // Identificacao is passed twice on purpose, once for each of the two column names declared
    // above. The values follow that list by position.
    for (const TMovimentoAnalitico &m : linhas)
        AcrescentarValores(Movimento, {m.Tipo, QDateTime(m.Vencimento, QTime(0, 0)), m.Identificacao, m.Identificacao, m.RazaoSocial, m.Interno,
                                       m.Documento, m.Historico, m.Receber, m.Pagar});
    Movimento.first();
}

// ---------------------------------------------------------------------------------------------

TRelatorioEvolucaoDiaria::TRelatorioEvolucaoDiaria(const TMembroFinanceiro &membro, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), membro_(membro)
{
    // Builds the options for the variant in membro. Controls that belong to another variant are
    // not created, and the other methods test the pointers to find out which ones exist.
    setObjectName(QString::fromLatin1(membro.Classe).mid(1));
    setWindowTitle(QString::fromUtf8(membro.Legenda));
    const bool porConta = PorConta();
    // Without the data module the window still builds, with the account lists left empty.
    if (ModuloDados) {
        qryContas.setConnection(&ModuloDados->Empresa);
        qryContas.setLockType(db::LockType::ReadOnly);
    }
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDaEvolucao"));
    auto *grade = new QGridLayout(painel);
    const auto marca = [&](const QString &nome, const QString &texto, QWidget *pai) {
        auto *c = new QCheckBox(texto, pai);
        c->setObjectName(nome);
        // The tick is registered under the control's name, so renaming a control loses the value
        // remembered for it.
        Memoria.addBoolean(nome + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
        return c;
    };
    const auto escolha = [&](const QString &nome, const QString &texto, QWidget *pai) {
        auto *r = new QRadioButton(texto, pai);
        r->setObjectName(nome);
        // A remembered false is ignored: in a group of radio buttons the choice is restored by the
        // one saved as true, which clears the others.
        Memoria.addBoolean(nome + QStringLiteral(".Checked"), [r] { return r->isChecked(); }, [r](bool v) {
            if (v)
                r->setChecked(true);
        });
        return r;
    };

    auto *grbPeriodo = new QGroupBox(QString::fromUtf8("Período"), painel);
    auto *lp = new QGridLayout(grbPeriodo);
    edtDataInicial = CriarDataOpcional(grbPeriodo, QStringLiteral("edtDataInicial"));
    edtDataFinal = CriarDataOpcional(grbPeriodo, QStringLiteral("edtDataFinal"));
    // Dates are remembered in ISO form, which does not depend on the regional settings. An empty
    // or unreadable text leaves the control as it is.
    for (QDateEdit *d : {edtDataInicial, edtDataFinal})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
                d->setDate(dia);
        });
    auto *lblDe = new QLabel(QStringLiteral("De"), grbPeriodo);
    lblDe->setBuddy(edtDataInicial);
    auto *lblAte = new QLabel(QString::fromUtf8("Até"), grbPeriodo);
    lblAte->setBuddy(edtDataFinal);
    lp->addWidget(lblDe, 0, 0);
    lp->addWidget(edtDataInicial, 0, 1);
    lp->addWidget(lblAte, 0, 2);
    lp->addWidget(edtDataFinal, 0, 3);
    grade->addWidget(grbPeriodo, 0, 0, 1, 2);

    auto *grbSituacao = new QGroupBox(QString::fromUtf8("Situação"), painel);
    auto *ls = new QVBoxLayout(grbSituacao);
    ckbQuitados = marca(QStringLiteral("ckbQuitados"), QStringLiteral("Quitados"), grbSituacao);
    ckbPendentes = marca(QStringLiteral("ckbPendentes"), QStringLiteral("Pendentes"), grbSituacao);
    ls->addWidget(ckbQuitados);
    ls->addWidget(ckbPendentes);
    // Pending documents start ticked except in the per-account report, where the user picks the
    // situation.
    ckbPendentes->setChecked(!porConta);
    // The two forecast boxes are separate controls: ckbPrevisoes exists for the per-account report
    // and depends on Pendentes, while cbxPrevisoes belongs to the detailed report and stands
    // alone. Opcoes joins them in one flag.
    if (porConta) {
        ckbPrevisoes = marca(QStringLiteral("ckbPrevisoes"), QString::fromUtf8("Previsões"), grbSituacao);
        ls->addWidget(ckbPrevisoes);
    }
    if (Analitico()) {
        cbxPrevisoes = marca(QStringLiteral("cbxPrevisoes"), QString::fromUtf8("Considerar previsões"), painel);
        grade->addWidget(cbxPrevisoes, 3, 0, 1, 2);
    }
    grade->addWidget(grbSituacao, 1, 0);

    grbConsiderarSaldo = new QGroupBox(QStringLiteral("Cosiderar saldo"), painel);
    grbConsiderarSaldo->setObjectName(QStringLiteral("grbConsiderarSaldo"));
    auto *lc = new QVBoxLayout(grbConsiderarSaldo);
    rdbSaldoAtual = escolha(QStringLiteral("rdbSaldoAtual"), QStringLiteral("Atual"), grbConsiderarSaldo);
    rdbSaldoInicial = escolha(QStringLiteral("rdbSaldoInicial"), QString::fromUtf8("Inicial do período"), grbConsiderarSaldo);
    rdbSaldoAtual->setChecked(true);
    chkSTicado = marca(QStringLiteral("chkSTicado"), QStringLiteral("Ticado"), grbConsiderarSaldo);
    for (QWidget *w : {static_cast<QWidget *>(rdbSaldoAtual), static_cast<QWidget *>(rdbSaldoInicial), static_cast<QWidget *>(chkSTicado)})
        lc->addWidget(w);
    grade->addWidget(grbConsiderarSaldo, 1, 1);

    if (porConta) {
        auto *caixa = new QWidget(painel);
        auto *lx = new QGridLayout(caixa);
        lx->setContentsMargins(0, 0, 0, 0);
        edtConta = new QLineEdit(caixa);
        edtConta->setObjectName(QStringLiteral("edtConta"));
        cbxConta = new QComboBox(caixa);
        cbxConta->setObjectName(QStringLiteral("cbxConta"));
        auto *lbl = new QLabel(QStringLiteral("Conta corrente"), caixa);
        lbl->setBuddy(edtConta);
        lx->addWidget(lbl, 0, 0);
        lx->addWidget(edtConta, 0, 1);
        lx->addWidget(cbxConta, 0, 2);
        grade->addWidget(caixa, 2, 0, 1, 2);
        // the drop-down lists the bank's name and the account's code; the box shows the name
        auto *contas = new QStandardItemModel(0, 2, cbxConta);
        contas->setHorizontalHeaderLabels({QStringLiteral("NOMEBANCO"), QStringLiteral("CODCONTA")});
        if (ModuloDados) {
            AbrirContas(qryContas, false);
            for (qryContas.first(); !qryContas.eof(); qryContas.next()) {
                const int codigo = qryContas.fieldByName(QStringLiteral("CODCONTA")).asInteger();
                auto *nome = new QStandardItem(qryContas.fieldByName(QStringLiteral("NOMEBANCO")).asString().trimmed());
                // The code is kept in the user role of the name's item, the role itemData and
                // findData use by default, so both connections below work from the code and not
                // from the text shown.
                nome->setData(codigo, Qt::UserRole);
                contas->appendRow({nome, new QStandardItem(QString::number(codigo))});
            }
        }
        MostrarListaEmColunas(cbxConta, contas);
        // No account is chosen at the start, so the first one listed cannot be taken for the
        // user's choice.
        cbxConta->setCurrentIndex(-1);
        // activated comes from the user's choice and not from setCurrentIndex, so the two
        // connections between box and code do not set each other off.
        connect(cbxConta, &QComboBox::activated, this, [this](int i) { edtConta->setText(QString::number(cbxConta->itemData(i).toInt())); });
        // A code that is not listed makes findData return -1, which empties the box. Text that is
        // not a number is looked up as 0.
        connect(edtConta, &QLineEdit::editingFinished, this, [this] { cbxConta->setCurrentIndex(cbxConta->findData(edtConta->text().trimmed().toInt())); });
        connect(ckbPendentes, &QCheckBox::toggled, this, [this] { AtualizarControles(); });
    } else {
        grbSaldoInicial = new QGroupBox(QStringLiteral("Saldo inicial"), painel);
        grbSaldoInicial->setObjectName(QStringLiteral("grbSaldoInicial"));
        auto *lsal = new QGridLayout(grbSaldoInicial);
        rdbInformarSaldo = new QRadioButton(QStringLiteral("Informado:"), grbSaldoInicial);
        rdbInformarSaldo->setObjectName(QStringLiteral("rdbInformarSaldo"));
        rdbInformarSaldo->setChecked(true);
        edtSaldoInicial = new QLineEdit(QStringLiteral("0,00"), grbSaldoInicial);
        edtSaldoInicial->setObjectName(QStringLiteral("edtSaldoInicial"));
        edtSaldoInicial->setAccessibleName(QStringLiteral("Informado:"));
        rdbTodasAsContas = new QRadioButton(QStringLiteral("Todas as contas somadas"), grbSaldoInicial);
        rdbTodasAsContas->setObjectName(QStringLiteral("rdbTodasAsContas"));
        rdbEscolherContas = new QRadioButton(QString::fromUtf8("Só as contas marcadas abaixo"), grbSaldoInicial);
        rdbEscolherContas->setObjectName(QStringLiteral("rdbEscolherContas"));
        // The three ways of giving the opening balance are remembered together with the typed
        // amount, so these buttons are made directly and not through escolha, which would register
        // them a second time.
        LembrarSaldoInicial(Memoria, {rdbInformarSaldo, rdbTodasAsContas, rdbEscolherContas}, edtSaldoInicial);
        clbContas = new QListWidget(grbSaldoInicial);
        clbContas->setObjectName(QStringLiteral("clbContas"));
        clbContas->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(clbContas, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
            QMenu menu(clbContas);
            menu.addAction(QStringLiteral("Marcar todas"), this, [this] { MarcarTodas(clbContas, true); });
            menu.addAction(QStringLiteral("Desmarcar todas"), this, [this] { MarcarTodas(clbContas, false); });
            menu.exec(clbContas->mapToGlobal(p));
        });
        cbxInativas = new QCheckBox(QStringLiteral("Considerar contas inativas"), grbSaldoInicial);
        cbxInativas->setObjectName(QStringLiteral("cbxInativas"));
        lsal->addWidget(rdbInformarSaldo, 0, 0);
        lsal->addWidget(edtSaldoInicial, 0, 1);
        lsal->addWidget(rdbTodasAsContas, 1, 0, 1, 2);
        lsal->addWidget(rdbEscolherContas, 2, 0, 1, 2);
        lsal->addWidget(clbContas, 3, 0, 1, 2);
        lsal->addWidget(cbxInativas, 4, 0, 1, 2);
        grade->addWidget(grbSaldoInicial, 0, 2, 3, 1);
        if (ModuloDados) {
            AbrirContas(qryContas, false);
            ListarContas(qryContas, clbContas);
        }
        // Each change of choice fires toggled on both the button left and the button taken, so
        // AtualizarControles runs twice; it just derives the enabled states again from the current
        // ticks.
        for (QRadioButton *r : {rdbInformarSaldo, rdbTodasAsContas, rdbEscolherContas})
            connect(r, &QRadioButton::toggled, this, [this] { AtualizarControles(); });
        // clicked answers the user alone, so setting the box from code does not reload the
        // accounts.
        connect(cbxInativas, &QCheckBox::clicked, this, [this] { cbxInativasClick(); });
    }
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // no filter and no field choice: the options say all
    for (QWidget *w : {static_cast<QWidget *>(memFiltro), static_cast<QWidget *>(btnFiltro), static_cast<QWidget *>(cbxIgnorarFiltro),
                       static_cast<QWidget *>(lblOrdem), static_cast<QWidget *>(clbCampos), static_cast<QWidget *>(pnlCampos)})
        if (w)
            w->hide();
    // The order matters: values are restored after the controls have been created and registered,
    // and the enabled states are worked out last so that they reflect the restored ticks.
    Inicializar();
    RestaurarMemorias();
    AtualizarControles();
}

// The variant is told by the class name in membro_, so these texts must match the ones passed to
// Abrir. A name that matches neither this test nor PorConta gives the plain daily report.
bool TRelatorioEvolucaoDiaria::Analitico() const { return QLatin1String(membro_.Classe) == u"TRelatorioEvolucaoAnaliticaDiariaFluxo"; }

bool TRelatorioEvolucaoDiaria::PorConta() const { return QLatin1String(membro_.Classe) == u"TRelatorioEvolucaoDiariaPorContaCorrente"; }

void TRelatorioEvolucaoDiaria::AtualizarControles()
{
    TRelatorioFrp::AtualizarControles();
    // Covers a call made before the options exist; chkSTicado is created for all three variants,
    // so it serves as the sign that they do.
    if (!chkSTicado)
        return;
    // In the per-account report the forecasts box is the one control that depends on another, so
    // nothing further is needed there.
    if (ckbPrevisoes) {
        ckbPrevisoes->setEnabled(ckbPendentes->isChecked());
        return;
    }
    if (!rdbInformarSaldo)
        return;
    // A typed opening balance makes the account choices irrelevant, so they are disabled. The
    // account list opens up just for the third option, where the ticks count.
    const bool informado = rdbInformarSaldo->isChecked();
    edtSaldoInicial->setEnabled(informado);
    clbContas->setEnabled(!informado && rdbEscolherContas->isChecked());
    chkSTicado->setEnabled(!informado);
    grbConsiderarSaldo->setEnabled(!informado);
    cbxInativas->setEnabled(!informado);
}

void TRelatorioEvolucaoDiaria::cbxInativasClick()
{
    // The query is reopened with or without the inactive accounts before the list is filled from
    // it; in the reverse order the list would show the earlier selection.
    AbrirContas(qryContas, cbxInativas->isChecked());
    ListarContas(qryContas, clbContas);
    PrepararOpcoes();
}

QString TRelatorioEvolucaoDiaria::DescricaoDasOpcoes()
{
    // An optional date left unset prints as nothing, instead of the text the control still holds.
    const auto curta = [](const QDateEdit *d) { return DataOpcional(d).isValid() ? d->text() : QString(); };
    QString s = QStringLiteral("Período: De ") + curta(edtDataInicial) + QString::fromUtf8(" Até ") + curta(edtDataFinal);
    // Pending alone gives "Pendentes", both give "Pendentes e quitados", and with neither ticked
    // the situation line is left out.
    if (ckbPendentes->isChecked())
        s += QString::fromUtf8("\r\nSituação: Pendentes") + (ckbQuitados->isChecked() ? QStringLiteral(" e quitados") : QString());
    else if (ckbQuitados->isChecked())
        s += QString::fromUtf8("\r\nSituação: Quitados");
    return s;
}

// Gathers the screen into plain values for the reading functions, which do not touch the controls.
// It throws when the per-account report has no usable account.
TOpcoesEvolucao TRelatorioEvolucaoDiaria::Opcoes() const
{
    TOpcoesEvolucao o;
    o.DataInicial = DataOpcional(edtDataInicial);
    o.DataFinal = DataOpcional(edtDataFinal);
    o.Quitados = ckbQuitados->isChecked();
    o.Pendentes = ckbPendentes->isChecked();
    // The per-account tick can stay set while the box is disabled, so it counts only while
    // enabled, that is, with Pendentes ticked.
    o.Previsoes = (ckbPrevisoes && ckbPrevisoes->isChecked() && ckbPrevisoes->isEnabled()) || (cbxPrevisoes && cbxPrevisoes->isChecked());
    if (edtConta) {
        bool ok = false;
        o.Conta = edtConta->text().trimmed().toInt(&ok);
        // Zero is refused along with blanks and letters, because elsewhere a Conta of 0 means that
        // no account filter applies.
        if (!ok || o.Conta == 0)
            throw EErro(QStringLiteral("Informe a conta corrente."));
    }
    return o;
}

// Returns the typed amount, the balance of the account in the per-account report, or the sum over
// the accounts of the list. An empty amount counts as zero and an unreadable one stops the report.
double TRelatorioEvolucaoDiaria::CalcularSaldoInicial()
{
    if (rdbInformarSaldo && rdbInformarSaldo->isChecked()) {
        const QString texto = edtSaldoInicial->text().trimmed();
        if (texto.isEmpty())
            return 0;
        bool ok = false;
        // The Brazilian form is tried first, so "1.234,56" gives 1234.56 and "1.234" gives 1234.
        // Text it rejects, such as "1234.56", is then read with a decimal point.
        double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto, &ok);
        if (!ok)
            v = texto.toDouble(&ok);
        if (!ok)
            throw EErro(QString::fromUtf8("Saldo inicial inválido: ") + texto);
        return v;
    }
    // For the balance at the start of the period the day before is used: a report from 10/03 opens
    // with the balance of 09/03, so the movements of the 10th are not counted twice. The current
    // balance uses the server's date and not the station's.
    const QDate dia = rdbSaldoAtual->isChecked() ? ModuloDados->ObterDataServidor() : DataOpcional(edtDataInicial).addDays(-1);
    const QDateTime data(dia, QTime(0, 0));
    // CalcularSaldo fills both figures in one call, and the Ticado box decides which is returned.
    const auto saldoDa = [&](int conta) {
        double saldo = 0, ticado = 0;
        CalcularSaldo(data, conta, saldo, ticado);
        return chkSTicado->isChecked() ? ticado : saldo;
    };
    if (edtConta)
        return saldoDa(edtConta->text().trimmed().toInt());
    double total = 0;
    // Choosing all accounts ignores the ticks. The account code is the item's text up to the first
    // space, so "12 Banco" gives 12; the list must keep the code in front.
    for (int i = 0; i < clbContas->count(); ++i)
        if (rdbTodasAsContas->isChecked() || clbContas->item(i)->checkState() == Qt::Checked)
            total += saldoDa(clbContas->item(i)->text().section(u' ', 0, 0).toInt());
    return total;
}

TVisualizacaoDeRelatorio *TRelatorioEvolucaoDiaria::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    // The options come first because they check the account; CalcularSaldoInicial then converts
    // the same text without testing it.
    const TOpcoesEvolucao o = Opcoes();
    saldoInicial_ = CalcularSaldoInicial();
    if (Analitico()) {
        const std::vector<TMovimentoAnalitico> linhas = LerEvolucaoAnalitica(ModuloDados->Empresa, o);
        // Refusal is the default answer. EAbort leaves before the preview is created, so there is
        // no window to dispose of.
        if (linhas.empty() && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
            throw EAbort();
        auto *v = new TRelatorioEvolucaoDiariaVisualizacao(membro_, ui::mainWindow());
        v->MontarAnalitico(linhas, saldoInicial_);
        // The detailed report also publishes the period as variables, for models that print it;
        // the daily variants below do not set them.
        v->Relatorio.variables().setValue(QStringLiteral("DataInicial"), o.DataInicial.toString(QStringLiteral("dd/MM/yyyy")));
        v->Relatorio.variables().setValue(QStringLiteral("DataFinal"), o.DataFinal.toString(QStringLiteral("dd/MM/yyyy")));
        return v;
    }
    // Since each day of a valid period gives a row, the question that follows appears when the
    // period is missing or reversed, not when there were no movements.
    const std::vector<TDiaDoFluxo> dias = LerEvolucaoDiaria(ModuloDados->Empresa, o);
    // the days are read in memory, so the framework's question over an empty report is asked here
    if (dias.empty() && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
    auto *v = new TRelatorioEvolucaoDiariaVisualizacao(membro_, ui::mainWindow());
    v->MontarRelatorio(dias, saldoInicial_);
    return v;
}

void TRelatorioEvolucaoDiaria::PrepararTelaDeVisualizacao()
{
    // The cast gives null when there is no preview or it is of another class, and then there is
    // nothing to fill.
    auto *tela = qobject_cast<TRelatorioEvolucaoDiariaVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    report::Variables &v = tela->Relatorio.variables();
    v.setValue(QStringLiteral("SaldoInicial"), Valor(saldoInicial_));
    // edtConta exists just for the per-account report, the one whose heading prints Banco and
    // NomeBanco.
    if (edtConta) {
        v.setValue(QStringLiteral("Banco"), edtConta->text());
        // the name as it stands: our variables print their text, quotes and all
        v.setValue(QStringLiteral("NomeBanco"), cbxConta->currentText());
    }
}

void TRelatorioEvolucaoDiaria::AbrirDataSets()
{
    // The rows were loaded when the preview was created, so no query runs here; both sets go back
    // to their first row to be read from the start.
    auto *tela = qobject_cast<TRelatorioEvolucaoDiariaVisualizacao *>(ObterTelaDeVisualizacao());
    if (tela && tela->Linhas.isActive())
        tela->Linhas.first();
    if (tela && tela->Movimento.isActive())
        tela->Movimento.first();
}

namespace {
// Common path of the three entry points. The class name must be one MembroFinanceiro finds, since
// its result is dereferenced directly.
void Abrir(const char *classe, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TRelatorioEvolucaoDiaria(*MembroFinanceiro(QString::fromLatin1(classe)), ui::mainWindow(), std::move(solicitante)));
}
} // namespace

// These names are also compared in Analitico and PorConta. This one matches neither, so it opens
// the daily report with the opening-balance options.
void AbrirRelatorioEvolucaoDiariaFluxo(std::unique_ptr<TSolicitante> s) { Abrir("TRelatorioEvolucaoDiariaFluxo", std::move(s)); }
void AbrirRelatorioEvolucaoAnaliticaDiariaFluxo(std::unique_ptr<TSolicitante> s) { Abrir("TRelatorioEvolucaoAnaliticaDiariaFluxo", std::move(s)); }
void AbrirRelatorioEvolucaoDiariaPorContaCorrente(std::unique_ptr<TSolicitante> s)
{
    Abrir("TRelatorioEvolucaoDiariaPorContaCorrente", std::move(s));
}

} // namespace sf
