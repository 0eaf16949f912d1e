#pragma once
// The history of a subassembly (`SubconjHis`), one row per event of its life, and its moves
// between a machine and the stock. Everything runs on the caller's connection and so inside
// its transaction; a move that finds the subassembly elsewhere than it expects raises EErro and
// writes nothing, so the caller rolls back.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

// The operations the moves write; a new subassembly's first row takes its `Situação`.
inline const QString OperacaoDeMontagem = QString::fromUtf8("Veículo");
inline const QString OperacaoDeRetirada = QStringLiteral("Estoque");

// One event of a subassembly.
struct TEventoDoSubconjunto {
    int subconjunto = 0;   // SUBCONJSM.ID_SUBCONJ
    QDateTime data;        // invalid: the server's date and time
    QString operacao;      // Operação
    QString historico;     // Histórico
    QString equipamento;   // EQUIPAMENTO (the prefix); empty for none
    QVariant acumulado;    // the subassembly's accumulated value; null: its MARCACUM
    QVariant medidor;      // the machine's meter reading at the event
    // the document it came from, each null when none
    QVariant itemDaCompra, itemDaVenda, itemDaOS, itemDoPedido;   // ID_DOCPAGIT, ID_DOCRECIT, ID_ITOSINTERNA, ID_PEDIDOIT
};

// Appends a history row as given; the subassembly itself is not changed. The new row's key.
int RegistrarEventoDoSubconjunto(db::Connection &conexao, const TEventoDoSubconjunto &evento);

// Mounts the subassembly on `equipamento`: its EQUIPAMENTO becomes the machine's prefix and its
// stock place the machine's place, with a row "Veículo" naming the machine. Refused when the
// subassembly is mounted on another machine, or the machine is not registered. With an order's
// service the item keeps one "Veículo" row: saving it again rewrites that row and moves nothing.
// The row's key.
int MontarSubconjunto(db::Connection &conexao, const QString &equipamento, TEventoDoSubconjunto evento);

// Takes the subassembly off `equipamento` to the stock: EQUIPAMENTO empty, the stock place that
// of the machine it left (or `local` when given), with a row "Estoque". Refused when it is not
// mounted on that machine. With an order's service the item keeps one "Estoque" row, as above.
int RetirarSubconjunto(db::Connection &conexao, const QString &equipamento, TEventoDoSubconjunto evento,
                       const QString &local = {});

// Undoes what an order's service moved (an order reopened): deletes the item's "Veículo" and
// "Estoque" rows and puts each subassembly back: a mounted one to the stock, a removed one on
// the order's machine again. Refused when a subassembly has moved since. The rows deleted.
int DesfazerMovimentosDoItem(db::Connection &conexao, int itemDaOS);

// Whether a subassembly other than `id` (null for a new one) has the code, compared as the
// database compares codes.
bool ExisteOutroSubconjunto(db::Connection &conexao, const QString &codigo, const QVariant &id);
// Whether the subassembly has a history row.
bool TemHistorico(db::Connection &conexao, int subconjunto);
