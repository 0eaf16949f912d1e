#pragma once
// Sending Bradesco the electronic payments due up to a date, one file per paying account, and
// marking them sent. A payment sent twice is paid twice: rows are marked only while still
// unsent, the file's number is reserved by its `gerunibp` key, and the files get their names
// only after the marks are committed.
#include "banking/pagamentos/LeiauteBradesco.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

struct TLinhaDoEnvio {
    TPagamentoEscritural Pagamento;
    QString Erro;  // empty when the row went into its file
};

struct TEnvioDePagamentos {
    std::vector<TLinhaDoEnvio> Linhas;
    QStringList Arquivos;  // the files written
    QStringList Avisos;    // files of earlier runs published now, or why not
    int Registros = 0;
    double Total = 0;
    int Falhas = 0;
    bool Cancelado = false;
};

struct TOpcoesDoEnvio {
    std::function<QDateTime()> Relogio;            // the server's clock; the local one when empty
    std::function<bool()> Cancelado;               // looked at before each row
    std::function<void(const QString &)> Fase;     // "Enviando pagamentos da conta ..."
    std::function<void()> AntesDoCommit;           // the last step inside the transaction
};

// The rows an electronic remittance can carry that are due up to `envio`, still unsent and
// unconfirmed, with a movement type; or, `pendentes`, those sent up to `envio` and not yet
// confirmed. By account, origin, date and id. Every Bradesco-enabled account, or with `conta`
// that account alone, whatever its bank.
std::vector<TPagamentoEscritural> SelecionarPagamentosEscriturais(db::Connection &empresa, const QDate &envio, bool pendentes = false,
                                                                  int conta = 0);

// The statement of one origin ("PG", "VC" or "DI") that the selection above runs, with its
// parameters :ATE and, for one account, :CONTA.
QString SqlDoPagamentoEscritural(const QString &origem, bool pendentes, bool umaConta);

// "PG" + day + month + number of the day + ".REM".
QString NomeDoArquivoBradesco(const QDate &envio, int numero);

// The whole run on the company connection. Per-row failures are listed and leave the row out;
// anything else raises, and then nothing is marked and no file is left.
TEnvioDePagamentos EnviarPagamentosBradesco(db::Connection &empresa, const QDate &envio, const TOpcoesDoEnvio &opcoes = {});
