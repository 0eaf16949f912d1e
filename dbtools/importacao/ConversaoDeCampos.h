#pragma once
// How one field of the former DOS version's records becomes one column and one value: the
// rules in the order they are tried, the binary layouts they decode, and when a column is left
// out so that the destination's default applies. Values come back as values, to be bound.
#include "Repositorio/core/Excecoes.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

struct TInfoTabelaDicionario;
namespace db {
struct ColumnInfo;
}

namespace dbtools {

// An amount whose magnitude is not above it is zero.
inline constexpr double kToleranciaDaImportacao = 0.0000004;

// A binary number as the statement carries it: to 15 significant digits; none when zero.
std::optional<double> NumeroImportado(double valor);
// Its text: the general form, "." as the decimal separator whatever the settings.
QString TextoDoNumero(double valor);

// The customers' and suppliers' statistics kept as counters.
bool CampoDeEstatistica(const QString &tabela, const QString &coluna);

// The instalment list of VCTOS: entries of 11 bytes (kind 'P' or 'Q', a 16-bit day count from 0
// to 9999, a double share from 0.001 to 100) up to the field's end or a blank entry.
bool VctosValidos(const QByteArray &bytes);
// Three lines an entry (kind, days, share with the Brazilian comma), CR LF between them.
QString VctosParaTexto(const QByteArray &bytes);

// A date kept as CCYYMMDD; none when blank or not a date of the calendar.
std::optional<QDate> DataDoDbf(const QByteArray &bytes);

// A source field of the current record as the rules see it.
struct TCampoDeOrigem {
    QString Nome;
    char Tipo = 'C';
    QByteArray Bytes;   // raw, the field's whole width
    QString Texto;      // decoded from the OEM page
    QString Memo;
    double Numero = 0;  // the engine's reading of a numeric field
};

// A destination column: its catalogue entry and its dictionary kind (0 without entry).
struct TColunaDeDestino {
    const db::ColumnInfo *Coluna = nullptr;
    char TipoNoDicionario = 0;
};

enum class ERegraDeCampo { DoubleBinario, ColunaDeValor, Vencimentos, Contador, Comum };

// The rules in the order they are tried; the first that applies takes the field.
struct TRegraDeCampo {
    ERegraDeCampo Regra;
    const char *Descricao;
    bool (*Aplica)(const TCampoDeOrigem &, const QString &destino, const TColunaDeDestino &, const QString &tabela);
};
const std::vector<TRegraDeCampo> &RegrasDosCampos();

// The outcome for one field: no destination column, left out, or the column and its value.
struct TConversaoDoCampo {
    enum { SemColuna, Omitido, Valor } Resultado = Omitido;
    QString Coluna;   // as the catalogue names it
    QVariant ValorConvertido;
    ERegraDeCampo Regra = ERegraDeCampo::Comum;
};

// `colunas` are the destination's; `contadorDeZeros` the table's (1 at its start), which
// numbered columns take for a source 0. `caminho` names the file in the VCTOS messages.
TConversaoDoCampo ConverterCampo(const TCampoDeOrigem &campo, const QString &tabela, const std::vector<db::ColumnInfo> &colunas,
                                 const TInfoTabelaDicionario *dicionario, int &contadorDeZeros, const QString &caminho);

// A value its column cannot take (text that is no number in a numeric column): the record is
// refused, as the server would refuse its statement; the table goes on.
class EValorRecusado : public EErro {
public:
    using EErro::EErro;
};

// A text as a value of the column: numbers checked ("," read as "."), dates read without the
// workstation's settings (null when not a date), text without trailing blanks and cut to a
// sized column. Raises `EValorRecusado` for a number that is not one.
QVariant ValorDaColuna(const db::ColumnInfo &coluna, const QString &texto);

// One row of BSEBEM packed in the former version's C__SDOBSE: four slots of 17 bytes (an 'I'
// when in use, the asset's value and its depreciation as doubles).
struct TValorBaseDoBem {
    int Grupo = 0;
    double Valor = 0;
    double Depreciacao = 0;
};
std::vector<TValorBaseDoBem> ValoresBaseDoBem(const QByteArray &bytes);

}
