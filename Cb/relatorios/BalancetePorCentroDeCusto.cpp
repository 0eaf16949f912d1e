/*
 * Produces three trial balances that cross accounts with cost centres: by account with its
 * centres, by centre with its accounts, and one row per account with the chosen centres added
 * together. The cost centre or account condition each one requires is checked before any work
 * table is created, and its absence raises EErro. CriarTelaDeVisualizacao therefore calculates
 * first, keeps the result in calculado_ and only then creates the view; AbrirDataSets merely hands
 * that result to Preencher. The first two reports share one calculation, one view and one base
 * window, told apart by porCentro; the grouped one has its own. Amounts reach the layouts as
 * formatted text.
 */
#include "Cb/relatorios/BalancetePorCentroDeCusto.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Cb/relatorios/RelatorioContabil.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>

namespace rp = relatorio_do_periodo;

namespace balancete_por_centro {

// Amounts are doubles, so a sum that should cancel may leave a tiny rest; up to this size it
// counts as zero.
const double kTolerancia = 0.0000004;

// One map serves all the queries here. DataMov and DataAnterior bound the lines that come before
// the period, DataIni and DataFim those inside it.
QVariantMap Valores(const TPeriodoContabil &p)
{
    return {{QStringLiteral("NUMPLC"), p.Plano},
            {QStringLiteral("DataIni"), rp::Dia(p.Inicio)},
            {QStringLiteral("DataFim"), rp::Dia(p.Fim)},
            {QStringLiteral("DataMov"), rp::Dia(p.PrimeiroDiaDeMovimento())},
            {QStringLiteral("DataAnterior"), rp::Dia(p.VesperaDoInicio())}};
}

// Both days are included and the time of day is ignored, as datediff counts calendar days.
const char *const kPeriodo = " and datediff(day, :DataIni, h.Data) >= 0 and datediff(day, h.Data, :DataFim) >= 0";
// From the first day of movement to the eve of the start. If the period starts on that very first
// day, the eve lies before DataMov and no line fits, so the opening balance is the stored one
// alone.
const char *const kAntesDoPeriodo = " and datediff(day, :DataMov, h.Data) >= 0 and datediff(day, h.Data, :DataAnterior) >= 0";

// Opens the parameters if they are closed and leaves them open. Without a data module the answer
// is yes; with one, a missing field means no, and "s" or " S " means yes.
bool UsaCadastroNaContabilidade()
{
    if (!ModuloDados)
        return true;
    db::Dataset &parametros = ModuloDados->ParametrosEmpresa;
    if (!parametros.isActive())
        parametros.open();
    const db::Field *f = parametros.findField(QStringLiteral("UsarCadastroNaCtb"));
    return f && f->asString().trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
}

// The centre comes first and the account second; the window's constructor counts on this order
// when it swaps them. The columns are parameters so that each caller can name its own aliases.
std::vector<TInfoCampoFiltro> CamposDaBusca(const QString &centro, const QString &conta)
{
    return {rp::CampoDeBusca(QStringLiteral("Centro de Custo"), centro, db::FieldType::String, 21),
            rp::CampoDeBusca(QStringLiteral("Conta"), conta, db::FieldType::String, 31)};
}

} // namespace balancete_por_centro

namespace bpcc = balancete_por_centro;

// Fills one work table with a row per account and centre, then reads it for the detail and, by
// centre, again for the totals per account. The inner joins leave out lines whose account or
// centre is not registered. A pair without a line in the period has no row, so its opening balance
// enters neither the detail nor the totals.
TBalancetePorCentro CalcularBalancetePorCentro(db::Connection &conexao, const TPeriodoContabil &periodo, const QString &busca, bool porCentro)
{
    QVariantMap v = bpcc::Valores(periodo);
    // Receives the condition as built, with the column names in it, which is what the two checks
    // below look at.
    QString texto;
    const QString condicao =
        rp::CondicaoDeBusca(busca, bpcc::CamposDaBusca(QStringLiteral("c.CONTACC"), QStringLiteral("a.A01_CODCTA")), v, QStringLiteral("BuscaPorCentro"), &texto);
    // the condition is compulsory, and must name its field: a search on the other only is refused
    if (porCentro && !texto.contains(QStringLiteral("CONTACC"), Qt::CaseInsensitive))
        throw EErro(QStringLiteral("Deve ser informado o filtro por centro de custo."));
    // By account the requirement is reversed: a search on the centre alone does not do. Both
    // checks come before the work table, so a refusal creates nothing.
    if (!porCentro && !texto.contains(QStringLiteral("A01_CODCTA"), Qt::CaseInsensitive))
        throw EErro(QString::fromUtf8("Deve ser informado o filtro por conta contábil."));
    rp::TTabelaDeTrabalho tabela(conexao, QStringLiteral("MovimentoCC"));
    // The search is part of the where, so it has to stand between the period and the group by.
    // Debits and credits are both positive here, unlike in the grouped report.
    tabela.Criar(QStringLiteral("select a.A01_CODCTA as Conta, a.A01_CODRED as Reduzido, a.A01_DESCTA as Descricao, a.A01_NATCTA as Natureza,\n"
                                "  c.CONTACC as Centro, c.A09_DESCST as DescricaoDoCentro,\n"
                                "  sum(case when l.A02_D_C = 'D' then l.A02_VALOR else 0 end) as [Débitos],\n"
                                "  sum(case when l.A02_D_C = 'C' then l.A02_VALOR else 0 end) as [Créditos]\n"
                                "into %1\n"
                                "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                                "  inner join LCBA1 a on a.A01_CODCTA = l.A02_CODCTA and a.NUMPLC = l.NUMPLC\n"
                                "  inner join LCBA9 c on c.CONTACC = l.CONTACC\n"
                                "where l.NUMPLC = :NUMPLC")
                     + QLatin1String(bpcc::kPeriodo) + condicao
                     + QStringLiteral("\ngroup by a.A01_CODCTA, a.A01_CODRED, a.A01_DESCTA, a.A01_NATCTA, c.CONTACC, c.A09_DESCST"),
                 v);
    // The two queries below mention a single parameter, so they get a map with just that one.
    const QVariantMap dia{{QStringLiteral("DataAnterior"), v.value(QStringLiteral("DataAnterior"))}};
    // Evaluated for each row of the work table, so it can stand alone in the detail and inside a
    // sum in the totals.
    const QString saldo = QStringLiteral("coalesce(dbo.FSaldoContaContabilComCentroDeCusto(t.Conta, t.Centro, cast(:DataAnterior as datetime)), 0)");
    // comCentro is false for the totals, whose select has no centre columns to read.
    const auto linha = [](db::Dataset &q, bool comCentro) {
        TLinhaPorCentro l;
        l.Conta = q.fieldByName(QStringLiteral("Conta")).asString().trimmed();
        l.Reduzido = q.fieldByName(QStringLiteral("Reduzido")).asInteger();
        l.Descricao = q.fieldByName(QStringLiteral("Descricao")).asString().trimmed();
        l.Natureza = q.fieldByName(QStringLiteral("Natureza")).asString().trimmed();
        if (comCentro) {
            l.Centro = q.fieldByName(QStringLiteral("Centro")).asString().trimmed();
            l.DescricaoDoCentro = q.fieldByName(QStringLiteral("DescricaoDoCentro")).asString().trimmed();
        }
        l.Saldo = q.fieldByName(QStringLiteral("Saldo")).asFloat();
        l.Debitos = q.fieldByName(QStringLiteral("Débitos")).asFloat();
        l.Creditos = q.fieldByName(QStringLiteral("Créditos")).asFloat();
        return l;
    };
    // Totalizacao stays empty when the report is by account; the view then makes its single total
    // row from Movimento.
    TBalancetePorCentro b;
    // The order starts with the field the report groups by, because the header breaks at each
    // change of it: rows of one centre scattered among others would repeat its heading.
    rp::Consultar(conexao,
                  QStringLiteral("select t.*, ") + saldo + QStringLiteral(" as Saldo from %1 t order by ").arg(tabela.Nome())
                      + (porCentro ? QStringLiteral("t.Centro, t.Conta") : QStringLiteral("t.Conta, t.Centro")),
                  dia, [&](db::Dataset &q) { b.Movimento.push_back(linha(q, true)); });
    // one row of the work table per account and centre: each centre's opening balance once
    if (porCentro)
        rp::Consultar(conexao,
                      QStringLiteral("select t.Conta, t.Reduzido, t.Descricao, t.Natureza, sum(t.[Débitos]) as [Débitos], sum(t.[Créditos]) as [Créditos],\n"
                                     "  sum(")
                          + saldo + QStringLiteral(") as Saldo\nfrom %1 t group by t.Conta, t.Reduzido, t.Descricao, t.Natureza order by t.Conta").arg(tabela.Nome()),
                      dia, [&](db::Dataset &q) { b.Totalizacao.push_back(linha(q, false)); });
    return b;
}

// Works in three steps, each needing the one before: the opening balance of the analytic accounts,
// its sum for each account over the codes beneath it, and the final query that adds the period's
// debits and credits. Each step applies the same conditions on the account.
std::vector<TLinhaAgrupada> CalcularBalanceteAgrupado(db::Connection &conexao, const TPeriodoContabil &periodo, const TOpcoesDoAgrupado &opcoes)
{
    QVariantMap v = bpcc::Valores(periodo);
    // Puts the label in front of the typed words, or passes an empty string for a blank filter.
    // One choice may be applied to two columns, as the centres and accounts are below, so each
    // call brings its own prefix for the shared map v.
    const auto busca = [&](const QString &texto, const QString &rotulo, const QString &coluna, const QString &prefixo, QString *construida = nullptr) {
        return rp::CondicaoDeBusca(texto.trimmed().isEmpty() ? QString() : rotulo + QStringLiteral(": ") + texto,
                                   {rp::CampoDeBusca(rotulo, coluna, db::FieldType::String, rotulo == u"Conta" ? 31 : 21)}, v, prefixo, construida);
    };
    QString texto;
    const QString centroDaLinha = busca(opcoes.CentrosDeCusto, QStringLiteral("Centro de Custo"), QStringLiteral("l.CONTACC"), QStringLiteral("CentroL"), &texto);
    if (!texto.contains(QStringLiteral("CONTACC"), Qt::CaseInsensitive))
        throw EErro(QStringLiteral("Deve ser informado o filtro por centro de custo."));
    // the same choice over the opening balances' own column
    const QString centroDoSaldo = busca(opcoes.CentrosDeCusto, QStringLiteral("Centro de Custo"), QStringLiteral("s.[Centro de custo]"), QStringLiteral("CentroS"));
    // This one chooses accounts and contaDaLinha chooses lines, so a synthetic row adds up just
    // the lines whose own account meets the search. It is not const because the two options below
    // extend it.
    QString contaDaConta = busca(opcoes.Contas, QStringLiteral("Conta"), QStringLiteral("a.A01_CODCTA"), QStringLiteral("ContaA"));
    const QString contaDaLinha = busca(opcoes.Contas, QStringLiteral("Conta"), QStringLiteral("l.A02_CODCTA"), QStringLiteral("ContaL"));
    if (opcoes.SoAnaliticas)
        contaDaConta += QStringLiteral(" and a.A01_TIPCTA = 'A'");
    if (opcoes.SoPatrimoniais)
        contaDaConta += QStringLiteral(" and a.NaturezaSPED in ('01', '02', '03')");
    QString cadastro;
    // Zero means no choice of person: the condition stays empty and the parameter is not bound.
    if (opcoes.Cadastro != 0) {
        cadastro = QStringLiteral(" and l.NUMCAD = :Cadastro");
        v.insert(QStringLiteral("Cadastro"), opcoes.Cadastro);
    }
    // Not a query by itself: it refers to a.NUMPLC, so it works only as a subquery where LCBA1 has
    // the alias a.
    const QString linhas = QStringLiteral("from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT where l.NUMPLC = a.NUMPLC");
    const QString condicoesDaLinha = centroDaLinha + cadastro + contaDaLinha;
    // the opening balances by cost centre have no person: a person's opening reads its lines only
    const QString saldoDoCentro =
        opcoes.Cadastro != 0 ? QStringLiteral("0")
                             : QStringLiteral("coalesce((select sum(s.Saldo) from SaldoContaCC s where s.NUMPLC = a.NUMPLC and s.Conta = a.A01_CODCTA")
                                   + centroDoSaldo + QStringLiteral("), 0)");
    // Opening balance of an analytic account: the stored balance of the chosen centres plus the
    // lines from the first day of movement to the eve of the start, debits added and credits
    // subtracted. With 500 stored, 200 debited and 50 credited it is 650. Each part has its own
    // coalesce, since a null in one would make the whole sum null.
    rp::TTabelaDeTrabalho analitico(conexao, QStringLiteral("SaldoAnalitico"));
    analitico.Criar(QStringLiteral("select a.A01_CODCTA, a.NUMPLC, ") + saldoDoCentro
                        + QStringLiteral("\n  + coalesce((select sum(case l.A02_D_C when 'D' then l.A02_VALOR when 'C' then -l.A02_VALOR else 0 end) ")
                        + linhas + QStringLiteral(" and l.A02_CODCTA = a.A01_CODCTA") + QLatin1String(bpcc::kAntesDoPeriodo) + condicoesDaLinha
                        + QStringLiteral("), 0) as saldo\ninto %1\nfrom LCBA1 a where a.NUMPLC = :NUMPLC and a.A01_TIPCTA = 'A'") + contaDaConta,
                    v);
    rp::TTabelaDeTrabalho balancete(conexao, QStringLiteral("SaldoBalancete"));
    // An account takes the balances of the codes that begin with its own: 11 adds 1101 and 1102
    // but not 1201, and an analytic account finds itself. The two-argument arg replaces %1 with
    // the text %1, leaving that mark for Criar to fill with the new table's name, while %2 becomes
    // the table of the step before.
    balancete.Criar(QStringLiteral("select a.A01_CODCTA, a.NUMPLC,\n"
                                   "  (select sum(x.saldo) from %2 x where left(x.A01_CODCTA, len(rtrim(a.A01_CODCTA))) = rtrim(a.A01_CODCTA)) as saldo\n"
                                   "into %1\nfrom LCBA1 a where a.NUMPLC = :NUMPLC")
                            .arg(QStringLiteral("%1"), analitico.Nome())
                        + contaDaConta,
                    v);
    // The same rule of the leading code, now on the lines, so a synthetic account's debits and
    // credits come straight from the lines beneath it.
    const QString abaixo = QStringLiteral(" and left(l.A02_CODCTA, len(rtrim(a.A01_CODCTA))) = rtrim(a.A01_CODCTA)");
    // Builds one side's sum for the period. The value expression is passed in because credits are
    // asked for with the sign changed: credits of 30 and 20 come back as -50.
    const auto lado = [&](const char *dc, const char *valor) {
        return QStringLiteral("coalesce((select sum(") + QLatin1String(valor) + QStringLiteral(") ") + linhas + abaixo + QStringLiteral(" and l.A02_D_C = '")
               + QLatin1String(dc) + u'\'' + QLatin1String(bpcc::kPeriodo) + condicoesDaLinha + QStringLiteral("), 0)");
    };
    // The left join keeps each account chosen here even if the balance table had no row for it.
    // Ordering by code puts a synthetic account right before those beneath it.
    const QString sql = QStringLiteral("select a.A01_CODCTA, a.A01_DESCTA, a.A01_TIPCTA, a.A01_NATCTA,\n  ") + lado("D", "l.A02_VALOR")
                        + QStringLiteral(" as [Débito],\n  ") + lado("C", "-l.A02_VALOR")
                        + QStringLiteral(" as [Crédito],\n  b.saldo as Saldo\n"
                                         "from LCBA1 a left join %1 b on b.A01_CODCTA = a.A01_CODCTA and b.NUMPLC = a.NUMPLC\n"
                                         "where a.NUMPLC = :NUMPLC")
                              .arg(balancete.Nome())
                        + contaDaConta + QStringLiteral("\norder by a.A01_CODCTA");
    std::vector<TLinhaAgrupada> r;
    rp::Consultar(conexao, sql, v, [&](db::Dataset &q) {
        TLinhaAgrupada l;
        l.Conta = q.fieldByName(QStringLiteral("A01_CODCTA")).asString().trimmed();
        l.Descricao = q.fieldByName(QStringLiteral("A01_DESCTA")).asString().trimmed();
        l.Natureza = q.fieldByName(QStringLiteral("A01_NATCTA")).asString().trimmed();
        l.Analitica = q.fieldByName(QStringLiteral("A01_TIPCTA")).asString().trimmed() == u"A";
        l.Debito = q.fieldByName(QStringLiteral("Débito")).asFloat();
        l.Credito = q.fieldByName(QStringLiteral("Crédito")).asFloat();
        l.Saldo = q.fieldByName(QStringLiteral("Saldo")).asFloat();
        // fabs is needed because credits are negative. An account with movement stays; one without
        // it stays if SoMovimento is off and its opening balance is not zero. So an opening
        // balance of 100 with no lines shows up or not according to that option, and an account
        // with neither does not appear.
        const bool movimento = std::fabs(l.Debito) > bpcc::kTolerancia || std::fabs(l.Credito) > bpcc::kTolerancia;
        if (movimento || (!opcoes.SoMovimento && std::fabs(l.Saldo) > bpcc::kTolerancia))
            r.push_back(l);
    });
    return r;
}

// The data forms.

namespace balancete_por_centro {

// Campo("Grupo") gives [frpCampos."Grupo"], the form in which the layout refers to a field of the
// dataset.
QString Campo(const char *campo)
{
    return QStringLiteral("[frpCampos.\"") + QLatin1String(campo) + QStringLiteral("\"]");
}

// valores and campos run in parallel, so their orders must agree. value(i) gives an empty text if
// there are fewer values than fields, instead of reading past the end.
void Linha(db::Dataset &d, const QString &grupo, const QString &cabecalho, const QStringList &valores, const QStringList &campos)
{
    d.append();
    d.fieldByName(QStringLiteral("Grupo")).setValue(grupo);
    d.fieldByName(QStringLiteral("Cabecalho")).setValue(cabecalho);
    for (int i = 0; i < campos.size(); ++i)
        d.fieldByName(campos[i]).setValue(valores.value(i));
    d.post();
}

} // namespace balancete_por_centro

// One layout for both directions: Grupo and Item hold the centre and the account, or the reverse.
// porCentro chooses the names, the titles and the columns on the left, and Preencher follows the
// same flag.
TBalancetePorCentroVisualizacao::TBalancetePorCentroVisualizacao(QWidget *dono, bool porCentro)
    : TVisualizacaoDeRelatorio(dono), porCentro_(porCentro)
{
    setObjectName(porCentro ? QStringLiteral("BalanceteContaPorCentroDeCustoVisualizacao") : QStringLiteral("BalanceteCentroDeCustoPorContaVisualizacao"));
    setWindowTitle(porCentro ? QString::fromUtf8("Balancete Conta Contábil por Centro de Custo") : QString::fromUtf8("Balancete Centro de Custo por Conta Contábil"));
    Movimento.setLocal(true);
    for (const char *campo : {"Grupo", "Cabecalho", "Item", "Reduzido", "Descricao", "Saldo", "Debitos", "Creditos", "SaldoFinal"})
        Movimento.addField(QLatin1String(campo), db::FieldType::String, 200);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    report::Band &cab = p.addBand(report::BandType::GroupHeader, QStringLiteral("GroupHeader1"), QRectF(0, 40, 700, 28));
    cab.setCondition(bpcc::Campo("Grupo"));
    // A centre or account may run over several pages; its heading and column titles are printed
    // again on each.
    cab.setRepeatOnEveryPage(true);
    rp::Coluna(cab, QStringLiteral("ghdCabecalho"), 0, 0, 680, bpcc::Campo("Cabecalho"));
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 80, 700, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    // by centre, the account's reduced code in a column of its own
    rp::Colunas(&cab, 14, dados, QStringLiteral("frpCampos"),
                porCentro ? std::vector<rp::TColunaDoLeiaute>{{"Saldo Inicial", "mdtSaldo", "Saldo", 0, 95, true},
                                                             {"Conta", "mdtItem", "Item", 97, 70, false},
                                                             {"Cod. Reduz.", "mdtReduzido", "Reduzido", 169, 48, false},
                                                             {"Descrição", "mdtDescricao", "Descricao", 219, 150, false}}
                          : std::vector<rp::TColunaDoLeiaute>{{"Saldo Inicial", "mdtSaldo", "Saldo", 0, 95, true},
                                                             {"Centro de Custo", "mdtItem", "Item", 97, 90, false},
                                                             {"Descrição", "mdtDescricao", "Descricao", 189, 180, false}});
    // Both sets of columns above end at 369 (219 + 150 and 189 + 180), so these three can start at
    // 371 in either layout.
    rp::Colunas(&cab, 14, dados, QStringLiteral("frpCampos"),
                {{"Débito", "mdtDebitos", "Debitos", 371, 80, true},
                 {"Crédito", "mdtCreditos", "Creditos", 453, 80, true},
                 {"Saldo Final", "mdtSaldoFinal", "SaldoFinal", 535, 95, true}});
}

// Writes the detail rows group by group in the order received, then the totals as a last group of
// their own. Mascara must already be set, as the account codes are printed with it.
void TBalancetePorCentroVisualizacao::Preencher(const TBalancetePorCentro &b)
{
    db::Dataset &d = Movimento;
    d.close();
    d.open();
    // The order must be that of the list built by valores just below; Linha pairs the two by
    // position.
    const QStringList campos{QStringLiteral("Saldo"),   QStringLiteral("Item"),     QStringLiteral("Descricao"), QStringLiteral("Debitos"),
                             QStringLiteral("Creditos"), QStringLiteral("SaldoFinal"), QStringLiteral("Reduzido")};
    // the reduced code blank when the account has none
    const auto valores = [&](const TLinhaPorCentro &l, const QString &item, const QString &descricao, int reduzido = 0) {
        return QStringList{rp::SaldoContabil(l.Saldo, l.Natureza), item, descricao, rp::Valor(l.Debitos), rp::Valor(l.Creditos),
                           rp::SaldoContabil(l.SaldoFinal(), l.Natureza), reduzido ? QString::number(reduzido) : QString()};
    };
    const auto conta = [&](const TLinhaPorCentro &l) { return CodigoImpresso(Mascara, l.Conta); };
    // These sums are used by the report by account alone; by centre, the totals come ready in
    // Totalizacao.
    double saldo = 0, debitos = 0, creditos = 0;
    QString natureza;
    for (const TLinhaPorCentro &l : b.Movimento) {
        if (porCentro_)
            bpcc::Linha(d, l.Centro, l.Centro + QStringLiteral(" - ") + l.DescricaoDoCentro,
                        valores(l, conta(l), l.Descricao, l.Reduzido), campos);
        else
            bpcc::Linha(d, l.Conta, conta(l) + QStringLiteral(" - ") + l.Descricao, valores(l, l.Centro, l.DescricaoDoCentro), campos);
        saldo += l.Saldo;
        debitos += l.Debitos;
        creditos += l.Creditos;
        // The grand total belongs to no account, so it is shown with the nature of the last row
        // read.
        natureza = l.Natureza;
    }
    if (porCentro_) {
        // The group "~" differs from the centre before it, which makes the header break and print
        // the totals' heading. One row per account follows, over the centres in the report.
        for (const TLinhaPorCentro &l : b.Totalizacao)
            bpcc::Linha(d, QStringLiteral("~"), QString::fromUtf8("Totalização"),
                        valores(l, conta(l), l.Descricao, l.Reduzido), campos);
    } else if (!b.Movimento.empty()) {
        // A single row with no item or description. It is skipped when there is no movement, so an
        // empty report does not end in a line of zeros.
        TLinhaPorCentro t;
        t.Saldo = saldo;
        t.Debitos = debitos;
        t.Creditos = creditos;
        t.Natureza = natureza;
        bpcc::Linha(d, QStringLiteral("~"), QString::fromUtf8("TOTALIZAÇÃO"), valores(t, {}, {}), campos);
    }
    d.first();
}

// A flat list without groups: column titles in the page header, one band for the accounts and a
// summary at the end. As in the other view, the fields are texts that Preencher formats.
TBalanceteAgrupadoVisualizacao::TBalanceteAgrupadoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("BalanceteContaPorCentroDeCustoAgrupadoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Balancete Conta Contábil por Centro de Custo"));
    Movimento.setLocal(true);
    for (const char *campo : {"Conta", "Descricao", "Saldo", "Debito", "Credito", "SaldoFinal"})
        Movimento.addField(QLatin1String(campo), db::FieldType::String, 200);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("Header2"), QRectF(0, 40, 700, 14));
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 60, 700, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    // The offset is 0, as this band holds nothing but the titles; in the grouped layout they start
    // at 14, below the heading.
    rp::Colunas(&cab, 0, dados, QStringLiteral("frpCampos"),
                {{"Saldo Inicial", "mdtSaldo", "Saldo", 0, 95, true},
                 {"Conta", "mdtConta", "Conta", 97, 70, false},
                 {"Débito", "mdtDebito", "Debito", 169, 80, true},
                 {"Crédito", "mdtCredito", "Credito", 251, 80, true},
                 {"Saldo Final", "mdtSaldoFinal", "SaldoFinal", 333, 95, true},
                 {"Descrição", "mdtDescricao", "Descricao", 430, 230, false}});
    report::Band &resumo = p.addBand(report::BandType::ReportSummary, QStringLiteral("ReportSummary1"), QRectF(0, 90, 700, 16));
    // These are created empty and found again by name in Preencher. Their positions and widths
    // repeat those of the opening balance, debit and credit columns above.
    rp::Coluna(resumo, QStringLiteral("sumSaldo"), 0, 2, 95, {}, true);
    rp::Coluna(resumo, QStringLiteral("sumDebito"), 169, 2, 80, {}, true);
    rp::Coluna(resumo, QStringLiteral("sumCredito"), 251, 2, 80, {}, true);
}

// Writes the rows and then the summary, whose sums are known after the last row.
void TBalanceteAgrupadoVisualizacao::Preencher(const std::vector<TLinhaAgrupada> &linhas)
{
    db::Dataset &d = Movimento;
    d.close();
    d.open();
    // With 11 at 300 and beneath it 1101 at 100 and 1102 at 200, the sum is 300; adding the
    // synthetic row as well would give 600.
    double saldo = 0, debito = 0, credito = 0;
    for (const TLinhaAgrupada &l : linhas) {
        d.append();
        d.fieldByName(QStringLiteral("Conta")).setValue(CodigoImpresso(Mascara, l.Conta));
        d.fieldByName(QStringLiteral("Descricao")).setValue(l.Descricao);
        d.fieldByName(QStringLiteral("Saldo")).setValue(rp::SaldoContabil(l.Saldo, l.Natureza));
        d.fieldByName(QStringLiteral("Debito")).setValue(rp::Valor(l.Debito));
        d.fieldByName(QStringLiteral("Credito")).setValue(rp::Valor(l.Credito));
        d.fieldByName(QStringLiteral("SaldoFinal")).setValue(rp::SaldoContabil(l.SaldoFinal(), l.Natureza));
        d.post();
        // the synthetic rows already hold the analytic ones: the summary adds these only
        if (l.Analitica) {
            saldo += l.Saldo;
            debito += l.Debito;
            credito += l.Credito;
        }
    }
    d.first();
    // An object that is missing, or is not a Memo, gives null in the cast and is passed over.
    const auto texto = [&](const char *nome, const QString &t) {
        if (auto *m = dynamic_cast<report::Memo *>(Relatorio.findObject(QLatin1String(nome))))
            m->setText(t);
    };
    // The sums mix accounts of different natures, so they are formatted with Valor, which takes
    // none, rather than with SaldoContabil.
    texto("sumSaldo", rp::Valor(saldo));
    texto("sumDebito", rp::Valor(debito));
    texto("sumCredito", rp::Valor(credito));
}

// The options windows.

TBalanceteCentroDeCustoPorConta::TBalanceteCentroDeCustoPorConta(QWidget *dono, const QString &nome, const QString &titulo, bool porCentro,
                                                                 std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoPeriodo(dono, nome, titulo, QStringLiteral("edtDataIni"), QStringLiteral("edtDataFim"), std::move(solicitante)),
      porCentro_(porCentro)
{
    // the field the report must be searched by comes last, below the other
    std::vector<TInfoCampoFiltro> campos = bpcc::CamposDaBusca(QStringLiteral("c.contacc"), QStringLiteral("a.a01_codcta"));
    // By centre the order becomes account, centre; by account the list already ends with the
    // account.
    if (porCentro)
        std::swap(campos[0], campos[1]);
    Concluir(campos);
}

// porCentro false: the rows are grouped by account, and the search must include the account.
TBalanceteCentroDeCustoPorConta::TBalanceteCentroDeCustoPorConta(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TBalanceteCentroDeCustoPorConta(dono, QStringLiteral("BalanceteCentroDeCustoPorConta"),
                                      QString::fromUtf8("Balancete Centro de Custo por Conta Contábil"), false, std::move(solicitante))
{
}

// porCentro true: the rows are grouped by centre, the search must include the centre, and the
// totals per account close the report. The rest of the behaviour is inherited.
TBalanceteContaPorCentroDeCusto::TBalanceteContaPorCentroDeCusto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TBalanceteCentroDeCustoPorConta(dono, QStringLiteral("BalanceteContaPorCentroDeCusto"),
                                      QString::fromUtf8("Balancete Conta Contábil por Centro de Custo"), true, std::move(solicitante))
{
}

// The calculation runs here, not in AbrirDataSets. The old result is cleared first, so neither a
// refused search nor a missing data module leaves rows of an earlier run to be shown under the new
// period.
TVisualizacaoDeRelatorio *TBalanceteCentroDeCustoPorConta::CriarTelaDeVisualizacao()
{
    periodo_ = PeriodoContabil(Inicio(), Fim());
    calculado_ = {};
    if (ModuloDados)
        // the compulsory condition refuses before any data form exists
        calculado_ = CalcularBalancetePorCentro(ModuloDados->Empresa, periodo_, Busca(), porCentro_);
    auto *v = new TBalancetePorCentroVisualizacao(ui::mainWindow(), porCentro_);
    v->Mascara = periodo_.Mascara;
    return v;
}

// Relies on CriarTelaDeVisualizacao having filled calculado_; it reads nothing from the database.
void TBalanceteCentroDeCustoPorConta::AbrirDataSets()
{
    if (auto *tela = qobject_cast<TBalancetePorCentroVisualizacao *>(ObterTelaDeVisualizacao()))
        tela->Preencher(calculado_);
}

TBalanceteContaPorCentroDeCustoAgrupado::TBalanceteContaPorCentroDeCustoAgrupado(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoPeriodo(dono, QStringLiteral("BalanceteContaPorCentroDeCustoAgrupado"), QString::fromUtf8("Balancete Conta Contábil por Centro de Custo"),
                          QStringLiteral("edtDataIni"), QStringLiteral("edtDataFim"), std::move(solicitante))
{
    edtCentrosDeCusto = Campo(QStringLiteral("edtCentrosDeCusto"), QStringLiteral("Centros de custo:"), 2);
    edtContasContabeis = Campo(QStringLiteral("edtContasContabeis"), QString::fromUtf8("Contas contábeis"), 3);
    cbxMovimento = Marca(QStringLiteral("cbxMovimento"), QString::fromUtf8("Só com movimento"), 4);
    cbxAnalitica = Marca(QStringLiteral("cbxAnalitica"), QString::fromUtf8("Só analíticas"), 5);
    cbxAtPsPt = Marca(QStringLiteral("cbxAtPsPt"), QString::fromUtf8("Só ativo, passivo e patrim."), 6);
    edtNumcad = Campo(QStringLiteral("edtNumcad"), QStringLiteral("Cadastro"), 7);
    cbxNumcad = PesquisaDoCodigo(static_cast<TEdicao *>(edtNumcad), QStringLiteral("cbxNumcad"), TListaDaPesquisa::Cadastro);
    // If the company does not use persons in its accounting, the person's edit and label are
    // hidden, and Opcoes then ignores the edit. findChild gives null if there is no such label,
    // hence the test in the loop.
    if (!bpcc::UsaCadastroNaContabilidade())
        for (QWidget *w : {static_cast<QWidget *>(edtNumcad), static_cast<QWidget *>(findChild<QLabel *>(QStringLiteral("lblNumcad")))})
            if (w)
                w->setVisible(false);
    Concluir({}, false);
}

// A blank or non-numeric person gives 0 through toInt, which the calculation takes as no choice of
// person.
TOpcoesDoAgrupado TBalanceteContaPorCentroDeCustoAgrupado::Opcoes() const
{
    TOpcoesDoAgrupado o;
    o.CentrosDeCusto = edtCentrosDeCusto->text();
    o.Contas = edtContasContabeis->text();
    o.SoMovimento = cbxMovimento->isChecked();
    o.SoAnaliticas = cbxAnalitica->isChecked();
    o.SoPatrimoniais = cbxAtPsPt->isChecked();
    // isHidden tells whether the edit itself was hidden; isVisible would also be false while the
    // window is not on screen, and the person typed would be lost.
    if (!edtNumcad->isHidden())
        o.Cadastro = edtNumcad->text().trimmed().toInt();
    return o;
}

// Same order as in the other window: clear, calculate, then create the view, so that a missing
// cost centre filter raises its error before there is a view.
TVisualizacaoDeRelatorio *TBalanceteContaPorCentroDeCustoAgrupado::CriarTelaDeVisualizacao()
{
    periodo_ = PeriodoContabil(Inicio(), Fim());
    calculado_.clear();
    if (ModuloDados)
        calculado_ = CalcularBalanceteAgrupado(ModuloDados->Empresa, periodo_, Opcoes());
    auto *v = new TBalanceteAgrupadoVisualizacao(ui::mainWindow());
    v->Mascara = periodo_.Mascara;
    return v;
}

void TBalanceteContaPorCentroDeCustoAgrupado::AbrirDataSets()
{
    if (auto *tela = qobject_cast<TBalanceteAgrupadoVisualizacao *>(ObterTelaDeVisualizacao()))
        tela->Preencher(calculado_);
}

// One line per item. The centres are stated without a test because the report requires them, and
// the movement option has a text for each state; the accounts and the other two marks appear if
// they are in use.
QString TBalanceteContaPorCentroDeCustoAgrupado::DescricaoDasOpcoes()
{
    QStringList l{TextoPeriodo(Inicio(), Fim()), QStringLiteral("Filtro de centros de custo: ") + edtCentrosDeCusto->text().trimmed()};
    if (!edtContasContabeis->text().trimmed().isEmpty())
        l << QString::fromUtf8("Filtro de contas contábeis: ") + edtContasContabeis->text().trimmed();
    l << (cbxMovimento->isChecked() ? QStringLiteral("Mostrar somente contas com movimento.") : QStringLiteral("Mostrar contas com e sem movimento."));
    if (cbxAnalitica->isChecked())
        l << QString::fromUtf8("Só analíticas.");
    if (cbxAtPsPt->isChecked())
        l << QString::fromUtf8("Só ativo, passivo e patrimônio.");
    return l.join(u'\n');
}

// The requester passes by move through the constructors to the base window, and the main window is
// given as the parent.
void AbrirBalanceteCentroDeCustoPorConta(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TBalanceteCentroDeCustoPorConta(ui::mainWindow(), std::move(solicitante)));
}

void AbrirBalanceteContaPorCentroDeCusto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TBalanceteContaPorCentroDeCusto(ui::mainWindow(), std::move(solicitante)));
}

void AbrirBalanceteContaPorCentroDeCustoAgrupado(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TBalanceteContaPorCentroDeCustoAgrupado(ui::mainWindow(), std::move(solicitante)));
}
