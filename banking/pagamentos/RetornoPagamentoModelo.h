#pragma once
// The banks' returns of the supplier payments sent by the accounts' own layouts: each account
// keeps named expressions over the record (its kind, the payment's key, value, movement type,
// whether it was paid, its date, up to five error codes) and a table of the bank's codes. A
// file is checked whole before any confirmation ("Linha <n>: <motivo>"); then each detail
// confirms its payment or is listed with the reasons; a file without errors moves into its
// folder's "Histórico" after its confirmations are committed.
#include "banking/cobranca/RetornoDeCobranca.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

// Every account whose payment model, return format, error table, name expression and mask are
// all set, by code. Only `Conta`, `NomeBanco`, `Pasta`, `Mascara`, `Formato` and `Erros` are used.
std::vector<TConfiguracaoDeRetorno> ContasDoRetornoDePagamento(db::Connection &empresa);

struct TDetalheDoRetornoDePagamento {
    int Linha = 0;
    QString Origem;
    qint64 IdLcto = 0;
    double Valor = 0;
    QString Tipo;
    bool Pago = false;
    QDate DataPagamento;       // invalid: the day was 0, the server's date is taken
    QStringList CodigosDeErro; // "CódigoErro0" to "CódigoErro4", the empty ones left out
};

// Record length, line ends and every record kind checked for the whole file; the details' keys.
// Raises "Linha <n>: <motivo>" (or the format's own reason) for a file it refuses.
std::vector<TDetalheDoRetornoDePagamento> ConferirRetornoDePagamento(TFormatoDeRetorno &formato, const QString &caminho);

struct TLinhaDoRetornoDePagamento {
    QString Erro, Arquivo;
    QDate Envio, Confirmacao;
    QString Origem;
    qint64 IdLcto = 0;
    bool Encontrado = false;
    QDate Data, Emissao;
    QVariant Numero;
    QString Historico, Nome, Tipo;
    double Valor = 0;
    int Conta = 0;
    // the rest of what the list shows of the payment
    QString Serie, CodigoDigitado, Codigo, SacadorAvalista, CnpjCpf, Endereco, Cep, Banco, Agencia, ContaBancaria, TipoDaConta;
    double Desconto = 0, Acrescimo = 0;
};

struct TRetornoDePagamentos {
    std::vector<TLinhaDoRetornoDePagamento> Linhas;
    QStringList Arquivos;  // the files analysed
    int Processados = 0, Confirmados = 0;
    bool Cancelado = false;
};

struct TOpcoesDoRetornoDePagamento {
    std::function<QDate()> Hoje;  // the server's date, for a payment date of day 0
    std::function<bool()> Cancelado;
    std::function<void(const QString &)> Fase;
    // The records of every file found, counted by its size before any file is read; then each
    // file's count once it has been read.
    std::function<void(int)> Registros;
    std::function<void(int)> Avancar;
};

// The phase after the run: the counts and files, or why nothing was read.
QString TextoFinalDoRetornoDePagamento(const TRetornoDePagamentos &r);

// An account whose record length is undefined, invalid or not positive stops the run before any
// file is read.
TRetornoDePagamentos ReceberRetornosDePagamento(db::Connection &empresa, const TOpcoesDoRetornoDePagamento &opcoes = {});
