#pragma once
// The electronic note's record `LoteEnvioNFE`: its status values and their texts, the
// contingency mark, the steps that move the status, the files each step writes and the rule
// that enables the desk's commands, as tables.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>

namespace nfe {

// "0" to "9" without "8"; the list shows the text.
struct SituacaoDaNota {
    const char *Valor;
    const char *Texto;
};
std::span<const SituacaoDaNota> SituacoesDaNota();
// The text of a stored status; "Não Gerado" for none.
QString TextoDaSituacao(const QString &statusInterno);
// The status as the guards read it: a text that is not a number counts as 0.
int StatusComoInteiro(const QVariant &statusInterno);

// The mark a generation stores for its emission type: "2" as "S", "3", "5", "6", "7" and "9"
// as themselves, any other "N".
struct MarcaDeContingencia {
    const char *TipoEmissao;
    const char *Marca;
};
std::span<const MarcaDeContingencia> MarcasDeContingencia();
QString MarcaDoTipoDeEmissao(const QString &tipoEmissao);
// The mark as the list shows it: a stored "S" as "2", a null as "N".
QString MarcaListada(const QVariant &marca);
// A mark other than "N" (and not empty) means the note was generated in contingency.
bool GeradaEmContingencia(const QString &marcaListada);

// The steps that move a note and the statuses they start from.
enum class PassoDaNota { Geracao, GeracaoEmContingencia, Assinatura, Validacao, Envio, BuscaDoResultado, Consulta, Cancelamento, CartaDeCorrecao };
struct TransicaoDaNota {
    PassoDaNota Passo;
    const char *De; // the statuses it starts from
    const char *Para;
};
std::span<const TransicaoDaNota> TransicoesDaNota();
// The statuses a step starts from, as the `in (...)` of its conditional update: "'0','1'".
QString StatusDeOrigem(PassoDaNota passo);

// The files of the steps, per model: the branch's folder column, the key used and the suffix.
enum class ArquivoDaNota { Geracao, Assinatura, Autorizacao, ProcNFeRefeito, Cancelamento, CartaDeCorrecao };
struct RegraDeArquivo {
    ArquivoDaNota Arquivo;
    bool NFCe;
    const char *ColunaDaFilial;
    bool Chave43; // the document query's 43 characters, else the record's 44
    const char *Sufixo;
};
std::span<const RegraDeArquivo> RegrasDeArquivo();
const RegraDeArquivo &RegraDoArquivo(ArquivoDaNota arquivo, bool nfce);
// The full name: the folder as stored, the platform's separator (none when it ends with one), the key trimmed (a correction letter's
// behind "CCe#<n>_") and the suffix.
QString NomeDoArquivo(ArquivoDaNota arquivo, bool nfce, const QString &pasta, const QString &chave, int sequenciaDaCarta = 0);

// The batch identifier of a record: its key in 15 digits.
QString LoteDoRegistro(qint64 idDadosNfe);

// The selected row as the enabling rule reads it.
struct LinhaDoBalcao {
    QVariant StatusInterno;
    QString Contigencia; // as listed ("N", "2", ...)
    qint64 NUMDOC = 0;
    qint64 NUMINT = 0;
    int CCeNumeroCorrecao = 0;
};
// The controls the rule sets, by their names.
const QStringList &ControlesDaRegra();
struct EstadoDosControles {
    // in the order of ControlesDaRegra()
    QList<bool> Habilitado;
    bool Valor(const QString &controle) const;
};
// The enabling rule of the desk over the selected row, "Numerar notas" ticked or not and the
// desk's model.
EstadoDosControles RegraDeHabilitacao(const LinhaDoBalcao &linha, bool numerarNotas, bool nfce);

} // namespace nfe
