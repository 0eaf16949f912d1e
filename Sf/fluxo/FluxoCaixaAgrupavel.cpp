/*
 * Produces the groupable cash flow, from the option form down to the printed page. The form turns
 * its controls into options; CriarTelaDeVisualizacao checks them, computes the opening balance and
 * hands options and model number to TFluxoAgrupavel. There Montar reads the model's lines and
 * fills temporary tables from the gathered values, and Ler sums those tables into lines, suppliers
 * and totals over one shared list of columns. MontarRelatorio copies that result into datasets as
 * formatted text and draws the page. Montar must run before Ler, and the preview keeps the engine
 * afterwards.
 */
#include "Sf/fluxo/FluxoCaixaAgrupavel.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Sf/fluxo/EdicaoModeloFluxo.h"
#include "Sf/fluxo/ListasDoFluxo.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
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
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <atomic>
#include <cmath>

namespace sf {

namespace {

// The position in this list is the number passed to Origem(): 0 and 1 are documents, 2 and 3
// orders, 4 and 5 forecasts. Reordering the captions means changing AtualizarControles and Opcoes
// too, and the constructor passes the length 6 by hand.
const char *const kOrigens[] = {"Contas a pagar",          "Contas a receber",        "Pedidos de compra",
                                "Pedidos de venda",        "Previsões de pagamentos", "Previsões de recebimentos"};
const char *const kMeses[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};

// Formats an amount in Brazilian style, so 1234.5 becomes "1.234,50". Amounts that would round to
// nothing are set to zero first; otherwise a residue such as -0.004 could print with a minus sign
// before the zeros.
QString Valor(double v)
{
    if (std::fabs(v) < 0.005)
        v = 0;
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

QString Curta(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The key of a row as the grouping reads it, in the order of its key columns.
QString Chave(AgrupamentoDoFluxo a, int ano, int mes, int dia)
{
    // The numbers are joined without padding: 5 March 2024 is "2024|3|5" by day, "2024|3" by month
    // and "2024" by year. Columns and result rows are matched by comparing these strings, so both
    // sides have to be built here.
    switch (a) {
    case AgrupamentoDoFluxo::Anual: return QString::number(ano);
    case AgrupamentoDoFluxo::Mensal: return QStringLiteral("%1|%2").arg(ano).arg(mes);
    case AgrupamentoDoFluxo::Diario:
    case AgrupamentoDoFluxo::CentroDeCusto: break;
    }
    return QStringLiteral("%1|%2|%3").arg(ano).arg(mes).arg(dia);
}

QString Chave(AgrupamentoDoFluxo a, const TColunaDoFluxoAgrupavel &c) { return Chave(a, c.Ano, c.Mes, c.Dia); }

// The key read from a row whose key columns start at `primeira`.
QString ChaveDaLinha(AgrupamentoDoFluxo a, const db::Dataset &q, int primeira)
{
    // Key columns the grouping does not have read as 0. The parts are taken by position, so a
    // SELECT must list the key columns side by side, in the order ColunasDaChave gives them.
    const int n = int(ColunasDaChave(a).size());
    const auto campo = [&](int i) { return i < n ? q.field(primeira + i).asInteger() : 0; };
    return Chave(a, campo(0), campo(1), campo(2));
}

} // namespace

// Lays out the columns in printing order: average, overdue payables, periods, overdue receivables.
// Ler numbers its cells by position in this list and MontarRelatorio names its fields after it, so
// the order decides where amounts land. With an invalid start or end date the periods are left out
// and the special columns remain.
std::vector<TColunaDoFluxoAgrupavel> ColunasDoFluxoAgrupavel(const OpcoesDoFluxoAgrupavel &o)
{
    std::vector<TColunaDoFluxoAgrupavel> c;
    // A special column carries its constant as year, month and day alike. Its key therefore has
    // the same shape as a period's under each date grouping, and a row holding that constant in
    // its key columns finds it.
    const auto fixa = [&](const QString &titulo, int k) { c.push_back({titulo, k, k, k}); };
    if (o.Media && o.Agrupamento == AgrupamentoDoFluxo::Mensal)
        fixa(QString::fromUtf8("Média"), kChaveMedia);
    if (o.VencidosAPagar)
        fixa(QStringLiteral("Vencidos a Pagar"), kChaveVencidosAPagar);
    if (o.Inicio.isValid() && o.Fim.isValid()) {
        switch (o.Agrupamento) {
        case AgrupamentoDoFluxo::Diario:
            for (QDate d = o.Inicio; d <= o.Fim; d = d.addDays(1))
                c.push_back({d.toString(QStringLiteral("dd/MM/yy")), d.year(), d.month(), d.day()});
            break;
        case AgrupamentoDoFluxo::Mensal:
            // Counting starts on day 1 of the first month, not on the start date. From 20 January
            // to 5 March, stepping from the 20th would arrive at 20 March, past the end, and lose
            // March; from the 1st the columns are jan, fev and mar.
            for (QDate d(o.Inicio.year(), o.Inicio.month(), 1); d <= o.Fim; d = d.addMonths(1))
                c.push_back({QString::fromLatin1(kMeses[d.month() - 1]) + u'/' + QString::number(d.year()), d.year(), d.month(), 0});
            break;
        case AgrupamentoDoFluxo::Anual:
            // A year counts however little of it the range covers: 31/12/2023 to 01/01/2024 gives
            // two columns.
            for (int a = o.Inicio.year(); a <= o.Fim.year(); ++a)
                c.push_back({QString::number(a), a, 0, 0});
            break;
        case AgrupamentoDoFluxo::CentroDeCusto:
            // the cost centres are the rows, chosen by the caller
            break;
        }
    }
    if (o.VencidosAReceber)
        fixa(QStringLiteral("Vencidos a Receber"), kChaveVencidosAReceber);
    return c;
}

// Reads the lines of one model in display order, with ID settling equal Ordem values so that the
// order is repeatable. A number without lines gives an empty list, for which MontarRelatorio has
// its own kind of header band.
std::vector<TLinhaDoModeloFluxo> LerLinhasDoModelo(db::Connection &conexao, int modelo)
{
    db::Dataset q(QStringLiteral("qryTitulos"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QString::fromUtf8("select ID,Ordem,Título,Combinação,Tipo,Totalizador from ModeloFluxoItens where [Número]=:MODELO "
                               "order by Ordem,ID"));
    q.paramByName(QStringLiteral("MODELO")).setValue(modelo);
    q.open();
    std::vector<TLinhaDoModeloFluxo> linhas;
    // The fields are taken by position and fill the struct in its declared order, so the SELECT
    // list and TLinhaDoModeloFluxo must change together. Totalizador is true for "Sim" in upper or
    // lower case, blanks trimmed; an empty value or "Não" makes the line a counted one.
    for (; !q.eof(); q.next())
        linhas.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asString().trimmed(), q.field(3).asString(),
                          q.field(4).asString().trimmed(), q.field(5).asString().trimmed().compare(u"Sim", Qt::CaseInsensitive) == 0});
    return linhas;
}

// ---------------------------------------------------------------------------------------------

TFluxoAgrupavel::TFluxoAgrupavel(db::Connection *empresa) : empresa_(empresa), valores_(empresa)
{
    // The suffix joins a counter of this process with a random number of six hex digits, for
    // example "3_00a1f2". The counter keeps engines of one process apart, and the random part
    // makes a clash between processes unlikely.
    static std::atomic<quint32> execucoes{0};
    sufixo_ = QStringLiteral("%1_%2").arg(++execucoes).arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'));
}

TFluxoAgrupavel::~TFluxoAgrupavel()
{
    // An exception leaving a destructor would end the program, so a failure while dropping the
    // tables stops here.
    try {
        Largar();
    } catch (...) {
    }
}

// Drops the tables of the last Montar, newest first, then releases those of valores_. It also runs
// at the start of Montar and when Montar fails, so it has to cope with an empty or half-filled
// list.
void TFluxoAgrupavel::Largar()
{
    while (!tabelas_.empty()) {
        const QString nome = tabelas_.back().second;
        // The entry leaves the list before the DROP is tried. A statement that fails is then not
        // repeated endlessly, and the remaining tables still get their turn.
        tabelas_.pop_back();
        try {
            Executar(QStringLiteral("DROP TABLE ") + nome, {});
        } catch (...) {
        }
    }
    valores_.Largar();
}

// Gives the real name, suffix included, behind a logical one. The tables made by Montar are
// searched first, and other names are passed on to valores_.
QString TFluxoAgrupavel::Tabela(const QString &nome) const
{
    for (const auto &[n, tabela] : tabelas_)
        if (n == nome)
            return tabela;
    return valores_.Tabela(nome);
}

// Runs a statement that returns no rows, on the engine's own connection. Names starting with "#"
// are temporary tables in SQL Server, visible just to the session that created them, so another
// connection would not find them.
void TFluxoAgrupavel::Executar(const QString &sql, const QVariantMap &parametros) const
{
    db::Dataset d(QStringLiteral("qryFluxo"));
    d.setConnection(empresa_);
    d.setCommandTimeout(0);
    d.setSql(sql);
    // Names are matched exactly, case included, and a parameter without an entry in the map is
    // left unset.
    for (db::Param &p : d.params())
        if (parametros.contains(p.name()))
            p.setValue(parametros.value(p.name()));
    d.execSQL();
}

// Rebuilds the working tables for one model and one set of options. Fluxo holds amounts per line,
// FluxoFornecedores per line and supplier, FluxoTotal per kind; rows go in unsummed and Ler adds
// them up. Options, columns and lines stay in members because Ler has to use the same ones the
// tables were filled with.
void TFluxoAgrupavel::Montar(const OpcoesDoFluxoAgrupavel &o, int modelo)
{
    Largar();
    opcoes_ = o;
    colunas_ = ColunasDoFluxoAgrupavel(o);
    linhas_ = LerLinhasDoModelo(*empresa_, modelo);
    const QString chaves = ColunasDaChave(o.Agrupamento).join(QStringLiteral(", "));
    QString definicao;
    // The key columns are text for cost centres and integers for dates. The same names serve the
    // CREATE, the inserts and the later GROUP BY, so ColunasDaChave alone decides them.
    for (const QString &c : ColunasDaChave(o.Agrupamento))
        definicao += c + (o.Agrupamento == AgrupamentoDoFluxo::CentroDeCusto ? QStringLiteral(" VARCHAR(20) NULL, ") : QStringLiteral(" INT NULL, "));
    const auto criar = [&](const QString &nome, const QString &colunas) {
        const QString tabela = QStringLiteral("#%1%2").arg(nome, sufixo_);
        // The table is registered after its CREATE has succeeded, so Largar does not try to drop
        // one that was never made.
        Executar(QStringLiteral("CREATE TABLE %1 (%2Valor FLOAT NULL, [Valor Previsto] FLOAT NULL)").arg(tabela, colunas + definicao), {});
        tabelas_.emplace_back(nome, tabela);
        return tabela;
    };
    // The forecast is kept unsigned by the values; here it takes the sign of its kind, so that
    // forecast, realised and their difference read alike on both sides.
    const QString previsto = QStringLiteral("case when Tipo = 'Despesa' then -[Valor Previsto] else [Valor Previsto] end");
    try {
        // Gathering comes first: the source tables asked of valores_ below, and the rows the
        // inserts copy, depend on this call.
        valores_.Reunir(o);
        const QString valores = valores_.Tabela(QStringLiteral("Valores"));
        const QString fluxo = criar(QStringLiteral("Fluxo"), QStringLiteral("ID INT NULL, Tipo VARCHAR(10) NULL, "));
        for (const TLinhaDoModeloFluxo &l : linhas_)
            for (const ItemDaCombinacao &i : ItensDaCombinacao(l.Combinacao)) {
                // A minus item inserts the rows it matches with the sign turned, and the later sum
                // nets them. With "+1.%,-1.02%" and 100 on category 1.02.01, the line gets 100 and
                // -100 and shows 0 for it; a category matched by two plus items counts twice. The
                // kind of the rows is not restricted here.
                const QString s = i.sinal < 0 ? QStringLiteral("-") : QString();
                Executar(QStringLiteral("insert into %1 (ID, Tipo, %2, Valor, [Valor Previsto]) select %3, Tipo, %2, %4Valor, %4(%5) "
                                        "from %6 where Categoria like :Padrao")
                             .arg(fluxo, chaves, QString::number(l.Id), s, previsto, valores),
                         {{QStringLiteral("Padrao"), i.padrao}});
            }
        const QString fornecedores =
            criar(QStringLiteral("FluxoFornecedores"), QStringLiteral("ID INT NULL, Tipo VARCHAR(10) NULL, Fornecedor INT NULL, Nome VARCHAR(100) NULL, "));
        // With an empty name there is nothing to copy by supplier; the table above exists all the
        // same, so Ler can query it and find no rows. Unlike the inserts by line, these keep to
        // the line's own kind.
        if (const QString porFornecedor = valores_.Tabela(QStringLiteral("DocfinPorFornecedor")); !porFornecedor.isEmpty())
            for (const TLinhaDoModeloFluxo &l : linhas_)
                for (const ItemDaCombinacao &i : ItensDaCombinacao(l.Combinacao)) {
                    const QString s = i.sinal < 0 ? QStringLiteral("-") : QString();
                    Executar(QStringLiteral("insert into %1 (ID, Tipo, Fornecedor, Nome, %2, Valor, [Valor Previsto]) select %3, Tipo, "
                                            "Fornecedor, Nome, %2, %4Valor, %4[Valor Previsto] from %5 where Tipo = :Tipo and "
                                            "Categoria like :Padrao")
                                 .arg(fornecedores, chaves, QString::number(l.Id), s, porFornecedor),
                             {{QStringLiteral("Tipo"), l.Tipo}, {QStringLiteral("Padrao"), i.padrao}});
                }
        // Each counted line adds what of its own kind it matches; totalling lines stay out.
        const QString total = criar(QStringLiteral("FluxoTotal"), QStringLiteral("Tipo VARCHAR(10) NULL, "));
        for (const TLinhaDoModeloFluxo &l : linhas_) {
            if (l.Totalizador)
                continue;
            // A Despesa line whose pattern also matches receipts shows them in its own row, yet
            // they stay out of the Despesa total. A category matched by two counted lines of its
            // kind enters the total twice.
            for (const ItemDaCombinacao &i : ItensDaCombinacao(l.Combinacao)) {
                const QString s = i.sinal < 0 ? QStringLiteral("-") : QString();
                Executar(QStringLiteral("insert into %1 (Tipo, %2, Valor, [Valor Previsto]) select Tipo, %2, %3Valor, %3(%4) from %5 "
                                        "where Tipo = :Tipo and Categoria like :Padrao")
                             .arg(total, chaves, s, previsto, valores),
                         {{QStringLiteral("Tipo"), l.Tipo}, {QStringLiteral("Padrao"), i.padrao}});
            }
        }
    } catch (...) {
        // Half-filled tables would make Ler return incomplete sums, so a failure drops what was
        // made and passes the error on.
        Largar();
        throw;
    }
}

// Sums the tables filled by Montar, with each row of numbers indexed by position in Colunas.
// Suppliers are read when porFornecedor is set, and valorMinimo is an exclusive limit: an amount
// equal to it is left out.
TFluxoAgrupavelLido TFluxoAgrupavel::Ler(bool porFornecedor, double valorMinimo) const
{
    const AgrupamentoDoFluxo a = opcoes_.Agrupamento;
    const QString chaves = ColunasDaChave(a).join(QStringLiteral(", "));
    TFluxoAgrupavelLido r;
    r.Colunas = colunas_;
    // Leads from a column's key to its index, so a row finds its cell whatever order the database
    // returns.
    std::map<QString, int> coluna;
    for (int i = 0; i < int(colunas_.size()); ++i) {
        coluna[Chave(a, colunas_[i])] = i;
        if (colunas_[i].Ano == kChaveMedia)
            r.ColunaDaMedia = i;
    }
    const int n = int(colunas_.size());
    const auto ler = [&](const QString &sql, const QVariantMap &parametros, const std::function<void(const db::Dataset &)> &linha) {
        db::Dataset q(QStringLiteral("qryValores"));
        q.setConnection(empresa_);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(sql);
        for (db::Param &p : q.params())
            if (parametros.contains(p.name()))
                p.setValue(parametros.value(p.name()));
        q.open();
        for (; !q.eof(); q.next())
            linha(q);
    };
    // The lines are listed before their amounts are read, with a zero cell per column, so a line
    // without movements still appears. The index leads from a line's ID to its position.
    std::map<int, size_t> indice;
    for (const TLinhaDoModeloFluxo &l : linhas_) {
        indice[l.Id] = r.Linhas.size();
        r.Linhas.push_back({l, QVector<TCelulaDoFluxo>(n), {}});
    }
    // Every line has one cell per column: a value with no column of its own is not shown.
    ler(QStringLiteral("select ID, %1, sum(Valor) as Valor, sum([Valor Previsto]) as Previsto from %2 group by ID, %1").arg(chaves, Tabela(QStringLiteral("Fluxo"))), {},
        [&](const db::Dataset &q) {
            const auto l = indice.find(q.field(0).asInteger());
            const auto c = coluna.find(ChaveDaLinha(a, q, 1));
            if (l == indice.end() || c == coluna.end())
                return;
            const int k = int(ColunasDaChave(a).size());
            // Valor follows the key columns and Previsto follows Valor, while the cell takes the
            // forecast first. With two key columns, ID is field 0, the keys are 1 and 2, Valor is
            // 3 and Previsto 4.
            r.Linhas[l->second].Celulas[c->second] = {q.field(1 + k + 1).asFloat(), q.field(1 + k).asFloat()};
        });
    if (porFornecedor) {
        // each value is compared with the threshold before the supplier's values are summed
        ler(QStringLiteral("select ID, Fornecedor, Nome, %1, sum(Valor) as Valor from %2 where Tipo = 'Despesa' and Valor > :ValorMin "
                           "group by ID, Fornecedor, Nome, %1 order by ID, Fornecedor")
                .arg(chaves, Tabela(QStringLiteral("FluxoFornecedores"))),
            {{QStringLiteral("ValorMin"), valorMinimo}}, [&](const db::Dataset &q) {
                const auto l = indice.find(q.field(0).asInteger());
                const auto c = coluna.find(ChaveDaLinha(a, q, 3));
                if (l == indice.end() || c == coluna.end())
                    return;
                std::vector<TFornecedorDoFluxo> &f = r.Linhas[l->second].Fornecedores;
                const int numero = q.field(1).asInteger();
                // A supplier comes as several rows, one per key, which are folded into the last
                // entry while the number stays the same. This depends on the ORDER BY of ID and
                // Fornecedor; without it a supplier could appear more than once under a line.
                if (f.empty() || f.back().Fornecedor != numero)
                    f.push_back({numero, q.field(2).asString().trimmed(), QVector<double>(n, 0.0)});
                // Adding, not assigning, matters when one number comes with two spellings of Nome:
                // these are separate groups that fall into the same cell, and the first spelling
                // is the one kept.
                f.back().Valores[c->second] += q.field(3 + int(ColunasDaChave(a).size())).asFloat();
            });
    }
    // A kind gets a row of totals as soon as one counted line has it, even if no amount was
    // matched. Further lines of that kind change nothing, since emplace does not replace an entry.
    for (const TLinhaDoModeloFluxo &l : linhas_)
        if (!l.Totalizador && (l.Tipo == u"Despesa" || l.Tipo == u"Receita"))
            r.Totais.emplace(l.Tipo, QVector<TCelulaDoFluxo>(n));
    ler(QStringLiteral("select Tipo, %1, sum(Valor) as Valor, sum([Valor Previsto]) as Previsto from %2 group by Tipo, %1").arg(chaves, Tabela(QStringLiteral("FluxoTotal"))),
        {}, [&](const db::Dataset &q) {
            const auto t = r.Totais.find(q.field(0).asString().trimmed());
            const auto c = coluna.find(ChaveDaLinha(a, q, 1));
            if (t == r.Totais.end() || c == coluna.end())
                return;
            const int k = int(ColunasDaChave(a).size());
            t->second[c->second] = {q.field(1 + k + 1).asFloat(), q.field(1 + k).asFloat()};
        });
    return r;
}

// ---------------------------------------------------------------------------------------------

TFluxoCaixaAgrupavelVisualizacao::TFluxoCaixaAgrupavelVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("FluxoCaixaAgrupavelVisualizacao"));
    setWindowTitle(QString::fromUtf8("Fluxo de Caixa Agrupável - Visualização"));
    // These four datasets have no query behind them; MontarRelatorio defines their fields and
    // appends their rows.
    for (db::Dataset *d : {&Linhas, &Totais, &Evolucao, &Parametros})
        d->setLocal(true);
}

TFluxoCaixaAgrupavelVisualizacao::~TFluxoCaixaAgrupavelVisualizacao() = default;

// Fills the four datasets from the result, then lays out a landscape page that reads them by field
// name. SaldoInicial, Previsoes and Superiores are read here and must be set beforehand. Amounts
// are stored as formatted text, so sums are worked out on the numbers before they are written.
void TFluxoCaixaAgrupavelVisualizacao::MontarRelatorio(const TFluxoAgrupavelLido &lido)
{
    const int n = int(lido.Colunas.size());
    // Says whether a column enters the row sums and the balance: the average does not, the overdue
    // columns do.
    const auto conta = [&](int c) { return c != lido.ColunaDaMedia; };
    // The fields depend on the number of columns, so the datasets are closed and stripped before
    // they are built anew; a second call would otherwise add the same names again.
    for (db::Dataset *d : {&Linhas, &Totais, &Evolucao, &Parametros}) {
        d->close();
        while (d->fieldCount() > 0)
            d->removeField(d->field(0));
    }
    Linhas.addField(QString::fromUtf8("Título"), db::FieldType::String, 120);
    Linhas.addField(QStringLiteral("TituloTotalizador"), db::FieldType::String, 120);
    Linhas.addField(QStringLiteral("Destaque"), db::FieldType::Integer);
    Totais.addField(QString::fromUtf8("Título"), db::FieldType::String, 30);
    Evolucao.addField(QString::fromUtf8("Título"), db::FieldType::String, 30);
    for (db::Dataset *d : {&Linhas, &Totais}) {
        // Position n + 1 is the sum column, named "Total" instead of a number. Two columns give
        // Previsto1, Previsto2 and PrevistoTotal, and likewise for Realizado and Diferenca.
        for (int i = 1; i <= n + 1; ++i) {
            const QString sufixo = i > n ? QStringLiteral("Total") : QString::number(i);
            for (const char *campo : {"Previsto", "Realizado", "Diferenca"})
                d->addField(QString::fromLatin1(campo) + sufixo, db::FieldType::String, 30);
        }
    }
    for (int i = 1; i <= n; ++i)
        Evolucao.addField(QStringLiteral("Valor%1").arg(i), db::FieldType::String, 30);
    Parametros.addField(QStringLiteral("SaldoIni"), db::FieldType::Float);
    Parametros.addField(QString::fromUtf8("Previsões"), db::FieldType::Integer);
    Parametros.addField(QStringLiteral("Superiores"), db::FieldType::Integer);

    // A row of cells: forecast, realised and their difference per column, and the sums.
    const auto celulas = [&](db::Dataset &d, const QVector<TCelulaDoFluxo> &v) {
        TCelulaDoFluxo total;
        for (int c = 0; c < n; ++c) {
            const TCelulaDoFluxo x = v.value(c);
            d.fieldByName(QStringLiteral("Previsto%1").arg(c + 1)).setValue(Valor(x.Previsto));
            d.fieldByName(QStringLiteral("Realizado%1").arg(c + 1)).setValue(Valor(x.Realizado));
            d.fieldByName(QStringLiteral("Diferenca%1").arg(c + 1)).setValue(Valor(x.Previsto - x.Realizado));
            // the average is shown beside the periods, never added to them
            if (conta(c)) {
                total.Previsto += x.Previsto;
                total.Realizado += x.Realizado;
            }
        }
        d.fieldByName(QStringLiteral("PrevistoTotal")).setValue(Valor(total.Previsto));
        d.fieldByName(QStringLiteral("RealizadoTotal")).setValue(Valor(total.Realizado));
        d.fieldByName(QStringLiteral("DiferencaTotal")).setValue(Valor(total.Previsto - total.Realizado));
    };
    Linhas.open();
    for (const TLinhaDoFluxoAgrupavel &l : lido.Linhas) {
        Linhas.append();
        // The title goes into one of two fields printed at the same place: counted lines use the
        // plain one, totalling lines the bold one. Since the other stays empty, the texts do not
        // overprint.
        Linhas.fieldByName(l.Modelo.Totalizador ? QStringLiteral("TituloTotalizador") : QString::fromUtf8("Título")).setValue(l.Modelo.Titulo);
        Linhas.fieldByName(QStringLiteral("Destaque")).setValue(l.Modelo.Totalizador ? 1 : 0);
        celulas(Linhas, l.Celulas);
        Linhas.post();
        for (const TFornecedorDoFluxo &f : l.Fornecedores) {
            Linhas.append();
            Linhas.fieldByName(QString::fromUtf8("Título")).setValue(QStringLiteral("   %1 - %2").arg(f.Fornecedor).arg(f.Nome));
            Linhas.fieldByName(QStringLiteral("Destaque")).setValue(0);
            // Supplier rows follow their line and carry realised amounts alone; their forecast and
            // difference fields are left empty.
            double soma = 0;
            for (int c = 0; c < n; ++c) {
                Linhas.fieldByName(QStringLiteral("Realizado%1").arg(c + 1)).setValue(Valor(f.Valores.value(c)));
                if (conta(c))
                    soma += f.Valores.value(c);
            }
            Linhas.fieldByName(QStringLiteral("RealizadoTotal")).setValue(Valor(soma));
            Linhas.post();
        }
    }
    Linhas.first();

    Totais.open();
    // Resultado adds both kinds as they come, without turning a sign, so an expense has to arrive
    // here as a negative amount to reduce it.
    QVector<TCelulaDoFluxo> resultado(n);
    for (const char *tipo : {"Despesa", "Receita"}) {
        Totais.append();
        Totais.fieldByName(QString::fromUtf8("Título")).setValue(QString::fromLatin1(tipo));
        // a kind no counted line has prints its title and no cells
        if (const auto t = lido.Totais.find(QString::fromLatin1(tipo)); t != lido.Totais.end()) {
            celulas(Totais, t->second);
            for (int c = 0; c < n; ++c) {
                resultado[c].Previsto += t->second[c].Previsto;
                resultado[c].Realizado += t->second[c].Realizado;
            }
        }
        Totais.post();
    }
    Totais.append();
    Totais.fieldByName(QString::fromUtf8("Título")).setValue(QStringLiteral("Resultado"));
    celulas(Totais, resultado);
    Totais.post();
    Totais.first();

    Evolucao.open();
    // The balance is carried from column to column on realised amounts. Starting at 1000 with
    // results of 200 and -50, the columns open at 1000 and 1200 and close at 1200 and 1150. The
    // average column adds 0, so it repeats the current balance.
    QVector<double> inicio(n), periodo(n), fim(n);
    double saldo = SaldoInicial;
    for (int c = 0; c < n; ++c) {
        inicio[c] = saldo;
        periodo[c] = conta(c) ? resultado[c].Realizado : 0.0;
        saldo += periodo[c];
        fim[c] = saldo;
    }
    for (const auto &[titulo, valores] : {std::pair{"Saldo inicial", &inicio}, std::pair{"Resultado do período", &periodo},
                                          std::pair{"Saldo final", &fim}}) {
        Evolucao.append();
        Evolucao.fieldByName(QString::fromUtf8("Título")).setValue(QString::fromUtf8(titulo));
        for (int c = 0; c < n; ++c)
            Evolucao.fieldByName(QStringLiteral("Valor%1").arg(c + 1)).setValue(Valor(valores->value(c)));
        Evolucao.post();
    }
    Evolucao.first();

    Parametros.open();
    Parametros.append();
    Parametros.fieldByName(QStringLiteral("SaldoIni")).setValue(SaldoInicial);
    Parametros.fieldByName(QString::fromUtf8("Previsões")).setValue(Previsoes ? 0 : 1);
    Parametros.fieldByName(QStringLiteral("Superiores")).setValue(Superiores ? 1 : 0);
    Parametros.post();
    Parametros.first();

    // The old frpCampos entry is removed first, so that the name now leads to these lines; the
    // same dataset is also registered as Linhas.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Linhas);
    Relatorio.addDataset(QStringLiteral("Linhas"), Linhas);
    Relatorio.addDataset(QStringLiteral("Totais"), Totais);
    Relatorio.addDataset(QStringLiteral("Evolucao"), Evolucao);
    Relatorio.addDataset(QStringLiteral("frpParametros"), Parametros);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setOrientation(report::Orientation::Landscape);
    const double largura = p.printableWidth();
    const double lTitulo = 150, inicioCelulas = lTitulo + 2;
    // The width beside the title is split evenly into three cells per column, the sum column
    // included, with 40 as the least. For three columns and a width of 1112, 960 over 12 cells
    // gives 80, and x(1, 2) is 152 + 5 * 80 = 552.
    const double sub = std::max(40.0, (largura - inicioCelulas) / double(3 * (n + 1)));
    const auto x = [&](int coluna, int parte) { return inicioCelulas + (3 * coluna + parte) * sub; };
    // Puts a text at the top of a band, 2 narrower than its slot so that neighbours do not touch.
    // The pointer returned lets the caller restyle or move it.
    const auto memo = [](report::Band &b, const QString &nome, double esquerda, double l, const QString &texto, bool direita) {
        report::Memo &m = b.addMemo(nome, QRectF(esquerda, 0, l - 2, 12), texto);
        if (direita)
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        return &m;
    };
    const auto nomeDaColuna = [&](int c) { return c < n ? QString::number(c + 1) : QStringLiteral("Total"); };
    const char *const partes[] = {"Previsto", "Realizado", "Diferenca"};
    const char *const rotulos[] = {"Previsto", "Realizado", "Diferença"};

    // The column headers repeat over the lines' pages; a model of no lines still prints them once.
    const bool semLinhas = lido.Linhas.empty();
    report::Band &cab = p.addBand(semLinhas ? report::BandType::MasterData : report::BandType::GroupHeader, QStringLiteral("bndCabecalho"),
                                  QRectF(0, 40, largura, 28));
    // frpParametros holds exactly one row, so a data band bound to it prints once.
    if (semLinhas)
        cab.setDataset(QStringLiteral("frpParametros"));
    else
        cab.setRepeatOnEveryPage(true);
    for (int c = 0; c <= n; ++c) {
        report::Memo *t = memo(cab, QStringLiteral("mhdColuna") + nomeDaColuna(c), x(c, 0), 3 * sub, c < n ? lido.Colunas[c].Titulo : QStringLiteral("Total"), false);
        t->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        for (int k = 0; k < 3; ++k) {
            report::Memo *s = memo(cab, QStringLiteral("mhd%1%2").arg(QLatin1String(partes[k]), nomeDaColuna(c)), x(c, k), sub,
                                   QString::fromUtf8(rotulos[k]), true);
            // The three captions are moved down from the top of the band to sit under the column's
            // title.
            s->setBounds(QRectF(x(c, k), 14, sub - 2, 12));
        }
    }
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndLinhas"), QRectF(0, 72, largura, 13));
    det.setDataset(QStringLiteral("Linhas"));
    const QString destaque = QStringLiteral("[Linhas.\"Destaque\"] = 1");
    const QColor cinza(0xE0, 0xE0, 0xE0);
    memo(det, QStringLiteral("mdtTitulo"), 0, lTitulo, QString::fromUtf8("[Linhas.\"Título\"]"), false);
    report::Memo *tt = memo(det, QStringLiteral("mdtTituloTotalizador"), 0, lTitulo, QStringLiteral("[Linhas.\"TituloTotalizador\"]"), false);
    QFont negrito = tt->font();
    negrito.setBold(true);
    tt->setFont(negrito);
    tt->setHighlightCondition(destaque);
    tt->setHighlightColor(cinza);
    for (int c = 0; c <= n; ++c)
        for (int k = 0; k < 3; ++k) {
            report::Memo *m = memo(det, QStringLiteral("mdt%1%2").arg(QLatin1String(partes[k]), nomeDaColuna(c)), x(c, k), sub,
                                   QStringLiteral("[Linhas.\"%1%2\"]").arg(QLatin1String(partes[k]), nomeDaColuna(c)), true);
            m->setHighlightCondition(destaque);
            m->setHighlightColor(cinza);
        }
    // the totals repeat the cells' captions above their rows
    report::Band &cabTotais = p.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalhoTotais"), QRectF(0, 86, largura, 13));
    for (int c = 0; c <= n; ++c)
        for (int k = 0; k < 3; ++k)
            memo(cabTotais, QStringLiteral("mhdTotais%1%2").arg(QLatin1String(partes[k]), nomeDaColuna(c)), x(c, k), sub,
                 QString::fromUtf8(rotulos[k]), true);
    report::Band &tot = p.addBand(report::BandType::MasterData, QStringLiteral("bndTotais"), QRectF(0, 100, largura, 13));
    tot.setDataset(QStringLiteral("Totais"));
    memo(tot, QStringLiteral("mdtTotais"), 0, lTitulo, QString::fromUtf8("[Totais.\"Título\"]"), false);
    for (int c = 0; c <= n; ++c)
        for (int k = 0; k < 3; ++k)
            memo(tot, QStringLiteral("mdtTotais%1%2").arg(QLatin1String(partes[k]), nomeDaColuna(c)), x(c, k), sub,
                 QStringLiteral("[Totais.\"%1%2\"]").arg(QLatin1String(partes[k]), nomeDaColuna(c)), true);
    report::Band &cabEvolucao = p.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalhoEvolucao"), QRectF(0, 120, largura, 14));
    memo(cabEvolucao, QStringLiteral("mhdEvolucao"), 0, lTitulo, QString::fromUtf8("Evolução do Fluxo"), false);
    report::Band &evo = p.addBand(report::BandType::MasterData, QStringLiteral("bndEvolucao"), QRectF(0, 136, largura, 13));
    evo.setDataset(QStringLiteral("Evolucao"));
    memo(evo, QStringLiteral("mdtEvolucao"), 0, lTitulo, QString::fromUtf8("[Evolucao.\"Título\"]"), false);
    // The balances stand in the middle cell, under Realizado, the amounts they are computed from.
    // The loop stops before the sum column, for which Evolucao has no field.
    for (int c = 0; c < n; ++c)
        memo(evo, QStringLiteral("mdtEvolucao%1").arg(c + 1), x(c, 1), sub, QStringLiteral("[Evolucao.\"Valor%1\"]").arg(c + 1), true);
}

// ---------------------------------------------------------------------------------------------

TFluxoCaixaAgrupavel::TFluxoCaixaAgrupavel(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFluxoAgrupavel(dono, std::move(solicitante), QStringLiteral("FluxoCaixaAgrupavel"), QString::fromUtf8("Fluxo de Caixa Agrupável"))
{
    // The controls are built first and connected to their handlers near the end, because the
    // handlers read controls from several of the groups below.
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDoFluxoAgrupavel"));
    auto *grade = new QGridLayout(painel);
    grade->setVerticalSpacing(4);
    grade->setContentsMargins(4, 4, 4, 4);
    const auto rotulo = [](const QString &texto, QWidget *amigo, QWidget *pai) {
        auto *l = new QLabel(texto, pai);
        l->setBuddy(amigo);
        return l;
    };

    // Modelo
    QGridLayout *lmod = nullptr;
    QWidget *modelo = CaixaDoModelo(painel, lmod);
    cbxValoresSuperiores = Marca(QStringLiteral("cbxValoresSuperiores"), QStringLiteral("Discriminar por fornecedor valores superiores a:"), modelo);
    edtValor = new QLineEdit(modelo);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setAccessibleName(QStringLiteral("Discriminar por fornecedor valores superiores a:"));
    edtValor->setMaximumWidth(100);
    // The threshold is remembered as typed, not as a number; it is parsed when the report is made.
    Memoria.addText(QStringLiteral("edtValor.Value"), [this] { return edtValor->text(); }, [this](const QString &v) { edtValor->setText(v); });
    lmod->addWidget(cbxValoresSuperiores, 1, 0, 1, 3);
    lmod->addWidget(edtValor, 1, 3);
    grade->addWidget(modelo, 0, 0, 1, 3);

    // Periodo e agrupamento
    grade->addWidget(GrupoDoPeriodo(painel), 1, 0);
    rdbAgrupamento = new QGroupBox(QStringLiteral("Agrupamento:"), painel);
    rdbAgrupamento->setObjectName(QStringLiteral("rdbAgrupamento"));
    auto *lagr = new QHBoxLayout(rdbAgrupamento);
    rdbDiario = new QRadioButton(QString::fromUtf8("Diário"), rdbAgrupamento);
    rdbMensal = new QRadioButton(QStringLiteral("Mensal"), rdbAgrupamento);
    rdbAnual = new QRadioButton(QStringLiteral("Anual"), rdbAgrupamento);
    for (QRadioButton *r : {rdbDiario, rdbMensal, rdbAnual})
        lagr->addWidget(r);
    rdbDiario->setChecked(true);
    // The number remembered is that of the AgrupamentoDoFluxo value. Restoring takes 2 as yearly,
    // 1 as monthly and other numbers as daily, so the enumeration's values have to keep matching
    // these.
    Memoria.addInteger(QStringLiteral("rdbAgrupamento.ItemIndex"), [this] { return int(Agrupamento()); },
                       [this](int v) { (v == 2 ? rdbAnual : v == 1 ? rdbMensal : rdbDiario)->setChecked(true); });
    grade->addWidget(rdbAgrupamento, 1, 1);

    // Situação
    grbSituacao = GrupoDaSituacao(painel, Qt::Horizontal, Memoria, ckbQuitados, ckbPendentes);
    grade->addWidget(grbSituacao, 1, 2);

    // Origem
    QVBoxLayout *lo = nullptr;
    grade->addWidget(CaixaDasOrigens(painel, kOrigens, 6, lo), 2, 0, 2, 1);

    // Vencidos, pedidos, competência e média
    auto *ajustes = new QWidget(painel);
    auto *la = new QVBoxLayout(ajustes);
    la->setContentsMargins(0, 0, 0, 0);
    la->setSpacing(2);
    chkVencidosAReceber = Marca(QStringLiteral("chkVencidosAReceber"), QStringLiteral("Mostrar vencidos a receber"), ajustes);
    chkVencidosAPagar = Marca(QStringLiteral("chkVencidosAPagar"), QStringLiteral("Mostrar vencidos a pagar"), ajustes);
    auto *competencia = new QWidget(ajustes);
    auto *lc = new QHBoxLayout(competencia);
    lc->setContentsMargins(0, 0, 0, 0);
    // This call has to stay ahead of the lines below, which lay out chkCompetencia,
    // chkValorOriginal and chkSaldoPedido without creating them.
    CriarAjustesDosDocumentos(ajustes, competencia);
    lc->addWidget(chkCompetencia);
    lc->addWidget(chkValorOriginal);
    lc->addStretch();
    cbxMedia = Marca(QStringLiteral("cbxMedia"), QString::fromUtf8("Mostrar média de período anterior"), ajustes);
    grbMedia = new QWidget(ajustes);
    grbMedia->setObjectName(QStringLiteral("grbMedia"));
    auto *lm = new QHBoxLayout(grbMedia);
    lm->setContentsMargins(16, 0, 0, 0);
    edtDataIniMedia = DataGuardada(grbMedia, QStringLiteral("edtDataIniMedia"), Memoria);
    edtDataFimMedia = DataGuardada(grbMedia, QStringLiteral("edtDataFimMedia"), Memoria);
    lm->addWidget(rotulo(QStringLiteral("De:"), edtDataIniMedia, grbMedia));
    lm->addWidget(edtDataIniMedia);
    lm->addWidget(rotulo(QString::fromUtf8("Até:"), edtDataFimMedia, grbMedia));
    lm->addWidget(edtDataFimMedia);
    // The casts give the braced list one element type; with mixed pointer types the compiler could
    // not deduce it.
    for (QWidget *w : {static_cast<QWidget *>(chkVencidosAReceber), static_cast<QWidget *>(chkVencidosAPagar),
                       static_cast<QWidget *>(chkSaldoPedido), competencia, static_cast<QWidget *>(cbxMedia), grbMedia})
        la->addWidget(w);
    grade->addWidget(ajustes, 2, 1, 2, 1);

    // Saldo inicial
    QGridLayout *lsal = nullptr;
    QGroupBox *rgpSaldo = GrupoDoSaldoInicial(painel, lsal);
    cbxInativas = new QCheckBox(QStringLiteral("Considerar contas inativas"), rgpSaldo);
    cbxInativas->setObjectName(QStringLiteral("cbxInativas"));
    lsal->addWidget(cbxInativas, 4, 1);
    grade->addWidget(rgpSaldo, 2, 2, 2, 1);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);

    if (ModuloDados) {
        // The filter's fields are the sources' own columns.
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        Campos.setSql(QStringLiteral("select CONTACC/*DD=LCBA9.CONTACC*/, Obra, CODDOC, SERDOC, DATAEMI, NUMCAD/*DD=Cadastro.Numcad*/, "
                                     "HISTORICO, Local, Tipo, CODCONTA from docfingcls where NUMINT=-1"));
        Campos.open();
        qryContas.setConnection(&ModuloDados->Empresa);
        qryContas.setLockType(db::LockType::ReadOnly);
    }
    LigarControles();
    // Called directly because the box is connected just afterwards, and the account list has to be
    // filled once at the start.
    cbxInativasClick();
    connect(cbxInativas, &QCheckBox::toggled, this, [this] { cbxInativasClick(); });
    connect(cbxMedia, &QCheckBox::toggled, this, [this] { AtualizarControles(); });
    for (QRadioButton *r : {rdbDiario, rdbMensal, rdbAnual})
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            // A change of grouping fires toggled on two buttons, the one left and the one chosen;
            // reacting to the chosen one avoids doing the work twice.
            if (marcado)
                rdbAgrupamentoClick();
        });
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{chkVencidosAReceber, chkVencidosAPagar, cbxValoresSuperiores})
        connect(b, &QAbstractButton::toggled, this, [this] { AtualizarControles(); });
    for (QDateEdit *d : {edtDataIniMedia, edtDataFimMedia})
        connect(d, &QDateEdit::dateChanged, this, [this] { AtualizarControles(); });
    Inicializar();
    RestaurarMemorias();
    // Restoring a daily grouping toggles nothing, since that button is already checked. The
    // explicit call sets the date format and the enabled states in that case too, after the saved
    // values are back.
    rdbAgrupamentoClick();
    edtDataIni->setFocus();
}

TFluxoCaixaAgrupavel::~TFluxoCaixaAgrupavel() = default;

AgrupamentoDoFluxo TFluxoCaixaAgrupavel::Agrupamento() const
{
    return rdbAnual->isChecked() ? AgrupamentoDoFluxo::Anual : rdbMensal->isChecked() ? AgrupamentoDoFluxo::Mensal : AgrupamentoDoFluxo::Diario;
}

// Shows the dates at the precision of the grouping. The format changes the display and not the
// stored date, so a day hidden under "MMM/yyyy" is still part of the value.
void TFluxoCaixaAgrupavel::rdbAgrupamentoClick()
{
    const AgrupamentoDoFluxo a = Agrupamento();
    const QString formato = a == AgrupamentoDoFluxo::Mensal ? QStringLiteral("MMM/yyyy")
                            : a == AgrupamentoDoFluxo::Anual ? QStringLiteral("yyyy")
                                                             : QStringLiteral("dd/MM/yyyy");
    for (QDateEdit *d : {edtDataIni, edtDataFim})
        d->setDisplayFormat(formato);
    AtualizarControles();
}

void TFluxoCaixaAgrupavel::MarcarContas(bool marcar) { MarcarLista(clbContas, marcar); }

// Reopens the account query with or without the inactive accounts, then has PrepararOpcoes fill
// the emptied list again.
void TFluxoCaixaAgrupavel::cbxInativasClick()
{
    if (!ModuloDados)
        return;
    AbrirContas(qryContas, cbxInativas->isChecked());
    clbContas->clear();
    PrepararOpcoes();
}

void TFluxoCaixaAgrupavel::PrepararOpcoes()
{
    TRelatorioFrp::PrepararOpcoes();
    // The accounts can be listed once cbxInativasClick has opened the query; a call before that
    // does the base class's part alone.
    if (!qryContas.isActive())
        return;
    ListarContas(qryContas, clbContas);
}

void TFluxoCaixaAgrupavel::AtualizarControles()
{
    TRelatorioFrp::AtualizarControles();
    // A call that comes before the origins list and the average box exist ends here, since the
    // code below reads both.
    if (!clbOrigem || !cbxMedia)
        return;
    const bool pagar = Origem(0), receber = Origem(1), pedidos = Origem(2) || Origem(3), previsoes = Origem(4) || Origem(5);
    const bool pendentes = ckbPendentes->isChecked(), quitados = ckbQuitados->isChecked();
    edtValor->setEnabled(cbxValoresSuperiores->isChecked());
    cbxInativas->setEnabled(!rdbInformarSaldo->isChecked());
    // an overdue column needs its side's pending documents
    for (const auto &[caixa, lado] : {std::pair{chkVencidosAReceber, receber}, std::pair{chkVencidosAPagar, pagar}}) {
        caixa->setEnabled(lado && pendentes);
        if (!caixa->isEnabled() && caixa->isChecked()) {
            // Unticking the box would fire toggled and enter this method again, so its signals are
            // held back meanwhile.
            const QSignalBlocker b(caixa);
            caixa->setChecked(false);
        }
    }
    const bool mensal = Agrupamento() == AgrupamentoDoFluxo::Mensal;
    cbxMedia->setEnabled(mensal);
    grbMedia->setEnabled(mensal && cbxMedia->isChecked());
    bool algumaOrigem = false;
    for (int i = 0; i < clbOrigem->count(); ++i)
        algumaOrigem = algumaOrigem || Origem(i);
    // Documents need the settled or the pending mark to select something, while orders and
    // forecasts suffice by themselves. The last argument is thus false for payables alone with
    // neither mark, and true for sales orders with neither.
    AtualizarControlesDoFluxo(pagar, receber, pedidos, algumaOrigem && (quitados || pendentes || pedidos || previsoes));
}

QString TFluxoCaixaAgrupavel::DescricaoDasOpcoes()
{
    QStringList linhas = LinhasDaDescricao();
    linhas << QStringLiteral("Valores em real") << QStringLiteral("Discriminado por categoria");
    // The condition matches the one in Opcoes, so the description mentions the average when the
    // report has it.
    if (cbxMedia->isChecked() && Agrupamento() == AgrupamentoDoFluxo::Mensal)
        linhas << QString::fromUtf8("Apresentando média mensal do período de: ") + Curta(DataOpcional(edtDataIniMedia)) + QString::fromUtf8(" até: ")
                      + Curta(DataOpcional(edtDataFimMedia));
    return linhas.join(u'\n');
}

OpcoesDoFluxoAgrupavel TFluxoCaixaAgrupavel::Opcoes()
{
    OpcoesDoFluxoAgrupavel o = OpcoesComuns();
    o.Agrupamento = Agrupamento();
    o.PrevisoesDePagamentos = Origem(4);
    o.PrevisoesDeRecebimentos = Origem(5);
    // isHidden is asked and not isVisible: a box on a tab page that is not showing is invisible
    // without being hidden itself, and its mark must still count. isEnabled also turns false when
    // a parent is disabled.
    const auto conta = [](const QWidget *w) { return !w->isHidden() && w->isEnabled(); };
    o.VencidosAPagar = chkVencidosAPagar->isChecked() && conta(chkVencidosAPagar);
    o.VencidosAReceber = chkVencidosAReceber->isChecked() && conta(chkVencidosAReceber);
    o.Media = cbxMedia->isChecked() && o.Agrupamento == AgrupamentoDoFluxo::Mensal;
    o.InicioDaMedia = DataOpcional(edtDataIniMedia);
    o.FimDaMedia = DataOpcional(edtDataFimMedia);
    // The filter is applied last, when the other options are already filled in.
    Filtrar(o);
    return o;
}

// Runs the report from options to preview and returns null without ModuloDados. Until the preview
// takes it over, the engine belongs to a local unique_ptr, so an error on the way destroys it and
// drops its tables.
TVisualizacaoDeRelatorio *TFluxoCaixaAgrupavel::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    if (!ModuloDados)
        return nullptr;
    const int modelo = NumeroDoModelo();
    const OpcoesDoFluxoAgrupavel o = Opcoes();
    // The average's dates are checked before a table is created. A period of a single day passes;
    // a reversed or incomplete one is refused.
    if (o.Media && (!o.InicioDaMedia.isValid() || !o.FimDaMedia.isValid() || o.FimDaMedia < o.InicioDaMedia))
        throw EErro(QString::fromUtf8("Informe o período da média"));
    saldoInicial_ = CalcularSaldoInicial();
    auto fluxo = std::make_unique<TFluxoAgrupavel>(&ModuloDados->Empresa);
    fluxo->Montar(o, modelo);
    const bool porFornecedor = cbxValoresSuperiores->isChecked();
    double minimo = 0;
    bool ok = false;
    // An empty box leaves the threshold at 0. Brazilian notation is tried first, so "1.500,50" is
    // 1500.5 and "1.500" is fifteen hundred; text it refuses is read again with a point as decimal
    // separator, and a second refusal stops the report.
    if (porFornecedor && !edtValor->text().trimmed().isEmpty()) {
        minimo = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(edtValor->text().trimmed(), &ok);
        if (!ok)
            minimo = edtValor->text().trimmed().toDouble(&ok);
        if (!ok)
            throw EErro(QString::fromUtf8("Valor inválido: ") + edtValor->text());
    }
    const TFluxoAgrupavelLido lido = fluxo->Ler(porFornecedor, minimo);
    auto *v = new TFluxoCaixaAgrupavelVisualizacao(ui::mainWindow());
    // These members have to be set before MontarRelatorio reads them. The engine moves into the
    // preview, which from then on decides how long the temporary tables live; lido already holds
    // its own copy of the figures.
    v->SaldoInicial = saldoInicial_;
    v->Previsoes = o.PedidosDeCompra || o.PedidosDeVenda || o.PrevisoesDePagamentos || o.PrevisoesDeRecebimentos;
    v->Superiores = porFornecedor;
    v->Fluxo = std::move(fluxo);
    v->MontarRelatorio(lido);
    return v;
}

// Rewinds the preview's datasets for another pass over the rows MontarRelatorio appended,
// reopening those that were closed. If the preview is absent or of another class, nothing is done.
void TFluxoCaixaAgrupavel::AbrirDataSets()
{
    auto *tela = qobject_cast<TFluxoCaixaAgrupavelVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    for (db::Dataset *d : {&tela->Linhas, &tela->Totais, &tela->Evolucao, &tela->Parametros}) {
        if (!d->isActive())
            d->open();
        d->first();
    }
}

void AbrirFluxoCaixaAgrupavel(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TFluxoCaixaAgrupavel(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf
