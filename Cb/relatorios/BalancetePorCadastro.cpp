/*
 * Computes each account's opening balance, debits, credits and closing balance by person and shows
 * them as a grouped report; a second report does the same for a single account, reading balances
 * by cost centre and adding them up per person. A window's CriarTelaDeVisualizacao fixes periodo_
 * and gives its mask to the new view; AbrirDataSets then runs the calculation for that period and
 * passes the rows to Preencher. Both calculations copy the chosen journal lines to a work table,
 * then group it and ask a database function for the opening balances. AbrirDataSets thus depends
 * on CriarTelaDeVisualizacao having run, and the printed groups on rows sorted by account.
 */
#include "Cb/relatorios/BalancetePorCadastro.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Cb/relatorios/RelatorioContabil.h"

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
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <map>

namespace rp = relatorio_do_periodo;

namespace balancete_por_cadastro {

// Both ends count, by calendar day whatever the time in h.Data: in a period from the 1st to the
// 31st, a line on the 31st at 18:00 gives a difference of 0 and stays, one on the following day
// gives -1 and goes. It opens with "and", so it must follow a where condition, and it needs h as
// the alias of LCBA2Hdr.
const char *const kPeriodoDaLinha = " and datediff(day, :DataIni, h.Data) >= 0 and datediff(day, h.Data, :DataFim) >= 0";
// Splits a line's one value into two columns: a debit of 80 becomes 80 and 0. The accented aliases
// have to go through fromUtf8, as in both calculations, or the later sum(t.[Débitos]) would name a
// column that does not exist.
const char *const kLados = "case when l.A02_D_C = 'D' then l.A02_VALOR else 0 end as [Débitos], "
                           "case when l.A02_D_C = 'C' then l.A02_VALOR else 0 end as [Créditos]";

// The keys are the names written after the colons in the SQL. DataIniAnt, the eve of the start, is
// the day for which the balance functions are asked.
QVariantMap Valores(const TPeriodoContabil &p)
{
    return {{QStringLiteral("NUMPLC"), p.Plano},
            {QStringLiteral("DataIni"), rp::Dia(p.Inicio)},
            {QStringLiteral("DataFim"), rp::Dia(p.Fim)},
            {QStringLiteral("DataIniAnt"), rp::Dia(p.VesperaDoInicio())}};
}

QString SemCadastro()
{
    return QStringLiteral("Sem Cadastro");
}

// The group header breaks when the account changes, so the rows of one account must be adjacent.
// Names ignore case, so "alfa" comes before "Beta"; since the sort is stable, persons with equal
// names keep the order in which they arrived.
void Ordenar(std::vector<TLinhaPorCadastro> &linhas)
{
    std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaPorCadastro &a, const TLinhaPorCadastro &b) {
        if (a.Conta != b.Conta)
            return a.Conta < b.Conta;
        return a.Nome.compare(b.Nome, Qt::CaseInsensitive) < 0;
    });
}

// The account may be typed with its separators, but the query compares it with A02_CODCTA for
// equality: " 1.1.01-3 " becomes "11013". A text of separators alone gives an empty string, which
// the caller takes as no account.
QString CodigoSemMascara(const QString &codigo)
{
    QString c;
    for (const QChar ch : codigo.trimmed())
        if (ch.isLetterOrNumber())
            c += ch;
    return c;
}

} // namespace balancete_por_cadastro

namespace bpc = balancete_por_cadastro;

// The lines, and the balance-only pairs if asked for, go to a work table; that table is grouped by
// account and person, each group with its opening balance; the rows are sorted at the end because
// the query has no order by.
std::vector<TLinhaPorCadastro> CalcularBalancetePorCadastro(db::Connection &conexao, const TPeriodoContabil &periodo,
                                                            const TOpcoesPorCadastro &opcoes)
{
    QVariantMap v = bpc::Valores(periodo);
    // the period's lines, one row each (a person's none stays a group of its own); with the
    // balance-only pairs, the pairs of the plan whose lines or opening balances name a person
    QString linhas = QStringLiteral("select l.A02_CODCTA as Conta, l.NUMCAD as Numcad, ") + QString::fromUtf8(bpc::kLados)
                     + QStringLiteral(", 1 as Mov\n  from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                                      "  where l.NUMPLC = :NUMPLC")
                     + QLatin1String(bpc::kPeriodoDaLinha);
    // Mov is 1 on a real line and 0 on the pairs added here, so its sum later tells whether a pair
    // had movement. The null test must be appended before the first union, as it belongs to the
    // where of the lines. A pair may come from both unions: it adds zeros, and the grouping merges
    // it.
    if (opcoes.ApenasSaldo)
        linhas += QStringLiteral(" and l.NUMCAD is not null\n"
                                 "  union all select distinct l.A02_CODCTA, l.NUMCAD, 0, 0, 0 from LCBA2 l\n"
                                 "  where l.NUMPLC = :NUMPLC and l.NUMCAD is not null\n"
                                 "  union all select s.Conta, s.Cadastro, 0, 0, 0 from SaldoCadastro s where s.NUMPLC = :NUMPLC");
    rp::TTabelaDeTrabalho tabela(conexao, QStringLiteral("BalanceteCadastro"));
    tabela.Criar(QStringLiteral("select * into %1 from (\n  ") + linhas + QStringLiteral("\n) x"), v);
    // The search is applied when the work table is read, not when it is filled, which is why its
    // columns use the aliases a and t.
    const QString busca = rp::CondicaoDeBusca(opcoes.Busca,
                                              {rp::CampoDeBusca(QStringLiteral("Conta"), QStringLiteral("a.A01_CODCTA"), db::FieldType::String, 31),
                                               rp::CampoDeBusca(QString::fromUtf8("Descrição"), QStringLiteral("a.A01_DESCTA"), db::FieldType::String, 61),
                                               rp::CampoDeBusca(QStringLiteral("Cadastro"), QStringLiteral("t.Numcad"), db::FieldType::Integer, 0)},
                                              v, QStringLiteral("BuscaPorCadastro"));
    // The balance function stands outside the sums and depends on grouped columns, so three lines
    // of a pair whose opening balance is 100 still give 100, not 300. The inner join drops codes
    // that the plan lacks; the left join keeps the lines without a person.
    const QString sql =
        QStringLiteral("select t.Conta, a.A01_DESCTA as Descricao, a.A01_NATCTA as Natureza, t.Numcad, c.NOMECAD as Nome,\n"
                       "  coalesce(dbo.FSaldoContaContabilPorCadastro(t.Conta, t.Numcad, cast(:DataIniAnt as datetime)), 0) as Saldo,\n"
                       "  sum(t.[Débitos]) as [Débitos], sum(t.[Créditos]) as [Créditos], sum(t.Mov) as Mov\n"
                       "from %1 t inner join LCBA1 a on a.NUMPLC = :NUMPLC and a.A01_CODCTA = t.Conta\n"
                       "  left join CADASTRO c on c.NUMCAD = t.Numcad\n"
                       "where 1 = 1")
            .arg(tabela.Nome())
        + busca + QStringLiteral("\ngroup by t.Conta, a.A01_DESCTA, a.A01_NATCTA, t.Numcad, c.NOMECAD");
    std::vector<TLinhaPorCadastro> r;
    rp::Consultar(conexao, sql, v, [&](db::Dataset &q) {
        TLinhaPorCadastro l;
        // Read first because it decides whether the row stays. Without ApenasSaldo the sum of Mov
        // is at least 1 and the test below drops nothing; with it, a pair without lines stays for
        // a balance of 0.01, while 0.0000003 counts as zero.
        l.Saldo = q.fieldByName(QStringLiteral("Saldo")).asFloat();
        // a pair without a line in the period stays only for its opening balance
        if (q.fieldByName(QStringLiteral("Mov")).asInteger() == 0 && std::fabs(l.Saldo) <= 0.0000004)
            return;
        l.Conta = q.fieldByName(QStringLiteral("Conta")).asString().trimmed();
        l.Descricao = q.fieldByName(QStringLiteral("Descricao")).asString().trimmed();
        l.Natureza = q.fieldByName(QStringLiteral("Natureza")).asString().trimmed();
        l.Cadastro = q.fieldByName(QStringLiteral("Numcad")).asInteger();
        // The null test is on the number, not the name, so a person number that CADASTRO lacks is
        // not labelled as a line without a person.
        l.Nome = q.fieldByName(QStringLiteral("Numcad")).isNull() ? bpc::SemCadastro() : q.fieldByName(QStringLiteral("Nome")).asString().trimmed();
        l.Debitos = q.fieldByName(QStringLiteral("Débitos")).asFloat();
        l.Creditos = q.fieldByName(QStringLiteral("Créditos")).asFloat();
        r.push_back(l);
    });
    bpc::Ordenar(r);
    return r;
}

// Reads at a finer grain than it returns: the query gives one row per person and cost centre, and
// the loop adds them up per person. A blank account gives an empty result before the database is
// touched.
std::vector<TLinhaPorCadastro> CalcularBalancetePorCadastroCC(db::Connection &conexao, const TPeriodoContabil &periodo,
                                                              const TOpcoesPorCadastro &opcoes)
{
    std::vector<TLinhaPorCadastro> r;
    const QString conta = bpc::CodigoSemMascara(opcoes.Conta);
    if (conta.isEmpty())
        return r;
    QVariantMap v = bpc::Valores(periodo);
    v.insert(QStringLiteral("Conta"), conta);
    // The user types just the words, so the field's label is put in front: 12 becomes "Centro de
    // custo: 12". A blank filter is passed as an empty string, without the label.
    const QString filtros =
        rp::CondicaoDeBusca(opcoes.FiltroCC.trimmed().isEmpty() ? QString() : QStringLiteral("Centro de custo: ") + opcoes.FiltroCC,
                            {rp::CampoDeBusca(QStringLiteral("Centro de custo"), QStringLiteral("l.CONTACC"), db::FieldType::String, 21)}, v,
                            QStringLiteral("FiltroCC"))
        + rp::CondicaoDeBusca(opcoes.FiltroCadastro.trimmed().isEmpty() ? QString() : QStringLiteral("Cadastro: ") + opcoes.FiltroCadastro,
                              {rp::CampoDeBusca(QStringLiteral("Cadastro"), QStringLiteral("l.NUMCAD"), db::FieldType::Integer, 0)}, v,
                              QStringLiteral("FiltroPorCadastro"));
    // Shared by both halves of the union, so the two filters hold for the balance-only pairs as
    // well. Lines without a person are left out here whatever ApenasSaldo says.
    const QString daConta = QStringLiteral("l.NUMPLC = :NUMPLC and l.A02_CODCTA = :Conta and l.NUMCAD is not null") + filtros;
    QString linhas = QStringLiteral("select l.NUMCAD as Numcad, l.CONTACC as Centro, ") + QString::fromUtf8(bpc::kLados)
                     + QStringLiteral(", 1 as Mov\n  from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n  where ") + daConta
                     + QLatin1String(bpc::kPeriodoDaLinha);
    // The period condition is not repeated, so these pairs come from the account's lines of any
    // date. They carry zeros and Mov 0, and serve to have their opening balance looked up.
    if (opcoes.ApenasSaldo)
        linhas += QStringLiteral("\n  union all select distinct l.NUMCAD, l.CONTACC, 0, 0, 0 from LCBA2 l where ") + daConta;
    rp::TTabelaDeTrabalho tabela(conexao, QStringLiteral("BalanceteCadastroCC"));
    tabela.Criar(QStringLiteral("select * into %1 from (\n  ") + linhas + QStringLiteral("\n) x"), v);
    // each of a person's cost centres once, its opening balance with it
    const QString sql = QStringLiteral("select t.Numcad, c.NOMECAD as Nome, t.Centro,\n"
                                       "  coalesce(dbo.FSaldoContaContabilPorCadastroCC(:Conta, t.Numcad, t.Centro, cast(:DataIniAnt as datetime)), 0) as Saldo,\n"
                                       "  sum(t.[Débitos]) as [Débitos], sum(t.[Créditos]) as [Créditos], sum(t.Mov) as Mov\n"
                                       "from %1 t left join CADASTRO c on c.NUMCAD = t.Numcad\n"
                                       "group by t.Numcad, c.NOMECAD, t.Centro")
                            .arg(tabela.Nome());
    // One account means one description and one nature, read once for all the rows. Both stay
    // empty if the plan has no such account.
    QString descricao, natureza;
    rp::Consultar(conexao, QStringLiteral("select A01_DESCTA, A01_NATCTA from LCBA1 where NUMPLC = :NUMPLC and A01_CODCTA = :Conta"),
                  {{QStringLiteral("NUMPLC"), periodo.Plano}, {QStringLiteral("Conta"), conta}}, [&](db::Dataset &q) {
                      descricao = q.field(0).asString().trimmed();
                      natureza = q.field(1).asString().trimmed();
                  });
    // Folds the cost centres into persons. Person 7 with centre A (opening 100, debits 50) and
    // centre B (opening -30, credits 20) ends with 70, 50 and 20, and a closing balance of 100.
    std::map<int, TLinhaPorCadastro> porCadastro;
    rp::Consultar(conexao, sql, v, [&](db::Dataset &q) {
        const double saldo = q.fieldByName(QStringLiteral("Saldo")).asFloat();
        // Tested per cost centre, before adding up: a person whose centres open at 10 and -10
        // keeps a row even though the sum is zero.
        if (q.fieldByName(QStringLiteral("Mov")).asInteger() == 0 && std::fabs(saldo) <= 0.0000004)
            return;
        const int cadastro = q.fieldByName(QStringLiteral("Numcad")).asInteger();
        // The first centre of a person creates the row with zero amounts; the later ones rewrite
        // the same texts and add to the amounts.
        TLinhaPorCadastro &l = porCadastro[cadastro];
        l.Conta = conta;
        l.Descricao = descricao;
        l.Natureza = natureza;
        l.Cadastro = cadastro;
        l.Nome = q.fieldByName(QStringLiteral("Nome")).asString().trimmed();
        l.Saldo += saldo;
        l.Debitos += q.fieldByName(QStringLiteral("Débitos")).asFloat();
        l.Creditos += q.fieldByName(QStringLiteral("Créditos")).asFloat();
    });
    // The map yields the persons by number, so after the stable sort by name those with equal
    // names stay in number order.
    for (auto &[cadastro, l] : porCadastro)
        r.push_back(l);
    bpc::Ordenar(r);
    return r;
}

// The data form: one group per account, its persons, the account's totals.

namespace balancete_por_cadastro {

// Each column starts 2 after the end of the one before: 0 + 250 gives 252, 252 + 100 gives 354.
// The footer's totals repeat these positions and widths by hand in the constructor below, so a
// change here has to be made there too.
const std::vector<rp::TColunaDoLeiaute> kColunas = {
    {"Cadastro", "mdtCadastro", "Cadastro", 0, 250, false},
    {"Saldo", "mdtSaldo", "Saldo", 252, 100, true},
    {"Débitos", "mdtDebitos", "Debitos", 354, 80, true},
    {"Créditos", "mdtCreditos", "Creditos", 436, 80, true},
    {"Saldo Final", "mdtSaldoFinal", "SaldoFinal", 518, 100, true},
};

} // namespace balancete_por_cadastro

// Builds the layout in code over a local dataset of texts. The amounts arrive already formatted,
// so the report itself adds nothing up: the account's totals travel in the Total fields of each
// row, where the group footer reads them.
TBalancetePorCadastroVisualizacao::TBalancetePorCadastroVisualizacao(QWidget *dono, const QString &titulo) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("BalancetePorCadastroVisualizacao"));
    setWindowTitle(titulo.isEmpty() ? QString::fromUtf8("Balancete por cadastro - Visualização") : titulo);
    Balancete.setLocal(true);
    for (const char *campo : {"Conta", "Cabecalho", "Cadastro", "Saldo", "Debitos", "Creditos", "SaldoFinal", "TotalSaldo", "TotalDebitos",
                              "TotalCreditos", "TotalSaldoFinal"})
        Balancete.addField(QLatin1String(campo), db::FieldType::String, 200);
    // The name frpCampos is released and given to Balancete, as the expressions of the bands below
    // look their fields up under it.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Balancete);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    report::Band &cab = p.addBand(report::BandType::GroupHeader, QStringLiteral("GroupHeader1"), QRectF(0, 40, 700, 28));
    cab.setCondition(QStringLiteral("[frpCampos.\"Conta\"]"));
    rp::Coluna(cab, QStringLiteral("ghdConta"), 0, 0, 620, QStringLiteral("[frpCampos.\"Cabecalho\"]"));
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("MasterData1"), QRectF(0, 80, 700, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    // The header band is 28 high: the account's heading starts at 0 and the column titles at 14.
    rp::Colunas(&cab, 14, dados, QStringLiteral("frpCampos"), bpc::kColunas);
    report::Band &rodape = p.addBand(report::BandType::GroupFooter, QStringLiteral("GroupFooter1"), QRectF(0, 100, 700, 16));
    rp::Coluna(rodape, QStringLiteral("gftConta"), 0, 2, 250, QStringLiteral("[frpCampos.\"Cabecalho\"]"));
    const struct {
        const char *memo, *campo;
        double x, largura;
    } totais[] = {{"gftSaldo", "TotalSaldo", 252, 100},
                  {"gftDebitos", "TotalDebitos", 354, 80},
                  {"gftCreditos", "TotalCreditos", 436, 80},
                  {"gftSaldoFinal", "TotalSaldoFinal", 518, 100}};
    for (const auto &t : totais)
        rp::Coluna(rodape, QLatin1String(t.memo), t.x, 2, t.largura, QStringLiteral("[frpCampos.\"") + QLatin1String(t.campo) + QStringLiteral("\"]"),
                   true);
}

// Goes over the rows twice, because each row carries its account's totals and these are known only
// after the last row of the account. Mascara must be set beforehand, as the account heading is
// formatted with it.
void TBalancetePorCadastroVisualizacao::Preencher(const std::vector<TLinhaPorCadastro> &linhas)
{
    db::Dataset &d = Balancete;
    d.close();
    d.open();
    // Opening balance, debits and credits by account, in that order; operator[] starts a new
    // account at zero.
    std::map<QString, std::array<double, 3>> totais;
    for (const TLinhaPorCadastro &l : linhas) {
        auto &t = totais[l.Conta];
        t[0] += l.Saldo;
        t[1] += l.Debitos;
        t[2] += l.Creditos;
    }
    for (const TLinhaPorCadastro &l : linhas) {
        const auto &t = totais[l.Conta];
        d.append();
        d.fieldByName(QStringLiteral("Conta")).setValue(l.Conta);
        d.fieldByName(QStringLiteral("Cabecalho"))
            .setValue(QString::fromUtf8("Conta Contábil: ") + CodigoImpresso(Mascara, l.Conta) + QStringLiteral(" - ") + l.Descricao);
        // Number 0 is printed as no number: person 42 gives "42 - " and the name, the lines
        // without a person give " - Sem Cadastro".
        d.fieldByName(QStringLiteral("Cadastro"))
            .setValue((l.Cadastro ? QString::number(l.Cadastro) : QString()) + QStringLiteral(" - ") + l.Nome);
        d.fieldByName(QStringLiteral("Saldo")).setValue(rp::SaldoContabil(l.Saldo, l.Natureza));
        d.fieldByName(QStringLiteral("Debitos")).setValue(rp::Valor(l.Debitos));
        d.fieldByName(QStringLiteral("Creditos")).setValue(rp::Valor(l.Creditos));
        d.fieldByName(QStringLiteral("SaldoFinal")).setValue(rp::SaldoContabil(l.SaldoFinal(), l.Natureza));
        // Any row's nature serves for the total, since the rows of an account share it.
        d.fieldByName(QStringLiteral("TotalSaldo")).setValue(rp::SaldoContabil(t[0], l.Natureza));
        d.fieldByName(QStringLiteral("TotalDebitos")).setValue(rp::Valor(t[1]));
        d.fieldByName(QStringLiteral("TotalCreditos")).setValue(rp::Valor(t[2]));
        // The same sum as SaldoFinal, on the totals: 100 opening, 50 debits and 20 credits give
        // 130.
        d.fieldByName(QStringLiteral("TotalSaldoFinal")).setValue(rp::SaldoContabil(t[0] + t[1] - t[2], l.Natureza));
        d.post();
    }
    d.first();
}

// The options windows.

TBalancetePorCadastro::TBalancetePorCadastro(QWidget *dono, const QString &nome, const QString &titulo,
                                             std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDoPeriodo(dono, nome, titulo, QStringLiteral("edtDataini"), QStringLiteral("edtDatafim"), std::move(solicitante))
{
    // This constructor leaves Concluir to the one that called it or to the derived class, so that
    // the cost centre window can add its own fields first.
    cbxSaldo = Marca(QStringLiteral("cbxSaldo"), QStringLiteral("Mostrar cadastros que tenham apenas saldo"), 2);
}

TBalancetePorCadastro::TBalancetePorCadastro(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TBalancetePorCadastro(dono, QStringLiteral("BalancetePorCadastro"), QStringLiteral("Balancete por cadastro"), std::move(solicitante))
{
    // CalcularBalancetePorCadastro declares the same three labels for the search; there the person
    // is t.Numcad, because its query reads the work table.
    Concluir({rp::CampoDeBusca(QStringLiteral("Conta"), QStringLiteral("a.A01_CODCTA"), db::FieldType::String, 31),
              rp::CampoDeBusca(QString::fromUtf8("Descrição"), QStringLiteral("a.A01_DESCTA"), db::FieldType::String, 61),
              rp::CampoDeBusca(QStringLiteral("Cadastro"), QStringLiteral("l.NUMCAD"), db::FieldType::Integer, 0)});
}

// The dates go along in the options, but the calculations take theirs from periodo_.
TOpcoesPorCadastro TBalancetePorCadastro::Opcoes() const
{
    TOpcoesPorCadastro o;
    o.Inicio = Inicio();
    o.Fim = Fim();
    o.ApenasSaldo = cbxSaldo->isChecked();
    o.Busca = Busca();
    return o;
}

// periodo_ is fixed here and read again by AbrirDataSets, so the mask of the view and the rows
// come from the same period.
TVisualizacaoDeRelatorio *TBalancetePorCadastro::CriarTelaDeVisualizacao()
{
    periodo_ = PeriodoContabil(Inicio(), Fim());
    auto *v = new TBalancetePorCadastroVisualizacao(ui::mainWindow());
    v->Mascara = periodo_.Mascara;
    return v;
}

// Does nothing when the current view is of another class, for which qobject_cast gives null, or
// when there is no data module.
void TBalancetePorCadastro::AbrirDataSets()
{
    auto *tela = qobject_cast<TBalancetePorCadastroVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    tela->Preencher(CalcularBalancetePorCadastro(ModuloDados->Empresa, periodo_, Opcoes()));
}

// Either date may be missing, which gives four texts: both ends, from, until, or nothing. Each
// text present begins with a line break, so it can follow another.
QString TBalancetePorCadastro::DescricaoDasOpcoes()
{
    const QString ini = Inicio().isValid() ? Inicio().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    const QString fim = Fim().isValid() ? Fim().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    if (!ini.isEmpty() && !fim.isEmpty())
        return QString::fromUtf8("\nPeríodo: De ") + ini + QStringLiteral(" a ") + fim;
    if (!ini.isEmpty())
        return QString::fromUtf8("\nPeríodo: A partir de ") + ini;
    if (!fim.isEmpty())
        return QString::fromUtf8("\nPeríodo: Até ") + fim;
    return {};
}

TBalancetePorCadastroCC::TBalancetePorCadastroCC(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TBalancetePorCadastro(dono, QStringLiteral("BalancetePorCadastroCC"), QStringLiteral("Balancete por cadastro e Centro de Custo"),
                            std::move(solicitante))
{
    edtCodcta = Campo(QStringLiteral("edtCodcta"), QString::fromUtf8("Conta contábil"), 3);
    // The static_cast relies on Campo having created a TEdicao; it is not checked at run time.
    cbxCodctaD = PesquisaDoCodigo(static_cast<TEdicao *>(edtCodcta), QStringLiteral("cbxCodctaD"), TListaDaPesquisa::ContaDoPlano);
    edtFiltroCC = Campo(QStringLiteral("edtFiltroCC"), QStringLiteral("Filtro por centro de custo"), 4);
    edtFiltroCadastro = Campo(QStringLiteral("edtFiltroCadastro"), QStringLiteral("Filtro por cadastro"), 5);
    // No search fields are given: this window is narrowed by its own three edits.
    Concluir({}, false);
}

// Takes the dates and the mark from the base and drops the general search. The account goes as
// typed; the calculation strips its separators.
TOpcoesPorCadastro TBalancetePorCadastroCC::Opcoes() const
{
    TOpcoesPorCadastro o = TBalancetePorCadastro::Opcoes();
    o.Busca.clear();
    o.Conta = edtCodcta->text();
    o.FiltroCC = edtFiltroCC->text();
    o.FiltroCadastro = edtFiltroCadastro->text();
    return o;
}

// The object name is set after construction because the view's constructor gives it the name of
// the other report.
TVisualizacaoDeRelatorio *TBalancetePorCadastroCC::CriarTelaDeVisualizacao()
{
    periodo_ = PeriodoContabil(Inicio(), Fim());
    auto *v = new TBalancetePorCadastroVisualizacao(ui::mainWindow(), QString::fromUtf8("Balancete por cadastro e Centro de Custo - Visualização"));
    v->setObjectName(QStringLiteral("BalancetePorCadastroCCVisualizacao"));
    v->Mascara = periodo_.Mascara;
    return v;
}

// With a blank account the calculation returns no rows and the view opens empty.
void TBalancetePorCadastroCC::AbrirDataSets()
{
    auto *tela = qobject_cast<TBalancetePorCadastroVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    tela->Preencher(CalcularBalancetePorCadastroCC(ModuloDados->Empresa, periodo_, Opcoes()));
}

// Each filter filled in adds one line, ended by a line break, after the base class's text.
QString TBalancetePorCadastroCC::ObterDescricaoDoFiltro()
{
    QString d = TBalancetePorCadastro::ObterDescricaoDoFiltro();
    if (!edtFiltroCC->text().trimmed().isEmpty())
        d += QStringLiteral("Centros de custo: ") + edtFiltroCC->text().trimmed() + u'\n';
    if (!edtFiltroCadastro->text().trimmed().isEmpty())
        d += QStringLiteral("Cadastro: ") + edtFiltroCadastro->text().trimmed() + u'\n';
    return d;
}

void AbrirBalancetePorCadastro(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TBalancetePorCadastro(ui::mainWindow(), std::move(solicitante)));
}

void AbrirBalancetePorCadastroCC(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TBalancetePorCadastroCC(ui::mainWindow(), std::move(solicitante)));
}
