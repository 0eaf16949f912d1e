#pragma once
// Pending billing documents reshaped: new due dates, values, numbers and rows, the total kept.
// The same writing serves a returned document's instalments, where rows may be marked returned
// ('D'). And the return's other road: when nothing of the returned document is pending, a credit
// for the party in the value of the return. No widgets here: the dialogs (DialogosDeRenegociacao.h)
// fill the rows and ask.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace sf::faturas {

// One row of the dialogs: a document's own row or one of its instalments.
struct TParcelaRenegociada {
    QString CODDOC;
    QVariant NUMDOC;
    QString SERDOC;
    QDate DATAEMI, DATAVENC;
    double VALOR = 0;
    QString HISTORICO;
    QString SITPGTO;  // 'D' returned, else pending; used only when negotiating a return
};

inline constexpr const char *SelecioneAsParcelas = "Você deve selecionar a(s) parcela(s) a renegociar";
inline constexpr const char *TodasPendentes = "Todas as parcelas selecionadas devem estar pendentes";
inline constexpr const char *SemPendentes = "Não há documentos pendentes para renegociação";
inline constexpr const char *ParcelaNaoMaisPendente =
    "O documento nº interno %1 não está mais pendente (foi quitado ou alterado por outra estação); a renegociação não foi gravada";
// "Valor total de … após divisão não confere com valor original que é de …"; empty when it does.
QString ConferirTotal(double novo, double original);

// The billing documents as the dialog starts them: the given ones still pending, by NUMINT.
std::vector<TParcelaRenegociada> LerParcelasFaturadas(db::Connection &c, bool receber, const QList<int> &numeros);

// Rewrites the given pending documents (by NUMINT) with the rows, in one transaction: row i on
// document i, surplus documents deleted with their lines and entries, new documents for added
// rows with the first document's party, branch, place and fatura and lines copied from the last
// kept one; category and cost-centre lines follow the new values; withholdings apportioned again
// when `retencoes` and any is held. A document no longer pending, or a total that changed,
// raises and nothing is kept. `devolucao`: a row's SITPGTO ('D' or 'P') is written too.
void GravarRenegociacao(db::Connection &c, bool receber, const QList<int> &numeros, const std::vector<TParcelaRenegociada> &linhas,
                        bool devolucao, bool retencoes);

// --- A returned document.

// The pending rows of the returned document: its own row when pending, then its pending instalments.
std::vector<TParcelaRenegociada> LerPendentesDoDevolvido(db::Connection &c, bool receber, int numint);
QString ParcelaQuitadaNaDevolucao(bool receber);
// Rewrites only the pending rows of the returned document in one transaction: the first row on
// the document's own row when that is pending, the others as its instalments; settled, discounted,
// written-off and returned rows stay. Returns false, writing nothing, when nothing is pending
// (the credit is offered instead); raises when a settled row stands beside a pending one.
bool GravarRenegociacaoDaDevolucao(db::Connection &c, bool receber, int numint, const std::vector<TParcelaRenegociada> &linhas);

// The credit a return gives the party when nothing of the returned document is pending.
struct TCreditoDaDevolucao {
    bool Receber = false;  // the returned document's side: a receivable credit for a customer
    QVariant Parte;
    QString Local;
    double Valor = 0;
    QString Historico;
    QDate Data;
};
QString PerguntaDoCredito(bool receber);
// Read from the newest return naming the returned document; Valor 0 when there is none.
TCreditoDaDevolucao LerCreditoDaDevolucao(db::Connection &c, bool receber, int numint, const QString &numdocDoDevolvido);

// How the return road meets the operator: the widgets, or a test.
struct TInterfaceDaDevolucao {
    // The dialog "Documento devolvido: Novos vencimentos" over the rows; false on Cancel.
    std::function<bool(bool receber, std::vector<TParcelaRenegociada> &linhas)> NovosVencimentos;
    // The billed-instalment dialog in its return mode over the fatura's pending documents; true when its writing ran.
    std::function<bool(const QList<int> &numeros, bool receber)> RenegociarParcelas;
    // The fatura editor in its return-negotiation mode over the document.
    std::function<void(int numint, bool receber, const QString &coddoc)> Faturar;
    std::function<bool(const QString &pergunta)> Perguntar;
    // The credit's editor, its own save; true only when the credit was saved.
    std::function<bool(const TCreditoDaDevolucao &credito)> CriarCredito;
    std::function<void(const QString &mensagem)> Erro;
};

// After a return is saved: renegotiates what is pending of the returned document, or offers a
// credit. True only when a credit was saved. No transaction is held while a dialog is open.
bool RenegociarDevolvido(db::Connection &c, int numint, bool pagar, const TInterfaceDaDevolucao &ui);

} // namespace sf::faturas
