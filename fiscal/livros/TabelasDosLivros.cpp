/*
 * Builds the SQL text for several tax books and turns the rows it yields into printable lines with
 * totals. A Calcular function takes rows as TLinhaDoLivro and adds blanks, formatted codes and one
 * vector of sums per line. The paginated books then pass both to Paginar, which gives each line
 * its sheet and adds up the sheets and the book. Most of the calculations see a new document or
 * group by comparing a row with the one before, so rows must arrive in the statement's order. The
 * ICMS and IPI assessments work instead from figures already summed, placed by position against
 * fixed tables of numbered lines.
 */
#include "fiscal/livros/TabelasDosLivros.h"

#include "Repositorio/core/ValorPorExtenso.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace fiscal {

// Puts a point after the first digit and keeps at most three characters after it, so "5102" gives
// "5.102". Text under two characters, a null value included, comes back trimmed but without a
// point.
QString FormatarCFOP(const QVariant &cfop)
{
    const QString t = cfop.toString().trimmed();
    if (t.size() < 2)
        return t;
    return t.left(1) + u'.' + t.mid(1, 3);
}

// Sheet numbers count from the book's first page: with paginaInicial 10, page 1 is sheet 10 and
// page 3 is sheet 12.
int NumeroDaFolha(int paginaInicial, int pagina)
{
    return paginaInicial + pagina - 1;
}

// Sums of doubles rarely cancel to exactly 0, so anything closer to it than this tolerance counts
// as zero, on either side.
bool Zero(double valor)
{
    return std::fabs(valor) < 0.0000004;
}

namespace {

// These two conditions must list the same blocks. They split the rows between the ST member and
// the others, and a block named in just one of them would be counted twice or left out.
const char *const kBlocosST = "f.Bloco in ('ICMS ST DOCPAG ENTRADA', 'ICMS ST DOCREC ENTRADA')";
const char *const kSemST = "f.Bloco not in ('ICMS ST DOCPAG ENTRADA', 'ICMS ST DOCREC ENTRADA')";

}

// One entry per SELECT of the entries statement. The ICMIPI and Codigo pair of an entry is what
// TotaisDoRegistroDeEntradas matches to choose a total; ST and DIFA share code 4, so the code
// alone would not tell them apart. An aliquot of "0" marks a member with no aliquot to group by.
const std::vector<TMembroDasEntradas> &MembrosDoRegistroDeEntradas()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const std::vector<TMembroDasEntradas> membros{
        {11, "ICMS", "1", "f.AliqICMS", "sum(f.BASECALC)", "sum(f.ICM)", "f.CODOBS", "f.ComplementoCodobs",
         "(coalesce(f.BASECALC, 0) > 0 or coalesce(f.ICM, 0) > 0)", nullptr},
        {12, "ICMS", "2", "0", "sum(f.[Isentas ICMS])", "0", "f.CODOBS", "f.ComplementoCodobs", "coalesce(f.[Isentas ICMS], 0) > 0", nullptr},
        // a document without any ICMS value is still listed, here with base 0
        {13, "ICMS", "3", "0", "sum(coalesce(f.[Outras ICMS], 0))", "0", "f.CODOBS", "f.ComplementoCodobs",
         "(coalesce(f.[Outras ICMS], 0) > 0 or coalesce(f.[Outras ICMS], 0) + coalesce(f.[Isentas ICMS], 0) + coalesce(f.BASECALC, 0)"
         " + coalesce(f.ICM, 0) = 0)",
         nullptr},
        {14, "ST", "4", "f.AliqICMS", "sum(f.BASESTRIB)", "sum(f.ICMSSTRIB)", "f.CODOBS", "f.ComplementoCodobs", "coalesce(f.BASESTRIB, 0) > 0",
         nullptr},
        {15, "DIFA", "4", "f.AliquotaDifAliq", "sum(f.Valorlcto)", "sum(f.DIFALIQ)", "f.CODOBS", "f.ComplementoCodobs", "1 = 1",
         "sum(coalesce(f.DIFALIQ, 0)) > 0"},
        {21, "IPI", "1", "0", "sum(f.BaseIPI)", "sum(f.IPI)", "f.CODOBSIPI", "''", "coalesce(f.BaseIPI, 0) > 0", nullptr},
        {22, "IPI", "2", "0", "sum(f.ISENTASIPI)", "0", "f.CODOBSIPI", "''", "coalesce(f.ISENTASIPI, 0) > 0", nullptr},
        {23, "IPI", "3", "0", "sum(f.OUTRASIPI)", "0", "f.CODOBSIPI", "''", "coalesce(f.OUTRASIPI, 0) > 0", nullptr},
    };
    // The order of the entries is also the order of the SELECTs, and the first SELECT gives the
    // union its column names.
    return membros;
}

// Joins one grouped SELECT per member with "union all", so a document yields as many rows as it
// has kinds of value. For example, a document with a taxed base and an exempt part under one CFOP
// gives a row of Ordem 11 and one of Ordem 12. The statement is returned as a list of lines.
QStringList ConsultaDoRegistroDeEntradas()
{
    // the branch's entries read once for every member
    QStringList sql{QStringLiteral("with f as (select * from FDocfinRegFisNova(:DATAINI, :DATAFIM) r where r.MOVIMENTO = 'Entrada' and r.FILIAL = :FILIAL)")};
    // Keeps "union all" between members, without one before the first.
    bool primeiro = true;
    for (const TMembroDasEntradas &m : MembrosDoRegistroDeEntradas()) {
        if (!primeiro)
            sql << QStringLiteral("union all");
        primeiro = false;
        const QString ordem = QString::number(m.Ordem);
        // The ST member reads the ST blocks and the rest read everything outside them, so the tax
        // substitution rows do not enter the ordinary bases.
        const bool st = QLatin1String(m.ICMIPI) == QLatin1String("ST");
        // the document first: the rows it sorts differ there at once, not after texts they share
        QString grupo = QString::fromUtf8("group by f.NUMINT, f.CODFIS, %1, %2, f.CODDOC, f.DATAEMI, f.DATMOV, f.ESTADO, f.FILIAL, f.MOVIMENTO, f.NUMCAD, "
                                          "f.NUMDOC, f.[Situação], f.Tipo, f.SERDOC")
                            .arg(QString::fromUtf8(m.Observacao),
                                 QString::fromUtf8(m.Complemento) == u"''" ? QStringLiteral("f.CODOBSIPI") : QString::fromUtf8(m.Complemento));
        // The aliquot is selected without an aggregate, so it has to be grouped too. The literal
        // "0" is a constant, needs no grouping and is left out.
        if (QLatin1String(m.Aliquota) != QLatin1String("0"))
            grupo += QStringLiteral(", ") + QString::fromUtf8(m.Aliquota);
        // The aliquot difference is also split by the ICMS aliquot, though the row shows
        // AliquotaDifAliq. A document with ICMS at 7 and at 12 can therefore give two rows of this
        // member.
        if (m.Ordem == 15)
            grupo += QStringLiteral(", f.AliqICMS");
        // Each member must give the same columns in the same order, since a union pairs them by
        // position. The book value is averaged, not summed: two fiscal rows that both carry a
        // total of 100 give 100, not 200. The filter's marker stands before the grouping, so a
        // filter put there drops rows before they are summed.
        sql << QString::fromUtf8("select %1 as AliqICMS, %2 as Base, %3 as Observacao, %4 as ComplementoCodobs, f.CODDOC as [Espécie],")
                   .arg(QString::fromUtf8(m.Aliquota), QString::fromUtf8(m.Base), QString::fromUtf8(m.Observacao), QString::fromUtf8(m.Complemento))
            << QString::fromUtf8("  f.CODFIS as [Código fiscal], f.DATAEMI as [Emissão], f.DATMOV as DATMOV, f.ESTADO as [UF Dest.], f.FILIAL as FILIAL,")
            << QString::fromUtf8("  %1 as Imposto, f.MOVIMENTO as Movimento, f.NUMCAD as Emitente, f.NUMDOC as [Número], f.NUMINT as NUMINT,")
                   .arg(QString::fromUtf8(m.Imposto))
            << QString::fromUtf8("  f.[Situação] as [Situação], f.Tipo as Tipo, f.SERDOC as [Série], avg(f.VALORCONTABILTOTAL) as [Valor Contábil],")
            << QStringLiteral("  '%1' as ICMIPI, '%2' as CODIGO, %3 as Ordem").arg(QString::fromUtf8(m.ICMIPI), QString::fromUtf8(m.Codigo), ordem)
            << QStringLiteral("from f")
            << QStringLiteral("where %1 and %2")
                   .arg(QString::fromUtf8(st ? kBlocosST : kSemST), QString::fromUtf8(m.Condicao))
            << QStringLiteral("/*WHERE*/") << grupo;
        // Manter tests a sum, which a where clause cannot do, so it goes after the grouping. The
        // aliquot difference uses it to drop groups whose total is not above zero.
        if (m.Manter)
            sql << QStringLiteral("having ") + QString::fromUtf8(m.Manter);
    }
    // the CFOP before the kind, so a document's lines of one CFOP stand together
    sql << QString::fromUtf8("order by DATMOV, [Espécie], [Série], [Número], NUMINT, [Código fiscal], Ordem");
    return sql;
}

// Ties each kind and code to the variables that receive its base and tax. The entry with null
// ICMIPI is the document's book value, counted once per document and not by kind. The order fixes
// each variable's place in the vectors of sums, so a new entry moves those after it.
const std::vector<TTotalDoLivro> &TotaisDoRegistroDeEntradas()
{
    static const std::vector<TTotalDoLivro> totais{
        {nullptr, nullptr, "TOTCONTABIL", nullptr},
        {"ICMS", "1", "TOTBASEICM", "TOTICMS"},
        {"ICMS", "2", "TOTISENTASICM", nullptr},
        {"ICMS", "3", "TOTOUTRASICM", nullptr},
        {"DIFA", "4", "TOTDIFA", "TOTICMDIFA"},
        {"ST", "4", "TOTST", "TOTICMST"},
        {"IPI", "1", "TOTBASEIPI", "TOTIPI"},
        {"IPI", "2", "TOTISENTASIPI", nullptr},
        {"IPI", "3", "TOTOUTRASIPI", nullptr},
    };
    return totais;
}

// Replaces the first three characters, expected to be "TOT": "TOTICMS" gives "TOTGERICMS". The
// prefix is not checked.
QString VariavelDoTotalGeral(const QString &variavel)
{
    return QStringLiteral("TOTGER") + variavel.mid(3);
}

// Flattens the table into one name per sum: the base, then its tax if there is one. The
// calculations advance their index in this same order, so position k here names the sum at
// position k of a sheet or of the book.
QStringList VariaveisDosTotais(const std::vector<TTotalDoLivro> &totais)
{
    QStringList v;
    for (const TTotalDoLivro &t : totais) {
        v << QString::fromUtf8(t.VariavelDaBase);
        if (t.VariavelDoImposto)
            v << QString::fromUtf8(t.VariavelDoImposto);
    }
    return v;
}

// Finds a value by its column's name, ignoring case, and takes the first match. An unknown column,
// or one with no value at its place, gives an invalid QVariant, which reads as empty text or 0.
QVariant TLinhaDoLivro::Valor(const QString &coluna) const
{
    for (qsizetype i = 0; i < Colunas.size(); ++i)
        if (Colunas[i].compare(coluna, Qt::CaseInsensitive) == 0)
            return Valores.value(i);
    return {};
}

// The names given here are appended, in their order, to each list passed to De.
TColunasAcrescidas::TColunasAcrescidas(QStringList novas) : novas_(std::move(novas)) {}

// Remembers the last list and its extended form, so a run of lines with the same columns shares
// one extended list instead of building one each. The reference is to a member and its content
// changes when another list comes, so copy it if it must be kept.
const QStringList &TColunasAcrescidas::De(const QStringList &colunas)
{
    // lists shared with the one before compare by their data alone
    if (!feito_ || colunas != antes_) {
        antes_ = colunas;
        depois_ = colunas + novas_;
        feito_ = true;
    }
    // The copy a caller takes shares its data with this list, as Qt's lists do, until one of them
    // is changed.
    return depois_;
}

namespace {

// Reads a line's values by their columns' places, found again only when a line's list of
// columns is not the one before (the lines of one statement share theirs); a name matches as
// `TLinhaDoLivro::Valor` matches it, case aside.
class TLeitorDeColunas {
public:
    // Places start at -1, meaning not found. The names' order decides the index that operator[]
    // takes.
    explicit TLeitorDeColunas(QStringList nomes) : nomes_(std::move(nomes)), lugares_(size_t(nomes_.size()), -1) {}
    // Call this for each line before reading with operator[]. It keeps a pointer to the line, not
    // a copy, so the line must still exist when its values are read.
    void Ler(const TLinhaDoLivro &linha)
    {
        if (!feito_ || linha.Colunas != colunas_) {
            colunas_ = linha.Colunas;
            for (qsizetype k = 0; k < nomes_.size(); ++k) {
                // Clears the place left from the previous list, or a column missing from the new
                // one would still be read from its old position.
                lugares_[size_t(k)] = -1;
                for (qsizetype i = 0; i < colunas_.size(); ++i)
                    if (colunas_[i].compare(nomes_[k], Qt::CaseInsensitive) == 0) {
                        lugares_[size_t(k)] = int(i);
                        // Stops at the first match, so repeated column names resolve as they do in
                        // TLinhaDoLivro::Valor.
                        break;
                    }
            }
            feito_ = true;
        }
        linha_ = &linha;
    }
    QVariant operator[](int nome) const
    {
        // The index is not checked against the list of names. A name absent from the line's
        // columns gives an invalid QVariant.
        const int lugar = lugares_[size_t(nome)];
        return lugar >= 0 ? linha_->Valores.value(lugar) : QVariant();
    }

private:
    QStringList nomes_, colunas_;
    std::vector<int> lugares_;
    const TLinhaDoLivro *linha_ = nullptr;
    bool feito_ = false;
};

}

namespace {

// The sheets of a book: each line's sheet, and the sums of the sheet it falls on.
void Paginar(TLivroCalculado &livro, const std::vector<std::vector<double>> &somasDasLinhas, int linhasPorFolha, size_t totais)
{
    // A sheet holds at least one line, so a size of zero or less cannot cause a division by zero
    // below.
    const int porFolha = std::max(1, linhasPorFolha);
    livro.SomasGerais.assign(totais, 0.0);
    // Rounds up: 101 lines at 50 per sheet make 3 sheets. An empty book still has one sheet, with
    // zero totals.
    livro.Folhas = livro.Linhas.empty() ? 1 : int((livro.Linhas.size() + size_t(porFolha) - 1) / size_t(porFolha));
    livro.SomasDasFolhas.assign(size_t(livro.Folhas), std::vector<double>(totais, 0.0));
    // Expects one vector of sums per line, each with at least as many values as there are totals.
    // A calculation that adds a line without its vector would shift the sums of the lines after
    // it, or read past the end.
    for (size_t i = 0; i < livro.Linhas.size(); ++i) {
        const size_t folha = i / size_t(porFolha);
        for (size_t t = 0; t < totais; ++t) {
            livro.SomasDasFolhas[folha][t] += somasDasLinhas[i][t];
            livro.SomasGerais[t] += somasDasLinhas[i][t];
        }
    }
    // each line carries its sheet's number and sums, for the sheet's footer to print
    TColunasAcrescidas folha({QStringLiteral("Folha")});
    for (size_t i = 0; i < livro.Linhas.size(); ++i) {
        TLinhaDoLivro &l = livro.Linhas[i];
        // The column and its value are added together so that names and values keep matching by
        // position. Sheets are numbered here from 1: at 50 per sheet, the line at index 49 is on
        // sheet 1 and the one at index 50 on sheet 2.
        l.Colunas = folha.De(l.Colunas);
        l.Valores << int(i / size_t(porFolha) + 1);
    }
}

// A missing, null or non-numeric value counts as 0 in the sums.
double Numero(const TLinhaDoLivro &l, const char *coluna)
{
    return l.Valor(QString::fromUtf8(coluna)).toDouble();
}

}

// Turns each row of the entries statement into one printed line. The document's own data show on
// its first line only, and the CFOP shows again when it changes. Each line fills the sums that
// match its kind and code, and Paginar then adds them by sheet.
TLivroCalculado CalcularRegistroDeEntradas(const std::vector<TLinhaDoLivro> &linhas, int linhasPorFolha)
{
    const std::vector<TTotalDoLivro> &totais = TotaisDoRegistroDeEntradas();
    const int nTotais = int(VariaveisDosTotais(totais).size());
    // These names index the list given to the reader just below. Both must keep the same order, or
    // values would be read from the wrong columns with no error.
    enum {
        cNUMINT, cCFOP, cICMIPI, cCODIGO, cObservacao, cComplemento, cDATMOV, cEspecie, cSerie, cNumero, cEmissao, cEmitente, cUF,
        cValorContabil, cBase, cAliqICMS, cImposto
    };
    TLeitorDeColunas origem({QStringLiteral("NUMINT"), QString::fromUtf8("Código fiscal"), QStringLiteral("ICMIPI"), QStringLiteral("CODIGO"),
                             QStringLiteral("Observacao"), QStringLiteral("ComplementoCodobs"), QStringLiteral("DATMOV"), QString::fromUtf8("Espécie"),
                             QString::fromUtf8("Série"), QString::fromUtf8("Número"), QString::fromUtf8("Emissão"), QStringLiteral("Emitente"),
                             QStringLiteral("UF Dest."), QString::fromUtf8("Valor Contábil"), QStringLiteral("Base"), QStringLiteral("AliqICMS"),
                             QStringLiteral("Imposto")});
    // one list for every line
    const QStringList colunas{QStringLiteral("DataDaEntrada"), QString::fromUtf8("Espécie"), QString::fromUtf8("Série"), QString::fromUtf8("Número"),
                              QString::fromUtf8("Emissão"), QStringLiteral("Emitente"), QStringLiteral("UF"), QString::fromUtf8("ValorContábil"),
                              QStringLiteral("CFOP"), QStringLiteral("ICMIPI"), QStringLiteral("CODIGO"), QStringLiteral("Base"),
                              QStringLiteral("AliqICMS"), QStringLiteral("Imposto"), QString::fromUtf8("Observações"), QStringLiteral("NUMINT"),
                              QStringLiteral("Primeira")};
    TLivroCalculado livro;
    // The output has one line for each row read, so the final size is known beforehand.
    livro.Linhas.reserve(linhas.size());
    std::vector<std::vector<double>> somas;
    somas.reserve(linhas.size());
    QVariant documentoAnterior = 0, cfopAnterior;
    for (const TLinhaDoLivro &linha : linhas) {
        origem.Ler(linha);
        const QVariant documento = origem[cNUMINT];
        // Compares with the previous row alone, so a document's rows must stand together. If they
        // came apart, its book value would be counted again at each new start.
        const bool primeira = documento.toLongLong() != documentoAnterior.toLongLong() || documentoAnterior.isNull();
        const QVariant cfop = origem[cCFOP];
        // Repeated CFOPs are left blank within a document, but the first line of a document shows
        // its own even when it equals the last one printed.
        const bool mostrarCfop = primeira || cfop.toString().trimmed() != cfopAnterior.toString().trimmed();
        documentoAnterior = documento;
        cfopAnterior = cfop;

        const QString kind = origem[cICMIPI].toString();
        const QString codigo = origem[cCODIGO].toString();
        const QString obs = origem[cObservacao].toString().trimmed();
        const QString complemento = origem[cComplemento].toString().trimmed();
        // Gives the document's data on its first line and an empty value on the lines that
        // continue it.
        const auto doc = [&](int coluna) { return primeira ? origem[coluna] : QVariant(); };
        TLinhaDoLivro l;
        l.Colunas = colunas;
        const QVariant base = origem[cBase], imposto = origem[cImposto];
        // The values follow the order of the column list above; an insertion in one needs the same
        // insertion in the other. The number of the document stays on every line, even where the
        // rest of its data is blank.
        l.Valores = QVariantList{doc(cDATMOV), doc(cEspecie), doc(cSerie), doc(cNumero), doc(cEmissao), doc(cEmitente), doc(cUF),
                                 doc(cValorContabil), mostrarCfop ? QVariant(FormatarCFOP(cfop)) : QVariant(), kind, codigo,
                                 base, origem[cAliqICMS], imposto,
                                 complemento.isEmpty() ? obs : obs + u' ' + complemento, documento, primeira};
        // Starts with a zero for each total, so that what does not belong to this line adds
        // nothing.
        std::vector<double> s(size_t(nTotais), 0.0);
        int k = 0;
        for (const TTotalDoLivro &t : totais) {
            // A total with a kind takes the line whose kind and code both match; the book value
            // takes the document's first line. For instance, an ICMS line of code 1 with base 1000
            // and tax 180 puts 1000 in TOTBASEICM and 180 in TOTICMS.
            const bool daLinha = t.ICMIPI ? kind == QLatin1String(t.ICMIPI) && codigo == QLatin1String(t.Codigo) : primeira;
            if (daLinha)
                s[size_t(k)] = t.ICMIPI ? base.toDouble() : origem[cValorContabil].toDouble();
            // The index moves on whether or not the line matched, to stay level with the list from
            // VariaveisDosTotais.
            ++k;
            if (t.VariavelDoImposto) {
                if (daLinha)
                    s[size_t(k)] = imposto.toDouble();
                ++k;
            }
        }
        livro.Linhas.push_back(std::move(l));
        somas.push_back(std::move(s));
    }
    // Pagination comes last because it needs the final number of lines and one vector of sums for
    // each.
    Paginar(livro, somas, linhasPorFolha, size_t(nTotais));
    return livro;
}

// The order is tied to the fixed positions written in CalcularRegistroDeSaidas: s[0] is the book
// value and s[8] the other values of the IPI. Changing it here means changing it there.
const QStringList &TotaisDoRegistroDeSaidas()
{
    static const QStringList totais{QStringLiteral("TOTVALORCONTABIL"), QStringLiteral("TOTBASEICMS"), QStringLiteral("TOTICMS"),
                                    QStringLiteral("TOTISENTASICMS"), QStringLiteral("TOTOUTRASICMS"), QStringLiteral("TOTBASEIPI"),
                                    QStringLiteral("TOTIPI"), QStringLiteral("TOTISENTASIPI"), QStringLiteral("TOTOUTRASIPI")};
    return totais;
}

// Each row already has its ICMS and IPI values side by side, unlike the entries, where each kind
// is a row. With comIPI it becomes two printed lines, otherwise one; the IPI totals are added up
// in both cases.
TLivroCalculado CalcularRegistroDeSaidas(const std::vector<TLinhaDoLivro> &linhas, bool comIPI, int linhasPorFolha)
{
    const int nTotais = int(TotaisDoRegistroDeSaidas().size());
    TLivroCalculado livro;
    std::vector<std::vector<double>> somas;
    QVariant documentoAnterior;
    const QStringList colunas{QString::fromUtf8("Espécie"), QString::fromUtf8("Série"), QString::fromUtf8("Número"), QStringLiteral("Dia"),
                              QStringLiteral("UF"), QString::fromUtf8("ValorContábil"), QStringLiteral("CFOP"), QStringLiteral("Tipo"),
                              QStringLiteral("Base"), QStringLiteral("AliqICMS"), QStringLiteral("Imposto"), QStringLiteral("Isentas"),
                              QStringLiteral("Outras"), QStringLiteral("Obs"), QStringLiteral("NUMINT"), QStringLiteral("Primeira")};
    for (const TLinhaDoLivro &origem : linhas) {
        const QVariant documento = origem.Valor(QStringLiteral("NUMINT"));
        // With no previous number the row opens a document, which covers the first row. After that
        // a change of NUMINT does, so the rows of one document must be adjacent.
        const bool primeira = documentoAnterior.isNull() || documento.toLongLong() != documentoAnterior.toLongLong();
        documentoAnterior = documento;
        const auto doc = [&](const char *coluna) { return primeira ? origem.Valor(QString::fromUtf8(coluna)) : QVariant(); };
        const QDate emissao = origem.Valor(QString::fromUtf8("Emissão")).toDate();
        TLinhaDoLivro icms;
        icms.Colunas = colunas;
        // Only the day of issue is printed, as two digits, and it is left blank when the date is
        // invalid. The kind "ICMS" is shown only when an IPI line will follow and has to be told
        // from it.
        icms.Valores = QVariantList{doc("Espécie"), doc("Série"), doc("Número"),
                                    primeira && emissao.isValid() ? QVariant(emissao.toString(QStringLiteral("dd"))) : QVariant(), doc("UF Dest"),
                                    doc("Valor contábil"), FormatarCFOP(origem.Valor(QString::fromUtf8("Código fiscal"))),
                                    comIPI ? QVariant(QStringLiteral("ICMS")) : QVariant(), origem.Valor(QStringLiteral("BaseICMS")),
                                    origem.Valor(QStringLiteral("AliqICMS")), origem.Valor(QStringLiteral("ICMS")),
                                    origem.Valor(QStringLiteral("Isentas ICMS")), origem.Valor(QStringLiteral("Outras ICMS")),
                                    origem.Valor(QStringLiteral("ObsICMS")), documento, primeira};
        std::vector<double> s(size_t(nTotais), 0.0);
        // The book value belongs to the whole document: with three rows that each carry 300, it
        // adds 300 and not 900.
        if (primeira)
            s[0] = Numero(origem, "Valor contábil");
        s[1] = Numero(origem, "BaseICMS");
        s[2] = Numero(origem, "ICMS");
        s[3] = Numero(origem, "Isentas ICMS");
        s[4] = Numero(origem, "Outras ICMS");
        // The IPI sums go in the ICMS line's vector, so they are counted even when no IPI line is
        // printed. If a pair is split between two sheets, its IPI counts on the sheet of the ICMS
        // line; with an even number of lines per sheet, such as 50, pairs never split.
        s[5] = Numero(origem, "BaseIPI");
        s[6] = Numero(origem, "IPI");
        s[7] = Numero(origem, "Isentas IPI");
        s[8] = Numero(origem, "Outras IPI");
        livro.Linhas.push_back(std::move(icms));
        somas.push_back(std::move(s));
        if (comIPI) {
            TLinhaDoLivro ipi;
            ipi.Colunas = colunas;
            // The blanks fill the columns the ICMS line above has already shown. The aliquot is
            // blank as well, and Primeira is false because this line never opens a document.
            ipi.Valores = QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("IPI"),
                                       origem.Valor(QStringLiteral("BaseIPI")), QVariant(), origem.Valor(QStringLiteral("IPI")),
                                       origem.Valor(QStringLiteral("Isentas IPI")), origem.Valor(QStringLiteral("Outras IPI")),
                                       origem.Valor(QStringLiteral("ObsIPI")), documento, false};
            livro.Linhas.push_back(std::move(ipi));
            // A vector of zeros keeps the sums level with the lines; the IPI values are already in
            // the line above and must not be added twice.
            somas.emplace_back(size_t(nTotais), 0.0);
        }
    }
    Paginar(livro, somas, linhasPorFolha, size_t(nTotais));
    return livro;
}

// Code, text and part of each numbered line. ApurarICMS and ApurarSubstituicaoTributaria fill
// these lines by position, not by code, so inserting or moving one requires the same change in
// their lists.
const std::vector<TDefinicaoDaLinha> &LinhasDaApuracaoDoICMS()
{
    static const std::vector<TDefinicaoDaLinha> linhas{
        {"001", "001 - Por saídas / prestações com débito do imposto", "Débito"},
        {"002", "002 - Outros débitos ( Discriminar abaixo )", "Débito"},
        {"003", "003 - Estornos de créditos ( Discriminar abaixo )", "Débito"},
        {"004", "004 - Total", "Débito"},
        {"005", "005 - Por ENTRADAS / aquisições com crédito do imposto", "Crédito"},
        {"006", "006 - Outros créditos ( Discriminar abaixo )", "Crédito"},
        {"007", "007 - Estornos de débitos ( Discriminar abaixo )", "Crédito"},
        {"008", "008 - Subtotal", "Crédito"},
        {"009", "009 - Saldo credor no período anterior", "Crédito"},
        {"010", "010 - Total", "Crédito"},
        {"011", "011 - Saldo devedor ( débito menos crédito )", "Saldo"},
        {"012", "012 - Deduções ( Discriminar abaixo )", "Saldo"},
        {"013", "013 - Impostos a recolher", "Saldo"},
        {"014", "014 - Saldo credor ( crédito menos débito ) - a transportar para o período seguinte", "Saldo"},
    };
    return linhas;
}

namespace {

// Keeps an amount that is really above zero and turns a negative one, or a rounding remainder such
// as 0.0000003, into 0. It lets the debtor and creditor balances be written as opposite
// differences with at most one of them showing.
double Positivo(double v)
{
    return v > 0 && !Zero(v) ? v : 0.0;
}

// Takes exactly two entries; the array's size is part of the parameter's type, so another size
// does not compile.
double Soma(const THistorico (&h)[2])
{
    return h[0].Valor + h[1].Valor;
}

// The numbered lines in the table's order, each followed by its details.
std::vector<TLinhaDaApuracao> Montar(const std::vector<TDefinicaoDaLinha> &definicoes, const std::vector<QVariant> &somas,
                                     const std::vector<std::vector<THistorico>> &detalhes)
{
    // The sums and the details must have an entry for each definition, even an empty one, since
    // they are read at the same index. A detail line has no code and puts its amount in the field
    // that a numbered line leaves empty, so it does not look like another total.
    std::vector<TLinhaDaApuracao> linhas;
    for (size_t i = 0; i < definicoes.size(); ++i) {
        const TDefinicaoDaLinha &d = definicoes[i];
        linhas.push_back({QString::fromUtf8(d.Codigo), QString::fromUtf8(d.Texto), QVariant(), somas[i], QString::fromUtf8(d.Parte)});
        for (const THistorico &h : detalhes[i])
            linhas.push_back({QString(), h.Texto, h.Valor, QVariant(), QString::fromUtf8(d.Parte)});
    }
    return linhas;
}

// Both entries are returned even when blank, so a line with details is always followed by two of
// them.
std::vector<THistorico> Historicos(const THistorico (&h)[2])
{
    return {h[0], h[1]};
}

}

std::vector<TLinhaDaApuracao> ApurarICMS(const TDadosDaApuracaoDoICMS &d)
{
    const double outrosDeb = Soma(d.OutrosDebitos), estornosCred = Soma(d.EstornosCreditos);
    const double outrosCred = Soma(d.OutrosCreditos) + d.Transferencia, estornosDeb = Soma(d.EstornosDebitos), deducoes = Soma(d.Deducoes);
    const double debito = d.Debitos + outrosDeb + estornosCred;
    const double subtotal = d.Creditos + outrosCred + estornosDeb;
    const double credito = subtotal + d.SaldoCredorAnterior;
    std::vector<THistorico> outros = Historicos(d.OutrosCreditos);
    if (Positivo(d.Transferencia) > 0)
        outros.push_back({d.DescricaoDaTransferencia, d.Transferencia});
    return Montar(LinhasDaApuracaoDoICMS(),
                  {d.Debitos, outrosDeb, estornosCred, debito, d.Creditos, outrosCred, estornosDeb, subtotal, d.SaldoCredorAnterior, credito,
                   Positivo(debito - credito), deducoes, Positivo(debito - credito - deducoes), Positivo(credito - debito)},
                  {{}, Historicos(d.OutrosDebitos), Historicos(d.EstornosCreditos), {}, {}, outros, Historicos(d.EstornosDebitos), {}, {}, {}, {},
                   Historicos(d.Deducoes), {}, {}});
}

std::vector<TLinhaDaApuracao> ApurarSubstituicaoTributaria(double valorST)
{
    // The sums start as invalid values and not as 0, so the lines without an amount stay empty.
    std::vector<QVariant> somas(LinhasDaApuracaoDoICMS().size());
    somas[3] = valorST;
    somas[10] = valorST;
    std::vector<std::vector<THistorico>> detalhes(LinhasDaApuracaoDoICMS().size());
    detalhes[1] = {{QString::fromUtf8("Substituição Tributária"), valorST}};
    return Montar(LinhasDaApuracaoDoICMS(), somas, detalhes);
}

const std::vector<TDefinicaoDaLinha> &LinhasDaApuracaoDoIPI()
{
    static const std::vector<TDefinicaoDaLinha> linhas{
        {"001", "001 - Por entradas do mercado nacional ", "Créditos"},
        {"002", "002 - Por entradas do mercado externo", "Créditos"},
        {"003", "003 - Por saídas para o mercado externo", "Créditos"},
        {"004", "004 - Estorno de débitos ( discriminar abaixo )", "Créditos"},
        {"005", "005 - Outros créditos ( Discriminar abaixo )", "Créditos"},
        {"006", "006 - Subtotal", "Créditos"},
        {"007", "007 - Saldo credor do período anterior", "Créditos"},
        {"008", "008 - Total", "Créditos"},
        {"009", "009 - Por Saídas para o mercado nacional", "Débitos"},
        {"010", "010 - Estorno de créditos ( Discriminar abaixo )", "Débitos"},
        {"011", "011 - Ressarcimento de créditos", "Débitos"},
        {"012", "012 - Outros débitos ( Discriminar abaixo )", "Débitos"},
        {"013", "013 - Total", "Débitos"},
        {"014", "014 - Débito total", "Saldo"},
        {"015", "015 - Crédito Total", "Saldo"},
        {"016", "016 - Saldo devedor", "Saldo"},
        {"017", "017 - Saldo Credor", "Saldo"},
    };
    return linhas;
}

std::vector<TLinhaDaApuracao> ApurarIPI(const TDadosDaApuracaoDoIPI &d)
{
    const double l001 = d.Creditos - d.ReducaoNacional, l002 = d.CreditosExterior - d.ReducaoExterior;
    const double l003 = d.CreditosSaidasExterior + d.ReducaoExterior;
    const double l004 = Soma(d.EstornosDebitos), l005 = Soma(d.OutrosCreditos);
    const double l006 = l001 + l002 + l003 + l004 + l005;
    const double credito = l006 + d.SaldoCredorAnterior;
    const double l010 = Soma(d.EstornosCreditos), l012 = Soma(d.OutrosDebitos);
    const double debito = d.Debitos + l010 + d.Ressarcimento + l012;
    std::vector<TLinhaDaApuracao> linhas = Montar(
        LinhasDaApuracaoDoIPI(),
        {l001, l002, l003, l004, l005, l006, d.SaldoCredorAnterior, credito, d.Debitos, l010, d.Ressarcimento, l012, debito, QVariant(),
         QVariant(), Positivo(debito - credito), Positivo(credito - debito)},
        {{}, {}, {}, Historicos(d.EstornosDebitos), Historicos(d.OutrosCreditos), {}, {}, {}, {}, Historicos(d.EstornosCreditos), {},
         Historicos(d.OutrosDebitos), {}, {}, {}, {}, {}});
    // the totals of the balance stand in the auxiliary column
    for (TLinhaDaApuracao &l : linhas) {
        // Detail lines have an empty code, so they cannot match and keep their own amounts.
        if (l.Codigo == u"014")
            l.Auxiliar = debito;
        else if (l.Codigo == u"015")
            l.Auxiliar = credito;
    }
    return linhas;
}

const std::vector<TLivroDoTermo> &LivrosDosTermos()
{
    static const std::vector<TLivroDoTermo> livros{
        {"Registro de Entradas", "REGISTRO DE ENTRADAS", "MODELO P1/A"},
        {"Registro de Saídas", "REGISTRO DE SAÍDAS", "MODELO P2"},
        {"Registro de Apuração do ICMS", "REGISTRO DE APURAÇÃO DO ICMS", "MODELO P9"},
        {"Registro de Apuração do IPI", "REGISTRO DE APURAÇÃO DO IPI", "MODELO P8"},
        {"Registro de Controle de Produção e Estoque", "REGISTRO DE CONTROLE DE PRODUÇÃO E ESTOQUE", "MODELO P3"},
        {"Registro de Inventário", "REGISTRO DE INVENTÁRIO", "MODELO P7"},
        {"Listagem de Códigos de Emitentes", "LISTAGEM DE CÓDIGOS DE EMITENTES", "MODELO P10"},
        {"Listagem de Códigos de Mercadorias", "LISTAGEM DE CÓDIGOS DE MERCADORIAS", "MODELO P11"},
    };
    return livros;
}

namespace {

// Gives the number of sheets in figures and then in words in brackets, for the opening and closing
// terms.
QString Folhas(int paginaInicial, int paginaFinal)
{
    // Both ends count: pages 2 to 101 are 100 sheets, and a book with equal first and last pages
    // has one.
    const int n = paginaFinal - paginaInicial + 1;
    return QStringLiteral("%1 ( %2 )").arg(n).arg(ExtensoNumero(n, 30, 1).trimmed());
}

}

// Each arg call fills the lowest-numbered marker still left, so the calls must stay in the order
// of the text: the count of sheets, then the first page, then the last.
QString TextoDoTermoDeAbertura(int paginaInicial, int paginaFinal)
{
    return QString::fromUtf8("Contém este livro %1 folhas numeradas automáticamente e seguidamente por sistema de processamento de dados , "
                             "do n° %2 ao n° %3 , e servirá para o lançamento das operações próprias do estabelecimento contribuinte "
                             "abaixo identificado :")
        .arg(Folhas(paginaInicial, paginaFinal))
        .arg(paginaInicial)
        .arg(paginaFinal);
}

// As in the opening term, the order of the calls decides which marker is filled. The two dates go
// in one call, and an invalid date leaves its place empty.
QString TextoDoTermoDeEncerramento(int numeroDeOrdem, int paginaInicial, int paginaFinal, const QDate &inicio, const QDate &fim)
{
    return QString::fromUtf8("Nesta data, procedemos ao encerramento do presente livro, de número %1 , constituido por formulários, com %2 "
                             "folhas, contendo a escrituração efetuada no período %3 a %4  conforme o RICMS, do estabelecimento "
                             "contribuinte abaixo identificado :")
        .arg(numeroDeOrdem)
        .arg(Folhas(paginaInicial, paginaFinal))
        .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), fim.toString(QStringLiteral("dd/MM/yyyy")));
}

}

namespace fiscal {

// Gives the documents of the P1 model, one row per document, CFOP and observation, without the
// separate tax values; those come from ConsultaDosValoresDoModeloP1 and are joined in
// CalcularModeloP1 by Tabela, Chave and CFOP. The order keeps a document's rows together, which
// that calculation relies on.
QStringList ConsultaDoModeloP1()
{
    // The left joins keep a document whose observation code has no match in OBSERV. The IPI
    // observation is filled only when its code differs from the ICMS one, so the same text is not
    // given twice. The issuer falls back to the branch when NUMCAD is null.
    return QString::fromUtf8(
               "select f.Tabela as Tabela, f.Chave as Chave, f.CODOBS as Observacao, f.ComplementoCodobs as ComplementoCodobs, f.CODDOC as [Espécie],\n"
               "  f.CODFIS as CFOP, f.CODFIS as [Código Fiscal], f.DATAEMI as [Emissão], f.DATMOV as DATMOV, f.ESTADO as [UF Dest.], f.FILIAL as FILIAL,\n"
               "  f.MOVIMENTO as Movimento, f.NUMDOC as [Número], f.NUMINT as NUMINT, f.[Situação] as [Situação], f.Tipo as Tipo, f.SERDOC as [Série],\n"
               "  coalesce(cast(f.NUMCAD as varchar(10)), b.FILIAL) as Emitente, avg(f.VALORCONTABILTOTAL) as [Valor Contábil], o.DESCOBS as [Observação ICMS],\n"
               "  case when coalesce(f.CODOBSIPI, '') <> coalesce(f.CODOBS, '') then oi.DESCOBS end as [Observação IPI]\n"
               "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f\n"
               "left join FILIAL b on b.FILIAL = f.FILIAL\n"
               "left join OBSERV o on o.CODOBS = f.CODOBS\n"
               "left join OBSERV oi on oi.CODOBS = f.CODOBSIPI\n"
               "where f.MOVIMENTO = 'Entrada' and f.FILIAL = :FILIAL and f.Bloco not in ('ICMS ST DOCPAG ENTRADA', 'ICMS ST DOCREC ENTRADA')\n"
               "/*WHERE*/\n"
               "group by f.Tabela, f.Chave, f.CODOBS, f.ComplementoCodobs, f.CODDOC, f.CODFIS, f.DATAEMI, f.DATMOV, f.ESTADO, f.FILIAL, f.MOVIMENTO,\n"
               "  f.NUMDOC, f.NUMINT, f.[Situação], f.Tipo, f.SERDOC, f.NUMCAD, b.FILIAL, o.DESCOBS, f.CODOBSIPI, oi.DESCOBS\n"
               "order by DATMOV, [Espécie], [Série], [Número], NUMINT, CFOP")
        .split(u'\n');
}

// Gives one row for each value of a document and CFOP, tagged with its column, type and code. It
// has no marker for a filter: values of documents left out by the other statement are simply never
// looked up in CalcularModeloP1.
QStringList ConsultaDosValoresDoModeloP1()
{
    // The entries below are filled by position, so the order of these fields matters. The flag st
    // chooses whether a member reads the ST blocks or the rest.
    struct Membro {
        const char *coluna, *tipo, *codigo, *aliquota, *base, *imposto, *condicao, *manter;
        bool st;
    };
    static const Membro membros[] = {
        {"ICMS", "ICMS", "1", "f.AliqICMS", "sum(f.BASECALC)", "sum(f.ICM)", "(coalesce(f.BASECALC, 0) > 0 or coalesce(f.ICM, 0) > 0)", nullptr, false},
        {"ICMS", "ISENTAS", "2", "0", "sum(f.[Isentas ICMS])", "0", "coalesce(f.[Isentas ICMS], 0) > 0", nullptr, false},
        {"ICMS", "OUTRAS", "3", "0", "sum(coalesce(f.[Outras ICMS], 0))", "0",
         "(coalesce(f.[Outras ICMS], 0) > 0 or coalesce(f.[Outras ICMS], 0) + coalesce(f.[Isentas ICMS], 0) + coalesce(f.BASECALC, 0)"
         " + coalesce(f.ICM, 0) = 0)",
         nullptr, false},
        {"ICMS", "ST", "4", "f.AliqICMS", "sum(f.BASESTRIB)", "sum(f.ICMSSTRIB)", "coalesce(f.BASESTRIB, 0) > 0", nullptr, true},
        {"ICMS", "DIFA", "4", "f.AliquotaDifAliq", "sum(coalesce(f.[Outras ICMS], 0))", "sum(f.DIFALIQ)", "1 = 1", "sum(coalesce(f.DIFALIQ, 0)) > 0", false},
        {"IPI", "IPI", "1", "0", "sum(f.BaseIPI)", "sum(f.IPI)", "(coalesce(f.BaseIPI, 0) > 0 or coalesce(f.IPI, 0) > 0)", nullptr, false},
        {"IPI", "IPI", "2", "0", "sum(f.ISENTASIPI)", "0", "coalesce(f.ISENTASIPI, 0) > 0", nullptr, false},
        {"IPI", "IPI", "3", "0", "sum(f.OUTRASIPI)", "0", "coalesce(f.OUTRASIPI, 0) > 0", nullptr, false},
    };
    QStringList sql;
    // Serves both as the member's number, from 1 to 8, and as the sign that a previous SELECT
    // exists and needs "union all".
    int ordem = 0;
    for (const Membro &m : membros) {
        if (ordem)
            sql << QStringLiteral("union all");
        ++ordem;
        // As in the entries statement, the constant "0" stands for no aliquot and is kept out of
        // the grouping.
        const bool comAliquota = QLatin1String(m.aliquota) != QLatin1String("0");
        sql << QStringLiteral("select f.Tabela as Tabela, f.Chave as Chave, f.CODFIS as CFOP, '%1' as Coluna, '%2' as Tipo, '%3' as Codigo, %4 as AliqICMS,")
                   .arg(QString::fromUtf8(m.coluna), QString::fromUtf8(m.tipo), QString::fromUtf8(m.codigo), QString::fromUtf8(m.aliquota))
            << QStringLiteral("  %1 as Base, %2 as Imposto, %3 as Ordem").arg(QString::fromUtf8(m.base), QString::fromUtf8(m.imposto)).arg(ordem)
            << QStringLiteral("from FDocfinRegFisNova(:DATAINI, :DATAFIM) f")
            << QStringLiteral("where f.MOVIMENTO = 'Entrada' and f.FILIAL = :FILIAL and f.Bloco %1 ('ICMS ST DOCPAG ENTRADA', 'ICMS ST DOCREC ENTRADA') and %2")
                   .arg(m.st ? QStringLiteral("in") : QStringLiteral("not in"), QString::fromUtf8(m.condicao))
            << QStringLiteral("group by f.Tabela, f.Chave, f.CODFIS") + (comAliquota ? QStringLiteral(", ") + QString::fromUtf8(m.aliquota) : QString());
        if (m.manter)
            sql << QStringLiteral("having ") + QString::fromUtf8(m.manter);
    }
    // Within a document and CFOP the values come by code, and Ordem puts tax substitution before
    // the aliquot difference, as both have code 4. The printed lines keep this order.
    sql << QStringLiteral("order by Tabela, Chave, CFOP, Codigo, Ordem, AliqICMS");
    return sql;
}

// Each entry matches a value by column, type and code together: the two kinds of code 4 differ in
// type alone, and code 1 exists for both ICMS and IPI. The entry without a column is the
// document's book value. An entry's place decides where its sums stand.
const std::vector<TTotalDoModeloP1> &TotaisDoModeloP1()
{
    static const std::vector<TTotalDoModeloP1> totais{
        {nullptr, nullptr, nullptr, nullptr, "TOTCONTABIL", nullptr},
        {"ICMS", "ICMS", "1", "1", "TOTBASEICM", "TOTICMS"},
        {"ICMS", "ISENTAS", "2", "2", "TOTISENTASICM", nullptr},
        {"ICMS", "OUTRAS", "3", "3", "TOTOUTRASICM", nullptr},
        {"ICMS", "ST", "4", "Subst. Trib. 4", "TOTBASEST", "TOTICMST"},
        {"ICMS", "DIFA", "4", "Dif. Aliq. 4", "TOTBASEDIF", "TOTICMSDIF"},
        {"IPI", "IPI", "1", "1", "TOTBASEIPI", "TOTIPI"},
        {"IPI", "IPI", "2", "2", "TOTISENTASIPI", nullptr},
        {"IPI", "IPI", "3", "3", "TOTOUTRASIPI", nullptr},
    };
    return totais;
}

// Lists the names in the order in which CalcularModeloP1 fills its vectors; the length of this
// list is also the length of those vectors.
QStringList VariaveisDoModeloP1()
{
    QStringList v;
    for (const TTotalDoModeloP1 &t : TotaisDoModeloP1()) {
        v << QString::fromUtf8(t.VariavelDaBase);
        if (t.VariavelDoImposto)
            v << QString::fromUtf8(t.VariavelDoImposto);
    }
    return v;
}

// Sets the ICMS and IPI values of a document and CFOP side by side. Two ICMS values and one IPI
// value make two lines, the second with its IPI columns blank. The first line has the CFOP and the
// observations.
TLivroCalculado CalcularModeloP1(const std::vector<TLinhaDoLivro> &documentos, const std::vector<TLinhaDoLivro> &valores, int linhasPorFolha)
{
    // the values of each document and CFOP, ICMS and IPI apart, in their statement's order
    QHash<QString, std::pair<std::vector<const TLinhaDoLivro *>, std::vector<const TLinhaDoLivro *>>> porChave;
    // Makes a key such as "DOCPAG|123|1102". The table's name is trimmed and put in capitals and
    // the CFOP is trimmed, so differences of case or padding between the two statements do not
    // separate a document from its values.
    const auto chave = [](const TLinhaDoLivro &l) {
        return l.Valor(QStringLiteral("Tabela")).toString().trimmed().toUpper() + u'|' + QString::number(l.Valor(QStringLiteral("Chave")).toLongLong()) + u'|' +
               l.Valor(QStringLiteral("CFOP")).toString().trimmed();
    };
    for (const TLinhaDoLivro &v : valores) {
        // Creates an empty pair at the first value of a key. What is stored are pointers into
        // valores, which must not change while the lines are being built.
        auto &par = porChave[chave(v)];
        (v.Valor(QStringLiteral("Coluna")).toString() == u"IPI" ? par.second : par.first).push_back(&v);
    }
    const std::vector<TTotalDoModeloP1> &totais = TotaisDoModeloP1();
    const size_t nTotais = size_t(VariaveisDoModeloP1().size());
    const QStringList colunas{QStringLiteral("DataDaEntrada"), QString::fromUtf8("Espécie"), QString::fromUtf8("Série"), QString::fromUtf8("Número"),
                              QString::fromUtf8("Emissão"), QStringLiteral("Emitente"), QStringLiteral("UF"), QString::fromUtf8("ValorContábil"),
                              QStringLiteral("CFOP"), QStringLiteral("CodICMS"), QStringLiteral("BaseICMS"), QStringLiteral("AliqICMS"),
                              QStringLiteral("ICMS"), QStringLiteral("CodIPI"), QStringLiteral("BaseIPI"), QStringLiteral("IPI"),
                              QString::fromUtf8("Observações"), QStringLiteral("NUMINT"), QStringLiteral("Primeira")};
    TLivroCalculado livro;
    std::vector<std::vector<double>> somas;
    QString documentoAnterior;
    for (const TLinhaDoLivro &d : documentos) {
        const QString documento = d.Valor(QStringLiteral("Tabela")).toString().trimmed().toUpper() + u'|' +
                                  QString::number(d.Valor(QStringLiteral("Chave")).toLongLong());
        // The document is known by its table and key without the CFOP, so a second CFOP continues
        // the document and does not add its book value again.
        const bool primeira = documento != documentoAnterior;
        documentoAnterior = documento;
        // Looks up without inserting: a document with no values gets an empty pair. The reference
        // keeps that returned copy alive for the whole turn of the loop.
        const auto &par = porChave.value(chave(d));
        // The longer list decides the number of lines, with a minimum of one so that a document
        // without values is still printed.
        const size_t n = std::max<size_t>(1, std::max(par.first.size(), par.second.size()));
        QString observacao = d.Valor(QStringLiteral("Observacao")).toString().trimmed();
        const QString complemento = d.Valor(QStringLiteral("ComplementoCodobs")).toString().trimmed();
        if (!complemento.isEmpty())
            observacao += u' ' + complemento;
        for (size_t i = 0; i < n; ++i) {
            // True on one line per document, the first line of its first CFOP; that line shows the
            // document's data and counts its book value.
            const bool doDocumento = primeira && i == 0;
            const auto doc = [&](const char *coluna) { return doDocumento ? d.Valor(QString::fromUtf8(coluna)) : QVariant(); };
            // The shorter list runs out first, and a null pointer then leaves its columns blank.
            const TLinhaDoLivro *icms = i < par.first.size() ? par.first[i] : nullptr;
            const TLinhaDoLivro *ipi = i < par.second.size() ? par.second[i] : nullptr;
            const auto de = [](const TLinhaDoLivro *l, const char *coluna) { return l ? l->Valor(QString::fromUtf8(coluna)) : QVariant(); };
            TLinhaDoLivro l;
            l.Colunas = colunas;
            l.Valores = QVariantList{doc("DATMOV"), doc("Espécie"), doc("Série"), doc("Número"), doc("Emissão"), doc("Emitente"), doc("UF Dest."),
                                     doc("Valor Contábil"), i == 0 ? QVariant(FormatarCFOP(d.Valor(QStringLiteral("CFOP")))) : QVariant(),
                                     de(icms, "Codigo"), de(icms, "Base"), de(icms, "AliqICMS"), de(icms, "Imposto"), de(ipi, "Codigo"),
                                     de(ipi, "Base"), de(ipi, "Imposto"), i == 0 ? QVariant(observacao) : QVariant(),
                                     d.Valor(QStringLiteral("NUMINT")), doDocumento};
            std::vector<double> s(nTotais, 0.0);
            size_t k = 0;
            for (const TTotalDoModeloP1 &t : totais) {
                // Picks the side of the line that the total refers to. It is null for the book
                // value, and also when this line has no value on that side.
                const TLinhaDoLivro *v = !t.Coluna ? nullptr : QLatin1String(t.Coluna) == QLatin1String("IPI") ? ipi : icms;
                const bool daLinha = t.Coluna ? v && v->Valor(QStringLiteral("Tipo")).toString() == QLatin1String(t.Tipo) &&
                                                    v->Valor(QStringLiteral("Codigo")).toString() == QLatin1String(t.Codigo)
                                              : doDocumento;
                // When the total has a column, daLinha already implies that the value exists, so
                // reading through the pointer is sound here.
                if (daLinha)
                    s[k] = t.Coluna ? v->Valor(QStringLiteral("Base")).toDouble() : d.Valor(QString::fromUtf8("Valor Contábil")).toDouble();
                ++k;
                if (t.VariavelDoImposto) {
                    // The book value's entry must not be given a tax variable: its pointer is null
                    // and would be read here.
                    if (daLinha)
                        s[k] = v->Valor(QStringLiteral("Imposto")).toDouble();
                    ++k;
                }
            }
            livro.Linhas.push_back(std::move(l));
            somas.push_back(std::move(s));
        }
    }
    Paginar(livro, somas, linhasPorFolha, nTotais);
    return livro;
}

}

namespace fiscal {

namespace {

// The period's documents of the branch on one side, each once, with its state and its
// aliquot difference: the fiscal rows of a document never multiply its items.
const char *const kDocumentosDoPeriodo =
    "(select x.Tabela as Tabela, x.Chave as Chave, x.NUMINT as NUMINT, max(x.ESTADO) as ESTADO, sum(coalesce(x.DIFALIQ, 0)) as DIFALIQ\n"
    "  from FDocfinRegFisNova(:DATAINI, :DATAFIM) x where x.MOVIMENTO = '%MOVIMENTO%' and x.FILIAL = :FILIAL and x.Tabela = '%TABELA%'\n"
    "  group by x.Tabela, x.Chave, x.NUMINT) t";

// An item's values as the fiscal rows count them: the base and the exempt and other values of
// the item whole, its ICMS at its aliquot, its value with its IPI per unit.
QString MembroDosItens(const char *comentario, const char *movimento, const char *tabela, const char *itens, const char *data,
                       const char *pessoa, const char *conta, const char *cfop, const char *substituicao)
{
    // A template for the item rows of one kind of document, grouped by product, place, CFOP and
    // aliquot. The ICMS is worked out from the base: 1000 at 18 gives 180. Items marked 'S' in
    // Componente are left out, and a null mark counts as 'N'. The comment must be a single line,
    // or its remainder would be read as SQL.
    QString sql = QString::fromUtf8(
        "-- %COMENTARIO%\n"
        "select t.NUMINT as NUMINT, d.TIPO as TIPO, d.DATAINC as DATAINC, d.DATAEMI as DATAEMI, %DATA% as DATMOV, d.%PESSOA% as PESSOA,\n"
        "  d.CODDOC as CODDOC, d.NUMDOC as NUMDOC, d.SERDOC as SERDOC, t.ESTADO as ESTADO, i.NUMREF as NUMREF, r.Ident as IDENT,\n"
        "  coalesce(i.LOCALIT, d.LOCAL) as LOCAL, %CFOP% as CFOP, i.CategoriaIT as CONTAEV, i.ALIQICMS as ALIQICMS, p.CODCTA as Conta,\n"
        "  sum(coalesce(i.QTDE, 0) * (coalesce(i.VALOR, 0) + coalesce(i.IPI, 0))) as Valor, sum(coalesce(i.BASECALC, 0)) as Base,\n"
        "  sum(coalesce(i.BASECALC, 0) * coalesce(i.ALIQICMS, 0) / 100.0) as ICM,\n"
        "  sum(coalesce(i.LF_ISENCAO, 0) + coalesce(i.LF_NAOINCI, 0)) as Isentas,\n"
        "  sum(coalesce(i.LF_OUTRAS, 0) + coalesce(i.%SUBST%, 0) + coalesce(i.LF_DIFERIM, 0) + coalesce(i.LF_SUSPENS, 0)) as Outras\n"
        "from %DOCUMENTOS%\n"
        "join %TABELA% d on d.NUMINT = t.Chave\n"
        "join %ITENS% i on i.NUMINT = d.NUMINT\n"
        "left join REF r on r.Numref = i.NUMREF\n"
        "left join %CONTA% = d.%PESSOA%\n"
        "where coalesce(i.Componente, 'N') <> 'S'\n"
        "group by t.NUMINT, d.TIPO, d.DATAINC, d.DATAEMI, %DATA%, d.%PESSOA%, d.CODDOC, d.NUMDOC, d.SERDOC, t.ESTADO, i.NUMREF, r.Ident,\n"
        "  coalesce(i.LOCALIT, d.LOCAL), %CFOP%, i.CategoriaIT, i.ALIQICMS, p.CODCTA");
    // This goes first because the inserted text has the markers for the movement and the table in
    // it. Replaced later, those would stay in the statement unfilled.
    sql.replace(QStringLiteral("%DOCUMENTOS%"), QString::fromUtf8(kDocumentosDoPeriodo));
    sql.replace(QStringLiteral("%COMENTARIO%"), QString::fromUtf8(comentario));
    sql.replace(QStringLiteral("%MOVIMENTO%"), QString::fromUtf8(movimento));
    sql.replace(QStringLiteral("%TABELA%"), QString::fromUtf8(tabela));
    sql.replace(QStringLiteral("%ITENS%"), QString::fromUtf8(itens));
    sql.replace(QStringLiteral("%DATA%"), QString::fromUtf8(data));
    sql.replace(QStringLiteral("%PESSOA%"), QString::fromUtf8(pessoa));
    // The text given here ends in the middle of a condition, as in "CLIENTE p on p.CLIENTE"; the
    // template completes it with the person's column.
    sql.replace(QStringLiteral("%CONTA%"), QString::fromUtf8(conta));
    sql.replace(QStringLiteral("%CFOP%"), QString::fromUtf8(cfop));
    sql.replace(QStringLiteral("%SUBST%"), QString::fromUtf8(substituicao));
    return sql;
}

// A line per document of a value of its own: the tax substitution, the aliquot difference.
QString MembroDoDocumento(const char *comentario, const char *ident, const char *base, const char *valor, const char *icm, const char *condicao)
{
    // Gives the same columns in the same order as MembroDosItens, as the union needs. There is no
    // product here: the reference is null, the description is a fixed text, and the exempt and
    // other values are 0.
    QString sql = QString::fromUtf8(
        "-- %COMENTARIO%\n"
        "select t.NUMINT as NUMINT, d.TIPO as TIPO, d.DATAINC as DATAINC, d.DATAEMI as DATAEMI, coalesce(d.DATENT, d.DATAEMI) as DATMOV,\n"
        "  d.FORNECEDOR as PESSOA, d.CODDOC as CODDOC, d.NUMDOC as NUMDOC, d.SERDOC as SERDOC, t.ESTADO as ESTADO, null as NUMREF,\n"
        "  '%IDENT%' as IDENT, d.LOCAL as LOCAL, d.CODFIS as CFOP, null as CONTAEV, %ALIQ% as ALIQICMS, p.CODCTA as Conta,\n"
        "  %VALOR% as Valor, %BASE% as Base, %ICM% as ICM, 0 as Isentas, 0 as Outras\n"
        "from %DOCUMENTOS%\n"
        "join DOCPAG d on d.NUMINT = t.Chave\n"
        "left join FORNEC p on p.FORNECEDOR = d.FORNECEDOR\n"
        "where %CONDICAO%");
    // Expanded before the movement and table markers, which occur inside it.
    sql.replace(QStringLiteral("%DOCUMENTOS%"), QString::fromUtf8(kDocumentosDoPeriodo));
    sql.replace(QStringLiteral("%MOVIMENTO%"), QStringLiteral("Entrada"));
    sql.replace(QStringLiteral("%TABELA%"), QStringLiteral("DOCPAG"));
    sql.replace(QStringLiteral("%COMENTARIO%"), QString::fromUtf8(comentario));
    sql.replace(QStringLiteral("%IDENT%"), QString::fromUtf8(ident));
    // The aliquot is shown for the tax substitution alone. The choice is made by comparing the
    // text itself, so rewording the description in the caller without changing it here would turn
    // the aliquot into null.
    sql.replace(QStringLiteral("%ALIQ%"), QString::fromUtf8(qstrcmp(ident, "Substituição Tributária") == 0 ? "d.ALIQICMS" : "null"));
    sql.replace(QStringLiteral("%VALOR%"), QString::fromUtf8(valor));
    sql.replace(QStringLiteral("%BASE%"), QString::fromUtf8(base));
    sql.replace(QStringLiteral("%ICM%"), QString::fromUtf8(icm));
    sql.replace(QStringLiteral("%CONDICAO%"), QString::fromUtf8(condicao));
    return sql;
}

// Uses the total of the items unless it is null or zero, and then the amount of the entry itself.
const char *const kValorDoDocumento = "case when coalesce(d.TOTITENS, 0) <> 0 then d.TOTITENS else d.VALORLCTO end";

}

// Joins four members: items of DOCPAG, items of DOCREC that came in, and a row per document for
// tax substitution and for the aliquot difference. The union is wrapped as a derived table, so a
// filter put at the marker can use the final column names and applies to all four.
QStringList ConsultaDasEntradasPorProduto()
{
    QStringList sql{QStringLiteral("select * from (")};
    // The last argument differs between the two item tables: the column is LF_SUBTRIB in DOCPAGIT
    // and LF_SUBSTRB in DOCRECIT. The item's own CFOP comes before the document's, and a transfer
    // falls back to CODFISTRF. Splitting at line breaks keeps the result a list of lines.
    sql << MembroDosItens("Entradas para estoque, serviços e contas a pagar", "Entrada", "DOCPAG", "DOCPAGIT", "coalesce(d.DATENT, d.DATAEMI)",
                          "FORNECEDOR", "FORNEC p on p.FORNECEDOR", "coalesce(i.CODFIS, d.CODFIS)", "LF_SUBTRIB")
               .split(u'\n')
        << QStringLiteral("union all")
        << MembroDosItens("Transferências e devoluções", "Entrada", "DOCREC", "DOCRECIT", "coalesce(d.DATENTTRF, d.DATSAI, d.DATAEMI)", "CLIENTE",
                          "FORNEC p on p.FORNECEDOR", "coalesce(i.CODFIS, case when d.TIPO = 'Transferência' then d.CODFISTRF else d.CODFIS end)", "LF_SUBSTRB")
               .split(u'\n')
        << QStringLiteral("union all")
        << MembroDoDocumento("Substituição Tributária", "Substituição Tributária", "d.BASESTRIB", kValorDoDocumento, "d.ICMSSTRIB",
                             "coalesce(d.BASESTRIB, 0) > 0")
               .split(u'\n')
        << QStringLiteral("union all")
        << MembroDoDocumento("Diferencial de Alíquota", "Diferencial de Alíquota", kValorDoDocumento, kValorDoDocumento, "t.DIFALIQ", "t.DIFALIQ > 0")
               .split(u'\n')
        << QStringLiteral(") m /*where*/") << QStringLiteral("order by DATMOV, CODDOC, SERDOC, NUMDOC, NUMINT, NUMREF");
    return sql;
}

// A single member is enough here, wrapped as the entries are, so both statements give the same
// columns and CalcularLivroPorProduto can take the rows of either.
QStringList ConsultaDasSaidasPorProduto()
{
    QStringList sql{QStringLiteral("select * from (")};
    sql << MembroDosItens("Saídas", "Saída", "DOCREC", "DOCRECIT", "coalesce(d.DATSAI, d.DATAEMI)", "CLIENTE", "CLIENTE p on p.CLIENTE",
                          "coalesce(i.CODFIS, d.CODFIS)", "LF_SUBSTRB")
               .split(u'\n')
        << QStringLiteral(") m /*where*/") << QStringLiteral("order by DATMOV, CODDOC, SERDOC, NUMDOC, NUMINT, NUMREF");
    return sql;
}

// These are the names of the statements' own columns, so the calculation reads each sum by the
// name listed here. A name that is not a column would add 0 without an error.
const QStringList &TotaisPorProduto()
{
    static const QStringList t{QStringLiteral("Valor"), QStringLiteral("Base"), QStringLiteral("ICM"), QStringLiteral("Isentas"), QStringLiteral("Outras")};
    return t;
}

// Keeps the rows as they came, one line each, turning dates read as text into dates and adding the
// printed CFOP. The five sums are taken from every row, with no blanks for repeated documents.
TLivroCalculado CalcularLivroPorProduto(const std::vector<TLinhaDoLivro> &linhas, int linhasPorFolha)
{
    TLivroCalculado livro;
    std::vector<std::vector<double>> somas;
    for (const TLinhaDoLivro &origem : linhas) {
        // Works on a copy because columns and values are added to it, while the source row stays
        // as it was for reading the sums.
        TLinhaDoLivro l = origem;
        // a date of a union's member may come back as text
        for (qsizetype i = 0; i < l.Colunas.size(); ++i)
            if ((l.Colunas[i] == u"DATMOV" || l.Colunas[i] == u"DATAEMI" || l.Colunas[i] == u"DATAINC") && l.Valores[i].typeId() == QMetaType::QString) {
                // The first 19 characters drop any fraction of a second: "2024-03-05 10:20:30.000"
                // is read as 10:20:30. When there is no time, the first 10 characters are tried as
                // a date, and text that is neither becomes an invalid date.
                const QDateTime d = QDateTime::fromString(l.Valores[i].toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                l.Valores[i] = d.isValid() ? QVariant(d) : QVariant(QDate::fromString(l.Valores[i].toString().left(10), Qt::ISODate));
            }
        std::vector<double> s;
        for (const QString &t : TotaisPorProduto())
            s.push_back(origem.Valor(t).toDouble());
        // the CFOP as the books print it, under the head "Cód."
        l.Colunas << QStringLiteral("CFOPImpresso");
        // Added as a new column, so CFOP itself keeps its raw value.
        l.Valores << FormatarCFOP(origem.Valor(QStringLiteral("CFOP")));
        livro.Linhas.push_back(std::move(l));
        somas.push_back(std::move(s));
    }
    Paginar(livro, somas, linhasPorFolha, size_t(TotaisPorProduto().size()));
    return livro;
}

}

namespace fiscal {

const std::vector<TAplicacaoDoProduto> &AplicacoesDosProdutos()
{
    static const std::vector<TAplicacaoDoProduto> a{
        {"1", "Mercadoria"},
        {"2", "Material de consumo"},
        {"3", "Matéria-prima"},
        {"4", "Produto acabado"},
        {"5", "Produto intermediário"},
        {"6", "Produto manufaturado ou em acabamento"},
        {"7", "Material de embalagem"},
    };
    return a;
}

// The code is trimmed before comparing, so "3 " still finds its label. An unknown or blank code
// gives an empty text.
QString RotuloDaAplicacao(const QString &codigo)
{
    for (const TAplicacaoDoProduto &a : AplicacoesDosProdutos())
        if (codigo.trimmed() == QLatin1String(a.Codigo))
            return QString::fromUtf8(a.Rotulo);
    return {};
}

// Gives the base codes to look for. For a company of base "R", ticking resale gives R and U, while
// ticking consumption gives C alone. With nothing ticked the list is empty, a case left for the
// caller to interpret.
QStringList BasesFiscaisDoFiltro(bool consumo, bool revenda, bool industrializacao, const QString &baseDaEmpresa)
{
    QStringList bases;
    // Trimmed and put in capitals because the codes it is compared with are capital letters.
    const QString empresa = baseDaEmpresa.trimmed().toUpper();
    const std::pair<bool, QString> tipos[] = {{consumo, QStringLiteral("C")}, {revenda, QStringLiteral("R")}, {industrializacao, QStringLiteral("I")}};
    for (const auto &[marcado, base] : tipos) {
        if (!marcado)
            continue;
        bases << base;
        // a product that follows the company's base is of that base
        if (empresa == base)
            bases << QStringLiteral("U");
    }
    return bases;
}

QString FormatarNCM(const QString &ncm)
{
    const QString n = ncm.trimmed();
    if (n.size() != 8)
        return n;
    return QStringLiteral("%1.%2.%3.%4").arg(n.mid(0, 2), n.mid(2, 2), n.mid(4, 2), n.mid(6, 2));
}

// Lists the products with a running total per NCM, a gap after each NCM, and then a summary by
// application. Two products of one NCM worth 20 and 30 show totals of 20 and 50. Products must
// come with equal NCMs together, or the total would restart and a gap would be printed at each
// change.
TLivroCalculado CalcularInventario(const std::vector<TLinhaDoLivro> &produtos, int linhasPorFolha)
{
    const QStringList colunas{QStringLiteral("Tipo"),    QStringLiteral("NCM"),     QStringLiteral("Ident"),   QStringLiteral("Unidade"),
                              QStringLiteral("Estoque"), QStringLiteral("Unitario"), QStringLiteral("Parcial"), QStringLiteral("Total")};
    // Gives each kind of line the same eight columns; the first, Tipo, tells which kind it is.
    const auto linha = [&](const QVariantList &valores) {
        TLinhaDoLivro l;
        l.Colunas = colunas;
        l.Valores = valores;
        return l;
    };
    TLivroCalculado livro;
    std::vector<std::vector<double>> somas;
    std::vector<std::pair<QString, double>> porAplicacao;
    QString grupo;
    double totalDoGrupo = 0;
    for (size_t i = 0; i < produtos.size(); ++i) {
        const TLinhaDoLivro &p = produtos[i];
        const QString ncm = p.Valor(QStringLiteral("Codipi")).toString().trimmed();
        // The first product is tested apart because grupo starts empty and would equal a blank
        // NCM.
        if (i == 0 || ncm != grupo)
            totalDoGrupo = 0;
        grupo = ncm;
        const double estoque = p.Valor(QStringLiteral("Estoque")).toDouble(), unitario = p.Valor(QStringLiteral("Valor")).toDouble();
        const double parcial = estoque * unitario;
        totalDoGrupo += parcial;
        livro.Linhas.push_back(linha({QStringLiteral("Produto"), FormatarNCM(ncm), p.Valor(QStringLiteral("Ident")), p.Valor(QStringLiteral("Unidade")),
                                      estoque, unitario, parcial, totalDoGrupo}));
        // Product lines alone carry an amount in the sums. The gap, title and summary lines add 0,
        // so the book's total does not count the same value twice.
        somas.push_back({parcial});
        const QString aplicacao = p.Valor(QString::fromUtf8("Aplicacao")).toString().trimmed();
        // Searches by the trimmed code, and blank codes form an application of their own.
        auto it = std::find_if(porAplicacao.begin(), porAplicacao.end(), [&](const auto &a) { return a.first == aplicacao; });
        if (it == porAplicacao.end())
            porAplicacao.push_back({aplicacao, parcial});
        else
            it->second += parcial;
        // a gap after each NCM
        if (i + 1 == produtos.size() || produtos[i + 1].Valor(QStringLiteral("Codipi")).toString().trimmed() != ncm) {
            livro.Linhas.push_back(linha({QStringLiteral("Intervalo"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}));
            somas.push_back({0.0});
        }
    }
    // Sorted by code as text, once every product has been added. A blank code comes first, and its
    // summary line has no label.
    std::sort(porAplicacao.begin(), porAplicacao.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // The title is added even when there are no products, so the book then has this single line on
    // one sheet.
    livro.Linhas.push_back(linha({QStringLiteral("Titulo"), QVariant(), QString::fromUtf8("TOTALIZAÇÃO POR APLICAÇÃO"), QVariant(), QVariant(), QVariant(),
                                  QVariant(), QVariant()}));
    somas.push_back({0.0});
    for (const auto &[codigo, valor] : porAplicacao) {
        livro.Linhas.push_back(linha({QStringLiteral("Aplicacao"), QVariant(), RotuloDaAplicacao(codigo), QVariant(), QVariant(), QVariant(), QVariant(), valor}));
        somas.push_back({0.0});
    }
    Paginar(livro, somas, linhasPorFolha, 1);
    return livro;
}

// Any value other than 1 and 2 is labelled as products of third parties.
QString RotuloDaPosse(int posse)
{
    switch (posse) {
    case 1: return QString::fromUtf8("Produtos próprios");
    case 2: return QString::fromUtf8("Produtos próprios em posse de terceiros");
    default: return QString::fromUtf8("Produtos de terceiros");
    }
}

// Adds up the positions with the same possession, CNPJ and product, drops those without stock, and
// sorts the rest. Positions of 10 worth 50 and 10 worth 70 become one line of 20 worth 120, at 6
// each. The name, unit and description are those of the first position found.
std::vector<TLinhaDoLivro> CalcularInventarioPorPosse(const std::vector<TPosicaoDoEstoque> &posicoes)
{
    std::vector<TPosicaoDoEstoque> somadas;
    for (const TPosicaoDoEstoque &p : posicoes) {
        auto it = std::find_if(somadas.begin(), somadas.end(),
                               [&](const TPosicaoDoEstoque &s) { return s.Posse == p.Posse && s.CNPJ == p.CNPJ && s.Numref == p.Numref; });
        if (it == somadas.end())
            somadas.push_back(p);
        else {
            it->Estoque += p.Estoque;
            it->Valor += p.Valor;
        }
    }
    // Done after adding up, because positive and negative positions may cancel each other. It also
    // guarantees a stock above zero for the division that gives the unit price.
    somadas.erase(std::remove_if(somadas.begin(), somadas.end(), [](const TPosicaoDoEstoque &p) { return p.Estoque <= 0 || Zero(p.Estoque); }),
                  somadas.end());
    // Ordering by possession, then CNPJ, then product leaves each holder's lines together.
    std::sort(somadas.begin(), somadas.end(), [](const TPosicaoDoEstoque &a, const TPosicaoDoEstoque &b) {
        return std::tie(a.Posse, a.CNPJ, a.Numref) < std::tie(b.Posse, b.CNPJ, b.Numref);
    });
    std::vector<TLinhaDoLivro> linhas;
    for (const TPosicaoDoEstoque &p : somadas) {
        TLinhaDoLivro l;
        l.Colunas = QStringList{QStringLiteral("POSSE"),   QStringLiteral("RotuloDaPosse"), QStringLiteral("CNPJ"),    QStringLiteral("NOMECAD"),
                                QStringLiteral("NUMREF"),  QStringLiteral("Produto"),       QStringLiteral("UNIDADE"), QStringLiteral("UNITARIO"),
                                QStringLiteral("ESTOQUE"), QStringLiteral("VALOR"), QStringLiteral("Titular")};
        // The last value joins possession and CNPJ, as in "2|" followed by the CNPJ, so the same
        // holder under two kinds of possession gets two different keys. The unit price is the
        // average over the added positions, not the price of one of them.
        l.Valores = QVariantList{p.Posse, RotuloDaPosse(p.Posse), p.CNPJ, p.Nome, p.Numref, p.Ident + QStringLiteral(" - ") + QString::number(p.Numref),
                                 p.Unidade, p.Valor / p.Estoque, p.Estoque, p.Valor, QString::number(p.Posse) + u'|' + p.CNPJ};
        linhas.push_back(std::move(l));
    }
    return linhas;
}

}
