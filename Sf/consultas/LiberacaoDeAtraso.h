#pragma once
// A customer with overdue receivables let through "Documentos em atraso", logged by the save of
// the document it let through (defined beside the window, in ConsultaClientesEmAtraso.cpp).
#include <QString>
#include <QVariant>

#include <optional>

namespace db {
class Connection;
}

// Who went on with the customer: the operator, and who authorised it (himself when he holds
// ClienteEmAtrasoLiberado). In the warning mode nobody authorised: the operator was told.
struct TLiberacaoDeAtraso {
    int Cliente = 0;
    QString Operador;
    QString Autorizador;
    bool Aviso = false;
};

// The release waiting for its document's save. The log row is written inside that save's
// transaction, so a save that rolls back leaves none and the release still waiting; after the
// commit it is done. A document saved with another customer logs nothing of it.
class TLiberacaoPendente {
public:
    void Guardar(const std::optional<TLiberacaoDeAtraso> &liberacao) { liberacao_ = liberacao; }
    const std::optional<TLiberacaoDeAtraso> &Liberacao() const { return liberacao_; }
    // Inside the save, on its connection: one RegAutorizacao row naming the customer and the
    // document ("DOCREC 12").
    void Registrar(db::Connection &conexao, const QVariant &cliente, const QString &tabela, const QVariant &numero) const;
    // After the commit.
    void Concluir() { liberacao_.reset(); }

    static QString Motivo(const TLiberacaoDeAtraso &l, const QString &tabela, const QVariant &numero);

private:
    std::optional<TLiberacaoDeAtraso> liberacao_;
};
