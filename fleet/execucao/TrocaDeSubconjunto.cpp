/*
 * Turns a change of an item's status into moves of subassemblies. Leaving "R" undoes the item's
 * moves; reaching it reads the service's kind and the order's equipment, builds one event and
 * passes copies of it to the removal and the placement. The reads and the moves share the caller's
 * connection, so they see what its transaction has already written.
 */
#include "fleet/execucao/TrocaDeSubconjunto.h"

#include "fleet/subconjuntos/HistoricoDoSubconjunto.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <memory>

namespace {

// Accumulated values up to this size count as zero.
const double kTolerancia = 0.0000004;

// Values are bound by name before the open, so each name must match a parameter of the SQL. The
// caller owns the open dataset, which keeps using the connection.
std::unique_ptr<db::Dataset> Ler(db::Connection &conexao, const QString &sql, const QList<std::pair<QString, QVariant>> &valores)
{
    auto d = std::make_unique<db::Dataset>();
    d->setLockType(db::LockType::ReadOnly);
    d->setConnection(&conexao);
    d->setSql(sql);
    for (const auto &[nome, valor] : valores)
        d->paramByName(nome).setValue(valor);
    d->open();
    return d;
}

}

void MoverSubconjuntosDoItem(db::Connection &conexao, const TItemComTroca &item)
{
    // Only a crossing of "R" matters: "P" to "R" moves, "R" to "P" undoes, "R" to "R" returns
    // here, so saving a done item again does not move its units twice.
    const bool feito = item.status == u"R";
    const bool antes = item.statusAnterior == u"R";
    if (feito == antes || item.item < 1)
        return;
    // Undoing needs just the item's id, the same one stored below in evento.itemDaOS.
    if (!feito) {
        DesfazerMovimentosDoItem(conexao, item.item);
        return;
    }
    auto servico = Ler(conexao, QStringLiteral("select ServicoEmSubconjunto, TipoDeServicoSubconjunto from TABSER where CODIGO = :Codigo"),
                              {{QStringLiteral("Codigo"), item.servico}});
    if (servico->isEmpty() || servico->fieldByName(QStringLiteral("ServicoEmSubconjunto")).asString().trimmed().toUpper() != u"S")
        return;
    // Tested below only by exclusion: a kind other than "C" or "R", even a blank one, allows both
    // moves.
    const QString tipo = servico->fieldByName(QStringLiteral("TipoDeServicoSubconjunto")).asString().trimmed().toUpper();
    auto os = Ler(conexao,
                         QStringLiteral("select OSINTERNASM.EQUIPAMENTO, OSINTERNASM.CODOS from ITOSINTERNASM "
                                        "inner join OSINTERNASM on OSINTERNASM.NUMOS = ITOSINTERNASM.NUMOS where ITOSINTERNASM.ID_ITOSINTERNA = :Item"),
                         {{QStringLiteral("Item"), item.item}});
    if (os->isEmpty())
        return;
    const QString equipamento = os->fieldByName(QStringLiteral("EQUIPAMENTO")).asString().trimmed();
    const QString codos = os->fieldByName(QStringLiteral("CODOS")).asString().trimmed();
    // The planned date stands in when the item has no valid realisation date.
    const QDateTime data = item.dataReal.isValid() ? item.dataReal : item.dataPrev;

    TEventoDoSubconjunto evento;
    evento.data = data;
    evento.medidor = item.marcReal;
    evento.itemDaOS = item.item;
    // the removal first: an exchange takes the old unit off before the new one goes on
    if (item.subconjunto > 0 && tipo != u"C") {
        auto codigo = Ler(conexao, QStringLiteral("select CODIGO from SUBCONJSM where ID_SUBCONJ = :Id"), {{QStringLiteral("Id"), item.subconjunto}});
        double acumulado = 0;
        // Without a unit code or a valid date the function is not queried and the accumulated
        // value stays 0.
        if (!codigo->isEmpty() && data.isValid()) {
            auto a = Ler(conexao, QStringLiteral("select dbo.ObterAcumuladoSubconjuntoNaData(:Codigo, :Data) as Acumulado"),
                                {{QStringLiteral("Codigo"), codigo->fieldByName(QStringLiteral("CODIGO")).asString()}, {QStringLiteral("Data"), data}});
            acumulado = a->isEmpty() ? 0 : a->field(0).asFloat();
        }
        TEventoDoSubconjunto retirada = evento;
        retirada.subconjunto = item.subconjunto;
        // Rounding residue and negatives become exactly 0: 0.0000003 gives 0.0, 12.5 stays.
        retirada.acumulado = acumulado > kTolerancia ? acumulado : 0.0;
        retirada.historico = QString::fromUtf8("Remoção do equipamento %1 para estoque conforme OS:%2").arg(equipamento, codos);
        RetirarSubconjunto(conexao, equipamento, retirada);
    }
    if (item.novoSubconjunto > 0 && tipo != u"R") {
        // Copied from evento, not from retirada, so the removed unit's accumulated value does not
        // pass to the new one.
        TEventoDoSubconjunto montagem = evento;
        montagem.subconjunto = item.novoSubconjunto;   // its accumulated value: the unit's own
        montagem.historico = QStringLiteral("Montagem de subconjunto conforme OS:%1").arg(codos);
        MontarSubconjunto(conexao, equipamento, montagem);
    }
}
