#pragma once
// Bradesco's return files of the supplier payments: every "PG*.RET" of each enabled account's
// exchange folder, checked whole before anything is confirmed, each record matched to the
// payment sent and confirmed when the bank agrees; a file whose records all passed moves into
// its folder's "Histórico".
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

TRecebimentoDePagamentos ReceberPagamentosBradesco(db::Connection &empresa, const TOpcoesDoRetorno &opcoes = {});
