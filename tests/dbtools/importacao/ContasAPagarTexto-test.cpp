// The payables text file read before anything is written: the three records by their fields,
// dates, amounts and numbers, a line of another kind stopping the whole file, and the documents
// they group into: a header numbered 0 refused with the records of its group listed and never
// added to the document before, the apportionments of one category summed into one category
// line beside a cost-centre line each.
#include "Repositorio/core/Excecoes.h"
#include "dbtools/importacao/ContasAPagarTexto.h"

#include <gtest/gtest.h>

namespace {

// Amounts travel as sixteen digits with the cents last and no decimal point, so 123456 becomes
// 0000000000123456 and reads back as 1234.56. rightJustified pads but does not cut here: a value
// longer than sixteen digits would push the fields after it out of place, and a negative one would
// get its zeros before the sign.
QString Valor(qint64 centavos)
{
    return QString::number(centavos).rightJustified(16, u'0');
}

// Builds a header of 184 characters: kind 1, document code 3, number 6, series 3, issue date 8,
// value 16, due date 8, history 100, supplier 6, three digits, authoriser 6, entry value 16,
// competence 8. The fields are found by position, so every argument must come in at its full
// width. The same amount fills both value fields.
QString Cabecalho(const QString &numero, const QString &competencia = QStringLiteral("20260131"), qint64 valor = 100000,
                  const QString &autorizador = QStringLiteral("000007"))
{
    return QStringLiteral("1") + QStringLiteral("NF ") + numero + QStringLiteral("1  ") + QStringLiteral("20260115") + Valor(valor) +
           QStringLiteral("20260215") + QStringLiteral("  Compra de material").leftJustified(100) + QStringLiteral("000042") +
           QStringLiteral("001") + autorizador + Valor(valor) + competencia;
}

// Kind 2, an apportionment of 57 characters: category and cost centre padded with blanks to 20
// each, then the 16-digit amount.
QString Rateio(const QString &categoria, const QString &centro, qint64 valor)
{
    return QStringLiteral("2") + categoria.leftJustified(20) + centro.leftJustified(20) + Valor(valor);
}

// Kind 3, an instalment of 134 characters. Its amount comes last, from offset 118, after the kind,
// the due date, the document code and number and a description of 100.
QString Parcela(const QString &vencimento, qint64 valor)
{
    return QStringLiteral("3") + vencimento + QStringLiteral("NF ") + QStringLiteral("000123") + QStringLiteral("Parcela").leftJustified(100) +
           Valor(valor);
}

// Every line ends in CR LF, the last included, and that last end must not count as one more
// record. Latin-1 gives one byte per character, so byte and character positions agree; an empty
// string in the list becomes a blank line.
QByteArray Arquivo(const QStringList &linhas)
{
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

TEST(ContasAPagarTexto, RegistrosPelosSeusCampos)
{
    // The helpers' widths are pinned first, so that a failure further down speaks of the reader
    // and not of a line built with the wrong length.
    EXPECT_EQ(Cabecalho(QStringLiteral("000123")).size(), 184);
    EXPECT_EQ(Rateio(QStringLiteral("3.01"), QStringLiteral("1.1"), 1).size(), 57);
    EXPECT_EQ(Parcela(QStringLiteral("20260215"), 1).size(), 134);

    // The second header carries zeros for its competence, amount and authoriser, which must come
    // out as nulls rather than as a date or a 0.
    const auto r = dbtools::LerArquivoDeContasAPagar(Arquivo({Cabecalho(QStringLiteral("000123")), Parcela(QStringLiteral("20260215"), 123456),
                                                              Rateio(QStringLiteral("3.01"), QStringLiteral("1.1"), 0),
                                                              Cabecalho(QStringLiteral("000124"), QStringLiteral("00000000"), 0,
                                                                        QStringLiteral("000000"))}));
    ASSERT_EQ(r.size(), 4u);
    const QVariantMap &h = r[0].Campos;
    // Controle numbers the groups from 1 and goes up at each header: the instalment and the
    // apportionment that follow the first header share its 1, and the second header opens 2.
    EXPECT_EQ(r[0].Controle, 1);
    EXPECT_EQ(h.value(QStringLiteral("CODDOC")).toString(), QStringLiteral("NF"));
    EXPECT_EQ(h.value(QStringLiteral("NUMDOC")).toLongLong(), 123);
    EXPECT_EQ(h.value(QStringLiteral("HISTORICO")).toString(), QStringLiteral("Compra de material")) << "blanks around go";
    EXPECT_EQ(h.value(QStringLiteral("DATAEMI")).toDate(), QDate(2026, 1, 15));
    EXPECT_DOUBLE_EQ(h.value(QStringLiteral("VALOR")).toDouble(), 1000.00);
    EXPECT_EQ(h.value(QStringLiteral("FORNECEDOR")).toLongLong(), 42);
    EXPECT_EQ(h.value(QStringLiteral("DATACOMP")).toDate(), QDate(2026, 1, 31));
    EXPECT_DOUBLE_EQ(r[1].Campos.value(QStringLiteral("VALOR")).toDouble(), 1234.56) << "14 digits and the cents";
    EXPECT_EQ(r[1].Controle, 1);
    EXPECT_TRUE(r[2].Campos.value(QStringLiteral("VALORCC")).isNull()) << "an amount of zeros is not staged";
    EXPECT_EQ(r[3].Controle, 2);
    EXPECT_TRUE(r[3].Campos.value(QStringLiteral("DATACOMP")).isNull()) << "00000000: no competence";
    EXPECT_TRUE(r[3].Campos.value(QStringLiteral("AUTORIZADOR")).isNull());
    EXPECT_FALSE(r[0].Campos.contains(QStringLiteral("CODCONTA"))) << "the account is not read from inside the entry value";

    // any of these stops the file before a document
    const QString boa = Cabecalho(QStringLiteral("000123"));
    // Each list is a whole file. Where a good header comes first, the call must still throw and
    // not return the records read so far.
    struct Caso {
        const char *descricao;
        QStringList linhas;
    };
    // The kinds 0, 4 and 9 replace only the first character of a valid header, so the length stays
    // 184 and the kind alone is at fault. The cut instalment keeps 120 of its 134 characters,
    // which leaves two of the sixteen digits of its amount.
    const Caso casos[] = {
        {"a line of kind 0", {boa, QStringLiteral("0") + boa.mid(1)}},
        {"a line of kind 4", {boa, QStringLiteral("4") + boa.mid(1)}},
        {"a line of kind 9", {boa, QStringLiteral("9") + boa.mid(1)}},
        {"a blank line mid-file", {boa, QString(), Parcela(QStringLiteral("20260215"), 1)}},
        {"an impossible date", {Cabecalho(QStringLiteral("000123"), QStringLiteral("20260230"))}},
        {"a blank number", {Cabecalho(QStringLiteral("      "))}},
        {"a line cut before its amount", {Parcela(QStringLiteral("20260215"), 1).left(120)}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        EXPECT_THROW(dbtools::LerArquivoDeContasAPagar(Arquivo(c.linhas)), EErro);
    }
}

TEST(ContasAPagarTexto, PaginaAnsiOuAMarcaDeUnicode)
{
    // the history of one header in each form the file may come: the ANSI page 1252 without a
    // mark (0x80 is "€", 0x8A "Š", 0x9C "œ", where Latin-1 has control characters), or a
    // byte-order mark of UTF-8, UTF-16 or UTF-32 in either order
    const QString historico = QString::fromUtf8("Peças € Šeik œuvre ção");
    // Both histories are padded to 100 characters, so the swap leaves every later field at its
    // offset.
    const QString linha = Cabecalho(QStringLiteral("000123")).replace(QStringLiteral("  Compra de material").leftJustified(100),
                                                                         historico.leftJustified(100));
    const QString texto = linha + QStringLiteral("\r\n");
    // The bytes are written by hand because Latin-1 has no "€", "Š" or "œ" to convert. The hex
    // holds the 22 characters of the history, one byte each, and 78 blanks complete the 100; with
    // the line end the record has 186 bytes.
    QByteArray ansi = QByteArray("1NF 0001231  20260115") + Valor(100000).toLatin1() + "20260215" +
                      QByteArray::fromHex("50 65 E7 61 73 20 80 20 8A 65 69 6B 20 9C 75 76 72 65 20 E7 E3 6F") +
                      QByteArray(100 - historico.size(), ' ') + "000042001000007" + Valor(100000).toLatin1() + "20260131\r\n";
    ASSERT_EQ(ansi.size(), 186);
    // Every character of the text fits one 16-bit unit, so two bytes each are enough: "€", U+20AC,
    // is 20 AC in big-endian order and AC 20 in little-endian.
    const auto utf16 = [&](bool grande) {
        QByteArray b = grande ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
        for (QChar c : texto) {
            const char alto = char(c.unicode() >> 8), baixo = char(c.unicode() & 0xFF);
            if (grande)
                b.append(alto).append(baixo);
            else
                b.append(baixo).append(alto);
        }
        return b;
    };
    const auto utf32 = [&](bool grande) {
        // The explicit size keeps the zero bytes of the mark, which would otherwise end the
        // literal. The little-endian mark FF FE 00 00 begins with the UTF-16 one, FF FE, so the
        // longer mark has to be recognised first.
        QByteArray b = grande ? QByteArray("\x00\x00\xFE\xFF", 4) : QByteArray("\xFF\xFE\x00\x00", 4);
        for (QChar c : texto) {
            const char alto = char(c.unicode() >> 8), baixo = char(c.unicode() & 0xFF);
            if (grande)
                b.append('\0').append('\0').append(alto).append(baixo);
            else
                b.append(baixo).append(alto).append('\0').append('\0');
        }
        return b;
    };
    const struct {
        const char *forma;
        QByteArray bytes;
    } formas[] = {
        {"ANSI 1252", ansi},
        {"UTF-8", QByteArray("\xEF\xBB\xBF") + texto.toUtf8()},
        {"UTF-16 LE", utf16(false)},
        {"UTF-16 BE", utf16(true)},
        {"UTF-32 LE", utf32(false)},
        {"UTF-32 BE", utf32(true)},
    };
    for (const auto &f : formas) {
        SCOPED_TRACE(f.forma);
        const auto r = dbtools::LerArquivoDeContasAPagar(f.bytes);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].Campos.value(QStringLiteral("HISTORICO")).toString(), historico);
        // The supplier starts at character 145. In UTF-8 the 22 characters of the history take 29
        // bytes, so a reader cutting fields by byte before decoding would look 7 bytes too early.
        EXPECT_EQ(r[0].Campos.value(QStringLiteral("FORNECEDOR")).toLongLong(), 42) << "the positions after the history hold";
    }
}

TEST(ContasAPagarTexto, DocumentosCategoriasSomadasECabecalhoRecusado)
{
    const auto registros = dbtools::LerArquivoDeContasAPagar(Arquivo({
        Cabecalho(QStringLiteral("000123")),
        Parcela(QStringLiteral("20260215"), 50000),
        Parcela(QStringLiteral("20260315"), 50000),
        Rateio(QStringLiteral("3.01"), QStringLiteral("1.1"), 30000),
        Rateio(QStringLiteral("3.01"), QStringLiteral("1.2"), 20000),
        Rateio(QStringLiteral("3.02"), QStringLiteral("1.1"), 50000),
        Cabecalho(QStringLiteral("000000")),
        Parcela(QStringLiteral("20260415"), 100),
        Rateio(QStringLiteral("3.01"), QStringLiteral("1.1"), 100),
        Cabecalho(QStringLiteral("000125"), QStringLiteral("00000000")),
    }));
    const dbtools::TDocumentosDoArquivo r = dbtools::DocumentosDoArquivo(registros);
    ASSERT_EQ(r.Documentos.size(), 2u);
    const dbtools::TDocumentoAPagar &d = r.Documentos[0];
    QStringList colunas;
    // Mestre is walked as a sequence of pairs, and its order is part of the contract, not only the
    // set of columns.
    for (const auto &[coluna, valor] : d.Mestre)
        colunas << coluna;
    EXPECT_EQ(colunas, (QStringList{"TIPO", "CODDOC", "NUMDOC", "SERDOC", "DATAEMI", "DATACOMP", "VALORLCTO", "VALOR", "DATAVENC", "HISTORICO",
                                    "FORNECEDOR", "LOCAL", "FormaDePagamento", "AUTORIZADOR"}))
        << "the order the editor's reactions run in";
    EXPECT_EQ(d.Parcelas.size(), 2u);
    ASSERT_EQ(d.CentrosDeCusto.size(), 3u) << "one line per apportionment";
    ASSERT_EQ(d.Categorias.size(), 2u) << "one line per category";
    EXPECT_EQ(d.Categorias[0].Valores.value(QStringLiteral("CONTAEV")).toString(), QStringLiteral("3.01"));
    // Category 3.01 adds 300.00 of centre 1.1 and 200.00 of centre 1.2; with the 500.00 of 3.02
    // that makes the header's 1000.00.
    EXPECT_DOUBLE_EQ(d.Categorias[0].Valores.value(QStringLiteral("VALOR")).toDouble(), 500.00);
    EXPECT_DOUBLE_EQ(d.Categorias[1].Valores.value(QStringLiteral("VALOR")).toDouble(), 500.00);

    // the refused header's records are listed and never reach the document before it
    ASSERT_EQ(r.Recusados.size(), 3u);
    // Linha counts the lines of the file from 1. The header gives the bare message, while a record
    // dragged down with it may have text before the same reason, hence endsWith.
    EXPECT_EQ(r.Recusados[0].Linha, 7);
    EXPECT_EQ(r.Recusados[0].Mensagem, QString::fromUtf8("O Número do documento é obrigatório."));
    EXPECT_EQ(r.Recusados[1].Linha, 8);
    EXPECT_EQ(r.Recusados[2].Linha, 9);
    EXPECT_TRUE(r.Recusados[2].Mensagem.endsWith(QString::fromUtf8("O Número do documento é obrigatório.")));

    const dbtools::TDocumentoAPagar &e = r.Documentos[1];
    EXPECT_EQ(e.Linha, 10);
    // The refused group does not spill forward either: the document after it has no instalments
    // and no cost centres.
    EXPECT_TRUE(e.Parcelas.empty() && e.CentrosDeCusto.empty());
    bool competencia = false;
    // A null competence leaves the column out of Mestre altogether, unlike the first document,
    // where DATACOMP is in the list.
    for (const auto &[coluna, valor] : e.Mestre)
        competencia |= coluna == u"DATACOMP";
    EXPECT_FALSE(competencia) << "no competence date written";

    // records before any header make no document
    const auto soltos = dbtools::DocumentosDoArquivo(
        dbtools::LerArquivoDeContasAPagar(Arquivo({Parcela(QStringLiteral("20260215"), 1), Cabecalho(QStringLiteral("000001"))})));
    ASSERT_EQ(soltos.Recusados.size(), 1u);
    EXPECT_EQ(soltos.Recusados[0].Mensagem, QString::fromUtf8("Registro sem cabeçalho de documento"));
    EXPECT_EQ(soltos.Documentos.size(), 1u);

    // ten shares of 0,10 are 1,00 to the cent, as the document's total is checked against it
    QStringList dez{Cabecalho(QStringLiteral("000001"))};
    // Ten different centres, 1.0 to 1.9, under one category. They add up to 1.00 against a header
    // of 1000.00, and the document is still built: grouping does not refuse it for the difference.
    for (int i = 0; i < 10; ++i)
        dez << Rateio(QStringLiteral("3.01"), QStringLiteral("1.%1").arg(i), 10);
    const auto somadas = dbtools::DocumentosDoArquivo(dbtools::LerArquivoDeContasAPagar(Arquivo(dez)));
    ASSERT_EQ(somadas.Documentos.size(), 1u);
    ASSERT_EQ(somadas.Documentos[0].Categorias.size(), 1u);
    // EXPECT_EQ is deliberate here: adding 0.1 ten times in doubles gives 0.9999999999999999,
    // which EXPECT_DOUBLE_EQ would accept and an exact check of the total would not.
    EXPECT_EQ(somadas.Documentos[0].Categorias[0].Valores.value(QStringLiteral("VALOR")).toDouble(), 1.0);
}

}
