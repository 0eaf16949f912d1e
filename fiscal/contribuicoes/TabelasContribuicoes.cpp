/*
 * Answers layout and classification questions of the EFD-Contribuições from fixed tables and
 * ordered rules. The functions are independent of each other and keep no state apart from constant
 * tables built on first use. Where the layout changed over time, the first day of the period
 * selects the variant; the remaining functions translate codes of a document, a tax situation or
 * an asset. In several of them the first match wins, so the order of rows and conditions is part
 * of the result.
 */
#include "fiscal/contribuicoes/TabelasContribuicoes.h"

#include <array>

namespace fiscal::contribuicoes {

QString VersaoDoLeiaute(const QDate &inicio)
{
    struct Faixa {
        QDate desde;
        const char *versao;
    };
    // Rows run from the newest start to the oldest and the first one already begun wins: a period
    // starting 2018-07-15 fails 2020 and 2019 and gets "004". A newer version therefore belongs at
    // the top. The last row has an invalid date, meaning no lower bound, and also catches a null
    // start.
    static const std::array<Faixa, 5> faixas = {{
        {QDate(2020, 1, 1), "006"},
        {QDate(2019, 1, 1), "005"},
        {QDate(2018, 6, 1), "004"},
        {QDate(2012, 7, 1), "003"},
        {QDate(), "002"},
    }};
    for (const Faixa &f : faixas)
        if (!f.desde.isValid() || inicio >= f.desde)
            return QString::fromLatin1(f.versao);
    return QStringLiteral("002");
}

const QStringList &BlocosDoArquivo()
{
    static const QStringList l = {QStringLiteral("0"), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D"),
                                  QStringLiteral("F"), QStringLiteral("M"), QStringLiteral("1"), QStringLiteral("9")};
    return l;
}

const QStringList &RegistrosDo9900()
{
    // The pieces are joined before the split, so each one but the last needs its trailing space.
    // Without it two codes would fuse into one, such as "0990A001".
    static const QStringList l = QStringLiteral(
                                     "0000 0001 0100 0110 0140 0145 0150 0190 0200 0400 0450 0500 0990 "
                                     "A001 A010 A100 A110 A111 A170 A990 "
                                     "C001 C010 C100 C110 C111 C120 C199 C170 C175 C380 C381 C385 C395 C396 C400 C405 C481 C485 C489 "
                                     "C500 C501 C505 C509 C990 "
                                     "D001 D010 D100 D101 D105 D111 D200 D201 D205 D209 D500 D501 D505 D509 D990 "
                                     "F001 F010 F100 F120 F130 F990 M001 M990 1001 1990 9001")
                                     .split(u' ');
    return l;
}

int CamposDoRegistro(const QString &registro, const QDate &inicio)
{
    // Holds the records whose size does not depend on the period; the others are settled by the
    // conditions below. The array's size is written out, so a new row needs that number raised
    // too.
    struct Leiaute {
        const char *registro;
        int campos;
    };
    // the record's name counts as a field
    static const std::array<Leiaute, 53> leiautes = {{
        {"0000", 14}, {"0100", 14}, {"0140", 9}, {"0145", 6}, {"0150", 13}, {"0190", 3}, {"0200", 12}, {"0400", 3}, {"0450", 3},
        {"0500", 9}, {"C010", 3}, {"C100", 29}, {"C170", 37}, {"C175", 18}, {"9900", 3}, {"A010", 2}, {"D010", 2}, {"C110", 3}, {"C120", 6},
        {"A100", 21}, {"A110", 3}, {"A111", 3}, {"A170", 18},
        {"D100", 23}, {"D101", 9}, {"D105", 9}, {"D111", 3}, {"D200", 11}, {"D201", 7}, {"D205", 7}, {"D209", 3},
        {"D500", 23}, {"D501", 8}, {"D505", 8}, {"D509", 3},
        {"F010", 2}, {"F100", 19}, {"F120", 18}, {"F130", 21}, {"C501", 8}, {"C505", 8}, {"C509", 3}, {"C111", 3}, {"C395", 8}, {"C396", 14}, {"C380", 8}, {"C381", 10}, {"C385", 10}, {"C400", 5}, {"C405", 7}, {"C481", 10}, {"C485", 10}, {"C489", 3},
    }};
    if (registro == u"0110")
        return inicio >= QDate(2012, 7, 1) ? 5 : 4;
    // The start of the period decides: from 2019-12-01 the line has 14 fields, from 2020-01-01 it
    // has 15.
    if (registro == u"C500")
        return inicio >= QDate(2020, 1, 1) ? 15 : 14;
    if (registro == u"C199")
        return inicio > QDate(2009, 12, 31) ? 6 : 5;
    // Opening and closing records are recognised by their suffix, such as A001 or 1990, and need
    // no row in the table.
    if (registro.endsWith(QStringLiteral("001")) || registro.endsWith(QStringLiteral("990")) || registro == u"9999")
        return 2;
    for (const Leiaute &l : leiautes)
        if (registro == QLatin1String(l.registro))
            return l.campos;
    return 0;
}

}

namespace fiscal::contribuicoes {

QString SituacaoDoDocumento(const TSituacaoDoDocumento &d)
{
    const auto igual = [](const QString &a, const char *b) { return a.trimmed().compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0; };
    const bool nfe = d.modelo.trimmed() == u"55";
    // A voided number is kept out of this rule even when marked "C", so that it can reach "05"
    // further down.
    if (igual(d.sitpgto, "C") && !igual(d.tipo, "NFE inutilizada"))
        return QStringLiteral("02");
    if (nfe && d.statusNFe.trimmed() == u"7")
        return QStringLiteral("04");
    if (igual(d.tipo, "NFE inutilizada"))
        return QStringLiteral("05");
    if (igual(d.tipo, "Nota Complementar"))
        return QStringLiteral("06");
    if (nfe && d.serie.trimmed().startsWith(QStringLiteral("89")))
        return QStringLiteral("08");
    if (d.receber && igual(d.tipo, "Simples Faturamento") && d.cfop.trimmed() == u"5929")
        return QStringLiteral("08");
    return QStringLiteral("00");
}

bool CanceladoOuSemValor(const QString &codSit)
{
    // "03" counts here although SituacaoDoDocumento does not return it.
    return codSit == u"02" || codSit == u"03" || codSit == u"04" || codSit == u"05";
}

TAliquotasPISCOFINS AliquotasPISCOFINS(bool naoCumulativo)
{
    // These are percentages, so a caller multiplies by the rate and divides by 100.
    return naoCumulativo ? TAliquotasPISCOFINS{1.65, 7.6} : TAliquotasPISCOFINS{0.65, 3.0};
}

}

namespace fiscal::contribuicoes {

QString OperacaoDoF100(const QString &cstPIS)
{
    static const QStringList tributadas = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("05")};
    static const QStringList naoTributadas = {QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
                                              QStringLiteral("09"), QStringLiteral("49"), QStringLiteral("99")};
    const QString c = cstPIS.trimmed();
    // The code must have its two digits: "01" gives "1", while a bare "1" is in neither list and
    // gives an empty string.
    return tributadas.contains(c) ? QStringLiteral("1") : naoTributadas.contains(c) ? QStringLiteral("2") : QString();
}

int ParcelasDoCredito(const QString &codigo)
{
    const QString c = codigo.trimmed();
    return c == u"2" ? 12 : c == u"3" ? 24 : c == u"4" ? 48 : c == u"5" ? 6 : 1;
}

}
