/*
 * Turns cash-flow options into the text of one SQL query, reads its movements and adds them up
 * into a grid of lines and columns that ends in a temporary table. Executar drives a run:
 * AplicarCondicoes writes the query, ObterColuna picks a movement's period when the columns are
 * periods, and ObterLinha finds the line that takes it. For category and cost-centre lines, the
 * free functions then share values among sub-codes, add the missing parent levels and cut to the
 * chosen level, in that order. The lines, the columns, the options and the table name live in the
 * object, so a new run replaces the result of the previous one.
 */
#include "Sf/fluxo/DadosFluxoCaixa.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

namespace sf {

namespace {

QString Curta(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The new piece is put in parentheses so that an "or" inside it stays inside: adding "A or B" to
// "C" gives "C and (A or B)". The text already in condicao is left as it is.
void AdicionarCondicao(QString &condicao, const QString &pedaco)
{
    if (!condicao.isEmpty())
        condicao += QStringLiteral(" and ");
    condicao += u'(' + pedaco + u')';
}

// The tolerance absorbs the rounding left over when shares are added and subtracted. An empty
// vector counts as zero too, which FiltrarNiveis relies on for lines that have no Valores.
bool Zerados(const QVector<double> &v)
{
    return std::all_of(v.begin(), v.end(), [](double x) { return std::fabs(x) < 0.0000004; });
}

bool ComecaCom(const QString &codigo, const QString &prefixo)
{
    return codigo.startsWith(prefixo.trimmed(), Qt::CaseInsensitive);
}

// A code sorts before the longer codes that begin with it, so a parent comes right before its
// descendants. CompletarNiveis needs this order to find a whole branch as one unbroken run.
bool AntesNoPlano(const TLinhaFluxo &a, const TLinhaFluxo &b)
{
    if (a.Origem != b.Origem)
        return a.Origem < b.Origem;
    return QString::compare(a.Item, b.Item, Qt::CaseInsensitive) < 0;
}

// A missing marker is an error because a plain replace would change nothing, and the query would
// run without its condition and return too many rows.
void Substituir(QString &texto, const QString &marcador, const QString &por)
{
    if (!texto.contains(marcador, Qt::CaseInsensitive))
        throw EErro(QStringLiteral("A consulta do fluxo de caixa não tem a marca ") + marcador);
    texto.replace(marcador, por, Qt::CaseInsensitive);
}

} // namespace

// Codes are stored without the mask's separators, so the level is one plus the separators passed
// before the mask has supplied as many X as the code has characters. With the mask "X.XX.XX", "1"
// is level 1 and "101" level 2, while "10101" passes both separators and is level 3. An empty code
// gives 1.
int NivelDaConta(const QString &codigo, const QString &mascara)
{
    const int tamanho = codigo.trimmed().size();
    int xs = 0, separadores = 0;
    for (QChar c : mascara) {
        if (xs >= tamanho)
            break;
        if (c.toUpper() == u'X')
            ++xs;
        else
            ++separadores;
    }
    return 1 + separadores;
}

// Counts the X up to the separator that closes the wanted level and cuts the code there. With
// "X.XX.XX", level 2 of "10203" stops at the second point after three X and gives "102". A level
// beyond the last separator takes the X of the whole mask.
QString PrefixoDoNivel(const QString &codigo, int nivel, const QString &mascara)
{
    int xs = 0, niveis = 1;
    for (QChar c : mascara) {
        if (c.toUpper() == u'X')
            ++xs;
        else if (niveis++ == nivel)
            break;
    }
    return codigo.trimmed().left(xs);
}

// An empty result means the code is already at the top level, and that is what ends the climb in
// CompletarNiveis.
QString ContaSuperior(const QString &codigo, const QString &mascara)
{
    const int nivel = NivelDaConta(codigo, mascara);
    return nivel <= 1 ? QString() : PrefixoDoNivel(codigo, nivel - 1, mascara);
}

// The order of the columns is average, overdue in front, days, weeks, months, years, overdue at
// the end. ObterColuna and TransferirValores tell the special ones apart by their dates: the
// average has neither date, and an overdue column has only an end, the day before DataBase.
std::vector<TColunaFluxo> MontarPeriodos(const TOpcoesFluxo &o)
{
    // Overdue payables and receivables share one column when both stand in front (VencidosReceber
    // 1). With VencidosReceber 2 the receivables have their own column at the end, so both options
    // together add two.
    const int extras = o.VencidosPagar ? 1 + (o.Media ? 1 : 0) + (o.VencidosReceber == 2 ? 1 : 0)
                                       : (o.Media ? 1 : 0) + (o.VencidosReceber > 0 ? 1 : 0);
    const int total = extras + o.Dias + o.Semanas + o.Meses + o.Anos;
    const bool vencidoNaFrente = o.VencidosPagar || o.VencidosReceber == 1;
    const TColunaFluxo vencido{QDate(), o.DataBase.addDays(-1)};
    int dias = o.Dias, semanas = o.Semanas, meses = o.Meses;
    QDate data = o.DataBase;
    std::vector<TColunaFluxo> colunas;
    for (int i = 0; i < total; ++i) {
        if (i == 0 && o.Media)
            colunas.push_back({});
        else if ((i == 0 && !o.Media && vencidoNaFrente) || (i == 1 && o.Media && vencidoNaFrente))
            colunas.push_back(vencido);
        else if (i == total - 1 && o.VencidosReceber == 2)
            colunas.push_back(vencido);
        else {
            // Each period starts the day after the previous one ended and closes on a calendar
            // boundary, so the first of a kind may be short. From a Wednesday with two days and
            // one week, the columns are Wednesday, Thursday and then a "week" of Friday alone; the
            // next period starts on Saturday.
            QDate fim;
            if (dias > 0) {
                --dias;
                fim = data;
            } else if (semanas > 0) {
                --semanas;
                // Qt numbers Monday as 1 and Friday as 5. Adding 7 before the remainder keeps it
                // from going negative: for a Saturday, (5 - 6 + 7) % 7 gives 6 days.
                fim = data.addDays((5 - data.dayOfWeek() + 7) % 7); // the Friday on or after
            } else if (meses > 0) {
                --meses;
                fim = UltimoDiaDoMes(data);
            } else
                fim = CriarDataValida(quint16(data.year()), 12, 31);
            colunas.push_back({data, fim});
            data = fim.addDays(1);
        }
    }
    return colunas;
}

// The kind of period is not stored, so the label is worked out from the span of its dates. Both
// dates must be valid; the caller names the average and overdue columns itself.
QString RotuloDoPeriodo(const TColunaFluxo &c)
{
    const QDate &i = c.Inicio, &f = c.Fim;
    if (i.year() != f.year())
        return QStringLiteral("De ") + Curta(i) + QStringLiteral(" a ") + Curta(f);
    if (i.month() != f.month()) {
        // Within one year, a period that crosses months in more than seven days can only be a year
        // column, such as 01/03/2024 to 31/12/2024, labelled "2024". A week over a month's end is
        // shorter: 27/4 to 03/05/2024 is written out in full.
        if (i.daysTo(f) > 7)
            return QString::number(i.year());
        return QStringLiteral("De ") + i.toString(QStringLiteral("d/M")) + QStringLiteral(" a ") + Curta(f);
    }
    if (i == f)
        return Curta(i);
    // The short remainder of a month is shown by its days, since the month's name would suggest
    // the whole of it: 24/03 to 31/03/2024 gives "De 24 a 31/03/2024".
    if (i.daysTo(f) < 8)
        return QStringLiteral("De ") + QString::number(i.day()) + QStringLiteral(" a ") + Curta(f);
    static const char *const meses[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
    return QString::fromLatin1(meses[i.month() - 1]) + u'/' + QString::number(i.year());
}

// Builds three separate conditions, for documents, for orders and for the joined result, and puts
// them in place of the markers in the model text. Operator input such as the item and the dates is
// written as parameter names, which DefinirDatas fills in.
QString AplicarCondicoes(const TOpcoesFluxo &o, const QString &modelo)
{
    QString documentos = o.Restricao, pedidos = o.Restricao, opcoes = o.Restricao;
    const bool R = o.Receber, P = o.Pagar, FR = o.PrevisoesRecebimento, FP = o.PrevisoesPagamento;
    // With all four kinds wanted no filter is needed. Otherwise a side with nothing wanted is cut
    // by Origem ('1' to receive, '2' to pay), and each unwanted kind is taken out by its own
    // "not", so any mixture of the four works.
    if (!(R && P && FR && FP)) {
        if ((R || FR) && !(P || FP))
            AdicionarCondicao(documentos, QStringLiteral("Origem='1'"));
        if ((P || FP) && !(R || FR))
            AdicionarCondicao(documentos, QStringLiteral("Origem='2'"));
        if (R || P || FR || FP) {
            if (!R)
                AdicionarCondicao(documentos, QStringLiteral("not(Origem='1' and Tipo<>'Previsão')"));
            if (!P)
                AdicionarCondicao(documentos, QStringLiteral("not(Origem='2' and Tipo<>'Previsão')"));
            if (!FR)
                AdicionarCondicao(documentos, QStringLiteral("not(Origem='1' and Tipo='Previsão')"));
            if (!FP)
                AdicionarCondicao(documentos, QStringLiteral("not(Origem='2' and Tipo='Previsão')"));
        } else
            AdicionarCondicao(documentos, QStringLiteral("Origem is null"));
    }
    // Both states wanted needs no condition, and neither leaves only rows without a Situação. With
    // settled ones alone, forecasts still pass if a forecast option is on, whatever their
    // Situação; the document filter above has already chosen which forecasts remain.
    if (o.Pendentes && !o.Quitados)
        AdicionarCondicao(documentos, QStringLiteral("Situação='P'"));
    else if (!o.Pendentes && !o.Quitados)
        AdicionarCondicao(documentos, QStringLiteral("Situação is null"));
    else if (!o.Pendentes && o.Quitados)
        AdicionarCondicao(documentos, FR || FP ? QStringLiteral("Situação='Q' or Tipo='Previsão'") : QStringLiteral("Situação='Q'"));

    if (o.PedidosVenda && !o.PedidosCompra)
        AdicionarCondicao(pedidos, QStringLiteral("Origem='1'"));
    else if (o.PedidosCompra && !o.PedidosVenda)
        AdicionarCondicao(pedidos, QStringLiteral("Origem='2'"));
    else if (!o.PedidosCompra && !o.PedidosVenda)
        AdicionarCondicao(pedidos, QStringLiteral("Origem is null"));

    // The flow starts at DataBase, but two groups of older rows must still come through: the
    // average rows, dated on the first day, and pending rows when an overdue column exists. The
    // pending rows of both sides are let in here, and ObterColuna then drops the side that has no
    // overdue column.
    if (o.Modo == 0) {
        const bool vencidos = o.VencidosReceber > 0 || o.VencidosPagar;
        QString pedaco = QStringLiteral("Data>=:DataBase");
        if (o.Media && !vencidos)
            pedaco = u'(' + pedaco + QStringLiteral(" or Data < :DataDaMedia)");
        else if (o.Media)
            pedaco += QStringLiteral(" or Data < :DataDaMedia or Situação='P'");
        else if (vencidos)
            pedaco += QStringLiteral(" or Situação='P'");
        AdicionarCondicao(opcoes, pedaco);
    } else {
        // The item is what the operator typed: it travels as the parameter Item, never as text.
        if (!o.Item.trimmed().isEmpty()) {
            if (o.Linhas == Discriminacao::CentroDeCusto)
                AdicionarCondicao(opcoes, QStringLiteral("CentroDeCusto=:Item"));
            else if (o.Linhas == Discriminacao::Cadastro)
                AdicionarCondicao(opcoes, QStringLiteral("Cadastro=:Item"));
            else
                AdicionarCondicao(opcoes, QStringLiteral("Categoria=:Item"));
        }
        // An empty date leaves that end of the range open. Its parameter is then absent from the
        // text, and DefinirDatas skips it.
        if (o.DataInicial.isValid() && !DataVazia(o.DataInicial))
            AdicionarCondicao(opcoes, QStringLiteral("Data>=:DataInicial"));
        if (o.DataFinal.isValid() && !DataVazia(o.DataFinal))
            AdicionarCondicao(opcoes, QStringLiteral("Data<=:DataFinal"));
    }
    // Zero movements only are left out, whether a condition was written or not.
    opcoes = opcoes.isEmpty() ? QStringLiteral(" Valor <> 0") : opcoes + QStringLiteral(" and Valor <> 0");

    QString texto = modelo;
    if (o.SaldoPedidos)
        texto.replace(QStringLiteral("PedfinOCls"), QStringLiteral("PedfinGCls"), Qt::CaseInsensitive);
    if (!documentos.isEmpty()) {
        Substituir(texto, QStringLiteral("/*WHERE DE CONTAS*/"), QStringLiteral("WHERE ") + documentos);
        if (texto.contains(QStringLiteral("/*WHERE DA DIFERENÇA*/")))
            texto.replace(QStringLiteral("/*WHERE DA DIFERENÇA*/"), QStringLiteral("WHERE ") + documentos);
    }
    if (!pedidos.isEmpty() && texto.contains(QStringLiteral("/*WHERE DE PEDIDOS*/")))
        texto.replace(QStringLiteral("/*WHERE DE PEDIDOS*/"), QStringLiteral("WHERE ") + pedidos);
    else if (!pedidos.isEmpty() && texto.contains(QStringLiteral("PedfinOCls"), Qt::CaseInsensitive))
        Substituir(texto, QStringLiteral("/*WHERE DE PEDIDOS*/"), QString());
    // This marker is needed in every query, because opcoes holds at least the test on Valor by
    // now.
    Substituir(texto, QStringLiteral("/*WHERE DAS OPCOES*/"), QStringLiteral("WHERE ") + opcoes);

    // Ordering by the line's own field brings the movements of one line together, so ObterLinha
    // mostly finds its line at the first test instead of searching.
    QStringList linhas = texto.split(u'\n');
    if (o.Modo == 2)
        linhas << QStringLiteral("order by Origem,Categoria,CentroDeCusto");
    else if (o.Linhas == Discriminacao::CentroDeCusto)
        linhas << QStringLiteral("order by Origem,CentroDeCusto,Data");
    else if (o.Linhas == Discriminacao::Cadastro)
        linhas << QStringLiteral("order by Origem,Cadastro,Data");
    else {
        // The category flow is grouped on the server, so fewer rows travel. Data, Situação and
        // Conta stay in the grouping because ObterColuna and ConverterMoeda need them to place and
        // convert a row.
        if (o.Modo == 0) {
            // Only the first line is exchanged, for one that opens the same number of parentheses,
            // so the rest of the model still closes them. Any other first line is refused, since
            // replacing it would damage the query.
            if (linhas.value(0).trimmed().compare(QStringLiteral("select * from(select * from("), Qt::CaseInsensitive) != 0)
                throw EErro(QStringLiteral("A consulta do fluxo de caixa por categoria deve começar por \"select * from(select * from(\""));
            linhas[0] = QStringLiteral("select Origem,Categoria,Data,Situação,Conta,sum(Valor) as Valor from(select * from(");
            linhas << QStringLiteral("group by Origem,Categoria,Data,Situação,Conta");
        }
        linhas << QStringLiteral("order by Origem,Categoria,Data");
    }
    return linhas.join(u'\n');
}

void DefinirDatas(db::Dataset &consulta, const TOpcoesFluxo &o)
{
    // The average rows are dated on the first day the engines' dates count from (0): they are the
    // rows before the day after it, bound, since a date compared with the number 0 holds on one
    // engine only.
    const std::pair<const char *, QDate> datas[] = {{"DataBase", o.DataBase}, {"DataInicial", o.DataInicial}, {"DataFinal", o.DataFinal},
                                                    {"DataDaMedia", QDate(1900, 1, 2)}};
    // Only the parameters present in the text are set, so the same routine serves queries that
    // carry different conditions.
    for (const auto &[nome, data] : datas)
        if (db::Param *p = consulta.findParam(QString::fromLatin1(nome)))
            p->setValue(QDateTime(data, QTime()));
    // Cadastro lines are identified by a number, so the typed text is bound as one; text that is
    // not a number becomes 0.
    if (db::Param *p = consulta.findParam(QStringLiteral("Item")))
        p->setValue(o.Linhas == Discriminacao::Cadastro ? QVariant(o.Item.trimmed().toLongLong()) : QVariant(o.Item.trimmed()));
}

// Finds the part of a value on codigo that belongs to subcodigo, dividing equally among the direct
// sub-codes at each level on the way down. With the codes 101, 102, 10101 and 10102 under "1", a
// value of 100 for "10101" is halved to 50 for "101" and halved again to 25. A subcodigo that
// cannot be reached this way raises the error at the end.
double CalcularRateio(const QString &codigo, const QString &subcodigo, double valor, const TSubcodigos &sub, bool *temSubcodigos)
{
    const QString a = codigo.trimmed(), s = subcodigo.trimmed();
    const QStringList codigos = sub(a);
    int largura = -1, maior = 0, diretos = 0;
    bool direto = false;
    QString anterior;
    // sub must return its codes sorted. The first is then a direct sub-code whose width marks the
    // level to count, and repeated codes are neighbours, so comparing with the previous one is
    // enough to count them once.
    for (const QString &bruto : codigos) {
        const QString c = bruto.trimmed();
        if (largura < 0)
            largura = int(c.size());
        maior = std::max(maior, int(c.size()));
        if (c.compare(anterior, Qt::CaseInsensitive) != 0 && c.size() == largura) {
            ++diretos;
            if (c.compare(s, Qt::CaseInsensitive) == 0)
                direto = true;
        }
        anterior = c;
    }
    // Tells the caller whether subcodigo has codes below it. RatearValores uses this to pass over
    // intermediate codes and give shares to the last level only.
    if (temSubcodigos)
        *temSubcodigos = !sub(s).isEmpty();
    // The target lies deeper than this level: its ancestor here takes one equal share, and the
    // same division goes on from that ancestor.
    if (diretos > 0 && (direto || maior != largura) && s.size() > largura) {
        const double parte = valor / diretos;
        return CalcularRateio(s.left(largura), s, parte, sub);
    }
    if (diretos > 0 && direto)
        return valor / diretos;
    throw EErro(QStringLiteral("Conta ") + a + QStringLiteral(" não pôde ser rateada para a conta ") + s
                + QStringLiteral(", favor verificar se o seu Plano de Categorias ou de Centro de Custos está correto"));
}

// Moves the Totais entered on a code that has sub-codes down to the codes at the end of its
// branch. Valores is not touched, so the amounts booked directly on each code can still be told
// from the shared totals.
void RatearValores(std::vector<TLinhaFluxo> &linhas, const TSubcodigos &sub)
{
    // The count is taken before the loop because lines are added during it. Those are codes with
    // nothing below them, so they have nothing to share.
    const size_t presentes = linhas.size();
    for (size_t i = 0; i < presentes; ++i) {
        // These are copies, not references, because push_back below may move the whole vector. For
        // the same reason the line is reached by its index each time.
        const QString origem = linhas[i].Origem, item = linhas[i].Item.trimmed();
        // a movement without a code stays on its own line: every code would begin with it
        if (item.isEmpty())
            continue;
        const int colunas = int(linhas[i].Totais.size());
        QVector<double> movido(colunas, 0.0);
        for (const QString &s : sub(item)) {
            bool temSub = false;
            const double porcentual = CalcularRateio(item, s, 100, sub, &temSub);
            if (temSub)
                continue;
            auto folha = std::find_if(linhas.begin(), linhas.end(), [&](const TLinhaFluxo &l) {
                return l.Origem == origem && l.Item.trimmed().compare(s.trimmed(), Qt::CaseInsensitive) == 0;
            });
            // A code without movements has no line yet. It starts with zero totals and empty
            // Valores, which TransferirValores writes as null.
            if (folha == linhas.end()) {
                linhas.push_back({origem, s.trimmed(), QVector<double>(colunas, 0.0), {}});
                folha = linhas.end() - 1;
            }
            for (int j = 0; j < colunas; ++j) {
                const double parte = linhas[i].Totais[j] * porcentual * 0.01;
                folha->Totais[j] += parte;
                movido[j] += parte;
            }
        }
        // What was really handed out is subtracted rather than setting zero, so a code with no
        // sub-codes keeps its total.
        for (int j = 0; j < colunas; ++j)
            linhas[i].Totais[j] -= movido[j];
    }
    std::stable_sort(linhas.begin(), linhas.end(), AntesNoPlano);
}

// Adds the parent lines that no movement created, then makes each line's Totais include its
// descendants. Valores stays as each line's own amount.
void CompletarNiveis(std::vector<TLinhaFluxo> &linhas, const QString &mascara)
{
    std::stable_sort(linhas.begin(), linhas.end(), AntesNoPlano);
    for (size_t i = 0; i < linhas.size(); ++i) {
        const QString pai = ContaSuperior(linhas[i].Item, mascara);
        if (pai.isEmpty())
            continue;
        const bool existe = std::any_of(linhas.begin(), linhas.end(), [&](const TLinhaFluxo &l) {
            return l.Origem == linhas[i].Origem && l.Item.trimmed().compare(pai, Qt::CaseInsensitive) == 0;
        });
        if (!existe) {
            const int colunas = int(linhas[i].Totais.size());
            // Inserting at the child's position keeps the sorted order, since a parent belongs
            // just before its first descendant.
            linhas.insert(linhas.begin() + qsizetype(i), TLinhaFluxo{linhas[i].Origem, pai, QVector<double>(colunas, 0.0), {}});
            // At index 0 the unsigned counter wraps round and the loop's increment brings it back
            // to 0, so the new parent's own parent is also looked for.
            --i; // the new line is examined next
        }
    }
    // Going from top to bottom matters: the lines below still hold only their own totals, so each
    // amount is added once. With 10101 at 30 and 10102 at 20, "1" takes 0 + 30 + 20 = 50 and then
    // "101" takes 50. In the opposite order "1" would also add the finished 50 of "101" and reach
    // 100.
    for (size_t i = 0; i < linhas.size(); ++i)
        for (size_t j = i + 1; j < linhas.size() && linhas[j].Origem == linhas[i].Origem && ComecaCom(linhas[j].Item, linhas[i].Item); ++j)
            for (int c = 0; c < linhas[i].Totais.size(); ++c)
                linhas[i].Totais[c] += linhas[j].Totais[c];
}

// Keeps the lines at the chosen level, and those above it if asked, as long as their totals are
// not all zero. Totais must already include the descendants, so CompletarNiveis has to run first.
void FiltrarNiveis(std::vector<TLinhaFluxo> &linhas, const QString &mascara, int nivel, bool incluirSuperiores)
{
    std::vector<bool> fica(linhas.size());
    for (size_t i = 0; i < linhas.size(); ++i) {
        const int n = NivelDaConta(linhas[i].Item, mascara);
        fica[i] = n <= nivel && (incluirSuperiores || n == nivel) && !Zerados(linhas[i].Totais);
    }
    // A removed line's own values go to its nearest kept ancestor, the one at the chosen level
    // first: never to whatever line happens to stand before it.
    for (size_t i = 0; i < linhas.size(); ++i) {
        if (fica[i] || Zerados(linhas[i].Valores))
            continue;
        const int n = NivelDaConta(linhas[i].Item, mascara);
        // The search starts at the chosen level for deeper lines and at the parent for the others,
        // then climbs. With level 2 and the mask "X.XX.XX", the values of "10101" go to "101".
        for (int nv = std::min(n - 1, nivel); nv >= 1; --nv) {
            const QString ancestral = PrefixoDoNivel(linhas[i].Item, nv, mascara);
            bool achou = false;
            for (size_t k = 0; k < linhas.size(); ++k)
                if (fica[k] && linhas[k].Origem == linhas[i].Origem && linhas[k].Item.trimmed().compare(ancestral, Qt::CaseInsensitive) == 0) {
                    // Lines created for the plan have empty Valores, so they get their columns
                    // when the first amount arrives.
                    if (linhas[k].Valores.isEmpty())
                        linhas[k].Valores = QVector<double>(linhas[i].Valores.size(), 0.0);
                    for (int c = 0; c < linhas[i].Valores.size(); ++c)
                        linhas[k].Valores[c] += linhas[i].Valores[c];
                    achou = true;
                    break;
                }
            if (achou)
                break;
        }
    }
    std::vector<TLinhaFluxo> ficam;
    for (size_t i = 0; i < linhas.size(); ++i)
        if (fica[i])
            ficam.push_back(std::move(linhas[i]));
    linhas = std::move(ficam);
}

// ---------------------------------------------------------------------------------------------

TdtmDadosFluxoCaixa::TdtmDadosFluxoCaixa(TProgressoFluxo *progresso, db::Connection *empresa, db::Connection *geral)
    : progresso_(progresso), empresa_(empresa ? empresa : ModuloDados ? &ModuloDados->Empresa : nullptr),
      geral_(geral ? geral : ModuloDados ? &ModuloDados->Geral : nullptr)
{
}

// The drop can fail, and an exception that leaves a destructor ends the program, so it is held
// here.
TdtmDadosFluxoCaixa::~TdtmDadosFluxoCaixa()
{
    try {
        LargarTabela();
    } catch (const std::exception &) {
        // The connection is gone, and its temporary table with it.
    }
}

void TdtmDadosFluxoCaixa::LargarTabela()
{
    if (tabela_.isEmpty())
        return;
    const QString nome = tabela_;
    // The name is forgotten before the DROP, so a failed one is not tried again by the next run or
    // by the destructor.
    tabela_.clear();
    db::Dataset d(QStringLiteral("qryLargar"));
    d.setConnection(empresa_);
    d.setSql(QStringLiteral("DROP TABLE ") + nome);
    d.execSQL();
}

// Both masks are read together at the first request and kept for later calls.
QString TdtmDadosFluxoCaixa::Mascara(bool centroDeCusto)
{
    if (!lidaMascara_) {
        db::Dataset p(QStringLiteral("Parametros"));
        p.setConnection(empresa_);
        p.setSql(QStringLiteral("select MASCCCUSTO,MASCEVENTO from PEMPRESA,PARFN"));
        p.open();
        mascaraCC_ = p.fieldByName(QStringLiteral("MASCCCUSTO")).asString().trimmed();
        mascaraEV_ = p.fieldByName(QStringLiteral("MASCEVENTO")).asString().trimmed();
        lidaMascara_ = true;
    }
    return centroDeCusto ? mascaraCC_ : mascaraEV_;
}

// Returns the codes at any depth below the given one, without the code itself. An empty code
// returns the whole plan.
QStringList TdtmDadosFluxoCaixa::Subcodigos(const QString &codigo, bool centroDeCusto)
{
    // The plan is read whole and the sub-codes cut from it, so no code reaches the SQL text.
    QStringList &codigos = centroDeCusto ? planoCC_ : planoEV_;
    bool &lido = centroDeCusto ? lidoCC_ : lidoEV_;
    if (!lido) {
        db::Dataset d(QStringLiteral("qryDist"));
        d.setConnection(empresa_);
        d.setSql(centroDeCusto ? QStringLiteral("select CONTACC as Conta from LCBA9 order by CONTACC")
                               : QStringLiteral("select CONTAEV as Conta from EVENTO order by CONTAEV"));
        d.open();
        for (; !d.eof(); d.next())
            codigos << d.field(0).asString().trimmed();
        // The server's collation may order codes differently, so they are sorted again with the
        // comparison used here. CalcularRateio depends on a code coming before the longer ones
        // that begin with it.
        std::sort(codigos.begin(), codigos.end(),
                  [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        lido = true;
    }
    const QString c = codigo.trimmed();
    QStringList sub;
    for (const QString &x : codigos)
        if (x.startsWith(c, Qt::CaseInsensitive) && x.compare(c, Qt::CaseInsensitive) != 0)
            sub << x;
    return sub;
}

// Returns the index of the movement's column, or -1 when it belongs to none and must be left out.
// The date is shifted first and compared afterwards: with DataBase on 10/03, a pending receipt of
// 08/03 with 3 collection days counts as 11/03 and is not overdue.
int TdtmDadosFluxoCaixa::ObterColuna(const QDate &dataMov, const QString &origem, const QString &situacao, int conta)
{
    QDate data = dataMov;
    // The average column, when there is one, is the first that MontarPeriodos creates.
    if (o_.Media && (!data.isValid() || data <= QDate(1900, 1, 1)))
        return 0;
    const bool pendente = situacao == u"P" || situacao.isEmpty();
    if (o_.DiasCobranca && origem == u"1" && pendente) {
        // The days of the last account are remembered, so a run of movements on the same account
        // makes one query. An account of zero or less, or one not found, adds no days.
        if (conta != ultimaConta_) {
            ultimaConta_ = conta;
            diasDaConta_ = 0;
            if (conta > 0) {
                db::Dataset q(QStringLiteral("qryConta"));
                q.setConnection(empresa_);
                q.setSql(QStringLiteral("select Diaslib from conta where codconta=:CODCONTA"));
                q.paramByName(QStringLiteral("CODCONTA")).setValue(conta);
                q.open();
                if (!q.eof())
                    diasDaConta_ = q.field(0).asInteger();
            }
        }
        data = data.addDays(diasDaConta_);
    }
    if (o_.DiasUteis && pendente && ModuloDados)
        data = ModuloDados->ObterProximoDiaUtil(data);
    for (size_t i = 0; i < colunas_.size(); ++i) {
        const TColunaFluxo &c = colunas_[i];
        if (c.Fim.isValid() && c.Fim < data)
            continue;
        if (c.Inicio.isValid()) {
            if (data >= c.Inicio)
                return int(i);
            continue;
        }
        if (!c.Fim.isValid())
            continue; // the average column takes only the average rows
        // Getting here means the date is before DataBase and the column is an overdue one. A
        // settled movement is not overdue, so it is left out.
        if (situacao == u"Q")
            return -1;
        const bool frente = i == 0 || (i == 1 && o_.Media);
        if (origem == u"1") {
            // Receivables go to the front column or the one at the end, as VencidosReceber says.
            // When it is 2, a front column made for payables is passed over and the search goes on
            // to the last.
            if ((o_.VencidosReceber == 1 && frente) || (o_.VencidosReceber == 2 && !frente))
                return int(i);
            continue;
        }
        if (origem == u"2")
            return o_.VencidosPagar && frente ? int(i) : -1;
        return -1;
    }
    return -1;
}

// Divides the value by the currency's rate for the day; with no currency chosen it comes back
// unchanged. The rate of the last day looked up is kept, since neighbouring rows often share a
// date.
double TdtmDadosFluxoCaixa::ConverterMoeda(double valor, const QDate &data, const QString &situacao)
{
    if (o_.Moeda.trimmed().isEmpty())
        return valor;
    // pending movements and the average's rows (dated on the engines' first day) at today's rate
    const bool media = o_.Media && (!data.isValid() || data <= QDate(1900, 1, 1));
    const QDate dia = (situacao == u"P" || media) && ModuloDados ? ModuloDados->ObterDataServidor() : data;
    if (dia == dataTaxa_ && dataTaxa_.isValid())
        return valor / taxa_;
    db::Dataset q(QStringLiteral("qryMoeda"));
    q.setConnection(geral_);
    // The newest rate comes first, so a day without a rate uses the latest one before it. Asking
    // for rates above zero also protects the division.
    q.setSql(QStringLiteral("select A05_VALDIA as Valor, A05_DATMOE from LCBA5 where A05_CODMOE=:MOEDA and A05_DATMOE<=:DATA "
                            "and A05_VALDIA>0 order by A05_DATMOE desc"));
    q.paramByName(QStringLiteral("MOEDA")).setValue(o_.Moeda.trimmed());
    // The limit is the end of the day, so a rate recorded with a time on that day is still found.
    q.paramByName(QStringLiteral("DATA")).setValue(QDateTime(dia, QTime(23, 59, 59)));
    q.open();
    if (q.eof()) {
        dataTaxa_ = QDate();
        throw EErro(QStringLiteral("Valor não encontrado em ") + Curta(dia) + QStringLiteral(" para a moeda ") + o_.Moeda.trimmed());
    }
    dataTaxa_ = dia;
    taxa_ = q.fieldByName(QStringLiteral("Valor")).asFloat();
    return valor / taxa_;
}

// Finds the line for an origin and item, or creates it with a zero in each column, so colunas_
// must be filled beforehand. The reference is good only until the next new line, which may move
// the vector.
TLinhaFluxo &TdtmDadosFluxoCaixa::ObterLinha(const QString &origem, const QString &item)
{
    if (ultimaLinha_ >= 0 && linhas_[size_t(ultimaLinha_)].Origem == origem && linhas_[size_t(ultimaLinha_)].Item == item)
        return linhas_[size_t(ultimaLinha_)];
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].Origem == origem && linhas_[i].Item == item) {
            ultimaLinha_ = int(i);
            return linhas_[i];
        }
    const int n = int(colunas_.size());
    linhas_.push_back({origem, item, QVector<double>(n, 0.0), QVector<double>(n, 0.0)});
    ultimaLinha_ = int(linhas_.size()) - 1;
    return linhas_.back();
}

// False means the user has cancelled and the caller should stop. Without a progress object the run
// goes on.
bool TdtmDadosFluxoCaixa::Fase(const QString &texto)
{
    if (!progresso_)
        return true;
    progresso_->Fase(texto);
    return !progresso_->Cancelado();
}

void TdtmDadosFluxoCaixa::CriarTabelaResultado()
{
    // One connection-local table of a name no other run takes: never a shared table, never a
    // search for the first free number.
    static std::atomic<quint32> contador{0};
    const QString nome = QStringLiteral("#Fluxo%1_%2")
                             .arg(++contador)
                             .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'));
    const QString colunas =
        o_.Modo == 0 ? QStringLiteral("(Origem CHAR(1), Evoluir CHAR(1), Item VARCHAR(20),Descrição VARCHAR(50),Ordem INT,"
                                      "Período VARCHAR(30),[Valor totalizado] MONEY,Valor MONEY)")
                     : QStringLiteral("(Origem CHAR(1),Categoria VARCHAR(20),Ordem INT,[Centro de Custo] VARCHAR(20),"
                                      "[Valor totalizado] MONEY,Valor MONEY)");
    db::Dataset d(QStringLiteral("qryCriar"));
    d.setConnection(empresa_);
    d.setSql(QStringLiteral("CREATE TABLE ") + nome + colunas);
    try {
        d.execSQL();
    } catch (const std::exception &) {
        throw EErro(QStringLiteral("Não foi possível criar a tabela temporária"));
    }
    // The name is stored only once the table exists, so LargarTabela does not try to drop one that
    // was not created.
    tabela_ = nome;
}

// The names of Cadastro items come from the general database, the others from the company's. The
// cut at 50 matches the width of the Descrição column; an item not found has an empty description.
QString TdtmDadosFluxoCaixa::Descricao(const QString &item)
{
    db::Dataset q(QStringLiteral("qryDescricao"));
    if (o_.Linhas == Discriminacao::Cadastro) {
        q.setConnection(geral_);
        q.setSql(QStringLiteral("select nomecad as descricao from cadastro where numcad=:ITEM"));
        q.paramByName(QStringLiteral("ITEM")).setValue(item.toLongLong());
    } else {
        q.setConnection(empresa_);
        q.setSql(o_.Linhas == Discriminacao::CentroDeCusto ? QStringLiteral("select a09_descst as Descricao from lcba9 where contacc=:ITEM")
                                                           : QStringLiteral("select descevento As Descricao from evento where contaev=:ITEM"));
        q.paramByName(QStringLiteral("ITEM")).setValue(item);
    }
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed().left(50);
}

// Writes one row for each line and column, zeros included, with Ordem counting the columns from 1.
void TdtmDadosFluxoCaixa::TransferirValores()
{
    db::Dataset ins(QStringLiteral("TabelaResultado"));
    ins.setConnection(empresa_);
    if (o_.Modo == 0)
        ins.setSql(QStringLiteral("insert into ") + tabela_
                   + QStringLiteral(" (Origem,Evoluir,Item,Descrição,Ordem,Período,[Valor totalizado],Valor) "
                                    "values (:O,:E,:I,:D,:N,:P,:T,:V)"));
    else
        ins.setSql(QStringLiteral("insert into ") + tabela_
                   + QStringLiteral(" (Origem,Categoria,Ordem,[Centro de Custo],[Valor totalizado],Valor) values (:O,:I,:N,:C,:T,:V)"));
    // MONEY holds four decimal places, so values are rounded to that here: 3.33333 is stored as
    // 3.3333.
    const auto dinheiro = [](double v) { return std::round(v * 10000.0) / 10000.0; };
    // one commit for the whole table rather than one a row; inside the caller's transaction, its own
    std::optional<db::TransactionGuard> transacao;
    if (!empresa_->inTransaction())
        transacao.emplace(*empresa_);
    for (const TLinhaFluxo &l : linhas_) {
        // The description costs a query, so it is read once per line and not once per cell.
        const QString descricao = o_.Modo == 0 ? Descricao(l.Item) : QString();
        for (int j = 0; j < l.Totais.size(); ++j) {
            ins.paramByName(QStringLiteral("O")).setValue(l.Origem);
            ins.paramByName(QStringLiteral("I")).setValue(l.Item);
            ins.paramByName(QStringLiteral("N")).setValue(j + 1);
            ins.paramByName(QStringLiteral("T")).setValue(dinheiro(l.Totais[j]));
            ins.paramByName(QStringLiteral("V")).setValue(l.Valores.isEmpty() ? QVariant() : QVariant(dinheiro(l.Valores[j])));
            if (o_.Modo == 0) {
                const TColunaFluxo &c = colunas_[size_t(j)];
                // Evoluir is "N" for the average, and for an overdue column whose side has its
                // option turned off; the rest get "S".
                QString periodo, evoluir = QStringLiteral("S");
                if (!c.Inicio.isValid() && !c.Fim.isValid()) {
                    periodo = QStringLiteral("Média");
                    evoluir = QStringLiteral("N");
                } else if (!c.Inicio.isValid()) {
                    periodo = QStringLiteral("Vencido");
                    if ((l.Origem == u"1" && !o_.EvoluirVencidosReceber) || (l.Origem == u"2" && !o_.EvoluirVencidosPagar))
                        evoluir = QStringLiteral("N");
                } else
                    periodo = RotuloDoPeriodo(c);
                ins.paramByName(QStringLiteral("E")).setValue(evoluir);
                ins.paramByName(QStringLiteral("D")).setValue(descricao);
                ins.paramByName(QStringLiteral("P")).setValue(periodo);
            } else
                ins.paramByName(QStringLiteral("C")).setValue(o_.CentrosDeCusto.value(j));
            ins.execSQL();
        }
    }
    if (transacao)
        transacao->commit();
}

// Returns true only when the table has been filled. Cancelling gives false, and so does an error
// inside the try, which is shown to the user instead of being passed on.
bool TdtmDadosFluxoCaixa::Executar(TOpcoesFluxo o, int modo)
{
    o.Modo = modo;
    if (modo == 2) {
        o.Linhas = Discriminacao::Categoria;
        o.Restricao.clear();
        o.Item.clear();
    }
    o_ = o;
    LargarTabela();
    linhas_.clear();
    ultimaLinha_ = -1;
    try {
        const QString sql = AplicarCondicoes(o_, qryBase);
        if (modo == 0) {
            if (!Fase(QStringLiteral("Calculando períodos...")))
                return false;
            colunas_ = MontarPeriodos(o_);
        } else {
            // In this mode a column is a cost centre, not a period. The blank entries only give
            // ObterLinha the right number of cells, in the order of CentrosDeCusto.
            colunas_.assign(size_t(o_.CentrosDeCusto.size()), TColunaFluxo{});
        }
        if (!Fase(QStringLiteral("Abrindo consulta...")))
            return false;
        db::Dataset base(QStringLiteral("qryBase"));
        base.setConnection(empresa_);
        base.setCommandTimeout(0);
        base.setSql(sql);
        base.setForwardOnly(true);
        DefinirDatas(base, o_);
        // The caller's own parameters are set last, so they win over a date or item of the same
        // name.
        for (const auto &[nome, valor] : Parametros)
            if (db::Param *p = base.findParam(nome))
                p->setValue(valor);
        base.open();
        if (!Fase(QStringLiteral("Analisando lançamentos...")))
            return false;
        const QString colunaItem = o_.Linhas == Discriminacao::CentroDeCusto ? QStringLiteral("CentroDeCusto")
                                   : o_.Linhas == Discriminacao::Cadastro     ? QStringLiteral("Cadastro")
                                                                              : QStringLiteral("Categoria");
        db::Field &fOrigem = base.fieldByName(QStringLiteral("Origem"));
        db::Field &fItem = base.fieldByName(colunaItem);
        db::Field &fData = base.fieldByName(QStringLiteral("Data"));
        db::Field &fValor = base.fieldByName(QStringLiteral("Valor"));
        db::Field &fSituacao = base.fieldByName(QStringLiteral("Situação"));
        db::Field *fConta = base.findField(QStringLiteral("Conta"));
        db::Field *fCentro = modo == 2 ? &base.fieldByName(QStringLiteral("CentroDeCusto")) : nullptr;
        for (; !base.eof(); base.next()) {
            if (progresso_ && progresso_->Cancelado())
                return false;
            const QString origem = fOrigem.asString().trimmed();
            const QString item = fItem.asString().trimmed();
            const QDate data = fData.isNull() ? QDate() : fData.asDateTime().date();
            const QString situacao = fSituacao.asString().trimmed();
            const double valor = ConverterMoeda(fValor.asFloat(), data, situacao);
            if (modo == 0) {
                const int coluna = ObterColuna(data, origem, situacao, fConta ? fConta->asInteger() : 0);
                // Tested before ObterLinha, so a movement outside the columns does not create a
                // line.
                if (coluna < 0)
                    continue;
                TLinhaFluxo &l = ObterLinha(origem, item);
                l.Totais[coluna] += valor;
                l.Valores[coluna] += valor;
            } else {
                TLinhaFluxo &l = ObterLinha(origem, item);
                const QString m = fCentro->asString().trimmed();
                // A movement counts whole for its own centre and for any chosen centre above it,
                // so choosing both "1" and "101" shows it in both columns. With Ratear on, a
                // chosen centre below the movement's gets its share: 100 booked on "1" with two
                // direct sub-centres gives 50 to "101".
                for (int j = 0; j < o_.CentrosDeCusto.size(); ++j) {
                    const QString c = o_.CentrosDeCusto[j].trimmed();
                    double parte = 0;
                    if (m.startsWith(c, Qt::CaseInsensitive))
                        parte = valor;
                    else if (o_.Ratear && c.startsWith(m, Qt::CaseInsensitive))
                        parte = CalcularRateio(m, c, valor, [this](const QString &x) { return Subcodigos(x, true); });
                    l.Totais[j] += parte;
                    l.Valores[j] += parte;
                }
            }
        }
        base.close();
        if (!Fase(QStringLiteral("Acumulando...")))
            return false;
        // Cadastro items have no levels, so they skip this. For the others the order counts:
        // shares must reach the last codes before parents add them up, and totals must be complete
        // before any level is removed.
        if (o_.Linhas != Discriminacao::Cadastro) {
            const bool cc = o_.Linhas == Discriminacao::CentroDeCusto;
            if (o_.Ratear)
                RatearValores(linhas_, [this, cc](const QString &x) { return Subcodigos(x, cc); });
            CompletarNiveis(linhas_, Mascara(cc));
            FiltrarNiveis(linhas_, Mascara(cc), o_.Nivel, o_.IncluirNiveisSuperiores);
        }
        // The remembered index no longer points to the same line after the sorting and removal
        // above.
        ultimaLinha_ = -1;
        if (!Fase(QStringLiteral("Criando tabela temporária...")))
            return false;
        CriarTabelaResultado();
        // From here the table exists, so cancelling has to drop it as well.
        if (!Fase(QStringLiteral("Transferindo valores..."))) {
            LargarTabela();
            return false;
        }
        TransferirValores();
        return true;
    } catch (const std::exception &e) {
        // A failure while dropping is swallowed so that the message shown is about the first
        // error, the one that stopped the run.
        try {
            LargarTabela();
        } catch (const std::exception &) {
        }
        MostrarExcecaoPadrao(e);
        return false;
    }
}

// Prepares the options and columns without running the query, so that ObterColuna can be used
// alone. Clearing the remembered account makes its collection days be read again.
void TdtmDadosFluxoCaixa::DefinirOpcoes(const TOpcoesFluxo &o)
{
    o_ = o;
    colunas_ = MontarPeriodos(o_);
    ultimaConta_ = -1;
}

bool TdtmDadosFluxoCaixa::GerarFluxo(TOpcoesFluxo o) { return Executar(std::move(o), 0); }

bool TdtmDadosFluxoCaixa::GerarPorCentroDeCusto(TOpcoesFluxo o) { return Executar(std::move(o), 2); }

// Only builds the text that lists an item's movements. Item, DataInicial and DataFinal appear in
// it as parameters when they are filled in, and must be bound before it is opened.
QString TdtmDadosFluxoCaixa::MontarSQLConferencia(TOpcoesFluxo o)
{
    o.Modo = 1;
    o.Item = o.Item.trimmed();
    o_ = o;
    return AplicarCondicoes(o_, qryBase);
}

} // namespace sf
