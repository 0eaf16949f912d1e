#pragma once
#include <QDate>
#include <functional>
#include <memory>

struct TPedidoDoMenu;
struct TSolicitante;

// Creates the bank-entry editor in a mode (1 entry, 2 maintenance) and shows it; the window comes
// with the bank entries, which register it through RegistrarEdicaoLancamentoBancario. Until then
// it says the window is not part of the program yet.
using TCriarEdicaoLancamentoBancario = std::function<void(int modo, std::unique_ptr<TSolicitante> solicitante)>;
TCriarEdicaoLancamentoBancario &CriarEdicaoLancamentoBancario();

// "Edição de &lançamentos..." and its toolbar button open entry mode, the registrations'
// "&Edição..." maintenance; one bank-entry editor at a time, whichever mode it has: an open one
// comes forward and nothing else happens.
void ExecutarEdicaoLancamentoBancario(const TPedidoDoMenu &pedido);
// The bank entries give their editor: the two items turn on.
void RegistrarEdicaoLancamentoBancario(TCriarEdicaoLancamentoBancario criar);

namespace db {
class Connection;
}
// The bank closing date (an invalid date clears it) through the database's procedure, which
// refuses an operator without the closing's right; in the caller's transaction.
void GravarFechamentoBancario(db::Connection &conexao, const QDate &data);

// The operations log's row of a change of the bank closing date ("Fechamento bancário" from the
// dialog, "Fechamento bancário do menu" from the closing), in the caller's transaction; a
// cleared date is logged as an empty text.
void RegistrarFechamentoBancario(db::Connection &conexao, const QString &tipo, const QDate &data);

// Stores the bank closing date and its row of the operations log in one transaction on the
// administrator connection; on an error neither stays.
void FecharMovimentacaoBancaria(const QDate &data);
// "&Fechar movimentação bancária...": asks with the server's date; No writes nothing.
void ExecutarFecharMovimentacaoBancaria(const TPedidoDoMenu &pedido);
