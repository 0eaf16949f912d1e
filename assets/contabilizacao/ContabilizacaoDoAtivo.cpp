/*
 * Turns one month of fixed-asset movements into balanced debit and credit lines, posts them as
 * journal entries and moves the company's posted month forward. LinhasDoAtivo reads movements and
 * transfers and applies the constant rule tables to them; AgruparParaLancamento sums the result,
 * and ContabilizarMesDoAtivo writes one entry per date. Accounts that cannot be resolved travel as
 * marker texts in the Conta field, so the lines can still be listed while posting stops at them.
 * The posted month in PEMPRESA is the shared state: posting follows it month by month and may not
 * run past the calculated balance date.
 */
#include "assets/contabilizacao/ContabilizacaoDoAtivo.h"
#include "Cb/motor/Tabelas.h"

#include "Cb/PlanoDeContas.h"
#include "Cb/motor/Fechamento.h"
#include "Cb/motor/Motor.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <array>
#include <map>
#include <memory>
#include <tuple>

namespace assets {

using C = TContaDaLinha;
using L = TLadoDaLinha;
using V = TValorDaLinha;
using H = THistoricoDaLinha;
using K = TCondicaoDaLinha;

// A movement produces one line for each row whose first text contains its one-character code and
// whose condition holds. Rows come in adjacent pairs with the same condition, order, history and
// value but opposite sides, which is what keeps the entry balanced: change both rows of a pair
// together. An order of 0 (the null character, not the digit '0') means the movement's own code
// becomes the order.
const TRegraDaLinha kRegrasDoLancamento[18] = {
    {"Q0", K::Sempre, 0, C::Bem, L::Natureza, H::DaOcorrencia, V::DP},
    {"Q0", K::Sempre, 0, C::Contrapartida, L::Oposta, H::DaOcorrencia, V::DP},
    // a revaluation raises group '1' and its reserve
    {"2", K::Sempre, '2', C::Bem, L::Debito, H::DaOcorrencia, V::DP},
    {"2", K::Sempre, '2', C::Reserva, L::Credito, H::DaOcorrencia, V::DP},
    {"1", K::DPPositivo, '3', C::Despesa, L::Debito, H::DepreciacaoNoMes, V::DP},
    {"1", K::DPPositivo, '3', C::Acumulada, L::Credito, H::DepreciacaoNoMes, V::DP},
    {"1", K::CBPositivo, '4', C::Bem, L::Natureza, H::Correcao, V::CB},
    {"1", K::CBPositivo, '4', C::Resultado, L::Oposta, H::Correcao, V::CB},
    {"1", K::CDPositivo, '5', C::Resultado, L::Debito, H::CorrecaoDaDepreciacao, V::CD},
    {"1", K::CDPositivo, '5', C::Acumulada, L::Credito, H::CorrecaoDaDepreciacao, V::CD},
    {"89", K::SoGrupo0, 0, C::Contrapartida, L::Debito, H::DaOcorrencia, V::Baixa},
    {"89", K::SoGrupo0, 0, C::PerdaOuGanho, L::Credito, H::DaOcorrencia, V::Baixa},
    {"89", K::CBPositivo, 0, C::Acumulada, L::Debito, H::BaixaDaDepreciacao, V::CB},
    {"89", K::CBPositivo, 0, C::PerdaDoGrupoOuGanho, L::Credito, H::BaixaDaDepreciacao, V::CB},
    {"89", K::DPPositivo, 0, C::Bem, L::Credito, H::BaixaDoBem, V::DP},
    {"89", K::DPPositivo, 0, C::PerdaDoGrupoOuGanho, L::Debito, H::BaixaDoBem, V::DP},
    {"A", K::Sempre, 'A', C::Bem, L::Debito, H::DaOcorrencia, V::DP},
    {"A", K::Sempre, 'A', C::Contrapartida, L::Credito, H::DaOcorrencia, V::DP},
};

// The order character is also part of the grouping key, so '8' and '9' stay apart when posted
// although both read "Baixa". 'T' matches no movement rule; it is set by the transfer pass of
// LinhasDoAtivo.
const TOrdemDoLancamento kOrdensDoLancamento[10] = {
    {'0', "Adição"}, {'2', "Reavaliação"}, {'3', "Depreciação"}, {'4', "Correção monetária"},
    {'5', "Correção monetária da depreciação acumulada"}, {'8', "Baixa"}, {'9', "Baixa"}, {'A', "Baixa de passivo"},
    {'Q', "Aquisição"}, {'T', "Transferência"},
};

// Linear search of the table above; a character that is not listed gives a null string, not an
// error.
QString TipoDaOrdem(QChar ordem)
{
    for (const TOrdemDoLancamento &o : kOrdensDoLancamento)
        if (ordem == QChar::fromLatin1(o.Ordem))
            return QString::fromUtf8(o.Tipo);
    return {};
}

// Four lines per transferred balance row. With an asset value of 1000 and depreciation of 300, the
// origin's asset account is credited 1000 and its accumulated depreciation debited 300, while the
// destination is debited 1000 and credited 300. Debits and credits both come to 1300.
const TRegraDaTransferencia kRegrasDaTransferencia[4] = {
    {true, false, 'C'},
    {true, true, 'D'},
    {false, false, 'D'},
    {false, true, 'C'},
};

// ContaDoGrupo and the loss account lookup index this table by the group digit, so the rows must
// stay in the order "0" to "3". The last column names a PEMPRESA field; the other account columns
// name TABCTA fields.
const TContasDoGrupo kContasDosGrupos[4] = {
    {"0", "CODCTA", "CTADEPACMC", "CTADSPDEPC", "CTACORMONC", "CTAPERDA"},
    {"1", "CTAREAV", "CTADEPACMR", "CTADSPDEPR", "CTACORMONR", "CTAPERRV"},
    {"2", "CTADIFIPCC", "CTADEPACIC", "CTADSPDDIC", "CTACORMOIC", "CTAPERIC"},
    {"3", "CTADIFIPCR", "CTADEPACIR", "CTADSPDDIR", "CTACORMOIR", "CTAPERIR"},
};

namespace {

// An invalid date becomes a null parameter; a valid one becomes midnight of that day, which the
// half-open date ranges of the queries rely on.
QVariant MomentoDoAtivo(const QDate &data)
{
    return data.isValid() ? QVariant(QDateTime(data, QTime(0, 0))) : QVariant();
}

// Drops the time of day, so months and days read from the database compare as plain dates; a null
// field gives an invalid QDate.
QDate DiaDoCampo(const db::Field &f)
{
    return f.isNull() ? QDate() : f.asDateTime().date();
}

// Prepares a command without running it: the caller sets the parameters, then calls open or
// execSQL. The connection is handed over by address and stays the caller's, while the dataset
// belongs to the caller through the returned pointer.
std::unique_ptr<db::Dataset> ComandoDoAtivo(db::Connection &conexao, const char *nome, const QString &sql)
{
    auto d = std::make_unique<db::Dataset>(QString::fromLatin1(nome));
    d->setConnection(&conexao);
    d->setCommandTimeout(0);
    d->setSql(sql);
    return d;
}

QString TextoDe(const db::Dataset &d, const char *campo)
{
    return d.fieldByName(QString::fromUtf8(campo)).asString().trimmed();
}

// Account and cost centre maps are both filled and searched through this key, so " 1.2a " and
// "1.2A" meet. A lookup with the raw text would miss entries.
QString Chave(const QString &conta) { return conta.trimmed().toUpper(); }

// Needs a valid date: an invalid one has month 0 and would index before the array. Callers test
// isValid first. 31 March 2024 gives "março/2024".
QString MesPorExtenso(const QDate &data)
{
    static const char *const kMeses[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                         "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
    return QString::fromUtf8(kMeses[data.month() - 1]) + u'/' + QString::number(data.year());
}

// The TABCTA rows by asset account: every column by its name.
using TLinhaTabcta = std::map<QString, QString>;

// Reads the table whole, so any column can later be picked by name from the rule tables without
// changing the query. Names are stored in upper case, and ColunaDe expects them that way.
std::map<QString, TLinhaTabcta> LerTabcta(db::Connection &empresa)
{
    std::map<QString, TLinhaTabcta> r;
    auto d = ComandoDoAtivo(empresa, "qryTabcta", QStringLiteral("select * from TABCTA"));
    d->open();
    for (; !d->eof(); d->next()) {
        TLinhaTabcta l;
        for (int i = 0; i < d->fieldCount(); ++i)
            l[d->field(i).fieldName().toUpper()] = d->field(i).asString().trimmed();
        // If two rows share the same normalized account, the one read last replaces the other.
        r[Chave(l[QStringLiteral("CODCTA")])] = std::move(l);
    }
    return r;
}

// A missing row and a missing column both give an empty text, which Completar later turns into the
// undefined-account marker.
QString ColunaDe(const TLinhaTabcta *linha, const char *coluna)
{
    if (!linha)
        return {};
    const auto it = linha->find(QString::fromLatin1(coluna));
    return it == linha->end() ? QString() : it->second;
}

// Null when the row has no such column value; the group outside '0'..'3' gives the marker.
QString ContaDoGrupo(const TLinhaTabcta *linha, const QString &grupo, const char *TContasDoGrupo::*coluna)
{
    if (grupo.size() != 1 || grupo[0] < u'0' || grupo[0] > u'3')
        return QString::fromUtf8(kGrupoInvalido);
    // The digit selects the row and the member pointer selects the column: group "2" with Bem
    // reads CTADIFIPCC from the account's TABCTA row. The range test above keeps the index within
    // 0 to 3.
    return ColunaDe(linha, kContasDosGrupos[grupo[0].unicode() - u'0'].*coluna);
}

// Pads with blanks on the left to ten characters, so 123 becomes seven blanks and "123". Longer
// numbers are not cut.
QString Str10(int n)
{
    return QString::number(n).rightJustified(10, u' ');
}

// Trims the right end and leaves the inner padding of the number alone. It matters when an asset
// has no description, since the history would otherwise end in a blank.
QString SemBrancosAoFim(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// Lookup data loaded once per LinhasDoAtivo call. Pointers to rows of tabcta are held while lines
// are built, so the map must not change after loading.
struct TContexto {
    std::map<QString, TLinhaTabcta> tabcta;
    std::map<QString, std::pair<QString, QString>> contas;  // nature, description in the plan
    std::map<QString, QString> centros;
    QString reserva, ganho;
    std::map<QString, QString> perdas;  // by PEMPRESA column
    QString Perda(const char *coluna) const
    {
        const auto it = perdas.find(QString::fromLatin1(coluna));
        return it == perdas.end() ? QString() : it->second;
    }
};

// The plan number restricts the accounts, because the same account may have another nature or
// description in another plan. Cost centres and TABCTA are read without that filter.
TContexto LerContexto(db::Connection &empresa, int plano)
{
    TContexto c;
    c.tabcta = LerTabcta(empresa);
    auto contas = ComandoDoAtivo(empresa, "qryContasDoPlano",
                                 QStringLiteral("select A01_CODCTA, A01_NATCTA, A01_DESCTA from LCBA1 where NUMPLC=:NUMPLC"));
    contas->paramByName(QStringLiteral("NUMPLC")).setValue(plano);
    contas->open();
    for (; !contas->eof(); contas->next())
        c.contas[Chave(contas->field(0).asString())] = {contas->field(1).asString().trimmed(), contas->field(2).asString().trimmed()};
    auto centros = ComandoDoAtivo(empresa, "qryCentros", QStringLiteral("select CONTACC, A09_DESCST from LCBA9"));
    centros->open();
    for (; !centros->eof(); centros->next())
        c.centros[Chave(centros->field(0).asString())] = centros->field(1).asString().trimmed();
    auto p = ComandoDoAtivo(empresa, "qryContasDaEmpresa",
                            QStringLiteral("select CTAPLREA, CTAGANHO, CTAPERDA, CTAPERRV, CTAPERIC, CTAPERIR from PEMPRESA"));
    p->open();
    // Accounts are taken from the first PEMPRESA row. With no row they stay empty, and lines that
    // need them end up with the undefined-account marker.
    if (!p->isEmpty()) {
        c.reserva = TextoDe(*p, "CTAPLREA");
        c.ganho = TextoDe(*p, "CTAGANHO");
        for (const char *col : {"CTAPERDA", "CTAPERRV", "CTAPERIC", "CTAPERIR"})
            c.perdas[QString::fromLatin1(col)] = TextoDe(*p, col);
    }
    return c;
}

QString DescricaoDaConta(const TContexto &c, const QString &conta)
{
    const auto it = c.contas.find(Chave(conta));
    return it == c.contas.end() ? QString() : it->second.second;
}

// Runs after the account is chosen and before the line is stored or used as a key, so an empty
// account is already the marker when lines are compared. An unknown account or cost centre leaves
// its description empty and raises nothing.
void Completar(const TContexto &c, TLinhaDoAtivo &l)
{
    if (l.Conta.isEmpty())
        l.Conta = QString::fromUtf8(kContaIndefinida);
    l.DescricaoDaConta = DescricaoDaConta(c, l.Conta);
    if (!l.CentroDeCusto.isEmpty()) {
        const auto it = c.centros.find(Chave(l.CentroDeCusto));
        if (it != c.centros.end())
            l.DescricaoDoCentroDeCusto = it->second;
    }
}

// Decides whether a rule row applies to a movement. The three value conditions look at the amounts
// alone, whatever the group, while SoGrupo0 keeps the proceeds of a write-off from being repeated
// for groups '1' to '3'.
bool Condicao(TCondicaoDaLinha k, const QString &grupo, TValor dp, TValor cb, TValor cd)
{
    switch (k) {
    case K::Sempre: return true;
    case K::DPPositivo: return dp.Positivo();
    case K::CBPositivo: return cb.Positivo();
    case K::CDPositivo: return cd.Positivo();
    case K::SoGrupo0: return grupo == u"0";
    }
    return false;
}

}

// Formats an account for display. Empty accounts, texts starting with '<' and accounts with no
// mask come back untouched, so a marker is not broken up by the mask's punctuation.
QString ContaMascarada(const QString &conta, const QString &mascara)
{
    if (conta.isEmpty() || conta.startsWith(u'<') || mascara.trimmed().isEmpty())
        return conta;
    QString m = mascara.trimmed();
    // The stored mask uses X in either case as its placeholder, while the formatter is given 'a'
    // in its place. The suffix added below completes the mask with its two remaining fields.
    m.replace(QChar(u'X'), QChar(u'a'), Qt::CaseInsensitive);
    return db::formatMaskText(m + QStringLiteral(";0;_"), conta).trimmed();
}

// Shown when posting stops at an undefined account. The text tells the user how to find the asset
// in the listing, which is why the lines carry a marker rather than being dropped.
QString MensagemDeContaIndefinida()
{
    return QString::fromUtf8("Existem contas contábeis não informadas.\r\n\r\n"
                             "Favor ir em Movimento / Contabilização / Conferência.\r\n"
                             "Selecionar o mesmo mês.\r\n"
                             "Clique em visualizar.\r\n"
                             "Localize qual(is) bem(s) estão com '<Conta indefinida>'\r\n"
                             "Vá a edição do bem e na guia Ativo verifique qual conta está indefinida.\r\n"
                             "Caso o bem não tenha sua conta contábil de ativo faça o preenchimento e aplique.\r\n"
                             "Caso o bem tenha a conta de ativo mas esteja faltando alguma conta como a de depreciação por "
                             "exemplo, vá em Tabela / Contabilização\r\n"
                             "Localize a conta do ativo e preencha a conta faltante.");
}

// Any day of the month will do for mes, since the range is derived from it. Works in two passes,
// movements first and transfers second, and reads without writing. Lines come back one per asset
// and rule; grouping for the journal is left to AgruparParaLancamento. When adicoes is false,
// lines of type "Adição" are left out.
std::vector<TLinhaDoAtivo> LinhasDoAtivo(db::Connection &empresa, const QDate &mes, int plano, bool adicoes)
{
    const TContexto c = LerContexto(empresa, plano);
    const QDate inicio = PrimeiroDiaDoMes(mes), fim = UltimoDiaDoMes(mes);
    std::vector<TLinhaDoAtivo> linhas;

    auto l = ComandoDoAtivo(
        empresa, "qryLctAtivo",
        QString::fromUtf8("select l.NUMBEM, l.GRUPO, l.DATALCT, l.OCORRENCIA, l.VALORDP, l.VALORCB, l.VALORCD, b.CODCTA, b.DESRESBEM, "
                          "b.\"ContaDepreciação\" as TIPODEP, o.CTALCT, o.HISTORICO, o.STATUS, o.VALOR, o.NUMCAD, "
                          "dbo.ObterCentroDeCustoBem(l.NUMBEM, :MES) as CC "
                          "from LCTBEM l inner join BENS b on b.NUMBEM=l.NUMBEM left outer join OCORBEM o on o.NUMOCO=l.NUMOCO "
                          "where l.DATALCT>=:Ini and l.DATALCT<:Fim order by l.NUMBEM, l.DATALCT, l.NUMLCT"));
    // The cost centre is asked for as of the last day of the month, so all the month's lines of an
    // asset use the same one.
    l->paramByName(QStringLiteral("MES")).setValue(MomentoDoAtivo(fim));
    l->paramByName(QStringLiteral("Ini")).setValue(MomentoDoAtivo(inicio));
    // The upper bound is the first day of the next month and is exclusive, so a movement with a
    // time of day on the last day still counts. For March the range is from 01/03 up to, but not
    // including, 01/04.
    l->paramByName(QStringLiteral("Fim")).setValue(MomentoDoAtivo(fim.addDays(1)));
    l->open();
    // The calculated lines of an asset summed by everything they carry.
    using TChaveCalculada = std::tuple<QString, QDate, QString, QString, QChar, QString>;
    // Maps a calculated line's key to its index in linhas. Indexes stay valid when the vector
    // grows, where pointers or references would not.
    std::map<TChaveCalculada, std::size_t> calculadas;
    int bemAtual = -1;
    for (; !l->eof(); l->next()) {
        const int bem = l->fieldByName(QStringLiteral("NUMBEM")).asInteger();
        // The key does not hold the asset number, so the map is emptied whenever the asset
        // changes. This depends on the query being ordered by NUMBEM; otherwise one asset could
        // yield several lines for the same key.
        if (bem != bemAtual) {
            calculadas.clear();
            bemAtual = bem;
        }
        const QString grupo = TextoDe(*l, "GRUPO");
        const QString codigo = TextoDe(*l, "OCORRENCIA");
        const TValor dp = TValor::DeVariant(l->fieldByName(QStringLiteral("VALORDP")).value());
        const TValor cb = TValor::DeVariant(l->fieldByName(QStringLiteral("VALORCB")).value());
        const TValor cd = TValor::DeVariant(l->fieldByName(QStringLiteral("VALORCD")).value());
        const QString codcta = TextoDe(*l, "CODCTA");
        const auto it = c.tabcta.find(Chave(codcta));
        const TLinhaTabcta *tab = it == c.tabcta.end() ? nullptr : &it->second;
        const auto nat = c.contas.find(Chave(codcta));
        // The nature comes from the plan entry of the asset's own account. Anything but "C",
        // including an account absent from the plan, is treated as a debit account.
        const QChar natureza = nat != c.contas.end() && nat->second.first == u"C" ? u'C' : u'D';
        const QChar oposta = natureza == u'C' ? u'D' : u'C';
        const QString descricao = TextoDe(*l, "DESRESBEM");
        // The write-off's proceeds: the occurrence's value when it has one, else the book value.
        const TValor baixa = TextoDe(*l, "STATUS").toUpper() == u"S" ? TValor::DeVariant(l->fieldByName(QStringLiteral("VALOR")).value())
                                                                    : dp + cd - cb;
        // In a write-off VALORDP holds the asset's value and VALORCB its accumulated depreciation.
        // With dp 1000, cb 400, cd 0 and proceeds of 800, 600 >= 800 is false, so the gain account
        // is used: credited 800 and 400, debited 1000, a net gain of 200. Proceeds of 500 pick the
        // loss accounts, with a net debit of 100.
        const bool perda = dp - cb >= baixa;
        for (const TRegraDaLinha &r : kRegrasDoLancamento) {
            // A code that is not exactly one character matches nothing. Code '6' is in no rule
            // either: transfers are built from OCORBEM and SDOBEM in the second pass.
            if (codigo.size() != 1 || !QString::fromLatin1(r.Movimentos).contains(codigo[0]) || !Condicao(r.Condicao, grupo, dp, cb, cd))
                continue;
            TLinhaDoAtivo x;
            x.Ordem = r.Ordem ? QChar::fromLatin1(r.Ordem) : codigo[0];
            x.Tipo = TipoDaOrdem(x.Ordem);
            // The type follows from the order, so what is skipped here are the lines of code '0'.
            // Acquisitions with code 'Q' share the same rules but have another type and stay.
            if (!adicoes && x.Tipo == QString::fromUtf8("Adição"))
                continue;
            x.Data = DiaDoCampo(l->fieldByName(QStringLiteral("DATALCT")));
            switch (r.Conta) {
            case C::Bem: x.Conta = ContaDoGrupo(tab, grupo, &TContasDoGrupo::Bem); break;
            case C::Acumulada: x.Conta = ContaDoGrupo(tab, grupo, &TContasDoGrupo::Acumulada); break;
            case C::Despesa:
                x.Conta = ContaDoGrupo(tab, grupo, &TContasDoGrupo::Despesa);
                // In group '0', an asset whose depreciation type is "C" charges the TABCTA cost
                // column in place of the expense column. The other groups keep their own expense
                // account.
                if (grupo == u"0" && TextoDe(*l, "TIPODEP").toUpper() == u"C")
                    x.Conta = ColunaDe(tab, kContaDeCustoDaDepreciacao);
                break;
            case C::Resultado: x.Conta = ContaDoGrupo(tab, grupo, &TContasDoGrupo::Resultado); break;
            case C::Contrapartida: x.Conta = TextoDe(*l, "CTALCT"); break;
            case C::Reserva: x.Conta = c.reserva; break;
            case C::PerdaOuGanho: x.Conta = perda ? c.Perda("CTAPERDA") : c.ganho; break;
            case C::PerdaDoGrupoOuGanho:
                // Gains of all groups go to one company account, while losses are split by group:
                // a loss in group '2' goes to the account in CTAPERIC. The digit is tested before
                // it is used as an index.
                if (!perda)
                    x.Conta = c.ganho;
                else if (grupo.size() == 1 && grupo[0] >= u'0' && grupo[0] <= u'3')
                    x.Conta = c.Perda(kContasDosGrupos[grupo[0].unicode() - u'0'].Perda);
                else
                    x.Conta = QString::fromUtf8(kGrupoInvalido);
                break;
            }
            switch (r.Lado) {
            case L::Natureza: x.DC = natureza; break;
            case L::Oposta: x.DC = oposta; break;
            case L::Debito: x.DC = u'D'; break;
            case L::Credito: x.DC = u'C'; break;
            }
            switch (r.Valor) {
            case V::DP: x.Valor = dp; break;
            case V::CB: x.Valor = cb; break;
            case V::CD: x.Valor = cd; break;
            case V::Baixa: x.Valor = baixa; break;
            }
            switch (r.Historico) {
            case H::DaOcorrencia: x.Historico = TextoDe(*l, "HISTORICO"); break;
            case H::DepreciacaoNoMes: x.Historico = QString::fromUtf8("Depreciação no mês"); break;
            case H::Correcao: x.Historico = QString::fromUtf8("Correção monetária"); break;
            case H::CorrecaoDaDepreciacao: x.Historico = QString::fromUtf8("Correção monetária da depreciação acumulada"); break;
            case H::BaixaDaDepreciacao:
                // The asset number and description in the text also keep write-offs of different
                // assets on separate journal lines, because the history is part of the grouping
                // key.
                x.Historico = SemBrancosAoFim(QString::fromUtf8("Baixa da depreciação do bem número ") + Str10(bem) + u' ' + descricao);
                break;
            case H::BaixaDoBem:
                x.Historico = SemBrancosAoFim(QString::fromUtf8("Baixa do bem número ") + Str10(bem) + u' ' + descricao);
                break;
            }
            x.CentroDeCusto = TextoDe(*l, "CC");
            x.Bem = bem;
            x.DescricaoDoBem = descricao;
            x.Numcad = l->fieldByName(QStringLiteral("NUMCAD")).asInteger();
            // Tested after the rule has chosen the value. The two rows of a pair carry the same
            // value, so both sides are dropped together and the balance holds.
            if (x.Valor.Nulo())
                continue;
            Completar(c, x);
            // Just the monthly calculated lines are summed here. Movements that share account,
            // date, side, cost centre and history become one line: 100 in one group and 20 in
            // another give 120. Other orders keep one line per movement.
            if (x.Ordem == u'3' || x.Ordem == u'4' || x.Ordem == u'5') {
                const TChaveCalculada k{x.Tipo, x.Data, x.Conta, x.CentroDeCusto, x.DC, x.Historico};
                // The key is built after Completar, so lines without an account are also summed
                // under the marker.
                if (const auto f = calculadas.find(k); f != calculadas.end()) {
                    linhas[f->second].Valor += x.Valor;
                    continue;
                }
                calculadas[k] = linhas.size();
            }
            linhas.push_back(std::move(x));
        }
    }

    // Transfers: the month's balances leave the origin's accounts for the destination's.
    auto t = ComandoDoAtivo(
        empresa, "qryTransferencias",
        QStringLiteral("select o.NUMBEM, o.CTALCT, o.CTAORIGEM, o.NUMCAD, b.CODCTA, b.DESRESBEM, s.GRUPO, s.VALBEM, s.VALDEP, "
                       "dbo.ObterCentroDeCustoBem(o.NUMBEM, :MES) as CC from OCORBEM o inner join BENS b on b.NUMBEM=o.NUMBEM "
                       "inner join SDOBEM s on s.NUMBEM=o.NUMBEM and s.DATASDO>=:Ini and s.DATASDO<:Fim "
                       "where o.OCORRENCIA='6' and o.DATAOCOR>=:Ini and o.DATAOCOR<:Fim order by o.NUMBEM, o.NUMOCO, s.GRUPO"));
    t->paramByName(QStringLiteral("MES")).setValue(MomentoDoAtivo(fim));
    t->paramByName(QStringLiteral("Ini")).setValue(MomentoDoAtivo(inicio));
    t->paramByName(QStringLiteral("Fim")).setValue(MomentoDoAtivo(fim.addDays(1)));
    t->open();
    for (; !t->eof(); t->next()) {
        const int bem = t->fieldByName(QStringLiteral("NUMBEM")).asInteger();
        const QString grupo = TextoDe(*t, "GRUPO");
        const QString codcta = TextoDe(*t, "CODCTA");
        // A transfer that does not state its origin is taken to leave the asset's current account.
        // This reading must happen before FecharMesContabilizacao overwrites BENS.CODCTA with the
        // destination; otherwise origin and destination would be the same account.
        const QString origem = TextoDe(*t, "CTAORIGEM").isEmpty() ? codcta : TextoDe(*t, "CTAORIGEM");
        const QString destino = TextoDe(*t, "CTALCT");
        const auto linhaDe = [&c](const QString &conta) -> const TLinhaTabcta * {
            const auto it = c.tabcta.find(Chave(conta));
            return it == c.tabcta.end() ? nullptr : &it->second;
        };
        // The origin's column settings fall back to those of the asset's account when the stated
        // origin has no TABCTA row. The account credited for group '0' is still the stated origin.
        const TLinhaTabcta *tabOrigem = linhaDe(origem);
        if (!tabOrigem)
            tabOrigem = linhaDe(codcta);
        // There is no fallback for the destination: without a TABCTA row, accounts that must be
        // looked up come out empty and are marked as undefined.
        const TLinhaTabcta *tabDestino = linhaDe(destino);
        const QString descricao = TextoDe(*t, "DESRESBEM");
        for (const TRegraDaTransferencia &r : kRegrasDaTransferencia) {
            TLinhaDoAtivo x;
            x.Tipo = TipoDaOrdem(u'T');
            // Transfers are dated on the last day of the month whatever day they occurred, because
            // they move the month's balances from SDOBEM.
            x.Data = fim;
            if (r.Depreciacao)
                x.Conta = ContaDoGrupo(r.Origem ? tabOrigem : tabDestino, grupo, &TContasDoGrupo::Acumulada);
            else if (grupo == u"0")
                x.Conta = r.Origem ? origem : destino;
            else
                x.Conta = ContaDoGrupo(r.Origem ? tabOrigem : tabDestino, grupo, &TContasDoGrupo::Bem);
            x.DC = QChar::fromLatin1(r.Lado);
            x.Valor = TValor::DeVariant(t->fieldByName(r.Depreciacao ? QStringLiteral("VALDEP") : QStringLiteral("VALBEM")).value());
            x.Historico = SemBrancosAoFim(QString::fromUtf8("Transferência de conta do bem número ") + Str10(bem) + u' ' + descricao);
            x.CentroDeCusto = TextoDe(*t, "CC");
            x.Bem = bem;
            x.DescricaoDoBem = descricao;
            x.Ordem = u'T';
            x.Numcad = t->fieldByName(QStringLiteral("NUMCAD")).asInteger();
            if (x.Valor.Nulo())
                continue;
            Completar(c, x);
            linhas.push_back(std::move(x));
        }
    }
    return linhas;
}

// Reduces per-asset lines to journal lines by summing those that agree on the whole key: 100 and
// 50 from two assets with the same date, order, account, side, history and NUMCAD become one line
// of 150. Debits and credits are not netted, as the side is in the key. Check accounts before
// calling it, since the asset is lost here.
std::vector<TLinhaDoAtivo> AgruparParaLancamento(const std::vector<TLinhaDoAtivo> &linhas, bool centroDeCusto)
{
    using TChave = std::tuple<QDate, QChar, QString, QString, QChar, QString, int>;
    // The map also sorts the result. The date comes first in the key, and ContabilizarMesDoAtivo
    // needs that to find each day's lines next to each other.
    std::map<TChave, TLinhaDoAtivo> somas;
    for (const TLinhaDoAtivo &l : linhas) {
        const TChave k{l.Data, l.Ordem, l.Conta, centroDeCusto ? l.CentroDeCusto : QString(), l.DC, l.Historico, l.Numcad};
        auto [it, nova] = somas.try_emplace(k, l);
        // The first line of a key serves as the template for the sum. Its asset is cleared because
        // the total may span several, and its cost centre is cleared when cost centres are not in
        // the key.
        if (nova) {
            it->second.Bem = 0;
            it->second.DescricaoDoBem.clear();
            if (!centroDeCusto) {
                it->second.CentroDeCusto.clear();
                it->second.DescricaoDoCentroDeCusto.clear();
            }
        } else {
            it->second.Valor += l.Valor;
        }
    }
    std::vector<TLinhaDoAtivo> r;
    r.reserve(somas.size());
    // Sums are tested again because amounts that were not null one by one may cancel out.
    for (auto &[k, l] : somas)
        if (!l.Valor.Nulo())
            r.push_back(std::move(l));
    return r;
}

// Rebuilds the work table from scratch on the given connection and fills it row by row. The old
// table is dropped first so that the create does not collide with it. Lines holding account
// markers are written like the others.
void GravarTabelaDeTrabalho(db::Connection &empresa, const QString &tabela, const std::vector<TLinhaDoAtivo> &linhas)
{
    try {
        empresa.execute(QStringLiteral("drop table ") + tabela);
    } catch (const std::exception &) {
        // none yet on this connection
    }
    empresa.execute(QString::fromUtf8("create table %1 (Tipo varchar(60), Data datetime, Conta varchar(30), [Descrição da conta] "
                                      "varchar(100), [Centro de custo] varchar(30), [Descrição do centro de custo] varchar(100), "
                                      "[D/C] char(1), Valor float, Histórico varchar(200), [Número do bem] int, [Descrição do bem] "
                                      "varchar(100), Ordem char(1), Numcad int)")
                        .arg(tabela));
    auto d = ComandoDoAtivo(empresa, "insLinhasDoAtivo",
                            QString::fromUtf8("insert into %1 (Tipo, Data, Conta, [Descrição da conta], [Centro de custo], "
                                              "[Descrição do centro de custo], [D/C], Valor, Histórico, [Número do bem], "
                                              "[Descrição do bem], Ordem, Numcad) values (:Tipo, :Data, :Conta, :DescConta, :CC, "
                                              ":DescCC, :DC, :Valor, :Historico, :Bem, :DescBem, :Ordem, :Numcad)")
                                .arg(tabela));
    // One prepared insert serves all lines, so every parameter must be set in each pass; one left
    // out would keep the value of the previous line.
    for (const TLinhaDoAtivo &l : linhas) {
        const auto texto = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        d->paramByName(QStringLiteral("Tipo")).setValue(l.Tipo);
        d->paramByName(QStringLiteral("Data")).setValue(MomentoDoAtivo(l.Data));
        d->paramByName(QStringLiteral("Conta")).setValue(l.Conta);
        d->paramByName(QStringLiteral("DescConta")).setValue(texto(l.DescricaoDaConta));
        d->paramByName(QStringLiteral("CC")).setValue(texto(l.CentroDeCusto));
        d->paramByName(QStringLiteral("DescCC")).setValue(texto(l.DescricaoDoCentroDeCusto));
        d->paramByName(QStringLiteral("DC")).setValue(QString(l.DC));
        d->paramByName(QStringLiteral("Valor")).setValue(l.Valor.ParaDouble());
        d->paramByName(QStringLiteral("Historico")).setValue(l.Historico);
        // Zero stands for no asset, as in lines that went through AgruparParaLancamento, and is
        // stored as null. NUMCAD follows the same rule below.
        d->paramByName(QStringLiteral("Bem")).setValue(l.Bem ? QVariant(l.Bem) : QVariant());
        d->paramByName(QStringLiteral("DescBem")).setValue(texto(l.DescricaoDoBem));
        d->paramByName(QStringLiteral("Ordem")).setValue(QString(l.Ordem));
        d->paramByName(QStringLiteral("Numcad")).setValue(l.Numcad ? QVariant(l.Numcad) : QVariant());
        d->execSQL();
    }
}

// Reads the settings from the first row of each table; a table without rows leaves the defaults of
// the structure. Called again inside the transactions, because another desk may have changed the
// values in between.
TParametrosDaContabilizacao LerParametrosDaContabilizacao(db::Connection &empresa)
{
    TParametrosDaContabilizacao p;
    auto d = ComandoDoAtivo(empresa, "qryParametrosCtbAtivo",
                            QString::fromUtf8("select \"MêsContabilizaçãoAtivo\", DataSaldoAtivo, UsarCentroDeCustoNaCtb from PEMPRESA"));
    d->open();
    if (!d->isEmpty()) {
        p.MesContabilizado = DiaDoCampo(d->field(0));
        p.DataSaldo = DiaDoCampo(d->field(1));
        // The two flags treat blanks differently: cost centres need an explicit "S", while
        // additions are posted unless the field says "N".
        p.UsarCentroDeCusto = d->field(2).asString().trimmed().toUpper() == u"S";
    }
    auto f = ComandoDoAtivo(empresa, "qryParfnCtbAtivo", QString::fromUtf8("select \"ContabilizarAdiçãoNoAtivo\" from PARFN"));
    f->open();
    if (!f->isEmpty())
        p.ContabilizarAdicao = f->field(0).asString().trimmed().toUpper() != u"N";
    return p;
}

// Goes through the first day of the month before adding one, so the length of the months does not
// matter: 31/01/2023 becomes 01/01, then 01/02, then 28/02/2023. Without a posted month the result
// is invalid, and VerificarMes refuses to go on.
QDate ProximoMesAContabilizar(const TParametrosDaContabilizacao &p)
{
    return p.MesContabilizado.isValid() ? UltimoDiaDoMes(SomarMeses(PrimeiroDiaDoMes(p.MesContabilizado), 1)) : QDate();
}

namespace {

// The posted month moves only from where this desk read it; a desk that moved it meanwhile wins.
void MoverMesContabilizado(db::Connection &empresa, const QDate &lido, const QDate &novo, const QString &operador, const QString &tipo)
{
    // The value read earlier is part of the where clause, so the check and the change are one
    // statement. Comparing by day ignores a time of day in the column, and a month not yet set
    // needs the "is null" form, since a comparison with null matches nothing.
    auto u = ComandoDoAtivo(empresa, "updPEmpresa",
                            lido.isValid() ? QString::fromUtf8("update PEMPRESA set \"MêsContabilizaçãoAtivo\"=:DATA where "
                                                               "datediff(day, \"MêsContabilizaçãoAtivo\", :ANTERIOR)=0")
                                           : QString::fromUtf8("update PEMPRESA set \"MêsContabilizaçãoAtivo\"=:DATA where "
                                                               "\"MêsContabilizaçãoAtivo\" is null"));
    u->paramByName(QStringLiteral("DATA")).setValue(MomentoDoAtivo(novo));
    if (lido.isValid())
        u->paramByName(QStringLiteral("ANTERIOR")).setValue(MomentoDoAtivo(lido));
    u->execSQL();
    // No row touched means the month is no longer the one that was read. Throwing here keeps the
    // caller from reaching its commit.
    if (u->rowsAffected() != 1)
        throw EErro(QString::fromUtf8("O mês contabilizado do ativo foi alterado em outra estação; refaça a operação"));
    // Records who moved the month, with the new and the previous value; the previous one is blank
    // when none was set.
    auto log = ComandoDoAtivo(empresa, "insRegMovCtb",
                              QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tipo = :Tipo, @Tabela = 'PEMPRESA', "
                                             "@Complemento = :Complemento"));
    log->paramByName(QStringLiteral("Operador")).setValue(operador);
    log->paramByName(QStringLiteral("Tipo")).setValue(tipo);
    log->paramByName(QStringLiteral("Complemento"))
        .setValue(QString::fromUtf8("MêsContabilizaçãoAtivo=%1\nAnterior=%2")
                      .arg(novo.toString(QStringLiteral("dd/MM/yyyy")), lido.isValid() ? lido.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    log->execSQL();
}

// Shared by posting and by closing without posting; postado just selects the text of the log. It
// must run after the month's lines are built, since it replaces the account that transfers may use
// as their origin. The exists clause keeps assets without a transfer from having CODCTA set to
// null.
void FecharMesContabilizacao(db::Connection &empresa, const QDate &proximo, const QDate &lido, const QString &operador, bool postado)
{
    // the transfers of the month leave their assets on the destination account
    auto u = ComandoDoAtivo(empresa, "updCodctaBens",
                            QStringLiteral("update BENS set CODCTA=(select max(o.CTALCT) from OCORBEM o where o.NUMBEM=BENS.NUMBEM and "
                                           "o.OCORRENCIA='6' and o.DATAOCOR>=:Ini and o.DATAOCOR<:Fim) where exists (select 1 from "
                                           "OCORBEM o where o.NUMBEM=BENS.NUMBEM and o.OCORRENCIA='6' and o.DATAOCOR>=:Ini and "
                                           "o.DATAOCOR<:Fim)"));
    u->paramByName(QStringLiteral("Ini")).setValue(MomentoDoAtivo(PrimeiroDiaDoMes(proximo)));
    u->paramByName(QStringLiteral("Fim")).setValue(MomentoDoAtivo(UltimoDiaDoMes(proximo).addDays(1)));
    u->execSQL();
    MoverMesContabilizado(empresa, lido, proximo, operador,
                          postado ? QString::fromUtf8("Contabilização do ativo") : QString::fromUtf8("Fechamento da contabilização do ativo"));
}

// Throws unless mes falls in the month right after the posted one and the asset calculation has
// reached that month. With January posted, February passes and March is refused, so no month can
// be skipped.
void VerificarMes(const TParametrosDaContabilizacao &p, const QDate &mes, bool apenasFechar)
{
    const QDate proximo = ProximoMesAContabilizar(p);
    // Both sides are month ends, so any day of the right month is accepted.
    if (!proximo.isValid() || UltimoDiaDoMes(mes) != proximo)
        throw EErro((apenasFechar ? QString::fromUtf8("Mês a fechar deve ser ") : QString::fromUtf8("Mês a contabilizar deve ser ")) +
                    (proximo.isValid() ? MesPorExtenso(proximo) : QString::fromUtf8("informado no fechamento contábil do ativo")));
    if (!p.DataSaldo.isValid() || UltimoDiaDoMes(p.DataSaldo) < proximo)
        throw EErro(QString::fromUtf8("Cálculo do ativo foi executado apenas até ") +
                    (p.DataSaldo.isValid() ? MesPorExtenso(UltimoDiaDoMes(p.DataSaldo)) : QString()));
}

// A line the journal cannot take: an account missing, or a group the accounts do not know.
void VerificarContas(const std::vector<TLinhaDoAtivo> &linhas)
{
    // Invalid groups are searched for first, over the whole list, because that message can name
    // the asset at fault. It needs ungrouped lines: after grouping, the asset number is 0 and the
    // description empty.
    for (const TLinhaDoAtivo &l : linhas)
        if (l.Conta == QString::fromUtf8(kGrupoInvalido))
            throw EErro(QString::fromUtf8("O bem número %1 (%2) tem movimento de um grupo inválido; a contabilização não foi feita")
                            .arg(l.Bem)
                            .arg(l.DescricaoDoBem));
    for (const TLinhaDoAtivo &l : linhas)
        if (l.Conta == QString::fromUtf8(kContaIndefinida))
            throw EErro(MensagemDeContaIndefinida());
}

}

// Returns the number of journal entries written, which is 0 when the month is just closed. Checks
// and questions come first; then, in one transaction, the old entries are deleted, the new ones
// written and the month moved. lido is the posted month as the caller saw it, and a different
// stored value stops the operation.
int ContabilizarMesDoAtivo(db::Connection &empresa, const QDate &mes, const QDate &lido, bool apenasFechar, const QString &operador)
{
    TParametrosDaContabilizacao p = LerParametrosDaContabilizacao(empresa);
    VerificarMes(p, mes, apenasFechar);
    const QDate proximo = ProximoMesAContabilizar(p);
    if (p.MesContabilizado != lido)
        throw EErro(QString::fromUtf8("O mês contabilizado do ativo foi alterado em outra estação; refaça a operação"));
    QString autorizador;
    if (!apenasFechar) {
        // The closed accounting period is asked about before the transaction, for the earliest
        // day written or replaced.
        const int plano = ObterNumeroPlano(proximo);
        // A trial run made to learn the dates and to find bad accounts before anything is changed.
        // The lines that are posted are built again inside the transaction.
        const std::vector<TLinhaDoAtivo> previa = LinhasDoAtivo(empresa, proximo, plano, p.ContabilizarAdicao);
        VerificarContas(previa);
        // Starts at the month's last day, the latest date a line can have, and moves back: lines
        // on 12/03 and 31/03 give 12/03.
        QDate primeiro = proximo;
        for (const TLinhaDoAtivo &l : previa)
            primeiro = std::min(primeiro, l.Data);
        auto antigos = ComandoDoAtivo(empresa, "qryLctAtivoAntigos",
                                      QStringLiteral("select min(Data) from LCBA2Hdr where Tipo='Ativo' and Data>=:Ini and Data<:Fim"));
        antigos->paramByName(QStringLiteral("Ini")).setValue(MomentoDoAtivo(PrimeiroDiaDoMes(proximo)));
        antigos->paramByName(QStringLiteral("Fim")).setValue(MomentoDoAtivo(proximo.addDays(1)));
        antigos->open();
        // An aggregate without group by returns one row even when nothing matches, so the null
        // test is what detects that there were no earlier entries.
        if (!antigos->isEmpty() && !antigos->field(0).isNull())
            primeiro = std::min(primeiro, antigos->field(0).asDateTime().date());
        if (!previa.empty() || primeiro < proximo)
            ctb::VerificarFechamentoContabil(QDateTime(primeiro, QTime(0, 0)), autorizador);
    }

    int escritos = 0;
    // Keeps date and number of each entry so they can be registered after the month has been
    // moved.
    std::vector<std::pair<QDate, int>> lancados;
    db::TransactionGuard transacao(empresa);
    // Parameters and month are checked again now that the transaction is open, since another desk
    // may have posted while the user was being asked.
    p = LerParametrosDaContabilizacao(empresa);
    VerificarMes(p, mes, apenasFechar);
    if (!apenasFechar) {
        // A month posted again replaces what its earlier posting wrote.
        for (const char *sql : {"delete from LCBA2 where A02_NUMLCT in (select NUMLCT from LCBA2Hdr where Tipo='Ativo' and "
                                "Data>=:Ini and Data<:Fim)",
                                "delete from LCBA2Hdr where Tipo='Ativo' and Data>=:Ini and Data<:Fim"}) {
            // Lines go before their headers: the first delete finds its lines through the headers,
            // and with the headers gone it would match none and leave the lines behind.
            auto d = ComandoDoAtivo(empresa, "dltLctAtivo", QString::fromLatin1(sql));
            d->paramByName(QStringLiteral("Ini")).setValue(MomentoDoAtivo(PrimeiroDiaDoMes(proximo)));
            d->paramByName(QStringLiteral("Fim")).setValue(MomentoDoAtivo(proximo.addDays(1)));
            d->execSQL();
        }
        const int plano = ObterNumeroPlano(proximo);
        const std::vector<TLinhaDoAtivo> todas = LinhasDoAtivo(empresa, proximo, plano, p.ContabilizarAdicao);
        // Data may have changed since the trial run, so the accounts are checked again, and on the
        // ungrouped lines, where the asset can still be named.
        VerificarContas(todas);
        const std::vector<TLinhaDoAtivo> linhas = AgruparParaLancamento(todas, p.UsarCentroDeCusto);
        std::size_t i = 0;
        // Each pass of the outer loop consumes one run of equal dates and writes one entry. Lines
        // on 12/03 and 31/03 therefore make two entries. The inner loop advances the same index,
        // so the outer one must not.
        while (i < linhas.size()) {
            const QDate data = linhas[i].Data;
            ctb::TMDContabilizacao area(empresa);
            db::Dataset &l = area.qryLcba2;
            TValor total;
            for (; i < linhas.size() && linhas[i].Data == data; ++i) {
                const TLinhaDoAtivo &x = linhas[i];
                l.append();
                l.fieldByName(QStringLiteral("A02_CODCTA")).setValue(x.Conta);
                l.fieldByName(QStringLiteral("A02_D_C")).setValue(QString(x.DC));
                l.fieldByName(QStringLiteral("A02_VALOR")).setValue(x.Valor.ParaDouble());
                l.fieldByName(QStringLiteral("A02_HISTOR")).setValue(x.Historico);
                // Cost centre and NUMCAD are set just when present, which leaves the field of the
                // new row untouched instead of writing an empty text or a zero.
                if (p.UsarCentroDeCusto && !x.CentroDeCusto.isEmpty())
                    l.fieldByName(QStringLiteral("CONTACC")).setValue(x.CentroDeCusto);
                if (x.Numcad >= 1)
                    l.fieldByName(QStringLiteral("NUMCAD")).setValue(x.Numcad);
                l.post();
                // The entry's total is the sum of its debits. Credits add up to the same amount
                // because the rules produce lines in pairs of one value.
                if (x.DC == u'D')
                    total += x.Valor;
            }
            ctb::TCabecalhoDoLancamento cabecalho;
            cabecalho.Data = data;
            // The deletes and the search for earlier entries select by this same text. Changing it
            // in one place alone would leave old entries in the journal when a month is posted
            // again.
            cabecalho.Tipo = QStringLiteral("Ativo");
            const int numlct = ctb::TContabilizacao::GravarLancamento(area, cabecalho, l, total.ParaDouble(), true);
            lancados.emplace_back(data, numlct);
            ++escritos;
        }
    }
    // Uses the month read inside the transaction as the expected old value, so a change made
    // meanwhile stops the posting here, before the commit.
    FecharMesContabilizacao(empresa, proximo, p.MesContabilizado, operador, !apenasFechar);
    // Passes on the authorizer text that was given to the closed-period check; with no entries
    // written the loop does nothing.
    for (const auto &[data, numlct] : lancados)
        ctb::RegistrarLancamentoEmPeriodoFechado(QDateTime(data, QTime(0, 0)), autorizador, ctb::TabelaDoFechamento(ctb::TChamador::Manual), numlct);
    transacao.commit();
    return escritos;
}

// Sets the posted month by hand, backwards or forwards, up to the month of the calculated balance.
// It writes no journal entries and leaves BENS untouched. The day is stored as given, which
// ProximoMesAContabilizar tolerates because it works from the first day of that month.
void DefinirMesContabilizado(db::Connection &empresa, const QDate &lido, const QDate &novo, const QString &operador)
{
    if (!novo.isValid())
        throw EErro(QString::fromUtf8("Informe o mês de fechamento"));
    db::TransactionGuard transacao(empresa);
    // Read inside the transaction for the balance date alone; whether the posted month is still
    // lido is decided by the update in MoverMesContabilizado.
    const TParametrosDaContabilizacao p = LerParametrosDaContabilizacao(empresa);
    // Posting never runs ahead of the calculation.
    if (!p.DataSaldo.isValid() || UltimoDiaDoMes(novo) > UltimoDiaDoMes(p.DataSaldo))
        throw EErro(QString::fromUtf8("O mês contabilizado não pode passar do mês calculado do ativo (%1)")
                        .arg(p.DataSaldo.isValid() ? MesPorExtenso(p.DataSaldo) : QString::fromUtf8("nenhum")));
    MoverMesContabilizado(empresa, lido, novo, operador, QString::fromUtf8("Fechamento contábil do ativo"));
    transacao.commit();
}

}
