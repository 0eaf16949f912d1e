#pragma once
// The bank's answer to a collection remittance, read by the format each account (or portfolio)
// describes for itself: named expressions over the record that tell its kind and give the
// receivable's key, values, dates and flags. No bank's layout is built in.
//
// A file is read and checked whole before anything is settled: a record the format cannot read
// refuses the file with "Linha <n>: <motivo>" and nothing of it is applied.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class TCompilador;

namespace db {
class Connection;
}

// One account without portfolios, or one portfolio, whose return settings are all filled; each
// setting the portfolio's when it has one, else the account's.
struct TConfiguracaoDeRetorno {
    int Conta = 0;
    QString NomeBanco;
    QVariant IdCartCob;  // null for an account without portfolios
    QString DescricaoCarteira;
    QString Pasta, Mascara, Formato, Erros;
    // "Conta: 5 - Banco", as the messages name it.
    QString DescricaoDaConta() const;
    // The list's "Conta": the account, preceded by the portfolio for one.
    QString DescricaoParaLista() const;
};
std::vector<TConfiguracaoDeRetorno> ConfiguracoesDeRetorno(db::Connection &conexao);

// The expressions of one configuration over the current record (`Linha`) and the second one of a
// double record (`Linha2`).
class TFormatoDeRetorno {
public:
    explicit TFormatoDeRetorno(const TConfiguracaoDeRetorno &configuracao);
    ~TFormatoDeRetorno();
    void DefinirLinhas(const QByteArray &linha, const QByteArray &linha2);
    // The expression of the first line whose name matches, without regard to case.
    QString Expressao(const QString &nome) const;
    // A required variable raises its reason; an optional one gives `padrao` instead.
    QVariant Calcular(const QString &nome, bool opcional = false, const QVariant &padrao = {}) const;
    bool Sim(const QString &nome, bool opcional = false) const;
    QString Texto(const QString &nome, bool opcional = false) const;
    qint64 Inteiro(const QString &nome, bool opcional = false) const;
    double Real(const QString &nome, bool opcional = false) const;
    // An amount: the layout's digits with at most one separator, never negative nor past
    // `MaiorValorDoRetorno`.
    double Dinheiro(const QString &nome) const;
    QDate Data(const QString &nome, bool opcional = false) const;
    // The description of a bank error code; empty for a code not in the table.
    QString DescricaoDoErro(const QString &codigo) const;
    const TConfiguracaoDeRetorno &Configuracao() const { return configuracao_; }

private:
    TConfiguracaoDeRetorno configuracao_;
    QStringList formato_, erros_;
    // one evaluator for the whole file
    std::unique_ptr<TCompilador> compilador_;
};

// The largest amount a return's field is taken for (the columns of money hold 13 digits before
// the cents).
constexpr double MaiorValorDoRetorno = 9999999999999.99;

// A date a format gives: a date, or a text "dd/mm/aaaa", "aaaammdd", "ddmmaaaa" or "ddmmaa";
// invalid otherwise.
QDate DataDoRetorno(const QVariant &valor);

// One detail of the return: the bill's event as the bank reports it.
struct TRegistroDeRetorno {
    int Linha = 0;  // the record's line in the file
    QString Origem; // "RC" a document, anything else an instalment
    qint64 IdLcto = 0;
    QString Coddoc, Serdoc;
    qint64 Numdoc = 0;
    double Valor = 0, ValorPago = 0, Acrescimo = 0, Desconto = 0, Outros = 0;
    QDate DataPgto;
    bool Aceito = false, Quitado = false, Descontada = false;
    QString DocumentoQuitacao;
    QStringList CodigosDeErro;  // "CódigoErro0" to "CódigoErro4", the empty ones left out
    QString CNPJ, NomeCliente;
    QString Tabela() const { return Origem.trimmed().toUpper() == u"RC" ? QStringLiteral("DOCREC") : QStringLiteral("DOCRECVC"); }
};

// A return file's records of `tamanho` characters, each followed by the file's line end (the
// last may lack it): CR LF, or LF as some banks deliver them, told by the first record and held
// to throughout; control and zero bytes refused. Raises "Linha <n>: <motivo>".
std::vector<QByteArray> RegistrosDoRetorno(const QByteArray &dados, qint64 tamanho);
// Whether the format's trailer can be "S", so a file without one was cut.
bool PedeTrailer(const TFormatoDeRetorno &formato);
// At the trailer: the count (`QuantidadeDeRegistros`, the trailer's own record included) and the
// total (`ValorTotalDosRegistros`) it gives, each when the format defines it, against what was
// read; `registros` counts the file's records up to the trailer, `total` sums the details' amounts.
void ConferirTrailer(const TFormatoDeRetorno &formato, qint64 registros, double total);

// Reads and checks the whole file: record length, the line end after each record, the kinds,
// every variable the detail needs, its numbers and dates. Raises "Linha <n>: <motivo>" (or the
// file's own reason) and returns nothing of a file it refuses.
std::vector<TRegistroDeRetorno> LerArquivoDeRetorno(TFormatoDeRetorno &formato, const QString &caminho);

// The receivable a detail names, found by key or by document number; the record's values are
// parameters of the statement.
struct TRecebivelDoRetorno {
    QString Origem;
    qint64 IdLcto = 0;
    QString Sitpgto;
    double Valor = 0, ValorTF = 0;
    QDate Dataemi;
};
std::vector<TRecebivelDoRetorno> LocalizarRecebiveis(db::Connection &conexao, const TRegistroDeRetorno &registro);

// What a detail asks: nothing ("Aceito"), a bank discount (mode 1, "Decontado"), a settlement
// (mode 0, "Quitado") or the write-off of a discounted receivable (mode 2, "Baixado"); or the
// reason it is refused.
struct TDecisaoDoRetorno {
    QString Ocorrencia;
    QString Erro;
    int Modo = -1;  // -1 nothing to write
    bool JaQuitado = false;  // settled before, by this file read again or another road: a remark, not an error
    QString Tabela;
    qint64 Chave = 0;
};
TDecisaoDoRetorno DecidirRetorno(const TFormatoDeRetorno &formato, const TRegistroDeRetorno &registro,
                                 const std::vector<TRecebivelDoRetorno> &encontrados);
