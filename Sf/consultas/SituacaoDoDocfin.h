#pragma once
// The rules of a document's situation change and the change itself, apart from the dialog.
#include <QChar>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace sf {

// The situation a stored code stands for here: null or blank is pending.
QChar SituacaoNormalizada(const QString &sitpgto);

// The situations the operator may choose for a document in `atual`, the preset one first
// ("C", "P", "I", "R", "D"); `emissao` is the payable's `EmissãoNotaFiscal`, `personalizacao17`
// the installation option that keeps a supplier's entry from being returned here.
QString SituacoesPermitidas(QChar atual, const QString &tipo, bool receber, const QString &emissao, bool personalizacao17);

// The stock-movement type the document takes with the new situation.
QChar TipoDeMovimento(QChar nova, bool receber, const QString &tipo, bool temDataDeMovimento);

// Refuses a document whose situation (the first entry) or an instalment's (the others) forbids
// the change, or whose own situation is no longer `esperada`; an empty list is a document gone.
void VerificarSituacoes(const QStringList &situacoes, const QString &esperada);

// The document's situation, then the distinct situations of its instalments.
QStringList LerSituacoes(db::Connection &conexao, int numint, bool receber);

struct TResultadoDaSituacao {
    bool Gravado = false;
    bool OferecerCopia = false;  // a receivable transfer or simple remittance was cancelled
    bool AvisarContabilizacao = false;  // a cancelled document was reactivated as pending
};

// Moves the document from `anterior` to `nova` with its instalments, linked expense payables,
// links and accounting entries, in one transaction that re-reads the document first. Gravado
// only once the transaction committed; any failure rolls everything back and is raised.
TResultadoDaSituacao AlterarSituacaoDoDocumento(db::Connection &conexao, int numint, bool receber, const QString &anterior,
                                               QChar nova);

// The same change in steps, for a caller that records something of its own with it in one
// transaction. Before the transaction: the authoriser of a closed period the change reaches
// (asked now, so no window waits under the transaction; a cancel raises EAbort). Inside it:
// the refusal the rules give (empty when the change may go), and the change itself, which
// neither begins, commits nor rolls back and raises when the connection holds no transaction.
QString AutorizadorDaSituacao(db::Connection &conexao, int numint, bool receber, const QString &anterior, QChar nova);
QString RecusaDaSituacao(db::Connection &conexao, int numint, bool receber, const QString &anterior, QChar nova);
TResultadoDaSituacao AlterarSituacaoNaTransacao(db::Connection &conexao, int numint, bool receber, const QString &anterior,
                                               QChar nova, const QString &autorizador);

// The writer the provision reversals of a situation change carry in `LCBA2Hdr.Origem`.
inline constexpr const char *kOrigemDaSituacao = "TEdicaoSituacaoDocfin";

}
