#pragma once
// The supplier-payment remittance of a bank whose layout the company keeps in the account: the
// account's stored model runs over a one-row header ("frpCampos") and the payment rows
// ("frpRegistro"), and its text is the file. A file sent twice pays twice: the rows are marked
// only while still waiting, the file's number is reserved by its `gerunibp` key, and a file gets
// its name only after its marks are committed.
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

// The installations whose rows come from the database's own `RegistroPgtEsc`.
bool UsarRegistroPgtEsc();

// The fields of the payment rows, in order, as the model designer offers them.
QStringList CamposDoRegistroDePagamento();
// The fields of the header row.
QStringList CamposDoHeaderDePagamento();

// What decides a row's two-character payment code ("Forma de Pagamento").
struct TDadosDaForma {
    QString Origem;          // "PG", "VC", "DI"
    QString CodigoDeBarras;  // PG only
    QString Forma;           // the effective payment form, "1" to "8"
    QString BancoDebitado;   // the paying account's NUMBANCO
    QString CnpjEmpresa, CnpjFavorecido;
    QString TipoConta;       // the supplier's, or the destination account's for a transfer
    QString BancoOrigem, BancoDestino;  // of a transfer
};
QVariant FormaDePagamentoDoRegistro(const TDadosDaForma &d);  // null for a transfer it cannot name
QString CamaraDeCompensacao(const QString &origem, const QString &forma);
QString SegmentoDoRegistro(const QString &origem, const QString &codigoDeBarras, const QString &forma);

// The name the account's expression gives: variables `Data` ("yyyymmdd") and `Código` (the
// account in three digits). A bare name only: the folder is the account's.
QString FormarNomeDoArquivoDePagamento(const QString &expressao, const QDate &data, int conta);
// The PIX file's name: "X" before its last four characters (before ".REM").
QString NomeDoArquivoPix(const QString &nome);

struct TArquivosDePagamento {
    QString Normal, Pix;  // full paths; empty when that file was not written
    int Registros = 0, RegistrosPix = 0;
    QStringList Avisos;  // files of earlier runs published now, or why not
};

struct TOpcoesDaGeracaoDePagamento {
    // -1: as the installation says; 0 the built-in selection; 1 `RegistroPgtEsc`.
    int ModoFuncao = -1;
    std::function<void()> AntesDeMarcar;  // after the rows are read and the files laid out
    std::function<void()> AntesDoCommit;  // the last step inside the transaction
};

// Reads the account's waiting rows up to `data`, lays out the file (and in function mode the
// PIX file), then in one transaction marks every row, logs each file in `gerunibp` and steps
// `NUMSEQBR`; the files get their names after the commit. Any failure leaves nothing marked
// and no file. Raises "Não há pagamento a ser enviado" when the built-in selection is empty.
TArquivosDePagamento GerarArquivosPgtoEscritural(db::Connection &empresa, int conta, const QDate &data,
                                                 const TOpcoesDaGeracaoDePagamento &opcoes = {});

// The information box after a generation.
QString MensagemDaGeracaoDePagamento(const TArquivosDePagamento &r);

// The data form the account editor's designer opens on the payment model: the header
// ("frpCampos", alias "Header") and the payment rows ("frpRegistro", alias "Registro") with the
// fields a generation gives them, so that the designer offers them; no row is read.
class TPgtoEscrituralGerar : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TPgtoEscrituralGerar(QWidget *dono = nullptr);
};
