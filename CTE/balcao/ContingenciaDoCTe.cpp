/*
 * Decides whether a CT-e may enter contingency and translates between the row's mark, the dialog's
 * entries and the emission type. Most of it is plain functions, two of them over one constant
 * table. The last function alone touches the database: it zeroes the document's number and repeats
 * the status rule in its own SQL, so the rule holds at the moment of the update.
 */
#include "CTE/balcao/ContingenciaDoCTe.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"

namespace cte {

const char *const kContingenciaNaoPermitida = "O status atual deste CTe não permite que a geração em contigência do xml seja executada";

namespace {

constexpr EntradaDeContingencia kEntradas[] = {
    {"FS", "2"},
    {"FS-DA", "5"},
    {"SVC-AN", "3"},
    {"SVC-RS", "3"},
};

}

bool ContingenciaPermitida(const QString &status, bool numerarNotas, qint64 numdoc)
{
    const QString s = status.trimmed().isEmpty() ? QStringLiteral("0") : status.trimmed();
    // A blank status counts as "0". Status "2" with no number and numerarNotas off is refused.
    return (s < u"4" || s == u"9") && (numerarNotas || numdoc != 0);
}

int TipoDaMarca(const QString &marca)
{
    const QString m = marca.trimmed().toUpper();
    if (m.isEmpty() || m == u"N")
        return 1;
    if (m == u"S")
        return 2;
    if (m == u"3" || m == u"5")
        return m.toInt();
    return -1;
}

std::span<const EntradaDeContingencia> EntradasDeContingencia() { return kEntradas; }

QString TipoEmissaoDaEntrada(const QString &nome)
{
    for (const auto &e : kEntradas)
        if (nome.trimmed().compare(QLatin1String(e.Nome), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(e.TipoEmissao);
    return {};
}

int TipoParaODialogo(int tipoAtual)
{
    // The -1 of an unknown mark falls to 1, as normal emission does.
    return tipoAtual == 2 || tipoAtual == 5 ? tipoAtual : tipoAtual == 3 ? 6 : 1;
}

void LiberarNumeroParaSCAN(db::Connection &empresa, qint64 numint)
{
    db::Params p;
    p.add(db::Param(QStringLiteral("Numint"))).setValue(numint);
    // A document already at number 0 matches no row and is refused too; one without a LoteEnvioNFE
    // row counts as status '0'.
    const int n = empresa.execute(QStringLiteral("update DOCREC set NUMDOC = 0 where NUMINT = :Numint and coalesce(NUMDOC, 0) <> 0 and "
                                                 "coalesce((select l.StatusInterno from LoteEnvioNFE l where l.ID_DadosNFE = DOCREC.ID_DadosNFE20), '0') "
                                                 "in ('0', '1', '2', '3', '9')"),
                                  p);
    if (n != 1)
        throw EErro(QString::fromUtf8(kContingenciaNaoPermitida));
}

} // namespace cte
