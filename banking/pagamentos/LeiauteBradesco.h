#pragma once
// Bradesco's supplier-payment file: records of 500 characters and CR LF, a header, one
// transaction per payment and a trailer, built from the tables of LeiauteBradesco.cpp.
#include "banking/LeiauteFixo.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <span>

inline constexpr int TamanhoRegistroBradesco = 500;

// One payment as the remittance selects it: a payable ("PG"), an instalment ("VC") or a
// transfer ("DI"), with the payee's identification and bank.
struct TPagamentoEscritural {
    QString Origem;
    qint64 IdLcto = 0;
    QDate Data, Emissao;
    QVariant Numero;
    QString Serie, Historico;
    double Desconto = 0, Acrescimo = 0, Valor = 0;
    QString CodigoDigitado, Codigo, SacadorAvalista;
    QString CnpjCpf, Nome, Endereco, Cep;
    QString Banco, Agencia, Conta, TipoConta;
    QString Modo, Tipo, FormaPagamento;
    int CodConta = 0;
    QDate Envio;        // the send date, once sent
    QString Documento;  // the bank entry's document type
};

// The paying account's settings for the service.
struct TContaPagadora {
    int CodConta = 0;
    QString NomeBanco, IdPgtoEscritural, NomePgtoEscritural, CnpjPgtoEscritural, ContaPgtoEscritural, PastaIntercambio;
    qint64 NumSeqBr = 0;
};

// The pieces of a bar code (44 digits) or typed line (47, `digitada`), counted from 1.
struct TCodigoDeBarras {
    QString Banco, Moeda, Digito, Fator, Valor, Livre;
    QString Agencia, Carteira, NossoNumero, Conta;  // of a Bradesco bill
    bool Bradesco = false;
};
TCodigoDeBarras LerCodigoDeBarras(const QString &codigo, bool digitada);

// Each record with its CR LF. The header's time comes from the server's clock.
QByteArray MontarHeaderBradesco(const TContaPagadora &conta, const QDate &envio, const QTime &hora);
// Fails with the row's message (no agency, no account, amounts not matching the code...).
QByteArray MontarRegistroBradesco(const TPagamentoEscritural &p, const TContaPagadora &conta, int sequencia);
QByteArray MontarTrailerBradesco(int transacoes, double total);

// What the return reader takes from the bank's records.
std::span<const TCampoFixo> CamposDoHeaderDeRetornoBradesco();
std::span<const TCampoFixo> CamposDoRetornoBradesco();

// An amount as the messages and lists show it: "1.234,50".
QString FormatarMoeda(double valor);

// The text of one of the bank's return codes, empty when the code is not known.
QString DescricaoDaOcorrencia(QStringView codigo);
int QuantidadeDeOcorrencias();
