/*
 * Computes the ledger of a period and lays it out as a report. CalcularRazao takes the accounts
 * and their openings from the trial balance's code, reads the period's lines in one query, gives
 * each its history and counterpart, then sorts each account's lines and runs its balance.
 * LerContasSuperiores adds the parent accounts, and Preencher flattens the result into text rows
 * that the report groups by account. TRazao joins these steps; its preview must be created first,
 * since that fixes the period and mask used afterwards. The ledger by bank entry shares the
 * calculation and the layout, with a flag that changes the join, the histories and the conditions.
 */
#include "Cb/relatorios/Razao.h"

#include "Cb/relatorios/Balancete.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "database/procedures/Contabilidade.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/Run.h"
#include "platform/ui/MdiHost.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <map>
#include <memory>

namespace razao {

// Formats the magnitude alone: -1234.5 gives "1.234,50". The side of a balance is lost here and
// has to be printed from SufixoSaldoContabil.
QString ValorDoRazao(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::fabs(v), 'f', 2);
}

// The period's lines. By account, each line takes its counterpart in the statement: an entry of
// one line on the other side gives that line's account by the entry's index; only an entry of
// several lines on the other side asks the one database function. By entry, every line of the
// period's entries comes in entry order, the lines of other plans and accounts too, so that the
// ledger finds each counterpart among them by the same rule, with no lookup a line. The lines are
// read from the journal's own tables, with only the joins the ledger prints (the journal's view
// carries the account's plan row and needs the line table again for the document code).
QString LinhasDoPeriodo(const QString &condicoes, bool porLancamentoBancario, bool porLancamento)
{
    // An entry with both keys takes the payable one first; with neither, Numint and
    // TipoDoDocumento are null, and the reader then skips the document's columns.
    QString sql = QStringLiteral(
        "select l.A02_CODCTA as Conta, h.Data as Data, h.NUMLCT as Numlct, l.ID as Id, coalesce(h.ChaveDocpag, h.ChaveDocrec) as Numint,\n"
        "  l.A02_HISTOR as A02_HISTOR, l.A02_VALOR as A02_VALOR, l.A02_D_C as A02_D_C, l.A02_CODDOC as A02_CODDOC, l.NUMCAD as NUMCAD,\n"
        "  l.NUMPLC as NUMPLC, l.Obra as Obra, h.Tipo as TipoCtb,\n"
        "  case when h.ChaveDocpag is not null then 'DOCPAG' when h.ChaveDocrec is not null then 'DOCREC' end as TipoDoDocumento,\n"
        "  coalesce(p.NUMDOC, r.NUMDOC) as Documento, coalesce(p.HISTORICO, r.HISTORICO) as HistoricoDoDocumento,\n"
        "  b.NUMDOC as DocumentoBancario,\n"
        // the texts made only where there is a document: most lines have none, and they cost a call a line
        "  case when b.NUMLAN is not null then ltrim(rtrim(coalesce(b.CODDOC, '') + ' ' + coalesce(cast(b.NUMDOC as varchar(20)), ''))) end\n"
        "    as DocumentoBancarioPorExtenso,\n");
    // Only the histories of the ledger by bank entry print this text. Elsewhere the column is
    // absent and the reader must look for it with findField.
    if (porLancamentoBancario)
        sql += QStringLiteral("  case when coalesce(p.NUMINT, r.NUMINT) is not null then ltrim(rtrim(coalesce(p.CODDOC, r.CODDOC, '') + ' ' + "
                              "coalesce(cast(coalesce(p.NUMDOC, r.NUMDOC) as varchar(20)), ''))) end as DocumentoPorExtenso,\n");
    // With one line on the other side, min() merely takes that line's account out of the
    // aggregate. With none, or when the line's side is neither D nor C, no case applies and the
    // counterpart is null.
    if (!porLancamento)
        sql += QStringLiteral(
            "  (select case when count(*) = 1 then min(o.A02_CODCTA)\n"
            "     when count(*) > 1 then dbo.ObterContraPartida(h.NUMLCT, l.A02_CODCTA, l.A02_VALOR, l.A02_D_C) end\n"
            "   from LCBA2 o where o.A02_NUMLCT = h.NUMLCT and o.A02_D_C = case upper(l.A02_D_C) when 'D' then 'C' when 'C' then 'D' end)\n"
            "  as ContraPartida,\n");
    // The inner join to DIARIO is what limits the ledger by bank entry to entries that have one;
    // the left join keeps the others, with null bank columns.
    sql += QStringLiteral("  c.NOMECAD as NOMECAD\n"
                          "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                          "left join DOCPAG p on p.NUMINT = h.ChaveDocpag left join DOCREC r on r.NUMINT = h.ChaveDocrec\n"
                          "%1 join DIARIO b on b.NUMLAN = h.ChaveDiario left join CADASTRO c on c.NUMCAD = l.NUMCAD\n")
               .arg(porLancamentoBancario ? QStringLiteral("inner") : QStringLiteral("left"));
    // The order by entry number is required by the reader, which closes an entry as soon as the
    // number changes. By account, the order keeps equal codes together, so the reader looks each
    // up once. Only the second form restricts the plan, so only it has :NUMPLC.
    sql += porLancamento ? QStringLiteral("where h.Data >= :DataIni and h.Data < :DiaSeguinte") + condicoes + QStringLiteral("\norder by h.NUMLCT, l.ID")
                         : QStringLiteral("where l.NUMPLC = :NUMPLC and h.Data >= :DataIni and h.Data < :DiaSeguinte") + condicoes +
                               QStringLiteral("\norder by l.A02_CODCTA, h.Data, h.NUMLCT, l.ID");
    return sql;
}

// A line as read, before its account's lines are put in order and their balance run.
struct TLinhaLida {
    qint64 Quando = 0; // its entry's day and time
    TLinhaDoRazao Linha;
};

// Gives a sortable count of milliseconds from the date and time as stored, with no time zone
// conversion. An invalid date gets the smallest value and so sorts before every real one.
qint64 Instante(const QDateTime &d)
{
    return d.isValid() ? qint64(d.date().toJulianDay()) * 86400000 + d.time().msecsSinceStartOfDay() : std::numeric_limits<qint64>::min();
}

} // namespace razao

using namespace razao;

// Joins the pieces that are present. Type "Pagamento", document NF 345 with internal number 12,
// person "Loja A", document history "aluguel" and bank document "CH 88" give "Pagamento do
// documento de NF 345 N° Int.: 12 de Loja A ref. a aluguel pago com CH 88".
QString HistoricoDoRazao(const TOrigemDoHistorico &o)
{
    const bool baixa = o.Historico.trimmed() == QStringLiteral("Baixa de adiantamento");
    const QString tipo = o.TipoDeContabilizacao.trimmed();
    // The type replaces the line's own text, except when it is blank or "Comum", or when the text
    // is that of an advance's write-off, which also changes the wording before the document.
    QString h = (tipo.isEmpty() || tipo == u"Comum" || baixa) ? o.Historico.trimmed() : tipo;
    if (o.Numint > 0)
        h += baixa ? QString::fromUtf8(" através do documento de ") : QStringLiteral(" do documento de ");
    if (o.Numint > 0 && o.TipoDoDocumento.trimmed() != QString::fromUtf8("Lançamento contábil"))
        h += o.TipoDoDocumento.trimmed();
    h += u' ';
    if (o.Numint > 0)
        h += o.Documento.trimmed() + QString::fromUtf8(" N° Int.: ") + QString::number(o.Numint);
    if (o.Cadastro > 0)
        h += QStringLiteral(" de ") + o.NomeDoCadastro.trimmed() + u' ';
    if (!o.HistoricoDoDocumento.trimmed().isEmpty())
        h += QStringLiteral("ref. a ") + o.HistoricoDoDocumento.trimmed();
    if (!o.DocumentoBancario.trimmed().isEmpty())
        h += QStringLiteral(" pago com ") + o.DocumentoBancarioPorExtenso.trimmed();
    // The pieces bring their own spaces whether or not a neighbour is there; this reduces the runs
    // to one space and trims the ends.
    return h.simplified();
}

// Lists, for each reading, which of the chosen conditions apply to it. The list by bank entry has
// no Obra and no SCP, so a works left in the options does not filter its lines. The lists are
// static because CalcularRazao keeps their address in its options.
const TLugaresDasCondicoes &LugaresDoRazao(bool porLancamentoBancario)
{
    using L = TLugarDaLeitura;
    using C = TConteudoDoLugar;
    static const TLugaresDasCondicoes geral{
        {L::Lancamentos, C::SCP},      {L::Lancamentos, C::Filial}, {L::Lancamentos, C::Cadastro}, {L::Lancamentos, C::Filtro},
        {L::Lancamentos, C::Obra},     {L::Abertura, C::SaldoGuardado}, {L::Abertura, C::Obra},    {L::Abertura, C::SCP},
        {L::Abertura, C::Filial},      {L::Abertura, C::Cadastro},  {L::Movimento, C::Obra},       {L::Movimento, C::SCP},
        {L::Movimento, C::Filial},     {L::Movimento, C::Cadastro}, {L::Contas, C::Filtro},
    };
    static const TLugaresDasCondicoes porLancamento{
        {L::Lancamentos, C::Filial}, {L::Lancamentos, C::Cadastro}, {L::Lancamentos, C::Filtro}, {L::Abertura, C::SaldoGuardado},
        {L::Abertura, C::Filial},    {L::Abertura, C::Cadastro},    {L::Movimento, C::Filial},   {L::Movimento, C::Cadastro},
        {L::Contas, C::Filtro},
    };
    return porLancamentoBancario ? porLancamento : geral;
}

std::vector<TContaDoRazao> CalcularRazao(db::Connection &conexao, const TPeriodoContabil &periodo, const TOpcoesContabeis &escolhidas,
                                         bool porLancamentoBancario, TLeituraDoRazao leitura)
{
    // The positions in contas are the key to everything below: indice maps a code to its position
    // and lidas holds the lines under the same one. Accounts must therefore not be reordered or
    // removed before the balances have been run.
    std::vector<TContaDoRazao> contas;
    QHash<QString, size_t> indice;
    TOpcoesContabeis opcoes = escolhidas;
    opcoes.Lugares = &LugaresDoRazao(porLancamentoBancario);
    // Copied after Lugares is set, so that the accounts are chosen under the same places as the
    // lines. SoComSaldo and SemSaldosAcumulados are switched off for this choice, whatever the
    // caller asked.
    TOpcoesContabeis selecao = opcoes;
    selecao.SoComSaldo = false;
    selecao.SemSaldosAcumulados = false;
    // the ledger sums its own lines: the accounts' openings alone
    for (const TLinhaDoBalancete &l : ContasAnaliticasDoPeriodo(conexao, periodo, selecao, false)) {
        TContaDoRazao c;
        c.Conta = l.Conta;
        c.Descricao = l.Descricao;
        c.Natureza = l.Natureza;
        c.SaldoInicial = l.SaldoInicial;
        // The size before the push_back is the position this account is about to take.
        indice.insert(c.Conta, contas.size());
        contas.push_back(c);
    }
    // the reduced codes of the plan's accounts, the ledger's and its counterparts'
    QHash<QString, QString> reduzidos;
    {
        // Read once for the whole plan instead of once a line. Codes are trimmed on both sides,
        // since the lookups use trimmed codes.
        db::Dataset r;
        r.setConnection(&conexao);
        r.setLockType(db::LockType::ReadOnly);
        r.setSql(QStringLiteral("select A01_CODCTA, A01_CODRED from LCBA1 where NUMPLC = :NUMPLC and A01_CODRED is not null"));
        r.paramByName(QStringLiteral("NUMPLC")).setValue(periodo.Plano);
        r.open();
        for (; !r.eof(); r.next())
            reduzidos.insert(r.field(0).asString().trimmed(), r.field(1).asString().trimmed());
    }
    // A code without a reduced code in this plan gives an empty text, and the print then shows the
    // account's code alone.
    const auto reduzido = [&reduzidos](const QString &conta) { return reduzidos.value(conta); };
    for (TContaDoRazao &c : contas)
        c.CodigoReduzido = reduzido(c.Conta);
    // the works and the person of the period's lines, where this ledger takes them
    const bool porObra = TemLugar(opcoes, TLugarDaLeitura::Lancamentos, TConteudoDoLugar::Obra) && opcoes.Obra >= 1;
    // A person counts with any number but 0, a works only from 1 up. Either one makes the
    // automatic choice below read by account, as a filter does.
    const bool porCadastro = TemLugar(opcoes, TLugarDaLeitura::Lancamentos, TConteudoDoLugar::Cadastro) && opcoes.Cadastro != 0;
    // a ledger of every account reads every line of the period's entries anyway
    const bool porLancamento = leitura == TLeituraDoRazao::PorLancamento ||
                               (leitura == TLeituraDoRazao::Escolhida && opcoes.Filtro.trimmed().isEmpty() && !porObra && !porCadastro);
    // For a period ending on 31/03, DiaSeguinte is 01/04 at 00:00 and is compared with "<", so an
    // entry of 31/03 at 18:30 is in and one of 01/04 at midnight is out.
    QVariantMap valores{{QStringLiteral("DataIni"), QDateTime(periodo.Inicio, QTime(0, 0))},
                        // whole days, any time of day, on bounds the date's index can seek
                        {QStringLiteral("DiaSeguinte"), QDateTime(periodo.Fim.addDays(1), QTime(0, 0))}};
    // By entry the query has no :NUMPLC; the plan is tested on each line as it is read.
    if (!porLancamento)
        valores.insert(QStringLiteral("NUMPLC"), periodo.Plano);
    TOpcoesContabeis condicoesDaLinha = opcoes;
    if (porLancamento) {
        // the works and the person are a line's: the entry's other lines still give its counterpart
        condicoesDaLinha.Obra = 0;
        condicoesDaLinha.Cadastro = 0;
    }
    QString condicoes = CondicoesDaLinha(condicoesDaLinha, valores, QStringLiteral("l"), QStringLiteral("h"), TLugarDaLeitura::Lancamentos);
    // by entry the other accounts' lines give the counterparts: the filter keeps the accounts
    if (!porLancamento && TemLugar(opcoes, TLugarDaLeitura::Lancamentos, TConteudoDoLugar::Filtro))
        condicoes += CondicaoDoFiltro(opcoes, QStringLiteral("l.A02_CODCTA"), valores);
    db::Dataset q(QStringLiteral("Razao"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    q.setSql(LinhasDoPeriodo(condicoes, porLancamentoBancario, porLancamento));
    // Bound only now because both builders of conditions were handed the map. A value whose name
    // does not occur in the SQL is skipped.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (db::Param *p = q.params().find(it.key()))
            p->setValue(it.value());
    q.open();
    // the columns found once, not by name on every one of a million lines
    const auto campo = [&q](const char *nome) -> const db::Field & { return q.fieldByName(QLatin1String(nome)); };
    // These references read whatever row the query stands on, so the lambdas below give the
    // current line's values and must be called before q.next().
    const db::Field &fConta = campo("Conta"), &fData = campo("Data"), &fNumlct = campo("Numlct"), &fId = campo("Id"),
                    &fLado = campo("A02_D_C"), &fValor = campo("A02_VALOR"), &fDocumento = campo("A02_CODDOC"), &fPlano = campo("NUMPLC"),
                    &fTipoCtb = campo("TipoCtb"), &fHistorico = campo("A02_HISTOR"), &fTipoDoDocumento = campo("TipoDoDocumento"),
                    &fDocumentoContabilizado = campo("Documento"), &fNomecad = campo("NOMECAD"),
                    &fHistoricoDoDocumento = campo("HistoricoDoDocumento"), &fDocumentoBancario = campo("DocumentoBancario"),
                    &fDocumentoBancarioPorExtenso = campo("DocumentoBancarioPorExtenso"), &fNumint = campo("Numint"), &fNumcad = campo("NUMCAD"), &fObra = campo("Obra");
    // Null when the form of the query in use does not select the column. ContraPartida is
    // dereferenced only in the reading by account, whose SQL always has it.
    const db::Field *fDocumentoPorExtenso = q.findField(QStringLiteral("DocumentoPorExtenso"));
    const db::Field *fContraPartida = q.findField(QStringLiteral("ContraPartida"));
    const auto texto = [](const db::Field &f) { return f.asString().trimmed(); };
    // what a line takes of its entry (the header and its document and bank entry), read once an
    // entry: most of an entry's lines come one after the other
    struct TDaEntrada {
        bool Lida = false;
        int Numero = 0, Numint = 0;
        qint64 Quando = 0;
        QDate Dia;
        QString Tipo, TipoDoDocumento, Documento, HistoricoDoDocumento, DocumentoBancario, DocumentoBancarioPorExtenso, DocumentoPorExtenso;
    } entrada;
    // Remembers the last entry only, by its number, and must be called while the query stands on
    // one of its lines. By account, an entry's lines may lie far apart; the entry is then read
    // again with the same result. Lida tells an entry numbered 0 from nothing read yet.
    const auto daEntrada = [&](int numero) -> const TDaEntrada & {
        if (entrada.Lida && entrada.Numero == numero)
            return entrada;
        entrada = TDaEntrada();
        entrada.Lida = true;
        entrada.Numero = numero;
        const QDateTime quando = fData.asDateTime();
        entrada.Quando = Instante(quando);
        entrada.Dia = quando.date();
        entrada.Tipo = texto(fTipoCtb);
        // the document's columns come of its key, the bank entry's text of its number
        if (!fNumint.isNull()) {
            entrada.Numint = fNumint.asInteger();
            entrada.TipoDoDocumento = texto(fTipoDoDocumento);
            entrada.Documento = texto(fDocumentoContabilizado);
            entrada.HistoricoDoDocumento = texto(fHistoricoDoDocumento);
        }
        entrada.DocumentoBancario = texto(fDocumentoBancario);
        // Without a bank document number the long text stays empty, and both kinds of history
        // leave the bank part out.
        if (!entrada.DocumentoBancario.isEmpty())
            entrada.DocumentoBancarioPorExtenso = texto(fDocumentoBancarioPorExtenso);
        if (fDocumentoPorExtenso)
            entrada.DocumentoPorExtenso = texto(*fDocumentoPorExtenso);
        return entrada;
    };
    // the line's own columns, its counterpart aside
    const auto lerLinha = [&](TLinhaLida &lida, int numero, const QString &lado) {
        const TDaEntrada &e = daEntrada(numero);
        TLinhaDoRazao &l = lida.Linha;
        lida.Quando = e.Quando;
        l.Data = e.Dia;
        l.Lancamento = numero;
        l.Lado = lado;
        l.Id = fId.asInteger();
        l.Valor = fValor.asFloat();
        l.Documento = texto(fDocumento);
        TOrigemDoHistorico o;
        o.TipoDeContabilizacao = e.Tipo;
        o.Historico = texto(fHistorico);
        o.TipoDoDocumento = e.TipoDoDocumento;
        o.Documento = e.Documento;
        o.HistoricoDoDocumento = e.HistoricoDoDocumento;
        o.DocumentoBancario = e.DocumentoBancario;
        o.DocumentoBancarioPorExtenso = e.DocumentoBancarioPorExtenso;
        o.Numint = e.Numint;
        if (!fNumcad.isNull()) {
            o.Cadastro = fNumcad.asInteger();
            o.NomeDoCadastro = texto(fNomecad);
        }
        // By bank entry the type, the person and the document's own history are not printed.
        // "Aluguel", document "NF 345" and bank document "CH 88" give "Aluguel NF 345 através de
        // CH 88".
        if (porLancamentoBancario) {
            l.Historico = (o.Historico + u' ' + e.DocumentoPorExtenso).trimmed();
            if (!o.DocumentoBancario.isEmpty())
                l.Historico += QString::fromUtf8(" através de ") + o.DocumentoBancarioPorExtenso;
        } else {
            l.Historico = HistoricoDoRazao(o);
        }
    };
    std::vector<std::vector<TLinhaLida>> lidas(contas.size());
    // the accounts the filter and the options left out keep their lines out too
    QString contaAnterior;
    // One past the last position, used to mean "no account of this ledger"; it must never be used
    // as an index.
    const size_t semConta = contas.size();
    size_t contaDaLinha = semConta;
    // Repeats the last answer while the code stays the same, which spares a hash lookup for each
    // line when they come by account. A null contaAnterior marks that no code has been looked up
    // yet.
    const auto contaDe = [&](const QString &codigo) {
        if (contaAnterior.isNull() || codigo != contaAnterior) {
            contaDaLinha = indice.value(codigo, semConta);
            contaAnterior = codigo;
        }
        return contaDaLinha;
    };
    const auto comContraPartida = [&reduzido](TLinhaDoRazao &l, const QString &contraPartida) {
        l.ContraPartida = contraPartida;
        l.CodigoReduzidoDaContraPartida = reduzido(contraPartida);
    };
    if (!porLancamento) {
        for (q.first(); !q.eof(); q.next()) {
            // The query filters by plan and conditions but not by the list of accounts, so a line
            // may belong to an account that was not selected; it is passed over.
            const size_t i = contaDe(texto(fConta));
            if (i == semConta)
                continue;
            TLinhaLida lida;
            // Upper-cased as in the query's own comparison, so that a side stored as "d" still
            // counts as a debit in the tests on the side.
            lerLinha(lida, fNumlct.asInteger(), texto(fLado).toUpper());
            comContraPartida(lida.Linha, texto(*fContraPartida));
            lidas[i].push_back(std::move(lida));
        }
    } else {
        // an entry's lines, each with its account and its place in the ledger (none when another
        // plan's or an account left out)
        struct TLinhaDoLancamento {
            QString Conta, Lado;
            // A null amount stays empty instead of becoming 0, so that the search for the
            // counterpart can tell the two apart.
            std::optional<double> Valor;
            size_t Destino;
            TLinhaLida Lida;
        };
        std::vector<TLinhaDoLancamento> lancamento;
        std::vector<std::optional<double>> oposto;
        std::vector<size_t> posicoes;
        const auto fecharLancamento = [&] {
            for (TLinhaDoLancamento &e : lancamento) {
                if (e.Destino == semConta)
                    continue;
                // A side other than D or C has no opposite, so the line gets an empty counterpart,
                // as it does in the query by account.
                const QString outro = e.Lado == u"D" ? QStringLiteral("C") : e.Lado == u"C" ? QStringLiteral("D") : QString();
                oposto.clear();
                posicoes.clear();
                if (!outro.isEmpty())
                    for (size_t j = 0; j < lancamento.size(); ++j)
                        if (lancamento[j].Lado == outro) {
                            oposto.push_back(lancamento[j].Valor);
                            posicoes.push_back(j);
                        }
                const std::optional<size_t> achada = oposto.empty() ? std::nullopt : database::ContraPartidaEntre(oposto, e.Valor);
                comContraPartida(e.Lida.Linha, achada ? lancamento[posicoes[*achada]].Conta : QString());
                // Only Lida is moved away. Conta, Lado and Valor stay in place, because the
                // entry's remaining lines still search among them.
                lidas[e.Destino].push_back(std::move(e.Lida));
            }
            lancamento.clear();
        };
        int numero = 0;
        for (q.first(); !q.eof(); q.next()) {
            const int n = fNumlct.asInteger();
            // An entry can be matched only when all its lines are in, which shows when the number
            // changes. The first change finds an empty list and does nothing; the last entry has
            // no change after it and is closed after the loop.
            if (n != numero)
                fecharLancamento();
            numero = n;
            TLinhaDoLancamento e;
            e.Conta = texto(fConta);
            e.Lado = texto(fLado).toUpper();
            if (!fValor.isNull())
                e.Valor = fValor.asFloat();
            // Does here what the query does not do by entry: checks the plan, the works and the
            // person on the line itself. A null works or person fails as soon as one was chosen.
            const bool daLinha = !fPlano.isNull() && fPlano.asInteger() == periodo.Plano &&
                                 (!porObra || (!fObra.isNull() && fObra.asInteger() == opcoes.Obra)) &&
                                 (!porCadastro || (!fNumcad.isNull() && fNumcad.asInteger() == opcoes.Cadastro));
            e.Destino = daLinha ? contaDe(e.Conta) : semConta;
            // Read now, while the query stands on this line, and only for lines that will be
            // printed; for the others the account, side and amount are enough.
            if (e.Destino != semConta)
                lerLinha(e.Lida, n, e.Lado);
            lancamento.push_back(std::move(e));
        }
        fecharLancamento();
    }
    q.close();
    // each account's lines by day and time, entry and line, and its balance run through them
    for (size_t i = 0; i < contas.size(); ++i) {
        std::vector<TLinhaLida> &linhas = lidas[i];
        // Needed in both readings for a meaningful running balance: by entry the lines come by
        // number, so entry 118 of 20/03 would stand before entry 120 of 05/03. The line's id
        // settles ties within an entry.
        std::sort(linhas.begin(), linhas.end(), [](const TLinhaLida &a, const TLinhaLida &b) {
            return std::tie(a.Quando, a.Linha.Lancamento, a.Linha.Id) < std::tie(b.Quando, b.Linha.Lancamento, b.Linha.Id);
        });
        TContaDoRazao &c = contas[i];
        c.Linhas.reserve(linhas.size());
        for (TLinhaLida &lida : linhas) {
            TLinhaDoRazao &l = lida.Linha;
            c.Debitos += l.Debito();
            c.Creditos += l.Credito();
            // Debits add and credits subtract, whatever the account's nature: an opening of 100, a
            // debit of 50 and a credit of 30 give 150 and then 120. A negative result is a credit
            // balance.
            l.Saldo = c.SaldoInicial + c.Debitos - c.Creditos;
            c.Linhas.push_back(std::move(l));
        }
    }
    // the accounts were chosen by their journal lines in the period under the conditions; by bank
    // entry, an account moved only by other entries still prints, its opening and no line
    if (opcoes.SoMovimento && !porLancamentoBancario)
        std::erase_if(contas, [](const TContaDoRazao &c) { return c.Linhas.empty(); });
    return contas;
}

// Asks the database for each account's parent code and description, one query an account, and
// writes them into the caller's list. An account whose parent comes back empty is printed with no
// code on that line.
void LerContasSuperiores(db::Connection &conexao, int plano, std::vector<TContaDoRazao> &contas)
{
    db::Dataset q(QStringLiteral("ContaSuperior"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select dbo.ObterContaSuperior(:NUMPLC, :Conta) as ContaSuperior, dbo.ObterNomeContaSuperior(:NUMPLC, :Conta) as DescSuperior"));
    for (TContaDoRazao &c : contas) {
        // The same dataset serves every account, so it is closed before the parameters change; the
        // new values take effect at the next open.
        q.close();
        q.paramByName(QStringLiteral("NUMPLC")).setValue(plano);
        q.paramByName(QStringLiteral("Conta")).setValue(c.Conta);
        q.open();
        c.ContaSuperior = q.fieldByName(QStringLiteral("ContaSuperior")).asString().trimmed();
        c.DescricaoSuperior = q.fieldByName(QStringLiteral("DescSuperior")).asString().trimmed();
    }
    q.close();
}

// The data form.

namespace razao {

// Titles, values and totals are all made here, with one height, so that they line up when given
// the same x and width. Amounts are set to the right.
report::Memo &ColunaDoRazao(report::Band &banda, const QString &nome, double x, double y, double largura, const QString &texto,
                            bool direita = false)
{
    report::Memo &m = banda.addMemo(nome, QRectF(x, y, largura, 12), texto);
    if (direita)
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return m;
}

// For "Conta" it gives [Razao."Conta"], the form used both as a memo's text and in r.evaluate. The
// name before the dot must stay the one the dataset is registered under in the constructor.
QString CampoDoRazao(const char *campo)
{
    return QStringLiteral("[Razao.\"") + QLatin1String(campo) + QStringLiteral("\"]");
}

} // namespace razao

TRazaoVisualizacao::TRazaoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RazaoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Razão"));
    Razao.setLocal(true);
    // All the columns are text, because Preencher writes values already formatted and leaves some
    // of them blank on the opening row.
    for (const char *campo : {"Conta", "ContaDescricao", "Data", "Numlct", "Historico", "Obs", "ContraPartida", "Debito", "Credito", "Saldo",
                              "NatSaldo", "TotalDebitos", "TotalCreditos", "Codred", "Sintetica", "SinteticaDescricao"})
        Razao.addField(QLatin1String(campo), db::FieldType::String, 300);
    // The same dataset is registered under two names: frpCampos takes the place of the one
    // removed, and Razao is the name the expressions and the detail band use.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Razao);
    Relatorio.addDataset(QStringLiteral("Razao"), Razao);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    report::Band &cab = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndConta"), QRectF(0, 40, 700, 42));
    // A new group starts when the printed code changes, so an account's rows must follow one
    // another in the dataset.
    cab.setCondition(CampoDoRazao("Conta"));
    cab.setRepeatOnEveryPage(true);
    // the parent account above the account, then the account's reduced code, code and description
    ColunaDoRazao(cab, QStringLiteral("ghdContaSintetica"), 42, 0, 100, CampoDoRazao("Sintetica"));
    ColunaDoRazao(cab, QStringLiteral("ghdContaSinteticaDescricao"), 144, 0, 436, CampoDoRazao("SinteticaDescricao"));
    ColunaDoRazao(cab, QStringLiteral("ghdCodred"), 0, 14, 40, CampoDoRazao("Codred"));
    ColunaDoRazao(cab, QStringLiteral("ghdContaDescricao"), 42, 14, 538, CampoDoRazao("ContaDescricao"));
    // an account going on over a page says so in its header there
    ColunaDoRazao(cab, QStringLiteral("ghdContinuacao"), 580, 14, 120, QString(), true);
    // Shared by two hooks that live on after the constructor. It is cleared at the start of each
    // run; otherwise a second run of a one-account ledger would open with "(continuação)".
    auto ultimaConta = std::make_shared<QString>();
    Relatorio.hooks().beginReport = [ultimaConta, antes = Relatorio.hooks().beginReport](report::Run &r) {
        ultimaConta->clear();
        if (antes)
            antes(r);
    };
    // The header is printed again at the top of a page for the same account, so meeting the last
    // account again means it is being continued. The hook that was there before is kept and called
    // after this one.
    Relatorio.hooks().memoValue = [ultimaConta, antes = Relatorio.hooks().memoValue](report::Run &r, report::Memo &m, QString &texto) {
        if (m.name() == u"ghdContinuacao") {
            const QString conta = r.evaluate(CampoDoRazao("Conta")).toString();
            texto = conta == *ultimaConta ? QString::fromUtf8("(continuação)") : QString();
            *ultimaConta = conta;
        }
        if (antes)
            antes(r, m, texto);
    };
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndMaster"), QRectF(0, 80, 700, 13));
    det.setDataset(QStringLiteral("Razao"));
    const struct {
        const char *titulo, *memo, *campo;
        double x, largura;
        bool direita;
    } colunas[] = {
        {"Data", "mdtData", "Data", 0, 55, false},
        {"Número", "mdtNumero", "Numlct", 57, 40, true},
        {"Histórico", "mdtHistorico", "Historico", 100, 250, false},
        {"Obs", "mdtObs", "Obs", 352, 30, false},
        {"Cód.Red/Cont. Partida", "mdtContraPartida", "ContraPartida", 384, 60, false},
        {"Débito", "mdtDebito", "Debito", 446, 65, true},
        {"Crédito", "mdtCredito", "Credito", 513, 65, true},
        {"Saldo", "mdtSaldo", "Saldo", 580, 95, true},
        {"", "mdtNatSaldo", "NatSaldo", 677, 20, false},
    };
    // The title's name comes from the value's: mdtData without its first three letters gives
    // ghdData.
    for (const auto &c : colunas) {
        ColunaDoRazao(cab, QStringLiteral("ghd") + QLatin1String(c.memo).mid(3), c.x, 28, c.largura, QString::fromUtf8(c.titulo), c.direita);
        ColunaDoRazao(det, QLatin1String(c.memo), c.x, 0, c.largura, CampoDoRazao(c.campo), c.direita);
    }
    // an account with no lines in the period: its header and opening only, no totals under them
    auto comLinhas = std::make_shared<bool>(false);
    // The opening row has no entry number and the others do, so at the footer the flag tells
    // whether the account's last printed row was a real line. Changing what Preencher puts in
    // Numlct would change which accounts get totals.
    Relatorio.hooks().beforeBand = [comLinhas, antes = Relatorio.hooks().beforeBand](report::Run &r, report::Band &b, bool &imprimir) {
        if (antes)
            antes(r, b, imprimir);
        if (b.name() == u"bndMaster")
            *comLinhas = !r.evaluate(CampoDoRazao("Numlct")).toString().isEmpty();
        else if (b.name() == u"bndFooter" && !*comLinhas)
            imprimir = false;
    };
    report::Band &rodape = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndFooter"), QRectF(0, 100, 700, 16));
    // a little below the last line, so a text export keeps them on a line of their own
    ColunaDoRazao(rodape, QStringLiteral("grpDebitos"), 446, 2, 65, CampoDoRazao("TotalDebitos"), true);
    ColunaDoRazao(rodape, QStringLiteral("grpCreditos"), 513, 2, 65, CampoDoRazao("TotalCreditos"), true);
}

// Replaces the dataset's contents with one opening row for each account and one row for each of
// its lines, in the order received. Mascara must be set beforehand, as every code is printed
// through it.
void TRazaoVisualizacao::Preencher(const std::vector<TContaDoRazao> &contas)
{
    db::Dataset &d = Razao;
    d.close();
    d.open();
    for (const TContaDoRazao &c : contas) {
        const QString codigo = CodigoImpresso(Mascara, c.Conta);
        // Only a nature of exactly "C" prints as a creditor account; anything else, blank
        // included, prints as a debtor one.
        const QString cabecalho = codigo + u' ' + c.Descricao + (c.Natureza == u"C" ? QStringLiteral(" (Credora)") : QStringLiteral(" (Devedora)"));
        const QString sintetica = c.ContaSuperior.isEmpty() ? QString() : CodigoImpresso(Mascara, c.ContaSuperior);
        const auto linha = [&](const QString &data, const QString &numero, const QString &historico, const QString &obs, const QString &contra,
                               const QString &debito, const QString &credito, double saldo) {
            d.append();
            d.fieldByName(QStringLiteral("Conta")).setValue(codigo);
            d.fieldByName(QStringLiteral("ContaDescricao")).setValue(cabecalho);
            d.fieldByName(QStringLiteral("Data")).setValue(data);
            d.fieldByName(QStringLiteral("Numlct")).setValue(numero);
            d.fieldByName(QStringLiteral("Historico")).setValue(historico);
            d.fieldByName(QStringLiteral("Obs")).setValue(obs);
            d.fieldByName(QStringLiteral("ContraPartida")).setValue(contra);
            d.fieldByName(QStringLiteral("Debito")).setValue(debito);
            d.fieldByName(QStringLiteral("Credito")).setValue(credito);
            d.fieldByName(QStringLiteral("Saldo")).setValue(ValorDoRazao(saldo));
            // The value above has lost its sign, so this suffix is all that tells a debit balance
            // from a credit one.
            d.fieldByName(QStringLiteral("NatSaldo")).setValue(SufixoSaldoContabil(saldo, c.Natureza));
            // The account's totals are repeated on each of its rows, so that the group footer
            // finds them on whichever row it is printed from.
            d.fieldByName(QStringLiteral("TotalDebitos")).setValue(ValorDoRazao(c.Debitos));
            d.fieldByName(QStringLiteral("TotalCreditos")).setValue(ValorDoRazao(c.Creditos));
            d.fieldByName(QStringLiteral("Codred")).setValue(c.CodigoReduzido);
            d.fieldByName(QStringLiteral("Sintetica")).setValue(sintetica);
            d.fieldByName(QStringLiteral("SinteticaDescricao")).setValue(c.DescricaoSuperior);
            d.post();
        };
        // Written for accounts without lines too, so that their header and opening balance are
        // printed. The empty entry number is what the footer's hook tests.
        linha({}, {}, QStringLiteral("SALDO INICIAL"), {}, {}, {}, {}, c.SaldoInicial);
        // Under a mask X.X.XX, counterpart 1101 with reduced code 57 prints as "57 1.1.01", and as
        // "1.1.01" without a reduced code. An empty counterpart leaves the column blank.
        for (const TLinhaDoRazao &l : c.Linhas)
            linha(l.Data.toString(QStringLiteral("dd/MM/yyyy")), QString::number(l.Lancamento), l.Historico, l.Documento,
                  l.ContraPartida.isEmpty() ? QString() : (l.CodigoReduzidoDaContraPartida + u' ' + CodigoImpresso(Mascara, l.ContraPartida)).trimmed(),
                  ValorDoRazao(l.Debito()),
                  ValorDoRazao(l.Credito()), l.Saldo);
    }
    // Back to the first row, as the loop above leaves the dataset on the last one it added.
    d.first();
}

TRazao::TRazao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioContabil(dono, QStringLiteral("Razao"), QString::fromUtf8("Razão"), std::move(solicitante))
{
    Concluir();
}

TVisualizacaoDeRelatorio *TRazao::CriarTelaDeVisualizacao()
{
    // Checks the period before anything is shown: a failed check throws and no window is created.
    // The period is kept for AbrirDataSets, and its mask must reach the preview before Preencher
    // runs.
    const TOpcoesContabeis o = OpcoesContabeis();
    periodo_ = PeriodoContabil(o.Inicio, o.Fim);
    auto *v = new TRazaoVisualizacao(ui::mainWindow());
    v->Mascara = periodo_.Mascara;
    return v;
}

void TRazao::AbrirDataSets()
{
    auto *tela = qobject_cast<TRazaoVisualizacao *>(ObterTelaDeVisualizacao());
    // Nothing is filled when the preview is not a ledger's or when there is no database module to
    // take the connection from.
    if (!tela || !ModuloDados)
        return;
    // The options are read again here, but the lines' dates and the plan come from periodo_, as
    // checked when the preview was created.
    TOpcoesContabeis o = OpcoesContabeis();
    // the installation that keeps a branch's opening by its own lines: no stored opening with a branch
    o.AberturaPelasLinhas = PersonalizacaoCliente17() && !o.Filial.isEmpty();
    std::vector<TContaDoRazao> contas = CalcularRazao(ModuloDados->Empresa, periodo_, o);
    LerContasSuperiores(ModuloDados->Empresa, periodo_.Plano, contas);
    tela->Preencher(contas);
}

void AbrirRazao(std::unique_ptr<TSolicitante> solicitante)
{
    // The requester is moved into the window, so the caller's pointer is empty after this call.
    MostrarForm(new TRazao(ui::mainWindow(), std::move(solicitante)));
}
