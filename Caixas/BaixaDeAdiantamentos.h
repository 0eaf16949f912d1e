#pragma once
// The write-off of advances without a counter-document, and its undo. Each advance counts once
// however many of its scheduled parts were ticked; its accounting is reversed for the balance
// written off only, against the contra category's account, in entries marked as this writer's
// (LCBA2Hdr.Origem), so the undo removes these and never another operation's reversal.
#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace caixas {

inline constexpr const char *kOrigemDaBaixa = "BaixaDeAdiantamento";

// One transaction: every advance 'B' with its reversal, or nothing. `categoria` is the contra
// category (EVENTO.CONTAEV); `data` the reversal's date, which a closed accounting period lets
// through only with its authoriser.
void BaixarAdiantamentos(db::Connection &conexao, bool receber, const std::vector<int> &adiantamentos, const QString &categoria,
                         const QDate &data);

// One transaction per advance: open again ('N') with this writer's reversal removed; an error
// leaves the advances undone before it as they are.
void DesfazerBaixas(db::Connection &conexao, bool receber, const std::vector<int> &adiantamentos);

}
