// The ledgers by cost centre and by person on the fixture with cost-centre lines added: each
// member's groups, openings, lines and running balances against sums the test makes of the lines.
#include "Cb/relatorios/RazaoPorCentroDeCusto.h"
#include "Cb/relatorios/Razao.h"
#include "Cb/relatorios/RelatorioDeRateio.h"
#include "FixtureDosRelatoriosContabeis.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "platform/mail/servidor/MimeReader.h"
#include "platform/report/outputs/ZipReader.h"
#include "platform/mail/servidor/SmtpTestServer.h"

#include <QGroupBox>
#include <QDir>
#include <QTabWidget>

namespace relatorios_contabeis_teste {

// Lines split by cost centre, beside the fixture's bank entry (entry 6, centre "01"): an entry of
// one debit against one account's credit in two centres, and centre "02" in March (on its first
// day) and May.
const TLinhaDoFixture kLinhasPorCentro[] = {
    {20, "2025-01-15", 2, "1101", 'D', 100, "001", 7, "01", 0, 0},
    {20, "2025-01-15", 2, "3101", 'C', 80, "001", 7, "01", 0, 0},
    {20, "2025-01-15", 2, "3101", 'C', 20, "001", 7, "02", 0, 0},
    {21, "2025-03-01", 2, "1102", 'D', 40, "002", 0, "02", 0, 0},
    {21, "2025-03-01", 2, "3101", 'C', 40, "002", 0, "02", 0, 0},
    {22, "2025-05-10", 2, "1102", 'D', 15, "001", 8, "02", 0, 0},
    {22, "2025-05-10", 2, "3101", 'C', 15, "001", 8, "02", 0, 0},
};

// Returns a fresh copy on each call, the fixture's lines first and the added ones after. The
// ungrouped members list a group's lines in this order, so kLinhasPorCentro has to stay in date
// and entry order for the expected texts to hold.
inline std::vector<TLinhaDoFixture> TodasAsLinhas()
{
    std::vector<TLinhaDoFixture> r(std::begin(kLinhas), std::end(kLinhas));
    r.insert(r.end(), std::begin(kLinhasPorCentro), std::end(kLinhasPorCentro));
    return r;
}

// The opening balances by account and centre: the fixture's and one more.
inline double SaldoDoCentro(const QString &conta, const QString &centro)
{
    // These figures stand beside the rows in the database: the -5 for 3101 in centre "02" is the
    // SaldoContaCC row that SetUp inserts. Change one without the other and the expected openings
    // part from the calculated ones.
    if (conta == u"1102" && centro == u"01")
        return 20;
    if (conta == u"3101" && centro == u"02")
        return -5;
    // An account and centre without a stored balance open at zero, so callers can add the result
    // without asking first.
    return 0;
}

// Finds the counterpart account of one side of an entry, first by there being a single opposite
// line, then by equal value. In entry 20 a credit to 3101 faces one debit, so it gives "1101"; the
// debit of 100 faces credits of 80 and 20, neither equal to 100, so it gives an empty text. It
// needs the whole set of lines: with filtered ones an entry split in two could look as if it had
// one opposite line.
inline QString Contra(const std::vector<TLinhaDoFixture> &linhas, int lancamento, char lado, double valor)
{
    // The pointers lead into the caller's vector, which stays unchanged during the call; the
    // account is returned as a QString of its own.
    std::vector<const TLinhaDoFixture *> opostas;
    for (const TLinhaDoFixture &o : linhas)
        if (o.lancamento == lancamento && o.lado != lado)
            opostas.push_back(&o);
    // One opposite line is the counterpart whatever its value: the credit of 80 in entry 20 gets
    // 1101 although the debit is 100.
    if (opostas.size() == 1)
        return QLatin1String(opostas.front()->conta);
    // With several opposite lines, or none, the value decides. The lines with the same value are
    // counted as well as remembered, because a second match makes the answer ambiguous.
    const TLinhaDoFixture *igual = nullptr;
    int iguais = 0;
    for (const TLinhaDoFixture *o : opostas)
        if (std::abs(o->valor - valor) <= 0.0000004) {
            igual = o;
            ++iguais;
        }
    // No match and two or more matches both give an empty counterpart, not the first or last
    // candidate.
    return iguais == 1 ? QString(QLatin1String(igual->conta)) : QString();
}

using TPredicado = std::function<bool(const TLinhaDoFixture &)>;

// Each member's groups as "account|centre|person|opening|entry:side:value:balance:counterpart ...",
// in the member's order, computed from the lines.
inline QStringList Esperado(TTipoDoRazaoPorCentro tipo, const QDate &inicio, const QDate &fim, const TPredicado &filtro, int pessoa = 0)
{
    // Works in two passes: the lines of the period are put into groups under a sortable key, then
    // each group gets its opening from the earlier lines and the stored balances, and its running
    // balance from its own lines. Nothing comes from the code under test but the enum, so the
    // result can be held against CalcularRazaoPorCentro.
    const std::vector<TLinhaDoFixture> todas = TodasAsLinhas();
    // The member by person also takes lines without a cost centre; the other four leave them out.
    const bool comCentro = tipo != TTipoDoRazaoPorCentro::PorCadastro;
    const bool agrupado = tipo == TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado || tipo == TTipoDoRazaoPorCentro::ContaPorCadastroECentroAgrupado;
    // Chooses the lines a member prints, the dates apart. The null test on the centre comes before
    // filtro, and a person of 0 means that no person was chosen.
    const auto passa = [&](const TLinhaDoFixture &l) {
        return l.plano == 2 && (!comCentro || l.centro) && filtro(l) && (pessoa == 0 || l.cadastro == pessoa);
    };
    // The key both separates the groups and orders them, since std::map walks its keys in
    // ascending order. What a member sorts by first must therefore come first in the key.
    const auto chave = [&](const TLinhaDoFixture &l) {
        // The grouped members leave the centre blank, so lines of "01" and "02" on the same
        // account fall into one group.
        const QString conta = QLatin1String(l.conta), centro = agrupado || !comCentro ? QString() : QString(QLatin1String(l.centro));
        const QString cad = tipo == TTipoDoRazaoPorCentro::ContaPorCadastroECentroAgrupado || tipo == TTipoDoRazaoPorCentro::PorCadastro
                                ? QString::number(l.cadastro)
                                : QString();
        switch (tipo) {
        case TTipoDoRazaoPorCentro::ContaPorCentroDeCusto:
            // This member goes by centre and then account, so all accounts of "01" come before
            // those of "02". The person part is empty here.
            return centro + u'|' + conta + u'|' + cad;
        case TTipoDoRazaoPorCentro::ContaPorCadastroECentroAgrupado:
            // Zeros in front make text order agree with number order: 7 becomes "0000000007" and
            // sorts before "0000000010", while a bare "10" would sort before "7". Lines without a
            // person carry 0 and come first.
            return cad.rightJustified(10, u'0') + u'|' + conta + u'|' + centro;
        // The names repeat the ones SetUp stores for persons 7 and 8, and have to change together
        // with them. Any other number, 0 included, falls under "Sem Cadastro".
        case TTipoDoRazaoPorCentro::PorCadastro:
            // by account, then by the person's name
            return conta + u'|' + (l.cadastro == 7 ? QStringLiteral("Ana Souza") : l.cadastro == 8 ? QStringLiteral("Bruno Lima") : QStringLiteral("Sem Cadastro"));
        default:
            // Serves the member by account then centre and the grouped one by account. In the
            // grouped one the centre and person parts are both empty, which leaves one group per
            // account.
            return conta + u'|' + centro + u'|' + cad;
        }
    };
    struct TGrupo {
        QString conta, centro;
        int cadastro = 0;
        double abertura = 0;
        // Filled in the ungrouped members, one text per line as entry, side and value; the grouped
        // members use somas instead.
        QStringList linhas;
        // The tuple's order is also the printing order: by date, then entry, and for one entry the
        // credit before the debit, as 'C' sorts before 'D'.
        std::map<std::tuple<QDate, int, char>, double> somas;  // grouped: date, entry and side
    };
    std::map<QString, TGrupo> grupos;
    for (const TLinhaDoFixture &l : todas) {
        const QDate d = Dia(l.data);
        // Both ends of the period count. As groups are made from the lines that pass here, an
        // account with an opening but no line in the period is not expected at all.
        if (!passa(l) || d < inicio || d > fim)
            continue;
        // The first line of a key creates the group, and later ones write the same account and
        // centre again. Where the key has no person, cadastro ends as that of the last line;
        // comPessoa further down prints 0 in its place.
        TGrupo &g = grupos[chave(l)];
        g.conta = QLatin1String(l.conta);
        g.centro = agrupado || !comCentro ? QString() : QString(QLatin1String(l.centro));
        g.cadastro = l.cadastro;
        // Summing happens per date, entry and side: entry 20 credits 3101 with 80 in "01" and 20
        // in "02", which becomes a single credit of 100 when both centres are chosen.
        if (agrupado)
            g.somas[{d, l.lancamento, l.lado}] += l.valor;
        else
            g.linhas << QStringLiteral("%1:%2:%3").arg(l.lancamento).arg(QChar::fromLatin1(l.lado)).arg(l.valor, 0, 'f', 2);
    }
    QStringList r;
    // The groups are taken by reference because the opening is added up inside them.
    for (auto &[k, g] : grupos) {
        // the opening balance
        const auto antes = [&](const TLinhaDoFixture &l) {
            // An earlier line is one after 31/12/2024 and before the start date. Both limits are
            // strict: with a start on 01/03/2025 the lines of entry 21, dated that day, are
            // movement and not opening, and with a start on 01/01/2025 no line gets in, leaving
            // the stored balances alone.
            const QDate d = Dia(l.data);
            return l.plano == 2 && QLatin1String(l.conta) == g.conta && d > QDate(2024, 12, 31) && d < inicio;
        };
        for (const TLinhaDoFixture &l : todas) {
            if (!antes(l))
                continue;
            // Debits raise a balance and credits lower it, so a creditor balance is negative
            // throughout these texts.
            const double s = l.lado == 'D' ? l.valor : -l.valor;
            switch (tipo) {
            case TTipoDoRazaoPorCentro::ContaPorCentroDeCusto:
            case TTipoDoRazaoPorCentro::CentroDeCustoPorConta:
                // The opening belongs to the group's own account and centre. No filter is asked
                // here, as the group exists only because a line of that centre passed it.
                if (l.centro && g.centro == QLatin1String(l.centro))
                    g.abertura += s;
                break;
            case TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado:
                // A group here mixes centres, so the earlier lines must pass the same filter and
                // person as the printed ones. Without that, a report on centre "01" would open
                // with amounts from "02".
                if (l.centro && filtro(l) && (pessoa == 0 || l.cadastro == pessoa))
                    g.abertura += s;
                break;
            case TTipoDoRazaoPorCentro::ContaPorCadastroECentroAgrupado:
                // Keeps to lines that have a centre, as the printed ones do, and adds the person.
                // This member gets no stored balance below, so its opening is made of earlier
                // lines alone.
                if (l.centro && filtro(l) && l.cadastro == g.cadastro)
                    g.abertura += s;
                break;
            case TTipoDoRazaoPorCentro::PorCadastro:
                // Account and person are enough here: lines without a centre count too, and a
                // person of 0 gathers those without one.
                if (l.cadastro == g.cadastro)
                    g.abertura += s;
                break;
            }
        }
        // The stored balance of the one centre is added to the earlier lines: 1102 in "01" starts
        // from 20, 3101 in "02" from -5.
        if (tipo == TTipoDoRazaoPorCentro::ContaPorCentroDeCusto || tipo == TTipoDoRazaoPorCentro::CentroDeCustoPorConta)
            g.abertura += SaldoDoCentro(g.conta, g.centro);
        // One group covers several centres, so the stored balances of those the filter lets
        // through are added up. With "01;02" account 3101 gets -5; with "01" alone it gets
        // nothing. The chosen person plays no part in this: with person 7 the -5 is still added.
        if (tipo == TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado)
            for (const char *centro : {"01", "02"}) {
                // A line with nothing but an account and a centre of use, built to ask filtro
                // whether that centre belongs to the report.
                TLinhaDoFixture l{0, "2025-01-01", 2, nullptr, 'D', 0, nullptr, 0, centro, 0, 0};
                // The bytes need a name of their own: l.conta is a bare pointer into them, and a
                // temporary would be gone before filtro reads it.
                const QByteArray conta = g.conta.toLatin1();
                l.conta = conta.constData();
                if (filtro(l))
                    g.abertura += SaldoDoCentro(g.conta, QLatin1String(centro));
            }
        if (tipo == TTipoDoRazaoPorCentro::PorCadastro && g.conta == u"1101" && g.cadastro == 7)
            g.abertura += 50;  // the fixture's opening balance by person
        QStringList linhas;
        // The balance starts at the opening and is carried from line to line, so a wrong opening
        // or a wrong order shows in each line that follows.
        double saldo = g.abertura;
        if (agrupado)
            for (const auto &[ladoDoLancamento, valor] : g.somas) {
                // Takes the key apart into day, entry and side. The day has already done its work
                // in the ordering and is not written out.
                const auto [dia, lancamento, lado] = ladoDoLancamento;
                saldo += lado == 'D' ? valor : -valor;
                // The counterpart is looked up with the summed value, but among the separate
                // lines. The credit of 100 in entry 20 finds 1101 as the single opposite line; a
                // debit facing two credits still has to equal one of them.
                linhas << QStringLiteral("%1:%2:%3:%4:%5").arg(lancamento).arg(QChar::fromLatin1(lado)).arg(valor, 0, 'f', 2).arg(saldo, 0, 'f', 2)
                              .arg(Contra(todas, lancamento, lado, valor));
            }
        else
            for (const QString &t : g.linhas) {
                // Reads back the text made above: entry, side, value. The value went through two
                // decimals, so the lines' amounts may not have more than that or the balance would
                // drift.
                const QStringList p = t.split(u':');
                const double valor = p[2].toDouble();
                const char lado = p[1].at(0).toLatin1();
                saldo += lado == 'D' ? valor : -valor;
                linhas << t + QStringLiteral(":%1:%2").arg(saldo, 0, 'f', 2).arg(Contra(todas, p[0].toInt(), lado, valor));
            }
        // The person is written for the two members that group by person, and as 0 for the others,
        // where a group may hold lines of several people.
        const bool comPessoa = tipo == TTipoDoRazaoPorCentro::ContaPorCadastroECentroAgrupado || tipo == TTipoDoRazaoPorCentro::PorCadastro;
        r << QStringLiteral("%1|%2|%3|%4|").arg(g.conta, g.centro).arg(comPessoa ? g.cadastro : 0).arg(g.abertura, 0, 'f', 2) + linhas.join(u' ');
    }
    return r;
}

// Writes the calculated groups in the same form as Esperado, so that one comparison covers groups,
// order, openings, lines, balances and counterparts. A change to the form of either function has
// to be made in both.
inline QStringList Texto(const std::vector<TGrupoDoRazaoPorCentro> &grupos, TTipoDoRazaoPorCentro tipo)
{
    // The centre is left blank for the grouped members, whatever the group holds there, to agree
    // with the blank on the expected side.
    const bool agrupado = tipo == TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado || tipo == TTipoDoRazaoPorCentro::ContaPorCadastroECentroAgrupado;
    QStringList r;
    for (const TGrupoDoRazaoPorCentro &g : grupos) {
        QStringList linhas;
        for (const TLinhaDoRazaoPorCentro &l : g.Linhas)
            linhas << QStringLiteral("%1:%2:%3:%4:%5").arg(l.Lancamento).arg(l.Lado).arg(l.Valor, 0, 'f', 2).arg(l.Saldo, 0, 'f', 2).arg(l.ContraPartida);
        // A group without a person turns into 0 through toInt, the number the fixture's lines use
        // for nobody.
        const bool comPessoa = tipo == TTipoDoRazaoPorCentro::ContaPorCadastroECentroAgrupado || tipo == TTipoDoRazaoPorCentro::PorCadastro;
        r << QStringLiteral("%1|%2|%3|%4|").arg(g.Conta, agrupado ? QString() : g.Centro).arg(comPessoa ? g.Cadastro.toInt() : 0).arg(g.SaldoInicial, 0, 'f', 2)
                 + linhas.join(u' ');
    }
    return r;
}

// Adds to the fixture's data what the cost-centre reports read: the split entries, a stored
// balance by centre, the centres with their managers, and the people. The tests reach the
// calculation through Calcular or through the windows; both use the same ModuloDados, and each
// test gives up early when there is none.
class RazaoPorCentro : public RelatoriosContabeis {
protected:
    void SetUp() override
    {
        // The base class goes first, as the rows below are added to what it sets up. Without
        // ModuloDados there is nothing to insert into.
        RelatoriosContabeis::SetUp();
        if (!ModuloDados)
            return;
        // the company's parameters as the fixture set them
        ModuloDados->ParametrosEmpresa.close();
        // Remembers the last entry written, so each entry gets one header however many lines it
        // has. This holds while the lines of an entry stand together in kLinhasPorCentro; a number
        // that came back later would have its header inserted twice. The entries start at 20, so 0
        // matches none.
        int ultimo = 0;
        for (const TLinhaDoFixture &l : kLinhasPorCentro) {
            if (l.lancamento != ultimo) {
                ultimo = l.lancamento;
                Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Filial) values (:N, :Data, :Filial)"),
                         {{"N", l.lancamento}, {"Data", QDateTime(Dia(l.data), QTime(0, 0))}, {"Filial", QString::fromLatin1(l.filial)}});
            }
            // A person of 0 goes in as a null integer and not as the number 0, so entry 21 is
            // stored as having no person.
            Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, NUMCAD, CONTACC, A02_HISTOR) "
                                    "values (:N, :Conta, :Lado, :Valor, 2, :Cadastro, :Centro, 'Rateio')"),
                     {{"N", l.lancamento},
                      {"Conta", QString::fromLatin1(l.conta)},
                      {"Lado", QString(QChar::fromLatin1(l.lado))},
                      {"Valor", l.valor},
                      {"Cadastro", l.cadastro ? QVariant(l.cadastro) : QVariant(QMetaType::fromType<int>())},
                      {"Centro", QString::fromLatin1(l.centro)}});
        }
        // The same balance that SaldoDoCentro returns for 3101 in "02"; a negative value is a
        // creditor balance.
        Executar(QStringLiteral("insert into SaldoContaCC (Conta, [Centro de custo], Saldo, NUMPLC) values ('3101', '02', -5, 2)"));
        // The three centres differ in their manager on purpose of the mail test: "01" has one with
        // an address, "02" has one without an address, and "03" has none. Centre "09" is left out,
        // for the refusal of a centre that does not exist.
        Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST, [Responsável]) values ('01', 'Administração', 7), ('02', 'Obras', 8), "
                                   "('03', 'Sem responsável', null)"));
        // The people go into ModuloDados->Geral, apart from the company's tables above. The null
        // address of person 8 is what the refusal for centre "02" rests on.
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, EMAIL) values (7, 'Ana Souza', 'ana@example.com'), "
                                                  "(8, 'Bruno Lima', null)"));
    }
    // Fills the options as a window would and runs the calculation with no window involved. Errors
    // are not caught here, so a refusal reaches the caller's Mensagem. A person of 0 stands for no
    // choice.
    static std::vector<TGrupoDoRazaoPorCentro> Calcular(TTipoDoRazaoPorCentro tipo, const QDate &inicio, const QDate &fim, const char *filtro,
                                                        int cadastro = 0)
    {
        TOpcoesDoRazaoPorCentro o;
        o.Tipo = tipo;
        o.Inicio = inicio;
        o.Fim = fim;
        o.Filtro = QString::fromUtf8(filtro);
        o.Cadastro = cadastro;
        return CalcularRazaoPorCentro(ModuloDados->Empresa, o);
    }
};

// Builds the test's own version of a filter by centres, to go with the search text given to the
// code under test. A line without a centre is turned down before its text is compared.
const auto kCentros = [](std::initializer_list<const char *> centros) {
    // The names are copied and then captured by value, because the predicate outlives the
    // initializer list it was made from.
    std::vector<QString> c;
    for (const char *x : centros)
        c.emplace_back(QLatin1String(x));
    return TPredicado([c](const TLinhaDoFixture &l) { return l.centro && std::find(c.begin(), c.end(), QLatin1String(l.centro)) != c.end(); });
};

// Every member against the lines: the openings per account and centre (the line on the start date
// printed once and not in the opening), a line's centres summed in the grouped members, persons
// and "Sem Cadastro".
TEST_F(RazaoPorCentro, MembrosIguaisASomasDasLinhas)
{
    if (!ModuloDados)
        return;
    using T = TTipoDoRazaoPorCentro;
    const TPredicado todas = [](const TLinhaDoFixture &) { return true; };
    // Each case states its filter twice, as search text for the code and as a predicate for
    // Esperado; the two must choose the same lines. The starts differ on purpose: 1 March is the
    // day of entry 21, 1 January leaves no earlier lines, and 1 February puts entry 20 into the
    // openings.
    const struct {
        T tipo;
        const char *inicio, *fim, *filtro;
        TPredicado filtroDoTeste;
        int cadastro;
    } casos[] = {
        {T::ContaPorCentroDeCusto, "2025-03-01", "2025-05-31", "Centro de custo: 01;02", kCentros({"01", "02"}), 0},
        {T::ContaPorCentroDeCusto, "2025-01-01", "2025-12-31", "Centro de custo: 02", kCentros({"02"}), 0},
        {T::CentroDeCustoPorConta, "2025-01-01", "2025-05-31", "Conta: 3101",
         [](const TLinhaDoFixture &l) { return QLatin1String(l.conta) == u"3101"; }, 0},
        {T::ContaPorCentroDeCustoAgrupado, "2025-01-01", "2025-05-31", "Centro de custo: 01;02", kCentros({"01", "02"}), 0},
        {T::ContaPorCentroDeCustoAgrupado, "2025-02-01", "2025-05-31", "Centro de custo: 01", kCentros({"01"}), 0},
        {T::ContaPorCentroDeCustoAgrupado, "2025-01-01", "2025-05-31", "Centro de custo: 01;02", kCentros({"01", "02"}), 7},
        {T::ContaPorCadastroECentroAgrupado, "2025-02-01", "2025-05-31", "", todas, 0},
        {T::PorCadastro, "2025-02-01", "2025-03-31", "Conta: 1101", [](const TLinhaDoFixture &l) { return QLatin1String(l.conta) == u"1101"; }, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(int(c.tipo)) + " " + c.inicio + " " + c.filtro + " " + std::to_string(c.cadastro));
        const std::vector<TGrupoDoRazaoPorCentro> grupos = Calcular(c.tipo, Dia(c.inicio), Dia(c.fim), c.filtro, c.cadastro);
        // The lists are compared in order, so groups that are right but wrongly sorted fail too.
        EXPECT_EQ(Texto(grupos, c.tipo), Esperado(c.tipo, Dia(c.inicio), Dia(c.fim), c.filtroDoTeste, c.cadastro));
    }
    // the person's group names: "Sem Cadastro" for the lines without one
    QStringList nomes;
    // Person 7 has an opening and a January line on 1101 but nothing from February to March, so no
    // group is expected for that number.
    for (const TGrupoDoRazaoPorCentro &g : Calcular(T::PorCadastro, QDate(2025, 2, 1), QDate(2025, 3, 31), "Conta: 1101"))
        nomes << g.Nome;
    EXPECT_EQ(nomes, (QStringList{"Bruno Lima", "Sem Cadastro"}));
}

// The filters each member needs, with the system's messages, before anything is read.
TEST_F(RazaoPorCentro, FiltroExigido)
{
    if (!ModuloDados)
        return;
    using T = TTipoDoRazaoPorCentro;
    // A filter on another field does not count: "Conta: 1101" is refused where a centre is asked
    // for, and "Centro de custo: 01" where an account is. The last three cases, with an empty
    // message, must run without complaint, two of them with no filter at all.
    const struct {
        T tipo;
        const char *filtro, *mensagem;
    } casos[] = {
        {T::ContaPorCentroDeCusto, "", "Deve ser informado o filtro por centro de custo."},
        {T::ContaPorCentroDeCusto, "Conta: 1101", "Deve ser informado o filtro por centro de custo."},
        {T::ContaPorCentroDeCustoAgrupado, "", "Deve ser informado o filtro por centro de custo."},
        {T::CentroDeCustoPorConta, "Centro de custo: 01", "Deve ser informado o filtro por conta contábil."},
        {T::ContaPorCentroDeCusto, "Centro de custo: 01", ""},
        {T::ContaPorCadastroECentroAgrupado, "", ""},
        {T::PorCadastro, "", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Mensagem([&] { Calcular(c.tipo, QDate(2025, 2, 1), QDate(2025, 2, 28), c.filtro); }).toStdString(), c.mensagem)
            << int(c.tipo) << " " << c.filtro;
    // the window refuses an empty or ignored filter too
    TRazaoPorCentro janela(T::ContaPorCentroDeCusto);
    janela.edtDataini->setDate(QDate(2025, 2, 1));
    janela.edtDatafin->setDate(QDate(2025, 2, 28));
    // The text by itself would be accepted; it is the ignore mark set next that makes the window
    // act as if there were none.
    janela.memFiltro->setPlainText(QStringLiteral("Centro de custo: 01"));
    janela.cbxIgnorarFiltro->setChecked(true);
    EXPECT_EQ(Mensagem([&] { janela.Visualizar(); }).toStdString(), "Deve ser informado o filtro por centro de custo.");
}

// The cost centre a search text names for the mail.
TEST(RazaoPorCentroEmail, CentroDoFiltro)
{
    // A plain test without the fixture, as the function works on the text alone. A wildcard such
    // as "0%" is refused like a list, since it can stand for more than one centre; a further
    // condition on another line does no harm.
    const struct {
        const char *filtro, *centro, *mensagem;
    } casos[] = {
        {"Centro de custo: 01", "01", ""},
        {"Centro de custo: 01\nConta: 1101", "01", ""},
        {"", "", "É preciso informar um centro de custo para enviar e-mail"},
        {"Conta: 1101", "", "É preciso informar um centro de custo para enviar e-mail"},
        {"Centro de custo: 0%", "", "Deve ser informado um único centro de custo de cada vez para enviar e-mail"},
        {"Centro de custo: 01;02", "", "Deve ser informado um único centro de custo de cada vez para enviar e-mail"},
    };
    for (const auto &c : casos) {
        QString centro;
        // The lambda runs on the spot and turns an exception into its text. When the call throws,
        // centro is not assigned and stays empty, which is what the cases with a message expect.
        const QString mensagem = [&] {
            try {
                centro = CentroDeCustoDoFiltro(QString::fromUtf8(c.filtro));
            } catch (const std::exception &e) {
                return QString::fromUtf8(e.what());
            }
            return QString();
        }();
        EXPECT_EQ(mensagem.toStdString(), c.mensagem) << c.filtro;
        EXPECT_EQ(centro.toStdString(), c.centro) << c.filtro;
    }
}

// The account ledger by cost centre printed: groups, lines and totals as the preview shows them,
// and its text export.
TEST_F(RazaoPorCentro, JanelaEExportacao)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    TRazaoPorCentro janela(TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Razão Conta Contábil por Centro de Custo"));
    EXPECT_FALSE(janela.edtNumcad->isHidden());
    janela.edtDataini->setDate(QDate(2025, 3, 1));
    janela.edtDatafin->setDate(QDate(2025, 5, 31));
    janela.memFiltro->setPlainText(QStringLiteral("Centro de custo: 01;02"));
    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    // Keeps the current default locale to put it back at the end, since the default is shared by
    // the whole process. The Brazilian one is needed for the decimal commas in the texts below.
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        // The empty number at the head of each group is its opening line; entries 21 and 22
        // follow, for account 1102 and then for 3101.
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtNumero")), (QStringList{"", "21", "22", "", "21", "22"}));
        // For 1102 the opening is 20 stored plus 30,25 from the fixture's entry 6, then 40 and 15
        // of debits: 50,25, 90,25, 105,25. For 3101 it is 5 stored plus 100 of entry 20, then
        // credits of 40 and 15. The creditor balances print without a sign.
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtSaldo")),
                  (QStringList{"50,25", "90,25", "105,25", "105,00", "145,00", "160,00"}));
        // The totals cover the period and not the opening: 40 plus 15 for 1102, while 3101 has
        // credits alone and prints 0,00.
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("grpDebitos")), (QStringList{"55,00", "0,00"}));
    }
    // Called after the block above has ended, so the preview object is already gone when the
    // window closes its screen.
    janela.EncerrarTelaDeVisualizacao();
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/razao-por-centro-de-custo.txt"));
    QLocale::setDefault(local);
}

// The members name their dates "edtDataIni"/"edtDataFim" and the movement mark "cbxMovimento",
// and keep their values under those names; a value an older program left under the common names
// is read once and the next save writes the new ones. The grouped member by cost centre offers
// the person's number alone, without label or list; the member by person heads each account
// with "Conta Contábil: ".
TEST_F(RazaoPorCentro, NomesDasOpcoesECabecalhoPorCadastro)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    using T = TTipoDoRazaoPorCentro;
    // Three windows are opened in turn for each member, because the stored values are read as a
    // window opens: the first sets up the old names, the second reads them and saves, the third
    // reads what was saved.
    for (const T tipo : {T::ContaPorCentroDeCusto, T::CentroDeCustoPorConta, T::ContaPorCentroDeCustoAgrupado, T::ContaPorCadastroECentroAgrupado,
                         T::PorCadastro}) {
        SCOPED_TRACE(std::to_string(int(tipo)));
        {
            TRazaoPorCentro janela(tipo);
            EXPECT_EQ(janela.edtDataini->objectName(), QStringLiteral("edtDataIni"));
            EXPECT_EQ(janela.edtDatafin->objectName(), QStringLiteral("edtDataFim"));
            EXPECT_EQ(janela.cbxSoMovimento->objectName(), QStringLiteral("cbxMovimento"));
            EXPECT_EQ(janela.lblDataini->buddy(), janela.edtDataini);
            // as an older program left them: the common names only
            for (const char *nova : {"edtDataIni.Date", "edtDataFim.Date", "cbxMovimento.Checked"})
                janela.Memoria.storage()->deletePath(janela.Memoria.propertyPath(QLatin1String(nova)));
            // Written after the new names are deleted; a value left under a new name would be read
            // first and hide these.
            janela.Memoria.writeText(QStringLiteral("edtDataini.Date"), QStringLiteral("2025-02-01"));
            janela.Memoria.writeText(QStringLiteral("edtDatafin.Date"), QStringLiteral("2025-02-28"));
            janela.Memoria.writeBoolean(QStringLiteral("cbxSoMovimento.Checked"), true);
            // Pushes the values out to the store before the next window is created and reads them.
            janela.Memoria.storage()->flush();
        }
        {
            TRazaoPorCentro janela(tipo);
            EXPECT_EQ(janela.edtDataini->date(), QDate(2025, 2, 1));
            EXPECT_EQ(janela.edtDatafin->date(), QDate(2025, 2, 28));
            EXPECT_TRUE(janela.cbxSoMovimento->isChecked());
            // The new values differ from the old ones in all three options, so the checks that
            // follow can tell which set was read.
            janela.edtDataini->setDate(QDate(2025, 3, 1));
            janela.edtDatafin->setDate(QDate(2025, 3, 31));
            janela.cbxSoMovimento->setChecked(false);
            janela.GravarMemorias();
            EXPECT_EQ(janela.Memoria.readText(QStringLiteral("edtDataIni.Date")), QStringLiteral("2025-03-01"));
            EXPECT_EQ(janela.Memoria.readText(QStringLiteral("edtDataFim.Date")), QStringLiteral("2025-03-31"));
        }
        // its own names read first
        TRazaoPorCentro janela(tipo);
        // The common names were given February, so a March date here shows that the member's own
        // names win.
        EXPECT_EQ(janela.edtDataini->date(), QDate(2025, 3, 1));
        EXPECT_EQ(janela.edtDatafin->date(), QDate(2025, 3, 31));
        EXPECT_FALSE(janela.cbxSoMovimento->isChecked());
        // The window has to be shown first: isVisible is false for any child of a hidden window,
        // and the two checks for false would pass without proving anything.
        janela.show();
        EXPECT_FALSE(janela.lblNumcad->isVisible());
        EXPECT_FALSE(janela.cbxNumcad->isVisible());
        // Of the five members, the grouped one by cost centre is the one that shows the field for
        // the person's number.
        EXPECT_EQ(janela.edtNumcad->isVisible(), tipo == T::ContaPorCentroDeCustoAgrupado);
    }
    // the general ledger keeps the common names
    EXPECT_EQ(TRazao().edtDataini->objectName(), QStringLiteral("edtDataini"));
    EXPECT_EQ(TRazao().cbxSoMovimento->objectName(), QStringLiteral("cbxSoMovimento"));

    TRazaoPorCentro janela(T::PorCadastro);
    janela.edtDataini->setDate(QDate(2025, 2, 1));
    janela.edtDatafin->setDate(QDate(2025, 3, 31));
    janela.memFiltro->setPlainText(QStringLiteral("Conta: 1101"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    // With this filter and these dates the account has two groups, one for person 8 and one for
    // "Sem Cadastro", yet the heading is printed once, for the account. The code 1101 appears in
    // it with its separators, as 1.1.01.
    EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ghdGrupo")), QStringList{QString::fromUtf8("Conta Contábil: 1.1.01 - Caixa")});
    janela.EncerrarTelaDeVisualizacao();
}

// Every member's PDF and workbook carry the figures its preview shows.
TEST_F(RazaoPorCentro, PdfEPlanilhaDeCadaMembro)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    using T = TTipoDoRazaoPorCentro;
    // the account's totals only where the member prints them
    const struct {
        T tipo;
        const char *filtro;
        // Says whether to look for the totals as well; just the two grouped members print them,
        // and in the others there would be nothing to compare.
        bool totais;
    } casos[] = {
        {T::ContaPorCentroDeCusto, "Centro de custo: 01;02", false},        {T::CentroDeCustoPorConta, "Conta: 3101", false},
        {T::ContaPorCentroDeCustoAgrupado, "Centro de custo: 01;02", true}, {T::ContaPorCadastroECentroAgrupado, "", true},
        {T::PorCadastro, "Conta: 1101", false},
    };
    // The previous default locale, put back after the loop, so that the figures are in Brazilian
    // form for all the members.
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(int(c.tipo)));
        TRazaoPorCentro janela(c.tipo);
        janela.edtDataini->setDate(QDate(2025, 2, 1));
        janela.edtDatafin->setDate(QDate(2025, 5, 31));
        janela.memFiltro->setPlainText(QString::fromUtf8(c.filtro));
        // The objects that all five members print. The helper takes their texts as the preview
        // shows them and looks for them in the PDF and in the workbook.
        QStringList objetos{"ghdGrupo", "mdtNumero", "mdtContraPartida", "mdtDebito", "mdtCredito", "mdtSaldo"};
        if (c.totais)
            objetos << "grpDebitos" << "grpCreditos";
        ConferirPdfEPlanilhaComAPrevia(janela, objetos);
    }
    QLocale::setDefault(local);
}

// The apportionment: per centre, each account's movement by month (debits minus credits) against
// the lines; March and May as the columns of a centre with lines in both; an account filter that
// matches nothing keeps the centres.
TEST_F(RazaoPorCentro, RateioPorMes)
{
    if (!ModuloDados)
        return;
    // Adds up the lines by centre, account and month, with the sorted maps giving the order of the
    // report. Lines without a centre are left out.
    const auto esperado = [](const QDate &inicio, const QDate &fim, const TPredicado &filtro) {
        std::map<QString, std::map<QString, std::map<QDate, double>>> v;
        for (const TLinhaDoFixture &l : TodasAsLinhas()) {
            const QDate d = Dia(l.data);
            if (!l.centro || d < inicio || d > fim || !filtro(l))
                continue;
            // The first day of the month stands for the month, so all its lines meet under one key
            // and the months sort by date. Entry 21 gives -40 to 3101 in centre "02" under
            // 01/03/2025.
            v[QLatin1String(l.centro)][QLatin1String(l.conta)][QDate(d.year(), d.month(), 1)] += l.lado == 'D' ? l.valor : -l.valor;
        }
        QStringList r;
        for (const auto &[centro, contas] : v)
            for (const auto &[conta, meses] : contas) {
                QStringList m;
                for (const auto &[mes, valor] : meses)
                    m << TituloDoMes(mes) + QStringLiteral("=%1").arg(valor, 0, 'f', 2);
                // One text per account, such as
                // "02|3101|Janeiro/2025=-20.00;Março/2025=-40.00;Maio/2025=-15.00". A month
                // without lines is left out, not written as zero.
                r << centro + u'|' + conta + u'|' + m.join(u';');
            }
        return r;
    };
    // Puts the calculated centres in the same form, keeping the order they came in. A centre
    // without accounts leaves no text here, which is why that case has a check of its own further
    // down.
    const auto obtido = [](const std::vector<TCentroDoRateio> &centros) {
        QStringList r;
        for (const TCentroDoRateio &c : centros)
            for (const TContaDoRateio &a : c.Contas) {
                QStringList m;
                for (const auto &[mes, valor] : a.Meses)
                    m << TituloDoMes(mes) + QStringLiteral("=%1").arg(valor, 0, 'f', 2);
                r << c.Centro + u'|' + a.Conta + u'|' + m.join(u';');
            }
        return r;
    };
    const TPredicado todas = [](const TLinhaDoFixture &) { return true; };
    // The account goes in as a pattern, "11%" for those that begin with 11, and the centre as
    // search text. The predicate has to say the same for the expected sums.
    const struct {
        const char *inicio, *fim, *conta, *centro;
        TPredicado filtro;
    } casos[] = {
        {"2025-01-01", "2025-05-31", "", "", todas},
        {"2025-03-01", "2025-05-31", "", "Centro de custo: 02", kCentros({"02"})},
        {"2025-01-01", "2025-12-31", "11%", "", [](const TLinhaDoFixture &l) { return QLatin1String(l.conta).startsWith(u"11"); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " " + c.conta + " " + c.centro);
        const auto centros = CalcularRateio(ModuloDados->Empresa, Dia(c.inicio), Dia(c.fim), QLatin1String(c.conta), QString::fromUtf8(c.centro));
        EXPECT_EQ(obtido(centros), esperado(Dia(c.inicio), Dia(c.fim), c.filtro));
    }
    const auto marcoEMaio = CalcularRateio(ModuloDados->Empresa, QDate(2025, 3, 1), QDate(2025, 5, 31), {}, QStringLiteral("Centro de custo: 02"));
    // Must stop the test when it fails, as the checks after it read front().
    ASSERT_EQ(marcoEMaio.size(), 1u);
    EXPECT_EQ(marcoEMaio.front().Descricao, QStringLiteral("Obras"));
    // April lies inside the period but has no lines in this centre, so it gets no column.
    EXPECT_EQ(marcoEMaio.front().Meses, (std::vector<QDate>{QDate(2025, 3, 1), QDate(2025, 5, 1)}));
    EXPECT_EQ(TituloDoMes(QDate(2025, 3, 1)), QString::fromUtf8("Março/2025"));
    QStringList centros;
    // No account begins with 9. The centres must come back all the same, each with an empty list
    // of accounts.
    for (const TCentroDoRateio &c : CalcularRateio(ModuloDados->Empresa, QDate(2025, 1, 1), QDate(2025, 5, 31), QStringLiteral("9%"), {})) {
        centros << c.Centro;
        EXPECT_TRUE(c.Contas.empty()) << c.Centro.toStdString();
    }
    EXPECT_EQ(centros, (QStringList{"01", "02"}));

    RegistrarRelatorios();
    TRelatorioDeRateioPorCentroDeCusto janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Relatório de rateio por centro de custo"));
    // the period under the window's own captions; the other reports keep "De:" and "Até:"
    {
        // Looks the frame up by its object name, and the assertion after it guards the uses of the
        // pointer. The same search in TRazao must find nothing.
        const auto *periodo = janela.findChild<QGroupBox *>(QStringLiteral("gbxPeriodo"));
        ASSERT_TRUE(periodo);
        EXPECT_EQ(periodo->title(), QString::fromUtf8("Período dos lançamentos"));
        EXPECT_EQ(janela.lblDataini->text(), QString::fromUtf8("Início"));
        EXPECT_EQ(janela.lblDatafin->text(), QStringLiteral("Final"));
        for (const QWidget *w : std::initializer_list<const QWidget *>{janela.lblDataini, janela.edtDataini, janela.lblDatafin, janela.edtDatafin})
            EXPECT_TRUE(periodo->isAncestorOf(w)) << w->objectName().toStdString();
        EXPECT_EQ(janela.lblDataini->buddy(), janela.edtDataini);
        EXPECT_EQ(janela.lblDatafin->buddy(), janela.edtDatafin);
        const TRazao razao;
        EXPECT_EQ(razao.lblDataini->text(), QStringLiteral("De:"));
        EXPECT_EQ(razao.lblDatafin->text(), QString::fromUtf8("Até:"));
        EXPECT_FALSE(razao.findChild<QGroupBox *>(QStringLiteral("gbxPeriodo")));
    }
    janela.edtDataini->setDate(QDate(2025, 1, 1));
    janela.edtDatafin->setDate(QDate(2025, 5, 31));
    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        // The columns count from 0, so ghdMes1 is the second month of each centre. Centre "01" has
        // January and February; "02" has January, March and May. Each centre has months of its
        // own, and the same column carries different titles.
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ghdMes1")), (QStringList{"Fevereiro/2025", "Março/2025"}));
        // Centre "01" has two months, so its three accounts print nothing in the third column. In
        // "02" that column is May: 15 of debit for 1102 and 15 of credit for 3101.
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtMes2")), (QStringList{"", "", "", "15,00", "-15,00"}));
    }
    janela.EncerrarTelaDeVisualizacao();
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/rateio-por-centro-de-custo.txt"));
    // the PDF prints the preview's figures
    QTemporaryDir saida;
    const QString pdf = saida.filePath(QStringLiteral("rateio.pdf"));
    // From here the same window exports to a file: the format and the path are set first, and the
    // print button's handler then does the writing.
    janela.cbxExportar->setChecked(true);
    janela.rbtPDF->setChecked(true);
    janela.edtExportacao->setText(pdf);
    janela.btnImprimirClick(false);
    QProcess p;
    // The test needs the pdftotext program on the machine; if it cannot be started, the wait below
    // returns false and the test stops. The -layout option keeps a row's columns on one line, and
    // the final dash sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // Regular expressions, with " +" for any run of spaces between columns. Account 1102 has no
    // January figure in centre "02", so its row goes from the name straight to 40,00.
    for (const char *linha : {"Janeiro/2025 +Março/2025 +Maio/2025", "1\\.1\\.02 +Bancos +40,00 +15,00", "3\\.1\\.01 +Vendas +-20,00 +-40,00 +-15,00"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha << "\n" << texto.toStdString();
    // every month's title and figure, in the workbook and the print too
    ConferirPdfEPlanilhaComAPrevia(janela, {"ghdCentro", "ghdMes0", "ghdMes1", "ghdMes2", "mdtConta", "mdtMes0", "mdtMes1", "mdtMes2"});
    QLocale::setDefault(local);
}

// The mail to a cost centre's manager: every refusal before anything is sent, then one message
// over TLS with the login, the workbook attached, and no file left behind.
TEST_F(RazaoPorCentro, EmailDoRateioAoResponsavel)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    const QString remetente = QStringLiteral("contabil@example.com"), senha = QStringLiteral("s3nha");
    TRelatorioDeRateioPorCentroDeCusto janela;
    janela.edtDataini->setDate(QDate(2025, 1, 1));
    janela.edtDatafin->setDate(QDate(2025, 5, 31));
    // The rows follow the checks one by one: a centre is named, it is a single one, it exists, it
    // has a manager, the manager has an address, the sender's data are filled in, and a login has
    // its password. The last two concern the mail tab, and the window must bring it to the front.
    const struct {
        const char *filtro, *remetente, *login, *senha, *mensagem;
        bool abaDeEmail;
    } recusas[] = {
        {"", "Contábil", "", "", "É preciso informar um centro de custo para enviar e-mail", false},
        {"Centro de custo: 0%", "Contábil", "", "", "Deve ser informado um único centro de custo de cada vez para enviar e-mail", false},
        {"Centro de custo: 09", "Contábil", "", "", "Centro de custo 09 informado não existe.", false},
        {"Centro de custo: 03", "Contábil", "", "", "Favor cadastrar responsável do centro de custo Sem responsável", false},
        {"Centro de custo: 02", "Contábil", "", "", "Favor cadastrar o email do responsável Bruno Lima", false},
        {"Centro de custo: 01", "", "", "", "Favor preencher os dados para envio de e-mail", true},
        {"Centro de custo: 01", "Contábil", "contabil@example.com", "", "Senha não foi informada", true},
    };
    for (const auto &r : recusas) {
        // Goes back to the first tab before each case. Otherwise the mail tab opened by one
        // refusal would still be in front in the next, and the check on it would mean nothing.
        janela.pgcInfo->setCurrentIndex(0);
        janela.memFiltro->setPlainText(QString::fromUtf8(r.filtro));
        janela.Email->edtServidor->setText(QStringLiteral("127.0.0.1"));
        janela.Email->edtEmail->setText(remetente);
        janela.Email->edtRemetente->setText(QString::fromUtf8(r.remetente));
        janela.Email->edtLogin->setText(QString::fromUtf8(r.login));
        janela.Email->edtSenha->setText(QString::fromUtf8(r.senha));
        EXPECT_EQ(Mensagem([&] { janela.lblEnviarEmailClick(); }).toStdString(), r.mensagem) << r.filtro;
        EXPECT_EQ(janela.pgcInfo->currentWidget() == janela.Email->tbsEmail, r.abaDeEmail) << r.mensagem;
    }
    // the ledger by cost centre refuses the same way
    TRazaoPorCentro razao(TTipoDoRazaoPorCentro::ContaPorCentroDeCusto);
    // Stops the test when this member has no mail part, because the pointer is used from here on.
    ASSERT_TRUE(razao.Email);
    razao.memFiltro->setPlainText(QStringLiteral("Centro de custo: 01;02"));
    EXPECT_EQ(Mensagem([&] { razao.lblEnviarEmailClick(); }).toStdString(),
              "Deve ser informado um único centro de custo de cada vez para enviar e-mail");

    smtptest::Options o;
    o.user = remetente;
    o.password = senha;
    smtptest::Server servidor(o);
    // The test server has a certificate authority of its own, which the mail code must be told
    // about before it connects over TLS. It is cleared right after sending, so the setting does
    // not stay on for others.
    DefinirCertificadosDoEmailContabil(servidor.caFile());
    // Lists the report's working folders in the temporary folder. The list is taken before and
    // after sending, so folders already there do not upset the check.
    const auto pastas = [] {
        return QDir(ObterPastaTempQVR()).entryList({QStringLiteral("_Rateio*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    };
    const QStringList antes = pastas();
    janela.memFiltro->setPlainText(QStringLiteral("Centro de custo: 01"));
    // The server picks its port, so it is read from it. The host and the sender's address are
    // still those set in the last round of refusals.
    janela.Email->edtPorta->setValue(servidor.port());
    janela.Email->edtRemetente->setText(QString::fromUtf8("Contábil"));
    janela.Email->edtLogin->setText(remetente);
    janela.Email->edtSenha->setText(senha);
    const QString erro = Mensagem([&] { janela.lblEnviarEmailClick(); });
    DefinirCertificadosDoEmailContabil({});
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    const QList<smtptest::Session> sessoes = servidor.wait();
    // Both counts, of sessions here and of messages below, are asserted, because front() on an
    // empty list is not allowed.
    ASSERT_EQ(sessoes.size(), 1);
    const smtptest::Session &s = sessoes.front();
    EXPECT_TRUE(s.tlsActive);
    // The login must travel after encryption has begun, not just be accepted.
    EXPECT_FALSE(s.authOnClear);
    EXPECT_TRUE(s.authenticated);
    ASSERT_EQ(s.messages.size(), 1);
    // The address was not typed anywhere in the window: it comes from centre "01" through its
    // manager, person 7.
    EXPECT_EQ(s.messages.front().rcptTo, QStringList{QStringLiteral("ana@example.com")});
    const smtptest::MimePart mime = smtptest::parseMime(s.messages.front().data);
    EXPECT_EQ(mime.header(QStringLiteral("subject")), QString::fromUtf8("Relatório de rateio por centro de custo"));
    int planilhas = 0;
    // An xlsx file is a ZIP archive, and those begin with "PK"; that finds the workbook among the
    // parts whatever type the message gives it.
    for (const smtptest::MimePart *parte : mime.leaves())
        if (parte->body.startsWith("PK")) {
            ++planilhas;
            EXPECT_TRUE(parte->header(QStringLiteral("content-disposition")).contains(QStringLiteral("Rateio.xlsx")));
            // the workbook holds the centre's figures as the preview prints them
            const QMap<QString, QByteArray> zip = readZip(parte->body);
            // A workbook may keep its texts in a shared table and its numbers in the sheets, so
            // both are joined into one text to search.
            QString celulas = QString::fromUtf8(zip.value(QStringLiteral("xl/sharedStrings.xml")));
            for (auto i = zip.begin(); i != zip.end(); ++i)
                if (i.key().startsWith(QStringLiteral("xl/worksheets/")))
                    celulas += QString::fromUtf8(i.value());
            // The signs around the text make it match a whole cell, so "1.1.01" is not found
            // inside a longer text.
            for (const char *texto : {"01 - Administração", "Janeiro/2025", "Fevereiro/2025", "1.1.01"})
                EXPECT_TRUE(celulas.contains(u'>' + QString::fromUtf8(texto) + u'<')) << texto;
            // The cells hold plain numbers with a point, and not the printed form with a comma:
            // -80 is the credit of entry 20 to 3101 in centre "01", 30.25 and -30.25 come from the
            // fixture's entry 6.
            for (const char *numero : {"100", "-30.25", "30.25", "-80"})
                EXPECT_TRUE(celulas.contains(QStringLiteral("<v>") + QLatin1String(numero) + QStringLiteral("</v>"))) << numero << "\n"
                                                                                                                    << celulas.left(2000).toStdString();
        }
    EXPECT_EQ(planilhas, 1);
    EXPECT_EQ(pastas(), antes) << "the attachment's folder is removed";

    // the account ledger by cost centre: its own subject and workbook, a folder named with an accent
    smtptest::Server outro(o);
    // The second server comes with its own certificate file, so the mail code is pointed at it
    // anew and cleared again after sending.
    DefinirCertificadosDoEmailContabil(outro.caFile());
    razao.edtDataini->setDate(QDate(2025, 2, 1));
    razao.edtDatafin->setDate(QDate(2025, 2, 28));
    razao.memFiltro->setPlainText(QStringLiteral("Centro de custo: 01"));
    // This is another window with mail fields of its own; nothing filled in for the first one is
    // carried over by the test, so all of them are set here.
    razao.Email->edtServidor->setText(QStringLiteral("127.0.0.1"));
    razao.Email->edtPorta->setValue(outro.port());
    razao.Email->edtEmail->setText(remetente);
    razao.Email->edtRemetente->setText(QString::fromUtf8("Contábil"));
    razao.Email->edtLogin->setText(remetente);
    razao.Email->edtSenha->setText(senha);
    const QString erroDoRazao = Mensagem([&] { razao.lblEnviarEmailClick(); });
    DefinirCertificadosDoEmailContabil({});
    EXPECT_TRUE(erroDoRazao.isEmpty()) << erroDoRazao.toStdString();
    const QList<smtptest::Session> doRazao = outro.wait();
    ASSERT_EQ(doRazao.size(), 1);
    ASSERT_EQ(doRazao.front().messages.size(), 1);
    const smtptest::MimePart mensagem = smtptest::parseMime(doRazao.front().messages.front().data);
    EXPECT_EQ(mensagem.header(QStringLiteral("subject")), QString::fromUtf8("Razão por centro de custo"));
    int anexos = 0;
    for (const smtptest::MimePart *parte : mensagem.leaves())
        if (parte->body.startsWith("PK"))
            ++anexos;
    // One attachment exactly: none would mean a message without its report, and two a workbook
    // sent twice.
    EXPECT_EQ(anexos, 1);
    // Here the folder must be absent altogether, with no list taken beforehand. The accent in the
    // name is part of the check, as the folder has to be found again under it to be removed.
    EXPECT_TRUE(QDir(ObterPastaTempQVR()).entryList({QString::fromUtf8("_Razão*")}, QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace relatorios_contabeis_teste
