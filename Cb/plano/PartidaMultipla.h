#pragma once
// What the editor of whole entries keeps while the operator types its lines: the debit and
// credit totals (any side but "C" counts as a debit), the refusal of a new entry of more than
// 1,000 lines, the date the closed-period guard tests, and the deletion of an entry.
#include <QDate>
#include <QString>

namespace ctb {

class TTotaisDaPartida {
public:
    void Adicionar(const QString &lado, double valor);
    void Remover(const QString &lado, double valor);
    // The line's value moves between the totals when its side changes.
    void MudarLado(const QString &antes, const QString &depois, double valor);
    void MudarValor(const QString &lado, double antes, double depois);
    double Debito() const { return debito_; }
    double Credito() const { return credito_; }
    QString Rodape() const;
    bool PodeGravar() const;

private:
    double debito_ = 0, credito_ = 0;
};

// Refuses a new entry of more than 1,000 lines; an entry already written may keep any size.
void VerificarQuantidadeDeLinhas(int linhas, bool inserindo);
// The date an entry's save is guarded at: the earlier of the date it was read with (none for a
// new entry) and its new date, so moving an entry out of a closed period needs an authoriser.
QDate DataDoGuardaDoLancamento(const QDate &lida, const QDate &nova);

// Deletes the entry's lines and header in one transaction of the company connection, after the
// closed-period guard at the entry's date, and logs it when that date is in the closed period.
// An entry that is no longer there (deleted on another workstation) is refused.
void ExcluirLancamento(int numlct);
// The deletion by two statements once the guard has let it through (`autorizador` is the
// guard's answer), in one transaction with its log rows; returns the lines deleted.
int ExcluirLancamentoPorInstrucao(int numlct, const QDate &data, const QString &autorizador);
// The operations-log row every maintenance deletion writes, in the deletion's transaction.
void RegistrarExclusaoDoLancamento(int numlct, const QDate &data, int linhas);
inline const QString TipoDaExclusao = QStringLiteral("Exclusão de lançamento contábil");

}
