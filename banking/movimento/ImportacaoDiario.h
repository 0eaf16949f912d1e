#pragma once
// Bank statement files turned into bank movement rows of one account. The company describes its
// layout as name=expression lines (`LctoVálido`, then one expression per column of `DIARIO`),
// evaluated over every line with the variable `Linha`.
//
// A file is read and checked whole before anything is written, and imported whole or not at all;
// the file's digest is kept with the account, so the same file is refused even when copied back
// from the history folder.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace db {
class Connection;
}

// The identifier of the format's row in `Opções`.
QString IdentificadorDoFormatoDeImportacao();

// One row of the list: the reason, the file and its line (0 for the file as a whole), and what
// the format reads from that line, as text.
struct TOcorrenciaDaImportacao {
    QString Ocorrencia, Arquivo;
    int Linha = 0;
    QString Data, Documento, Numero, DC, Valor, Favorecido, Historico, Emissao, Compensacao, Banco, Agencia;
};

struct TOpcoesDaImportacao {
    std::function<QDateTime()> Relogio;  // the server's date and time, written in DATAIMP
    std::function<bool()> Cancelado;
    std::function<void(const QString &)> Fase;
    std::function<void(int)> Preparar;   // the number of lines of every file found
    std::function<void()> Avancar;       // one line read
    // Moves an imported file into the history folder; the default is MoverExtratoParaHistorico.
    std::function<bool(const QString &)> Mover;
};

struct TImportacaoDeLancamentos {
    int Analisados = 0;    // valid lines of every file read
    int Importados = 0;    // rows written
    int Erros = 0;
    bool Cancelado = false;
    QStringList ArquivosImportados, ArquivosRecusados;
    std::vector<TOcorrenciaDaImportacao> Ocorrencias;
    QString Resumo() const;
};

// The files of the folder that match the mask, by name; the mask is a bare name with wildcards
// ("Máscara do arquivo deve ser um nome de arquivo, sem pasta" otherwise).
QStringList ArquivosParaImportar(const QString &pasta, const QString &mascara);

// Creates "Histórico" beside the file and moves it there, replacing a file of that name.
bool MoverExtratoParaHistorico(const QString &arquivo);

TImportacaoDeLancamentos ImportarLancamentosBancarios(db::Connection &empresa, int conta, const QString &pasta, const QString &mascara,
                                                      const QStringList &formato, const TOpcoesDaImportacao &opcoes);

// The value of a format expression as a row takes it, in the system's own forms whatever the
// workstation's: dates as the return files give them ("dd/mm/aaaa", "aaaammdd", ...), amounts
// with "," as the decimal separator (and "." for thousands), or "." when no "," is present.
QDate DataDaImportacao(const QVariant &valor, bool &ok);
double ValorDaImportacao(const QVariant &valor, bool &ok);
