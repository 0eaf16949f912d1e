/*
 * Moves the balances of a filtered set of analytic accounts to one destination account by writing
 * accounting entries. The date decides which plan the balances come from; the destination is in
 * the working plan. Depending on the company's parameters, a first pass writes one entry split by
 * cost centre, or one entry for each partnership, and a last pass moves the balance of the whole
 * accounts. Each pass creates a header, sends lines through a buffer and deletes the header if no
 * line came out. All passes share one transaction, so an error or a cancellation leaves nothing
 * written.
 */
#include "Cb/plano/TransferenciaDeSaldo.h"
#include "Cb/motor/Tabelas.h"

#include "Cb/Lancamentos.h"
#include "Cb/PlanoDeContas.h"
#include "Cb/motor/Fechamento.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/WriteJournal.h"

#include <QHash>
#include <QLocale>
#include <cmath>
#include <functional>
#include <map>

namespace ctb {

namespace {

// Values below this count as zero, which keeps the noise of float sums from producing lines: a
// balance of 0.0000003 is skipped.
constexpr double kToleranciaDaTransferencia = 0.0000004;

QString Dia(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Brazilian format whatever the system's locale: 1234.5 gives R$ 1.234,50.
QString Dinheiro(double v)
{
    return QStringLiteral("R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// Gives a null date when the plan has no header; callers test it with isValid.
QDate InicioDoPlano(int plano)
{
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select Data from LCBA1Hdr where NUMPLC=:NUMPLC"));
    d.paramByName(QStringLiteral("NUMPLC")).setValue(plano);
    d.open();
    return d.isEmpty() ? QDate() : d.field(0).asDateTime().date();
}

// Balances by account and cost centre, debit positive: the plan's opening balances by cost
// centre and its lines after its opening-balance date up to the date. The database's
// FSaldoContaContabilComCentroDeCusto reads the plan of the next day, not the origin plan of a
// transfer on the opening-balance date, and it would be asked once for every account and centre.
// Hashed: the transfer asks it for every account on every cost centre.
using TSaldos = QHash<std::pair<QString, QString>, double>;

// Both queries add into the same key, so an opening balance of 100 and later lines worth -40 on
// one account and centre give 60. A pair found in neither has no item, and the caller reads it as
// 0.
TSaldos SaldosPorCentro(int plano, const QDate &data)
{
    TSaldos saldos;
    const QDate abertura = ObterDataSaldoPlano(data);
    // Only the query on entry lines has the two date markers, hence the flag: binding them on the
    // other would name parameters it lacks.
    const auto ler = [&](const QString &sql, bool comDatas) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.paramByName(QStringLiteral("NUMPLC")).setValue(plano);
        if (comDatas) {
            // the opening-balance day's own lines are the ones fetched into the opening balances
            d.paramByName(QStringLiteral("Abertura")).setValue(abertura.isValid() ? abertura.addDays(1).startOfDay() : QDateTime(QDate(1900, 1, 1), QTime()));
            // The range is half open, so the last day counts with any time in it. With the opening
            // balance on 31/12/2023 and the transfer on 31/01/2024, it takes lines from 01/01/2024
            // inclusive to 01/02/2024 exclusive.
            d.paramByName(QStringLiteral("Fim")).setValue(data.addDays(1).startOfDay());
        }
        d.open();
        for (d.first(); !d.eof(); d.next())
            saldos[{d.field(0).asString().trimmed(), d.field(1).asString().trimmed()}] += d.field(2).asFloat();
    };
    ler(QStringLiteral("select Conta, [Centro de custo], Saldo from SaldoContaCC where NUMPLC=:NUMPLC"), false);
    ler(QStringLiteral("select l.A02_CODCTA, l.CONTACC, sum(case when l.A02_D_C='C' then -l.A02_VALOR else l.A02_VALOR end) "
                       "from LCBA2 l join LCBA2Hdr h on h.NUMLCT=l.A02_NUMLCT "
                       "where l.NUMPLC=:NUMPLC and h.Data>=:Abertura and h.Data<:Fim and l.CONTACC is not null "
                       "group by l.A02_CODCTA, l.CONTACC"),
        true);
    return saldos;
}

// The balance of one account at the date in the plan, debit positive, as the database gives it:
// the whole account (`SaldoContaContabil;1`) or one partnership's share of it.
double SaldoDaConta(const QString &conta, int plano, const QDate &data)
{
    QVariantMap entradas{{QStringLiteral("Conta"), conta},
                         {QStringLiteral("NUMPLC"), plano},
                         {QStringLiteral("Data"), data.startOfDay()},
                         {QStringLiteral("Numcad"), QVariant()},
                         {QStringLiteral("Filial"), QVariant()}},
        saidas;
    std::vector<db::Rowset> conjuntos;
    db::Connection &empresa = ModuloDados->Empresa;
    empresa.session().call(empresa, QStringLiteral("SaldoContaContabil;1"), entradas, saidas, conjuntos);
    // A missing or null output converts to 0, which Transferir treats as an account with nothing
    // to move.
    return saidas.value(QStringLiteral("Saldo")).toDouble();
}

// Asks one partnership's share of an account. Date and plan are fixed for the whole run and bound
// once; each call closes the dataset, changes account and partnership and opens it again. No row
// reads as 0.
class TSaldoPorSCP {
public:
    TSaldoPorSCP(int plano, const QDate &data)
    {
        d_.setConnection(&ModuloDados->Empresa);
        d_.setLockType(db::LockType::ReadOnly);
        d_.setSql(QStringLiteral("select dbo.[FSaldoContaContabilPorSCP](:CODCTA, :SCP, :DATA, :NUMPLC) as Saldo"));
        d_.paramByName(QStringLiteral("DATA")).setValue(data.startOfDay());
        d_.paramByName(QStringLiteral("NUMPLC")).setValue(plano);
    }
    double operator()(const QString &conta, int scp)
    {
        d_.close();
        d_.paramByName(QStringLiteral("CODCTA")).setValue(conta);
        d_.paramByName(QStringLiteral("SCP")).setValue(scp);
        d_.open();
        return d_.isEmpty() ? 0 : d_.field(0).asFloat();
    }

private:
    db::Dataset d_;
};

// The state of one run: the header dataset, the lines waiting to be written and the statement
// texts already built. It keeps references to the parameters and the callbacks, so both must
// outlive it. Opening and closing the transaction is left to the caller.
class TExecucao {
public:
    TExecucao(const TParametrosDaTransferencia &p, const TAcompanhamentoDaTransferencia &a) : p_(p), a_(a) {}

    void Fase(const QString &t) const
    {
        if (a_.Fase)
            a_.Fase(t);
    }
    bool Cancelado() const { return a_.Cancelado && a_.Cancelado(); }

    // Creates an entry's header and returns the number the database gave it. The select with a
    // false condition brings no rows and only opens the dataset for inserting; it stays open for
    // the headers that follow. A partnership of 0 is stored as null.
    int Cabecalho(int scp = 0)
    {
        if (!cabecalho_.isActive()) {
            cabecalho_.setConnection(&ModuloDados->Empresa);
            cabecalho_.setSql(QStringLiteral("select * from LCBA2Hdr where 1=0"));
            cabecalho_.open();
        }
        cabecalho_.append();
        cabecalho_.fieldByName(QStringLiteral("Data")).setValue(p_.Data.startOfDay());
        cabecalho_.fieldByName(QStringLiteral("DataDeInclusao")).setValue(ModuloDados->ObterDataHoraServidor());
        cabecalho_.fieldByName(QStringLiteral("Fechamento")).setValue(p_.Fechamento ? QStringLiteral("S") : QStringLiteral("N"));
        cabecalho_.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Comum"));
        cabecalho_.fieldByName(QStringLiteral("SCP")).setValue(scp > 0 ? QVariant(scp) : QVariant());
        cabecalho_.post();
        // The lines need this number as their key, so a header without one stops the run, and the
        // exception makes TransferirSaldos roll back.
        const int numlct = cabecalho_.lastIdentity().toInt();
        if (numlct < 1)
            throw EErro(QStringLiteral("Numeração automática do lançamento contábil não foi realizada"));
        return numlct;
    }

    // The lines wait to be written many a statement, in the order they were made: a transfer
    // of thousands of accounts over a hundred cost centres writes hundreds of thousands.
    void Linha(int numlct, const QString &conta, int plano, double valor, const QString &centro)
    {
        // A statement has a single :NUMLCT marker for all its lines, so lines of another entry
        // cannot share the buffer and those waiting go out first.
        if (numlct != numlctPendente_)
            GravarLinhas();
        numlctPendente_ = numlct;
        // The sign becomes the side and the amount is stored positive: -150.25 is written as C
        // with 150.25.
        pendentes_.push_back({conta, valor > kToleranciaDaTransferencia ? QStringLiteral("D") : QStringLiteral("C"), Arredondar(std::abs(valor)),
                              plano, centro});
        if (pendentes_.size() >= kLinhasPorComando)
            GravarLinhas();
    }

    void GravarLinhas()
    {
        if (pendentes_.empty())
            return;
        // The text depends only on how many lines it holds, so it is built once for each size and
        // kept. Sixty lines go out as 25, 25 and 10 and need two texts. The reference stays valid
        // because a std::map does not move its items.
        QString &sql = comandos_[pendentes_.size()];
        if (sql.isEmpty()) {
            // Each row numbers its own markers and shares the entry number and the history: row 3
            // becomes (:NUMLCT, :C3, :L3, :V3, :Historico, :P3, :K3, 'Comum').
            sql = QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC, CONTACC, Tipo) values ");
            for (size_t i = 0; i < pendentes_.size(); ++i)
                sql += (i > 0 ? QStringLiteral(",") : QString())
                       + QStringLiteral("(:NUMLCT, :C%1, :L%1, :V%1, :Historico, :P%1, :K%1, 'Comum')").arg(i);
        }
        // the markers read by their place in the list: hundreds of names, each looked up by name, cost more than the insert
        const auto valor = [this](const QString &marcador) -> QVariant {
            QStringView nome(marcador);
            if (nome.startsWith(u':') || nome.startsWith(u'@'))
                nome = nome.mid(1);
            if (nome.compare(u"NUMLCT", Qt::CaseInsensitive) == 0)
                return numlctPendente_;
            if (nome.compare(u"Historico", Qt::CaseInsensitive) == 0)
                return p_.Historico;
            bool ok = false;
            // The letter picks the column and the digits pick the line: V12 is the amount of
            // pendentes_[12]. An empty name, missing digits or an index beyond the buffer falls to
            // the error below. A new column needs its letter both in the text above and in this
            // switch.
            const qsizetype i = nome.isEmpty() ? -1 : nome.mid(1).toInt(&ok);
            if (!ok || i < 0 || i >= qsizetype(pendentes_.size()))
                throw EErro(QStringLiteral("Parâmetro '%1' não encontrado").arg(marcador));
            const TLinhaPendente &l = pendentes_[size_t(i)];
            switch (nome[0].toUpper().unicode()) {
            case 'C': return l.Conta;
            case 'L': return l.Lado;
            case 'V': return l.Valor;
            case 'P': return l.Plano;
            // Lines outside the cost-centre pass store null here, which is what keeps them out of
            // the sums in SaldosPorCentro.
            case 'K': return l.Centro.isEmpty() ? QVariant() : QVariant(l.Centro);
            }
            throw EErro(QStringLiteral("Parâmetro '%1' não encontrado").arg(marcador));
        };
        db::Connection &empresa = ModuloDados->Empresa;
        db::WriteJournal::noteStatement(sql);
        empresa.session().execute(empresa, sql, valor, empresa.commandTimeout());
        // Emptied only after the statement ran, because the values are read from the buffer while
        // it is being bound.
        pendentes_.clear();
    }

    // One transfer: the origin accounts zeroed, the destination taking the opposite; returns the
    // running total R, with `linhas` the origin lines written. `saldo` gives an origin account's
    // balance; `centro` goes on every line.
    double Transferir(int numlct, const QStringList &contas, int origem, int destino, const std::function<double(const QString &)> &saldo,
                      const QString &centro, int &linhas)
    {
        // Example with balances 100 and -30: the lines are a credit of 100 and a debit of 30, r
        // ends at -70, and the destination gets -r, a debit of 70. Debits and credits both total
        // 100.
        double r = 0;
        for (const QString &conta : contas) {
            // Polled before each account. The lines flushed here do not last, since the caller
            // sees the same request and rolls the transaction back.
            if (Cancelado()) {
                GravarLinhas();
                return r;
            }
            Fase(QStringLiteral("Zerando saldo da conta ") + conta);
            const double s = saldo(conta);
            // An account without balance gets no line and does not count in linhas, which is how
            // the caller learns that an entry stayed empty.
            if (std::abs(s) < kToleranciaDaTransferencia)
                continue;
            const double v = -s;
            // The total is rounded before each addition, so float errors do not pile up over
            // thousands of accounts. The difference r - antes then gives back the sign of this
            // line for the message.
            const double antes = Arredondar(r);
            r = antes + v;
            Linha(numlct, conta, origem, v, centro);
            ++linhas;
            if (a_.Linha)
                a_.Linha(QStringLiteral("Conta ") + conta + (r - antes > kToleranciaDaTransferencia ? QStringLiteral(" debitada em ") : QStringLiteral(" creditada em "))
                         + Dinheiro(std::abs(v)));
        }
        Fase(QStringLiteral("Atualizando saldo da conta destino..."));
        // When the origin lines cancel out, as with 100 and -100, they already balance and the
        // destination needs no line. If the filter also selects the destination in the same plan,
        // it is zeroed like the others and gets its own balance back within this total.
        if (std::abs(r) >= kToleranciaDaTransferencia)
            Linha(numlct, p_.Destino, destino, -r, centro);
        // Nothing may stay in the buffer when the pass ends: the balances of a later pass are read
        // from the database, not from here.
        GravarLinhas();
        return r;
    }

private:
    struct TLinhaPendente {
        QString Conta, Lado;
        double Valor;
        int Plano;
        QString Centro;
    };
    // more markers a statement cost more to bind than the statements they save
    static constexpr size_t kLinhasPorComando = 25;
    const TParametrosDaTransferencia &p_;
    const TAcompanhamentoDaTransferencia &a_;
    std::vector<TLinhaPendente> pendentes_;
    int numlctPendente_ = 0;
    std::map<size_t, QString> comandos_;
    db::Dataset cabecalho_{QStringLiteral("qryLcba2Hdr")};
};

QStringList ContasDeOrigem(int plano, const QString &filtro)
{
    // The user's filter becomes an SQL condition on the account code. An empty condition leaves
    // all analytic accounts of the plan.
    const QString condicao = MontarFiltroSQL(filtro, QStringLiteral("LCBA1.A01_CODCTA"), true);
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    // The parentheses keep an "or" inside the filter from reaching accounts of other plans or of
    // other types.
    d.setSql(QStringLiteral("select A01_CODCTA from LCBA1 where NUMPLC=:NUMPLC and A01_TIPCTA='A'%1 order by A01_CODCTA")
                 .arg(condicao.trimmed().isEmpty() ? QString() : QStringLiteral(" and (") + condicao + u')'));
    d.paramByName(QStringLiteral("NUMPLC")).setValue(plano);
    d.open();
    QStringList contas;
    for (d.first(); !d.eof(); d.next())
        contas << d.field(0).asString().trimmed();
    return contas;
}

// A column absent from the company's parameters counts as switched off, as does any value other
// than S.
bool UsaNaTransferencia(const char *coluna)
{
    db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromLatin1(coluna));
    return f && f->asString().trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
}

}

// On the plan's opening-balance date the balances come from the plan in force that day; on a later
// date they come from the plan itself. If the opening balance is on 31/12/2023, a transfer on that
// day asks which plan rules 31/12/2023, one on 15/01/2024 stays in the given plan, and one on
// 30/12/2023 is refused.
int PlanoDeOrigemDaTransferencia(const QDate &data, int plano)
{
    const QDate inicio = InicioDoPlano(plano);
    const QDate abertura = ObterDataSaldoPlano(inicio.isValid() ? inicio : data);
    if (data == abertura) {
        const int origem = ObterNumeroPlano(abertura);
        if (origem <= 0)
            throw EErro(QStringLiteral("Não há plano de contas em vigor em ") + Dia(abertura));
        return origem;
    }
    if (data < abertura)
        throw EErro(QStringLiteral("Data só pode ser a partir de ") + Dia(abertura));
    db::Dataset seguinte;
    seguinte.setConnection(&ModuloDados->Empresa);
    seguinte.setSql(QStringLiteral("select min(Data) from LCBA1Hdr where Data>:Inicio"));
    seguinte.paramByName(QStringLiteral("Inicio")).setValue(inicio.startOfDay());
    seguinte.open();
    // An aggregate without grouping returns one row even when no later plan exists, so the test is
    // for null and not for an empty result. Null means there is no upper limit.
    if (!seguinte.field(0).isNull()) {
        const QDate proximo = seguinte.field(0).asDateTime().date();
        if (data > proximo)
            throw EErro(QStringLiteral("Data só pode ser entre ") + Dia(abertura) + QStringLiteral(" e ") + Dia(proximo));
    }
    return plano;
}

// Everything that can refuse the transfer beforehand is tested before the transaction opens:
// working plan, date, destination, origin accounts and closed period. The result lists the entries
// written, or is marked as cancelled with none.
TResultadoDaTransferencia TransferirSaldos(const TParametrosDaTransferencia &parametros, const TAcompanhamentoDaTransferencia &acompanhamento)
{
    TResultadoDaTransferencia resultado;
    const int destino = PlanoDeTrabalho();
    if (destino <= 0)
        throw EErro(QStringLiteral("Não há plano de contas de trabalho selecionado"));
    const int origem = PlanoDeOrigemDaTransferencia(parametros.Data, destino);
    // The destination is looked up in the working plan, while the origin accounts below come from
    // the origin plan, which may be another one.
    if (!ContaNoPlano(parametros.Destino.trimmed(), destino))
        throw EErro(QStringLiteral("Conta de destino %1 não é uma conta analítica ativa do plano de trabalho").arg(parametros.Destino.trimmed()));
    const QStringList contas = ContasDeOrigem(origem, parametros.Filtro.trimmed());
    if (contas.isEmpty())
        throw EErro(QStringLiteral("Nenhuma conta de origem foi selecionada"));
    // Carried from the check of the closed period to the registration of each entry written into
    // it.
    QString autorizador;
    VerificarFechamentoContabil(parametros.Data.startOfDay(), autorizador);

    const bool porCentro = UsaNaTransferencia("UsarCentroDeCustoNaCtb");
    TExecucao execucao(parametros, acompanhamento);
    db::Connection &empresa = ModuloDados->Empresa;
    execucao.Fase(QStringLiteral("Preparando comando..."));
    empresa.beginTransaction();
    try {
        int numeroCC = 0;
        if (porCentro) {
            db::Dataset centros;
            centros.setConnection(&empresa);
            centros.setLockType(db::LockType::ReadOnly);
            centros.setSql(QStringLiteral("select ContaCC from lcba2 where contacc is not null group by contacc order by contacc"));
            centros.open();
            QStringList lista;
            for (centros.first(); !centros.eof(); centros.next())
                lista << centros.field(0).asString().trimmed();
            // read grouped: one statement for every account and cost centre of the plan
            const TSaldos saldos = SaldosPorCentro(origem, parametros.Data);
            // One entry serves all cost centres: each pass of the loop adds its own balanced group
            // of lines to it, and linhas counts across the passes.
            const int numlct = execucao.Cabecalho();
            int linhas = 0;
            for (const QString &centro : lista) {
                // Looks up the sums already in memory, so accounts times centres cost no further
                // queries.
                const auto saldo = [&](const QString &conta) { return saldos.value({conta, centro}, 0.0); };
                execucao.Transferir(numlct, contas, origem, destino, saldo, centro, linhas);
                if (execucao.Cancelado())
                    break;
            }
            // no header without lines
            if (linhas == 0)
                empresa.execute(QStringLiteral("delete LCBA2Hdr where NUMLCT=:NUMLCT"), [&] {
                    db::Params p;
                    p.add(db::Param(QStringLiteral("NUMLCT"))).setValue(numlct);
                    return p;
                }());
            else
                numeroCC = numlct;
        }
        std::vector<int> dasSCP;
        // The split by partnership is used only when the one by cost centre is off, so at most one
        // of the two runs before the general pass.
        if (!porCentro && UsaNaTransferencia("UsarSCPNaCtb") && !execucao.Cancelado()) {
            db::Dataset scps;
            scps.setConnection(&empresa);
            scps.setLockType(db::LockType::ReadOnly);
            // A partnership whose activity ended exactly on the transfer date, at midnight, is
            // already out: the comparison is strict.
            scps.setSql(QStringLiteral("select SCP from SCP where FinalAtividade is null or FinalAtividade>:Data order by SCP"));
            scps.paramByName(QStringLiteral("Data")).setValue(parametros.Data.startOfDay());
            scps.open();
            std::vector<int> lista;
            for (scps.first(); !scps.eof(); scps.next())
                lista.push_back(scps.field(0).asInteger());
            TSaldoPorSCP daSCP(origem, parametros.Data);
            for (int scp : lista) {
                const int n = execucao.Cabecalho(scp);
                int linhasDaSCP = 0;
                execucao.Transferir(n, contas, origem, destino, [&](const QString &conta) { return daSCP(conta, scp); }, QString(), linhasDaSCP);
                if (execucao.Cancelado())
                    break;
                // each partnership's entry only with lines of its own
                if (linhasDaSCP == 0)
                    empresa.execute(QStringLiteral("delete LCBA2Hdr where NUMLCT=:NUMLCT"), [&] {
                        db::Params p;
                        p.add(db::Param(QStringLiteral("NUMLCT"))).setValue(n);
                        return p;
                    }());
                else
                    dasSCP.push_back(n);
            }
        }
        int numlct = 0;
        int linhas = 0;
        // This pass has to come last. It reads whole-account balances on the same connection after
        // the earlier lines were sent, so a balance computed from the tables counts them and only
        // the remainder is moved.
        if (!execucao.Cancelado()) {
            numlct = execucao.Cabecalho();
            resultado.Saldo = execucao.Transferir(numlct, contas, origem, destino,
                                                  [&](const QString &conta) { return SaldoDaConta(conta, origem, parametros.Data); }, QString(), linhas);
            if (linhas == 0) {
                empresa.execute(QStringLiteral("delete LCBA2Hdr where NUMLCT=:NUMLCT"), [&] {
                    db::Params p;
                    p.add(db::Param(QStringLiteral("NUMLCT"))).setValue(numlct);
                    return p;
                }());
                // Zero stands for an entry that was not kept, in numeroCC as well; the list of
                // written entries drops such numbers.
                numlct = 0;
            }
        }
        // Covers a request made in any of the passes. The rollback also removes entries that were
        // already complete.
        if (execucao.Cancelado()) {
            empresa.rollback();
            resultado.Cancelada = true;
            resultado.Mensagem = QStringLiteral("Final de processamento");
            return resultado;
        }
        // Thrown inside the try, so the catch below rolls back. Past this point at least one entry
        // exists, which the back() further down relies on.
        if (numeroCC == 0 && numlct == 0 && dasSCP.empty())
            throw EErro(QStringLiteral("Não há saldo a ser transferido"));
        std::vector<int> escritos = dasSCP;
        // The order matters for the messages: cost-centre entry first, then the partnerships, the
        // general entry last. With no cost-centre entry, partnerships 11 and 12 and general entry
        // 13, the zero is skipped and the result is 11, 12, 13.
        escritos.insert(escritos.begin(), numeroCC);
        escritos.push_back(numlct);
        for (int n : escritos)
            if (n > 0) {
                resultado.Lancamentos.push_back(n);
                // Registered before the commit, so an entry in a closed period and its record are
                // stored together or not at all.
                RegistrarLancamentoEmPeriodoFechado(parametros.Data.startOfDay(), autorizador, ctb::TabelaDoFechamento(ctb::TChamador::Manual), n);
            }
        resultado.LancamentosDasSCP = int(dasSCP.size());
        empresa.commit();
    } catch (...) {
        empresa.rollback();
        throw;
    }
    const double r = resultado.Saldo;
    const int plano = resultado.Lancamentos.back();
    if (resultado.LancamentosDasSCP > 0) {
        const int n = resultado.LancamentosDasSCP;
        // More entries than partnerships means the general one was written too, and the last
        // number is its own. With 11, 12, 13 and two partnerships the text names 13 and counts 2
        // others; with 11 and 12 alone it only gives the count.
        resultado.Mensagem = int(resultado.Lancamentos.size()) > n
                                 ? QStringLiteral("Gerado o lançamentos número %1 e outro(s) %2 lançamento(s) para as SCP.").arg(plano).arg(n)
                                 : QStringLiteral("Gerados %1 lançamentos para as SCP").arg(n);
    } else if (resultado.Lancamentos.size() == 2)
        resultado.Mensagem = QStringLiteral("Gerados lançamentos números %1 e %2").arg(plano).arg(resultado.Lancamentos.front());
    else if (porCentro)
        resultado.Mensagem = QStringLiteral("Gerado lançamento número %1").arg(plano);
    else
        resultado.Mensagem = QStringLiteral("Gerado lançamento número %1. O saldo transferido foi de %2%3")
                                 .arg(plano)
                                 .arg(Dinheiro(std::abs(r)))
                                 .arg(r > kToleranciaDaTransferencia ? QStringLiteral(" DB") : QStringLiteral(" CR"));
    return resultado;
}

}
