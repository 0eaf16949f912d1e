/*
 * Works out presumed-profit IRPJ or CSLL in whole cents. The overload that takes a connection sums
 * each line's revenue and the tax's withholdings from DOCREC, then hands them to the overload that
 * only calculates. Both walk LinhasPresumidas in the same order, and revenues are matched to lines
 * by position alone.
 */
#include "fiscal/federais/ApuracaoIRPJCSLL.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDateTime>

#include <cmath>

namespace fiscal::federais {

namespace {

constexpr const char *kSaidas = "'Venda', 'Simples Faturamento', 'Venda e serviço'";
constexpr const char *kServicos = "'Nota de Serviço'";
constexpr std::int64_t kLimiteDoAdicional = 6000000;  // 60,000.00 of base

// a × p / 100 to the cent, half away from zero
std::int64_t Percentual(std::int64_t centavos, int percentual)
{
    const std::int64_t x = centavos * percentual;
    // Integer division drops the fraction towards zero, so the 50 must carry the sign of x: 1850
    // gives 19 and -1850 gives -19.
    return (x >= 0 ? x + 50 : x - 50) / 100;
}

std::int64_t Soma(db::Connection &conexao, const QString &sql, const QDate &inicio, const QDate &fim)
{
    db::Dataset d(QStringLiteral("qryApuracaoPresumida"));
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
    d.setSql(sql);
    d.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(inicio, QTime(0, 0)));
    // The end date is included: the SQL compares with "less than" the following midnight.
    d.paramByName(QStringLiteral("DataSeguinte")).setValue(QDateTime(fim.addDays(1), QTime(0, 0)));
    d.open();
    // Rounding is needed because 0.29 * 100 in a double falls just under 29 and a plain cast would
    // give 28.
    return std::llround(d.field(0).asFloat() * 100);
}

}

const std::vector<TLinhaPresumida> &LinhasPresumidas(TTributoPresumido tributo)
{
    static const std::vector<TLinhaPresumida> irpj = {{"Saídas", kSaidas, 8, 15}, {"Serviços", kServicos, 32, 15}};
    static const std::vector<TLinhaPresumida> csll = {{"Saídas", kSaidas, 12, 9}, {"Serviços", kServicos, 32, 9}};
    return tributo == TTributoPresumido::IRPJ ? irpj : csll;
}

TApuracaoPresumida ApurarPresumido(TTributoPresumido tributo, const std::vector<std::int64_t> &saidas, std::int64_t retencoes)
{
    TApuracaoPresumida a;
    const std::vector<TLinhaPresumida> &linhas = LinhasPresumidas(tributo);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        TValoresDaLinha v;
        v.Saidas = i < saidas.size() ? saidas[i] : 0;
        v.Base = Percentual(v.Saidas, linhas[i].PercBase);
        v.Debito = Percentual(v.Base, linhas[i].Aliq);
        a.Base += v.Base;
        a.Debitos += v.Debito;
        a.Linhas.push_back(v);
    }
    if (tributo == TTributoPresumido::IRPJ && a.Base > kLimiteDoAdicional)
        a.Adicional = Percentual(a.Base - kLimiteDoAdicional, 10);
    a.Retencoes = retencoes;
    // Goes negative when customers withheld more than the tax; it is not cut off at zero.
    a.ARecolher = a.Debitos + a.Adicional - a.Retencoes;
    return a;
}

TApuracaoPresumida ApurarPresumido(db::Connection &conexao, TTributoPresumido tributo, const QDate &inicio, const QDate &fim)
{
    std::vector<std::int64_t> saidas;
    // The coalesce on SITPGTO keeps documents whose status is null, which a bare "<> 'C'" would
    // drop.
    for (const TLinhaPresumida &l : LinhasPresumidas(tributo))
        saidas.push_back(Soma(conexao,
                              QStringLiteral("select coalesce(sum(TOTITENS), 0) from DOCREC where Tipo in (%1) and DATAEMI >= :DataIni "
                                             "and DATAEMI < :DataSeguinte and coalesce(SITPGTO, '') <> 'C'")
                                  .arg(QString::fromUtf8(l.Documentos)),
                              inicio, fim));
    const QString retencao = tributo == TTributoPresumido::IRPJ
                                 ? QStringLiteral("select coalesce(sum(coalesce(IRRF, 0)), 0) from DOCREC where Tipo = 'Nota de Serviço' "
                                                  "and DATAEMI >= :DataIni and DATAEMI < :DataSeguinte and coalesce(SITPGTO, '') <> 'C'")
                                 : QString::fromUtf8("select coalesce(sum(coalesce([CSLLRetidaNaQuitação], 0)), 0) from DOCREC where "
                                                     "Tipo = 'Nota de Serviço' and DATAPGTO >= :DataIni and DATAPGTO < :DataSeguinte "
                                                     "and coalesce(SITPGTO, '') <> 'C'");
    return ApurarPresumido(tributo, saidas, Soma(conexao, retencao, inicio, fim));
}

}
