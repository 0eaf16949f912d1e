/*
 * Turns one source field into a destination column and a value ready to bind, or decides that the
 * column is left out of the insert. ConverterCampo finds the column by name, takes the first rule
 * of an ordered table that accepts the field and decodes the bytes as that rule says; the common
 * rule goes by the xBase type and passes text on to ValorDaColuna. A null value stands for
 * omission, so zero amounts and blank text end there. The one state carried from call to call is
 * the zero counter, which the caller owns.
 */
#include "dbtools/importacao/ConversaoDeCampos.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Catalog.h"
#include "platform/db/FieldFormat.h"
#include "platform/xbase/Dbf.h"

#include <QtEndian>
#include <cmath>

namespace dbtools {

namespace {

// Compares whole names only. The pointer goes into the caller's vector, so it is good only while
// that vector lives and is not changed; null means no such column.
const db::ColumnInfo *ColunaPorNome(const std::vector<db::ColumnInfo> &colunas, const QString &nome)
{
    for (const db::ColumnInfo &c : colunas)
        if (c.name.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool ColunaDecimal(const db::ColumnInfo &c)
{
    return c.type == db::ColumnType::Double || c.type == db::ColumnType::Numeric || c.type == db::ColumnType::Currency;
}

// Boolean counts as whole, so a numeric field bound for such a column is rounded and sent as an
// integer, not as a double.
bool ColunaInteira(const db::ColumnInfo &c)
{
    return c.type == db::ColumnType::Integer || c.type == db::ColumnType::SmallInt || c.type == db::ColumnType::BigInt ||
           c.type == db::ColumnType::Boolean;
}

bool ColunaDeData(const db::ColumnInfo &c)
{
    return c.type == db::ColumnType::DateTime;
}

// The match is exact and case-sensitive, on the name already stripped of its "C__" prefix. These
// columns hold an 8-byte double, while those of DestinoDeValorEstendido are read with
// readExtended; a name put in the wrong list would be decoded with the wrong layout.
bool DestinoDeValorDouble(const QString &d)
{
    return d == u"VALORCB" || d == u"VALORCD" || d == u"VALORDP";
}

bool DestinoDeValorEstendido(const QString &d)
{
    return d == u"VALBEM" || d == u"VALDEP";
}

// A whole number as the former version read it: leading blanks skipped, digits up to the
// first other character; none without a digit.
std::optional<int> Inteiro(const QByteArray &b)
{
    int i = 0;
    while (i < b.size() && b.at(i) == ' ')
        ++i;
    // DataDoDbf passes slices of at most four bytes, so n stays within 9999 and cannot overflow.
    int n = 0;
    const int inicio = i;
    for (; i < b.size() && b.at(i) >= '0' && b.at(i) <= '9'; ++i)
        n = n * 10 + (b.at(i) - '0');
    if (i == inicio)
        return std::nullopt;
    return n;
}

struct TParcelaDosVctos {
    char Tipo;
    int Dias;
    double Parte;
};

// The entries; none when one breaks a bound or the list does not begin with 'P' or 'Q'.
std::optional<std::vector<TParcelaDosVctos>> Parcelas(const QByteArray &b)
{
    // The first byte is tested apart because the loop below stops at a blank: without this a field
    // of blanks would pass as a valid empty list.
    if (b.isEmpty() || (b.at(0) != 'P' && b.at(0) != 'Q'))
        return std::nullopt;
    std::vector<TParcelaDosVctos> lista;
    // Only whole entries are read. A field of 25 bytes gives entries at 0 and 11, and its last 3
    // bytes are ignored because 22 + 11 exceeds 25.
    for (int o = 0; o + 11 <= b.size() && b.at(o) != ' '; o += 11) {
        const char tipo = b.at(o);
        const int dias = qFromLittleEndian<qint16>(b.constData() + o + 1);
        // The entry is 1 byte of kind, 2 of days and 8 of share, 11 in all. The loop's bound
        // guarantees that the eight bytes from o + 3 exist, which the unchecked dereference relies
        // on.
        const double parte = *xbase::readDouble(b, o + 3);
        // The range is written as a negated test so that a NaN share, for which both comparisons
        // are false, is rejected as well. One bad entry discards the whole list.
        if ((tipo != 'P' && tipo != 'Q') || dias < 0 || dias > 9999 || !(parte >= 0.001 && parte <= 100))
            return std::nullopt;
        lista.push_back({tipo, dias, parte});
    }
    return lista;
}

// Eight characters may also be plain text, so the dictionary has to say 'F' and the column has to
// be decimal before the bytes are taken as a double. Without a dictionary entry the kind is 0 and
// the rule does not apply.
bool AplicaDoubleBinario(const TCampoDeOrigem &f, const QString &, const TColunaDeDestino &d, const QString &)
{
    return d.TipoNoDicionario == 'F' && f.Tipo == 'C' && f.Bytes.size() == 8 && ColunaDecimal(*d.Coluna);
}

// The prefix is looked for in the source name, since destino has already lost it.
bool AplicaColunaDeValor(const TCampoDeOrigem &f, const QString &destino, const TColunaDeDestino &, const QString &)
{
    return f.Nome.startsWith(QLatin1String("C__")) && (DestinoDeValorDouble(destino) || DestinoDeValorEstendido(destino));
}

bool AplicaVencimentos(const TCampoDeOrigem &, const QString &destino, const TColunaDeDestino &, const QString &)
{
    return destino.compare(QLatin1String("VCTOS"), Qt::CaseInsensitive) == 0;
}

bool AplicaContador(const TCampoDeOrigem &, const QString &destino, const TColunaDeDestino &, const QString &tabela)
{
    return CampoDeEstatistica(tabela, destino);
}

bool AplicaComum(const TCampoDeOrigem &, const QString &, const TColunaDeDestino &, const QString &)
{
    return true;
}

// Bytes that gave no number and a number that counts as zero both end as null, which the caller
// turns into an omitted column.
QVariant Numero(std::optional<double> x)
{
    if (!x)
        return {};
    const std::optional<double> n = NumeroImportado(*x);
    return n ? QVariant(*n) : QVariant();
}

}

std::optional<double> NumeroImportado(double valor)
{
    // Negated so that NaN also counts as zero. For instance 0.0000003 gives none, while 0.000001
    // is kept.
    if (!(std::fabs(valor) > kToleranciaDaImportacao))
        return std::nullopt;
    // The trip through text drops binary noise: 0.30000000000000004 comes back as 0.3.
    return TextoDoNumero(valor).toDouble();
}

QString TextoDoNumero(double valor)
{
    return QString::number(valor, 'g', 15);
}

bool CampoDeEstatistica(const QString &tabela, const QString &coluna)
{
    static const struct {
        const char *tabela;
        QStringList colunas;
    } estatisticas[] = {
        {"CLIENTE", {QStringLiteral("NUMATRASO"), QStringLiteral("NUMCOMPP"), QStringLiteral("DIASATRASO"), QStringLiteral("NUMCOMPV")}},
        {"FORNEC",
         {QStringLiteral("NUMATRASO"), QStringLiteral("NUMCOMPP"), QStringLiteral("NUMCOMPV"), QStringLiteral("NUMPEDVENC"),
          QStringLiteral("DIASATRASO"), QStringLiteral("ESTNUMVENC")}},
    };
    for (const auto &e : estatisticas)
        if (tabela.compare(QLatin1String(e.tabela), Qt::CaseInsensitive) == 0)
            return e.colunas.contains(coluna, Qt::CaseInsensitive);
    return false;
}

bool VctosValidos(const QByteArray &bytes)
{
    return Parcelas(bytes).has_value();
}

// An entry of kind P, 30 days and share 50.5 becomes "P", "30" and "50,5" on three lines. A broken
// list gives empty text, so callers that must tell it apart ask VctosValidos first.
QString VctosParaTexto(const QByteArray &bytes)
{
    const auto lista = Parcelas(bytes);
    if (!lista)
        return {};
    // The database check reads the share back with the Brazilian comma.
    QStringList linhas;
    for (const TParcelaDosVctos &p : *lista)
        linhas << QString(QChar::fromLatin1(p.Tipo)) << QString::number(p.Dias)
               << QString::number(p.Parte, 'g', 15).replace(u'.', u',');
    return linhas.join(QStringLiteral("\r\n"));
}

std::optional<QDate> DataDoDbf(const QByteArray &bytes)
{
    // The length is checked before slicing; bytes after the eighth are ignored. Since Inteiro
    // skips leading blanks, "2024 229" reads as 29 February 2024, while "20230229" has its three
    // numbers but fails the calendar check below.
    if (bytes.trimmed().isEmpty() || bytes.size() < 8)
        return std::nullopt;
    const auto ano = Inteiro(bytes.mid(0, 4));
    const auto mes = Inteiro(bytes.mid(4, 2));
    const auto dia = Inteiro(bytes.mid(6, 2));
    if (!ano || !mes || !dia)
        return std::nullopt;
    const QDate d(*ano, *mes, *dia);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

const std::vector<TRegraDeCampo> &RegrasDosCampos()
{
    // A field one rule takes is not offered to the next: a value field that is also a binary
    // double goes into its column once.
    static const std::vector<TRegraDeCampo> regras{
        {ERegraDeCampo::DoubleBinario, "double binário numa coluna decimal", AplicaDoubleBinario},
        {ERegraDeCampo::ColunaDeValor, "colunas de valor em binário (C__)", AplicaColunaDeValor},
        {ERegraDeCampo::Vencimentos, "lista de vencimentos (VCTOS)", AplicaVencimentos},
        {ERegraDeCampo::Contador, "contador de estatística", AplicaContador},
        {ERegraDeCampo::Comum, "campo comum pelo tipo do xBase", AplicaComum},
    };
    return regras;
}

TConversaoDoCampo ConverterCampo(const TCampoDeOrigem &campo, const QString &tabela, const std::vector<db::ColumnInfo> &colunas,
                                 const TInfoTabelaDicionario *dicionario, int &contadorDeZeros, const QString &caminho)
{
    TConversaoDoCampo r;
    const QString destino = campo.Nome.startsWith(QLatin1String("C__")) ? campo.Nome.mid(3) : campo.Nome;
    const db::ColumnInfo *coluna = ColunaPorNome(colunas, destino);
    // A missing column is normally just reported to the caller. VCTOS is the exception and raises,
    // so an instalment list is not dropped unnoticed.
    if (!coluna) {
        if (destino.compare(QLatin1String("VCTOS"), Qt::CaseInsensitive) == 0)
            throw EErro(QStringLiteral("Campo \"VCTOS\" não foi criado na tabela \"%1\" portanto não será convertido. Para converter "
                                       "criá-lo manualmente como 'text'")
                            .arg(caminho));
        r.Resultado = TConversaoDoCampo::SemColuna;
        return r;
    }
    r.Coluna = coluna->name;
    TColunaDeDestino d{coluna, 0};
    if (dicionario)
        if (const TInfoCampoDicionario *c = ObterInfoCampoDaTabela(coluna->name, dicionario))
            d.TipoNoDicionario = c->Tipo;

    // Ends a rule: null becomes Omitido, anything else Valor. It fills the shared result, so the
    // column and the rule set before it are kept.
    const auto valor = [&r](const QVariant &v) {
        r.Resultado = v.isNull() ? TConversaoDoCampo::Omitido : TConversaoDoCampo::Valor;
        r.ValorConvertido = v;
        return r;
    };
    for (const TRegraDeCampo &regra : RegrasDosCampos()) {
        if (!regra.Aplica(campo, destino, d, tabela))
            continue;
        r.Regra = regra.Regra;
        switch (regra.Regra) {
        case ERegraDeCampo::DoubleBinario:
            return valor(Numero(xbase::readDouble(campo.Bytes)));
        case ERegraDeCampo::ColunaDeValor:
            return valor(Numero(DestinoDeValorDouble(destino) ? xbase::readDouble(campo.Bytes) : xbase::readExtended(campo.Bytes)));
        case ERegraDeCampo::Vencimentos:
            // The list is stored as text of several lines and variable length, so a column that is
            // not both textual and long is an error of the table's structure, raised even when
            // this record's list is blank.
            if (!isTextColumn(*coluna) || !isLongColumn(*coluna))
                throw EErro(QStringLiteral("Campo \"VCTOS\" na tabela \"%1\" deve ser do tipo 'text'").arg(caminho));
            return valor(VctosValidos(campo.Bytes) ? QVariant(VctosParaTexto(campo.Bytes)) : QVariant());
        case ERegraDeCampo::Contador: {
            const std::optional<int> n = xbase::readCounter(campo.Bytes);
            return valor(n && *n != 0 ? QVariant(*n) : QVariant());
        }
        case ERegraDeCampo::Comum:
            break;
        }
        QString texto;
        switch (campo.Tipo) {
        case 'D': {
            const std::optional<QDate> data = DataDoDbf(campo.Bytes);
            return valor(data ? QVariant(data->startOfDay()) : QVariant());
        }
        case 'N':
        case 'F':
            // A nonzero number keeps its value, rounded to the nearest whole for integer columns.
            // A zero in a numbered column ('S') takes the counter and advances it, so with the
            // counter at 1 the first two zeros become 1 and 2; in other columns a zero is omitted.
            if (const std::optional<double> n = NumeroImportado(campo.Numero))
                return valor(ColunaInteira(*coluna) ? QVariant(qint64(std::llround(*n))) : QVariant(*n));
            if (d.TipoNoDicionario == 'S')
                return valor(QVariant(contadorDeZeros++));
            return valor({});
        case 'M':
            texto = campo.Memo;
            break;
        default:
            texto = campo.Texto;
        }
        // blanks and control characters around the text go
        qsizetype i = 0, j = texto.size();
        // Every code up to the blank is trimmed, NUL and tabs included.
        while (i < j && texto.at(i).unicode() <= ' ')
            ++i;
        while (j > i && texto.at(j - 1).unicode() <= ' ')
            --j;
        texto = texto.mid(i, j - i);
        // Blank text is left out here, before it could reach the number check of ValorDaColuna and
        // be refused.
        return valor(texto.isEmpty() ? QVariant() : ValorDaColuna(*coluna, texto));
    }
    return r;
}

QVariant ValorDaColuna(const db::ColumnInfo &coluna, const QString &texto)
{
    if (ColunaInteira(coluna) || ColunaDecimal(coluna)) {
        QString n;
        try {
            n = NumeroParaLiteralSQL(texto);
        } catch (const EErro &) {
            throw EValorRecusado(QStringLiteral("'%1' não é um número válido para o campo %2").arg(texto.trimmed(), coluna.name));
        }
        // A fraction in a whole-number column goes on as a double rather than being cut here.
        if (ColunaInteira(coluna) && !n.contains(u'.'))
            return n.toLongLong();
        return n.toDouble();
    }
    if (ColunaDeData(coluna)) {
        const QDateTime dt = db::parseDateTimeText(texto.trimmed());
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    QString t = texto;
    while (!t.isEmpty() && t.back() == u' ')
        t.chop(1);
    // The cut applies to sized columns only; long ones and those without a defined size keep the
    // whole text.
    if (coluna.definedSize > 0 && !isLongColumn(coluna))
        t.truncate(coluna.definedSize);
    return t;
}

std::vector<TValorBaseDoBem> ValoresBaseDoBem(const QByteArray &bytes)
{
    std::vector<TValorBaseDoBem> r;
    // A slot is 1 byte of mark and two doubles, 17 in all, so four need 68 bytes; a shorter field
    // yields the slots that fit whole. Grupo is the slot's position, not a running count: with
    // slots 0 and 2 in use the groups are 0 and 2.
    for (int g = 0; g < 4 && (g + 1) * 17 <= bytes.size(); ++g) {
        const int o = g * 17;
        if (bytes.at(o) != 'I')
            continue;
        const double valor = *xbase::readDouble(bytes, o + 1);
        const double depreciacao = *xbase::readDouble(bytes, o + 9);
        // A slot is dropped only when both amounts count as zero; if one of them is significant,
        // both are stored.
        if (!NumeroImportado(valor) && !NumeroImportado(depreciacao))
            continue;
        r.push_back({g, TextoDoNumero(valor).toDouble(), TextoDoNumero(depreciacao).toDouble()});
    }
    return r;
}

}
