// The T-account of one account over a period: its opening balance and every line with the
// running balance, from the journal or from the bank entries' accounting.
#include "database/procedures/Contabilidade.h"

#include "database/procedures/ConsultaComValores_p.h"
#include "database/procedures/DataDoValor_p.h"
#include "platform/db/Procedures.h"

#include <QDateTime>
#include <QRegularExpression>
#include <map>
#include <mutex>
#include <optional>

namespace database {

namespace razonete_db {

std::optional<QDate> Dia(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    QVariant valor = v;
    if (v.typeId() == QMetaType::Int)
        valor = QVariant(qlonglong(v.toInt()));
    const std::optional<QDateTime> d = DataDoValor(valor);
    if (!d || !d->isValid())
        return std::nullopt;
    return d->date();
}

QVariant Primeiro(const db::Result &r)
{
    return r.rows.empty() ? QVariant() : r.rows.front().value(0);
}

// The columns the windows show, in their order.
const QStringList &Colunas()
{
    static const QStringList c{QStringLiteral("Data"),      QStringLiteral("NUMLCT"),     QStringLiteral("A02_HISTOR"),
                               QStringLiteral("A02_VALOR"), QStringLiteral("A02_D_C"),    QStringLiteral("Saldo"),
                               QStringLiteral("A02_CODDOC"), QStringLiteral("ContraPartida"), QStringLiteral("a01_descta")};
    return c;
}

// Both procedures take Conta, NUMPLC, Dataini, Datafin, Numcad (null or 0: any person) and Filial
// (null or blank: any branch), and give SaldoInicial. The opening balance is the reports' one rule:
// the plan's own opening balance plus the plan's lines from the day after its opening-balance date
// to the day before the start, under the same branch and person; a positive balance is a debit.
void Razonete(db::ProcedureCall &c, bool porLancamentoBancario)
{
    const char *quem = porLancamentoBancario ? "RazonetePorLancamentoBancario" : "Razonete";
    c.outputs.insert(QStringLiteral("SaldoInicial"), 0.0);
    db::Rowset linhas;
    linhas.columns = Colunas();
    const QString conta = c.input(QStringLiteral("Conta")).toString().trimmed();
    const QVariant plano = c.input(QStringLiteral("NUMPLC"));
    const std::optional<QDate> inicio = Dia(c.input(QStringLiteral("Dataini"))), fim = Dia(c.input(QStringLiteral("Datafin")));
    if (conta.isEmpty() || plano.isNull() || !inicio || !fim) {
        c.results.push_back(std::move(linhas));
        return;
    }
    db::Connection *conexao = c.session.current();
    const auto consultar = [&](const QString &sql, const QVariantMap &valores) {
        return ConsultarComValores(c.session, conexao, sql, valores, QString::fromLatin1(quem));
    };
    const std::optional<QDate> dataDoSaldo =
        Dia(Primeiro(consultar(QStringLiteral("select dbo.ObterDataSaldoContabil(:Plano)"), {{QStringLiteral("Plano"), plano.toLongLong()}})));
    QVariantMap valores{{QStringLiteral("Plano"), plano.toLongLong()},
                        {QStringLiteral("Conta"), conta},
                        // a code with a pattern's characters matches itself only
                        {QStringLiteral("Prefixo"), conta.contains(QRegularExpression(QStringLiteral("[%_\\[]"))) ? conta : conta + u'%'},
                        {QStringLiteral("Desde"), QDateTime(dataDoSaldo ? dataDoSaldo->addDays(1) : QDate(1900, 1, 1), QTime(0, 0))},
                        {QStringLiteral("Inicio"), QDateTime(*inicio, QTime(0, 0))},
                        {QStringLiteral("Fim"), QDateTime(*fim, QTime(0, 0))}};
    // the conditions on a line `l` of an entry `h`, their values bound
    QString condicoes;
    const QVariant numcad = c.input(QStringLiteral("Numcad"));
    if (!numcad.isNull() && numcad.toLongLong() > 0) {
        condicoes += QStringLiteral(" and l.NUMCAD = :Numcad");
        valores.insert(QStringLiteral("Numcad"), numcad.toLongLong());
    }
    const QString filial = c.input(QStringLiteral("Filial")).toString().trimmed();
    if (!filial.isEmpty()) {
        condicoes += QStringLiteral(" and h.Filial = :Filial");
        valores.insert(QStringLiteral("Filial"), filial);
    }
    const QVariant abertura = Primeiro(consultar(
        QStringLiteral("select coalesce((select sum(A01_SDOINI) from LCBA1 where NUMPLC = :Plano and A01_CODCTA like :Prefixo\n"
                       "    and coalesce(A01_TIPCTA, 'A') <> 'S'), 0)\n"
                       "  + coalesce((select sum(case l.A02_D_C when 'D' then l.A02_VALOR when 'C' then -l.A02_VALOR else 0 end)\n"
                       "    from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                       "    where l.NUMPLC = :Plano and l.A02_CODCTA like :Prefixo\n"
                       "      and datediff(day, :Desde, h.Data) >= 0 and datediff(day, h.Data, :Inicio) > 0%1), 0)")
            .arg(condicoes),
        valores));
    double saldo = abertura.isNull() ? 0.0 : abertura.toDouble();
    c.outputs.insert(QStringLiteral("SaldoInicial"), saldo);
    // the bank entries' accounting is the journal's lines of an entry made by a bank entry
    const QString origem = porLancamentoBancario
                               ? QStringLiteral("from LctoContabilPorLancamentoBancario v inner join LCBA2 l on l.ID = v.Id\n"
                                                "  inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n")
                               : QStringLiteral("from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n");
    const db::Result r = consultar(
        QStringLiteral("select h.Data, h.NUMLCT, l.A02_HISTOR, l.A02_VALOR, l.A02_D_C, l.A02_CODDOC,\n"
                       "  dbo.ObterContraPartida(h.NUMLCT, l.A02_CODCTA, l.A02_VALOR, l.A02_D_C)\n")
            + origem
            + QStringLiteral("where l.NUMPLC = :Plano and l.A02_CODCTA like :Prefixo\n"
                             "  and datediff(day, :Inicio, h.Data) >= 0 and datediff(day, h.Data, :Fim) >= 0%1\n"
                             "order by h.Data, h.NUMLCT, l.ID")
                  .arg(condicoes),
        valores);
    std::map<QString, QVariant> descricoes;
    for (const QVariantList &l : r.rows) {
        const QString lado = l.value(4).toString().trimmed().toUpper();
        const double valor = l.value(3).toDouble();
        if (lado == u"D")
            saldo += valor;
        else if (lado == u"C")
            saldo -= valor;
        const QString contra = l.value(6).toString().trimmed();
        QVariant descricao;
        if (!contra.isEmpty()) {
            auto it = descricoes.find(contra);
            if (it == descricoes.end())
                it = descricoes
                         .emplace(contra, Primeiro(consultar(QStringLiteral("select A01_DESCTA from LCBA1 where NUMPLC = :Plano and A01_CODCTA = :Contra"),
                                                             {{QStringLiteral("Plano"), plano.toLongLong()}, {QStringLiteral("Contra"), contra}})))
                         .first;
            descricao = it->second;
        }
        const std::optional<QDate> data = Dia(l.value(0));
        linhas.rows.push_back({data ? QVariant(QDateTime(*data, QTime(0, 0))) : QVariant(), l.value(1).toLongLong(), l.value(2), valor, lado,
                               saldo, l.value(5), contra.isEmpty() ? QVariant() : QVariant(contra), descricao});
    }
    c.results.push_back(std::move(linhas));
}

} // namespace razonete_db

void RegistrarProcedimentosDoRazonete()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerProcedure(QStringLiteral("Razonete"), [](db::ProcedureCall &c) { razonete_db::Razonete(c, false); });
        db::registerProcedure(QStringLiteral("RazonetePorLancamentoBancario"), [](db::ProcedureCall &c) { razonete_db::Razonete(c, true); });
    });
}

} // namespace database
