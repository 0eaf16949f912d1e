#include "Repositorio/core/InscricaoEstadual.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Valid registrations: the states' published examples, and others whose check digits were
// worked out by hand from the published rules (ranges, prefixes, exceptions).
struct Valida {
    const char *uf;
    const char *inscricao;
    std::vector<int> verificadores; // positions of the check digits among the digits
};

const Valida validas[] = {
    {"AC", "01.004.823/001-12", {11, 12}},
    {"AL", "240000048", {8}},
    {"AL", "24312345-0", {8}},
    {"AM", "04.145.871-0", {8}},
    {"AM", "000000019", {8}}, // a sum below 11
    {"AP", "030123459", {8}},
    {"AP", "030180009", {8}},
    {"AP", "030170071", {8}}, // second range, where 11 gives 1
    {"AP", "030200008", {8}},
    {"BA", "123456-63", {6, 7}},
    {"BA", "612345-57", {6, 7}}, // modulo 11 by the first digit
    {"BA", "1000003-06", {7, 8}},
    {"BA", "0612345-57", {7, 8}}, // nine digits: modulo 11 by the second digit
    {"CE", "06000001-5", {8}},
    {"DF", "07.300001.001-09", {11, 12}},
    {"ES", "999999990", {8}},
    {"ES", "123456789", {8}},
    {"GO", "10.987.654-7", {8}},
    {"GO", "101031051", {8}}, // remainder 1 inside the range that gives 1
    {"GO", "101200030", {8}}, // remainder 1 outside it gives 0
    {"GO", "201234564", {8}},
    {"MA", "120000385", {8}},
    {"MG", "062.307.904/0081", {11, 12}},
    {"MG", "3130001120050", {11, 12}},
    {"MS", "283115947", {8}},
    {"MS", "280000090", {8}}, // 11 - remainder above 9 gives 0
    {"MS", "501234560", {8}},
    {"MT", "0013000001-9", {10}},
    {"MT", "130000019", {8}}, // without the leading zeros
    {"MT", "12345678900", {10}},
    {"PA", "15-999999-5", {8}},
    {"PB", "06000001-5", {8}},
    {"PE", "0321418-40", {7, 8}},
    {"PE", "18.1.001.0000004-9", {13}}, // the former 14-digit form
    {"PI", "012345679", {8}},
    {"PR", "123.45678-50", {8, 9}},
    {"RJ", "99.999.99-3", {7}},
    {"RN", "20.040.040-1", {8}},
    {"RN", "20.0.040.040-0", {9}},
    {"RO", "101.62521-3", {8}}, // before 2000
    {"RO", "0000000062521-3", {13}},
    {"RO", "12345678901231", {13}},
    {"RR", "24006628-1", {8}},
    {"RS", "224/3658792", {9}},
    {"SC", "251.040.852", {8}},
    {"SE", "27123456-3", {8}},
    {"SP", "110.042.490.114", {8, 11}},
    {"SP", "P-01100424.3/002", {8}}, // rural producer
    {"TO", "29.01.022783-6", {10}},
    {"TO", "290227836", {8}},
};

QString digitosDe(const char *inscricao)
{
    QString d;
    for (const char *p = inscricao; *p; ++p)
        if (*p >= '0' && *p <= '9')
            d += QLatin1Char(*p);
    return d;
}

TEST(ConsisteInscricaoEstadual, RegistrosValidosDeCadaEstado)
{
    QSet<QString> estados;
    for (const auto &v : validas) {
        estados.insert(QString::fromLatin1(v.uf));
        EXPECT_EQ(ConsisteInscricaoEstadual(QString::fromLatin1(v.inscricao), QString::fromLatin1(v.uf)), 0)
            << v.uf << " " << v.inscricao;
    }
    EXPECT_EQ(estados.size(), 27);
}

TEST(ConsisteInscricaoEstadual, QualquerOutroDigitoVerificadorEhRecusado)
{
    for (const auto &v : validas) {
        const QString prefixo = QString::fromLatin1(v.inscricao).startsWith(u'P') ? QStringLiteral("P") : QString();
        const QString digitos = digitosDe(v.inscricao);
        for (int posicao : v.verificadores) {
            for (int outro = 0; outro <= 9; ++outro) {
                QString errada = digitos;
                if (errada[posicao] == QChar(u'0' + outro))
                    continue;
                errada[posicao] = QChar(u'0' + outro);
                EXPECT_EQ(ConsisteInscricaoEstadual(prefixo + errada, QString::fromLatin1(v.uf)), 1)
                    << v.uf << " " << (prefixo + errada).toStdString();
            }
        }
    }
}

TEST(ConsisteInscricaoEstadual, FormaPrefixoETamanhoDoEstado)
{
    struct Caso {
        const char *uf, *inscricao;
        int resultado;
    };
    const Caso casos[] = {
        {"SP", "ISENTO", 0},
        {"mg", " isento ", 0},
        {"sp", "110042490114", 0}, // the state in any case
        {"XX", "110042490114", 2},
        {"", "110042490114", 2},
        {"SP", "", 2},
        {"SP", "11004249011", 1},    // one digit short
        {"SP", "1100424901140", 1},  // one digit too many
        {"SP", "11004249O114", 1},   // a letter among the digits
        {"RJ", "P-01100424.3/002", 1}, // the rural form is São Paulo's only
        {"SP", "01100424.3/002P", 1},
        {"AC", "0200482300112", 1},  // Acre begins with 01
        {"AL", "241000040", 1},      // unknown kind of company in the third digit
        {"AL", "250000048", 1},
        {"AP", "040123459", 1},
        {"DF", "0830000100109", 1},
        {"GO", "120000385", 1},
        {"MA", "130000385", 1},
        {"MS", "293115947", 1},
        {"PA", "16999999-5", 1},
        {"RN", "210400401", 1},
        {"RR", "250066281", 1},
        {"TO", "29040227836", 1},    // the former form's kind must be 01, 02, 03 or 99
        {"GO", "110944020", 0},      // one registration issued with either digit
        {"GO", "110944021", 0},
        {"PE", "032141840000", 1},
        {"BA", "1234566", 1},
        {"MT", "12345678", 1},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ConsisteInscricaoEstadual(QString::fromLatin1(c.inscricao), QString::fromLatin1(c.uf)), c.resultado)
            << c.uf << " " << c.inscricao;
    }
}

}
