#pragma once
// Bradesco's return files of the supplier payments: every "PG*.RET" of each enabled account's
// exchange folder, checked whole before anything is confirmed, each record matched to the
// payment sent and confirmed when the bank agrees; a file whose records all passed moves into
// its folder's "Histórico". Each file's confirmations are written in one transaction.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

struct TLinhaDoRetorno {
    QString Erro, Arquivo;
    QString Origem;
    qint64 IdLcto = 0;
    QDate Envio, Confirmacao;
    double Valor = 0;
};

struct TRecebimentoDePagamentos {
    std::vector<TLinhaDoRetorno> Linhas;
    int Arquivos = 0;     // files found
    int Analisados = 0;   // transaction records handled
    bool Cancelado = false;
};

struct TOpcoesDoRetorno {
    std::function<QDate()> Hoje;  // the server's date, for a record without dates
    std::function<bool()> Cancelado;
    std::function<void(const QString &)> Fase;
};

// The phase the window shows at the end: "Foram analisados <n> confirmações de pagamento",
// "Nenhum registro válido" or "Não há confirmação de pagamento a ser recebida".
QString FaseFinalDoRetorno(const TRecebimentoDePagamentos &r);

// Writes the confirmation date on the payment row only while it is as the return read it: still
// sent, and unconfirmed (`lida` null) or confirmed on `lida`'s day. False when it changed in
// between (another desk confirmed it, or it was changed or taken back).
bool ConfirmarPagamentoBradesco(db::Connection &empresa, const QString &origem, qint64 id, const QDate &data, const QDate &lida);

TRecebimentoDePagamentos ReceberPagamentosBradesco(db::Connection &empresa, const TOpcoesDoRetorno &opcoes = {});
