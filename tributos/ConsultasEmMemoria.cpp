/*
 * Answers the tax lookups from maps and lists held in the object, with no database. The keyed ones
 * go through achar, some after trimming or converting the key, and a missing key becomes an empty
 * optional. The ICMS data, the IRRF table and the business days add a search of their own on top.
 */
#include "tributos/Consultas.h"

#include <algorithm>

namespace tributos {

namespace {

template <class M, class K>
auto achar(const M &mapa, const K &chave) -> std::optional<typename M::mapped_type>
{
    const auto it = mapa.find(chave);
    if (it == mapa.end())
        return std::nullopt;
    return it->second;
}

// A number and its text give the same key: 10 and "10" both become "10".
QString chaveDaPessoa(const QVariant &v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

}

std::optional<DadosCFOP> ConsultasEmMemoria::CFOP(const QString &codfis) { return achar(CFOPs, codfis.trimmed()); }
std::optional<DadosLocal> ConsultasEmMemoria::Local(const QString &local) { return achar(Locais, local.trimmed()); }
std::optional<DadosCliente> ConsultasEmMemoria::Cliente(const QVariant &c) { return achar(Clientes, chaveDaPessoa(c)); }
std::optional<DadosFornecedor> ConsultasEmMemoria::Fornecedor(const QVariant &f)
{
    return achar(Fornecedores, chaveDaPessoa(f));
}
std::optional<DadosEstado> ConsultasEmMemoria::Estado(const QString &uf) { return achar(Estados, uf.trimmed().toUpper()); }
std::optional<DadosProduto> ConsultasEmMemoria::Produto(qint64 numref) { return achar(Produtos, numref); }

std::optional<DadosICMSProduto> ConsultasEmMemoria::DadosICMS(qint64 numref, const QString &ufOrigem,
                                                              const QString &ufDestino, const QString &aplicacao)
{
    // the most specific row wins, as the database's function does
    const QString any = QStringLiteral("*");
    // Tried in order until one is filed: with only (SP, *, *) stored for the product, SP to RJ
    // misses twice and the third try answers.
    for (const auto &[o, d, a] : {std::tuple{ufOrigem, ufDestino, aplicacao}, std::tuple{ufOrigem, ufDestino, any},
                                  std::tuple{ufOrigem, any, any}, std::tuple{any, any, any}})
        if (auto r = achar(ICMSProdutos, std::tuple{numref, o, d, a}))
            return r;
    return std::nullopt;
}

std::optional<CSTExcecoes> ConsultasEmMemoria::Excecoes(qint64 produto, const QString &cfop, const QString &eRemessa)
{
    return achar(ExcecoesCST, std::tuple{produto, cfop.trimmed(), eRemessa});
}

std::optional<ReducoesClassTrib> ConsultasEmMemoria::ClassTrib(const QString &c) { return achar(ClassesTrib, c.trimmed()); }

std::optional<ISSDoMunicipio> ConsultasEmMemoria::ISSMunicipal(qint64 numref, const QString &uf, const QString &cidade)
{
    return achar(ISSMunicipios, std::tuple{numref, uf, cidade});
}

std::optional<TabelaIRRF> ConsultasEmMemoria::TabIRRF(const QDate &data)
{
    std::optional<TabelaIRRF> r;
    // The list needs no order: the latest start not after the date wins, and of two equal starts
    // the first is kept.
    for (const TabelaIRRF &t : TabelasIRRF)
        if (t.Vigencia <= data && (!r || t.Vigencia > r->Vigencia))
            r = t;
    return r;
}

// The date and the receipt to leave out are ignored: the totals are those filed for the person, or
// a default one.
MovimentoDoMes ConsultasEmMemoria::RPAsDoMes(const QVariant &pessoa, const QDate &, qint64)
{
    return achar(Movimentos, chaveDaPessoa(pessoa)).value_or(MovimentoDoMes{});
}

std::optional<DadosAutonomo> ConsultasEmMemoria::Autonomo(const QVariant &p) { return achar(Autonomos, chaveDaPessoa(p)); }

bool ConsultasEmMemoria::diaUtil(const QDate &d) const
{
    // Qt counts Monday as 1 and Sunday as 7. An invalid date gives 0 and passes, so the loops
    // below end on it.
    return d.dayOfWeek() < 6 && std::find(Feriados.begin(), Feriados.end(), d) == Feriados.end();
}

QDate ConsultasEmMemoria::DiaUtilAnterior(const QDate &data)
{
    QDate d = data;
    // A business day is its own answer; a Sunday steps back to Friday, or further if that is a
    // holiday.
    while (!diaUtil(d))
        d = d.addDays(-1);
    return d;
}

QDate ConsultasEmMemoria::ProximoDiaUtil(const QDate &data)
{
    QDate d = data;
    while (!diaUtil(d))
        d = d.addDays(1);
    return d;
}

}
